// Importing selected rows of an import grid into a goods-line grid, by code or by columns.
#include "goods/goods_fixture.h"

#include "bills/model/cls_mtl.h"
#include "import/grid_copy.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"

#include <QColor>

namespace {

// Runs mdlSystem::GridCopySrcToDst on small grids built in memory and checks the message it
// returns, the rows added to the target and the marks left on the source. Columns are found by
// key, so a source and a target may list them in a different order. Both kinds of grid keep row 0
// as the fixed header and column 0 without a key, so data starts at row 1, column 1.
class GridCopy : public GoodsTest
{
protected:
    static std::unique_ptr<FlexGrid> gridOf(std::initializer_list<const char *> keys, int rows = 1)
    {
        auto grid = std::make_unique<FlexGrid>();
        // One column more than the keys, because keys are set from column 1: four keys give five
        // columns.
        grid->SetCols(int(keys.size()) + 1);
        grid->SetRows(rows);
        grid->SetFixedRows(1);
        int col = 1;
        for (const char *key : keys)
            grid->SetColKey(col++, QString::fromLatin1(key));
        return grid;
    }
    // An import grid with one row per entry of `rows` (cells in key order), all selected.
    static std::unique_ptr<FlexGrid> importOf(std::initializer_list<const char *> keys, const std::vector<QStringList> &rows)
    {
        auto grid = gridOf(keys, int(rows.size()) + 1);
        for (int r = 0; r < int(rows.size()); ++r) {
            // r starts at 0 but grid row 0 is the header, so rows[0] lands in row 1.
            grid->SetRowCells(r + 1, 1, rows[r]);
            grid->SetIsSelected(r + 1, true);
        }
        return grid;
    }
    static QString cell(const FlexGrid &grid, int row, const char16_t *key) { return grid.TextMatrix(row, grid.ColIndex(key)); }
};

TEST_P(GridCopy, MissingCodesAreListedDeselectedAndRed)
{
    auto src = importOf({"Code", "Amount"}, {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
    auto dst = gridOf({"Code", "Name", "Amount", "ID"});
    EXPECT_EQ(mdlSystem::GridCopySrcToDst(*src, *dst, true, QString(), 0, 0, true),
              QStringLiteral("成功导入0条记录!\r以下编码 a,b 在系统中的基本商品资料不存在，无法导入!"));
    // The header row alone is left, so neither code got a line.
    EXPECT_EQ(dst->Rows(), 1);
    for (int row : {1, 2}) {
        // Refused rows lose their selection, which is why the same call below finds nothing to
        // import.
        EXPECT_FALSE(src->IsSelected(row));
        EXPECT_EQ(src->Cell(flex::CellBackColor, row, 1).value<QColor>(), QColor(255, 0, 0));
    }
    // nothing selected: nothing to say
    EXPECT_EQ(mdlSystem::GridCopySrcToDst(*src, *dst, true, QString(), 0, 0, true), QString());
}

// A long list of unknown codes names the first hundred and counts them all.
TEST_P(GridCopy, ALongListOfMissingCodesNamesTheFirstHundred)
{
    std::vector<QStringList> rows;
    QStringList named;
    for (int i = 1; i <= 150; ++i) {
        // Padding to three digits gives X001 to X150, of which the first hundred go into the
        // expected text.
        rows.push_back({QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0'))});
        if (i <= 100)
            named << rows.back().first();
    }
    auto src = importOf({"Code"}, rows);
    auto dst = gridOf({"Code", "Name", "ID"});
    EXPECT_EQ(mdlSystem::GridCopySrcToDst(*src, *dst, true, QString(), 0, 0, false),
              QStringLiteral("成功导入0条记录!\r以下编码 ") + named.join(u',') + QStringLiteral("等共150个 在系统中的基本商品资料不存在，无法导入!"));
}

TEST_P(GridCopy, ByCodeTakesTheGoodsAndRefusesRepeats)
{
    addGoods(1, QStringLiteral("A1"), {{QStringLiteral("CostPrice"), 2.5}});
    // The first code carries a leading space and a line feed yet must match A1; the second row
    // repeats that code and must be refused.
    auto src = importOf({"CLCode", "Amount", "Remark"},
                        {{QStringLiteral(" A1\n"), QStringLiteral("3"), QStringLiteral("急")}, {QStringLiteral("A1"), QStringLiteral("4"), QString()}});
    auto dst = gridOf({"Code", "Name", "Amount", "Remark", "ID"});
    EXPECT_EQ(mdlSystem::GridCopySrcToDst(*src, *dst, true, QString(), 0, 0, true),
              QStringLiteral("成功导入1条记录!\r以下编码 A1 已经存在，不能重复导入!"));
    ASSERT_EQ(dst->Rows(), 2);
    EXPECT_EQ(cell(*dst, 1, u"Code"), QStringLiteral("A1"));
    EXPECT_EQ(cell(*dst, 1, u"Name"), QStringLiteral("商品A1"));
    auto line = dst->RowObject<clsMtl>(1);
    ASSERT_TRUE(line);
    // The amount stays at the first row's 3: the refused repeat neither replaces it with 4 nor
    // adds up to 7.
    EXPECT_EQ(line->Amount(), 3);
    EXPECT_EQ(line->Remark, QStringLiteral("急"));
}

TEST_P(GridCopy, ColumnWiseRowsTakeTemporaryIDsBelowTheTable)
{
    exec(QStringLiteral("CREATE TABLE T_Lines (ID INTEGER NOT NULL PRIMARY KEY)"));
    struct Case
    {
        int smallest;
        QStringList ids;
    };
    // Temporary IDs count down from below both zero and the smallest stored ID: with -5 stored the
    // first is -6, with 12 stored it is -1.
    for (const Case &c : {Case{-5, {QStringLiteral("-6"), QStringLiteral("-7"), QStringLiteral("-8")}},
                          Case{12, {QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("-3")}}}) {
        exec(QStringLiteral("DELETE FROM T_Lines"));
        exec(QStringLiteral("INSERT INTO T_Lines (ID) VALUES (?), (40)"), {c.smallest});
        // Extra has no column in the target, and the rows must come in without it.
        auto src = importOf({"Name", "Amount", "Extra"}, {{QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("x")},
                                                          {QStringLiteral("乙"), QStringLiteral("2"), QStringLiteral("y")},
                                                          {QStringLiteral("丙"), QStringLiteral("3"), QStringLiteral("z")}});
        auto dst = gridOf({"Name", "Amount", "ID"});
        EXPECT_EQ(mdlSystem::GridCopySrcToDst(*src, *dst, false, QStringLiteral("T_Lines"), 77, 0, false),
                  QStringLiteral("成功导入3条记录!"));
        QStringList ids;
        for (int r = 1; r < dst->Rows(); ++r) {
            ids << cell(*dst, r, u"ID");
            // The cell and the line object behind the row must carry the same ID.
            EXPECT_EQ(dst->RowObject<clsMtl>(r)->ID, cell(*dst, r, u"ID").toInt());
            EXPECT_EQ(dst->RowObject<clsMtl>(r)->ObjID, 77);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(cell(*dst, 2, u"Name"), QStringLiteral("乙"));
    }
}

TEST_P(GridCopy, PastingCodesReadsAllTheirGoodsInOneQuery)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= 200; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        addGoods(i, code, {{QStringLiteral("CostPrice"), double(i)}});
        // Amounts run from 1 to 7; row 57 has 57 % 7 + 1 = 2 and row 200 has 5.
        rows.push_back({code, QString::number(i % 7 + 1)});
    }
    auto src = importOf({"Code", "Amount"}, rows);
    auto dst = gridOf({"Code", "Name", "Amount", "Price", "ID"});
    // Taken after the goods are added, so that their inserts do not count toward the one statement
    // allowed for the copy.
    const quint64 before = gDbData->Statements();
    EXPECT_EQ(mdlSystem::GridCopySrcToDst(*src, *dst, true, QString(), 0, 0, false), QStringLiteral("成功导入200条记录!"));
    EXPECT_EQ(gDbData->Statements() - before, 1u);
    ASSERT_EQ(dst->Rows(), 201);
    for (const int r : {1, 57, 200}) {
        const auto line = dst->RowObject<clsMtl>(r);
        ASSERT_TRUE(line) << r;
        EXPECT_EQ(line->Code, QStringLiteral("P%1").arg(r, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(line->Amount(), r % 7 + 1);
        EXPECT_EQ(cell(*dst, r, u"Name"), QStringLiteral("商品") + line->Code);
    }
}

INSTANTIATE_ENGINES(GridCopy);

} // namespace
