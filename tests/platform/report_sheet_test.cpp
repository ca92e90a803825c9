/*
 * Checks the report sheet without a database: its file format, row and column edits, borders,
 * formulas, number formats, paging, and the PDF and XLSX output. Most tests build a small RptSheet
 * in memory and pass it to the function under test; the output tests then read the written file
 * back by other means, libzip for the workbook and the pdffonts and pdftoppm programs for the PDF.
 * Those two programs must be on the path, and a font with CJK in its name must be installed, or
 * the PDF test fails. Rows, columns and ranges count from 1, with a range given as top, left,
 * bottom, right, while pages count from 0.
 */
#include "platform/report/rpt_file.h"
#include "platform/report/rpt_finance.h"
#include "platform/report/rpt_formula.h"
#include "platform/report/rpt_renderer.h"
#include "platform/report/rpt_xlsx.h"
#include "testkit/pdf_text.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace rpt;

namespace {

// A small bill-like sheet: title, caption row, 30 body rows, a footer with page numbers.
RptSheet pagedSheet(int bodyRows)
{
    RptSheet s(2 + bodyRows + 1, 3);
    s.SetText(1, 1, QStringLiteral("出库单"));
    s.Merge({1, 1, 1, 3});
    s.SetText(2, 1, QStringLiteral("编码"));
    s.SetText(2, 2, QStringLiteral("名称"));
    s.SetText(2, 3, QStringLiteral("数量"));
    for (int i = 1; i <= bodyRows; ++i) {
        s.SetText(2 + i, 1, QStringLiteral("G%1").arg(i));
        s.SetText(2 + i, 3, QString::number(i));
    }
    // Evaluated once for each page, so the one footer row shows a different number every time it
    // is repeated.
    s.SetText(s.Rows(), 1, QStringLiteral("=\"第\"&Page()&\"页  共\"& MaxPage()&\"页\""));
    s.Merge({s.Rows(), 1, s.Rows(), 3});
    // The title merge stays inside row 1, so a header of two rows cuts through no merge and is
    // accepted.
    EXPECT_TRUE(s.SetFixedHeaderRows(2));
    s.SetFooterRows(1);
    return s;
}

// Returns the unpacked bytes of one archive entry. An archive that won't open or an entry that
// isn't there gives an empty array, which makes the caller's contains() checks fail instead of
// crashing.
QByteArray zipEntry(const QString &file, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(file.toUtf8().constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            // zip_stat reports the uncompressed size, so the buffer holds the whole entry in one
            // read.
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

} // namespace

TEST(ReportFile, RoundTripKeepsCellsMergesZonesAndLook)
{
    RptSheet s(6, 4);
    s.SetText(1, 1, QStringLiteral("公司"));
    s.SetUserText(1, 1, QStringLiteral("1003"));
    s.SetUserNumber({1, 1, 1, 1}, 1);
    s.SetUserNumber({1, 2, 1, 2}, 10);
    s.SetText(3, 2, QStringLiteral("=Sum(B2:B2)"));
    s.Merge({1, 1, 1, 4});
    s.SetColWidth(2, 140);
    s.SetRowHeight(3, 40);
    s.EditStyle({2, 1, 2, 4}, [](RptStyleData &st) { st.bold = true; st.fontSize = 10.5; st.hAlign = AlignCenter; });
    s.EditStyle({3, 3, 3, 3}, [](RptStyleData &st) { st.numStyle = NumThousands; st.decimals = 2; });
    s.DrawBorder({2, 1, 4, 4}, 0, LineThin);
    // Kind 0 draws every side of every cell and kind 1 only the outline, so the order matters: the
    // thick outline has to come second, or the thin grid would replace it.
    s.DrawBorder({2, 1, 4, 4}, 1, LineThick, Qt::red);
    ASSERT_TRUE(s.SetFixedHeaderRows(2));
    s.SetDetailRowsPerPage(12);
    s.SetFooterRows(1);
    s.SetPreFooterRows(1);
    s.Page().landscape = true;
    s.SetTemplateFlag(true);
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    s.cellAt(5, 2)->picture = logo;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("出库单.tab"));
    ASSERT_TRUE(SaveTab(s, path));
    RptSheet back;
    ASSERT_TRUE(LoadTab(path, back));
    // Comparing the bytes covers all that the format writes, but a property missing from the
    // format would be missing on both sides. The single checks below catch that.
    EXPECT_EQ(ToBytes(back), ToBytes(s));
    EXPECT_EQ(back.UserText(1, 1), QStringLiteral("1003"));
    EXPECT_EQ(back.UserNumber(1, 2), 10);
    EXPECT_EQ(back.Merges().size(), 1);
    EXPECT_TRUE(back.cell(2, 3).style->bold);
    EXPECT_EQ(back.cell(2, 3).style->fontSize, 10.5);
    // Cell (4, 4) lies on the right edge of the block and took the thick outline; cell (3, 2) is
    // inside and kept the thin grid line.
    EXPECT_EQ(back.cell(4, 4).style->border[Right], LineThick);
    EXPECT_EQ(back.cell(3, 2).style->border[Right], LineThin);
    EXPECT_EQ(back.FixedHeaderRows(), 2);
    EXPECT_EQ(back.DetailRowsPerPage(), 12);
    EXPECT_TRUE(back.Page().landscape);
    ASSERT_EQ(back.cell(5, 2).picture.size(), QSize(12, 8));
    // The exact colour must come back, so the picture has to be stored without loss.
    EXPECT_EQ(back.cell(5, 2).picture.pixelColor(3, 3), QColor(Qt::red));
}

TEST(ReportFile, ForeignOrBrokenFilesAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.tab"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This is well-formed JSON, so the refusal must come from the value of "format" and not from a
    // parse error.
    f.write("{\"format\":\"something else\"}");
    f.close();
    RptSheet s(2, 2);
    s.SetText(1, 1, QStringLiteral("kept"));
    QString error;
    EXPECT_FALSE(LoadTab(path, s, &error));
    EXPECT_FALSE(error.isEmpty());
    // A refused load must leave the target sheet as it was, so a caller can load straight into a
    // sheet in use.
    EXPECT_EQ(s.Text(1, 1), QStringLiteral("kept"));
    EXPECT_FALSE(LoadTab(dir.filePath(QStringLiteral("missing.tab")), s));
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(SaveTab(s, dir.filePath(QStringLiteral("no/such/folder/x.tab"))));
}

TEST(ReportSheet, InsertAndDeleteMoveCellsAndMerges)
{
    RptSheet s(4, 3);
    s.SetText(3, 2, QStringLiteral("x"));
    // The text sits in a cell the merge covers, not in its top left one. It stays there and moves
    // with the later edits.
    s.Merge({3, 1, 4, 3});
    // Two rows go in before row 2, so the text moves from row 3 to row 5 and the merge from rows
    // 3-4 to rows 5-6.
    s.InsertRows(2, 2);
    EXPECT_EQ(s.Rows(), 6);
    EXPECT_EQ(s.Text(5, 2), QStringLiteral("x"));
    ASSERT_EQ(s.Merges().size(), 1);
    EXPECT_EQ(s.Merges().first(), (RptRange{5, 1, 6, 3}));
    // Deleting one of the merge's two rows shrinks the merge instead of dropping it.
    s.DeleteRows(6, 1);
    EXPECT_EQ(s.Merges().first(), (RptRange{5, 1, 5, 3}));
    // The merge loses its first column and now spans columns 1-2, while the text moves from column
    // 2 to column 1.
    s.DeleteCols(1, 1);
    EXPECT_EQ(s.Text(5, 1), QStringLiteral("x"));
    EXPECT_EQ(s.Merges().first(), (RptRange{5, 1, 5, 2}));
    s.DeleteCols(2, 1); // what is left of the merge is one cell: no merge
    EXPECT_TRUE(s.Merges().isEmpty());
}

TEST(ReportSheet, FixedHeaderRefusedAcrossAMerge)
{
    RptSheet s(6, 3);
    s.Merge({3, 1, 5, 1});
    // Four header rows would cut the merge over rows 3-5 in two. The call is refused and the old
    // count of 0 stays; five rows take in the whole merge and are accepted.
    EXPECT_FALSE(s.SetFixedHeaderRows(4));
    EXPECT_EQ(s.FixedHeaderRows(), 0);
    EXPECT_TRUE(s.SetFixedHeaderRows(5));
    EXPECT_TRUE(s.SetFixedHeaderRows(0));
}

TEST(ReportSheet, BorderKindsTouchTheRightSides)
{
    // In the expected sides 0 is the thin line that was drawn and -1 is no line. Kind 8, for
    // example, draws only the inner lines, so cell (1, 1) gets its right and bottom sides, while
    // kind 1, the outline, gives that cell its left and top.
    struct Case { int kind; int r, c; int left, top, right, bottom; };
    // Block rows 1-2, columns 1-2; the cell asked about and the sides it then has.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 0, 0, -1, -1}, {1, 2, 2, -1, -1, 0, 0},
        {2, 2, 1, -1, -1, -1, -1}, {3, 2, 1, -1, -1, -1, 0}, {8, 1, 1, -1, -1, 0, 0},
        {9, 1, 2, -1, -1, -1, 0}, {10, 2, 2, 0, -1, -1, -1},
    };
    for (const Case &k : cases) {
        RptSheet s(3, 3);
        s.DrawBorder({1, 1, 2, 2}, k.kind, LineThin);
        const RptStyleData &st = *s.cell(k.r, k.c).style;
        EXPECT_EQ(st.border[Left], k.left) << "kind " << k.kind;
        EXPECT_EQ(st.border[Top], k.top) << "kind " << k.kind;
        EXPECT_EQ(st.border[Right], k.right) << "kind " << k.kind;
        EXPECT_EQ(st.border[Bottom], k.bottom) << "kind " << k.kind;
        // Clearing with the same kind must take away all that drawing put there. The style is
        // fetched again in the loop, because st was bound before the change.
        s.ClearBorder({1, 1, 2, 2}, k.kind);
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(s.cell(k.r, k.c).style->border[side], LineNone) << "kind " << k.kind;
    }
}

