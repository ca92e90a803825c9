#pragma once
// Shared test fixtures: scratch databases on both engines.
//
// PostgreSQL tests run against the throwaway server that scripts/test.sh starts; it exports
// VIREL_TEST_PGHOST (socket folder or host[:port]) and VIREL_TEST_PGUSER, and sets
// VIREL_TEST_PG_REQUIRED=1 so that a missing server fails the tests instead of skipping them.

#include "platform/db/dbtool.h"

#include <QString>
#include <QStringList>

#include <vector>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace testkit {

enum Engine { SQLite = 0, PostgreSQL = 1 };
const char *EngineName(int engine);

bool PgConfigured();
// scripts/test.sh asks for the server: a missing one fails the PostgreSQL tests.
bool PgRequired();
// A connection to the server's maintenance database.
std::unique_ptr<DbTool> PgServer();

// A connection of its own, opened, to the database `db` is connected to; null when it fails.
std::unique_ptr<DbTool> ConnectAgain(const DbTool &db);

// The first row of a query as "a|b|c", by position (a server names every aggregate alike), times
// as "yyyy-MM-dd HH:mm:ss" on both engines; "<none>" when there is no row.
QString FirstRowText(DbTool &db, const QString &sql, const QVariantList &values = {});

// While it lives, one of the program's connections (gDbData, gDbSys, ...) is a connection of its
// own to `db`; the previous one is put back when it goes.
class GlobalConnection
{
public:
    GlobalConnection(std::unique_ptr<DbTool> &global, const DbTool &db)
        : mGlobal(global), mSaved(std::move(global))
    {
        global = ConnectAgain(db);
    }
    ~GlobalConnection() { mGlobal = std::move(mSaved); }
    GlobalConnection(const GlobalConnection &) = delete;
    GlobalConnection &operator=(const GlobalConnection &) = delete;
    bool ok() const { return mGlobal != nullptr; }

private:
    std::unique_ptr<DbTool> &mGlobal;
    std::unique_ptr<DbTool> mSaved;
};

// A scratch database on one engine, removed again when the object goes.
class ScratchDb
{
public:
    // kind "" gives an empty database; a template kind ("acct", "sys", ...) a copy of that template.
    ScratchDb(int engine, const QString &kind = {});
    ~ScratchDb();
    bool ok() const { return mOk; }
    QString error() const { return mError; }
    DbTool &db() { return *mDb; }
    // For SQLite the file path, for PostgreSQL the database name.
    QString location() const { return mLocation; }

private:
    int mEngine;
    bool mOk = false;
    QString mError;
    QString mLocation;
    QTemporaryDir mDir;
    std::unique_ptr<DbTool> mDb;
};

// Base of tests that run once per engine: TEST_P(Name, Case) with INSTANTIATE_ENGINES(Name).
class EngineTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Kind of template to start from; "" for an empty database.
    virtual QString templateKind() const { return {}; }
    DbTool &db() { return mScratch->db(); }
    int engine() const { return GetParam(); }
    std::unique_ptr<ScratchDb> mScratch;
};

std::string EngineParamName(const ::testing::TestParamInfo<int> &info);

// Makes the SQLite file `path` with the statements run on it; a failing statement fails the test.
void MakeSqliteFile(const QString &path, std::initializer_list<const char *> statements);

// Set files a restore or an import must refuse. A shell: the schema steps a set of this version
// records, a version row, and the core tables each with nothing but a DBVer column.
void MakeShellSetFile(const QString &path);
// A copy of the sound set file `real` at `path` with one page spoiled: the root page of `table`.
void MakeDamagedSetFile(const QString &real, const QString &path, const QString &table);

// Copies of the sound set file `sound` in `folder`, each changed in a way that a restore or an
// import must refuse before the file takes a set's place: a trigger, a view or index that is not
// the program's, a program view or index rewritten, a virtual table, a generated column or a
// column of another type in a program table, and sets nobody can log in to or administer.
// `names` is what the refusal must name.
struct HostileSetFile {
    const char *what;
    QString path;
    QString names;
};
std::vector<HostileSetFile> MakeHostileSetFiles(const QString &sound, const QString &folder);
// Changes to a server set whose backup a restore or an import must refuse before it replaces or
// registers anything: a trigger with its function, a view and an index that are not the
// program's, and sets nobody can log in to or administer. `names` is what the refusal names.
struct HostileServerSet {
    const char *what;
    QStringList statements;
    QString names;
};
std::vector<HostileServerSet> HostileServerSetChanges();

// A copy of `sound` at `path` with what a user may keep in a set: a table of his own with a row
// and a plain column added to a program table.
void MakeSetFileWithUserData(const QString &sound, const QString &path);

// The id of a process that has just been killed (a run that ended mid-way); 0 when none could be
// started.
qint64 DeadProcessId();

// Cuts the server connection of `db` under its driver, as a server that crashed leaves it: no
// word from the server, only the end of the connection. A socket of the connection's (as
// ConnectionSocket gives it) can be cut from another thread while a statement runs.
int ConnectionSocket(DbTool &db);
void CutConnection(int socket);

// A scratch program folder for one test. While the object lives VIREL_HOME points at it, the
// settings store is a file inside it and the registry cache starts empty; all three are put
// back when it goes.
class ProgramFolder
{
public:
    // `sub` names a folder inside the scratch folder to serve as the program folder (so that its
    // parent is scratch too); "" uses the scratch folder itself.
    explicit ProgramFolder(const QString &sub = {});
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool isValid() const { return mRoot.isValid(); }
    QString path() const { return mPath; }
    QString filePath(const QString &name) const;
    // Copies the named files of the template folder into Data/ (made if missing).
    void copyTemplates(std::initializer_list<const char *> files) const;
    // Writes `text` as UTF-8 to the file `name` inside the folder.
    void write(const QString &name, const QString &text) const;
    // The error log written so far ("" when there is none).
    QString log() const;

private:
    QTemporaryDir mRoot;
    QString mPath;
    QByteArray mSavedHome;
    bool mHadHome = false;
};

// While it lives, the program runs as edition `softID`, as if "SysInfo.ini" chose it: the edition
// number and the globals of its SoftParm row in gDbSys (the title among them). What was there
// before is put back when it goes. ok() is false when gDbSys has no such row (nothing changed).
class EditionRun
{
public:
    explicit EditionRun(int softID);
    ~EditionRun();
    EditionRun(const EditionRun &) = delete;
    EditionRun &operator=(const EditionRun &) = delete;
    bool ok() const { return mOk; }

private:
    struct Saved;
    std::unique_ptr<Saved> mSaved;
    bool mOk = false;
};

} // namespace testkit

// In a test body or SetUp: the PostgreSQL run fails when the server is required but missing and is
// skipped when it is merely missing.
#define TESTKIT_NEED_ENGINE(engine)                                                          \
    do {                                                                                     \
        if ((engine) == testkit::PostgreSQL && !testkit::PgConfigured()) {                   \
            if (testkit::PgRequired())                                                       \
                FAIL() << "PostgreSQL test server not configured";                           \
            GTEST_SKIP() << "no PostgreSQL test server (run scripts/test.sh)";               \
        }                                                                                    \
    } while (false)

#define INSTANTIATE_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(0, 1), testkit::EngineParamName)
