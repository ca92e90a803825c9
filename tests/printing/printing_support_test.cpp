/*
 * Checks the helpers behind printing without a database or a preview window. Copying a grid puts
 * its captions, rows and number styles into a report sheet and its title into a dictionary of
 * parameters; a second helper then replaces the text of cells whose user text names such a
 * parameter. The printer service takes its list from a source that has to be set first, and points
 * jobs at the chosen printer or at a PDF file. The last test covers cutting, copying and pasting
 * between cells.
 */
#include "fake_printers.h"
#include "platform/grid/flexgrid.h"
#include "platform/report/rpt_control.h"
#include "printing/cls_print.h"
#include "printing/grid_report.h"
#include "printing/rpt_user_value.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace rpt;

// The user text is split at "|" and the values found are joined in the order written. In "c_name|
// c_tel" the second part keeps its leading blank, matches no key and adds nothing, so only 华联超市
// remains.
TEST(CalcRptUserValue, KeysAndJoinedKeys)
{
    vb::OrderedDict<QString> parms;
    parms.Add(QStringLiteral("c_name"), QStringLiteral("华联超市"));
    parms.Add(QStringLiteral("c_tel"), QStringLiteral("0571-1"));
    struct Case { const char *userText, *text, *shown; };
    const Case cases[] = {
        {"C_Name", "old", "华联超市"},      // letter case and blanks around do not count
        {" c_tel ", "old", "0571-1"},
        {"c_name| c_tel", "old", "华联超市"}, // the parts are not trimmed again
        {"c_tel|c_name", "old", "0571-1华联超市"},
        {"a|b", "old", ""},                 // none known: empty
        {"abc", "abc", "abc"},              // a single unknown key keeps the text
        {"", "plain", "plain"},
    };
    // One row for each case; the sheet counts rows from 1 and the array from 0, hence the i + 1.
    RptSheet sheet(int(std::size(cases)), 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        sheet.SetUserText(i + 1, 1, QString::fromUtf8(cases[i].userText));
        sheet.SetText(i + 1, 1, QString::fromUtf8(cases[i].text));
    }
    mdlRpt::CalcRptUserValue(sheet, parms);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(sheet.Text(i + 1, 1), QString::fromUtf8(cases[i].shown)) << cases[i].userText;
}

TEST(GridReport, MergeText)
{
    // The lines of a caption are separated by a carriage return. Equal lines shrink to one, and
    // different ones are kept as they are.
    EXPECT_EQ(mdlRptGrid::MergeText(QStringLiteral("单价\r单价")), QStringLiteral("单价"));
    EXPECT_EQ(mdlRptGrid::MergeText(QStringLiteral("单价\r金额")), QStringLiteral("单价\r金额"));
    EXPECT_EQ(mdlRptGrid::MergeText(QStringLiteral("数量")), QStringLiteral("数量"));
}

TEST(GridReport, NumberStylesFromColumnFormats)
{
    // The column type is decided first: text and dates give style 8 without decimals, whatever the
    // format. For numbers a comma gives 5, a percent sign 4 and the rest 1. Decimals are the
    // places after the point, so "#.##%" has 2 and the percent sign is not counted.
    struct Case { int type; const char *format; int style, decimals; };
    const Case cases[] = {
        {flex::TypeDouble, "#,###.##", 5, 2}, {flex::TypeLong, "0,000.00", 5, 2}, {flex::TypeDouble, "#.#", 1, 1},
        {flex::TypeDouble, "0.00", 1, 2},     {flex::TypeDouble, "#%", 4, 0},      {flex::TypeDouble, "#.##%", 4, 2},
        {flex::TypeDouble, "0.000", 1, 3},    {flex::TypeDouble, "", 1, 0},        {flex::TypeString, "#,###.##", 8, 0},
        {flex::TypeDate, "", 8, 0},
    };
    for (const Case &k : cases) {
        const auto s = mdlRptGrid::GridNumStyle(k.type, QString::fromUtf8(k.format));
        EXPECT_EQ(s.style, k.style) << k.format;
        EXPECT_EQ(s.decimals, k.decimals) << k.format;
    }
}

namespace {

// Two caption rows: 编码 / 名称 (hidden) / 数量 over 数量 / 金额 金额 单价 over 含税 不含税 单价.
void fillGrid(FlexGrid &grid)
{
    grid.SetCols(7);
    grid.SetFixedCols(1);
    grid.SetRows(5);
    grid.SetFixedRows(2);
    const QStringList top = {"", "编码", "名称", "数量", "金额", "金额", "单价"};
    const QStringList low = {"", "编码", "名称", "数量", "含税", "不含税", "单价"};
    for (int c = 0; c < 7; ++c) {
        grid.SetTextMatrix(0, c, top.at(c));
        grid.SetTextMatrix(1, c, low.at(c));
    }
    grid.SetColHidden(2, true);
    grid.SetColDataType(4, flex::TypeDouble);
    grid.SetColFormat(4, QStringLiteral("#,###.##"));
    // The sheet gets 1500 / 15 = 100 for this column.
    grid.SetColWidth(1, 1500);
    for (int r = 2; r < 5; ++r) {
        grid.SetTextMatrix(r, 1, QStringLiteral("G%1").arg(r));
        // Row 2 holds 2001, row 3 holds 3001.5 and row 4 holds 4002.
        grid.SetTextMatrix(r, 4, QString::number(r * 1000.5));
    }
}

} // namespace

