// Reading a grid kind's columns and laying them onto a grid.

#include "grid/cls_grid_disp.h"
#include "grid_fixture.h"
#include "platform/sys/vb_error.h"

using ClsGridDispTest = GridTest;

// The tests for one grid kind's layout: columns are seeded as kind 5001 or taken from the shipped
// GridList, CreatePage reads them into a list reachable by position or key, and LoadToGrid or
// UpdateGridDispEx applies that list to a FlexGrid. LoadToGrid with true rebuilds rows and
// headers, while false lays the columns only. Grid column 0 is the fixed column, so layout entry n
// lands in grid column n. Here an empty layout still shrinks six columns to 0 + 1 = 1.
TEST_P(ClsGridDispTest, KindWithoutRowsGivesFalseAndAnEmptyLayout)
{
    clsGridDisp disp;
    EXPECT_FALSE(disp.CreatePage(5001));
    EXPECT_EQ(disp.Count(), 0);
    FlexGrid grid;
    grid.SetCols(6);
    disp.SetFixRows(1);
    disp.LoadToGrid(grid, true);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
}

TEST_P(ClsGridDispTest, KeysDifferingOnlyInCaseKeepTheFirstAndLogOnce)
{
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"));
    // Keys are compared without regard to case, so this row collides with the one before it and is
    // dropped. Three rows give two entries, and Name moves up to position 2.
    addCol(5001, 2, QStringLiteral("CODE"), QStringLiteral("编码二"));
    addCol(5001, 3, QStringLiteral("Name"), QStringLiteral("名称"));
    clsGridDisp disp;
    EXPECT_TRUE(disp.CreatePage(5001));
    ASSERT_EQ(disp.Count(), 2);
    EXPECT_EQ(disp.Item(1).Caption, QStringLiteral("编码"));
    EXPECT_EQ(disp.Item(2).Key, QStringLiteral("Name"));
    // The lookup also ignores case, but the entry returns the spelling it was stored with.
    EXPECT_EQ(disp.Item(QStringLiteral("code")).Key, QStringLiteral("Code"));
    const QStringList log = logLines();
    // One dropped row makes one log line, and CreatePage still returns true: a repeated key is not
    // a failed read.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("clsGridDisp.CreatePage"))) << log.first().toStdString();
    EXPECT_THROW(disp.Item(QStringLiteral("Missing")), VbError);
    // Positions start at 1, so with two entries 3 is the first one past the end. It throws just as
    // an unknown key does.
    EXPECT_THROW(disp.Item(3), VbError);
}

TEST_P(ClsGridDispTest, NullHiddenFlagStopsReadingWithEarlierColumnsKept)
{
    addCol(5001, 1, QStringLiteral("A"), QStringLiteral("甲"));
    addCol(5001, 2, QStringLiteral("B"), QStringLiteral("乙"), 1000, -1);
    addCol(5001, 3, QStringLiteral("C"), QStringLiteral("丙"));
    clsGridDisp disp;
    // False does not mean empty: column A was read before the failure and stays usable. C is never
    // reached, although its own row is sound.
    EXPECT_FALSE(disp.CreatePage(5001));
    ASSERT_EQ(disp.Count(), 1);
    EXPECT_EQ(disp.Item(1).Key, QStringLiteral("A"));
}

TEST_P(ClsGridDispTest, SeededAccountSetChooserKindHasItsFiveColumns)
{
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From GridList Where TblName = ?"),
                                          {QStringLiteral("wzdFile")});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text(QStringLiteral("ChineseName")), QStringLiteral("帐套"));
    clsGridDisp disp;
    // The kind number comes from the seeded row, so the test depends on the table name and not on
    // a fixed GridType.
    ASSERT_TRUE(disp.CreatePage(int(rs->Number(QStringLiteral("GridType")))));
    QStringList keys;
    for (const clsGridCol &c : disp)
        keys.append(c.Key);
    // The list comparison checks the order as well as the names, because iteration follows the
    // layout order.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("ChineseName"), QStringLiteral("DBName"), QStringLiteral("DBSource"),
                                 QStringLiteral("CreateTime"), QStringLiteral("IsDft")}));
    EXPECT_EQ(disp.Item(QStringLiteral("IsDft")).DataType, 11);
}

TEST_P(ClsGridDispTest, HeaderRowsFollowFixRows)
{
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"), 1200, 1);
    addCol(5001, 2, QStringLiteral("Name"), QStringLiteral("名称"), 2400);
    struct Case {
        int fixRows;
        int height;
    };
    // A single header row is 350 high, while each of three is 250.
    for (const Case &c : {Case{1, 350}, Case{3, 250}}) {
        SCOPED_TRACE(c.fixRows);
        clsGridDisp disp;
        ASSERT_TRUE(disp.CreatePage(5001));
        disp.SetFixRows(c.fixRows);
        // Zero asks for the default width, which shows up below as 300 on column 0.
        disp.SetFixColWidth(0);
        FlexGrid grid;
        // The seven rows must be gone after a full load, which leaves just the header rows.
        grid.SetRows(7);
        disp.LoadToGrid(grid, true);
        EXPECT_EQ(grid.Rows(), c.fixRows);
        EXPECT_EQ(grid.FixedRows(), c.fixRows);
        EXPECT_EQ(grid.Cols(), 3);
        EXPECT_EQ(grid.ColWidth(0), 300);
        EXPECT_EQ(grid.MergeCells(), int(flex::MergeFixedOnly));
        // The caption is repeated in every header row. With row and column merging on and
        // MergeFixedOnly set, equal neighbouring header cells can then show as one.
        for (int r = 0; r < c.fixRows; ++r) {
            EXPECT_EQ(grid.TextMatrix(r, 1), QStringLiteral("编码"));
            EXPECT_EQ(grid.TextMatrix(r, 2), QStringLiteral("名称"));
            EXPECT_TRUE(grid.MergeRow(r));
            EXPECT_EQ(grid.RowHeight(r), c.height);
        }
        EXPECT_EQ(grid.ColKey(2), QStringLiteral("Name"));
        EXPECT_EQ(grid.ColWidth(2), 2400);
        // A hidden column keeps its place in the grid, which is why Name is still column 2 and the
        // count is 3.
        EXPECT_TRUE(grid.ColHidden(1));
        EXPECT_TRUE(grid.MergeCol(1));
        EXPECT_EQ(grid.FixedAlignment(1), int(flex::AlignCenterCenter));
    }
}

