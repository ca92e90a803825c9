/*
 * Gives tests databases and program state that they can change freely. Scratch databases are
 * copied from templates or created empty, and go with the object that owns them; other helpers
 * turn a sound set file into spoiled or altered copies, working on a copy so that the source stays
 * as it was. ProgramFolder and EditionRun replace process-wide state (an environment variable, the
 * settings store, global variables) and put it back in their destructors, so objects changing the
 * same state must end in reverse order of their making.
 */
#include "testkit/testkit.h"

#include "testkit/second_program.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/program_end.h"
#include "core/set_identity.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/pg_tools.h"
#include "platform/db/recordset.h"
#include "platform/db/reader_role.h"
#include "platform/db/schema.h"
#include "platform/db/unprepared.h"
#include "platform/sys/user_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <array>

#include <libpq-fe.h>
#include <sys/socket.h>

namespace testkit {

const char *EngineName(int engine)
{
    return engine == PostgreSQL ? "PostgreSQL" : "SQLite";
}

void MakeSqliteFile(const QString &path, std::initializer_list<const char *> statements)
{
    DbTool db;
    db.Source = path;
    db.CreateIfMissing = true;
    ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
    // An ASSERT in a helper leaves only the helper. The calling test runs on unless it checks
    // HasFatalFailure() itself.
    for (const char *sql : statements)
        ASSERT_TRUE(db.Execute(QString::fromUtf8(sql))) << sql << ": " << db.LastError().toStdString();
}

void MakeShellSetFile(const QString &path)
{
    DbTool db;
    db.Source = path;
    db.CreateIfMissing = true;
    ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE SchemaMigration (Name VARCHAR(100) NOT NULL PRIMARY KEY, AppliedAt TIMESTAMP)")));
    // Only the names of the steps are recorded; the scripts themselves are not run, which is what
    // leaves the file a shell.
    for (const Schema::Script &step : TemplateData::Scripts(QStringLiteral("acct")))
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO SchemaMigration (Name) VALUES (?)"), {step.Name}));
    // Sys_DBInfo has to be among these tables, as the version row below goes into it.
    for (const QString &table : mdlSystem::AccountSetCoreTables())
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE %1 (DBVer INTEGER)").arg(table))) << db.LastError().toStdString();
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Sys_DBInfo (DBVer) VALUES (15)")));
    // Moves everything from the write-ahead log into the main file, so that the file can be copied
    // by itself.
    db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void MakeDamagedSetFile(const QString &real, const QString &path, const QString &table)
{
    // QFile::copy does not overwrite, so a file left at `path` has to go first.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(real, path));
    // The copy takes over the permissions of its source; a read-only original would otherwise give
    // a copy that cannot be changed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qint64 root = 0;
    {
        // The block closes the connection before the file is written to directly; an open one
        // could hold pages in its cache or in the log.
        DbTool db;
        db.Source = path;
        ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
        root = db.Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                   .toLongLong();
    } // the last connection to close folds the write-ahead log back into the file
    // 0 means that the table was not found. Page 1 is ruled out because it holds the file header
    // and the schema table: spoiling it would ruin the whole database instead of one table.
    ASSERT_GT(root, 1) << table.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(18);
    // SQLite stores the page size at offset 16 as two bytes, high byte first: 0x10 0x00 is 4096.
    // 65536 does not fit into two bytes and is written as 1.
    int pageSize = (uchar(header[16]) << 8) | uchar(header[17]);
    if (pageSize == 1)
        pageSize = 65536;
    // Pages count from 1, so with pages of 4096 bytes root page 5 starts at byte 16384.
    ASSERT_TRUE(f.seek((root - 1) * pageSize));
    QByteArray garbage(pageSize, '\0');
    // The pattern runs A5, A4, A7, A6 and so on, repeating every 64 bytes. The first byte of a
    // b-tree page tells its type, and 0xA5 is none of the valid ones (2, 5, 10, 13), so reading
    // the table fails.
    for (int i = 0; i < pageSize; ++i)
        garbage[i] = char(0xA5 ^ (i & 0x3F));
    ASSERT_EQ(f.write(garbage), pageSize);
}

namespace {

// A copy of `sound` at `path` changed by `statements`, folded back into one file.
void changedCopy(const QString &sound, const QString &path, const QStringList &statements)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(sound, path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DbTool db;
    db.Source = path;
    ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
    for (const QString &sql : statements)
        ASSERT_TRUE(db.Execute(sql)) << sql.toStdString() << ": " << db.LastError().toStdString();
    // Callers use the file by itself, so the changes must not remain in a separate log.
    db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

} // namespace

// Each case pairs the statements that alter a copy with the text expected in the refusal. The
// files are numbered from 1 in the order of the cases, hostile-1.sys being the first. The result
// is empty when a copy could not be made.
std::vector<HostileSetFile> MakeHostileSetFiles(const QString &sound, const QString &folder)
{
    // A definition in the schema table changed in place, as only a hand-made file can be.
    const auto rewrite = [](const char *table, const char *from, const char *to) {
        // SQLite allows an UPDATE of sqlite_master only while writable_schema is on. `from` must
        // match the stored definition character for character: replace() otherwise leaves the text
        // as it is, and the statement still succeeds.
        return QStringList{QStringLiteral("PRAGMA writable_schema = ON"),
                           QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') WHERE name = '%3'")
                               .arg(QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(table)),
                           QStringLiteral("PRAGMA writable_schema = OFF")};
    };
    const struct {
        const char *what;
        QStringList statements;
        const char *names;
    } cases[] = {
        {"trigger on the log",
         {QStringLiteral("CREATE TRIGGER t_probe AFTER INSERT ON Sys_Log BEGIN DELETE FROM Pub_CJB;"
                         " UPDATE Sys_Users SET Pwd = '' WHERE Name = 'Admin'; END")},
         "触发器t_probe（Sys_Log）"},
        {"foreign view", {QStringLiteral("CREATE VIEW v_probe AS SELECT Name FROM Pub_CJB")}, "视图v_probe"},
        {"program view rewritten and written through",
         {QStringLiteral("DROP VIEW v_cjkc"), QStringLiteral("CREATE VIEW v_cjkc AS SELECT * FROM Pub_CJB"),
          QStringLiteral("CREATE TRIGGER t_write INSTEAD OF INSERT ON v_cjkc BEGIN DELETE FROM Pub_CJB; END")},
         "视图v_cjkc"},
        {"foreign index", {QStringLiteral("CREATE INDEX ix_probe ON Pub_CJB (Name)")}, "索引ix_probe（Pub_CJB）"},
        {"program index redefined",
         {QStringLiteral("DROP INDEX ix_Sys_Log_User"), QStringLiteral("CREATE INDEX ix_Sys_Log_User ON Sys_Log (abs(ID))")},
         "索引ix_Sys_Log_User（Sys_Log）"},
        {"virtual table", {QStringLiteral("CREATE VIRTUAL TABLE ft_probe USING fts3(Name)")}, "虚拟表ft_probe"},
        // Read for the set's version before anything else.
        {"version table made by a module",
         {QStringLiteral("DROP TABLE Sys_DBInfo"), QStringLiteral("CREATE VIRTUAL TABLE Sys_DBInfo USING fts4(DBVer)"),
          QStringLiteral("INSERT INTO Sys_DBInfo VALUES (15)")},
         "虚拟表Sys_DBInfo"},
        {"generated column",
         {QStringLiteral("ALTER TABLE Pub_CJB ADD COLUMN Probe INTEGER GENERATED ALWAYS AS (ID * 2) VIRTUAL")},
         "数据表Pub_CJB的字段Probe"},
        {"column of another type", rewrite("Sys_Users", "Pwd VARCHAR(255)", "Pwd BLOB"), "数据表Sys_Users的字段Pwd"},
        {"check on a program column", rewrite("Sys_Users", "UserName CITEXT COLLATE zhci,", "UserName CITEXT COLLATE zhci CHECK (UserName IS NULL),"),
         "数据表Sys_Users的字段UserName"},
        {"no users", {QStringLiteral("DELETE FROM Sys_Users")}, "Sys_Users"},
        {"no commands", {QStringLiteral("DELETE FROM Sys_Roles")}, "Sys_Roles"},
        {"no rights", {QStringLiteral("DELETE FROM Sys_Permission")}, "Sys_Permission"},
        {"no parameters", {QStringLiteral("DELETE FROM Pub_ParmSet")}, "Pub_ParmSet"},
        {"nobody may manage operators",
         {QStringLiteral("DELETE FROM Sys_Permission WHERE RoleID IN (SELECT ID FROM Sys_Roles WHERE Code = 1249)")},
         "没有能登录的管理员"},
        {"nobody can log in", {QStringLiteral("UPDATE Sys_Users SET Pwd = '!'")}, "没有能登录的管理员"},
    };
    std::vector<HostileSetFile> out;
    int n = 0;
    for (const auto &c : cases) {
        const QString path = QDir(folder).filePath(QStringLiteral("hostile-%1.sys").arg(++n));
        changedCopy(sound, path, c.statements);
        // A failed ASSERT in changedCopy returns only from there, so it is looked for here before
        // the file is listed.
        if (::testing::Test::HasFatalFailure())
            return {};
        out.push_back({c.what, path, QString::fromUtf8(c.names)});
    }
    return out;
}

// The statements of a case must run in their order: the trigger, for one, needs its function to
// exist.
std::vector<HostileServerSet> HostileServerSetChanges()
{
    return {
        {"trigger on the log",
         {QStringLiteral("CREATE FUNCTION t_probe_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN DELETE FROM Pub_CJB; RETURN NEW; END $$"),
          QStringLiteral("CREATE TRIGGER t_probe AFTER INSERT ON Sys_Log FOR EACH ROW EXECUTE FUNCTION t_probe_fn()")},
         QStringLiteral("t_probe")},
        {"foreign view", {QStringLiteral("CREATE VIEW v_probe AS SELECT Name FROM Pub_CJB")}, QStringLiteral("v_probe")},
        {"foreign index", {QStringLiteral("CREATE INDEX ix_probe ON Pub_CJB (Name)")}, QStringLiteral("ix_probe")},
        {"no users", {QStringLiteral("DELETE FROM Sys_Users")}, QStringLiteral("Sys_Users")},
        {"no parameters", {QStringLiteral("DELETE FROM Pub_ParmSet")}, QStringLiteral("Pub_ParmSet")},
        {"nobody may manage operators",
         {QStringLiteral("DELETE FROM Sys_Permission WHERE RoleID IN (SELECT ID FROM Sys_Roles WHERE Code = 1249)")},
         QStringLiteral("没有能登录的管理员")},
    };
}

void MakeSetFileWithUserData(const QString &sound, const QString &path)
{
    changedCopy(sound, path,
                {QStringLiteral("CREATE TABLE U_Notes (ID INTEGER NOT NULL PRIMARY KEY, Note TEXT DEFAULT '')"),
                 QStringLiteral("INSERT INTO U_Notes VALUES (1, '自己的表')"),
                 QStringLiteral("ALTER TABLE Pub_CJB ADD COLUMN UserField VARCHAR(50) DEFAULT ''")});
}

qint64 DeadProcessId()
{
    QProcess victim;
    victim.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    if (!victim.waitForStarted())
        return 0;
    // Read before the kill, because QProcess gives 0 once the process has ended.
    const qint64 pid = victim.processId();
    victim.kill();
    // Collects the ended child; until then it would remain as a zombie and its id would still
    // count as in use.
    victim.waitForFinished();
    return pid;
}

// The result becomes part of the test's name, as in Case/PostgreSQL. GoogleTest wants letters,
// digits and underscores there, and a different name for each parameter.
std::string EngineParamName(const ::testing::TestParamInfo<int> &info)
{
    return EngineName(info.param);
}

bool PgConfigured()
{
    return !qEnvironmentVariable("VIREL_TEST_PGHOST").isEmpty();
}

bool PgRequired()
{
    return qEnvironmentVariable("VIREL_TEST_PG_REQUIRED") == QLatin1String("1");
}

std::unique_ptr<DbTool> ConnectAgain(const DbTool &db)
{
    // ConnectTo takes one location for both engines: the database name on PostgreSQL, the file
    // path on SQLite.
    return ConnectTo(db, db.DBType == DbTool::PostgreSQL ? db.DatabaseName : db.Source);
}

std::unique_ptr<DbTool> PgServer()
{
    auto db = std::make_unique<DbTool>();
    db->DBType = DbTool::PostgreSQL;
    db->Source = qEnvironmentVariable("VIREL_TEST_PGHOST");
    db->User = qEnvironmentVariable("VIREL_TEST_PGUSER");
    db->DatabaseName = QStringLiteral("postgres");
    if (!db->Open())
        return nullptr;
    return db;
}

// Failures are kept in mError instead of thrown, so ok() must be checked before db() is used. For
// SQLite the file lies in the object's own temporary folder. For PostgreSQL a connection to the
// maintenance database creates the scratch database, and mDb then connects to it.
ScratchDb::ScratchDb(int engine, const QString &kind)
    : mEngine(engine)
    , mDb(std::make_unique<DbTool>())
{
    if (engine == SQLite) {
        mLocation = QDir(mDir.path()).filePath(QStringLiteral("scratch.sys"));
        if (!kind.isEmpty()) {
            const QString tmpl = QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(TemplateData::FileName(kind));
            if (!QFile::copy(tmpl, mLocation)) {
                mError = QStringLiteral("cannot copy ") + tmpl;
                return;
            }
        }
        mDb->Source = mLocation;
        // Matters for an empty kind, where no template was copied and opening has to create the
        // file.
        mDb->CreateIfMissing = true;
        mOk = mDb->Open();
        if (!mOk)
            mError = mDb->LastError();
        return;
    }
    auto server = PgServer();
    if (!server) {
        mError = QStringLiteral("no PostgreSQL server");
        return;
    }
    // Gives "t_" and 20 hex digits, 22 characters in all: unique per object, within PostgreSQL's
    // limit of 63 bytes for names, and usable in SQL without quotes.
    mLocation = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    if (kind.isEmpty()) {
        // template0 can be copied with any encoding; a copy of another template has to keep that
        // template's encoding.
        mOk = server->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(mLocation));
    } else {
        // The test script makes one template database per kind: virel_tmpl_<kind>.
        mOk = server->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE virel_tmpl_%2").arg(mLocation, kind));
    }
    if (!mOk) {
        mError = server->LastError();
        return;
    }
    mDb->DBType = DbTool::PostgreSQL;
    mDb->Source = server->Source;
    mDb->User = server->User;
    mDb->DatabaseName = mLocation;
    mOk = mDb->Open();
    if (mOk && kind.isEmpty())
        mOk = Schema::PreparePostgres(*mDb, &mError);
    // Keeps a message PreparePostgres has already set; the connection's own error only fills the
    // gap.
    if (!mOk && mError.isEmpty())
        mError = mDb->LastError();
}

// The scratch connection closes first, and the drop runs from the maintenance database, since
// PostgreSQL cannot drop the database a session is connected to. The SQLite file goes with mDir,
// which is declared before mDb and therefore destroyed after it.
ScratchDb::~ScratchDb()
{
    mDb->Close();
    if (mEngine == PostgreSQL && !mLocation.isEmpty()) {
        if (auto server = PgServer()) {
            // FORCE ends sessions a test left open, which would otherwise block the drop. The
            // database goes before the role because PostgreSQL refuses to drop a role that still
            // has privileges or objects in a database.
            server->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(mLocation));
            // The reader role the queries of definitions logged in as.
            server->Execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(PgTools::QuoteIdent(ReaderRole::Name(mLocation))));
        }
    }
}

