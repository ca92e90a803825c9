/*
 * Decides which files and databases belong to an account set, and removes them. The path and name
 * tests compare a candidate with the program's own files, open connections and reserved databases.
 * DropSetDatabase runs its name test itself, whereas RemoveSetFile deletes whatever path it is
 * given, so its caller must ask IsOwnSetFile first.
 */
#include "admin/set_storage.h"

#include "core/account_sets.h"
#include "core/globals.h"
#include "core/machine_info.h"
#include "core/set_identity.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/pg_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AccountSetStorage {

QString ServerAddress(const QString &source)
{
    QString host = source.trimmed();
    if (host.isEmpty())
        host = qEnvironmentVariable("PGHOST").trimmed();
    // A Unix socket only reaches a server on this machine.
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')))
        return QStringLiteral("127.0.0.1");
    const qsizetype comma = host.indexOf(QLatin1Char(','));
    if (comma >= 0)
        host.truncate(comma);
    // Exactly one colon separates host and port, so "db1:5432" becomes "db1"; an IPv6 address has
    // several colons and is left whole.
    if (host.count(QLatin1Char(':')) == 1)
        host.truncate(host.indexOf(QLatin1Char(':')));
    return mdlMachine::GetLocalIP(host);
}

namespace {

bool samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath resolves symbolic links but returns an empty text for a missing file.
    // Without the cleaned absolute path as fallback, two different missing files would compare as
    // equal.
    const QString ca = fa.exists() ? fa.canonicalFilePath() : QDir::cleanPath(fa.absoluteFilePath());
    const QString cb = fb.exists() ? fb.canonicalFilePath() : QDir::cleanPath(fb.absoluteFilePath());
    return ca == cb;
}

} // namespace

bool IsOwnSetFile(const QString &path, const QString &dbName)
{
    if (path.isEmpty() || dbName.isEmpty())
        return false;
    if (QFileInfo(path).fileName().compare(dbName + QStringLiteral(".sys"), Qt::CaseInsensitive) != 0)
        return false;
    const QString dataFolder = mdlSystem::DataFolder();
    for (const QString &kind : {QStringLiteral("acct"), QStringLiteral("mng"), QStringLiteral("sys"),
                                QStringLiteral("lan"), QStringLiteral("mtl")}) {
        if (samePath(path, QDir(dataFolder).filePath(TemplateData::FileName(kind))))
            return false;
    }
    if (samePath(path, mdlSystem::MngFilePath()))
        return false;
    // Only a SQLite connection has a file path as its Source; server connections and unopened ones
    // are skipped.
    for (const DbTool *db : {gDbSys.get(), gDbMng.get(), gDbLan.get(), gDbTemp.get()}) {
        if (db && db->DBType == DbTool::SQLite && samePath(path, db->Source))
            return false;
    }
    return true;
}

bool RemoveSetFile(const QString &path)
{
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // A main file that was already gone counts as removed.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

bool IsReservedDatabase(const QString &name, const DbTool &mng)
{
    for (const QString &own : {QStringLiteral("postgres"), QStringLiteral("template0"), QStringLiteral("template1"),
                               mng.DatabaseName, gstrDBProj}) {
        // A blank manager or project name reserves nothing. Ignoring letter case refuses more than
        // PostgreSQL requires, since quoted names there are case-sensitive.
        if (!own.isEmpty() && name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool DropSetDatabase(DbTool &server, const QString &name, QString *error)
{
    if (!mdlSystem::IsValidDBCode(name) || IsReservedDatabase(name, server)) {
        if (error)
            *error = QStringLiteral("数据库[") + name + QStringLiteral("]不是帐套数据库");
        return false;
    }
    // A database name cannot be a bound parameter, hence the quoting. IF EXISTS makes a missing
    // database a success. PostgreSQL refuses this statement inside a transaction block, so
    // `server` must have none open.
    if (server.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(PgTools::QuoteIdent(name))))
        return true;
    if (error)
        *error = server.LastError();
    return false;
}

bool IsProductDatabase(const DbTool &server, const QString &name)
{
    // A PostgreSQL connection stays with one database, so looking into another needs a second
    // connection.
    const auto connection = DbTool::SameServer(server, name);
    DbTool &db = *connection;
    if (!db.Open())
        return false;
    // An empty text from the identity check means that it found no objection.
    const bool product = mdlSystem::CheckSetIdentity(db).isEmpty();
    db.Close();
    return product;
}

} // namespace AccountSetStorage
