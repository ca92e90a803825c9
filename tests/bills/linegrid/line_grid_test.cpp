// Goods lines shown by grid rows: the row shows its line, and an entry goes into the line.

#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "core/globals.h"
#include "bills/linegrid/line_grid.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "testkit/testkit.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QPalette>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

// Ties one clsMtl to a grid row and checks the link from both ends. A test builds a grid with
// gridOf, binds a line to a row with UpdateMtlToGrid, then reads or writes cells by column key and
// compares the cell text with the line's members. The row holds the very object the test holds, so
// a sum follows a later change of amount or price without a second write. Two things outside the
// grid take part: the global glngMoneyLen, which sets the rounding of sums, and the program
// folder's log, whose lines are counted to tell a reported failure from a silent one.
class GoodsGridRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // program folder.
        ASSERT_TRUE(program.isValid());
        QDir(program.path()).mkpath(QStringLiteral("Log"));
        savedMoneyLen = glngMoneyLen;
    }
    // Runs after a failed ASSERT too, so a test that changes the rounding of money can't alter the
    // sums expected by later tests in the same process.
    void TearDown() override { glngMoneyLen = savedMoneyLen; }

    // A grid whose columns 1... carry `keys`; column 0 holds the line number.
    static std::unique_ptr<FlexGrid> gridOf(std::initializer_list<const char *> keys, int rows = 6, int fixedRows = 1)
    {
        auto grid = std::make_unique<FlexGrid>();
        // One column more than there are keys, because column 0 is kept for the line number.
        grid->SetCols(int(keys.size()) + 1);
        grid->SetRows(rows);
        grid->SetFixedRows(fixedRows);
        int col = 1;
        for (const char *key : keys)
            grid->SetColKey(col++, QString::fromLatin1(key));
        return grid;
    }
    static QString cell(const FlexGrid &grid, int row, const char *key)
    {
        return grid.TextMatrix(row, grid.ColIndex(QString::fromLatin1(key)));
    }
    // Takes the path of a typed entry. While no line is behind the row the text stays in the cell;
    // once a line is bound, the same call changes the line's member.
    static void setCell(FlexGrid &grid, int row, const char *key, const QString &text)
    {
        grid.SetTextMatrix(row, grid.ColIndex(QString::fromLatin1(key)), text);
    }
    // A cell that was never coloured compares equal to a default QColor(), which is how the tests
    // state "no mark".
    static QColor back(const FlexGrid &grid, int row, int col)
    {
        return grid.Cell(flex::CellBackColor, row, col).value<QColor>();
    }
    // Counts line breaks, so an entry that spans several lines would count more than once.
    int logLines() const { return int(program.log().count(QLatin1Char('\n'))); }

    testkit::ProgramFolder program;
    int savedMoneyLen = 0;
};

// ---- line to row -------------------------------------------------------------------------------

TEST_F(GoodsGridRow, LineNumberFollowsTheFixedRowsAndColumnZeroIsNeverAKey)
{
    auto grid = gridOf({"Code", "Amount"});
    auto line = std::make_shared<clsMtl>();
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
    // The same line may stand behind two rows at once; each row still shows its own number.
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 5, false));
    EXPECT_EQ(grid->TextMatrix(1, 0), "1");
    EXPECT_EQ(grid->TextMatrix(5, 0), "5");
    EXPECT_EQ(grid->RowObject<clsMtl>(5).get(), line.get()); // the line itself, not a copy

    // The number is the row less the fixed rows, plus one: row 5 gives 5 with one fixed row, and 5
    // - 2 + 1 = 4 with two. Column 0 also carries the key "Name" here, yet shows 4 and not the
    // line's name.
    auto twoFixed = gridOf({"Code"}, 6, 2);
    twoFixed->SetColKey(0, QStringLiteral("Name"));
    line->name = QStringLiteral("螺丝");
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(twoFixed->Model(), line, 5, false));
    EXPECT_EQ(twoFixed->TextMatrix(5, 0), "4");
}

