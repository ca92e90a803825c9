// New keys (highest so far plus one, safe between workstations inside a transaction) and the
// small table utilities: per-user work tables, the existence test and the row count.
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "testkit/testkit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

namespace {

// Another connection to the same database, as a second workstation would have.
std::unique_ptr<DbTool> secondConnection(const DbTool &db)
{
    auto other = std::make_unique<DbTool>();
    other->DBType = db.DBType;
    other->Source = db.Source;
    other->DatabaseName = db.DatabaseName;
    other->User = db.User;
    other->Password = db.Password;
    return other->Open() ? std::move(other) : nullptr;
}

// Whether the server session `pid` comes to wait for a lock within ten seconds, as seen from a
// third connection.
bool waitsForALock(int pid)
{
    auto watcher = testkit::PgServer();
    if (!watcher)
        return false;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired();)
        if (watcher->Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {pid})
                .toInt() > 0)
            return true;
    return false;
}

// Points the program folder (where the error log is written) at a folder while it lives.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString &path) : mSaved(qgetenv("VIREL_HOME")) { qputenv("VIREL_HOME", path.toUtf8()); }
    ~ProgramFolder()
    {
        if (mSaved.isEmpty())
            qunsetenv("VIREL_HOME");
        else
            qputenv("VIREL_HOME", mSaved);
    }

private:
    QByteArray mSaved;
};

class NewIds : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "CREATE TABLE Keyed (ID INTEGER NOT NULL PRIMARY KEY, No INTEGER, Name TEXT, BillDate TIMESTAMP)")))
            << db().LastError().toStdString();
        savedUser = glngUserID;
        savedYear = glngCWYear;
        savedMonth = glngCWMonth;
    }
    void TearDown() override
    {
        gDbData.reset();
        glngUserID = savedUser;
        glngCWYear = savedYear;
        glngCWMonth = savedMonth;
        EngineTest::TearDown();
    }
    void insertIds(const QList<int> &ids)
    {
        for (int id : ids)
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, No) VALUES (?, ?)"), {id, id * 10}));
    }
    // Makes gDbData a connection of its own to the scratch database.
    void connectData()
    {
        gDbData = secondConnection(db());
        ASSERT_TRUE(gDbData);
    }
    int savedUser = 0, savedYear = 0, savedMonth = 0;
};

TEST_P(NewIds, KeyReadersByTableContents)
{
    struct Case {
        QList<int> ids;
        QString table, column;
        int newId, maxValue, minValue;
    };
    const Case cases[] = {
        {{}, "Keyed", "", 1, 0, 0},
        {{1, 2, 7}, "Keyed", "", 8, 7, 1},
        {{1, 2, 7}, "Keyed", "No", 71, 70, 10},
        {{1, 2, 7}, "NoSuchTable", "", 1, 0, 0},
        {{1, 2, 7}, "Keyed", "NoSuchColumn", 1, 0, 0},
        {{1, 2, 7}, "Keyed; DROP TABLE Keyed", "", 1, 0, 0}, // not a name: nothing is sent
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.table + QLatin1Char('.') + c.column).toStdString());
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Keyed")));
        insertIds(c.ids);
        EXPECT_EQ(mdlIndex::GetNewID(db(), c.table, c.column), c.newId);
        EXPECT_EQ(mdlIndex::GetMaxValue(db(), c.table, c.column), c.maxValue);
        EXPECT_EQ(mdlIndex::GetMinValue(db(), c.table, c.column), c.minValue);
    }
    EXPECT_TRUE(db().HasTable(QStringLiteral("Keyed")));
}

