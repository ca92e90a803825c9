// Row refresh, moves and the stored row order.

#include "grid/grid_row_order.h"
#include "grid_fixture.h"
#include "platform/grid/flexgrid_node.h"

// Moves, renumbers and refreshes grid rows against an Items table of five rows and compares two
// results: what the cells show and which OrderNo the table holds. The table starts with OrderNo 0
// in every row and storedOrder reads only orders above 0, so the list names just the rows that
// have been numbered. makeGrid builds the grid without reading the table, which lets a test give
// the two different orders. The tree test at the end of the fixture's group needs no database.
class GridRowOrderTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A skip or fatal failure in GridTest::SetUp returns only from that function, so without
        // this check the table would still be created here.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Items (ID INTEGER, Name VARCHAR(20), OrderNo INTEGER, "
                                                   "Flag INTEGER)")));
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Items VALUES (?, ?, ?, NULL)"),
                                        {100 + i, QStringLiteral("N%1").arg(i), 0}));
    }

    // `fixed` header rows; rows of IDs 101..105; columns ID, Name, OrderNo, Flag (Boolean).
    static void makeGrid(FlexGrid &grid, int fixed)
    {
        grid.SetCols(5);
        grid.SetFixedCols(1);
        // The data rows come after the header rows: with `fixed` 2, ID 101 stands in row 2 and 105
        // in row 6.
        grid.SetRows(fixed + 5);
        grid.SetFixedRows(fixed);
        const QStringList keys{QString(), QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("OrderNo"),
                               QStringLiteral("Flag")};
        // keys has an empty entry for the fixed column 0, so that a key's index is also its column
        // number.
        for (int c = 1; c < keys.size(); ++c)
            grid.SetColKey(c, keys.at(c));
        grid.SetColDataType(4, flex::TypeBoolean);
        for (int i = 0; i < 5; ++i)
            grid.SetRowCells(fixed + i, 1, {QString::number(101 + i), QStringLiteral("N%1").arg(i + 1)});
    }

    // Rows with OrderNo 0 are left out, so an empty list means that nothing has been numbered yet.
    QList<int> storedOrder()
    {
        QList<int> ids;
        const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select ID From Items Where OrderNo > 0 Order By OrderNo"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            ids.append(int(rs->Number(QStringLiteral("ID"))));
        return ids;
    }

    int orderOf(int id) { return gDbSys->Scalar(QStringLiteral("Select OrderNo From Items Where ID = ?"), {id}).toInt(); }
};

TEST_P(GridRowOrderTest, PositionWordsMoveTheRowAndRewriteEveryOrder)
{
    struct Case {
        int current;
        const char *word;
        QList<int> ids; // grid order afterwards
    };
    // `current` counts the header row: row 3 is ID 103. "pre" on the first row, "next" on the last
    // and the unknown word "sideways" move nothing, yet the call still succeeds and stores all the
    // orders.
    const Case cases[] = {
        {3, "TOP", {103, 101, 102, 104, 105}},
        {3, "up", {101, 103, 102, 104, 105}},
        {1, "pre", {101, 102, 103, 104, 105}},
        {5, "next", {101, 102, 103, 104, 105}},
        {2, "bottom", {101, 103, 104, 105, 102}},
        {2, "sideways", {101, 102, 103, 104, 105}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        FlexGrid grid;
        // Only the grid starts afresh; the table keeps the orders of the case before. The
        // comparison holds because the call rewrites all five.
        makeGrid(grid, 1);
        grid.SetRow(c.current);
        EXPECT_TRUE(mdlGridEx::GridGotoPos(grid, QLatin1String(c.word), *gDbSys, QStringLiteral("Items")));
        QList<int> shown;
        for (int r = 1; r < grid.Rows(); ++r) {
            shown.append(grid.TextMatrix(r, 1).toInt());
            EXPECT_EQ(grid.TextMatrix(r, 3), QString::number(r));
        }
        EXPECT_EQ(shown, c.ids);
        EXPECT_EQ(storedOrder(), c.ids);
    }
}

TEST_P(GridRowOrderTest, TwoHeaderRowsStoreRowIndexesButShowOrdinals)
{
    FlexGrid grid;
    makeGrid(grid, 2);
    grid.SetRow(2);
    EXPECT_TRUE(mdlGridEx::GridGotoPos(grid, QStringLiteral("first"), *gDbSys, QStringLiteral("Items")));
    // ID 101 is already the first data row, so "first" moves nothing, but its order is stored as
    // the row index 2. GridSetRowNum counts from the first data row instead and shows 1.
    EXPECT_EQ(orderOf(101), 2);
    mdlGridEx::GridSetRowNum(grid);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("1"));

    // A row without a numeric ID stops the rewrite there and is logged.
    grid.SetTextMatrix(4, 1, QStringLiteral("x"));
    EXPECT_FALSE(mdlGridEx::GridGotoPos(grid, QStringLiteral("first"), *gDbSys, QStringLiteral("Items")));
    EXPECT_EQ(logLines().size(), 1);
}

