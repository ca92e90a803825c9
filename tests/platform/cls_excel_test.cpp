/*
 * Drives clsExcel against real workbook files in a temporary directory. The fixture saves a small
 * book with Office::Workbook and opens it through clsExcel; the tests then change it and look at
 * the result in memory through Book(), or close with saving and load the file again. Sheets, rows
 * and columns count from 1 in the clsExcel calls, while Book()->sheets is indexed from 0. What was
 * changed reaches the file only through CloseExcel(true), so a reload has to come after it.
 */
#include "platform/office/cls_excel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Office::HAlign;

class ClsExcelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("导出.xlsx"));
        // Each cell holds its own address: row 2, column 3 gives 'A' + 2, so "C2". A wrong row or
        // column then shows in the value read.
        Office::Workbook book;
        book.addSheet(QStringLiteral("商品"));
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                book.sheets[0].setValue(r, c, QStringLiteral("%1%2").arg(QChar(u'A' + c - 1)).arg(r));
        QString error;
        ASSERT_TRUE(book.save(file, &error)) << error.toStdString();
        ASSERT_TRUE(xl.OpenExcelBook(file));
    }
    // Whatever sheet is in front now, not always the one SetUp made: AddSheet puts its sheet
    // before the others. Needs an open book.
    const Office::Worksheet &first() const { return xl.Book()->sheets.front(); }

    // Declared before xl and so destroyed after it: the directory outlives the object working on a
    // file in it.
    QTemporaryDir dir;
    QString file;
    clsExcel xl;
};

TEST_F(ClsExcelTest, GridExportFormattingIsWrittenBack)
{
    xl.SetCellColorEx(1, 1, 1, 3, 3, -4142);
    // Heights are passed in fifteenths of the unit the sheet stores: 300 / 15 = 20. The range ends
    // at row 20, so row 21 must keep the default.
    xl.SetRowHeight(1, 1, 20, 300);
    xl.SetCell(1, QStringLiteral("5"), 2, QStringLiteral("新值"));
    xl.SetCell(1, QStringLiteral("6"), 2, 1234.5);
    EXPECT_EQ(xl.GetRowHeight(1, 20), 300);
    ASSERT_TRUE(xl.CloseExcel(true)) << xl.ErrorMsg.toStdString();
    EXPECT_FALSE(xl.CloseExcel(true)); // nothing open any more

    // Loaded with Office::Workbook rather than clsExcel, so the check rests on what the file holds
    // and not on state kept in xl.
    Office::Workbook saved;
    QString error;
    ASSERT_TRUE(saved.load(file, &error)) << error.toStdString();
    const auto &s = saved.sheets.front();
    EXPECT_EQ(s.name, QStringLiteral("商品"));
    EXPECT_EQ(s.value(1, 1).toString(), QStringLiteral("A1"));
    EXPECT_EQ(s.value(5, 2).toString(), QStringLiteral("新值"));
    EXPECT_EQ(s.value(6, 2).toDouble(), 1234.5);
    EXPECT_NEAR(s.rowHeight(20), 20, 0.01);
    EXPECT_NEAR(s.rowHeight(21), Office::Worksheet::kDefaultRowHeight, 0.01);
}

TEST_F(ClsExcelTest, MissingFileOrNoOpenLeavesInitialResults)
{
    clsExcel none;
    EXPECT_FALSE(none.CloseExcel(false));
    EXPECT_EQ(none.ErrorMsg, QStringLiteral("没有打开Excel文件！"));

    const QString missing = dir.filePath(QStringLiteral("无此文件.xlsx"));
    clsExcel x;
    // Opening a missing file reports success but leaves no book. Reads then give null, empty or 0,
    // writes do nothing, and closing succeeds, unlike on an object that never opened anything; no
    // file appears.
    EXPECT_TRUE(x.OpenExcelBook(missing));
    EXPECT_FALSE(x.HasBook());
    EXPECT_EQ(x.SheetCount(), 0);
    EXPECT_EQ(x.SheetName(1), QString());
    x.WriteToCell(QStringLiteral("v"), 1, QStringLiteral("A"), 1);
    EXPECT_TRUE(x.GetCell(1, 1, QStringLiteral("A")).isNull());
    EXPECT_EQ(x.GetColumnWidth(1, QStringLiteral("A")), 0);
    EXPECT_TRUE(x.CloseExcel(true));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ClsExcelTest, ColumnNumbersAddressOneLetter)
{
    struct Case {
        int col;
        const char *expected; // null: the address is refused
    };
    // A column number becomes a single letter, so 27, which would need "AA", is refused just as 0
    // and negative numbers are.
    for (const Case &c : {Case{1, "A2"}, Case{3, "C2"}, Case{0, nullptr}, Case{27, nullptr}, Case{-70, nullptr}}) {
        const QVariant v = xl.GetCellByColumn(1, 2, c.col);
        if (c.expected)
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected)) << c.col;
        else
            EXPECT_TRUE(v.isNull()) << c.col;
    }
    EXPECT_TRUE(xl.GetCell(2, 1, QStringLiteral("A")).isNull()); // no second sheet
    // Letters given as text may have two letters; a rectangle reads as rows of values.
    xl.WriteToCell(QStringLiteral("宽"), 1, QStringLiteral("AA"), 1);
    EXPECT_EQ(xl.GetCell(1, 1, QStringLiteral("AA")).toString(), QStringLiteral("宽"));
    // The block spans rows 2 to 3 and columns A to B; rows[1] is therefore sheet row 3.
    const QVariantList rows = xl.GetCellValue(1, 2, 1, 2, 3).toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toList(), (QVariantList{QStringLiteral("A3"), QStringLiteral("B3")}));
}