TEST_F(GoodsGridRow, MembersAreWrittenUnderTheirKeys)
{
    // Code and CLCode are two keys for one member, as are Name and CLName, so a layout may use
    // either or both.
    auto grid = gridOf({"ID", "CLCode", "CLName", "Code", "Name", "Amount", "PDAmount", "QMAmount", "Price", "Agio",
                        "JS", "PerJS", "MtlType", "RelBillDate", "XFDate", "CusVal2"});
    auto line = std::make_shared<clsMtl>();
    line->ID = 17;
    line->Code = QStringLiteral("G1");
    line->name = QStringLiteral("螺丝");
    line->SetAmount(3);
    line->PDAmount = 10;
    // A decoy: the column is worked out as 10 - 3 = 7, so 99 must not appear.
    line->QMAmount = 99;
    line->SetCJPrice(12.345678);
    line->JS = 0;
    // Text that can't be read as a date is shown as it stands, neither blanked nor reported as a
    // failed write.
    line->RelBillDate = QStringLiteral("not a date");
    line->XFDate = QString();
    line->CusVal2 = 1e20;
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 2, false));

    EXPECT_EQ(cell(*grid, 2, "ID"), "17");
    EXPECT_EQ(cell(*grid, 2, "CLCode"), "G1");
    EXPECT_EQ(cell(*grid, 2, "Code"), "G1");
    EXPECT_EQ(cell(*grid, 2, "CLName"), "螺丝");
    EXPECT_EQ(cell(*grid, 2, "QMAmount"), "7"); // counted minus the difference, not the member
    EXPECT_EQ(cell(*grid, 2, "Price"), "12.3457");
    EXPECT_EQ(cell(*grid, 2, "Agio"), "1");
    EXPECT_EQ(cell(*grid, 2, "JS"), "0"); // read before PerJS sets it to 1
    // Reading this column can change the line: a JS of 0 becomes 1 in the member itself. The order
    // of the checks on JS and PerJS therefore matters.
    EXPECT_EQ(cell(*grid, 2, "PerJS"), "3");
    EXPECT_EQ(line->JS, 1);
    EXPECT_EQ(cell(*grid, 2, "MtlType"), "0");
    EXPECT_EQ(cell(*grid, 2, "RelBillDate"), "not a date");
    EXPECT_EQ(cell(*grid, 2, "XFDate"), "");
    EXPECT_EQ(cell(*grid, 2, "CusVal2"), "1E+20");

    // This type alone turns PerJS to 0; the amount is still 3 and JS still 1.
    line->MtlType = 7;
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 2, false));
    EXPECT_EQ(cell(*grid, 2, "PerJS"), "0");
}

TEST_F(GoodsGridRow, SumsFollowTheLineAndTheTailSplitsUnits)
{
    // No decimals for money, so 12.345678 * 30 = 370.37034 shows as 370. The price columns don't
    // follow this setting.
    glngMoneyLen = 0;
    auto grid = gridOf({"Amount", "UBAmount", "UAmount1", "Price", "SumP", "UPrice1", "Cess", "SumCost"});
    auto line = std::make_shared<clsMtl>();
    line->SetCJPrice(12.345678);
    line->SetAmount(30);
    line->SetFZUnit(QStringLiteral("箱=12"));
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
    EXPECT_EQ(cell(*grid, 1, "Price"), "12.3457");
    EXPECT_EQ(cell(*grid, 1, "SumP"), "370");
    EXPECT_EQ(cell(*grid, 1, "UAmount1"), "0"); // the units are split by the tail only

    // With 12 pieces to the larger unit, 30 pieces split into 2 whole units and 6 left over. The
    // unit price is the unrounded 12.345678 * 12 = 148.148136; starting from the shown 12.3457
    // would give another figure.
    mdlMtl::UpdateTailGridByRow(grid->Model(), 1);
    EXPECT_EQ(cell(*grid, 1, "UAmount1"), "2");
    EXPECT_EQ(cell(*grid, 1, "UBAmount"), "6");
    EXPECT_EQ(cell(*grid, 1, "UPrice1"), "148.148136");
    EXPECT_EQ(cell(*grid, 1, "Cess"), "0");

    // Money rounds to glngMoneyLen decimals, halves to the even neighbour.
    const struct { double price; const char *sum; } cases[] = {{2.5, "2"}, {3.5, "4"}};
    for (const auto &c : cases) {
        // An amount of 1 makes the sum equal to the price, and 2.5 and 3.5 are exact in binary, so
        // the result depends on the tie rule alone. Rounding halves up would give 3 for the first
        // case.
        line->SetAmount(1);
        line->SetCJPrice(c.price);
        EXPECT_EQ(cell(*grid, 1, "SumP"), c.sum) << c.price;
    }
}