TEST_P(GridRowOrderTest, RenumberingStoresEveryRowOrNoneAndShowsOnlyWhatIsStored)
{
    // Stored in reverse: 101 has 5, …, 105 has 1.
    for (int id = 101; id <= 105; ++id)
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Update Items Set OrderNo = ? Where ID = ?"), {106 - id, id}));
    const QList<int> reversed{105, 104, 103, 102, 101};
    // The update of the third row (ID 103) fails.
    if (engine() == testkit::SQLite) {
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TRIGGER refuse3 BEFORE UPDATE ON Items WHEN NEW.ID = 103 "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    } else {
        // PostgreSQL takes the body of a trigger from a function. RETURN NEW lets the other rows
        // through; a null result would silently drop their updates.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE FUNCTION refuse3() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                                   "BEGIN IF NEW.ID = 103 THEN RAISE EXCEPTION 'refused'; END IF; "
                                                   "RETURN NEW; END $$")));
        ASSERT_TRUE(gDbSys->Execute(
            QStringLiteral("CREATE TRIGGER refuse3 BEFORE UPDATE ON Items FOR EACH ROW EXECUTE FUNCTION refuse3()")));
    }
    struct Case {
        const char *table;
        bool inCallersTransaction;
    };
    // The first two cases reach the trigger, once without and once within a transaction of the
    // caller. The last two are refused for their table name: one carries a second statement, the
    // other is empty.
    const Case refused[] = {{"Items", false}, {"Items", true}, {"Items;drop table Items", false}, {"", false}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.table);
        FlexGrid grid;
        makeGrid(grid, 1);
        grid.SetCell(flex::CellData, 1, 1, QString()); // no table kept with the grid
        // A filler in column 0 shows up any row number written although the order was not stored.
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetTextMatrix(r, 0, QStringLiteral("x"));
        // Log lines add up over the cases, so each one is measured from its own start.
        const int lines = logLines().size();
        if (c.inCallersTransaction) {
            Transaction outer(*gDbSys);
            // The trigger lets ID 105 pass, so the name N5 found below means that this successful
            // update was undone as well.
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Update Items Set Name = 'changed' Where ID = 105")));
            EXPECT_FALSE(mdlGridEx::RefreshOrderNo(grid, 0, 0, true, gDbSys.get(), QLatin1String(c.table)));
            EXPECT_FALSE(outer.Commit()); // the failure dooms what the caller wrote too
            EXPECT_EQ(gDbSys->Scalar(QStringLiteral("Select Name From Items Where ID = 105")).toString(),
                      QStringLiteral("N5"));
        } else {
            EXPECT_FALSE(mdlGridEx::RefreshOrderNo(grid, 0, 0, true, gDbSys.get(), QLatin1String(c.table)));
        }
        EXPECT_EQ(storedOrder(), reversed);
        for (int r = 1; r < grid.Rows(); ++r)
            EXPECT_EQ(grid.TextMatrix(r, 0), QStringLiteral("x")) << r;
        EXPECT_EQ(logLines().size(), lines + 1);
    }

    // A PostgreSQL trigger name belongs to its table and needs the ON clause; SQLite does not
    // accept one.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DROP TRIGGER refuse3") +
                                (engine() == testkit::SQLite ? QString() : QStringLiteral(" ON Items"))));
    FlexGrid grid;
    makeGrid(grid, 1);
    EXPECT_TRUE(mdlGridEx::RefreshOrderNo(grid, 0, 0, true, gDbSys.get(), QStringLiteral("Items")));
    EXPECT_EQ(storedOrder(), (QList<int>{101, 102, 103, 104, 105}));
    for (int r = 1; r < grid.Rows(); ++r)
        EXPECT_EQ(grid.TextMatrix(r, 0), QString::number(r));
}

