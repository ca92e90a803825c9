#include "core/backup_restore.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/set_identity.h"
#include "platform/db/compactor.h"
#include "platform/db/dbtool.h"
#include "core/template_data.h"
#include "platform/db/pg_tools.h"
#include "platform/sys/feedback.h"
#include "platform/sys/vb_error.h"
#include "platform/db/sql_types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits>
#include <system_error>

namespace mdlSystem {

namespace {

// How often the old database is asked to give way when workstations keep reconnecting to it.
constexpr int kRenameAttempts = 3;
// PostgreSQL keeps this many bytes of an identifier.
constexpr int kMaxIdentBytes = 63;

BackRestoreHooks &hooks()
{
    static BackRestoreHooks h;
    return h;
}

QString randomTag()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// The tags of the side files a backup and a restore build.
const QStringList kSideTags{QStringLiteral("part"), QStringLiteral("restore")};
// A side file of another computer is taken for abandoned once it has not changed for this long.
constexpr qint64 kForeignSideFileAgeSecs = 24 * 3600;

QString hostTag()
{
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return host.isEmpty() ? QStringLiteral("host") : host;
}

QString sideFile(const QString &path, const QString &tag)
{
    return SideFile(path, tag, QCoreApplication::applicationPid());
}

bool processAlive(qint64 pid)
{
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A database file with the files SQLite keeps beside it.
void removeDbFile(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Puts `from` in the place of `to` in one step (an existing `to` is replaced).
bool replaceFile(const QString &from, const QString &to, QString &error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec) {
        error = QStringLiteral("无法替换文件[%1]：%2").arg(to, QString::fromLocal8Bit(ec.message().c_str()));
        return false;
    }
    return true;
}

bool folderExists(const QString &file, QString &error)
{
    const QString dir = QFileInfo(file).absolutePath();
    if (QFileInfo(dir).isDir())
        return true;
    error = QStringLiteral("文件夹不存在：") + dir;
    return false;
}

// ---- file account sets ----

QString backupSqlite(DbTool &db, const QString &file)
{
    QString error;
    if (!folderExists(file, error))
        return error;
    // The connection may be closed (the caller's window may have closed it): read the file then.
    std::unique_ptr<DbTool> own;
    DbTool *source = &db;
    if (!db.IsOpen()) {
        own = std::make_unique<DbTool>();
        own->Source = db.Source;
        if (!own->Open())
            return own->LastError();
        source = own.get();
    }
    // A consistent copy of the open database; other workstations may go on working meanwhile.
    const QString part = sideFile(file, QStringLiteral("part"));
    if (!source->Execute(QStringLiteral("VACUUM INTO ?"), {part})) {
        error = source->LastError();
        removeDbFile(part);
        return error;
    }
    if (!replaceFile(part, file, error)) {
        removeDbFile(part);
        return error;
    }
    return {};
}

bool hasSqliteHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray magic("SQLite format 3\0", 16);
    return f.read(magic.size()) == magic;
}

// Checks a copy of a backup: an account set of this program, in a version it opens, and sound.
QString checkSetFile(const QString &path)
{
    DbTool db;
    db.Source = path;
    if (!db.Open())
        return QStringLiteral("数据库 不是一个有效的数据库！请检查后再恢复！\n") + db.LastError();
    QString why;
    const SetFileFault fault = CheckSetFile(db, &why);
    if (fault == SetFileFault::Damaged)
        return QStringLiteral("数据库 已经损坏！请检查后再恢复！\n") + why;
    if (fault == SetFileFault::NotSet)
        return QStringLiteral("数据库 不是帐套数据库！请检查后再恢复！\n") + why;
    return {};
}

// True when another connection, of this program or another workstation, has the file open: the
// last connection to close a WAL database removes its "-wal" file, so one that stays after ours
// closed belongs to someone else.
bool fileInUse(const QString &path)
{
    {
        DbTool probe;
        probe.Source = path;
        if (probe.Open())
            probe.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return QFileInfo::exists(path + QLatin1String("-wal"));
}

// ---- server account sets ----

// `name` with a tag and a random part, short enough that the server keeps all of it.
QString sideDatabase(const QString &name, const QString &tag)
{
    const QString tail = QStringLiteral("_%1_%2").arg(tag, randomTag());
    QString head = name;
    while (!head.isEmpty() && (head + tail).toUtf8().size() > kMaxIdentBytes)
        head.chop(1);
    return head + tail;
}

void endOtherConnections(DbTool &server, const QString &database)
{
    server.OpenRecordset(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE datname = CAST(? AS TEXT) AND backend_type = 'client backend' "
                                        "AND pid <> pg_backend_pid()"),
                         {database});
}

bool renameDatabase(DbTool &server, const QString &from, const QString &to)
{
    return server.Execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                              .arg(PgTools::QuoteIdent(from), PgTools::QuoteIdent(to)));
}

void dropDatabase(DbTool &server, const QString &name)
{
    server.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(PgTools::QuoteIdent(name)));
}

