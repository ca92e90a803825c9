// Results read into a grid a page at a time: the pages as they come, the commands that take the
// rest first, the view asking for more as it scrolls, and totals by one statement.

#include "grid/grid_loading.h"
#include "grid/grid_sum_rows.h"
#include "grid_fixture.h"
#include "platform/sys/runtime.h"

#include <QApplication>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

constexpr int kRows = 23;

class GridPagingTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Parts (ID INTEGER, Code VARCHAR(20), Price DOUBLE PRECISION, "
                                                   "Note VARCHAR(20))")));
        // Codes repeat, so the order needs the ID to give every row one place; the IDs are
        // stored out of order.
        for (int i = 1; i <= kRows; ++i) {
            const int id = (i * 7) % kRows + 1;
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Parts (ID, Code, Price, Note) VALUES (?, ?, ?, ?)"),
                                        {id, QStringLiteral("K%1").arg(id % 4), id * 1.25, QStringLiteral("n%1").arg(id)}));
            expected.append({QStringLiteral("K%1").arg(id % 4), id});
        }
        std::sort(expected.begin(), expected.end());
    }

    static void layOut(FlexGrid &grid)
    {
        grid.SetCols(4);
        grid.SetFixedCols(1);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        const QStringList keys{QString(), QStringLiteral("Code"), QStringLiteral("ID"), QStringLiteral("Price")};
        for (int c = 1; c < keys.size(); ++c)
            grid.SetColKey(c, keys.at(c));
        grid.SetColDataType(2, flex::TypeLong);
        grid.SetColDataType(3, flex::TypeDouble);
    }

    mdlGridEx::PagedQuery query(int firstPage) const
    {
        mdlGridEx::PagedQuery q;
        q.Sql = QStringLiteral("Select * From Parts Where ID > ? Order By Code, ID");
        q.Unordered = QStringLiteral("Select * From Parts Where ID > ?");
        q.Values = {0};
        q.FirstPage = firstPage;
        return q;
    }

    // One order of a table's rows: the keys its pages start after, and its ORDER BY.
    struct OrderCase {
        const char *name;
        QVector<mdlGridEx::PageKey> keys;
        QString order;
    };

    // The rows of `table` with an ID above 0 in the order of `c`, the first page `firstPage` rows.
    static mdlGridEx::PagedQuery ordered(const QString &table, const OrderCase &c, int firstPage)
    {
        mdlGridEx::PagedQuery q;
        q.Unordered = QStringLiteral("Select * From %1 Where ID > ?").arg(table);
        q.Sql = q.Unordered + QStringLiteral(" Order By ") + c.order;
        q.Values = {0};
        q.Keys = c.keys;
        q.FirstPage = firstPage;
        return q;
    }

    // The (code, ID) of every row the grid holds, and whether column 0 numbers them 1, 2, ...
    static QList<QPair<QString, int>> held(const FlexGrid &grid)
    {
        QList<QPair<QString, int>> rows;
        for (int r = grid.FixedRows(); r < grid.LoadedRows(); ++r)
            rows.append({grid.TextMatrix(r, 1), grid.TextMatrix(r, 2).toInt()});
        return rows;
    }
    static bool numbered(const FlexGrid &grid)
    {
        for (int r = grid.FixedRows(); r < grid.LoadedRows(); ++r)
            if (grid.TextMatrix(r, 0) != QString::number(r - grid.FixedRows() + 1))
                return false;
        return true;
    }

    QList<QPair<QString, int>> expected;
};