TEST_P(GridRowOrderTest, MovesRenumberOnlyTheirRange)
{
    FlexGrid grid;
    makeGrid(grid, 1);
    grid.SetRow(1);
    mdlGridEx::ProcGridMove(grid, flex::MoveUp, true, gDbSys.get(), QStringLiteral("Items"));
    // Every OrderNo is still 0 from SetUp, so a single stored order would show here.
    EXPECT_TRUE(storedOrder().isEmpty()); // the first row cannot go up: nothing stored
    grid.SetRow(5);
    mdlGridEx::ProcGridMove(grid, flex::MoveDown, true, gDbSys.get(), QStringLiteral("Items"));
    EXPECT_TRUE(storedOrder().isEmpty());

    grid.SetRow(4);
    mdlGridEx::ProcGridMove(grid, flex::MoveFirst, true, gDbSys.get(), QStringLiteral("Items"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("104"));
    EXPECT_EQ(grid.Row(), 1);
    // Row 4 going to the top shifts rows 1 to 4, which get the orders 1 to 4. Row 5 (ID 105) lies
    // outside that range and keeps 0. The current row follows the moved one.
    EXPECT_EQ(storedOrder(), (QList<int>{104, 101, 102, 103}));
    EXPECT_EQ(orderOf(105), 0);

    // Row 2 now holds ID 101. Moving it down swaps it with 102, so 102 gets order 2 and 101 gets
    // order 3.
    grid.SetRow(2);
    mdlGridEx::ProcGridMove(grid, flex::MoveDown, true, gDbSys.get(), QStringLiteral("Items"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("101"));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(orderOf(102), 2);
    EXPECT_EQ(orderOf(101), 3);
}

TEST_P(GridRowOrderTest, RowRefreshFromARecord)
{
    FlexGrid grid;
    makeGrid(grid, 1);
    // The record's Flag is NULL. Setting 1 first shows that the refresh overwrites the Boolean
    // cell with 0 and does not leave the old value.
    grid.SetTextMatrix(2, 4, QStringLiteral("1"));
    grid.SetTextMatrix(2, 0, QStringLiteral("keep"));
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select ID, Name, Flag From Items Where ID = 105"));
    ASSERT_TRUE(rs);
    mdlGridEx::RefreshGridRowByRs(&grid, *rs, 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("105"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("N5"));
    EXPECT_EQ(grid.TextMatrix(2, 4), QStringLiteral("0"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("keep"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QString()); // no OrderNo field in the record

    // An empty record set must leave the row as it was, so row 3 still shows N3.
    const auto none = gDbSys->OpenRecordset(QStringLiteral("Select * From Items Where ID < 0"));
    mdlGridEx::RefreshGridRowByRs(&grid, *none, 3);
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("N3"));
}

TEST(GridTreeRows, ChildlessTopRowsGo)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetFixedCols(1);
    grid.SetRows(1);
    grid.SetFixedRows(1);
    // r3 is the only top row followed directly by another top row, so it alone goes. Four rows and
    // the header remain, r4 moves up to row 3, and the last row is numbered 4.
    const QList<int> levels{0, 1, 0, 0, 1};
    for (int i = 0; i < levels.size(); ++i) {
        // The leading tab leaves column 0 empty and puts the text into column 1.
        grid.AddItem(QStringLiteral("\tr%1").arg(i + 1));
        grid.SetIsSubtotal(i + 1, true);
        grid.SetRowOutlineLevel(i + 1, levels.at(i));
    }
    mdlGridEx::GridDelNoChild(grid);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("r1"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("r4"));
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("4"));
}

INSTANTIATE_ENGINES(GridRowOrderTest);

TEST_P(GridRowOrderTest, RenumberingByAFieldFollowsTheFieldNotTheGrid)
{
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("Update Items Set Name = 'Z' Where ID = 101")));
    // UpdateOrderByField is given no connection, so gDbData is exchanged for a second one here and
    // put back at the end. storedOrder reads through gDbSys, so both must reach the same database.
    auto saved = std::move(gDbData);
    gDbData = connectAgain();
    FlexGrid grid;
    makeGrid(grid, 1);
    EXPECT_TRUE(mdlGridEx::UpdateOrderByField(&grid, QStringLiteral("Items"), QStringLiteral("Name")));
    // By name, N2 to N5 come before Z, which puts ID 101 last in the table while it stays first in
    // the grid.
    EXPECT_EQ(storedOrder(), (QList<int>{102, 103, 104, 105, 101}));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("101"));
    EXPECT_FALSE(mdlGridEx::UpdateOrderByField(&grid, QStringLiteral("Items"), QStringLiteral("Name; Drop")));
    gDbData = std::move(saved);
}