TEST_P(NewIds, TakenInsideTheCallersTransaction)
{
    insertIds({1, 2, 7});
    {
        Transaction t(db());
        ASSERT_TRUE(t.IsActive());
        const int first = mdlIndex::GetNewID(db(), QStringLiteral("Keyed"));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID) VALUES (?)"), {first}));
        const int second = mdlIndex::GetNewID(db(), QStringLiteral("Keyed"));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID) VALUES (?)"), {second}));
        EXPECT_EQ(first, 8);
        EXPECT_EQ(second, 9);
        ASSERT_TRUE(t.Commit()) << db().LastError().toStdString();
    }
    {
        Transaction t(db()); // rolled back: its ID is free again
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID) VALUES (?)"),
                                 {mdlIndex::GetNewID(db(), QStringLiteral("Keyed"))}));
    }
    EXPECT_EQ(mdlIndex::GetNewID(db(), QStringLiteral("Keyed")), 10);
}

TEST_P(NewIds, KeyClashIsReportedNotSwallowed)
{
    // Outside a transaction nothing holds the key back: two workstations read the same one, and
    // the declared primary key refuses the second insert.
    insertIds({1, 2, 7});
    auto other = secondConnection(db());
    ASSERT_TRUE(other);
    const int mine = mdlIndex::GetNewID(db(), QStringLiteral("Keyed"));
    const int theirs = mdlIndex::GetNewID(*other, QStringLiteral("Keyed"));
    ASSERT_EQ(mine, theirs);
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (?, 'mine')"), {mine}));
    auto rs = other->OpenRecordset(QStringLiteral("SELECT * FROM Keyed WHERE 1 = -1"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    rs->SetValue(QStringLiteral("ID"), theirs);
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("theirs"));
    EXPECT_FALSE(rs->Update());
    EXPECT_FALSE(other->LastError().isEmpty());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM Keyed WHERE ID = ?"), {mine}).toString(), QStringLiteral("mine"));
}

TEST_P(NewIds, SecondWorkstationWaitsForTheFirstsCommit)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a SQLite save holds the file's write lock from BEGIN IMMEDIATE on";
    insertIds({1, 2, 7});
    // Declared before the transaction, so that a failed check ends the transaction (and frees
    // the second one) before waiting for the second one to finish.
    std::future<QString> second;
    Transaction first(db());
    ASSERT_TRUE(first.IsActive());
    const int firstId = mdlIndex::GetNewID(db(), QStringLiteral("Keyed"));
    ASSERT_EQ(firstId, 8);

    // The second workstation runs on a thread of its own with its own connection.
    std::promise<int> pidPromise;
    std::future<int> pid = pidPromise.get_future();
    DbTool &template_ = db();
    second = std::async(std::launch::async, [&template_, &pidPromise]() -> QString {
        auto conn = secondConnection(template_);
        if (!conn) {
            pidPromise.set_value(-1);
            return QStringLiteral("no connection");
        }
        pidPromise.set_value(conn->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt());
        Transaction t(*conn);
        const int id = mdlIndex::GetNewID(*conn, QStringLiteral("Keyed"));
        if (!conn->Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (?, 'second')"), {id}))
            return conn->LastError();
        if (!t.Commit())
            return conn->LastError();
        return QString::number(id);
    });
    const int secondPid = pid.get();
    ASSERT_GT(secondPid, 0);

    // The second one's request for the lock must be waiting while the first transaction runs.
    EXPECT_TRUE(waitsForALock(secondPid)) << "the second workstation took an ID without waiting";

    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (?, 'first')"), {firstId}));
    ASSERT_TRUE(first.Commit());
    // It then sees the first one's row and takes the next ID.
    EXPECT_EQ(second.get(), QStringLiteral("9"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM Keyed WHERE ID = 9")).toString(), QStringLiteral("second"));
}

// A save that claims keys while another workstation holds the table the old way (GetNewID)
// waits for that one's commit and then claims past the row it stored, although the table held
// no such row when the claim began.
TEST_P(NewIds, ClaimWaitsForAKeyTakenTheOldWayAndPassesItsRow)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a SQLite save holds the file's write lock from BEGIN IMMEDIATE on";
    insertIds({1, 2, 7});
    std::future<int> second;
    Transaction first(db());
    ASSERT_TRUE(first.IsActive());
    ASSERT_EQ(mdlIndex::GetNewID(db(), QStringLiteral("Keyed")), 8);

    std::promise<int> pidPromise;
    std::future<int> pid = pidPromise.get_future();
    DbTool &template_ = db();
    second = std::async(std::launch::async, [&template_, &pidPromise]() -> int {
        auto conn = secondConnection(template_);
        pidPromise.set_value(conn ? conn->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() : -1);
        if (!conn)
            return -1;
        Transaction t(*conn);
        return mdlIndex::ClaimNewIDs(*conn, QStringLiteral("Keyed"), 3);
    });
    const int secondPid = pid.get();
    ASSERT_GT(secondPid, 0);
    EXPECT_TRUE(waitsForALock(secondPid)) << "the claim did not wait for the workstation holding the table";
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (8, 'first')")));
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(second.get(), 9);
}

// Saves that claim keys of the same table do not wait for each other: each gets keys past the
// stored ones and past every key another running save has claimed, and past those that save
// stored once it committed.
TEST_P(NewIds, ClaimedKeysOfRunningSavesDoNotOverlap)
{
    insertIds({1, 2, 7});
    if (engine() != testkit::PostgreSQL) {
        Transaction t(db());
        EXPECT_EQ(mdlIndex::ClaimNewIDs(db(), QStringLiteral("Keyed"), 3), 8); // the write lock serialises
        return;
    }
    auto other = secondConnection(db());
    ASSERT_TRUE(other);
    {
        Transaction first(db());
        Transaction second(*other);
        ASSERT_TRUE(first.IsActive() && second.IsActive());
        EXPECT_EQ(mdlIndex::ClaimNewIDs(db(), QStringLiteral("Keyed"), 3), 8);      // 8..10, in the block 0..31
        EXPECT_EQ(mdlIndex::ClaimNewIDs(*other, QStringLiteral("Keyed"), 2), 32);   // past the claimed block
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (8, 'a'), (9, 'b'), (10, 'c')")));
        ASSERT_TRUE(first.Commit());
        // The first save's keys are stored now and its claims are gone: the next claim starts past
        // both saves' rows.
        ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (32, 'd'), (33, 'e')")));
        EXPECT_EQ(mdlIndex::ClaimNewIDs(*other, QStringLiteral("Keyed"), 1), 34);
        ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (34, 'f')")));
        ASSERT_TRUE(second.Commit());
    }
    Transaction third(db());
    EXPECT_EQ(mdlIndex::ClaimNewIDs(db(), QStringLiteral("Keyed"), 1), 35);
    // A large bill's keys take one lock per block.
    EXPECT_EQ(mdlIndex::ClaimNewIDs(db(), QStringLiteral("Keyed"), 5000), 35);
    EXPECT_LT(db().Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'"
                                         " AND pid = pg_backend_pid()")).toInt(), 200);
    EXPECT_EQ(mdlIndex::ClaimNewIDs(db(), QStringLiteral("no such table"), 1), 1);
}