TEST_P(ClsGridDispTest, OptionsStoreTheirDefaults)
{
    clsGridDisp disp;
    struct Case {
        int set;
        int colZero;
    };
    // Zero becomes 300, a small width such as 100 is raised to 250, and 600 passes unchanged. No
    // kind is read, since column 0 exists even for an empty layout.
    for (const Case &c : {Case{0, 300}, Case{100, 250}, Case{600, 600}}) {
        disp.SetFixColWidth(c.set);
        FlexGrid grid;
        disp.LoadToGrid(grid, false);
        EXPECT_EQ(grid.ColWidth(0), c.colZero) << c.set;
    }
    disp.SetRowHeightMin(100);
    FlexGrid grid;
    disp.LoadToGrid(grid, false);
    // The order of these calls matters. The first load uses the stored 100 as it is, then reading
    // GetRowHeightMin gives 300 and also changes what the next load applies.
    EXPECT_EQ(grid.RowHeightMin(), 100);
    EXPECT_EQ(disp.GetRowHeightMin(), 300);
    disp.LoadToGrid(grid, false);
    EXPECT_EQ(grid.RowHeightMin(), 300);
    disp.SetRowHeightMin(0);
    EXPECT_EQ(disp.GetRowHeightMin(), 300);
}

TEST_P(ClsGridDispTest, LayingColumnsOnlyKeepsRowsAndHeaders)
{
    addCol(5001, 1, QStringLiteral("Code"), QStringLiteral("编码"), 1200);
    clsGridDisp disp;
    ASSERT_TRUE(disp.CreatePage(5001));
    disp.SetFixRows(1);
    FlexGrid grid;
    // Four columns shrink to two, the fixed one and Code, while the five rows and the old header
    // text must survive.
    grid.SetCols(4);
    grid.SetRows(5);
    grid.SetTextMatrix(0, 1, QStringLiteral("旧"));
    grid.SetTextMatrix(3, 1, QStringLiteral("x"));
    disp.LoadToGrid(grid, false);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("旧"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("Code"));
    EXPECT_EQ(grid.ColWidth(1), 1200);
}

TEST_P(ClsGridDispTest, ReapplyingByKeyMovesColumnsIntoLayoutOrder)
{
    addCol(5001, 1, QStringLiteral("A"), QStringLiteral("甲"), 1100);
    addCol(5001, 2, QStringLiteral("B"), QStringLiteral("乙"), 1200);
    addCol(5001, 3, QStringLiteral("C"), QStringLiteral("丙"), 1300);
    // Keys go into the columns from 1 on, and row 2 gets each key in lower case, so a moved column
    // can be recognised by its cell text.
    const auto makeGrid = [](FlexGrid &grid, const QStringList &keys) {
        grid.SetCols(int(keys.size()) + 1);
        grid.SetRows(3);
        grid.SetFixedRows(1);
        for (int c = 0; c < keys.size(); ++c) {
            grid.SetColKey(c + 1, keys.at(c));
            grid.SetTextMatrix(2, c + 1, keys.at(c).toLower());
        }
    };
    {
        clsGridDisp disp;
        ASSERT_TRUE(disp.CreatePage(5001));
        FlexGrid grid;
        // X has no entry in the layout. It starts first and must end up behind A, B and C instead
        // of being removed.
        makeGrid(grid, {QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
        disp.UpdateGridDispEx(&grid);
        QStringList keys;
        for (int c = 1; c < grid.Cols(); ++c)
            keys.append(grid.ColKey(c));
        EXPECT_EQ(keys, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("X")}));
        // The cell text shows that the whole column moved from position 3 to 1, not just its key.
        EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("a"));
        EXPECT_EQ(grid.TextMatrix(0, 3), QStringLiteral("丙"));
        EXPECT_EQ(grid.ColWidth(3), 1300);
        EXPECT_EQ(disp.GetFixRows(), 1);
        EXPECT_TRUE(grid.Redraw());
    }
    {
        // The third key is missing: the first two are applied and moved, nothing after them.
        clsGridDisp disp;
        ASSERT_TRUE(disp.CreatePage(5001));
        FlexGrid grid;
        makeGrid(grid, {QStringLiteral("X"), QStringLiteral("B"), QStringLiteral("A")});
        disp.UpdateGridDispEx(&grid);
        EXPECT_EQ(grid.ColKey(1), QStringLiteral("A"));
        EXPECT_EQ(grid.ColKey(2), QStringLiteral("B"));
        EXPECT_EQ(grid.ColKey(3), QStringLiteral("X"));
        EXPECT_EQ(grid.ColWidth(2), 1200);
        // Redraw has to be on again on the early exit too, or the grid would stay frozen.
        EXPECT_TRUE(grid.Redraw());
    }
}

// Parameterised tests run only through an instantiation, so without this line none of the cases
// above would execute.
INSTANTIATE_ENGINES(ClsGridDispTest);
