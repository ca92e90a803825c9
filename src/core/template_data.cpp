/*
 * Builds and updates the program's databases from SQL scripts compiled in as resources, where a
 * kind such as "sys" is the prefix of its scripts' names. Both makers follow the same path: create
 * an empty database, open it, then hand it to Upgrade, which applies the kind's scripts. A failure
 * is answered with false, and its text goes to the error pointer, which may be null.
 */
#include "core/template_data.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace TemplateData {

QStringList Kinds()
{
    return {QStringLiteral("sys"), QStringLiteral("lan"), QStringLiteral("acct"), QStringLiteral("mng"),
            QStringLiteral("mtl")};
}

// An unknown kind gives an empty name, which callers have to check before building a path from it.
QString FileName(const QString &kind)
{
    if (kind == QLatin1String("sys")) return QStringLiteral("qxcfg.sys");
    if (kind == QLatin1String("lan")) return QStringLiteral("qxLan.sys");
    if (kind == QLatin1String("acct")) return QStringLiteral("tmpqx.sys");
    if (kind == QLatin1String("mng")) return QStringLiteral("dbmng.sys");
    if (kind == QLatin1String("mtl")) return QStringLiteral("qxMtl.mtl");
    return {};
}

QList<Schema::Script> Scripts(const QString &kind)
{
    QList<Schema::Script> out;
    const QDir dir(QStringLiteral(":/data"));
    // The name order is the order of the steps, and it compares text: "sys-10.sql" would come
    // before "sys-2.sql", so step numbers need leading zeros.
    const QStringList names = dir.entryList({kind + QStringLiteral("-*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out.append({name, QString::fromUtf8(f.readAll())});
    }
    return out;
}

bool Upgrade(DbTool &db, const QString &kind, QString *error)
{
    return Schema::Apply(db, Scripts(kind), error);
}

bool MakeSqlite(const QString &kind, const QString &path, QString *error)
{
    // The side files go too, since a write-ahead log left from the old database must not meet the
    // new file.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    DbTool db;
    db.Source = path;
    db.CreateIfMissing = true;
    if (!db.Open()) {
        if (error)
            *error = db.LastError();
        return false;
    }
    if (!Upgrade(db, kind, error))
        return false;
    // A template file is copied as a whole: leave no write-ahead log beside it.
    db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // SQLite keeps the write-ahead mode in the file itself, so without this switch each copy would
    // open in that mode again.
    db.Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return true;
}

bool MakePostgres(DbTool &server, const QString &kind, const QString &dbName, bool replace, QString *error)
{
    // A database name cannot be a bound parameter, so it is checked before it becomes part of the
    // statement.
    const std::optional<SqlName> name = SqlName::From(dbName);
    if (!name) {
        if (error)
            *error = QStringLiteral("无效的数据库名：") + dbName;
        return false;
    }
    if (replace && !server.Execute(SqlName::Fill(QStringLiteral("DROP DATABASE IF EXISTS %1"), {*name}))) {
        if (error)
            *error = server.LastError();
        return false;
    }
    // PostgreSQL accepts an encoding that differs from the server's default only when copying from
    // template0.
    if (!server.Execute(SqlName::Fill(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'"), {*name}))) {
        if (error)
            *error = server.LastError();
        return false;
    }
    // A PostgreSQL connection is tied to one database, so the scripts need a second one; server
    // stays on its maintenance database.
    const auto connection = DbTool::SameServer(server, dbName);
    DbTool &db = *connection;
    if (!db.Open()) {
        if (error)
            *error = db.LastError();
        return false;
    }
    return Upgrade(db, kind, error);
}

} // namespace TemplateData