// Saves running side by side each find a run of blocks no other one holds in the one statement
// sent with their other statements, however many blocks the others hold, and take no locks past
// their own run; keys another save committed meanwhile are passed over, also when the first
// statement read the table before that save committed.
TEST_P(NewIds, OverlappingClaimsFindFreeBlocksInOneRoundTrip)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a SQLite save holds the file's write lock from BEGIN IMMEDIATE on";
    insertIds({1, 2, 7});
    std::vector<std::unique_ptr<DbTool>> conns;
    std::vector<std::unique_ptr<Transaction>> saves;
    for (int i = 0; i < 5; ++i) {
        conns.push_back(secondConnection(db()));
        ASSERT_TRUE(conns.back());
        saves.push_back(std::make_unique<Transaction>(*conns.back()));
        ASSERT_TRUE(saves.back()->IsActive());
    }
    const QString table = QStringLiteral("Keyed");
    const auto locksHeld = [](DbTool &conn) {
        return conn.Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")).toInt();
    };
    struct Case {
        int conn, count, first;
        int locks; // the table's shared lock and the blocks of the run
    };
    const Case cases[] = {
        {0, 3, 8, 2},    // past the stored keys, in the block 0..31
        {1, 3, 32, 2},   // the block 0 is held: the next one
        {2, 40, 64, 3},  // two free blocks in a row, past the runs that touch held ones
        {3, 1, 128, 2},  // a bill's own key
    };
    QList<std::pair<int, int>> claimed;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        DbTool &conn = *conns.at(c.conn);
        const quint64 before = conn.Statements();
        EXPECT_EQ(mdlIndex::ClaimNewIDs(conn, table, c.count), c.first);
        EXPECT_EQ(conn.Statements() - before, 1u) << "round trips of the claim";
        EXPECT_EQ(locksHeld(conn), c.locks);
        for (const auto &[first, last] : claimed)
            EXPECT_TRUE(c.first + c.count - 1 < first || c.first > last) << "overlaps " << first << ".." << last;
        claimed.append({c.first, c.first + c.count - 1});
    }

    // The first two saves store their keys and commit; a save that began before them claims past
    // both, in the block the first one freed.
    ASSERT_TRUE(conns[0]->Execute(QStringLiteral("INSERT INTO Keyed (ID) VALUES (8), (9), (10)")));
    ASSERT_TRUE(saves[0]->Commit());
    ASSERT_TRUE(conns[1]->Execute(QStringLiteral("INSERT INTO Keyed (ID) VALUES (32), (33), (34)")));
    ASSERT_TRUE(saves[1]->Commit());
    const quint64 before = conns[4]->Statements();
    EXPECT_EQ(mdlIndex::ClaimNewIDs(*conns[4], table, 2), 35);
    EXPECT_EQ(conns[4]->Statements() - before, 1u);

    // The first statement's view predates the commit of keys 8..10 and it won their block when that
    // save released it: the keys are read again once the block is held and passed over.
    saves[0] = std::make_unique<Transaction>(*conns[0]);
    mdlIndex::NewIdClaim stale(*conns[0], table, 3);
    ASSERT_TRUE(DbUnprepared::RunTogether(*conns[0], stale.Statements(), [&stale](int statement, const QStringList &row) {
        stale.Take(statement, statement == 0 ? QStringList{row.value(0), QStringLiteral("8"), QStringLiteral("0")} : row);
    }));
    EXPECT_EQ(stale.Finish(*conns[0]), 11);
}

