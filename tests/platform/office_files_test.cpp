/*
 * Exercises reading and writing of spreadsheet files: Workbook saves and loads .xlsx, XlsxReader
 * and XlsReader hand a sheet over row by row, CsvFile does the same for CSV, and SharedStrings
 * stores the texts. Round trips compare what was put in with what the callback receives, row
 * number included. Other tests build files by hand through libzip, libxlsxwriter or raw bytes, to
 * reach forms, limits and damage that Workbook would not produce. Failing input has to end in a
 * false result and a message, and the tests on large input also bound the memory taken. The test
 * of the .xls worker replaces a setting shared by the readers and must put it back.
 */
#include "platform/office/csv_file.h"
#include "platform/office/shared_strings.h"
#include "platform/office/workbook.h"
#include "platform/office/xls_reader.h"
#include "platform/office/xlsx_reader.h"
#include "testkit/process_memory.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

using Office::Workbook;
using Office::XlsxReader;

// Gives each test its own temporary folder, with helpers to place files in it and to read a sheet
// back as pairs of row number and values.
class OfficeFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Names are taken as UTF-8, so the Chinese file names used below also check that paths outside
    // ASCII work.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Replaces the file's content; the file is closed on return, so the next step can open, copy
    // or run it.
    void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A zip container of the given members, for spreadsheet files written by other programs.
    void writeZip(const QString &file, const std::vector<std::pair<const char *, QByteArray>> &members)
    {
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        for (const auto &[name, data] : members) {
            // The last argument 0 tells libzip not to free the buffer. It does not copy it either,
            // so the members must stay alive until zip_close.
            zip_source_t *src = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
            ASSERT_GE(zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8), 0);
        }
        // The container is actually written here, so an unreadable source or an unwritable target
        // shows up at this call and not when the member was added.
        ASSERT_EQ(zip_close(z), 0);
    }
    // Uses EXPECT because ASSERT needs a function without a result. After a failure the rows
    // collected so far are still returned, so callers check the count before indexing.
    std::vector<std::pair<int, QVariantList>> readAll(const QString &file, int sheet = 0)
    {
        std::vector<std::pair<int, QVariantList>> rows;
        XlsxReader reader;
        EXPECT_TRUE(reader.open(file)) << reader.errorString().toStdString();
        EXPECT_TRUE(reader.readSheet(sheet, [&](int row, const QVariantList &values) {
            rows.emplace_back(row, values);
            // Returning true asks for the next row.
            return true;
        })) << reader.errorString().toStdString();
        return rows;
    }

    QTemporaryDir dir;
};

// One value of each kind a cell can hold: text that looks like a number, Chinese text, a date, a
// fraction, a truth value and a date with a time down to the second.
const QVariantList kRow = {QStringLiteral("00123"), QStringLiteral("上海华东五金有限公司"), QDate(2024, 1, 31), 1234.5,
                           true, QDateTime(QDate(2024, 2, 29), QTime(8, 30, 15))};

TEST_F(OfficeFilesTest, XlsxRoundTripKeepsTypesAndText)
{
    Workbook book;
    book.addSheet(QStringLiteral("客户"));
    auto &sheet = book.sheets.front();
    const QStringList heads = {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("日期"), QStringLiteral("金额")};
    for (int c = 0; c < heads.size(); ++c)
        sheet.setValue(1, c + 1, heads[c]);
    for (int c = 0; c < kRow.size(); ++c)
        sheet.setValue(2, c + 1, kRow[c]);
    // Row 3 is left out and row 4 has a value in its third column alone, which gives both a
    // missing row and a row that starts with empty cells.
    sheet.setValue(4, 3, QStringLiteral("x'); DROP TABLE Pub_CJB;--"));
    QString error;
    ASSERT_TRUE(book.save(path("客户.xlsx"), &error)) << error.toStdString();

    XlsxReader reader;
    ASSERT_TRUE(reader.open(path("客户.xlsx"))) << reader.errorString().toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("客户")});
    const auto rows = readAll(path("客户.xlsx"));
    // Rows 1, 2 and 4 are handed over; the missing row 3 is not reported as an empty one.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].second.value(1).toString(), QStringLiteral("名称"));
    EXPECT_EQ(rows[1].first, 2);
    const QVariantList &got = rows[1].second;
    ASSERT_EQ(got.size(), kRow.size());
    // The type is checked along with the text: read as a number, 00123 would lose its leading
    // zeros.
    EXPECT_EQ(got[0].typeId(), QMetaType::QString);
    EXPECT_EQ(got[0].toString(), QStringLiteral("00123"));
    EXPECT_EQ(got[1].toString(), kRow[1].toString());
    // A date is stored as a serial number with a date format, so getting a QDate back shows that
    // the format was written and recognised.
    EXPECT_EQ(got[2].typeId(), QMetaType::QDate);
    EXPECT_EQ(got[2].toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(got[3].typeId(), QMetaType::Double);
    EXPECT_EQ(got[3].toDouble(), 1234.5);
    EXPECT_EQ(got[4].typeId(), QMetaType::Bool);
    EXPECT_TRUE(got[4].toBool());
    EXPECT_EQ(got[5].toDateTime(), kRow[5].toDateTime());
    // A row with a gap: the earlier columns come back empty.
    EXPECT_EQ(rows[2].first, 4);
    EXPECT_TRUE(rows[2].second.value(0).isNull());
    EXPECT_EQ(rows[2].second.value(2).toString(), QStringLiteral("x'); DROP TABLE Pub_CJB;--"));
}