TEST_F(GoodsGridRow, RowMarksShowStateAndStay)
{
    const QColor mark(128, 228, 58);
    // Read from the running application's palette, so the expected shade follows the theme in use.
    const QColor shadow = QApplication::palette().color(QPalette::Dark);
    struct Case
    {
        const char *name;
        bool saved;
        int tdFlag;
        double amount;
        int editFlag;
        QColor first4; // columns 0 to 3
        QColor rest;   // column 4 on
    };
    // The cases fix the precedence of the marks. Not being stored colours the first four columns;
    // a cancelled or negative line gets the shadow there instead, even when it is not stored; an
    // edited line takes the mark across the whole row and beats the cancelled state.
    const Case cases[] = {
        {"stored", true, 0, 1, 0, QColor(), QColor()},
        {"not stored", false, 0, 1, 0, mark, QColor()},
        {"cancelled", false, 1, 1, 0, shadow, QColor()},
        {"negative", true, 0, -1, 0, shadow, QColor()},
        {"edited and cancelled", true, 1, 1, 1, mark, mark},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new grid, since a colour left by the case before would stay in the
        // row.
        auto grid = gridOf({"Code", "Name", "Amount", "Unit", "Remark"});
        auto line = std::make_shared<clsMtl>();
        line->IsSaved = c.saved;
        line->TDFlag = c.tdFlag;
        line->SetAmount(c.amount);
        line->EditFlag = c.editFlag;
        ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(back(*grid, 1, col), col < 4 ? c.first4 : c.rest) << col;
    }

    // A colour is never reset by a later write.
    auto grid = gridOf({"Code", "Name", "Amount"});
    // A new line starts as not stored, so the first write marks the row. Storing it and writing
    // again leaves the mark in place.
    auto line = std::make_shared<clsMtl>();
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
    line->IsSaved = true;
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
    EXPECT_EQ(back(*grid, 1, 2), mark);
}

TEST_F(GoodsGridRow, ExpiryDateFromTheBatchNumber)
{
    struct Case
    {
        const char *piHao;
        int useDate;
        const char *expDate;
        const char *shown;
    };
    // A batch number of eight or more characters that starts with a date gives the expiry: that
    // date plus UseDate in months. 2024-01-31 plus 1 month is cut to the last day of February, the
    // 29th in a leap year. A batch that is no date leaves the stored date, except that 1900-01-01
    // counts as no date and is blanked while 1901-01-01 stays.
    const Case cases[] = {
        {"20240115A", 6, "", "2024-07-15"},
        {"20240131X", 1, "", "2024-02-29"},
        {"2024011", 6, "1800-01-01", "1800-01-01"}, // 7 characters: neither recomputed nor tested
        {"LOT12345", 0, "1900-01-01", ""},
        {"LOT12345", 0, "1901-01-01", "1901-01-01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.piHao);
        auto grid = gridOf({"PiHao", "ExpDate"});
        auto line = std::make_shared<clsMtl>();
        line->PiHao = QString::fromLatin1(c.piHao);
        line->UseDate = c.useDate;
        line->ExpDate = QString::fromLatin1(c.expDate);
        // With true as the last argument the call works out the expiry as well. The result goes
        // into the line and not just the cell, so both are checked.
        ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, true));
        EXPECT_EQ(cell(*grid, 1, "ExpDate"), c.shown);
        EXPECT_EQ(line->ExpDate, c.shown);
    }
    // A batch number that is no date is not an error as long as the stored text is one.
    EXPECT_EQ(logLines(), 0);

    // Neither the batch nor the stored text is a date: logged, the line keeps its text.
    auto grid = gridOf({"ExpDate", "Amount"});
    auto line = std::make_shared<clsMtl>();
    line->PiHao = QStringLiteral("LOT12345");
    line->ExpDate = QStringLiteral("old");
    line->SetAmount(4);
    // The failed date doesn't fail the write: the call still returns true and the Amount column
    // after it is filled.
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, true));
    EXPECT_EQ(cell(*grid, 1, "ExpDate"), "old");
    EXPECT_EQ(cell(*grid, 1, "Amount"), "4");
    EXPECT_EQ(logLines(), 1);
    EXPECT_TRUE(program.log().contains(QStringLiteral("RefreshLineTail")));
}