TEST_P(GridPagingTest, PagesComeInOrderEachAsLargeAsWhatIsInAndTheHookSeesEachOnce)
{
    FlexGrid grid;
    layOut(grid);
    mdlGridEx::PagedQuery q = query(5);
    QList<QPair<int, int>> pages;
    q.OnRows = [&pages](FlexGrid &, int first, int last) { pages.append({first, last}); };
    const mdlGridEx::PagedStart start = mdlGridEx::LoadGridPaged(grid, *gDbSys, q);
    ASSERT_TRUE(start.Ok) << start.Error.toStdString();
    EXPECT_TRUE(start.More);
    EXPECT_GE(start.Field(QStringLiteral("price")), 0);
    EXPECT_TRUE(start.Numeric.value(start.Field(QStringLiteral("PRICE"))));
    EXPECT_FALSE(start.Numeric.value(start.Field(QStringLiteral("note"))));
    EXPECT_EQ(grid.LoadedRows(), 1 + 5);
    EXPECT_TRUE(grid.HasMoreRows());

    // 5 in: the next page asks for 5; then 10, then the 3 left.
    for (const int after : {10, 20, kRows}) {
        grid.Model().FetchMoreRows();
        EXPECT_EQ(grid.LoadedRows(), 1 + after);
    }
    EXPECT_FALSE(grid.HasMoreRows());
    EXPECT_EQ(held(grid), expected);
    EXPECT_TRUE(numbered(grid));
    EXPECT_EQ(pages, (QList<QPair<int, int>>{{1, 5}, {6, 10}, {11, 20}, {21, 23}}));
    EXPECT_EQ(grid.ColWidth(0), 375);

    // A result that fits the first page leaves nothing to come.
    const mdlGridEx::PagedStart whole = mdlGridEx::LoadGridPaged(grid, *gDbSys, query(kRows + 1));
    EXPECT_FALSE(whole.More);
    EXPECT_FALSE(grid.HasMoreRows());
    EXPECT_EQ(held(grid), expected);
}

// Whatever needs the whole result reads the rest first, so it works on every row and the pages
// read after a change of the held rows neither repeat nor skip one.
TEST_P(GridPagingTest, CommandsOnTheWholeResultReadTheRestFirst)
{
    struct Case {
        const char *name;
        std::function<void(FlexGrid &)> command;
        std::function<void(QList<QPair<QString, int>> &)> effect;
    };
    const QString last = expected.last().first;
    const int lastId = expected.last().second;
    const std::vector<Case> cases{
        {"Rows", [](FlexGrid &g) { (void)g.Rows(); }, [](auto &) {}},
        {"FindRow", [lastId](FlexGrid &g) { EXPECT_EQ(g.FindRow(QString::number(lastId), -1, 2), kRows); }, [](auto &) {}},
        {"Sort", [](FlexGrid &g) { g.Sort(2, Qt::DescendingOrder); },
         [](auto &rows) { std::sort(rows.begin(), rows.end(), [](auto &a, auto &b) { return a.second > b.second; }); }},
        {"RemoveItem", [](FlexGrid &g) { g.RemoveItem(1); }, [](auto &rows) { rows.removeFirst(); }},
        {"AddItem", [](FlexGrid &g) { g.AddItem(QStringLiteral("\tZ9\t99\t1")); },
         [](auto &rows) { rows.append({QStringLiteral("Z9"), 99}); }},
        {"ShowCell", [](FlexGrid &g) { g.ShowCell(kRows, 1); }, [](auto &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        layOut(grid);
        ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, query(4)).More);
        ASSERT_EQ(grid.LoadedRows(), 1 + 4);
        c.command(grid);
        EXPECT_FALSE(grid.HasMoreRows());
        QList<QPair<QString, int>> want = expected;
        c.effect(want);
        EXPECT_EQ(held(grid), want);
    }
    EXPECT_EQ(last, expected.last().first);
}

TEST_P(GridPagingTest, EmptyingTheGridDropsTheRestAndAFailingStatementLeavesItEmpty)
{
    FlexGrid grid;
    layOut(grid);
    ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, query(4)).More);
    grid.SetRows(grid.FixedRows());
    EXPECT_FALSE(grid.HasMoreRows());
    EXPECT_EQ(grid.Rows(), 1);

    ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, query(4)).More);
    mdlGridEx::PagedQuery bad = query(4);
    bad.Sql = QStringLiteral("Select * From NoSuchParts Where ID > ? Order By ID");
    const mdlGridEx::PagedStart start = mdlGridEx::LoadGridPaged(grid, *gDbSys, bad);
    EXPECT_FALSE(start.Ok);
    EXPECT_FALSE(start.Error.isEmpty());
    EXPECT_FALSE(grid.HasMoreRows());
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_P(GridPagingTest, TheViewAsksForTheNextPageWhenItScrollsToTheEnd)
{
    FlexGrid grid;
    layOut(grid);
    grid.resize(400, 120);
    grid.show();
    ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, query(4)).More);
    QApplication::processEvents();
    const int before = grid.LoadedRows();
    EXPECT_LT(before, 1 + kRows);
    for (int turn = 0; turn < kRows && grid.HasMoreRows(); ++turn) {
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_FALSE(grid.HasMoreRows());
    EXPECT_EQ(held(grid), expected);
    EXPECT_TRUE(numbered(grid));
}