void EngineTest::SetUp()
{
    // Returns from SetUp when it skips or fails, so mScratch is then still null and db() must not
    // be called.
    TESTKIT_NEED_ENGINE(GetParam());
    mScratch = std::make_unique<ScratchDb>(GetParam(), templateKind());
    ASSERT_TRUE(mScratch->ok()) << mScratch->error().toStdString();
}

void EngineTest::TearDown()
{
    mScratch.reset();
}

// The members are initialised in the order of their declaration: the folder exists before mPath is
// derived from it, and the old VIREL_HOME is read before the body replaces it. mHadHome tells a
// variable that was unset from one that was empty.
ProgramFolder::ProgramFolder(const QString &sub)
    : mPath(sub.isEmpty() ? mRoot.path() : QDir(mRoot.path()).filePath(sub))
    , mSavedHome(qgetenv("VIREL_HOME"))
    , mHadHome(qEnvironmentVariableIsSet("VIREL_HOME"))
{
    QDir().mkpath(mPath);
    qputenv("VIREL_HOME", mPath.toUtf8());
    UserStore::SetPath(filePath(QStringLiteral("registry.ini")));
    // Comes after the store has moved, so that later reads are filled from the scratch file and
    // not from values cached earlier.
    mdlReg::Reset();
}

ProgramFolder::~ProgramFolder()
{
    // Drops what was cached from the scratch store, which disappears with the folder.
    mdlReg::Reset();
    UserStore::SetPath({});
    if (mHadHome)
        qputenv("VIREL_HOME", mSavedHome);
    else
        qunsetenv("VIREL_HOME");
}