// The views the account-set schema steps create, in lower case as an archive names them.
QStringList schemaViews()
{
    static const QStringList views = [] {
        QStringList out;
        static const QRegularExpression re(QStringLiteral("CREATE\\s+(?:OR\\s+REPLACE\\s+)?VIEW\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct"))) {
            for (auto it = re.globalMatch(script.Sql); it.hasNext();)
                out << it.next().captured(1).toLower();
        }
        return out;
    }();
    return views;
}

bool plainNames(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '));
    return std::all_of(words.begin(), words.end(), [](const QString &w) { return SqlTypes::IsIdentifier(w); });
}

// Reads an archive's table of contents and lets through only what the account-set schema steps
// make: tables with their data, keys, indexes, identity sequences and defaults, the schema's own
// views, the citext extension and the pinyin collation, all in the public schema and with plain
// names; and it must hold the tables every account set has. "" when the archive may be restored.
QString checkArchive(PgTools &tools, const QString &file)
{
    QList<PgTools::ArchiveEntry> entries;
    if (!tools.ReadArchive(file, &entries))
        return tools.LastError();
    static const QStringList plainKinds{"TABLE",        "TABLE DATA", "INDEX",   "CONSTRAINT",
                                        "FK CONSTRAINT", "SEQUENCE",   "SEQUENCE SET", "SEQUENCE OWNED BY",
                                        "DEFAULT"};
    // First whether it is an account set's archive at all, then whether it carries anything else.
    QStringList tables;
    for (const PgTools::ArchiveEntry &e : entries)
        if (e.Kind == QLatin1String("TABLE"))
            tables << e.Name.toLower();
    QStringList needed = AccountSetCoreTables();
    needed << QStringLiteral("SchemaMigration");
    for (const QString &table : needed) {
        if (!tables.contains(table.toLower()))
            return QStringLiteral("备份文件不是本程序的帐套备份（缺少数据表%1），不能恢复").arg(table);
    }
    for (const PgTools::ArchiveEntry &e : entries) {
        const bool publicSchema = e.Schema == QLatin1String("public");
        bool allowed = false;
        if (plainKinds.contains(e.Kind))
            allowed = publicSchema && plainNames(e.Name);
        else if (e.Kind == QLatin1String("VIEW"))
            allowed = publicSchema && schemaViews().contains(e.Name.toLower());
        else if (e.Kind == QLatin1String("EXTENSION"))
            allowed = e.Schema == QLatin1String("-") && e.Name == QLatin1String("citext");
        else if (e.Kind == QLatin1String("COMMENT"))
            allowed = e.Schema == QLatin1String("-") && e.Name == QLatin1String("EXTENSION citext");
        else if (e.Kind == QLatin1String("COLLATION"))
            allowed = publicSchema && e.Name == QLatin1String("zhci");
        if (!allowed)
            return QStringLiteral("备份文件含有帐套以外的内容，不能恢复：") + e.Line;
    }
    return {};
}

PgTools toolsFor(const DbTool &db)
{
    PgTools t;
    t.Source = db.Source;
    t.User = db.User;
    t.Password = db.Password;
    return t;
}

QString backupPostgres(const DbTool &db, const QString &database, const QString &file)
{
    QString error;
    if (!folderExists(file, error))
        return error;
    PgTools tools = toolsFor(db);
    const QString part = sideFile(file, QStringLiteral("part"));
    if (!tools.Dump(database.isEmpty() ? db.DatabaseName : database, part)) {
        QFile::remove(part);
        return tools.LastError();
    }
    if (!replaceFile(part, file, error)) {
        QFile::remove(part);
        return error;
    }
    return {};
}

} // namespace