// A thousand customers: the reader streams the sheet across many chunks and every row comes back.
TEST_F(OfficeFilesTest, ThousandRowsComeBackIdenticalFromXlsxAndCsv)
{
    // Rebuilds the expected row from its number: row(1) is 00001, 客户1号（华东）, 2024-01-02 and 1235.5.
    // The same function feeds the writers and the checks.
    auto row = [](int r) {
        return QVariantList{QStringLiteral("%1").arg(r, 5, 10, QChar(u'0')), QStringLiteral("客户%1号（华东）").arg(r),
                            QDate(2024, 1, 1).addDays(r), 1234.5 + r};
    };
    Workbook book;
    book.addSheet();
    std::vector<QVariantList> records;
    for (int r = 1; r <= 1000; ++r) {
        records.push_back(row(r));
        for (int c = 0; c < records.back().size(); ++c)
            book.sheets[0].setValue(r, c + 1, records.back()[c]);
    }
    QString error;
    ASSERT_TRUE(book.save(path("c.xlsx"), &error));
    ASSERT_TRUE(CsvFile::Write(path("c.csv"), records, &error));

    const auto rows = readAll(path("c.xlsx"));
    ASSERT_EQ(rows.size(), 1000u);
    for (int r = 1; r <= 1000; ++r) {
        // ASSERT stops at the first wrong row, where a shift by one would otherwise be reported a
        // thousand times.
        ASSERT_EQ(rows[r - 1].first, r);
        ASSERT_EQ(rows[r - 1].second, row(r)) << r;
    }
    // The line is counted here because the callback ignores the one it is given. CSV keeps no
    // types, so each field is compared with the text FormatValue makes of the value.
    int line = 0;
    ASSERT_TRUE(CsvFile::Read(path("c.csv"), [&](int, const QStringList &fields) {
        QStringList expected;
        for (const QVariant &v : row(++line))
            expected.append(CsvFile::FormatValue(v));
        EXPECT_EQ(fields, expected) << line;
        return true;
    }, &error));
    // Needed because the comparisons sit inside the callback: a read that delivered nothing would
    // pass them all.
    EXPECT_EQ(line, 1000);
}

TEST_F(OfficeFilesTest, WorkbookKeepsShapeThroughSaveAndLoad)
{
    Workbook book;
    book.addSheet();
    book.addSheet(QStringLiteral("第二页"));
    auto &sheet = book.sheets.front();
    sheet.setValue(1, 1, QStringLiteral("合并标题"));
    sheet.merges.push_back({1, 1, 1, 3});
    sheet.columnWidths[2] = 20;
    sheet.rowHeights[3] = 30;
    sheet.margins[Office::TopMargin] = 36;
    book.defineName(QStringLiteral("NAMEPrice"), 0, {3, 2, 3, 2});
    QString error;
    ASSERT_TRUE(book.save(path("book.xlsx"), &error)) << error.toStdString();

    Workbook loaded;
    ASSERT_TRUE(loaded.load(path("book.xlsx"), &error)) << error.toStdString();
    ASSERT_EQ(loaded.sheets.size(), 2u);
    // The first sheet was added without a name and must have got a default one.
    EXPECT_EQ(loaded.sheets[0].name, QStringLiteral("Sheet1"));
    EXPECT_EQ(loaded.sheets[1].name, QStringLiteral("第二页"));
    const auto &s = loaded.sheets[0];
    EXPECT_EQ(s.value(1, 1).toString(), QStringLiteral("合并标题"));
    ASSERT_EQ(s.merges.size(), 1u);
    // The merge was given as {1, 1, 1, 3}, so 3 can only come from its last member.
    EXPECT_EQ(s.merges[0].col2, 3);
    // Widths, heights and margins are fractional measures that may be rounded on their way through
    // the file, hence a tolerance instead of equality.
    EXPECT_NEAR(s.columnWidth(2), 20, 0.01);
    EXPECT_NEAR(s.rowHeight(3), 30, 0.01);
    EXPECT_NEAR(s.margins[Office::TopMargin], 36, 0.01);
}

