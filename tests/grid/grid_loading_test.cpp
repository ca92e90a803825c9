// Filling laid-out grids from SQL and recordsets.

#include "grid/grid_loading.h"
#include "grid_fixture.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/grid/flexgrid_types.h"

#include <functional>

// Loads grids from a small Goods table and compares the cells shown, through SQL, through an open
// recordset and page by page. A test lays out the columns first, because a load fills the columns
// it finds by key; then it reads lines back with row. Failing loads are judged by what the grid
// still holds and by the lines added to the error log.
class GridLoadingTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fields CODE and Name meet the column keys Code and name, which differ in case, while
        // ID and Extra have no column in the usual layout.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Goods (ID INTEGER, CODE VARCHAR(20), Name VARCHAR(50), "
                                                   "Price DOUBLE PRECISION, Extra VARCHAR(20))")));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Goods (ID, CODE, Name, Price, Extra) VALUES "
                                                   "(1, 'A01', '苹果', 2.5, 'x'), (2, 'A02', NULL, 10, 'y'), "
                                                   "(3, 'A03', '梨', 0.75, 'z')")));
    }

    // Row-number column, then Code, Name, Price and a column no field feeds.
    static void layOut(FlexGrid &grid, int fixedRows)
    {
        grid.SetCols(5);
        grid.SetFixedCols(1);
        grid.SetRows(fixedRows);
        grid.SetFixedRows(fixedRows);
        const QStringList keys{QString(), QStringLiteral("Code"), QStringLiteral("name"), QStringLiteral("Price"),
                               QStringLiteral("Memo")};
        for (int c = 1; c < keys.size(); ++c)
            grid.SetColKey(c, keys.at(c));
    }

    // Gives the text of every cell in the line, the number column included, so a comparison also
    // covers numbering and columns that should stay empty.
    static QStringList row(const FlexGrid &grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells.append(grid.TextMatrix(r, c));
        return cells;
    }
};

TEST_P(GridLoadingTest, RecordsBecomeRowsBoundByKeyInAnyCase)
{
    // With two fixed rows the first record lands in row 2 but is still numbered 1: numbers count
    // from the first row below the headings.
    for (const int fixed : {1, 2}) {
        SCOPED_TRACE(fixed);
        FlexGrid grid;
        layOut(grid, fixed);
        mdlGridEx::LoadGridBySQL(grid, *gDbSys, QStringLiteral("Select * From Goods Order By ID"), true, 0, true);
        ASSERT_EQ(grid.Rows(), fixed + 3);
        EXPECT_EQ(row(grid, fixed), (QStringList{QStringLiteral("1"), QStringLiteral("A01"), QStringLiteral("苹果"),
                                                 QStringLiteral("2.5"), QString()}));
        // The Null name shows as empty text, and the price 10 without decimals.
        EXPECT_EQ(row(grid, fixed + 1), (QStringList{QStringLiteral("2"), QStringLiteral("A02"), QString(),
                                                     QStringLiteral("10"), QString()}));
        EXPECT_TRUE(grid.IsSubtotal(fixed + 2));
        // Four or five rows are a count of one digit, which gives the narrowest number column.
        EXPECT_EQ(grid.ColWidth(0), 250);
    }
}

TEST_P(GridLoadingTest, ClearingAndEmptyResults)
{
    struct Case {
        bool clear;
        const char *where;
        int rows;
    };
    // The grid starts with its header row and two rows of its own.
    const Case cases[] = {{true, "ID < 0", 1}, {false, "ID < 0", 3}, {false, "ID = 1", 4}, {true, "ID = 1", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        FlexGrid grid;
        layOut(grid, 1);
        grid.SetRows(3);
        grid.SetTextMatrix(1, 1, QStringLiteral("own"));
        mdlGridEx::LoadGridBySQL(grid, *gDbSys, QStringLiteral("Select * From Goods Where ") + QLatin1String(c.where),
                                 c.clear, 0, true);
        EXPECT_EQ(grid.Rows(), c.rows);
        if (!c.clear)
            EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("own"));
    }
}

TEST_P(GridLoadingTest, FailingSqlLeavesTheGridAndLogsOneLine)
{
    FlexGrid grid;
    layOut(grid, 1);
    grid.SetRows(3);
    grid.SetTextMatrix(2, 1, QStringLiteral("keep"));
    // Clearing is asked for, yet the rows must survive: they may be removed only once the
    // statement is known to work.
    mdlGridEx::LoadGridBySQL(grid, *gDbSys, QStringLiteral("Select * From NoSuchTable"), true, 0, true);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("keep"));
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1);
    // The log line carries the failing statement, so the cause can be found without repeating the
    // load.
    EXPECT_TRUE(log.first().contains(QStringLiteral("mdlGridExLoadGridBySQL([数据库应该升级]Select * From NoSuchTable)")))
        << log.first().toStdString();
}

