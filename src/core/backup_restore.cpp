#include "core/backup_restore.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/server_archive.h"
#include "core/set_identity.h"
#include "platform/db/compactor.h"
#include "platform/db/dbtool.h"
#include "core/template_data.h"
#include "platform/db/pg_tools.h"
#include "platform/sys/feedback.h"
#include "platform/sys/vb_error.h"
#include "platform/db/sql_types.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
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
#include <utility>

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

// The width of the last part of a side database's name: a random tag for the database a restore
// loads, the server's time for the set a restore moves aside (so that the names of the kept copies
// sort by their age), and the random tag the kept copies had before.
constexpr int kRandomWidth = 8;
constexpr int kStampWidth = 20;
const QString kLoadTag = QStringLiteral("rst");
const QString kKeptTag = QStringLiteral("old");

// "<name>_<tag>_<last>", the head shortened so that the server keeps all of it.
QString sideDatabase(const QString &name, const QString &tag, const QString &last)
{
    const QString tail = QStringLiteral("_%1_%2").arg(tag, last);
    QString head = name;
    while (!head.isEmpty() && (head + tail).toUtf8().size() > kMaxIdentBytes)
        head.chop(1);
    return head + tail;
}

// The name under which a restore keeps the set it replaces: the server's clock in microseconds,
// one clock for every workstation, so a later copy always sorts after an earlier one. "" when
// the server does not answer.
QString keptDatabase(DbTool &server, const QString &name)
{
    const QString stamp =
        server.Scalar(QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS')")).toString();
    if (stamp.size() != kStampWidth)
        return {};
    return sideDatabase(name, kKeptTag, stamp);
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

std::function<bool(RestoreStep)> &stepHook()
{
    static std::function<bool(RestoreStep)> hook;
    return hook;
}

// False when a test asks the restore to stop here, as a program killed at this point would.
bool goOn(RestoreStep step)
{
    return !stepHook() || stepHook()(step);
}

// The server sessions of this program's own connections to a set that it closed for a restore:
// the server lets them go a moment after the close, and they are no other workstation's.
QList<qint64> &closedOwnSessions()
{
    static QList<qint64> pids;
    return pids;
}

// Closes gDbData when it is connected to `database` on the server of `server`, and remembers
// its sessions.
void closeOwnConnection(const DbTool &server, const QString &database)
{
    if (!gDbData || gDbData->DBType != DbTool::PostgreSQL || !gDbData->IsOpen()
        || gDbData->DatabaseName != database || gDbData->Source.trimmed() != server.Source.trimmed())
        return;
    // The stored-query session beside it closes too, and is no other workstation's either.
    closedOwnSessions() << gDbData->ServerSessions();
    gDbData->Close();
}

// A password nobody knows, for one restore's login as the set's role.
QString freshPassword()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Lets the set's role log in with `password` (a verifier is sent, never the password), or, with
// an empty password, takes the login away again.
bool setRoleLogin(DbTool &server, const QString &role, const QString &password)
{
    const QString quoted = PgTools::QuoteIdent(role);
    if (password.isEmpty())
        return server.Execute(QStringLiteral("ALTER ROLE %1 NOLOGIN PASSWORD NULL").arg(quoted));
    return server.Execute(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%2'").arg(quoted, PgTools::PasswordVerifier(password)));
}

// The side databases of `name` with `tag` whose last part is `width` characters long, as a
// pattern for LIKE with the wildcards of the name escaped.
QString sidePattern(const QString &name, const QString &tag, int width)
{
    QString pattern = sideDatabase(name, tag, QString(width, QLatin1Char('x')));
    pattern.chop(width);
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return pattern + QString(width, QLatin1Char('_'));
}

// In the order of their names; for the kept copies that is their age, oldest first.
QStringList sideDatabases(DbTool &server, const QString &name, const QString &tag, int width)
{
    QStringList out;
    auto rs = server.OpenRecordset(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE CAST(? AS TEXT) "
                                                  "ORDER BY datname COLLATE \"C\""),
                                   {sidePattern(name, tag, width)});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out << rs->Text(QStringLiteral("datname"));
    return out;
}

// The account-set template in the version of the backup: the steps it had taken, applied by
// the set's own role, with every table emptied for the backup's rows.
QString buildSchema(DbTool &db, const QString &role, const QStringList &steps)
{
    QList<Schema::Script> scripts;
    for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct"))) {
        if (steps.contains(script.Name))
            scripts << script;
    }
    QString error;
    if (!db.Execute(QStringLiteral("SET ROLE %1").arg(PgTools::QuoteIdent(role))) || !Schema::Apply(db, scripts, &error))
        return error.isEmpty() ? db.LastError() : error;
    QStringList tables;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        tables << PgTools::QuoteIdent(rs->Text(QStringLiteral("tablename")));
    if (!rs || !db.Execute(QStringLiteral("TRUNCATE ") + tables.join(QStringLiteral(", "))))
        return db.LastError();
    return {};
}

// After the rows went in: the identity columns go on after the highest key, and the steps the
// backup lacked bring the set up to date, as they would when the program opens an old set.
QString finishSchema(DbTool &db, const QString &role)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                              "WHERE table_schema = 'public' AND is_identity = 'YES'"));
    if (!rs)
        return db.LastError();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString table = PgTools::QuoteIdent(rs->Text(QStringLiteral("table_name")));
        const QString column = PgTools::QuoteIdent(rs->Text(QStringLiteral("column_name")));
        if (!db.Execute(QStringLiteral("SELECT setval(pg_get_serial_sequence(CAST(? AS TEXT), CAST(? AS TEXT)), "
                                       "COALESCE((SELECT max(%1) FROM %2), 0) + 1, false)")
                            .arg(column, table),
                        {QStringLiteral("public.") + table, rs->Text(QStringLiteral("column_name"))}))
            return db.LastError();
    }
    QString error;
    if (!TemplateData::Upgrade(db, QStringLiteral("acct"), &error))
        return error;
    db.Execute(QStringLiteral("RESET ROLE"));
    return HandSetToOwner(db, role);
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
    // A role of that name that has more rights than a set's own (made by someone else) is not used.
    const QVariant stronger = server.Scalar(
        QStringLiteral("SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication OR rolbypassrls "
                       "OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid) "
                       "FROM pg_roles r WHERE rolname = CAST(? AS TEXT)"),
        {role});
    if (stronger.toBool()) {
        error = QStringLiteral("帐套的角色%1有超出帐套的权限，不能用于恢复").arg(role);
        return {};
    }
    if (!server.Execute(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(PgTools::QuoteIdent(role)))) {
        error = server.LastError();
        return {};
    }
    return role;
}