TEST_F(GoodsGridRow, NothingToWriteOrNoLineBehindTheRow)
{
    auto grid = gridOf({"Code"});
    setCell(*grid, 1, "Code", QStringLiteral("keep"));
    // A null line is the one case here that returns false. Not even the line number is written.
    EXPECT_FALSE(mdlMtl::UpdateMtlToGrid(grid->Model(), nullptr, 1, true));
    EXPECT_EQ(cell(*grid, 1, "Code"), "keep");
    EXPECT_EQ(grid->TextMatrix(1, 0), "");

    // A row beyond the grid or a row without a line: passed over, nothing is logged.
    EXPECT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), std::make_shared<clsMtl>(), 40, false));
    mdlMtl::UpdateTailGridByRow(grid->Model(), 2);
    EXPECT_EQ(logLines(), 0);
    EXPECT_EQ(cell(*grid, 1, "Code"), "keep"); // a row without a line keeps its text
}

// ---- entries into the line ----------------------------------------------------------------------

TEST_F(GoodsGridRow, EntriesGoIntoTheLineAndComputedColumnsTakeNone)
{
    auto grid = gridOf({"Code", "CLName", "Name", "OrderNo", "Price", "SumP", "QMAmount", "Remark", "Amount", "PDAmount"});
    auto line = std::make_shared<clsMtl>();
    line->Unit = QStringLiteral("个"); // no column: kept
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 3, false));
    setCell(*grid, 3, "Code", QStringLiteral("A"));
    // Both name columns write the same member, so the order of these two entries decides the
    // result.
    setCell(*grid, 3, "CLName", QStringLiteral("甲"));
    setCell(*grid, 3, "Name", QStringLiteral("乙"));
    setCell(*grid, 3, "OrderNo", QStringLiteral("7"));
    setCell(*grid, 3, "Price", QStringLiteral("117"));
    setCell(*grid, 3, "Remark", QStringLiteral(" spaced "));
    setCell(*grid, 3, "Amount", QStringLiteral("2"));
    setCell(*grid, 3, "PDAmount", QStringLiteral("5"));
    // Entered after the price and amount, so an accepted entry would show as 1. The cells stay
    // computed: 2 * 117 = 234 and 5 - 2 = 3.
    setCell(*grid, 3, "SumP", QStringLiteral("1"));
    setCell(*grid, 3, "QMAmount", QStringLiteral("1"));
    EXPECT_EQ(line->Code, "A");
    EXPECT_EQ(line->name, "乙"); // the later of the two name columns
    EXPECT_EQ(line->OrderNo, 7);
    EXPECT_DOUBLE_EQ(line->Price(), 117); // the price entered is the deal price's
    EXPECT_EQ(line->Remark, " spaced ");
    EXPECT_EQ(line->Unit, "个");
    EXPECT_EQ(cell(*grid, 3, "SumP"), "234"); // computed: the entry is dropped
    EXPECT_EQ(cell(*grid, 3, "QMAmount"), "3");

    // A key in column 0 is never the line's.
    grid->SetColKey(0, QStringLiteral("Unit"));
    // The text stays in the cell as the line number and does not overwrite the unit set above.
    grid->SetTextMatrix(3, 0, QStringLiteral("3"));
    EXPECT_EQ(line->Unit, "个");
    EXPECT_EQ(grid->TextMatrix(3, 0), "3");
}