// Loading by SQL reads the rows one by one into the grid; loading the row set of the same query
// (as the stored reader gives it, and as the account-set connection gives it) must show the same
// cells for every kind of column, expressions included.
TEST_P(GridLoadingTest, SqlLoadShowsWhatTheRowSetOfTheQueryShows)
{
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Kinds (ID INTEGER, Amount DOUBLE PRECISION, "
                                               "Qty NUMERIC(18, 4), Made TIMESTAMP, Day DATE, Flag BOOLEAN, "
                                               "Memo VARCHAR(20))")));
    // The values cover what is easily shown in two ways: a time of midnight and one with seconds,
    // a long negative fraction, a very large number, empty text, and Null in most kinds of column.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "INSERT INTO Kinds (ID, Amount, Qty, Made, Day, Flag, Memo) VALUES "
        "(1, 2.5, 3, '2024-03-01 00:00:00', '2024-03-02', TRUE, '甲'), "
        "(2, -1234567.891, 0.125, '2024-03-01 08:30:15', NULL, FALSE, ''), "
        "(3, 1e20, NULL, NULL, '1999-12-31', NULL, NULL), "
        "(4, 0, -7, '2023-12-31 23:59:59', '2024-01-01', TRUE, 'x y')")));
    // Calculated columns have no declared type on SQLite, so their texts have to follow from the
    // values alone.
    const QString sql = QStringLiteral("SELECT ID, Amount, Qty, Made, Day, Flag, Memo, ID * 2 AS Twice, "
                                       "Amount / 4 AS Part, Memo || '-' AS Tagged, NULL AS Blank "
                                       "FROM Kinds ORDER BY ID");
    // Some keys differ from the field names in case, and NoField matches none, so its column has
    // to stay empty in both loads.
    const QStringList keys{QStringLiteral("id"),   QStringLiteral("Amount"), QStringLiteral("QTY"),
                           QStringLiteral("Made"), QStringLiteral("Day"),    QStringLiteral("Flag"),
                           QStringLiteral("Memo"), QStringLiteral("Twice"),  QStringLiteral("Part"),
                           QStringLiteral("Tagged"), QStringLiteral("Blank"), QStringLiteral("NoField")};
    const auto layOutKinds = [&keys](FlexGrid &grid) { layOutKeys(grid, keys); };
    // Takes the whole grid, heading row and number column included, so that any difference between
    // two loads shows up.
    const auto cells = [](const FlexGrid &grid) {
        QList<QStringList> all;
        for (int r = 0; r < grid.Rows(); ++r)
            all.append(row(grid, r));
        return all;
    };
    FlexGrid bySql;
    layOutKinds(bySql);
    mdlGridEx::LoadGridBySQL(bySql, *gDbSys, sql);
    ASSERT_EQ(bySql.Rows(), 5) << logLines().join(u'\n').toStdString();
    // A time of midnight is shown as the date alone; the next record, at 08:30:15, keeps its time.
    EXPECT_EQ(bySql.TextMatrix(1, 4), QStringLiteral("2024-03-01"));
    EXPECT_EQ(bySql.TextMatrix(2, 4), QStringLiteral("2024-03-01 08:30:15"));
    EXPECT_EQ(bySql.TextMatrix(2, 2), QStringLiteral("-1234567.891"));
    // From this size the number is shown with an exponent instead of its 21 digits.
    EXPECT_EQ(bySql.TextMatrix(3, 2), QStringLiteral("1E+20"));
    EXPECT_EQ(bySql.TextMatrix(4, 8), QStringLiteral("8"));
    EXPECT_EQ(bySql.TextMatrix(1, 7), QStringLiteral("甲"));
    // Each row set is loaded into a new grid and held against the one filled by SQL, so a change
    // to one way of loading has to be made in the other too.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored reader" : "account-set connection");
        const auto rs = stored ? gDbSys->OpenStored(sql) : gDbSys->OpenRecordset(sql);
        ASSERT_TRUE(rs) << gDbSys->LastError().toStdString();
        FlexGrid byRs;
        layOutKinds(byRs);
        mdlGridEx::LoadGridByRs(byRs, *rs);
        EXPECT_EQ(cells(bySql), cells(byRs));
    }
}

