// Subtotal and total rows.

#include "grid/grid_sum_rows.h"
#include "grid_fixture.h"
#include "platform/sys/runtime.h"

#include <algorithm>
#include <cmath>

class GridSumRowsTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Sales (ID INTEGER, Grp VARCHAR(10), Qty DOUBLE PRECISION, "
                                                   "PreAmount DOUBLE PRECISION, IncAmount DOUBLE PRECISION)")));
    }

    // Group, quantity (numeric), a text column, PreAmount, IncAmount and PerAmount.
    static void layOut(FlexGrid &grid)
    {
        grid.SetCols(7);
        grid.SetFixedCols(1);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        const QStringList keys{QString(), QStringLiteral("Grp"), QStringLiteral("Qty"), QStringLiteral("Memo"),
                               QStringLiteral("PreAmount"), QStringLiteral("IncAmount"), QStringLiteral("PerAmount")};
        for (int c = 1; c < keys.size(); ++c)
            grid.SetColKey(c, keys.at(c));
        for (const int c : {2, 4, 5, 6})
            grid.SetColDataType(c, flex::TypeDouble);
    }

    void add(int id, const char *grp, double qty, double pre, double inc)
    {
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Sales VALUES (?, ?, ?, ?, ?)"),
                                    {id, QString::fromLatin1(grp), qty, pre, inc}));
    }

    std::unique_ptr<Recordset> sales()
    {
        return gDbSys->OpenRecordset(QStringLiteral("Select * From Sales Order By ID"));
    }
};

TEST_P(GridSumRowsTest, GroupsGetSubtotalsAndTheTotalAddsThemOnly)
{
    add(1, "A", 1, 100, 20);
    add(2, "A", 2, 100, 30);
    add(3, "B", 4, 0, 0);
    const auto rs = sales();
    FlexGrid grid;
    layOut(grid);
    EXPECT_EQ(mdlGridEx::LoadGridByRsSum(grid, *rs, true, true), std::optional<bool>(true));
    ASSERT_EQ(grid.Rows(), 7);
    struct Expect {
        int row;
        QString col0, label, qty;
        int data;
    };
    const Expect rows[] = {
        {1, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), 0},
        {2, QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("2"), 0},
        {3, QStringLiteral("3"), QStringLiteral("小计："), QStringLiteral("3"), 1},
        {4, QStringLiteral("4"), QStringLiteral("B"), QStringLiteral("4"), 0},
        {5, QString(), QStringLiteral("小计："), QStringLiteral("4"), 1},
        {6, QString(), QStringLiteral("合计："), QStringLiteral("7"), 0},
    };
    for (const Expect &e : rows) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(grid.TextMatrix(e.row, 0), e.col0);
        EXPECT_EQ(grid.TextMatrix(e.row, 1), e.label);
        EXPECT_EQ(grid.TextMatrix(e.row, 2), e.qty);
        if (e.row < 6)
            EXPECT_EQ(grid.RowData(e.row).toInt(), e.data);
    }
    EXPECT_EQ(grid.TextMatrix(6, 4), QStringLiteral("200"));
    EXPECT_EQ(grid.TextMatrix(6, 5), QStringLiteral("50"));
    EXPECT_EQ(grid.TextMatrix(6, 6), QStringLiteral("25")); // per cent, as the rows
    EXPECT_EQ(grid.TextMatrix(6, 3), QString()); // not numeric and no field
}

TEST_P(GridSumRowsTest, RatioOfAZeroBaseIsAHundredAndPagesSumTheirOwnRows)
{
    for (int i = 1; i <= 5; ++i)
        add(i, "A", i, 0, 7);
    const auto rs = sales();
    FlexGrid grid;
    layOut(grid);
    EXPECT_EQ(mdlGridEx::LoadGridByRsSum(grid, *rs, false, true, true, 0, 2, 2), std::optional<bool>(true));
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("3"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("7"));
    EXPECT_EQ(grid.TextMatrix(3, 6), QStringLiteral("100"));

    const auto empty = gDbSys->OpenRecordset(QStringLiteral("Select * From Sales Where ID < 0"));
    EXPECT_FALSE(mdlGridEx::LoadGridByRsSum(grid, *empty, true, true).has_value());
    EXPECT_EQ(grid.Rows(), 1);
}