// Files of other programs: inline strings, rich shared strings with phonetic guides, formula
// strings, a custom date format, the 1904 date system and cells without addresses.
TEST_F(OfficeFilesTest, XlsxReaderReadsForeignCellKinds)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    // The sheet has to be found through rId7, whose target is an absolute path. Style numbers
    // count the entries of cellXfs from 0 and must not count the one in cellStyleXfs: s="1" is
    // format 170, a date, and s="2" is format 171, where the d is quoted text and not a day.
    writeZip(path("other.xlsx"), {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook " + ns + "><workbookPr date1904=\"1\"/><sheets><sheet name=\"数据\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                       "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/data.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", "<sst " + ns + "><si><r><t>上海</t></r><r><t xml:space=\"preserve\"> 商行</t></r><rPh><t>シャンハイ</t></rPh></si></sst>"},
        {"xl/styles.xml", "<styleSheet " + ns + "><numFmts><numFmt numFmtId=\"170\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
                          "<numFmt numFmtId=\"171\" formatCode=\"0.00&quot;d&quot;\"/></numFmts>"
                          "<cellStyleXfs><xf numFmtId=\"170\"/></cellStyleXfs>"
                          "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\"/><xf numFmtId=\"171\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/data.xml", "<worksheet " + ns + "><sheetData>"
                                   "<row><c t=\"inlineStr\"><is><t>00123</t></is></c><c t=\"s\"><v>0</v></c><c s=\"1\"><v>0</v></c><c s=\"2\"><v>1234.5</v></c></row>"
                                   "<row r=\"5\"><c r=\"B5\" t=\"str\"><f>A1&amp;\"x\"</f><v>00123x</v></c><c r=\"C5\" t=\"b\"><v>0</v></c><c r=\"D5\" t=\"e\"><v>#DIV/0!</v></c></row>"
                                   "</sheetData></worksheet>"},
    });
    const auto rows = readAll(path("other.xlsx"));
    ASSERT_EQ(rows.size(), 2u);
    // Neither the row nor its cells carry an address, so they are numbered by position: row 1,
    // columns 1 to 4.
    EXPECT_EQ(rows[0].first, 1);
    EXPECT_EQ(rows[0].second.value(0).toString(), QStringLiteral("00123"));
    // The runs of a rich string are joined with the blank of the second one kept, and the phonetic
    // guide is left out.
    EXPECT_EQ(rows[0].second.value(1).toString(), QStringLiteral("上海 商行"));
    // Serial 0 is the first day of the 1904 system; read by the 1900 system it would be another
    // date.
    EXPECT_EQ(rows[0].second.value(2).toDate(), QDate(1904, 1, 1));
    EXPECT_EQ(rows[0].second.value(3).typeId(), QMetaType::Double);
    // From here the file gives addresses, and the row number follows r="5" instead of counting on
    // from 1.
    EXPECT_EQ(rows[1].first, 5);
    // The value of a formula cell is its stored result, not the formula.
    EXPECT_EQ(rows[1].second.value(1).toString(), QStringLiteral("00123x"));
    EXPECT_EQ(rows[1].second.value(2).typeId(), QMetaType::Bool);
    EXPECT_FALSE(rows[1].second.value(2).toBool());
    // An error cell comes back as the text of its error.
    EXPECT_EQ(rows[1].second.value(3).toString(), QStringLiteral("#DIV/0!"));
}

TEST_F(OfficeFilesTest, DateSerialsOfBothSystems)
{
    // The 1900 system counts a 29 February 1900 that never was, as serial 60. Serials from 61 on
    // are days after 1899-12-30, which makes 61 the 1 March; serials below 60 need a start one day
    // later, so that 1 is the 1 January.
    EXPECT_EQ(XlsxReader::DateFromSerial(45322, false).toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(XlsxReader::DateFromSerial(1, false).toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(XlsxReader::DateFromSerial(61, false).toDate(), QDate(1900, 3, 1));
    EXPECT_EQ(XlsxReader::DateFromSerial(0, true).toDate(), QDate(1904, 1, 1));
    // The fraction is the part of the day passed, so .5 is noon.
    EXPECT_EQ(XlsxReader::DateFromSerial(45322.5, false).toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
}

TEST_F(OfficeFilesTest, CsvRoundTripQuotesAndKeepsText)
{
    // The last record has what needs quoting: a comma, quotes, a line break inside a cell. It also
    // has outer blanks that must survive, and both a null and an empty value, which come back
    // alike as empty text.
    const std::vector<QVariantList> records = {
        {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("日期"), QStringLiteral("金额")},
        kRow,
        {QStringLiteral("a,b"), QStringLiteral("说\"明\""), QStringLiteral("两行\r\n文字"), QStringLiteral(" 空格 "), QVariant(), QString()},
    };
    QString error;
    ASSERT_TRUE(CsvFile::Write(path("客户.csv"), records, &error)) << error.toStdString();
    std::vector<std::pair<int, QStringList>> got;
    ASSERT_TRUE(CsvFile::Read(path("客户.csv"), [&](int line, const QStringList &f) {
        got.emplace_back(line, f);
        return true;
    }, &error)) << error.toStdString();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].second.first(), QStringLiteral("编码")); // no byte-order mark in the first field
    EXPECT_EQ(got[1].second, (QStringList{QStringLiteral("00123"), QStringLiteral("上海华东五金有限公司"), QStringLiteral("2024-01-31"),
                                          QStringLiteral("1234.5"), QStringLiteral("TRUE"), QStringLiteral("2024-02-29 08:30:15")}));
    // A record is numbered by the line it starts on; the line break inside its third cell does not
    // matter here.
    EXPECT_EQ(got[2].first, 3);
    EXPECT_EQ(got[2].second, (QStringList{QStringLiteral("a,b"), QStringLiteral("说\"明\""), QStringLiteral("两行\r\n文字"),
                                          QStringLiteral(" 空格 "), QString(), QString()}));
}

TEST_F(OfficeFilesTest, CsvReadsGb18030AndBareLineEnds)
{
    QStringEncoder gb("GB18030");
    // Qt does not know this encoding in every build, so its absence is reported here rather than
    // as a wrong reading further down.
    ASSERT_TRUE(gb.isValid());
    // Bare LF line ends, a blank third line and no line end after the last record. The quoted cell
    // holds doubled quotes, the last pair directly before the closing one, and reads as 华东"五金".
    const QByteArray bytes = gb.encode(QStringLiteral("编码,名称\n00123,\"华东\"\"五金\"\"\"\n\n00124,仓库"));
    writeBytes(path("gb.csv"), bytes);
    std::vector<std::pair<int, QStringList>> got;
    QString error;
    ASSERT_TRUE(CsvFile::Read(path("gb.csv"), [&](int line, const QStringList &f) {
        got.emplace_back(line, f);
        return true;
    }, &error));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].second, (QStringList{QStringLiteral("00123"), QStringLiteral("华东\"五金\"")}));
    EXPECT_EQ(got[2].first, 4);
    EXPECT_EQ(got[2].second.value(1), QStringLiteral("仓库"));
}