// The rows of a statement that fails after some of them have come never reach the grid.
TEST_P(GridLoadingTest, StatementFailingPartWayLeavesTheGrid)
{
    // The third row's value fails: on SQLite the magnitude of the smallest whole number, on the
    // server a division by zero. SQLite hands the first two rows over before it fails.
    const QString failing = gDbSys->DBType == DbTool::SQLite
                                ? QStringLiteral("abs(ID - ID - 9223372036854775807 - 1)")
                                : QStringLiteral("1 / (ID - ID)");
    // Records 1 and 2 take the first branch and give their code; record 3 reaches the failing one.
    // The cast makes both branches text.
    const QString sql = QStringLiteral("SELECT ID, CASE WHEN ID < 3 THEN CODE ELSE CAST(%1 AS VARCHAR(30)) END AS Code "
                                       "FROM Goods")
                            .arg(failing);
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        // The log goes on growing over both passes, so each pass counts from the lines already
        // there.
        const qsizetype logged = logLines().size();
        FlexGrid grid;
        layOut(grid, 1);
        grid.SetRows(3);
        grid.SetTextMatrix(1, 1, QStringLiteral("own"));
        grid.SetTextMatrix(2, 2, QStringLiteral("kept"));
        mdlGridEx::LoadGridBySQL(grid, *gDbSys, sql, clear);
        EXPECT_EQ(grid.Rows(), 3);
        // The number cell is still empty as well: a failed load must not even number the rows that
        // were there.
        EXPECT_EQ(row(grid, 1), (QStringList{QString(), QStringLiteral("own"), QString(), QString(), QString()}));
        EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("kept"));
        const QStringList log = logLines();
        ASSERT_EQ(log.size(), logged + 1);
        EXPECT_TRUE(log.last().contains(QStringLiteral("[数据库应该升级]") + sql)) << log.last().toStdString();
    }
}

TEST_P(GridLoadingTest, PageOfARecordsetShowsOnlyThatPage)
{
    // Makes the numbers 1 to 1000 without a table, so the value of a row tells its position in the
    // recordset.
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                         "WHERE i < 1000) SELECT i AS Code FROM n ORDER BY i"));
    ASSERT_TRUE(rs) << gDbSys->LastError().toStdString();
    FlexGrid grid;
    layOut(grid, 1);
    // The last two arguments ask for page 3 at 200 records a page: 2 x 200 = 400 are passed over
    // and 401 to 600 are shown.
    mdlGridEx::LoadGridByRs(grid, *rs, true, 0, true, 0, 3, 200);
    ASSERT_EQ(grid.Rows(), 201);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("401"));
    EXPECT_EQ(grid.TextMatrix(200, 1), QStringLiteral("600"));
    // Row numbers start again at 1 on every page; they do not carry on from the pages before.
    EXPECT_EQ(grid.TextMatrix(200, 0), QStringLiteral("200"));
    // 201 rows make three digits, hence 4 x 125 = 500.
    EXPECT_EQ(grid.ColWidth(0), 500);
}

TEST_P(GridLoadingTest, InsertedRowsFollowTheCurrentRowInOrder)
{
    FlexGrid grid;
    layOut(grid, 1);
    grid.SetRows(4);
    grid.SetTextMatrix(1, 1, QStringLiteral("first"));
    grid.SetTextMatrix(2, 1, QStringLiteral("second"));
    grid.SetTextMatrix(3, 1, QStringLiteral("third"));
    grid.SetRow(1);
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From Goods Where ID < 3 Order By ID"));
    ASSERT_TRUE(rs);
    // The last argument puts the records in after the current row, row 1, instead of at the end.
    // Each has to follow the one before it; putting all of them directly below row 1 would turn
    // their order round.
    mdlGridEx::LoadGridByRs(grid, *rs, false, 1, true, 1);
    ASSERT_EQ(grid.Rows(), 6);
    QStringList codes;
    for (int r = 1; r < grid.Rows(); ++r)
        codes.append(grid.TextMatrix(r, 1));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("first"), QStringLiteral("A01"), QStringLiteral("A02"),
                                  QStringLiteral("second"), QStringLiteral("third")}));
    // The level 1 passed to the load is given to the inserted rows.
    EXPECT_EQ(grid.RowOutlineLevel(2), 1);
}