TEST(GridTotalRow, RefreshingKeepsOneTotalRow)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetFixedCols(1);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetColDataType(2, flex::TypeLong);
    grid.SetTextMatrix(1, 2, QStringLiteral("5"));
    grid.SetTextMatrix(2, 2, QStringLiteral("6"));
    mdlGridEx::UpdateGridSumRow(grid);
    grid.SetTextMatrix(1, 2, QStringLiteral("1"));
    mdlGridEx::UpdateGridSumRow(grid);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("合计："));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("7"));
    EXPECT_TRUE(grid.IsSubtotal(3));

    FlexGrid sums;
    sums.SetCols(3);
    sums.SetRows(1);
    mdlGridEx::GridSumRow(grid, sums);
    EXPECT_EQ(sums.TextMatrix(0, 1), QStringLiteral("合计："));
    EXPECT_EQ(sums.TextMatrix(0, 2), QStringLiteral("14")); // the total row is a data row of the main grid
}

// The totals strip under a grid: numeric columns add up, the label goes into the first visible
// column, and text columns stay empty rather than showing a meaningless 0.
TEST(GridTotalRow, TotalsStripLeavesTextColumnsEmpty)
{
    FlexGrid grid;
    grid.SetCols(5);
    grid.SetFixedCols(1);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetColDataType(3, flex::TypeDouble);
    const char *cells[][4] = {{"G01", "商品甲", "2.5", "备注"}, {"G02", "商品乙", "4", ""}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c)
            grid.SetTextMatrix(r, c, QString::fromUtf8(cells[r - 1][c - 1]));
    FlexGrid sums;
    sums.SetCols(5);
    sums.SetRows(1);
    sums.SetTextMatrix(0, 2, QStringLiteral("旧"));
    mdlGridEx::GridSumRow(grid, sums);
    EXPECT_EQ(sums.TextMatrix(0, 1), QStringLiteral("合计："));
    EXPECT_EQ(sums.TextMatrix(0, 2), QString());
    EXPECT_EQ(sums.TextMatrix(0, 3), QStringLiteral("6.5"));
    EXPECT_EQ(sums.TextMatrix(0, 4), QString());
    // Without data rows the numeric column shows 0 and the others nothing.
    grid.SetRows(1);
    mdlGridEx::GridSumRow(grid, sums);
    EXPECT_EQ(sums.TextMatrix(0, 1), QString());
    EXPECT_EQ(sums.TextMatrix(0, 3), QStringLiteral("0"));
}

// A grid filled by other means: key, a numeric label column, a text column and an amount that no
// field fills; rows 1 and 2 are details, row 3 a subtotal of them.
void fill(FlexGrid &grid)
{
    grid.SetCols(4);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetRows(4);
    grid.SetColDataType(1, flex::TypeLong);
    grid.SetColDataType(3, flex::TypeDouble);
    const char *cells[][3] = {{"1", "x", "2.5"}, {"2", "y", ""}, {"3", "小计", "2.5"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.SetTextMatrix(r, c, QString::fromUtf8(cells[r - 1][c - 1]));
    grid.SetRowData(3, 1);
}

TEST(GridTotalRow, AppendedTotalsAddEveryNumericColumnOrOnlyTheSubtotals)
{
    struct Case {
        const char *what;
        bool subTotal;
        QString label, amount; // the numeric label column holds its sum, written after the label
    };
    for (const Case &c : {Case{"every row", false, QStringLiteral("6"), QStringLiteral("5")},
                          Case{"subtotals only", true, QStringLiteral("3"), QStringLiteral("2.5")}}) {
        SCOPED_TRACE(c.what);
        for (const bool price : {false, true}) {
            SCOPED_TRACE(price);
            FlexGrid grid;
            fill(grid);
            if (price)
                mdlGridEx::AddGridSumRowPrice(grid, c.subTotal, true);
            else
                mdlGridEx::AddGridSumRow(grid, c.subTotal);
            ASSERT_EQ(grid.Rows(), 5);
            EXPECT_EQ(grid.TextMatrix(4, 1), c.label);
            EXPECT_EQ(grid.TextMatrix(4, 2), QString()); // a text column is not summed
            EXPECT_EQ(grid.TextMatrix(4, 3), c.amount); // an empty cell counts 0
        }
    }
    // With the label column hidden the label goes to the next visible one.
    FlexGrid grid;
    fill(grid);
    grid.SetColHidden(1, true);
    mdlGridEx::AddGridSumRow(grid, false);
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("合计："));
}

TEST(GridTotalRow, TotalIntoTheLastRowOverwritesItButNeverTheHeader)
{
    FlexGrid grid;
    fill(grid);
    grid.SetTextMatrix(3, 3, QStringLiteral("99"));
    mdlGridEx::AddGridSumRowPrice(grid, false, false);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("3")); // rows 1 and 2, not the old last row
    EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("2.5"));

    FlexGrid empty;
    empty.SetCols(3);
    empty.SetFixedCols(1);
    empty.SetFixedRows(1);
    empty.SetRows(1);
    empty.SetTextMatrix(0, 1, QStringLiteral("数量"));
    empty.SetColDataType(2, flex::TypeDouble);
    mdlGridEx::AddGridSumRowPrice(empty, false, false);
    ASSERT_EQ(empty.Rows(), 2);
    EXPECT_EQ(empty.TextMatrix(0, 1), QStringLiteral("数量"));
    EXPECT_EQ(empty.TextMatrix(1, 1), QStringLiteral("合计："));
    EXPECT_EQ(empty.TextMatrix(1, 2), QStringLiteral("0"));
}