QString SetRole(DbTool &server, const QString &database, QString &error)
{
    QString role = database;
    const QString tail = QStringLiteral("_owner");
    while (!role.isEmpty() && (role + tail).toUtf8().size() > kMaxIdentBytes)
        role.chop(1);
    role += tail;
    const QVariant exists = server.Scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = CAST(? AS TEXT)"), {role});
    if (!exists.isValid()) {
        error = server.LastError();
        return {};
    }
    if (exists.toInt() == 0
        && !server.Execute(QStringLiteral("CREATE ROLE %1 NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION")
                               .arg(PgTools::QuoteIdent(role)))) {
        error = server.LastError();
        return {};
    }
    const QVariant superuser = server.Scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = CAST(? AS TEXT)"), {role});
    if (superuser.toBool()) {
        error = QStringLiteral("帐套的角色%1是超级用户，不能用于恢复").arg(role);
        return {};
    }
    if (!server.Execute(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(PgTools::QuoteIdent(role)))) {
        error = server.LastError();
        return {};
    }
    return role;
}

QString SideFile(const QString &path, const QString &tag, qint64 pid)
{
    const QFileInfo fi(path);
    return fi.absoluteDir().filePath(
        QStringLiteral(".%1.%2-%3-%4-%5").arg(fi.fileName(), tag, hostTag()).arg(pid).arg(randomTag()));
}

int RemoveStaleSideFiles(const QString &folder)
{
    // ".<name>.<tag>-<host>-<pid>-<random>", with the files SQLite keeps beside it.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("\\..+\\.(%1)-(?:([A-Za-z0-9_]+)-(\\d+)-)?[0-9a-f]{8}").arg(kSideTags.join(QLatin1Char('|')))));
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = re.match(fi.fileName());
        if (!m.hasMatch())
            continue;
        bool stale;
        if (m.captured(2) == hostTag())
            stale = !processAlive(m.captured(3).toLongLong());
        else // another computer's, or one without a process: by its age
            stale = fi.lastModified().toUTC().secsTo(now) > kForeignSideFileAgeSecs;
        if (!stale)
            continue;
        removeDbFile(fi.absoluteFilePath());
        ++removed;
    }
    return removed;
}

void SetBackRestoreHooks(BackRestoreHooks h)
{
    hooks() = std::move(h);
}

void RestoreDB(int lngOperType, int lngShowMode)
{
    const BackRestoreHooks &h = hooks();
    if (!h.ShowDialog)
        return;
    try {
        if (lngOperType == 0) {
            h.ShowDialog(gDbData.get(), 0, lngShowMode);
            return;
        }
        if (ui::Tell(QStringLiteral("恢复必须关掉当前窗口,是否继续恢复？"), ui::vbYesNo) != ui::vbYes)
            return;
        if (gDbData)
            gDbData->Close();
        if (h.CloseActiveDoc)
            h.CloseActiveDoc();
        h.ShowDialog(gDbData.get(), 1, lngShowMode);
        // A successful restore ends the program; after a cancelled or refused one the user goes
        // on working in the set that stays as it was, so its connection is opened again.
        if (gDbData && !gDbData->IsOpen() && !gDbData->Open())
            ui::Tell(QStringLiteral("无法重新打开帐套：") + gDbData->LastError(), ui::vbExclamation);
    } catch (const std::exception &) {
        // The window reports its own failures; ending the program (not a std::exception) passes.
    }
}

int OtherSetConnections(DbTool &server, const QString &database, qint64 leaving)
{
    return server
        .Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = CAST(? AS TEXT) "
                               "AND backend_type = 'client backend' AND pid <> pg_backend_pid() AND pid <> ?"),
                {database, leaving})
        .toInt();
}

QString DBBackupDatabase(const QString &strFile, const QString &strDBName, DbTool &db, bool)
{
    RemoveStaleSideFiles(QFileInfo(strFile).absolutePath());
    const QString error = db.DBType == DbTool::SQLite ? backupSqlite(db, strFile)
                                                      : backupPostgres(db, strDBName, strFile);
    if (!error.isEmpty())
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("DBBackupDatabase"), error, VbErr::DbFailure, error);
    return error;
}

QString DBRestoreDatabase(const QString &strFile, const QString &strDBName, const QString &, int lngFileNo,
                          bool blnReplace)
{
    if (lngFileNo != 1)
        return QStringLiteral("备份文件中没有第%1个备份集").arg(lngFileNo);
    DbTool server;
    server.DBType = DbTool::PostgreSQL;
    server.Source = gstrDBSource;
    server.User = gstrDBUser;
    server.Password = gstrDBPwd;
    return DBRestoreDatabase(server, strFile, strDBName, blnReplace);
}