// A check-box column filled by a load: the grid knows the rows whose cells may hold a tick, however
// the rows came in (a batch over the list visits only those).
TEST_P(GridLoadingTest, LoadedTicksAreKnownToTheGrid)
{
    // The CASE has no ELSE, so record 3 gets Null: the column holds a False, a True and an empty
    // cell.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE Goods SET Extra = CASE ID WHEN 1 THEN 'False' WHEN 2 THEN 'True' END")));
    const QString sql = QStringLiteral("Select * From Goods Order By ID");
    const struct {
        const char *name;
        std::function<void(FlexGrid &)> load;
    } loads[] = {
        {"by SQL", [&](FlexGrid &g) { mdlGridEx::LoadGridBySQL(g, *gDbSys, sql); }},
        // On a server the flag's cells are written from its texts straight into the rows.
        {"by SQL, the tick a flag of the engine", [&](FlexGrid &g) {
             // PostgreSQL returns a real flag here; the other engine goes on using the texts in
             // Extra.
             const QString flag = gDbSys->DBType == DbTool::PostgreSQL
                                      ? QStringLiteral("CASE ID WHEN 1 THEN FALSE WHEN 2 THEN TRUE END")
                                      : QStringLiteral("Extra");
             mdlGridEx::LoadGridBySQL(g, *gDbSys, QStringLiteral("Select ID, CODE, Name, Price, %1 AS Extra "
                                                                 "From Goods Order By ID").arg(flag));
         }},
        {"by SQL after rows held", [&](FlexGrid &g) {
             // The grid already holds a row of its own and is not cleared, so the records begin at
             // row 2 and the known rows have to be counted from there.
             g.SetRows(2);
             mdlGridEx::LoadGridBySQL(g, *gDbSys, sql, false);
         }},
        {"by a row set", [&](FlexGrid &g) {
             const auto rs = gDbSys->OpenRecordset(sql);
             // A failure here leaves only the lambda; the row count checked after the load then
             // ends the test.
             ASSERT_TRUE(rs);
             mdlGridEx::LoadGridByRs(g, *rs);
         }},
        {"a page at a time", [&](FlexGrid &g) {
             mdlGridEx::PagedQuery q;
             q.Sql = sql;
             q.FirstPage = 1;
             ASSERT_TRUE(mdlGridEx::LoadGridPaged(g, *gDbSys, q).Ok);
             // Brings in the rows not fetched yet, since the check below needs all three records.
             g.Model().FetchAllRows();
         }},
    };
    for (const auto &l : loads) {
        SCOPED_TRACE(l.name);
        FlexGrid grid;
        layOut(grid, 1);
        // The fourth column is keyed Memo by the layout, which no field feeds; under the key Extra
        // it receives the ticks.
        grid.SetColKey(4, QStringLiteral("Extra"));
        grid.SetColDataType(4, flex::TypeBoolean);
        l.load(grid);
        // The three records are the last rows: only the one of ID 2 carries a tick.
        ASSERT_GE(grid.Rows(), 4);
        // The last row is record 3, so record 2 is one above it: row 2 of 4 rows, or row 3 of 5
        // when the grid held a row before.
        const int ticked = grid.Rows() - 2;
        ASSERT_EQ(grid.TextMatrix(ticked, 1), QStringLiteral("A02"));
        ASSERT_EQ(grid.TextMatrix(ticked, 4), QStringLiteral("True"));
        // The list has to be exact: a row whose cell reads False or is empty must not be in it.
        EXPECT_EQ(grid.Model().RowsMaybeTicked(grid.FixedRows()), QList<int>{ticked});
    }
}

// The instantiation covers the whole suite, so the test that follows it runs on each engine too.
INSTANTIATE_ENGINES(GridLoadingTest);

TEST_P(GridLoadingTest, DistinctLoadKeepsTheFirstRecordOfEachKey)
{
    // With the next record, IDs 1, 2 and 4 share the code A01 and only ID 3 differs, so two rows
    // are expected from four records.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Update Goods Set CODE = 'A01' Where ID = 2")));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Goods (ID, CODE, Name) VALUES (4, 'A01', '桃')")));
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From Goods Order By ID"));
    ASSERT_TRUE(rs);
    FlexGrid grid;
    layOut(grid, 2);
    mdlGridEx::LoadGridByRsEx(grid, *rs, true);
    ASSERT_EQ(grid.Rows(), 4);
    // The name shows that record 1 was kept out of the three. The number is 2, the grid row
    // itself, whereas LoadGridBySQL gives the first record 1 under two fixed rows.
    EXPECT_EQ(row(grid, 2).mid(0, 3), (QStringList{QStringLiteral("2"), QStringLiteral("A01"), QStringLiteral("苹果")}));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("A03"));
    // The load reads through to the end and then leaves the recordset on its first record, ready
    // for the caller to read again.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
}