QString HandSetToOwner(DbTool &db, const QString &role)
{
    // The set's tables, views and functions, each named as ALTER names it; the functions of the
    // text extension stay with the extension. Names are quoted by the catalogue (%I, and the
    // function's signature as it writes it).
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT format('%s public.%I', CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'"
                       " ELSE 'TABLE' END, c.relname) AS Object FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                       " WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', 'm')"
                       " AND pg_get_userbyid(c.relowner) <> CAST(? AS TEXT)"
                       " UNION ALL SELECT 'FUNCTION ' || CAST(CAST(p.oid AS REGPROCEDURE) AS TEXT) FROM pg_proc p"
                       " JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND p.prokind = 'f'"
                       " AND pg_get_userbyid(p.proowner) <> CAST(? AS TEXT) AND NOT EXISTS (SELECT 1 FROM pg_depend d"
                       " WHERE d.classid = CAST('pg_proc' AS REGCLASS) AND d.objid = p.oid AND d.deptype = 'e')"),
        {role, role});
    if (!rs)
        return db.LastError();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!db.Execute(QStringLiteral("ALTER %1 OWNER TO %2").arg(rs->Text(QStringLiteral("Object")), PgTools::QuoteIdent(role))))
            return db.LastError();
    }
    return {};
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
        if (gDbData && gDbData->DBType == DbTool::PostgreSQL)
            closeOwnConnection(*gDbData, gDbData->DatabaseName);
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
    return OtherSetConnections(server, database, QList<qint64>{leaving});
}