// A large bill committed its keys while a claim's first statement ran on an older view of the
// table: the claim passes over all of them at once, not a claim's worth of keys per round trip,
// and never hands out one of them.
TEST_P(NewIds, StaleClaimPassesALongRunOfCommittedKeysAtOnce)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a SQLite save holds the file's write lock from BEGIN IMMEDIATE on";
    insertIds({1, 2, 7});
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID) SELECT generate_series(8, 3007)")));
    auto conn = secondConnection(db());
    ASSERT_TRUE(conn);
    Transaction save(*conn);
    ASSERT_TRUE(save.IsActive());
    // The first statement's view predates the bill's commit: the lowest free key 8, block 0 won.
    mdlIndex::NewIdClaim stale(*conn, QStringLiteral("Keyed"), 1);
    ASSERT_TRUE(DbUnprepared::RunTogether(*conn, stale.Statements(), [&stale](int statement, const QStringList &row) {
        stale.Take(statement, statement == 0 ? QStringList{row.value(0), QStringLiteral("8"), QStringLiteral("0")} : row);
    }));
    const quint64 before = conn->Statements();
    EXPECT_EQ(stale.Finish(*conn), 3008);
    EXPECT_LE(conn->Statements() - before, 4u) << "round trips after the batch";
}

TEST_P(NewIds, MonthKeysCountWithinTheAccountingMonth)
{
    const struct {
        int id;
        const char *date;
    } rows[] = {{3, "2024-03-01 00:00:00"}, {5, "2024-03-31 23:59:59"}, {9, "2024-04-01 00:00:00"}, {11, "2023-03-15 00:00:00"}};
    for (const auto &r : rows)
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, BillDate) VALUES (?, ?)"),
                                 {r.id, QString::fromLatin1(r.date)}));
    struct Case {
        int year, month, expected;
    };
    const Case cases[] = {{2024, 3, 6}, {2024, 4, 10}, {2023, 3, 12}, {2024, 5, 1}, {0, 0, 1}};
    for (const Case &c : cases) {
        glngCWYear = c.year;
        glngCWMonth = c.month;
        EXPECT_EQ(mdlIndex::GetMaxIDOfMonth(db(), QStringLiteral("Keyed")), c.expected) << c.year << "-" << c.month;
    }
}