TEST_F(ClsExcelTest, CellNamesAndColumnKeys)
{
    xl.WriteCellName(QStringLiteral("Price"), 1, QStringLiteral("B"), 3);
    EXPECT_EQ(xl.GetCellByName(1, QStringLiteral("Price")).toString(), QStringLiteral("B3"));
    // The name is found with or without the NAME prefix.
    EXPECT_EQ(xl.GetCellByName(1, QStringLiteral("NAMEPrice")).toString(), QStringLiteral("B3"));
    EXPECT_EQ(xl.GetCellName(1, QStringLiteral("B"), 3).toString(), QStringLiteral("Price"));
    EXPECT_EQ(xl.GetCellName(1, QStringLiteral("B"), 2).toString(), QString());

    xl.WriteToHeadByColumn(QStringLiteral("GoodsName"), 1, 3);
    EXPECT_EQ(xl.GetColumnByKey(1, QStringLiteral("GoodsName")), 3);
    EXPECT_EQ(xl.GetCellByKey(1, QStringLiteral("GoodsName"), 2).toString(), QStringLiteral("C2"));
    // 0 stands for an unknown key, as no real column has that number.
    EXPECT_EQ(xl.GetColumnByKey(1, QStringLiteral("Nothing")), 0);
    xl.WriteToCellByKey(QStringLiteral("x"), 1, QStringLiteral("Nothing"), 2);
    // Still the 3 x 3 cells from SetUp: a write under an unknown key is dropped and creates no
    // cell.
    EXPECT_EQ(first().cellCount(), 9u);
    xl.WriteToCellByKey(QStringLiteral("x"), 1, QStringLiteral("GoodsName"), 4);
    EXPECT_EQ(first().value(4, 3).toString(), QStringLiteral("x"));
    EXPECT_EQ(xl.GetHeadByColumn(1, 3).toList().size(), 4);

    // Names travel in the file.
    ASSERT_TRUE(xl.CloseExcel(true));
    clsExcel again;
    ASSERT_TRUE(again.OpenExcelBook(file));
    EXPECT_EQ(again.GetCell(1, 3, QStringLiteral("B")).toString(), QStringLiteral("B3"));
}

TEST_F(ClsExcelTest, AlignmentWidthsAndKeys)
{
    // One alignment number can mean two things: 1 gives Justify through WriteToCell but Left
    // through SetCellStateEx. The other numbers tried here agree.
    struct Case {
        int alignment;
        HAlign written;
        HAlign stated;
    };
    for (const Case &c : {Case{1, HAlign::Justify, HAlign::Left}, Case{4, HAlign::Center, HAlign::Center},
                          Case{2, HAlign::Right, HAlign::Right}, Case{7, HAlign::Right, HAlign::Right}}) {
        xl.WriteToCell(QStringLiteral("v"), 1, QStringLiteral("A"), 1, c.alignment, true);
        EXPECT_EQ(first().find(1, 1)->hAlign, c.written) << c.alignment;
        EXPECT_TRUE(first().find(1, 1)->wrap);
        xl.SetCellStateEx(1, 2, 1, 3, 2, c.alignment);
        EXPECT_EQ(first().find(3, 2)->hAlign, c.stated) << c.alignment;
        EXPECT_TRUE(first().find(3, 2)->vCenter);
    }

    xl.SetColumnWidth(1, QStringLiteral("B"), QStringLiteral("C"), 1500);
    // Widths use the same factor as heights: 1500 / 15 = 100.
    EXPECT_EQ(first().columnWidth(2), 100);
    EXPECT_EQ(first().columnWidth(3), 100);
    EXPECT_EQ(xl.GetColumnWidthByColumn(1, 3), 1500);
    xl.WriteToHeadByColumn(QStringLiteral("Code"), 1, 1);
    // With one of the two keys unknown no width is set, not even for the column that is known.
    xl.SetColumnWidthByKey(1, QStringLiteral("Code"), QStringLiteral("Unknown"), 3000);
    EXPECT_EQ(first().columnWidth(1), Office::Worksheet::kDefaultColumnWidth);
    xl.SetColumnWidthByKey(1, QStringLiteral("Code"), QStringLiteral("Code"), 3000);
    EXPECT_EQ(first().columnWidth(1), 200);

    // Edges in points follow the widths and heights.
    xl.SetRowHeight(1, 1, 1, 450);
    // Row 1 is now 450 / 15 = 30 high, so row 2 starts at 30 and, at the default height of 15,
    // ends at 45.
    EXPECT_EQ(xl.GetCellTopByColumn(1, 2, 2), 30);
    EXPECT_EQ(xl.GetCellBottom(1, QStringLiteral("B"), 2), 45);
    EXPECT_EQ(xl.GetCellLeftByKey(1, QStringLiteral("Code"), 1), 0);
    EXPECT_EQ(xl.GetCellRightByKey(1, QStringLiteral("Code"), 1), Office::Worksheet::ColumnWidthPoints(200));
    EXPECT_EQ(xl.GetCellTopByKey(1, QStringLiteral("Unknown"), 1), 0);
}

