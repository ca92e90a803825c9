// The user's work tables of the analyses from one run to the next, on both engines: a copy that
// still has its template's shape is emptied in place and numbers its rows from 1 again, one whose
// template changed (or that was changed itself) is made anew, and a failed run leaves the last
// run's rows as they were.
#include "report_fixture.h"

#include "core/new_ids.h"
#include "platform/sys/vb_error.h"
#include "reports/work/work_tables.h"

#include <QDeadlineTimer>

#include <functional>
#include <future>

namespace {

class WorkTables : public ReportTest
{
protected:
    bool server() { return dataDb().DBType == DbTool::PostgreSQL; }

    // Changes whenever the copy is dropped and made again: the server's number of the table, the
    // file's count of schema changes.
    QString madeAs(const QString &name)
    {
        return server() ? dataDb().Scalar(QStringLiteral("SELECT CAST(CAST(to_regclass(CAST(? AS TEXT)) AS oid) AS TEXT)"), {name}).toString()
                        : dataDb().Scalar(QStringLiteral("PRAGMA schema_version")).toString();
    }

    // MakeWorkTable in a run of its own that then runs `then` on the new table; the table's name.
    QString make(const QString &templ, const QString &suffix = {}, const std::function<void(DbTool &, const QString &)> &then = {})
    {
        QString name, failure;
        const bool ok = mdlRpt::Frame::Conduct(
            QStringLiteral("Test"), QStringLiteral("测试"),
            [&](DbTool &db) {
                name = mdlRpt::Frame::MakeWorkTable(db, templ, suffix);
                if (then)
                    then(db, name);
            },
            &failure);
        EXPECT_TRUE(ok) << failure.toStdString();
        return name;
    }