INSTANTIATE_ENGINES(GridSumRowsTest);

// A total row moved by the rows that changed comes out as a recount of every row does, to the
// fen, over thousands of amounts in fen; where moving could come out otherwise (a profit rate
// worked out from the totals, a list left without rows) every row is totalled again.
TEST(GridTotalRow, MovedByTheRowsThatChangedItIsTheRecountToTheFen)
{
    const struct {
        const char *name;
        int rows;
        QList<int> changed; // rows whose amounts change
        QList<int> removed; // rows that go
        bool rate;
    } cases[] = {
        {"a few rows of a long list changed", 3000, {5, 17, 3000}, {}, false},
        {"rows changed and others removed", 3000, {3, 8}, {1, 2, 100, 1500, 3000}, false},
        {"changed rows removed", 200, {10, 11}, {10, 11, 12}, false},
        {"every row removed", 40, {}, {}, false},
        {"a profit rate", 50, {4}, {7}, true},
    };
    for (const auto &c : cases) {
        QList<int> removed = c.removed;
        if (removed.isEmpty() && c.changed.isEmpty())
            for (int r = 1; r <= c.rows; ++r)
                removed << r;
        FlexGrid grid;
        const QStringList keys{QString(), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Qty"),
                               QStringLiteral("SumLR"), QStringLiteral("SumCost"), c.rate ? QStringLiteral("SumLRRate") : QStringLiteral("Memo")};
        grid.SetCols(int(keys.size()));
        grid.SetFixedCols(1);
        grid.SetRows(c.rows + 1);
        grid.SetFixedRows(1);
        for (int k = 1; k < keys.size(); ++k)
            grid.SetColKey(k, keys.at(k));
        for (const int k : {2, 4, 5, 6})
            grid.SetColDataType(k, flex::TypeDouble);
        grid.SetColDataType(3, flex::TypeLong);
        const auto fen = [](qint64 v) { return QString::number(double(v) / 100, 'f', 2); };
        for (int r = 1; r <= c.rows; ++r)
            grid.SetRowCells(r, 0, {QString::number(r), QStringLiteral("客户%1").arg(r), fen((r * 7919LL) % 1000003 - 300000),
                                    QString::number(r % 7), fen((r * 31LL) % 9973), fen((r * 17LL) % 19997 + 1), fen(r % 300)});
        // The totals strip has the list's columns, as a window lays it out.
        const auto strip = [&keys](FlexGrid &g) {
            g.SetCols(int(keys.size()));
            g.SetRows(1);
            for (int k = 1; k < keys.size(); ++k)
                g.SetColKey(k, keys.at(k));
        };
        FlexGrid sums;
        strip(sums);
        mdlGridEx::GridSumRow(grid, sums);
        QList<int> touched = c.changed + removed;
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        const QVector<double> before = mdlGridEx::SumOfRows(grid, touched);
        for (const int r : c.changed) {
            grid.SetTextMatrix(r, 2, fen(r * 1234567LL % 99999999));
            grid.SetTextMatrix(r, 4, fen(r * 11LL));
        }
        grid.RemoveRows(removed);
        QList<int> kept;
        for (const int r : c.changed)
            if (!removed.contains(r))
                kept << r - int(std::count_if(removed.cbegin(), removed.cend(), [r](int g) { return g < r; }));
        mdlGridEx::GridSumRowMove(grid, sums, before, mdlGridEx::SumOfRows(grid, kept));
        FlexGrid recount;
        strip(recount);
        mdlGridEx::GridSumRow(grid, recount);
        for (int k = 0; k < grid.Cols(); ++k) {
            if (mdlGridEx::IsSumCol(grid, k) && keys.at(k) != QLatin1String("SumLRRate"))
                EXPECT_EQ(std::llround(vb::Val(sums.TextMatrix(0, k)) * 100), std::llround(vb::Val(recount.TextMatrix(0, k)) * 100))
                    << c.name << ": " << keys.at(k).toStdString();
            else
                EXPECT_EQ(sums.TextMatrix(0, k), recount.TextMatrix(0, k)) << c.name << ": " << keys.at(k).toStdString();
        }
        EXPECT_EQ(sums.TextMatrix(0, 1), grid.Rows() > 1 ? QStringLiteral("合计：") : QString()) << c.name;
    }
}