// Records past a worksheet's limits are refused with the line they start on, as soon as they are
// met (the records before them handed over); records at the limits are read whole.
TEST_F(OfficeFilesTest, CsvRecordsPastTheLimitsAreRefusedAtTheirLine)
{
    // Joins count copies of a cell with commas and no trailing one: cells(3, "1") is 1,1,1.
    const auto cells = [](int count, const QByteArray &cell) {
        QByteArray line;
        for (int i = 0; i < count; ++i)
            line += (i ? "," : "") + cell;
        return line;
    };
    // As long as a cell may be, so one more character is enough to pass the limit.
    const QByteArray cellCap(CsvFile::kMaxCellChars, 'x');
    struct Case {
        const char *what;
        QByteArray line;  // the third record, after a caption and a good one
        const char *message; // "" read whole
        int fields;       // of the third record when read whole
    };
    // A trailing comma opens one more, empty column and so counts. The cell of many lines has
    // 11000 * 3 = 33000 characters only if CR and LF both count; with one of them it would be
    // 22000 and pass. The unclosed quote is reported as too long, not as unclosed. In the last
    // case each cell is within its limit, but 33 * 32000 and 32 commas make 1056032 characters.
    const Case cases[] = {
        {"columns at the limit", cells(CsvFile::kMaxColumns, "1"), "", CsvFile::kMaxColumns},
        {"one column past the limit", cells(CsvFile::kMaxColumns + 1, "1"), "CSV文件第3行超过16384列，无法读取！", 0},
        {"a trailing comma past the limit", cells(CsvFile::kMaxColumns, "1") + ",", "CSV文件第3行超过16384列，无法读取！", 0},
        {"a cell at the limit", "a," + cellCap, "", 2},
        {"a cell one past the limit", "a," + cellCap + "x", "CSV文件第3行有超过32767个字符的单元格，无法读取！", 0},
        {"a quoted cell of many lines past the limit", "\"" + QByteArray("y\r\n").repeated(11000) + "\"",
         "CSV文件第3行有超过32767个字符的单元格，无法读取！", 0},
        {"a quote never closed, long", "\"" + QByteArray(40000, 'z'), "CSV文件第3行有超过32767个字符的单元格，无法读取！", 0},
        {"a record past the length limit", cells(33, QByteArray(32000, 'w')), "CSV文件第3行超过1048576个字符，无法读取！", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("limits.csv"), "编码,名称\r\n001,华东\r\n" + c.line + "\r\n002,华南\r\n");
        std::vector<QStringList> got;
        QString error;
        const bool read = CsvFile::Read(path("limits.csv"), [&](int, const QStringList &f) {
            got.push_back(f);
            return true;
        }, &error);
        if (*c.message) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, QString::fromUtf8(c.message));
            // The caption and the good record were delivered before the refusal, so a caller must
            // be ready to have received rows when Read returns false.
            EXPECT_EQ(got.size(), 2u);
        } else {
            ASSERT_TRUE(read) << error.toStdString();
            ASSERT_EQ(got.size(), 4u);
            EXPECT_EQ(got[2].size(), c.fields);
            // The length of the last field is what follows the last comma of the line: 1 in the
            // columns case and 32767 in the cell case.
            EXPECT_EQ(got[2].last().size(), c.line.size() - c.line.lastIndexOf(',') - 1);
            EXPECT_EQ(got[3], (QStringList{"002", "华南"}));
        }
    }
}

// A doubled quote, a CR LF or a character of two or more bytes split between two reads of the file
// reads as if the file were read whole, in UTF-8 and in GB18030.
TEST_F(OfficeFilesTest, CsvRecordsSplitBetweenReadsComeWhole)
{
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    // The tail has a doubled quote in its first field and consists largely of characters of
    // several bytes, so moving its start moves the end of a read through both.
    const QString tail = QStringLiteral("\"说\"\"明\",甲乙\r\n丙,丁");
    for (const bool utf8 : {true, false}) {
        const QByteArray bytes = utf8 ? tail.toUtf8() : QByteArray(gb.encode(tail));
        // The first s bytes of the tail end one read and the others begin the next. In UTF-8, s =
        // 5 separates the two quotes of the doubled pair, in GB18030 s = 4 does; s = 2 cuts the
        // first character in both.
        for (int s = 0; s < 10; ++s) {
            SCOPED_TRACE(::testing::Message() << (utf8 ? "UTF-8" : "GB18030") << ", tail at " << s << " bytes before a read ends");
            // Lines of padding up to the place, the last a short or blank one.
            const qint64 at = CsvFile::kReadChunkBytes - s;
            const QByteArray pad = QByteArray(1000, 'p') + "\r\n";
            QByteArray file = pad.repeated(int(at / pad.size()));
            // What whole padding lines of 1002 bytes leave over, from 0 to 1001 bytes.
            const qint64 rest = at - file.size();
            // Fills the remainder exactly: 500 bytes become 498 letters and CR LF, 2 become a
            // blank line, 1 can hold only an LF, and 0 adds nothing.
            file += rest == 1 ? QByteArray("\n") : QByteArray(int(std::max<qint64>(rest - 2, 0)), 'q') + (rest >= 2 ? "\r\n" : "");
            // The place of the split rests on this size; an error in the padding would leave the
            // test passing without splitting anything.
            ASSERT_EQ(file.size(), at);
            writeBytes(path("split.csv"), file + bytes);
            std::vector<QStringList> got;
            QString error;
            ASSERT_TRUE(CsvFile::Read(path("split.csv"), [&](int, const QStringList &f) {
                got.push_back(f);
                return true;
            }, &error)) << error.toStdString();
            // The padding lines are records too, so the tail is looked for at the end of the list.
            ASSERT_GE(got.size(), 2u);
            EXPECT_EQ(got[got.size() - 2], (QStringList{QStringLiteral("说\"明"), QStringLiteral("甲乙")}));
            EXPECT_EQ(got.back(), (QStringList{QStringLiteral("丙"), QStringLiteral("丁")}));
        }
    }
}