// A size column ("K" & size ID) shows the line's quantity of that size and takes entries into it.
TEST_F(GoodsGridRow, SizeColumnsHoldTheLinesQuantityOfEachSize)
{
    auto grid = gridOf({"Code", "K12", "K7", "Kx"});
    auto line = std::make_shared<clsMtl>();
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 2, false));
    EXPECT_EQ(cell(*grid, 2, "K12"), QString()); // never typed: blank
    setCell(*grid, 2, "K12", QStringLiteral("3"));
    // Spaces before and inside the number are skipped, so this reads as 1000 and not 1.
    setCell(*grid, 2, "K7", QStringLiteral(" 1 000"));
    setCell(*grid, 2, "Kx", QStringLiteral("5")); // no size: the cell's own text
    EXPECT_EQ(line->SizeAmounts, (QMap<int, double>{{7, 1000}, {12, 3}}));
    EXPECT_EQ(cell(*grid, 2, "K7"), QStringLiteral("1000"));
    EXPECT_EQ(cell(*grid, 2, "Kx"), QStringLiteral("5"));
    EXPECT_EQ(line->Clone().SizeAmounts, line->SizeAmounts);
    // A blank entry takes the size off.
    setCell(*grid, 2, "K12", QStringLiteral(" "));
    // The size is removed from the map, not kept with a quantity of 0, so a blank cell and a typed
    // 0 stay distinct.
    EXPECT_EQ(line->SizeAmounts, (QMap<int, double>{{7, 1000}}));
    EXPECT_EQ(cell(*grid, 2, "K12"), QString());
    // A size key needs a number after the K that is not negative: K12 is known, Kx and K-1 are
    // reported.
    EXPECT_EQ(MtlColumns::Unknown({QStringLiteral("K12"), QStringLiteral("Kx"), QStringLiteral("K-1")}),
              (QStringList{QStringLiteral("Kx"), QStringLiteral("K-1")}));
}

