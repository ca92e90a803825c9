// The totals row under a bill's lines, from the lines themselves: goods lines through what their
// columns show, keyed lines by their values, code rows by their units.

#include "bills/lines/line_sum_row.h"
#include "bills/model/cls_mtl.h"
#include "core/globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using mdlLineEdit::SumColumn;

// Column 0 is the line number; the name column is the first shown one.
std::vector<SumColumn> layout(bool allHidden = false)
{
    // Each column has a key, whether it is summed, and whether it is hidden. The goods code is
    // hidden in both layouts, so the label goes to the name column. Columns that are not summed,
    // such as Price, give an empty cell. With allHidden no column from 1 on is left to carry the
    // label.
    return {{QString(), false, false},
            {QStringLiteral("CLCode"), false, true},
            {QStringLiteral("CLName"), false, allHidden},
            {QStringLiteral("Amount"), true, allHidden},
            {QStringLiteral("Price"), false, allHidden},
            {QStringLiteral("SumP"), true, allHidden},
            {QStringLiteral("SumLR"), true, allHidden},
            {QStringLiteral("SumCost"), true, allHidden},
            {QStringLiteral("SumLRRate"), true, allHidden},
            {QStringLiteral("K12"), false, allHidden},
            {QStringLiteral("Remark"), true, allHidden},
            {QStringLiteral("NoSuchMember"), true, allHidden}};
}

// The discount is 1, so profit is quantity × price less cost: line(1, 1.006, 0.5) earns 0.506.
std::shared_ptr<clsMtl> line(double amount, double price, double cost)
{
    auto m = std::make_shared<clsMtl>();
    m->Code = QStringLiteral("G01");
    m->SetOriginPrice(price);
    m->SetAgio(1);
    m->SetAmount(amount);
    m->CostPrice = cost;
    // Size 12 holds 3, yet the expected rows leave K12 empty, because the layout does not mark
    // that column as summed.
    m->SizeAmounts.insert(12, 3);
    return m;
}

// The search for the label's column starts at 1, which passes over the line number. The row
// builder asks for a total by column key, and the lambda answers from the goods lines.
QStringList goodsRow(const MtlLines &lines, const std::vector<SumColumn> &columns, bool anyRows)
{
    return mdlLineEdit::SumRowCells(columns, 1, anyRows,
                                    [&](const QString &key) { return mdlLineEdit::GoodsColumnSum(lines, key); });
}

// The money decimals are a global that decides how amounts are rounded, so they are fixed at 2 for
// each test and restored afterwards.
class LineSumRow : public testing::Test
{
protected:
    void SetUp() override
    {
        savedMoneyLen = glngMoneyLen;
        glngMoneyLen = 2;
    }
    void TearDown() override { glngMoneyLen = savedMoneyLen; }
    int savedMoneyLen = 0;
};

TEST_F(LineSumRow, GoodsTotalsAddUpWhatTheLinesShow)
{
    // The remark "7" is counted as a number, and the empty remark of the other line as 0, so the
    // remark column adds up to 7.
    auto remarked = line(1, 1.006, 0.5);
    remarked->Remark = QStringLiteral("7");
    // Each amount shows at the money decimals (1.01), so the row adds 1.01 twice, not 2.012.
    const MtlLines two{line(1, 1.006, 0.5), nullptr, remarked};
    // With no cost there is nothing to divide by. The profit is 4 × 2.5 = 10, and the rate cell
    // shows 0, the sum of the lines' own rates.
    const MtlLines noCost{line(4, 2.5, 0)};
    struct Case
    {
        const char *name;
        MtlLines lines;
        bool anyRows;
        bool allHidden;
        QStringList expected;
    };
    // The rate is worked out from the totals, not added up: profit 0.506 × 2 = 1.012 over cost 1
    // gives 101.2, where adding both lines' rates would give 202.4. Profit is summed unrounded,
    // unlike the amounts. A column without a matching member totals 0, and hidden columns are
    // still summed.
    const std::vector<Case> cases{
        {"two lines", two, true, false,
         {"", "", "合计：", "2", "", "2.02", "1.012", "1", "101.2", "", "7", "0"}},
        {"no cost keeps the rates' own sum", noCost, true, false,
         {"", "", "合计：", "4", "", "10", "10", "0", "0", "", "0", "0"}},
        {"a row without a line is still a row", {}, true, false,
         {"", "", "合计：", "0", "", "0", "0", "0", "0", "", "0", "0"}},
        {"no rows: zeros, no label", {}, false, false, {"", "", "", "0", "", "0", "0", "0", "0", "", "0", "0"}},
        {"every column hidden: no label", two, true, true,
         {"", "", "", "2", "", "2.02", "1.012", "1", "101.2", "", "7", "0"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(goodsRow(c.lines, layout(c.allHidden), c.anyRows), c.expected) << c.name;
}

TEST_F(LineSumRow, KeyedLinesAndCodeRowsAddUpTheirNumbers)
{
    // 40 + 60.5 plus an empty text counted as 0 gives 100.5. The column is found although the key
    // is asked for in lower case, and a key no line has gives 0.
    KeyedLines fees(3);
    fees[0].Append(QStringLiteral("BCSFMoney"), QStringLiteral("40"));
    fees[1].Append(QStringLiteral("BCSFMoney"), QStringLiteral("60.5"));
    fees[2].Append(QStringLiteral("BCSFMoney"), QString());
    EXPECT_DOUBLE_EQ(mdlLineEdit::KeyedColumnSum(fees, QStringLiteral("bcsfmoney")), 100.5);
    EXPECT_DOUBLE_EQ(mdlLineEdit::KeyedColumnSum(fees, QStringLiteral("Other")), 0);

    // All four rows add up to 2 + 5 + 1.5 + 9 = 17.5. For code "A" only 2 + 1.5 = 3.5 count, since
    // the row under "a" is another code.
    const mdlJxc::AntiCodeRows codes{{QStringLiteral("A"), QString(), QStringLiteral("F1"), 2},
                                     {QStringLiteral("B"), QString(), QStringLiteral("F2"), 5},
                                     {QStringLiteral("A"), QString(), QStringLiteral("F3"), 1.5},
                                     {QStringLiteral("a"), QString(), QStringLiteral("F4"), 9}};
    EXPECT_DOUBLE_EQ(mdlLineEdit::CodeColumnSum(codes, QStringLiteral("Amount")), 17.5);
    EXPECT_DOUBLE_EQ(mdlLineEdit::CodeColumnSum(codes, QStringLiteral("CLCode")), 0);
    EXPECT_DOUBLE_EQ(mdlLineEdit::CodeUnitsOf(codes, QStringLiteral("A")), 3.5); // goods codes with case
    EXPECT_DOUBLE_EQ(mdlLineEdit::CodeUnitsOf(codes, QStringLiteral("C")), 0);

    // Here the goods code is shown, so the label lands on it. Column 0 is shown too but lies
    // before the start of the search.
    const std::vector<SumColumn> columns{{QString(), false, false},
                                         {QStringLiteral("CLCode"), false, false},
                                         {QStringLiteral("Amount"), true, false}};
    EXPECT_EQ(mdlLineEdit::SumRowCells(columns, 1, true,
                                       [&](const QString &key) { return mdlLineEdit::CodeColumnSum(codes, key); }),
              (QStringList{"", "合计：", "17.5"}));
}

} // namespace