int OtherSetConnections(DbTool &server, const QString &database, const QList<qint64> &leaving)
{
    auto rs = server.OpenRecordset(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = CAST(? AS TEXT) "
                                                  "AND backend_type = 'client backend' AND pid <> pg_backend_pid()"),
                                   {database});
    int others = 0;
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        others += leaving.contains(rs->Field(0).toLongLong()) ? 0 : 1;
    return others;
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
    RepairSetDatabase(server, strDBName);

    // The archive is read from a copy only this program can change, so what is checked is what
    // goes in; nothing of it reaches the server before it is known to be an account set's rows.
    QTemporaryDir work;
    if (!work.isValid())
        return QStringLiteral("无法建立临时文件夹");
    const QString archive = work.filePath(QStringLiteral("restore.bak"));
    if (!QFileInfo(strFile).isFile() || !QFile::copy(strFile, archive))
        return QStringLiteral("无法读取备份文件：") + strFile;
    ServerArchivePlan plan;
    if (const QString refused = CheckServerArchive(archive, plan); !refused.isEmpty())
        return refused;

    const bool exists = server.DatabaseExists(strDBName);
    if (exists && !blnReplace)
        return QStringLiteral("数据库已经存在!");
    if (exists) {
        if (plan.SourceDatabase != strDBName
            && ui::Tell(QStringLiteral("备份文件是帐套[%1]的备份，不是帐套[%2]的备份，确实要用它恢复帐套[%2]吗？")
                            .arg(plan.SourceDatabase.left(kMaxIdentBytes), strDBName),
                        ui::vbYesNo | ui::vbQuestion)
                   != ui::vbYes)
            return QStringLiteral("恢复已取消");
        closeOwnConnection(server, strDBName);
        const int others = OtherSetConnections(server, strDBName, std::exchange(closedOwnSessions(), {}));
        if (others > 0
            && ui::Tell(QStringLiteral("数据库[%1]还有%2个其他工作站的连接，恢复将断开这些连接，是否继续恢复？")
                              .arg(strDBName)
                              .arg(others),
                          ui::vbYesNo | ui::vbQuestion)
                   != ui::vbYes)
            return QStringLiteral("恢复已取消");
    }

    // The rows go into a database of their own; the old one is touched only once it is complete.
    QString error;
    const QString role = SetRole(server, strDBName, error);
    if (role.isEmpty())
        return error;
    const QString side = sideDatabase(strDBName, kLoadTag, randomTag());
    if (!server.Execute(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8'")
                            .arg(PgTools::QuoteIdent(side), PgTools::QuoteIdent(role))))
        return server.LastError();
    const auto fail = [&](const QString &why) {
        dropDatabase(server, side);
        return why;
    };
    {
        const auto restored = DbTool::SameServer(server, side);
        if (!restored->Open())
            return fail(restored->LastError());
        if (error = buildSchema(*restored, role, plan.Steps); !error.isEmpty())
            return fail(error);
    }

    // The rows are loaded by the set's own role, logged in for this restore only: nothing in the
    // archive can have more rights than the set itself.
    const QString list = work.filePath(QStringLiteral("data.list"));
    {
        QFile f(list);
        if (!f.open(QIODevice::WriteOnly))
            return fail(f.errorString());
        for (const int id : plan.DataEntries)
            f.write(QByteArray::number(id) + ";\n");
    }
    const QString password = freshPassword();
    if (!setRoleLogin(server, role, password))
        return fail(server.LastError());
    PgTools tools = toolsFor(server);
    tools.User = role;
    tools.Password = password;
    const bool loaded = tools.RestoreData(side, archive, list);
    setRoleLogin(server, role, {});
    if (!loaded)
        return fail(tools.LastError());

    // What came in must be a set this version opens before it takes the old one's place.
    {
        const auto restored = DbTool::SameServer(server, side);
        error = restored->Open() ? finishSchema(*restored, role) : restored->LastError();
        if (error.isEmpty())
            error = CheckSetIdentity(*restored);
        if (error.isEmpty())
            error = CheckSetLogin(*restored);
    }
    if (!error.isEmpty())
        return fail(QStringLiteral("备份文件不是本程序的帐套备份，不能恢复：") + error);
    if (!goOn(RestoreStep::DataLoaded))
        return QStringLiteral("恢复被中止");

    if (!exists) {
        if (!renameDatabase(server, side, strDBName))
            return fail(server.LastError());
        return {};
    }

    // The old database can be renamed only when nobody is connected to it; workstations that
    // reconnect at once are ended again.
    const QString old = keptDatabase(server, strDBName);
    if (old.isEmpty())
        return fail(server.LastError());
    bool moved = false;
    for (int i = 0; i < kRenameAttempts && !moved; ++i) {
        endOtherConnections(server, strDBName);
        moved = renameDatabase(server, strDBName, old);
    }
    if (!moved)
        return fail(server.LastError());
    if (!goOn(RestoreStep::OldSetMoved))
        return QStringLiteral("恢复被中止");
    if (!renameDatabase(server, side, strDBName)) {
        error = server.LastError();
        renameDatabase(server, old, strDBName);
        return fail(error);
    }
    if (!goOn(RestoreStep::NewSetPlaced))
        return QStringLiteral("恢复被中止");
    dropDatabase(server, old);
    return {};
}

void RepairSetDatabase(DbTool &server, const QString &database)
{
    // The copies restores kept of the set, oldest first: those of an earlier version of the
    // program (random tags) count as older than every copy named by the server's time.
    QStringList kept = sideDatabases(server, database, kKeptTag, kRandomWidth);
    kept += sideDatabases(server, database, kKeptTag, kStampWidth);
    // A restore that ended between its two renames left the set under the name of its copy: the
    // newest copy is the set as it was last. Every other copy is one a restore that ended after
    // its second rename did not drop; the set in place is newer than all of them.
    if (!kept.isEmpty() && !server.DatabaseExists(database) && renameDatabase(server, kept.constLast(), database))
        kept.removeLast();
    if (server.DatabaseExists(database)) {
        for (const QString &copy : std::as_const(kept))
            server.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(PgTools::QuoteIdent(copy)));
    }
    // A restore that ended before its rows were in left its side database. One that another
    // workstation is loading right now has a session in it and is left alone.
    for (const QString &side : sideDatabases(server, database, kLoadTag, kRandomWidth))
        server.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(PgTools::QuoteIdent(side)));
}

void SetRestoreStepHook(std::function<bool(RestoreStep)> hook)
{
    stepHook() = std::move(hook);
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