QString ProgramFolder::filePath(const QString &name) const
{
    return QDir(mPath).filePath(name);
}

// Copies are not checked: a missing template, or a file already present in Data, is passed over
// without a word.
void ProgramFolder::copyTemplates(std::initializer_list<const char *> files) const
{
    QDir(mPath).mkpath(QStringLiteral("Data"));
    const QDir templates(QStringLiteral(VIREL_TEMPLATE_DIR));
    for (const char *file : files)
        QFile::copy(templates.filePath(QString::fromLatin1(file)),
                    filePath(QStringLiteral("Data/") + QString::fromLatin1(file)));
}

// Replaces an existing file. Folders within `name` must already exist; if the file cannot be
// opened, nothing is written or reported.
void ProgramFolder::write(const QString &name, const QString &text) const
{
    QFile f(filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
}

QString ProgramFolder::log() const
{
    QFile f(filePath(QStringLiteral("Log/ErrorOper.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct EditionRun::Saved {
    int softID = 0, colorObjID = 0;
    QString texts[14];

    // Take and Restore pair texts[i] with the i-th pointer here, so a global added to the list
    // also needs both counts of 14 raised.
    static std::array<QString *, 14> Texts()
    {
        return {&gstrTableGroup, &gstrStrIndex,     &gstrRoleStrIndex, &gstrStrGridListIndex, &gstrRptStrIndex,
                &gstrDftDBMtlFile, &gstrTableColor, &gstrDftCfgFile,   &gstrDBIDIndex,        &gstrCheckList,
                &gstrStrPageIndex, &gstrSoftCaption, &gstrAppTitle,    &gstrCorpName};
    }
    void Take()
    {
        softID = glngSoftID;
        colorObjID = glngColorObjID;
        const auto globals = Texts();
        for (size_t i = 0; i < globals.size(); ++i)
            texts[i] = *globals[i];
    }
    void Restore() const
    {
        glngSoftID = softID;
        glngColorObjID = colorObjID;
        const auto globals = Texts();
        for (size_t i = 0; i < globals.size(); ++i)
            *globals[i] = texts[i];
    }
};

// Saves the globals before it sets the edition number, which InitSoftParm then works from. If that
// ends in ProgramEnd, everything saved is put back at once and ok() stays false.
EditionRun::EditionRun(int softID)
    : mSaved(std::make_unique<Saved>())
{
    mSaved->Take();
    glngSoftID = softID;
    try {
        mdlSoftParm::InitSoftParm();
        mOk = true;
    } catch (const ProgramEnd &) {
        mSaved->Restore();
    }
}

EditionRun::~EditionRun()
{
    // After a failed start this only writes the same saved values a second time.
    mSaved->Restore();
}

QString FirstRowText(DbTool &db, const QString &sql, const QVariantList &values)
{
    const auto rs = db.OpenRecordset(sql, values);
    if (!rs || !rs->MoveFirst())
        return QStringLiteral("<none>");
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant v = rs->Field(i);
        out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString());
    }
    return out.join(QLatin1Char('|'));
}

int ConnectionSocket(DbTool &db)
{
    const auto *conn = static_cast<const PGconn *>(DbUnprepared::PgHandle(db));
    // -1 stands for no connection, which CutConnection ignores.
    return conn ? PQsocket(conn) : -1;
}

void CutConnection(int socket)
{
    // shutdown() ends the traffic but leaves the descriptor open, so a read waiting in another
    // thread wakes up with the end of the stream. libpq still owns the descriptor and closes it;
    // closing it here could let its number pass to an unrelated file.
    if (socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
}

} // namespace testkit