TEST(GridReport, CopiesVisibleColumnsMergesEqualCaptionsAndStylesNumbers)
{
    FlexGrid grid;
    fillGrid(grid);
    RptSheet sheet(2, 2);
    sheet.SetText(1, 1, QStringLiteral("标题"));
    sheet.SetUserNumber({2, 1, 2, 1}, 1); // below 3: the grid still starts at row 3
    vb::OrderedDict<QString> parms;
    ASSERT_TRUE(mdlRptGrid::BuildRptDataFromGrid(&grid, sheet, QStringLiteral("销售明细"), parms));
    EXPECT_EQ(parms.value(QStringLiteral("rpttitle")), QStringLiteral("销售明细"));
    // Of the 7 grid columns the fixed one and the hidden one are left out. The 2 caption rows and
    // 3 data rows follow the 2 rows of the template.
    EXPECT_EQ(sheet.Cols(), 5);
    EXPECT_EQ(sheet.Rows(), 2 + 5);
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("标题"));
    EXPECT_EQ(sheet.ColWidth(1), 100);
    // The hidden name column leaves no gap.
    EXPECT_EQ(sheet.Text(3, 1), QStringLiteral("编码"));
    EXPECT_EQ(sheet.Text(3, 2), QStringLiteral("数量"));
    EXPECT_EQ(sheet.Text(4, 3), QStringLiteral("含税"));
    EXPECT_EQ(sheet.Text(5, 1), QStringLiteral("G2"));
    // 数量 over 数量 merges down; 金额 金额 along the first caption row; 单价 over 单价 down.
    ASSERT_TRUE(sheet.MergeAt(3, 2));
    EXPECT_EQ(*sheet.MergeAt(3, 2), (RptRange{3, 2, 4, 2}));
    ASSERT_TRUE(sheet.MergeAt(3, 3));
    // The run of 金额 takes columns 3 and 4 of the first caption row only, since 含税 and 不含税 below it
    // differ and have to stay visible.
    EXPECT_EQ(*sheet.MergeAt(3, 3), (RptRange{3, 3, 3, 4}));
    EXPECT_FALSE(sheet.MergeAt(4, 3));
    ASSERT_TRUE(sheet.MergeAt(3, 5));
    EXPECT_EQ(*sheet.MergeAt(3, 5), (RptRange{3, 5, 4, 5}));
    // Styles: the formatted number column 5 with 2 decimals, the text column 8.
    EXPECT_EQ(sheet.cell(5, 3).style->numStyle, NumThousands);
    EXPECT_EQ(sheet.cell(5, 3).style->decimals, 2);
    // The text stays a plain number; the thousands separator comes from the style when the cell is
    // shown.
    EXPECT_EQ(sheet.Text(5, 3), QStringLiteral("2001"));
    EXPECT_EQ(sheet.cell(5, 1).style->numStyle, NumText);
    EXPECT_EQ(sheet.cell(7, 5).style->border[Bottom], LineMedium);

    // A second fill replaces the title instead of failing on it.
    RptSheet again(2, 2);
    ASSERT_TRUE(mdlRptGrid::BuildRptDataFromGrid(&grid, again, QStringLiteral("第二次"), parms));
    EXPECT_EQ(parms.value(QStringLiteral("rpttitle")), QStringLiteral("第二次"));
    // No grid, or an empty title.
    vb::OrderedDict<QString> none;
    EXPECT_FALSE(mdlRptGrid::BuildRptDataFromGrid(nullptr, again, {}, none));
    // An empty title is no error: the grid is still copied, but no rpttitle key is added.
    EXPECT_TRUE(mdlRptGrid::BuildRptDataFromGrid(&grid, again, {}, none));
    EXPECT_FALSE(none.Exists(QStringLiteral("rpttitle")));
}

TEST(GridReport, FirstCaptionRowRunsMergeTheLastTwo)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetFixedCols(1);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    // The run of equal captions reaches the last column, so no different caption follows to end
    // it. It has to be merged all the same, as columns 2 to 3.
    const QStringList top = {"", "金额", "单价", "单价"};
    for (int c = 0; c < 4; ++c)
        grid.SetTextMatrix(0, c, top.at(c));
    RptSheet sheet(2, 1);
    vb::OrderedDict<QString> parms;
    ASSERT_TRUE(mdlRptGrid::BuildRptDataFromGrid(&grid, sheet, {}, parms));
    EXPECT_FALSE(sheet.MergeAt(3, 1));
    ASSERT_TRUE(sheet.MergeAt(3, 2));
    EXPECT_EQ(*sheet.MergeAt(3, 2), (RptRange{3, 2, 3, 3}));
}