TEST(ReportFormula, Values)
{
    RptFormulaContext ctx;
    // The row the formula itself stands in. An end row of 0 means the row above it, so C2:C0 reads
    // as C2:C5 and gives 20 + 30 + 40 + 50 = 140.
    ctx.row = 6;
    ctx.page = 2;
    ctx.maxPage = 3;
    ctx.cellValue = [](int r, int c) {
        if (c == 3 && r >= 2 && r <= 5)
            return QString::number(r * 10); // 20, 30, 40, 50
        // Cell values arrive as text and may hold grouping commas; C3*2+D2 must read this one as
        // 1234.5 and give 30 * 2 + 1234.5 = 1294.5.
        if (c == 4 && r == 2)
            return QStringLiteral("1,234.5");
        return QString();
    };
    // The field name arrives here without the "@" it has in the formula.
    ctx.pageFieldSum = [](const QString &f) { return f == u"SumP" ? 99.5 : 0.0; };
    struct Case { const char *formula; QVariant expected; };
    // Besides plain values these fix the lenient cases: function names in any case, plain numbers
    // among the arguments of Sum (20 + 30 + 1 = 51), a full-width comma, and an open quote that
    // runs to the end of the text. An unknown function or a division by zero gives "#ERR".
    const Case cases[] = {
        {"=\"第\"&Page()&\"页  共\"& MaxPage()&\"页\"", QStringLiteral("第2页  共3页")},
        {"=Sum(C2:C5)", 140.0},
        {"=Sum(C2:C0)", 140.0}, // end row 0: up to the row above
        {"=sum(C2:C3, 1)", 51.0},
        {"=FieldPageCount(\"@SumP\"，0)", 99.5},
        {"=C3*2+D2", 1294.5},
        {"=\"共\"&Sum(C2:C3)&\"件\"", QStringLiteral("共50件")},
        {"=Nope(1)", QStringLiteral("#ERR")},
        {"=\"open", QStringLiteral("open")},
        {"=1/0", QStringLiteral("#ERR")},
    };
    for (const Case &k : cases)
        EXPECT_EQ(EvalFormula(QString::fromUtf8(k.formula), ctx), k.expected) << k.formula;
    // The clock comes from the context, which keeps the expected text of Now() fixed.
    ctx.now = QDateTime(QDate(2026, 12, 14), QTime(8, 30));
    EXPECT_EQ(EvalFormula(QStringLiteral("=Now()"), ctx).toString(), QStringLiteral("2026-12-14 08:30:00"));
}