TEST_F(OfficeFilesTest, BrokenFilesGiveAMessage)
{
    QString error;
    // A CSV with a quote never closed, found on line 2.
    writeBytes(path("bad.csv"), "a,b\r\n\"open,c\r\nd,e\r\n");
    int records = 0;
    // The comma expression counts the record and then returns true to go on.
    EXPECT_FALSE(CsvFile::Read(path("bad.csv"), [&](int, const QStringList &) { return ++records, true; }, &error));
    // The line named is the one where the quote was opened, although the file is read to its end
    // before the quote is known to be unclosed.
    EXPECT_EQ(error, QStringLiteral("CSV文件第2行的引号没有闭合，文件格式不正确，无法读取！"));

    // A truncated .xlsx, text named .xlsx, an empty file and a missing one.
    Workbook book;
    book.addSheet();
    // Enough rows to give the file some substance before it is cut.
    for (int r = 1; r <= 200; ++r)
        book.sheets[0].setValue(r, 1, QStringLiteral("第%1行").arg(r));
    ASSERT_TRUE(book.save(path("full.xlsx"), &error));
    QFile full(path("full.xlsx"));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    // A zip file keeps its directory at the end, so the first half has lost it.
    writeBytes(path("cut.xlsx"), bytes.left(bytes.size() / 2));
    writeBytes(path("text.xlsx"), "编码,名称\r\n");
    writeBytes(path("empty.xlsx"), "");
    for (const char *name : {"cut.xlsx", "text.xlsx", "empty.xlsx"}) {
        XlsxReader reader;
        EXPECT_FALSE(reader.open(path(name))) << name;
        EXPECT_TRUE(reader.errorString().contains(QStringLiteral("已损坏或不是有效的Excel文件"))) << name;
        // Reading after a failed open must return false as well, since a caller may not have
        // checked open.
        EXPECT_FALSE(reader.readSheet(0, [](int, const QVariantList &) { return true; }));
    }
    // A file that does not exist gets a message of its own, apart from the one for damaged files.
    XlsxReader missing;
    EXPECT_FALSE(missing.open(path("none.xlsx")));
    EXPECT_TRUE(missing.errorString().contains(QStringLiteral("不存在")));

    // .xls files that are really text, an HTML table, or a compound-document header and nothing more.
    writeBytes(path("text.xls"), "编码\t名称\r\n00123\t华东\r\n");
    writeBytes(path("html.xls"), "<html><table><tr><td>00123</td></tr></table></html>");
    writeBytes(path("head.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
    // The cut .xlsx is included to show that this reader answers a wrong kind of file in the same
    // way as a damaged one.
    for (const char *name : {"text.xls", "html.xls", "head.xls", "cut.xlsx"}) {
        Office::XlsReader reader;
        EXPECT_FALSE(reader.open(path(name))) << name;
        EXPECT_EQ(reader.errorString(), Office::CorruptFileMessage(path(name))) << name;
        EXPECT_FALSE(reader.readSheet(0, [](int, const QVariantList &) { return true; }));
    }

    // A damaged sheet inside a sound container.
    writeZip(path("badxml.xlsx"), {
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"S\" r:id=\"a\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"a\" Target=\"worksheets/s.xml\"/></Relationships>"},
        {"xl/worksheets/s.xml", "<worksheet><sheetData><row r=\"1\"><c t=\"s\"><v>5</v></c><c><v>1"},
    });
    XlsxReader damaged;
    // Opening succeeds because the workbook part is intact; the sheet, which breaks off inside a
    // cell, fails when it is read. A caller therefore has to check both results.
    ASSERT_TRUE(damaged.open(path("badxml.xlsx"))) << damaged.errorString().toStdString();
    EXPECT_FALSE(damaged.readSheet(0, [](int, const QVariantList &) { return true; }));
    EXPECT_TRUE(damaged.errorString().contains(QStringLiteral("已损坏")));
}

// A member of `bytes` bytes made of a head, a unit repeated and a tail, handed to libzip piece by
// piece so a large member never sits in the test's memory.
struct RepeatedMember {
    // The content is head, then unit repeated units times, then tail. The unit must not be empty
    // when units is above 0.
    QByteArray head, unit, tail;
    qint64 units = 0;
    // Where the next read starts; set back to 0 when libzip opens the source.
    qint64 pos = 0;
    // Has to be set up with zip_error_init before the source is used, since the error command
    // reads it.
    zip_error_t error;
    qint64 size() const { return head.size() + units * unit.size() + tail.size(); }
    // Copies len bytes starting at pos and moves pos on. The caller must keep len within what is
    // left, because past the end no piece has a positive length and the loop could not finish.
    void fill(char *out, qint64 len)
    {
        const qint64 body = units * unit.size();
        for (qint64 done = 0; done < len;) {
            const qint64 at = pos + done;
            qint64 n = 0;
            if (at < head.size()) {
                n = std::min<qint64>(len - done, head.size() - at);
                std::memcpy(out + done, head.constData() + at, size_t(n));
            } else if (at < head.size() + body) {
                // A read may start inside a unit. With a unit of 17 bytes, 20 bytes into the body
                // gives in = 3, and the 14 bytes that complete that unit are copied first.
                const qint64 in = (at - head.size()) % unit.size();
                n = std::min<qint64>({len - done, unit.size() - in, head.size() + body - at});
                std::memcpy(out + done, unit.constData() + in, size_t(n));
            } else {
                n = std::min<qint64>(len - done, size() - at);
                std::memcpy(out + done, tail.constData() + (at - head.size() - body), size_t(n));
            }
            done += n;
        }
        pos += len;
    }
    // The callback libzip drives; state is the RepeatedMember given to zip_source_function, which
    // must live until zip_close has returned.
    static zip_int64_t source(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *m = static_cast<RepeatedMember *>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN: m->pos = 0; return 0;
        case ZIP_SOURCE_READ: {
            // Cut to what is left, which fill() requires. At the end this gives 0, which libzip
            // takes as the end of the data.
            const qint64 n = std::min<qint64>(qint64(len), m->size() - m->pos);
            m->fill(static_cast<char *>(data), n);
            return n;
        }
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(m->size());
            // Only fields marked valid are used, so the size is announced and nothing else.
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&m->error, data, len);
        // Nothing to release: the struct belongs to the test that made it.
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Seeking is not offered, so the source is read from front to back. The -1 ends the
            // argument list.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
        }
    }
};