TEST_P(GridPagingTest, TheTotalOfAPagedResultIsTheTotalOfAllItsRows)
{
    FlexGrid grid;
    layOut(grid);
    FlexGrid sum;
    sum.SetCols(4);
    sum.SetRows(1);
    const mdlGridEx::PagedQuery q = query(4);
    const mdlGridEx::PagedStart start = mdlGridEx::LoadGridPaged(grid, *gDbSys, q);
    ASSERT_TRUE(start.More);
    ASSERT_TRUE(mdlGridEx::GridSumRowBySql(grid, sum, *gDbSys, q, start));
    EXPECT_EQ(grid.LoadedRows(), 1 + 4) << "the total read no row";
    QStringList bySql;
    for (int c = 0; c < sum.Cols(); ++c)
        bySql << sum.TextMatrix(0, c);
    double all = 0;
    for (const auto &row : expected)
        all += row.second * 1.25;
    EXPECT_EQ(bySql.value(3), vb::NumText(all));
    // The same row the rows themselves give, once they are all in.
    mdlGridEx::GridSumRow(grid, sum);
    QStringList byRows;
    for (int c = 0; c < sum.Cols(); ++c)
        byRows << sum.TextMatrix(0, c);
    EXPECT_EQ(bySql, byRows);

    // An expression for a column replaces its field's sum; a summed column over a text field
    // cannot be summed by the engine.
    ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, q).More);
    ASSERT_TRUE(mdlGridEx::GridSumRowBySql(grid, sum, *gDbSys, q, start,
                                           {{QStringLiteral("Price"), QStringLiteral("SUM(ID)")}}));
    EXPECT_EQ(sum.TextMatrix(0, 3), QString::number(kRows * (kRows + 1) / 2));
    grid.SetColKey(3, QStringLiteral("Note"));
    EXPECT_FALSE(mdlGridEx::GridSumRowBySql(grid, sum, *gDbSys, q, start));
}

// Rows another user adds or removes while the pages come in: each page starts after the last
// row's keys, so every row that was there throughout shows exactly once, in order, whatever the
// order's directions and empty values.
TEST_P(GridPagingTest, RowsChangedBetweenPagesNeitherRepeatNorSkipOthers)
{
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Lots (ID INTEGER, Code VARCHAR(20), Qty DOUBLE PRECISION)")));
    const QStringList codes{QStringLiteral("K2"), QString(), QStringLiteral("K1"), QStringLiteral("K3"), QStringLiteral("K2")};
    const auto insert = [](int id, const QString &code, const QVariant &qty) {
        return gDbSys->Execute(QStringLiteral("INSERT INTO Lots (ID, Code, Qty) VALUES (?, ?, ?)"),
                               {id, code.isNull() ? QVariant() : QVariant(code), qty});
    };
    const std::vector<OrderCase> cases{
        {"code, ID", {{QStringLiteral("Code"), false}, {QStringLiteral("ID"), false}}, QStringLiteral("Code, ID")},
        {"code descending, ID", {{QStringLiteral("Code"), true}, {QStringLiteral("ID"), false}}, QStringLiteral("Code Desc, ID")},
        {"quantity descending, code, ID descending",
         {{QStringLiteral("Qty"), true}, {QStringLiteral("Code"), false}, {QStringLiteral("ID"), true}},
         QStringLiteral("Qty Desc, Code, ID Desc")},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM Lots")));
        // 40 rows with repeated and empty codes and quantities; every fourth goes while the list
        // pages in, the others stay.
        QList<int> doomed;
        QSet<int> staying;
        for (int id = 1; id <= 40; ++id) {
            const QVariant qty = id % 3 == 0 ? QVariant() : QVariant(double(id % 5));
            ASSERT_TRUE(insert(id, codes.at(id % codes.size()), qty));
            if (id % 4 == 0)
                doomed << id;
            else
                staying.insert(id);
        }
        FlexGrid grid;
        layOut(grid);
        ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, ordered(QStringLiteral("Lots"), c, 3)).More);
        // Between pages: two rows go (some shown already, some not), two come (sorting anywhere).
        int added = 1000;
        while (grid.HasMoreRows()) {
            for (int i = 0; i < 2 && !doomed.isEmpty(); ++i) {
                const int id = i == 0 ? doomed.takeFirst() : doomed.takeLast();
                ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM Lots WHERE ID = ?"), {id}));
            }
            for (int i = 0; i < 2; ++i, ++added)
                ASSERT_TRUE(insert(added, codes.at(added % codes.size()), added % 2 ? QVariant() : QVariant(double(added % 7))));
            grid.Model().FetchMoreRows();
        }
        QList<int> shown;
        QSet<int> seen;
        for (const auto &row : held(grid)) {
            EXPECT_FALSE(seen.contains(row.second)) << "row " << row.second << " shown twice";
            seen.insert(row.second);
            if (staying.contains(row.second))
                shown << row.second;
        }
        // The rows that stayed, in the engine's own order of the rows as they are now.
        QList<int> want;
        const auto rs = gDbSys->OpenReadOnly(QStringLiteral("Select ID From Lots Where ID <= 40 Order By ") + c.order);
        ASSERT_TRUE(rs);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            if (staying.contains(rs->Field(0).toInt()))
                want << rs->Field(0).toInt();
        EXPECT_EQ(want.size(), staying.size());
        EXPECT_EQ(shown, want);
        EXPECT_TRUE(numbered(grid));
    }
}