TEST_F(ClsExcelTest, SheetsMergesAndMargins)
{
    xl.AddSheet(QStringLiteral("汇总"));
    EXPECT_EQ(xl.SheetCount(), 2);
    EXPECT_EQ(xl.SheetName(1), QStringLiteral("汇总"));
    xl.AddSheet(QStringLiteral("商品")); // taken: the new sheet keeps its own name
    EXPECT_EQ(xl.SheetName(1), QStringLiteral("Sheet1"));
    // The result is false although the sheet goes: the count falls from 3 to 2 and 汇总 is in front
    // again.
    EXPECT_FALSE(xl.DeleteSheet(1));
    EXPECT_EQ(xl.SheetCount(), 2);

    const QString stock = dir.filePath(QStringLiteral("Stock.xlsx"));
    Office::Workbook src;
    src.addSheet();
    src.addSheet();
    src.sheets[1].setValue(1, 1, QStringLiteral("库存"));
    QString error;
    ASSERT_TRUE(src.save(stock, &error));
    // Both sheets of the source are appended at the end, named after its file; the second gets a
    // number to keep the names distinct.
    xl.CopySheet(stock, true);
    EXPECT_EQ(xl.SheetCount(), 4);
    EXPECT_EQ(xl.SheetName(3), QStringLiteral("Stock"));
    EXPECT_EQ(xl.SheetName(4), QStringLiteral("Stock2"));
    EXPECT_EQ(xl.GetCell(4, 1, QStringLiteral("A")).toString(), QStringLiteral("库存"));

    xl.MergeCellsEx(2, QStringLiteral("A"), 1, QStringLiteral("C"), 1);
    xl.MergeCells(2, 1, 1, 2, 2); // overlaps the first: replaces it
    // Makes sure that sheets[1] below is still sheet 2, the one just merged.
    ASSERT_EQ(first().name, QStringLiteral("汇总"));
    ASSERT_EQ(xl.Book()->sheets[1].merges.size(), 1u);
    // Tells which merge survived: the first ended in row 1, the second ends in row 2.
    EXPECT_EQ(xl.Book()->sheets[1].merges[0].row2, 2);
    xl.SetPageBreakByRow(2, 3);

    // The margins are plain fields; they reach the book only with the SetPageSetupMarginEx call.
    // The right one is left alone and comes back as 0.
    xl.mTopMargin = 72;
    xl.mLeftMargin = 36;
    xl.SetPageSetupMarginEx();
    ASSERT_TRUE(xl.CloseExcel(true)) << xl.ErrorMsg.toStdString();

    clsExcel reader;
    EXPECT_TRUE(reader.ReadPageSetupMarinByFileName(file));
    EXPECT_NEAR(reader.mTopMargin, 72, 0.01);
    EXPECT_NEAR(reader.mLeftMargin, 36, 0.01);
    EXPECT_NEAR(reader.mRightMargin, 0, 0.01);
    // Having read margins by file name does not let the reader take them from a sheet number.
    EXPECT_FALSE(reader.ReadPageSetupMarin(1));
    clsExcel copy;
    // Takes the margins from the other object's fields, with no file opened by copy itself.
    copy.ReadPageSetupMarinByExcel(reader);
    EXPECT_EQ(copy.mTopMargin, 72);

    Office::Workbook saved;
    ASSERT_TRUE(saved.load(file, &error));
    EXPECT_EQ(saved.sheets.size(), 4u);
    EXPECT_EQ(saved.sheets[1].merges.size(), 1u);
}

} // namespace