QString DBRestoreDatabase(const DbTool &serverProps, const QString &strFile, const QString &strDBName,
                          bool blnReplace)
{
    if (strDBName.trimmed().isEmpty())
        return QStringLiteral("没有指定数据库名称");
    const auto connection = DbTool::SameServer(serverProps, QStringLiteral("postgres"));
    DbTool &server = *connection;
    if (!server.Open())
        return server.LastError();

    // Nothing of the archive runs before its contents are known to be an account set's.
    PgTools tools = toolsFor(server);
    if (const QString refused = checkArchive(tools, strFile); !refused.isEmpty())
        return refused;

    const bool exists = server.DatabaseExists(strDBName);
    if (exists && !blnReplace)
        return QStringLiteral("数据库已经存在!");
    if (exists) {
        const int others = OtherSetConnections(server, strDBName);
        if (others > 0
            && ui::Tell(QStringLiteral("数据库[%1]还有%2个其他工作站的连接，恢复将断开这些连接，是否继续恢复？")
                              .arg(strDBName)
                              .arg(others),
                          ui::vbYesNo | ui::vbQuestion)
                   != ui::vbYes)
            return QStringLiteral("恢复已取消");
    }

    // The archive goes into a database of its own; the old one is touched only once it is all in.
    QString error;
    const QString role = SetRole(server, strDBName, error);
    if (role.isEmpty())
        return error;
    const QString work = sideDatabase(strDBName, QStringLiteral("rst"));
    if (!server.Execute(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8'")
                            .arg(PgTools::QuoteIdent(work), PgTools::QuoteIdent(role))))
        return server.LastError();
    if (!tools.Restore(work, strFile, role)) {
        error = tools.LastError();
        dropDatabase(server, work);
        return error;
    }
    // What came in must be a set this version opens before it takes the old one's place.
    {
        const auto restored = DbTool::SameServer(server, work);
        error = restored->Open() ? CheckSetIdentity(*restored) : restored->LastError();
    }
    if (!error.isEmpty()) {
        dropDatabase(server, work);
        return QStringLiteral("备份文件不是本程序的帐套备份，不能恢复：") + error;
    }

    if (!exists) {
        if (!renameDatabase(server, work, strDBName)) {
            const QString error = server.LastError();
            dropDatabase(server, work);
            return error;
        }
        return {};
    }

    // The old database can be renamed only when nobody is connected to it; workstations that
    // reconnect at once are ended again.
    const QString old = sideDatabase(strDBName, QStringLiteral("old"));
    bool moved = false;
    for (int i = 0; i < kRenameAttempts && !moved; ++i) {
        endOtherConnections(server, strDBName);
        moved = renameDatabase(server, strDBName, old);
    }
    if (!moved) {
        const QString error = server.LastError();
        dropDatabase(server, work);
        return error;
    }
    if (!renameDatabase(server, work, strDBName)) {
        const QString error = server.LastError();
        renameDatabase(server, old, strDBName);
        dropDatabase(server, work);
        return error;
    }
    dropDatabase(server, old);
    return {};
}

QString DBRestoreFile(const QString &strBackup, const QString &strDBFile)
{
    if (!QFileInfo(strBackup).isFile())
        return QStringLiteral("文件【%1】不存在，请重新选择！").arg(strBackup);
    if (!hasSqliteHeader(strBackup))
        return QStringLiteral("数据库 不是一个有效的数据库！请检查后再恢复！");
    QString error;
    if (!folderExists(strDBFile, error))
        return error;
    RemoveStaleSideFiles(QFileInfo(strDBFile).absolutePath());

    // The checks run on a copy beside the set's file, which then takes its place.
    const QString copy = sideFile(strDBFile, QStringLiteral("restore"));
    if (!QFile::copy(strBackup, copy)) {
        removeDbFile(copy);
        return QStringLiteral("无法复制文件[%1]").arg(strBackup);
    }
    error = checkSetFile(copy);
    if (error.isEmpty() && QFileInfo::exists(strDBFile) && fileInUse(strDBFile))
        error = QStringLiteral("当前库[%1]正在使用，无法恢复，请关闭所有文件单击工具再进行恢复操作！").arg(strDBFile);
    if (error.isEmpty() && replaceFile(copy, strDBFile, error))
        return {};
    removeDbFile(copy);
    return error;
}

bool DBCompact(std::unique_ptr<DbTool> &db)
{
    DbCompactor compactor;
    compactor.DBType = db ? db->DBType : DbTool::SQLite;
    compactor.Source = db ? db->Source : QString();
    compactor.Password.clear();
    db.reset();
    const bool ok = compactor.CompactDB(compactor.Source, true);
    if (ok)
        ui::Tell(QStringLiteral("已经成功压缩数据库了！"), ui::vbInformation);
    else
        ui::Tell(QStringLiteral("压缩数据库失败！") + compactor.LastError(), ui::vbExclamation);
    return ok;
}

} // namespace mdlSystem