// The program's codes and names compare without case and in pinyin order, and its moments are
// read back as dates: a page read after the last row's keys must compare them as the order
// sorts them, so the pages together are the engine's own order, ties of one spelling in another
// case and of one moment among them.
TEST_P(GridPagingTest, PagesByCaseBlindNamesAndMomentsFollowTheEnginesOwnOrder)
{
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE Marks (ID INTEGER, Name CITEXT COLLATE zhci, Made TIMESTAMP)")));
    const QStringList names{QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("张三"), QString(),
                            QStringLiteral("Abc"), QString(""),          QStringLiteral("b"),    QStringLiteral("李四"),
                            QStringLiteral("B")};
    for (int id = 1; id <= 40; ++id) {
        const QString name = names.at(id % names.size());
        const QVariant made = id % 7 == 0 ? QVariant() : QVariant(QDateTime(QDate(2026, 3, 1 + id % 3), QTime(id % 2 * 9, 0)));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO Marks (ID, Name, Made) VALUES (?, ?, ?)"),
                                    {id, name.isNull() ? QVariant() : QVariant(name), made}));
    }
    const std::vector<OrderCase> cases{
        {"name, ID", {{QStringLiteral("Name"), false}, {QStringLiteral("ID"), false}}, QStringLiteral("Name, ID")},
        {"name descending, moment, ID",
         {{QStringLiteral("Name"), true}, {QStringLiteral("Made"), false}, {QStringLiteral("ID"), false}},
         QStringLiteral("Name Desc, Made, ID")},
        {"moment descending, name, ID descending",
         {{QStringLiteral("Made"), true}, {QStringLiteral("Name"), false}, {QStringLiteral("ID"), true}},
         QStringLiteral("Made Desc, Name, ID Desc")},
    };
    for (const OrderCase &c : cases) {
        QList<int> want;
        const auto rs = gDbSys->OpenReadOnly(QStringLiteral("Select ID From Marks Order By ") + c.order);
        ASSERT_TRUE(rs);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            want << rs->Field(0).toInt();
        for (const int page : {1, 2, 5}) {
            SCOPED_TRACE(std::string(c.name) + ", pages of " + std::to_string(page));
            FlexGrid grid;
            layOut(grid);
            ASSERT_TRUE(mdlGridEx::LoadGridPaged(grid, *gDbSys, ordered(QStringLiteral("Marks"), c, page)).More);
            while (grid.HasMoreRows())
                grid.Model().FetchMoreRows();
            QList<int> shown;
            for (const auto &row : held(grid))
                shown << row.second;
            EXPECT_EQ(shown, want);
        }
    }
}

INSTANTIATE_ENGINES(GridPagingTest);

} // namespace