TEST(ReportFormula, RowTranslationLeavesTextAndRowZeroAlone)
{
    // The two functions stand for a template row repeated ten times: row 5 becomes rows 50 to 59.
    // The start of a range goes through first and its end through last, so C5:C5 grows to C50:C59.
    // A single reference such as B2 uses first alone.
    auto first = [](int r) { return r * 10; };
    auto last = [](int r) { return r * 10 + 9; };
    EXPECT_EQ(TranslateFormulaRows(QStringLiteral("=Sum(C5:C5)&\"C5\""), first, last), QStringLiteral("=Sum(C50:C59)&\"C5\""));
    // Row 0 is the mark for "up to the row above", not a real row; translating it would lose that
    // meaning.
    EXPECT_EQ(TranslateFormulaRows(QStringLiteral("=Sum(C5:C0)"), first, last), QStringLiteral("=Sum(C50:C0)"));
    EXPECT_EQ(TranslateFormulaRows(QStringLiteral("=B2*2"), first, last), QStringLiteral("=B20*2"));
}

TEST(ReportFormula, NumberStyles)
{
    struct Case { const char *text; int style, decimals; const char *shown; };
    // Percent multiplies by 100 before rounding, so 0.125 shows as 12.50%. Text that is no number
    // passes through unchanged, an empty cell stays empty instead of showing 0.00, and the text
    // and general styles keep the zeros as typed.
    const Case cases[] = {
        {"1234.5", NumThousands, 2, "1,234.50"}, {"1234.5", NumFixed, 1, "1234.5"}, {"0.125", NumPercent, 2, "12.50%"},
        {"0.5", NumPercent, 0, "50%"},          {"007", NumText, 0, "007"},       {"abc", NumFixed, 2, "abc"},
        {"12.30", NumGeneral, 0, "12.30"},       {"", NumFixed, 2, ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(FormatCellText(QString::fromUtf8(k.text), k.style, k.decimals), QString::fromUtf8(k.shown)) << k.text;
    EXPECT_EQ(XlsxNumFormat(NumThousands, 2), QStringLiteral("#,##0.00"));
    EXPECT_EQ(XlsxNumFormat(NumPercent, 0), QStringLiteral("0%"));
    // The text style has no number format code, so the result is empty.
    EXPECT_EQ(XlsxNumFormat(NumText, 0), QString());
}

TEST(ReportRenderer, PagesRepeatHeaderAndFooterAndCountRows)
{
    RptSheet s = pagedSheet(25);
    s.SetDetailRowsPerPage(10);
    RptRenderer r(s);
    ASSERT_EQ(r.PageCount(), 3);
    // Body rows are 3 to 27 and the footer is row 28. Page index 1 holds header rows 1 and 2, body
    // rows 13 to 22, then row 28, which puts the first body row at index 2.
    const QVector<int> second = r.PageRows(1);
    ASSERT_EQ(second.size(), 2 + 10 + 1);
    EXPECT_EQ(second.first(), 1);
    EXPECT_EQ(second.at(2), 13);
    EXPECT_EQ(second.last(), s.Rows());
    EXPECT_EQ(r.PageRows(2).size(), 2 + 5 + 1);
    EXPECT_EQ(r.DisplayText(s.Rows(), 1, 1), QStringLiteral("第2页  共3页"));

    // Without a count the paper height decides: 200 rows of 22 pixels need several A4 pages.
    RptRenderer tall(pagedSheet(200));
    EXPECT_GT(tall.PageCount(), 3);
    int body = 0;
    for (int p = 0; p < tall.PageCount(); ++p)
        body += int(tall.PageRows(p).size()) - 3;
    EXPECT_EQ(body, 200);
}

TEST(ReportRenderer, PdfHoldsTheChineseTextWithEmbeddedFontsAndMatchesThePicture)
{
    RptSheet s = pagedSheet(3);
    s.EditStyle({1, 1, 1, 3}, [](RptStyleData &st) { st.fontSize = 16; st.bold = true; st.hAlign = AlignCenter; });
    s.DrawBorder({2, 1, 5, 3}, 0, LineThin);
    RptRenderer r(s);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    ASSERT_TRUE(r.WritePdf(pdf, &error)) << error.toStdString();
    // Reading the text back shows that the PDF holds real characters and not just drawn shapes.
    const QString text = testkit::PdfText(pdf);
    for (const char *want : {"出库单", "编码", "名称", "G3", "第1页", "共1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();

    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(fontList.contains(QStringLiteral("CJK"))) << fontList.toStdString();
    // The first two lines of the pdffonts output are the column heads and the rule under them.
    for (const QString &line : fontList.split(u'\n').mid(2)) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "font not embedded: " << line.toStdString();
        }
    }

    // The PDF, rendered back, looks like the page painted directly (the same drawing path).
    QProcess ppm;
    // With -singlefile the output is named page.png, without a page number. The resolution of 50
    // has to match the one given to PageImage below.
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                           QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    QImage fromPdf(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(fromPdf.isNull());
    QImage direct = r.PageImage(0, 50);
    // The two renderings may round the page size differently, so one is scaled to the other before
    // pixels are compared.
    fromPdf = fromPdf.convertToFormat(QImage::Format_Grayscale8).scaled(direct.size());
    direct = direct.convertToFormat(QImage::Format_Grayscale8);
    // Edges are smoothed differently by the two renderers, so only a gap of more than 96 grey
    // levels counts, and under 1% of the pixels may have one. The count of dark pixels is there
    // because two blank pages would match perfectly.
    qint64 dark = 0, differ = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const int a = direct.pixelColor(x, y).value(), b = fromPdf.pixelColor(x, y).value();
            dark += a < 128;
            differ += std::abs(a - b) > 96;
        }
    EXPECT_GT(dark, 200); // text and lines were drawn
    EXPECT_LT(double(differ) / (direct.width() * direct.height()), 0.01);
}

// A financial amount in its place columns (亿 … 元 角 分), highest first, blank before the first
// digit; a blank row for what is no amount or does not fit.
TEST(ReportFinance, DigitsStandInTheirPlaces)
{
    // There are eleven places, nine for whole units and two for the fraction. 999999999.99 fills
    // them all, 1000000000 needs a twelfth and gives a blank row, and so does -999999999.99, since
    // the minus sign takes the place before the first digit. Small amounts still show the unit
    // place, so 0.05 gives 005, and 0.125 is rounded to 013.
    const struct
    {
        const char *text;
        const char *places; // one character a place, "_" for a blank one
    } cases[] = {{"1234.5", "_____123450"}, {"0.05", "________005"}, {"300.01", "______30001"},
                 {"-12.3", "______-1230"}, {"1,000.00", "_____100000"}, {"0", "________000"},
                 {"999999999.99", "99999999999"}, {"1000000000", "___________"}, {"-999999999.99", "___________"},
                 {"", "___________"}, {"abc", "___________"}, {"0.125", "________013"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList places = FinanceDigits(QString::fromUtf8(c.text));
        // The count must be eleven even for a blank row, so that digits and captions always line
        // up.
        ASSERT_EQ(places.size(), FinancePlaces);
        QString joined;
        for (const QString &p : places) {
            EXPECT_LE(p.size(), 1);
            joined += p.isEmpty() ? QStringLiteral("_") : p;
        }
        EXPECT_EQ(joined, QString::fromUtf8(c.places));
    }
    EXPECT_EQ(FinanceCaptions().join(QString()), QStringLiteral("亿千百十万千百十元角分"));
}

// A financial head and amount keep their kind in the file, and print their places and digits
// in columns instead of the plain text.
TEST(ReportFinance, CellsKeepTheirKindAndPrintInColumns)
{
    RptSheet s(3, 2);
    // Gives each of the eleven places 30 pixels.
    s.SetColWidth(2, 330);
    s.SetText(1, 1, QStringLiteral("金额"));
    s.SetText(2, 2, QStringLiteral("4321.06"));
    // The same amount without a financial style, as the plain cell to compare with.
    s.SetText(3, 2, QStringLiteral("4321.06"));
    s.EditStyle({1, 2, 1, 2}, [](RptStyleData &st) { st.finance = FinanceHead; });
    s.EditStyle({2, 2, 2, 2}, [](RptStyleData &st) { st.finance = FinanceAmount; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("凭证.tab"));
    ASSERT_TRUE(SaveTab(s, path));
    RptSheet back;
    ASSERT_TRUE(LoadTab(path, back));
    EXPECT_EQ(back.cell(1, 2).style->finance, FinanceHead);
    EXPECT_EQ(back.cell(2, 2).style->finance, FinanceAmount);
    EXPECT_EQ(back.cell(3, 2).style->finance, FinanceNone);
    // The two cells differ only in their finance kind, so comparing styles has to take that field
    // into account.
    EXPECT_FALSE(back.cell(2, 2).style == back.cell(3, 2).style);

    const QString pdf = dir.filePath(QStringLiteral("凭证.pdf"));
    QString error;
    ASSERT_TRUE(RptRenderer(back).WritePdf(pdf, &error)) << error.toStdString();
    QString text = testkit::PdfText(pdf);
    // Digits set in separate columns may be read back with gaps or line breaks between them, so
    // all white space goes before the search.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("亿千百十万千百十元角分"))) << text.toStdString();
    // The amount cell's digits each in its column, the plain cell as it is written.
    EXPECT_TRUE(text.contains(QStringLiteral("432106"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4321.06"))) << text.toStdString();
    // Exactly one hit, from the plain cell: the financial cell must print its digits instead of
    // its text, not as well as it. Its own run has no decimal point, so the two searches can't
    // match each other's text.
    EXPECT_EQ(text.count(QStringLiteral("4321.06")), 1) << text.toStdString();
}

TEST(ReportXlsx, ExportKeepsTextMergesAndNumberFormats)
{
    RptSheet s(3, 3);
    s.SetText(1, 1, QStringLiteral("销售汇总"));
    s.Merge({1, 1, 1, 3});
    s.SetText(2, 1, QStringLiteral("金额"));
    s.SetText(3, 1, QStringLiteral("1234.5"));
    // The cell must keep its raw value in the sheet and carry the look in a number format, so the
    // checks below search for 1234.5 in the sheet XML and the format code in the styles.
    s.EditStyle({3, 1, 3, 1}, [](RptStyleData &st) { st.numStyle = NumThousands; st.decimals = 2; });
    s.DrawBorder({2, 1, 3, 3}, 0, LineThin);
    s.SetColWidth(1, 150);
    RptRenderer r(s);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    QString error;
    ASSERT_TRUE(ExportXlsx(r, file, &error)) << error.toStdString();
    // Cell texts are kept in a shared table and the sheet only refers to them by index, so they
    // are searched for here and not in the sheet XML.
    const QString strings = QString::fromUtf8(zipEntry(file, "xl/sharedStrings.xml"));
    const QString sheet = QString::fromUtf8(zipEntry(file, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(zipEntry(file, "xl/styles.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("销售汇总")));
    EXPECT_TRUE(strings.contains(QStringLiteral("金额")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"A1:C1\"/>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.5</v>"))); // a number, not a text
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("<left style=\"thin\">")));

    // A path that can't be written must give false and a message, even though the same renderer
    // has just exported without trouble.
    EXPECT_FALSE(ExportXlsx(r, dir.filePath(QStringLiteral("no/such/folder/out.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
}