TEST(PrinterService, ListsPrintersAndPointsJobsWithoutChangingTheSystemDefault)
{
    clsPrint print;
    auto source = std::make_unique<FakePrinters>(QStringList{QStringLiteral("A"), QStringLiteral("B c")}, QStringLiteral("A"));
    // Ownership moves to `print` in the next line. The plain pointer is kept to look into the fake
    // and is not used after the source is replaced further down.
    FakePrinters *fake = source.get();
    print.SetSource(std::move(source));
    // The printers, then the file target.
    EXPECT_EQ(print.GetCmbListString(), QStringLiteral("A|B c|打印到文件(PDF)||"));
    QComboBox combo;
    print.LoadCmbPrint(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("B c"));
    EXPECT_EQ(combo.itemText(2), clsPrint::PdfTarget());
    EXPECT_EQ(combo.currentText(), QStringLiteral("A"));
    EXPECT_EQ(print.GetDftPrintName(), QStringLiteral("A"));

    EXPECT_TRUE(print.SetPrinterAsDefault(QStringLiteral("B c")));
    QPrinter job;
    // SetUp of the fake notes the device name, which shows where the job was sent, while the
    // default of the source stays at A.
    print.SetUpJob(job);
    EXPECT_EQ(fake->lastDevice, QStringLiteral("B c"));
    EXPECT_EQ(fake->DefaultPrinterName(), QStringLiteral("A"));
    EXPECT_TRUE(print.SetPrinterAsDefault(QStringLiteral("B c"))); // already the job printer
    // An unknown or empty name is refused and the earlier choice stays in force.
    EXPECT_FALSE(print.SetPrinterAsDefault(QStringLiteral("C")));
    EXPECT_FALSE(print.SetPrinterAsDefault(QString()));
    EXPECT_EQ(print.CurrentDevice(), QStringLiteral("B c"));

    // The file target is chosen like a printer; the printer of the file target is left alone.
    EXPECT_TRUE(print.SetPrinterAsDefault(clsPrint::PdfTarget()));
    // Cleared because "B c" is still there from the job before. If it stays empty, no device name
    // reached the source.
    fake->lastDevice.clear();
    QPrinter fileJob;
    print.SetUpJob(fileJob);
    EXPECT_EQ(fake->lastDevice, QString());

    // No printers at all: no default, only the file target.
    print.SetSource(std::make_unique<FakePrinters>(QStringList{}, QString()));
    EXPECT_EQ(print.GetDftPrintName(), QString());
    // Names are separated by "|" and the list ends with "||", even when the file target is the
    // only entry.
    EXPECT_EQ(print.GetCmbListString(), QStringLiteral("打印到文件(PDF)||"));
    // The same combo box is filled again, so its three old entries have to go first. With no
    // default printer nothing is selected, not even the file target.
    print.LoadCmbPrint(&combo);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), clsPrint::PdfTarget());
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ReportControl, CutCopyAndPasteCellTexts)
{
    RptControl control;
    control.Sheet() = RptSheet(4, 3);
    control.Sheet().SetText(1, 1, QStringLiteral("编码"));
    control.Sheet().SetText(1, 2, QStringLiteral("名称"));
    control.Sheet().SetText(2, 1, QStringLiteral("G1"));
    control.SetEditable(true);
    control.Designer().Select({1, 1, 2, 2});
    control.OnCopy();
    // Only the top left cell of the destination is selected. The copied 2 x 2 block spreads from
    // there: (1, 1) goes to (3, 2) and (2, 1) to (4, 2).
    control.Designer().Select({3, 2, 3, 2});
    control.OnPaste();
    EXPECT_EQ(control.Sheet().Text(3, 2), QStringLiteral("编码"));
    EXPECT_EQ(control.Sheet().Text(3, 3), QStringLiteral("名称"));
    EXPECT_EQ(control.Sheet().Text(4, 2), QStringLiteral("G1"));
    EXPECT_TRUE(control.Modified());
    control.Designer().Select({1, 1, 1, 2});
    control.OnCut();
    EXPECT_EQ(control.Sheet().Text(1, 1), QString());
    EXPECT_EQ(control.Sheet().Text(1, 2), QString());
    control.Designer().Select({4, 1, 4, 1});
    // The cut cells are empty by now, so the texts must come from the clipboard. The paste also
    // overwrites the G1 that the first one left in (4, 2).
    control.OnPaste();
    EXPECT_EQ(control.Sheet().Text(4, 1), QStringLiteral("编码"));
    EXPECT_EQ(control.Sheet().Text(4, 2), QStringLiteral("名称"));
}