TEST_P(NewIds, UserWorkTableNames)
{
    insertIds({1, 2});
    connectData();
    // A stale copy of another shape is replaced.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("CREATE TABLE Keyed012 (Other INTEGER)")));
    struct Case {
        int user;
        bool force;
        QString suffix, name;
        bool made; // a table of that name is made from the shared one
    };
    const bool file = engine() == testkit::SQLite;
    const Case cases[] = {
        {12, false, "", file ? "Keyed" : "Keyed012", !file},
        {12, true, "", "Keyed012", true},
        {7, true, "1", "Keyed0071", true},
        {1234, true, "", "Keyed1234", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        glngUserID = c.user;
        EXPECT_EQ(mdlSystem::GetUserTmpTable(QStringLiteral("Keyed"), c.force, c.suffix), c.name);
        if (c.made) {
            EXPECT_TRUE(gDbData->HasColumn(c.name, QStringLiteral("Name")));
            EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM ") + c.name).toInt(), 2);
        } else {
            // The shared table is used and the stale copy is left as it was.
            EXPECT_TRUE(gDbData->HasColumn(QStringLiteral("Keyed012"), QStringLiteral("Other")));
        }
    }
    glngUserID = 12;
    EXPECT_THROW(mdlSystem::GetUserTmpTable(QStringLiteral("NoSuchTable"), true), VbError);
    EXPECT_THROW(mdlSystem::GetUserTmpTable(QStringLiteral("Keyed x"), true), VbError);
}

TEST_P(NewIds, ExistenceTestAndRowCount)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
    const ProgramFolder folder(home.path());

    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Keyed (ID, Name) VALUES (1, 'O''Brien'), (2, 'Lee'), (3, NULL)")));
    connectData();
    struct Case {
        QString table, value, column;
        bool exists;
    };
    const Case cases[] = {
        {"Keyed", "Lee", "Name", true},
        {"Keyed", "O'Brien", "Name", true}, // a quote is a character like any other
        {"Keyed", "Kim", "Name", false},
        {"Keyed", "2", "ID", true},
        {"Keyed", "4", "ID", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::IsExistRs(c.table, c.value, c.column), c.exists) << c.value.toStdString();
    EXPECT_EQ(mdlSystem::GetRecCount(QStringLiteral("Keyed")), 3);
    EXPECT_EQ(mdlSystem::GetRecCount(QStringLiteral("NoSuchTable")), 0);

    // A failing statement is logged with the value as context and gives false.
    EXPECT_FALSE(mdlSystem::IsExistRs(QStringLiteral("NoSuchTable"), QStringLiteral("probe"), QStringLiteral("Name")));
    QFile log(QDir(home.path()).filePath(QStringLiteral("Log/ErrorOper.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("mdlSystemIsExistRs(probe)")));
}

INSTANTIATE_ENGINES(NewIds);

} // namespace