TEST_F(GoodsGridRow, EntriesAreReadByTheirLeadingNumber)
{
    auto grid = gridOf({"ID", "Amount", "UseDate"});
    auto line = std::make_shared<clsMtl>();
    ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
    // An ID entry counts only when it gives a positive number; zero, negative, unreadable and
    // blank entries leave the old ID. Fractions round with halves to even, so 17.5 and 18.5 both
    // give 18.
    const struct { const char *id; int expectedID; } ids[] = {
        {"0", 42}, {"-5", 42}, {"abc", 42}, {"", 42}, {"17.5", 18}, {"18.5", 18}};
    for (const auto &c : ids) {
        line->ID = 42;
        setCell(*grid, 1, "ID", QString::fromLatin1(c.id));
        EXPECT_EQ(line->ID, c.expectedID) << c.id;
    }
    // Reading stops at the first character that can't belong to the number, so the comma in
    // "1,234.5" leaves 1. Spaces are skipped, &H and &O introduce hexadecimal and octal (1F is 31,
    // 17 is 15), and D works as an exponent like E. A blank amount is 0, unlike a blank ID, which
    // changes nothing.
    const struct { const char *text; double value; } amounts[] = {
        {"12abc", 12}, {"1,234.5", 1}, {"1 000", 1000}, {"&H1F", 31}, {"&O17", 15}, {"", 0}, {"1.5D3", 1500},
        {"-2.5e1x", -25}};
    for (const auto &c : amounts) {
        setCell(*grid, 1, "Amount", QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(line->Amount(), c.value) << c.text;
    }
    EXPECT_EQ(logLines(), 0);

    // A whole number beyond 32 bits is refused with one log line; the line keeps its value.
    line->UseDate = 6;
    // The largest 32-bit value is 2147483647. The entry is refused whole, neither wrapped round
    // nor cut to that limit.
    setCell(*grid, 1, "UseDate", QStringLiteral("3000000000"));
    EXPECT_EQ(line->UseDate, 6);
    EXPECT_EQ(logLines(), 1);
}

TEST_F(GoodsGridRow, PriceEntriesGoThroughThePriceModel)
{
    struct Case
    {
        const char *name;
        std::initializer_list<const char *> keys;
        QStringList cells;
        double origin, cj, agio;
    };
    // Each entry recalculates the others, so the last one decides. First case: list price 10, deal
    // price 9, then discount 0.8 makes the deal price 10 * 0.8 = 8. Second: a deal price of 0 sets
    // the list price to 0, and the later discount of 0.8 still leaves 0. Third: without a discount
    // entry the discount follows from the prices, 9 / 10 = 0.9.
    const Case cases[] = {
        {"discount wins", {"OriginPrice", "CJPrice", "Agio"}, {"10", "9", "0.8"}, 10, 8, 0.8},
        {"zero deal price clears the list price", {"OriginPrice", "CJPrice", "Agio"}, {"10", "0", "0.8"}, 0, 0, 0.8},
        {"no discount column", {"OriginPrice", "CJPrice"}, {"10", "9"}, 10, 9, 0.9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = gridOf(c.keys);
        auto line = std::make_shared<clsMtl>();
        ASSERT_TRUE(mdlMtl::UpdateMtlToGrid(grid->Model(), line, 1, false));
        // Cells are entered from left to right, so the order of the keys is also the order in
        // which the price model sees them.
        for (int col = 1; col <= c.cells.size(); ++col)
            grid->SetTextMatrix(1, col, c.cells.at(col - 1));
        EXPECT_DOUBLE_EQ(line->OriginPrice(), c.origin);
        EXPECT_DOUBLE_EQ(line->CJPrice(), c.cj);
        EXPECT_DOUBLE_EQ(line->Agio(), c.agio);
    }
}

TEST_F(GoodsGridRow, AGridOfLinesGivesEveryRowItsLineAndTidiesThem)
{
    auto grid = gridOf({"Code", "Name", "Amount"}, 5);
    // With this binding a row gets its line on the first entry, so no UpdateMtlToGrid call is
    // needed. Row 3 is never typed into and stays without one.
    grid->Model().BindRecords(MtlColumns::Shared(), true);
    // Typing into empty rows makes their lines.
    setCell(*grid, 1, "Code", QStringLiteral("G1"));
    setCell(*grid, 1, "Amount", QStringLiteral("2"));
    setCell(*grid, 2, "Name", QStringLiteral("无数量"));
    setCell(*grid, 4, "Amount", QStringLiteral("3"));
    ASSERT_TRUE(grid->RowObject<clsMtl>(1));
    EXPECT_EQ(grid->RowObject<clsMtl>(1)->ID, -1); // draws a new ID when stored
    EXPECT_FALSE(grid->RowObject<clsMtl>(3));
    // The text before the first tab belongs to column 0, so the goods code lands in column 1. The
    // new row comes after the five existing ones, at index 5.
    grid->AddItem(QStringLiteral("\tG2\t螺丝\t4"));
    EXPECT_EQ(grid->RowObject<clsMtl>(5)->name, "螺丝");

    // Tidying removes rows from the grid as well as leaving them out of the result. Row 2 has no
    // quantity, row 3 no line, and row 4 a quantity but no goods. Rows 1 and 5 remain, so the line
    // of row 5 moves up to row 2.
    const MtlLines lines = mdlMtl::TidyGridLines(grid->Model());
    ASSERT_EQ(lines.size(), 2u); // no quantity, no line, no goods: gone
    EXPECT_EQ(lines[0]->Code, "G1");
    EXPECT_EQ(lines[1]->Code, "G2");
    EXPECT_DOUBLE_EQ(lines[1]->Amount(), 4);
    EXPECT_EQ(grid->Rows(), 3);
    // Grid and result share the same objects; a change made through one is seen in the other.
    EXPECT_EQ(grid->RowObject<clsMtl>(2).get(), lines[1].get());
}

} // namespace