using testkit::MemoryKb;
using testkit::ResetPeakMemory;

// Sets the size the directory declares for `member` of the zip file `path`, in its local header
// and in the central directory, as a forged container would.
void DeclareSize(const QString &path, const QByteArray &member, quint32 declared)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    int patched = 0;
    // Through uchar because a plain char may be signed, and a byte above 127 would then fill the
    // upper bits with ones.
    const auto le16 = [&bytes](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    const auto put32 = [&bytes](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    // For each of the two headers: its signature, then the offsets of the member name, of the
    // name's length and of the uncompressed size, counted from the signature.
    for (const auto &[signature, nameAt, lengthAt, sizeAt] :
         {std::tuple{QByteArray("PK\x03\x04"), 30, 26, 22}, std::tuple{QByteArray("PK\x01\x02"), 46, 28, 24}}) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            // The signature can also occur by chance or belong to another member, so a header is
            // changed only when the name matches.
            if (bytes.mid(at + nameAt, le16(at + lengthAt)) == member) {
                put32(at + sizeAt, declared);
                ++patched;
            }
        }
    }
    // One local header and one entry in the directory; any other count means the forged file is
    // not what the test needs.
    ASSERT_EQ(patched, 2);
    // readAll left the position at the end. The size has not changed, so writing from the start
    // replaces the content exactly.
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A workbook whose shared strings expand some thousand times: refused at once when the container
// says so, and after a bounded read when it declares a harmless size; either way quickly and
// without the memory the member would take.
TEST_F(OfficeFilesTest, CompressedBombIsRefused)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    RepeatedMember strings;
    zip_error_init(&strings.error);
    strings.head = "<sst " + ns + ">";
    strings.unit = "<si><t>x</t></si>";
    // A unit has 17 bytes, which makes 3947580 strings.
    strings.units = 64LL * 1024 * 1024 / strings.unit.size(); // 64 MB of tiny strings
    strings.tail = "</sst>";
    const QString honest = path("bomb.xlsx");
    {
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(honest).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        // Declared outside the loop because libzip reads these buffers at zip_close, not when they
        // are added.
        const std::pair<const char *, QByteArray> small[] = {
            {"xl/workbook.xml", "<workbook " + ns + "><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"a\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"a\" Target=\"worksheets/s.xml\"/></Relationships>"},
            {"xl/worksheets/s.xml", "<worksheet " + ns + "><sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c></row></sheetData></worksheet>"},
        };
        for (const auto &[name, data] : small)
            ASSERT_GE(zip_file_add(z, name, zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0), 0), 0);
        // Nothing is generated yet: the 64 MB are produced in pieces while zip_close compresses
        // them.
        zip_source_t *big = zip_source_function(z, &RepeatedMember::source, &strings);
        ASSERT_NE(big, nullptr);
        ASSERT_GE(zip_file_add(z, "xl/sharedStrings.xml", big, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    // Confirms that the file is small compared with its content; otherwise a limit on the file's
    // own size could explain the refusal.
    ASSERT_LT(QFileInfo(honest).size(), 2 * 1024 * 1024);
    const QString forged = path("forged.xlsx");
    ASSERT_TRUE(QFile::copy(honest, forged));
    // The helper's ASSERTs end only the helper, so the macro is needed to stop this test when the
    // forging failed.
    ASSERT_NO_FATAL_FAILURE(DeclareSize(forged, "xl/sharedStrings.xml", 4096));

    for (const QString &file : {honest, forged}) {
        SCOPED_TRACE(file.toStdString());
        // Where the peak cannot be reset, a peak left by building the file would be counted, so
        // the memory check is skipped then.
        const bool peakKnown = ResetPeakMemory();
        const qint64 before = MemoryKb("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        XlsxReader reader;
        EXPECT_FALSE(reader.open(file));
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(reader.errorString(), QStringLiteral("文件过大或者已损坏，无法导入！"));
        // A refused file leaves no sheet names behind, though its workbook part is in order.
        EXPECT_TRUE(reader.sheetNames().isEmpty());
        if (peakKnown && before > 0) // the whole member read would take some 250 MB
            EXPECT_LT(MemoryKb("VmHWM:") - before, 100 * 1024);
    }
}

// A sheet row whose texts pass the row limit ends the reading with its row named, before it is
// handed over: one long text shared by every cell of a row would otherwise be copied cell by cell
// (a file of a hundred kilobytes took gigabytes); a row just under the limit is read.
TEST_F(OfficeFilesTest, XlsxRowsPastTheLengthLimitAreRefusedAtTheirRow)
{
    // Shorter than a cell may be, so that the limit of the row is what is met.
    const QByteArray text(30000, 'x');
    lxw_workbook *wb = workbook_new(QFile::encodeName(path("long.xlsx")).constData());
    ASSERT_NE(wb, nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "编码", nullptr);
    // With the limit of 1048576 this is 34 cells, 1020000 characters in all; one more makes
    // 1050000.
    const int under = Office::kMaxRowChars / 30000;
    for (int c = 0; c < under; ++c)
        worksheet_write_string(ws, 1, lxw_col_t(c), text.constData(), nullptr);
    // One cell more than in the row before. libxlsxwriter counts rows from 0, so index 2 is row 3
    // in the message.
    for (int c = 0; c <= under; ++c)
        worksheet_write_string(ws, 2, lxw_col_t(c), text.constData(), nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    XlsxReader reader;
    ASSERT_TRUE(reader.open(path("long.xlsx"))) << reader.errorString().toStdString();
    std::vector<int> rows;
    EXPECT_FALSE(reader.readSheet(0, [&](int row, const QVariantList &values) {
        rows.push_back(row);
        EXPECT_LE(values.size(), under);
        return true;
    }));
    EXPECT_EQ(reader.errorString(), QStringLiteral("Excel文件第3行超过1048576个字符，无法读取！"));
    // Row 3 must not reach the callback at all, not even shortened.
    EXPECT_EQ(rows, (std::vector<int>{1, 2}));
}

// A workbook of 100,000 rows: read whole, and a sheet streams through in memory that does not
// grow with the sheet.
TEST_F(OfficeFilesTest, HundredThousandRowsStreamInFlatMemory)
{
    constexpr int kRows = 100000;
    const QString file = path("many.xlsx");
    {
        lxw_workbook *wb = workbook_new(QFile::encodeName(file).constData());
        ASSERT_NE(wb, nullptr);
        lxw_worksheet *ws = workbook_add_worksheet(wb, "数据");
        for (int r = 0; r < kRows; ++r) {
            worksheet_write_string(ws, lxw_row_t(r), 0, QStringLiteral("SP%1").arg(r, 6, 10, QChar(u'0')).toUtf8().constData(), nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 1, QStringLiteral("商品%1号（华东）").arg(r).toUtf8().constData(), nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 2, 12.5 + r, nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 3, r % 97, nullptr);
        }
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    XlsxReader reader;
    ASSERT_TRUE(reader.open(file)) << reader.errorString().toStdString();
    // Taken after open, so neither writing the file nor what open keeps counts, just the reading
    // of the sheet.
    const bool peakKnown = ResetPeakMemory();
    const qint64 before = MemoryKb("VmRSS:");
    int rows = 0;
    QVariantList last;
    ASSERT_TRUE(reader.readSheet(0, [&](int row, const QVariantList &values) {
        // Only the latest row is kept; collecting them would make the test's own memory grow with
        // the sheet.
        rows = row;
        last = values;
        return true;
    })) << reader.errorString().toStdString();
    EXPECT_EQ(rows, kRows);
    // The last row has r = 99999, so the numbers are 100011.5 and 99999 % 97 = 89. Numeric cells
    // are read as double, hence the conversion.
    EXPECT_EQ(last, (QVariantList{QStringLiteral("SP099999"), QStringLiteral("商品99999号（华东）"), 12.5 + 99999,
                                  double(99999 % 97)}));
    if (peakKnown && before > 0) // the sheet's XML alone is some 10 MB
        EXPECT_LT(MemoryKb("VmHWM:") - before, 8 * 1024);
}

// Shared strings come back as they went in, from memory while they are few and from the
// temporary file once their text grew past what is kept in memory.
TEST(SharedStringsTest, StringsComeBackTheSameFromMemoryAndFromTheFile)
{
    Office::SharedStrings strings;
    // Every seventh text is empty, starting with number 0, so that entries without any bytes also
    // keep their place.
    const auto text = [](int i) { return i % 7 == 0 ? QString() : QStringLiteral("上海华东五金商行%1号 x").arg(i); };
    qsizetype bytes = 0;
    int n = 0;
    // Goes on to more than twice what is kept in memory, so the move to the file has happened well
    // before the end.
    for (; bytes <= 2 * Office::SharedStrings::kInMemoryBytes; ++n) {
        ASSERT_TRUE(strings.append(text(n)));
        bytes += text(n).toUtf8().size();
        if (n == 10) {
            EXPECT_EQ(strings.at(3), text(3)); // still in memory
            EXPECT_EQ(strings.at(7), QString());
        }
    }
    ASSERT_EQ(strings.size(), n);
    // Picks empty strings (0 and 7), early ones and ones from the middle and the end, out of
    // order, so reads have to jump about in the file.
    for (int i : {0, 1, 7, 13, n / 2, n - 1})
        EXPECT_EQ(strings.at(i), text(i)) << i;
    // An index out of range gives an empty string, just as a stored empty one does; size() tells
    // them apart.
    EXPECT_EQ(strings.at(-1), QString());
    EXPECT_EQ(strings.at(n), QString());
    // Strings added after some were read back, one longer than what a read takes at once.
    const QString longText = QString(70000, QChar(u'长'));
    // Reading moves away from the end of what is stored; the strings appended next must still go
    // behind the last one.
    EXPECT_EQ(strings.at(1), text(1));
    ASSERT_TRUE(strings.append(longText));
    ASSERT_TRUE(strings.append(QStringLiteral("尾")));
    EXPECT_EQ(strings.at(n), longText);
    EXPECT_EQ(strings.at(n + 1), QStringLiteral("尾"));
    EXPECT_EQ(strings.at(n - 1), text(n - 1));
    strings.clear();
    EXPECT_EQ(strings.size(), 0);
    // After clear the store can be used again and counts from 0.
    ASSERT_TRUE(strings.append(QStringLiteral("甲")));
    EXPECT_EQ(strings.at(0), QStringLiteral("甲"));
}

TEST_F(OfficeFilesTest, SaveFailureLeavesTheOldFile)
{
    writeBytes(path("old.xlsx"), "old");
    Workbook book;
    book.addSheet(QStringLiteral("a"));
    // The two names differ only in case, and sheet names are compared without regard to case.
    book.addSheet(QStringLiteral("A")); // a name the file format refuses twice
    QString error;
    EXPECT_FALSE(book.save(path("old.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(path("old.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    // Hidden entries are listed too, so a temporary file left behind by the failed save would be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("old.xlsx")});
}

} // namespace

// The .xls worker runs in a process of its own: whatever becomes of it, the reader answers with a
// message and no rows, and the calling program lives on.
TEST_F(OfficeFilesTest, XlsWorkerFailuresLeaveTheProgramStanding)
{
    // The compound-document signature followed by zeros: it looks like an .xls file but holds no
    // workbook.
    writeBytes(path("book.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
    const QString corrupt = Office::CorruptFileMessage(path("book.xls"));
    struct Case {
        const char *name;
        // Shell script that stands in for the worker; left empty, no file is written and there is
        // nothing to start.
        QByteArray script;
        QString message;
    };
    // $$ is the shell's own process number, so the script kills itself. With exec the sleep takes
    // the shell's place and no child is left when the worker is stopped. The garbage worker ends
    // normally, so its output has to be checked and not just its exit code; exit code 4 stands for
    // a password.
    const std::vector<Case> cases = {
        {"crash", "#!/bin/sh\nkill -SEGV $$\n", corrupt},
        {"hang", "#!/bin/sh\nexec sleep 30\n", corrupt},
        {"garbage", "#!/bin/sh\nprintf 'xy'\n", corrupt},
        {"password", "#!/bin/sh\nexit 4\n", QStringLiteral("设有密码保护")},
        {"absent", {}, QStringLiteral("读取程序无法启动")},
    };
    for (const Case &c : cases) {
        const QString worker = path(c.name);
        if (!c.script.isEmpty()) {
            writeBytes(worker, c.script);
            // Without the right to execute, the scripts could not be started and each case would
            // look like the absent one.
            QFile::setPermissions(worker, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Set on the class and not on one reader, so it holds for later readers too. Use EXPECT
        // and not ASSERT in this loop: leaving the test early would skip the reset after it.
        Office::XlsReader::SetWorker(worker, 500);
        Office::XlsReader reader;
        EXPECT_FALSE(reader.open(path("book.xls"))) << c.name;
        // Looks for a part of the message, since some cases give just the telling words of it.
        EXPECT_TRUE(reader.errorString().contains(c.message)) << c.name << ": " << reader.errorString().toStdString();
        EXPECT_TRUE(reader.sheetNames().isEmpty()) << c.name;
    }
    // Undoes the replacement, so that the checks below and later tests in this process get the
    // real worker.
    Office::XlsReader::SetWorker({}, 0);
    // The real worker reads the same empty container and calls it damaged.
    ASSERT_FALSE(Office::XlsReader::WorkerPath().isEmpty());
    Office::XlsReader reader;
    EXPECT_FALSE(reader.open(path("book.xls")));
    EXPECT_EQ(reader.errorString(), corrupt);
}