    int count(const QString &table) { return dataDb().Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
    int lowestId(const QString &table) { return dataDb().Scalar(QStringLiteral("SELECT min(ID) FROM ") + table).toInt(); }
};

// Three rows of figures; the twelve-month table is keyed by its month.
void addRows(DbTool &db, const QString &table, bool keyedByMonth)
{
    for (int i = 1; i <= 3; ++i) {
        const bool ok = keyedByMonth ? db.Execute(QStringLiteral("INSERT INTO %1 (Month) VALUES (?)").arg(table), {i})
                                     : db.Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        if (!ok)
            throw VbError(5, db.LastError());
    }
}

TEST_P(WorkTables, ACopyOfTheTemplatesShapeIsEmptiedInPlaceAndNumbersFromOne)
{
    const struct {
        const char *templ, *suffix;
        bool keyedByMonth;
    } cases[] = {
        {"Anly_Hotel_BKLY", "", false},  {"Anly_Hotel_FJLX", "", false},  {"Anly_Hotel_PHB_I", "", false},
        {"Anly_Hotel_PHB_O", "", false}, {"Anly_Hotel_Year", "", false},  {"Anly_CKCJB", "1", false},
        {"Anly_CJMX", "1", false},       {"Anly_YSF", "", false},         {"Anly_IOAmountByPeriod", "", false},
        {"Anly_BankSumByPeriod", "", false}, {"Anly_IO_MoneyType", "", false}, {"Anly_EquipIO", "", false},
        {"HT_SFJHEx", "", false},        {"Anly_SaleInYear", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templ);
        const QString templ = QString::fromLatin1(c.templ);
        const QString name = make(templ, QString::fromLatin1(c.suffix),
                                  [&c](DbTool &db, const QString &table) { addRows(db, table, c.keyedByMonth); });
        ASSERT_EQ(count(name), 3);
        const QString before = madeAs(name);
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(make(templ, QString::fromLatin1(c.suffix)), name);
        EXPECT_EQ(count(name), 0);
        EXPECT_EQ(madeAs(name), before) << "the copy was made again";
        make(templ, QString::fromLatin1(c.suffix),
             [&c](DbTool &db, const QString &table) { addRows(db, table, c.keyedByMonth); });
        if (!c.keyedByMonth)
            EXPECT_EQ(lowestId(name), 1);
        EXPECT_EQ(count(templ), 0) << "the template took rows";
    }
}

// A large copy on the server is truncated, so it gives its space back at once instead of
// keeping the last run's rows for the server's cleanup; a small one is emptied in place.
TEST_P(WorkTables, ALargeCopyOnTheServerGivesItsSpaceBackWhenEmptied)
{
    if (!server())
        GTEST_SKIP() << "the file empties a table whole either way";
    const QString templ = QStringLiteral("Anly_YSF");
    const auto fill = [](int rows) {
        return [rows](DbTool &db, const QString &table) {
            if (!db.Execute(QStringLiteral("INSERT INTO %1 SELECT FROM generate_series(1, ?)").arg(table), {rows}))
                throw VbError(5, db.LastError());
        };
    };
    const auto size = [this](const QString &name) {
        return dataDb().Scalar(QStringLiteral("SELECT pg_relation_size(to_regclass(CAST(? AS TEXT)))"), {name}).toLongLong();
    };
    for (const int rows : {200, 200000}) {
        SCOPED_TRACE(rows);
        const QString name = make(templ, {}, fill(rows));
        ASSERT_EQ(count(name), rows);
        const qint64 used = size(name);
        ASSERT_EQ(used > 8 * 1024 * 1024, rows > 1000) << used;
        const QString before = madeAs(name);
        EXPECT_EQ(make(templ), name);
        EXPECT_EQ(count(name), 0);
        EXPECT_EQ(madeAs(name), before) << "the copy was made again";
        if (used > 8 * 1024 * 1024)
            EXPECT_EQ(size(name), 0) << "a large copy kept the space of its last run";
        else
            EXPECT_EQ(size(name), used) << "a small copy was not emptied in place";
    }
}

TEST_P(WorkTables, ACopyOfAnotherShapeIsMadeAsANewCopyWouldBe)
{
    const QString templ = QStringLiteral("Anly_Hotel_BKLY");
    const QString copy = QStringLiteral("Anly_Hotel_BKLY001");
    const QString fresh = QStringLiteral("Anly_Hotel_BKLY0019");
    const struct {
        const char *what;
        QStringList change;
        bool serverOnly;
    } cases[] = {
        {"the template gained a column", {QStringLiteral("ALTER TABLE Anly_Hotel_BKLY ADD COLUMN Extra INTEGER DEFAULT 7")}, false},
        {"the copy lost its columns", {QStringLiteral("DROP TABLE Anly_Hotel_BKLY001"), QStringLiteral("CREATE TABLE Anly_Hotel_BKLY001 (ID INTEGER)")}, false},
        {"the template's names became unique", {QStringLiteral("CREATE UNIQUE INDEX Anly_Hotel_BKLY_Name ON Anly_Hotel_BKLY (Name)")}, false},
        {"the copy is kept in the log", {QStringLiteral("DROP TABLE Anly_Hotel_BKLY001"),
                                         QStringLiteral("CREATE TABLE Anly_Hotel_BKLY001 (LIKE Anly_Hotel_BKLY INCLUDING ALL)")}, true},
        {"the template's figure defaults to 1", {QStringLiteral("ALTER TABLE Anly_Hotel_BKLY ALTER COLUMN Flag SET DEFAULT 1")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.serverOnly && !server())
            continue;
        make(templ);
        for (const QString &sql : c.change)
            exec(dataDb(), sql);
        const QString before = madeAs(copy);
        ASSERT_EQ(make(templ), copy);
        if (server())
            EXPECT_NE(madeAs(copy), before);
        dataDb().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + fresh);
        make(templ, QStringLiteral("9"));
        dataDb().ForgetSchema();
        EXPECT_EQ(dataDb().Columns(copy), dataDb().Columns(fresh));
        // Two rows of one name, with the defaults a new row takes.
        const auto twoRows = [](const QString &table) {
            return QStringLiteral("INSERT INTO %1 (Name) VALUES ('甲'), ('甲')").arg(table);
        };
        EXPECT_EQ(dataDb().Execute(twoRows(copy)), dataDb().Execute(twoRows(fresh)));
        EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT max(Flag) FROM ") + copy).toInt(),
                  dataDb().Scalar(QStringLiteral("SELECT max(Flag) FROM ") + fresh).toInt());
        if (server())
            EXPECT_EQ(dataDb().Scalar(QStringLiteral("SELECT relpersistence FROM pg_class WHERE oid = to_regclass(CAST(? AS TEXT))"), {copy}).toString(),
                      QStringLiteral("u"));
        // The next run finds the shape right again.
        const QString made = madeAs(copy);
        make(templ);
        EXPECT_EQ(madeAs(copy), made);
        // Back to the template of the account set for the next case.
        for (const char *undo : {"DROP INDEX IF EXISTS Anly_Hotel_BKLY_Name", "ALTER TABLE Anly_Hotel_BKLY DROP COLUMN Extra"})
            dataDb().Execute(QString::fromLatin1(undo));
        if (server())
            dataDb().Execute(QStringLiteral("ALTER TABLE Anly_Hotel_BKLY ALTER COLUMN Flag SET DEFAULT 0"));
        dataDb().ForgetSchema();
    }
}

TEST_P(WorkTables, AFailedRunLeavesTheLastRowsAndTheNextRunNumbersFromOne)
{
    const QString templ = QStringLiteral("Anly_Hotel_PHB_I");
    const QString name = make(templ, {}, [](DbTool &db, const QString &table) { addRows(db, table, false); });
    QString failure;
    EXPECT_FALSE(mdlRpt::Frame::Conduct(
        QStringLiteral("Test"), QStringLiteral("测试"),
        [&](DbTool &db) {
            mdlRpt::Frame::MakeWorkTable(db, templ);
            addRows(db, name, false);
            addRows(db, name, false);
            throw VbError(5, QStringLiteral("坏了"));
        },
        &failure));
    EXPECT_EQ(count(name), 3);
    EXPECT_EQ(lowestId(name), 1);
    make(templ, {}, [](DbTool &db, const QString &table) {
        if (!db.Execute(QStringLiteral("INSERT INTO %1 (Name) VALUES ('甲')").arg(table)))
            throw VbError(5, db.LastError());
    });
    EXPECT_EQ(count(name), 1);
    EXPECT_EQ(lowestId(name), 1);
}

// Two runs of one user at once on the server, the second on a connection of its own: it waits for
// the first to commit and then counts only the rows it wrote itself.
TEST_P(WorkTables, ASecondRunOfTheSameUserWaitsForTheFirstAndSeesOnlyItsOwnRows)
{
    if (!server())
        GTEST_SKIP() << "a SQLite run holds the file's write lock from its first write on";
    const QString templ = QStringLiteral("Anly_Hotel_PHB_O");
    const QString name = make(templ);
    // Declared before the transaction, so that a failed check ends the transaction (and frees
    // the second run) before waiting for the second run to finish.
    std::future<QString> second;
    Transaction first(dataDb());
    ASSERT_TRUE(first.IsActive());
    ASSERT_NO_THROW(mdlRpt::Frame::MakeWorkTable(dataDb(), templ));
    ASSERT_NO_THROW(addRows(dataDb(), name, false));

    std::promise<int> pidPromise;
    std::future<int> pid = pidPromise.get_future();
    const DbTool &own = dataDb();
    second = std::async(std::launch::async, [&own, &pidPromise, &templ, &name]() -> QString {
        const auto conn = testkit::ConnectAgain(own);
        if (!conn) {
            pidPromise.set_value(-1);
            return QStringLiteral("no connection");
        }
        pidPromise.set_value(conn->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt());
        Transaction t(*conn);
        try {
            mdlSystem::GetEmptyUserTmpTable(*conn, templ);
        } catch (const VbError &e) {
            return e.Description();
        }
        if (!conn->Execute(QStringLiteral("INSERT INTO %1 (Name) VALUES ('乙')").arg(name)))
            return conn->LastError();
        const QString rows = conn->Scalar(QStringLiteral("SELECT count(*) FROM ") + name).toString();
        return t.Commit() ? rows : conn->LastError();
    });
    const int secondPid = pid.get();
    ASSERT_GT(secondPid, 0);
    auto watcher = testkit::PgServer();
    ASSERT_TRUE(watcher);
    bool waits = false;
    for (QDeadlineTimer deadline(10000); !waits && !deadline.hasExpired();)
        waits = watcher->Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {secondPid}).toInt() > 0;
    EXPECT_TRUE(waits) << "the second run went on while the first held the table";
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(second.get().toStdString(), "1");
    EXPECT_EQ(count(name), 1);
}

} // namespace

INSTANTIATE_ENGINES(WorkTables);