// Moving a total by the rows that changed takes away sums that need not come out even in binary:
// the total row says what a recount of every row says, with no figure past the fen left over
// ("0.3" less 0.1 and 0.2 is 0, not a trace of a number).
TEST(GridTotalRow, MovedByTheRowsThatChangedSaysWhatARecountSays)
{
    const struct {
        const char *name;
        QStringList amounts; // the rows' amounts, one row each
        QList<int> removed;  // rows that go
        QList<int> changed;  // rows whose amount becomes `now`
        const char *now;
    } cases[] = {
        {"every amount row removed under a row without one", {QString(), "0.1", "0.2"}, {2, 3}, {}, ""},
        {"a large amount removed leaves a small one", {"1000000.1", "0.01"}, {1}, {}, ""},
        {"amounts changed to fen", {"0.7", "0.1", "5"}, {}, {1, 2}, "0.1"},
        {"negative and positive amounts removed", {"-123456.78", "123456.79", "0.03"}, {1, 2}, {}, ""},
        {"a quantity in several decimals", {"2.125", "0.0005", "10"}, {3}, {2}, "0.0001"},
    };
    for (const auto &c : cases) {
        const QStringList keys{QString(), QStringLiteral("Name"), QStringLiteral("Amount")};
        const auto lay = [&keys](FlexGrid &g, int rows, int fixed) {
            g.SetCols(int(keys.size()));
            g.SetFixedCols(1);
            g.SetRows(rows);
            g.SetFixedRows(fixed);
            for (int k = 1; k < keys.size(); ++k)
                g.SetColKey(k, keys.at(k));
        };
        FlexGrid grid;
        lay(grid, int(c.amounts.size()) + 1, 1);
        grid.SetColDataType(2, flex::TypeDouble);
        for (int r = 1; r <= c.amounts.size(); ++r)
            grid.SetRowCells(r, 0, {QString::number(r), QStringLiteral("客户%1").arg(r), c.amounts.at(r - 1)});
        FlexGrid sums;
        lay(sums, 1, 0);
        mdlGridEx::GridSumRow(grid, sums);
        QList<int> touched = c.changed + c.removed;
        std::sort(touched.begin(), touched.end());
        const QVector<double> before = mdlGridEx::SumOfRows(grid, touched);
        for (const int r : c.changed)
            grid.SetTextMatrix(r, 2, QString::fromLatin1(c.now));
        grid.RemoveRows(c.removed);
        QList<int> kept;
        for (const int r : c.changed)
            kept << r - int(std::count_if(c.removed.cbegin(), c.removed.cend(), [r](int g) { return g < r; }));
        mdlGridEx::GridSumRowMove(grid, sums, before, mdlGridEx::SumOfRows(grid, kept));
        FlexGrid recount;
        lay(recount, 1, 0);
        mdlGridEx::GridSumRow(grid, recount);
        EXPECT_EQ(sums.TextMatrix(0, 2), recount.TextMatrix(0, 2)) << c.name;
    }
}
