// The import dialog and its writers on an account set of each engine: a list exported to .xlsx
// and CSV and read back through the dialog gives the same rows, the Import step's refusals,
// the conversions, options that come back, group matching and merging, one transaction per run,
// values and names that never become SQL, the detail writer, the readers' damaged files, and a
// sheet longer than the preview streamed from the file in flat memory.

#include "io_fixture.h"

#include "export/grid_file.h"
#include "import/dlg_imp_data.h"
#include "import/import_rows.h"
#include "import/import_source.h"
#include "import/line_batches.h"
#include "platform/office/csv_file.h"
#include "fields/metadata_lookups.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_script.h"
#include "testkit/process_memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QStringEncoder>
#include <xlsxwriter.h>

#include <memory>

namespace {

using testkit::MemoryKb;
using testkit::ResetPeakMemory;

// A customer sheet as a spreadsheet program writes it (shared strings): the captions, then `rows`
// rows of code C000001…, name and amount.
void WriteCustomerSheet(const QString &path, int rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    // A fatal assertion leaves just this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(wb, nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "客户");
    const char *captions[] = {"编码", "名称", "累计金额"};
    for (int c = 0; c < 3; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), captions[c], nullptr);
    // Row 0 holds the captions, so r is at once the sheet row, the number in the code and the
    // factor of the amount.
    for (int r = 1; r <= rows; ++r) {
        worksheet_write_string(ws, lxw_row_t(r), 0, QStringLiteral("C%1").arg(r, 6, 10, QChar(u'0')).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 1, QStringLiteral("上海华东五金商行%1号").arg(r).toUtf8().constData(), nullptr);
        // Half the row number, so a total can be checked from its code: C100000 has 50000.
        worksheet_write_number(ws, lxw_row_t(r), 2, r * 0.5, nullptr);
    }
    // libxlsxwriter writes the file out on closing, so this is where a failed write shows.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Fixture that drives the dialog as a user would: openDialog sets it up for Pub_Customer, load
// picks a source and reads the file, and the tests then click Import through tbrTop_ButtonClick.
// The outcome is judged from the recorded dialog messages and from the table itself, read back
// with customers and count. Two customer groups, 105 and 106, are there from the start.
class ImportDialog : public IoTest
{
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (105, 0, '01', '华东', 1), (106, 0, '02', '华南', 2)"));
    }
    // A list import into Pub_Customer, set up as the list window does.
    std::unique_ptr<dlgImpData> openDialog(int group = 0)
    {
        auto d = std::make_unique<dlgImpData>();
        // The unique_ptr owns the dialog; with this attribute on, Qt would also delete it on
        // close() and it would be freed twice.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        d->Init(nullptr, group, 2601, QStringLiteral("Pub_CusGroup"), QStringLiteral("Pub_Customer"), nullptr,
                QStringLiteral("客户资料"), 0);
        return d;
    }
    // The type is used as the index of its option button, so the order of optDbType has to agree
    // with the mdlIO source constants.
    void load(dlgImpData &d, int type, const QString &path)
    {
        d.optDbType[type]->setChecked(true);
        d.txtFile->setText(path);
        d.LoadImpFile(0);
    }
    // The customers as rows of Code|Name|LastRelDate|TotalJE|GroupID.
    QStringList customers()
    {
        QStringList out;
        // Sorting by ID gives a fixed order, so two results can be compared as whole lists.
        data().ReadRows(QStringLiteral("SELECT Code, Name, LastRelDate, TotalJE, GroupID FROM Pub_Customer ORDER BY ID"), {},
                        [&](const QSqlQuery &q) {
                            // A null total is spelled "null" to tell it from a stored 0, while a
                            // null date comes out as an empty part: "A2|乙||null|0" has neither
                            // date nor total.
                            out << QStringList{q.value(0).toString(), q.value(1).toString(),
                                               q.value(2).toDateTime().date().toString(Qt::ISODate),
                                               q.value(3).isNull() ? QStringLiteral("null") : QString::number(q.value(3).toDouble()),
                                               q.value(4).toString()}
                                       .join(QLatin1Char('|'));
                            return true;
                        });
        return out;
    }
    int count(const QString &table = QStringLiteral("Pub_Customer"))
    {
        // A table name cannot be bound as a parameter, so it is joined into the statement; pass
        // plain names.
        return data().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // A list grid as the list window shows customers.
    void fillGrid(FlexGrid &grid)
    {
        // keys and captions run in parallel: the same index describes one column, which sits one
        // further right in the grid because of the fixed column.
        const QStringList keys{"Code", "Name", "LastRelDate", "TotalJE"};
        const QStringList captions{"编码", "名称", "最近往来", "累计金额"};
        grid.SetFixedRows(1);
        grid.SetCols(5);
        grid.SetFixedCols(1);
        grid.SetRows(1);
        for (int c = 0; c < 4; ++c) {
            grid.SetColKey(c + 1, keys[c]);
            grid.SetTextMatrix(0, c + 1, captions[c]);
        }
        // Date and total get a type, while the code column is given none; its leading zeros have
        // to survive the export.
        grid.SetColDataType(3, flex::TypeDate);
        grid.SetColDataType(4, flex::TypeDouble);
        data().ReadRows(QStringLiteral("SELECT Code, Name, LastRelDate, TotalJE FROM Pub_Customer ORDER BY ID"), {},
                        [&](const QSqlQuery &q) {
                            // The row count before growing is the index of the new row: with just
                            // the header present, the first customer goes into row 1.
                            const int r = grid.Rows();
                            grid.SetRows(r + 1);
                            grid.SetRowCells(r, 1,
                                             {q.value(0).toString(), q.value(1).toString(),
                                              q.value(2).toDateTime().date().toString(Qt::ISODate), q.value(3).toString()});
                            return true;
                        });
    }
    // Writes the bytes as given, so a test controls encoding, line ends and damage exactly. The
    // file is closed when f goes out of scope, before anyone reads it.
    void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_P(ImportDialog, AListExportedToASpreadsheetAndToCsvComesBackTheSame)
{
    {
        // The thousand inserts share one transaction, and the block ends it before the dialog
        // starts work on the same database.
        Transaction trans(data());
        // The first customer has a code with leading zeros and a total with a fraction. Days run
        // through 1 + i % 28, so i = 1 gives the 2nd, i = 27 the 28th and i = 28 the 1st, which
        // stays within January.
        for (int i = 1; i <= 1000; ++i)
            exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name, LastRelDate, TotalJE) VALUES (?, 0, ?, ?, ?, ?)"),
                 {i, i == 1 ? QStringLiteral("00123") : QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                  QStringLiteral("上海客户%1号").arg(i), QStringLiteral("2024-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                  i == 1 ? 1234.5 : i * 0.25});
        ASSERT_TRUE(trans.Commit());
    }
    const QStringList before = customers();
    ASSERT_EQ(before.size(), 1000);
    EXPECT_EQ(before.first(), QStringLiteral("00123|上海客户1号|2024-01-02|1234.5|0"));
    FlexGrid grid;
    fillGrid(grid);
    QString error;
    ASSERT_TRUE(mdlIO::SaveGrid(grid, out(QStringLiteral("客户.xlsx")), mdlIO::FormatExcel, QStringLiteral("客户"), &error))
        << error.toStdString();
    ASSERT_TRUE(mdlIO::SaveGrid(grid, out(QStringLiteral("客户.csv")), mdlIO::FormatCsv, {}, &error)) << error.toStdString();

    // The spreadsheet: its captions match the list's columns by themselves.
    exec(QStringLiteral("DELETE FROM Pub_Customer"));
    auto d = openDialog();
    load(*d, mdlIO::SourceExcel, out(QStringLiteral("客户.xlsx")));
    EXPECT_EQ(d->cmbSheet->currentText(), QStringLiteral("客户"));
    // Row 0 is the mapping row, row 1 the captions of the file, and the 1000 customers follow from
    // row 2.
    ASSERT_EQ(d->grdTbl->Rows(), 1002);
    EXPECT_EQ(d->grdTbl->ColKey(1), QStringLiteral("Code"));
    EXPECT_EQ(d->grdTbl->ColKey(4), QStringLiteral("TotalJE"));
    // The code comes back as text; read as a number it would be 123.
    EXPECT_EQ(d->grdTbl->TextMatrix(2, 1), QStringLiteral("00123"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1000记录！对于重复记录系统会自动加上后缀字母"));
    // Compares codes, names, dates, totals and groups of the thousand records, in order, with the
    // state before the export.
    EXPECT_EQ(customers(), before);

    // CSV: every column is mapped by hand in the mapping row.
    exec(QStringLiteral("DELETE FROM Pub_Customer"));
    load(*d, mdlIO::SourceCsv, out(QStringLiteral("客户.csv")));
    ASSERT_EQ(d->grdTbl->Rows(), 1002);
    // The mapping found for the spreadsheet is gone after loading the CSV file into the same
    // dialog, and these captions are not matched by themselves.
    EXPECT_TRUE(d->grdTbl->ColKey(1).isEmpty());
    const QStringList captions{"编码", "名称", "最近往来", "累计金额"};
    for (int c = 0; c < 4; ++c)
        d->SetMapping(c + 1, captions[c]);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1000记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(customers(), before);
}

TEST_P(ImportDialog, TheImportStepRefusesWhatItCannotImport)
{
    auto d = openDialog();
    // No file is loaded yet, which is the first thing the step checks.
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无数据内容可导入！      "));

    // Neither caption belongs to a customer column, so the file can be loaded but has no mapping.
    writeBytes(out(QStringLiteral("a.csv")), "甲,乙\r\n1,2\r\n3,4\r\n");
    load(*d, mdlIO::SourceCsv, out(QStringLiteral("a.csv")));
    d->optRang[1]->setChecked(true);
    // Row 1 holds the file's captions, so selecting it does not count as choosing data. The
    // missing mapping is not reported yet: the selection is checked first.
    d->grdTbl->SetIsSelected(1, true);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定数据内容，再导入！      "));

    d->optRang[0]->setChecked(true);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请至少选定一列匹配，在第一行中下拉选择，再导入！      "));
    // "无" and texts that are no caption leave a column unmapped although the caption row shows them.
    d->SetMapping(1, QStringLiteral("无"));
    // "名字" is close to the real caption "名称" but is not one, so it maps nothing.
    d->SetMapping(2, QStringLiteral("名字"));
    EXPECT_EQ(d->grdTbl->TextMatrix(0, 1), QStringLiteral("无"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请至少选定一列匹配，在第一行中下拉选择，再导入！      "));
    EXPECT_EQ(count(), 0);

    // With "选定行" only the selected data rows go in.
    d->SetMapping(2, QStringLiteral("名称"));
    d->optRang[1]->setChecked(true);
    // Row 3 is the second data line, "3,4", and its second cell becomes the name. Row 1 is still
    // selected from before and must not be stored, hence one record.
    d->grdTbl->SetIsSelected(3, true);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Name FROM Pub_Customer")).toString(), QStringLiteral("4"));
}

TEST_P(ImportDialog, OptionsComeBackExceptMerging)
{
    {
        auto d = openDialog();
        for (QCheckBox *box : {d->chkCheck, d->chkCheckName, d->chkDftDate, d->chkImpCol, d->chkImpRowPos, d->chkAutoGroup})
            box->setChecked(true);
        d->optDbType[2]->setChecked(true);
        d->optRang[1]->setChecked(true);
        // Ticking the merge box takes effect at once in mlngImpCol, and with these boxes ticked
        // the group list can no longer be used.
        EXPECT_EQ(d->mlngImpCol, 1);
        EXPECT_FALSE(d->cmbGroup->isEnabled());
        // The first dialog is closed and destroyed before the next one opens, so the options seen
        // below must have been kept outside it.
        d->close();
    }
    auto d = openDialog();
    EXPECT_TRUE(d->chkCheck->isChecked());
    EXPECT_TRUE(d->chkCheckName->isChecked());
    EXPECT_TRUE(d->chkDftDate->isChecked());
    EXPECT_TRUE(d->chkImpRowPos->isChecked());
    EXPECT_TRUE(d->chkAutoGroup->isChecked());
    // Merging overwrites stored records, and a new dialog starts with it off even though it was
    // ticked before.
    EXPECT_FALSE(d->chkImpCol->isChecked());
    EXPECT_EQ(d->mlngImpCol, 0);
    EXPECT_TRUE(d->optDbType[2]->isChecked());
    EXPECT_TRUE(d->optRang[1]->isChecked());
    // The group list holds the list's groups and starts on the caller's.
    auto e = openDialog(106);
    EXPECT_EQ(e->cmbGroup->currentText(), QStringLiteral("华南"));
    EXPECT_EQ(e->mlngGroupID, 106);
}

TEST_P(ImportDialog, CellTextsBecomeValuesByTheFieldsType)
{
    // The day is handed in, so the expected values do not depend on when the test runs.
    const QDate today(2024, 1, 31);
    // One cell text with the value that the list writer and the detail writer should make of it.
    // Numbers are read from the front of the text, so "12abc" gives 12 and "abc" gives 0; an
    // integer field rounds, so "7.6" gives 8.
    struct Case {
        int type;
        const char *text;
        // Matters to the list writer alone: with it an empty date becomes today, without it null.
        // DetailCellValue takes no such flag.
        bool dftDate;
        QVariant list;
        // The detail writer leaves no nulls for empty cells here: an empty number is 0 and an
        // empty date is today.
        QVariant detail;
    } cases[] = {
        {AdoType::Double, "", false, QVariant(), 0.0},
        {AdoType::Double, "12abc", false, 12.0, 12.0},
        {AdoType::Double, "abc", false, 0.0, 0.0},
        {AdoType::Integer, "7.6", false, qint64(8), qint64(8)},
        {AdoType::Date, "", true, QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(0, 0))},
        {AdoType::Date, "", false, QVariant(), QDateTime(today, QTime(0, 0))},
        {AdoType::Date, "2023-05-06", false, QDateTime(QDate(2023, 5, 6), QTime(0, 0)), QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
        {AdoType::Boolean, "True", false, true, true},
        {AdoType::Boolean, "x", false, false, false},
        {AdoType::VarWChar, "00123", false, QStringLiteral("00123"), QStringLiteral("00123")},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The type and text are added to the output because the whole table of cases fails on the
        // same line.
        EXPECT_EQ(mdlIO::ListCellValue(c.type, text, c.dftDate, today), c.list) << c.type << " " << c.text;
        EXPECT_EQ(mdlIO::DetailCellValue(c.type, text, today), c.detail) << c.type << " " << c.text;
    }
}

TEST_P(ImportDialog, GroupsByNameAndMergingByCode)
{
    mdlIO::ImportRows rows;
    // A key names the table column for the cell at the same position in each row; an empty key
    // stands for an unmapped column.
    rows.keys = QStringList{"Code", "Name", "GroupName", "TotalJE"};
    rows.cells = {{"A1", "甲", "华南", "5"}, {"A2", "乙", "没有这组", ""}};
    rows.gridRows = {1, 2};
    vb::OrderedDict<clsCalcParm> groups;
    mdlSystem::LoadListByTable(QStringLiteral("Pub_CusGroup"), groups);
    mdlIO::ImportOptions o;
    o.GroupID = 105;
    o.AutoGroup = true;
    mdlIO::ImportRows noGroup = rows;
    // Without a GroupName key, grouping by name has nothing to go by, and the run must stop before
    // it stores a row.
    noGroup.keys[2].clear();
    mdlIO::ImportResult r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer"), groups, o, noGroup, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("还未设置分组列，请设置对应的分组，请使用GroupName对应的中文字段！")));
    EXPECT_EQ(count(), 0);

    r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer"), groups, o, rows, {});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // "华南" is looked up and gives 106. The unknown group name gives 0 and not the 105 set in the
    // options, and the empty total is stored as null.
    EXPECT_EQ(customers(), (QStringList{"A1|甲||5|106", "A2|乙||null|0"}));

    // Merging: a known code overwrites its record, an unknown one is skipped and not counted.
    o.AutoGroup = false;
    o.Merge = true;
    // Only A2 is known by its code. With AutoGroup off, the merged record also takes the GroupID
    // of the options, so its group changes from 0 to 105 while A1 stays as it was.
    rows.cells = {{"A2", "乙改", "", "9"}, {"ZZ", "无此", "", "1"}};
    r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer"), groups, o, rows, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("已成功导入1记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(customers(), (QStringList{"A1|甲||5|106", "A2|乙改||9|105"}));

    // Declining a duplicate question skips the row.
    o.Merge = false;
    o.CheckName = true;
    // The code A3 is new but the name "甲" already belongs to A1, so the name check asks. "丁" is
    // free and raises no question.
    rows.cells = {{"A3", "甲", "", ""}, {"A4", "丁", "", ""}};
    QStringList asked;
    r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer"), groups, o, rows, [&](const QString &q) {
        asked << q;
        // Answers no to the question, which must drop that row and let the run go on.
        return false;
    });
    EXPECT_EQ(asked, QStringList{QStringLiteral("已经存在记录[甲]是否继续导入！")});
    EXPECT_EQ(r.stored, 1);
    // A1 and A2 from before plus A4; the declined A3 is not there.
    EXPECT_EQ(count(), 3);
}

TEST_P(ImportDialog, ARowThatFailsStoresNothingAndIsNamed)
{
    // Makes the database itself reject the third row, at a point where A and B have already been
    // accepted.
    exec(QStringLiteral("CREATE UNIQUE INDEX ux_test_code ON Pub_Customer (Code)"));
    mdlIO::ImportRows rows;
    rows.keys = QStringList{"Code", "Name"};
    rows.cells = {{"A", "甲"}, {"B", "乙"}, {"A", "丙"}};
    // These numbers are what the message uses to name a row: the third entry is 3, hence "第3行".
    rows.gridRows = {1, 2, 3};
    const mdlIO::ImportResult r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer"), {}, {}, rows, {});
    EXPECT_FALSE(r.ok);
    // The two rows before the failing one are undone as well, so the count is 0 and not 2.
    EXPECT_EQ(r.stored, 0);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("第3行数据无法导入，本次没有导入任何记录！"))) << r.message.toStdString();
    EXPECT_EQ(count(), 0);
}

TEST_P(ImportDialog, ImportedTextAndColumnNamesNeverBecomeSql)
{
    // Joined into a statement, the quote and bracket would end the value list and the rest would
    // run as a command. Pub_CJB is the table whose presence is checked at the end.
    const QString evil = QStringLiteral("x'); DROP TABLE Pub_CJB;--");
    mdlIO::ImportRows rows;
    // A key that is no column of the table takes no part; a table name that is no plain name is refused.
    rows.keys = QStringList{"Code", "Name) VALUES (1); DROP TABLE Pub_CJB;--", "Name"};
    rows.cells = {{evil, "ignored", evil}};
    rows.gridRows = {1};
    mdlIO::ImportResult r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer; DROP TABLE Pub_CJB"), {}, {}, rows, {});
    EXPECT_FALSE(r.ok);
    // The refused name appears in the message just as it was passed in.
    EXPECT_EQ(r.message, QStringLiteral("导入的目标表【Pub_Customer; DROP TABLE Pub_CJB】不存在，无法导入！"));
    r = mdlIO::ImportRecords(data(), QStringLiteral("Pub_Customer"), {}, {}, rows, {});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The stored text must equal the input character for character, so it was neither run nor
    // altered on the way.
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Name FROM Pub_Customer")).toString(), evil);
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Code FROM Pub_Customer")).toString(), evil);
    EXPECT_TRUE(data().HasTable(QStringLiteral("Pub_CJB")));
}

TEST_P(ImportDialog, MemberConsumptionBecomesStockBillHeadersOfTheCallersRecord)
{
    // Member 7 is the caller's record. Member 8 exists so that a lookup by name would give a
    // different ID and be noticed.
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name) VALUES (7, 'M7', '会员甲'), (8, 'M8', '会员乙')"));
    mdlIO::ImportRows rows;
    // The sheet brings a name, a remark and a date; the order type, direction and caption read
    // back below are supplied by the import.
    rows.keys = QStringList{"ObjName", "Remark", "BillDate"};
    rows.cells = {{"会员甲", "一", "2024-01-05"}, {"会员乙", "二", ""}};
    rows.gridRows = {1, 2};
    const mdlIO::ImportResult r =
        mdlIO::ImportDetails(data(), QStringLiteral("JXC_IOCK"), QStringLiteral("Member"), 7, 0, {}, rows, {});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("已成功导入2记录！对于重复记录系统会自动加上后缀字母"));
    QStringList got;
    data().ReadRows(QStringLiteral("SELECT OrderType, InOutType, OrderCaption, ObjID, Customer, BillDate FROM JXC_IOCK ORDER BY ID"),
                    {}, [&](const QSqlQuery &q) {
                        // The second row shows the rule: its customer name is 会员乙, but its ObjID
                        // is the caller's 7 and not 8.
                        got << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                           q.value(3).toString(), q.value(4).toString(),
                                           q.value(5).toDateTime().date().toString(Qt::ISODate)}
                                   .join(QLatin1Char('|'));
                        return true;
                    });
    // No ObjCode column: every row belongs to the caller's record; an empty date is today.
    EXPECT_EQ(got, (QStringList{"46|-1|会员消费|7|会员甲|2024-01-05", "46|-1|会员消费|7|会员乙|2024-01-31"}));
}

TEST_P(ImportDialog, OldSpreadsheetFilesAndTheirTextComeInAsWritten)
{
    auto d = openDialog();
    load(*d, mdlIO::SourceExcel, QStringLiteral(VIREL_IO_FIXTURES "/customers.xls"));
    // Mapping row, captions and two records. If the file could not be read, the dialog's last
    // message is printed as the reason.
    ASSERT_EQ(d->grdTbl->Rows(), 4) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(d->grdTbl->ColKey(1), QStringLiteral("Code"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入2记录！对于重复记录系统会自动加上后缀字母"));
    // Both records carry the same name and both are stored; the code that looks like a command
    // comes in as plain text.
    EXPECT_EQ(customers(), (QStringList{"00123|华东商行||1234.5|0", "x'); DROP TABLE Pub_CJB;--|华东商行||7|0"}));
}

TEST_P(ImportDialog, DamagedFilesGiveAMessageAndStoreNothing)
{
    QFile cut(QStringLiteral(VIREL_IO_FIXTURES "/customers.xls"));
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly));
    FlexGrid grid;
    fillGrid(grid);
    QString error;
    // The customer table is empty here, so this is a valid workbook with nothing but captions.
    ASSERT_TRUE(mdlIO::SaveGrid(grid, out(QStringLiteral("whole.xlsx")), mdlIO::FormatExcel, {}, &error));
    QFile whole(out(QStringLiteral("whole.xlsx")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // An .xlsx file is a ZIP archive with its directory at the end, so keeping the first 300 bytes
    // leaves something that cannot be opened.
    writeBytes(out(QStringLiteral("cut.xlsx")), whole.readAll().left(300));
    // Tab-separated text under a spreadsheet name: the extension says .xls but the content does
    // not.
    writeBytes(out(QStringLiteral("text.xls")), "编码\t名称\r\n00123\t华东\r\n");
    // The quote opened on the second line is still open when the file ends, which is the line the
    // message has to name.
    writeBytes(out(QStringLiteral("quote.csv")), "编码,名称\r\n\"00123,华东\r\n");
    const std::pair<int, const char *> files[] = {
        {mdlIO::SourceExcel, "cut.xlsx"}, {mdlIO::SourceExcel, "text.xls"}, {mdlIO::SourceCsv, "quote.csv"}};
    for (const auto &[type, name] : files) {
        // A new dialog for each file, so rows from an earlier load cannot hide a failed one.
        auto d = openDialog();
        load(*d, type, out(QString::fromLatin1(name)));
        EXPECT_FALSE(dialogs.lastMessage().isEmpty()) << name;
        d->tbrTop_ButtonClick(QStringLiteral("Import"));
        // A failed load leaves no rows behind, so the Import step ends at its first refusal.
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无数据内容可导入！      ")) << name;
    }
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("CSV文件第2行的引号没有闭合，文件格式不正确，无法读取！")));
    EXPECT_EQ(count(), 0);
}

TEST_P(ImportDialog, CsvWrittenInGb18030IsReadAsChinese)
{
    QStringEncoder gb("GB18030");
    // These bytes are not valid UTF-8, and open below is told nothing about the encoding, so the
    // reader has to find it out.
    writeBytes(out(QStringLiteral("gb.csv")), QByteArray(gb.encode(QStringLiteral("编码,名称\r\n00123,上海华东商行\r\n"))));
    mdlIO::ImportSource source;
    QString error;
    ASSERT_TRUE(source.open(mdlIO::SourceCsv, out(QStringLiteral("gb.csv")), &error)) << error.toStdString();
    mdlIO::SourceTable table;
    ASSERT_TRUE(source.read(0, &table, &error)) << error.toStdString();
    // The first line becomes the column names and is not repeated among the rows.
    EXPECT_EQ(table.names, (QStringList{"编码", "名称"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0], (QStringList{"00123", "上海华东商行"}));
}

// A sheet of 100,000 rows: the window shows its first rows, importing all rows stores every one
// (the shown rows as the user edited them, the rest straight from the file) in one run, and the
// rows are never held in memory all at once.
TEST_P(ImportDialog, AHundredThousandRowSheetStreamsFromTheFileInFlatMemory)
{
    constexpr int kRows = 100000;
    const QString file = out(QStringLiteral("many.xlsx"));
    ASSERT_NO_FATAL_FAILURE(WriteCustomerSheet(file, kRows));
    // Reset after the sheet is written, so that the memory used for writing it does not count
    // toward the peak. Where the reset does not work, the limit at the end is not checked.
    const bool peakKnown = ResetPeakMemory();
    const qint64 before = MemoryKb("VmRSS:");
    auto d = openDialog();
    load(*d, mdlIO::SourceExcel, file);
    // The two extra rows are the mapping row and the file's captions.
    ASSERT_EQ(d->grdTbl->Rows(), dlgImpData::kPreviewRows + 2);
    EXPECT_TRUE(d->lblPreview->isVisibleTo(d.get()));
    // The last shown row is customer 1000, so kPreviewRows is 1000 and C001001 is the first row
    // that comes from the file alone.
    EXPECT_EQ(d->grdTbl->TextMatrix(dlgImpData::kPreviewRows + 1, 1), QStringLiteral("C001000"));
    // Changes the name of the first customer in the grid but not in the file; the import must
    // store this text.
    d->grdTbl->SetTextMatrix(2, 2, QStringLiteral("改过的名称"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入100000记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(count(), kRows);
    const QString sql = QStringLiteral("SELECT Name FROM Pub_Customer WHERE Code = ?");
    EXPECT_EQ(data().Scalar(sql, {QStringLiteral("C000001")}).toString(), QStringLiteral("改过的名称"));
    // The first row past the preview: it fails if a row is lost or taken twice where the grid
    // hands over to the file.
    EXPECT_EQ(data().Scalar(sql, {QStringLiteral("C001001")}).toString(), QStringLiteral("上海华东五金商行1001号"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT TotalJE FROM Pub_Customer WHERE Code = ?"), {QStringLiteral("C100000")}).toDouble(),
              50000.0);
    // Holding the rows as texts took some 70 MB at this size, and the grid holding them as much again.
    if (peakKnown && before > 0)
        EXPECT_LT(MemoryKb("VmHWM:") - before, 40 * 1024);
}

// Past the preview: a row that fails stores nothing and is named by its row in the file; a file
// changed after it was read is read again before anything is imported; "选定行" takes the shown rows.
TEST_P(ImportDialog, RowsPastThePreviewFailWholeAndComeFromTheFileAsRead)
{
    constexpr int kRows = dlgImpData::kPreviewRows + 300;
    const QString file = out(QStringLiteral("more.xlsx"));
    ASSERT_NO_FATAL_FAILURE(WriteCustomerSheet(file, kRows));
    // Clashes with row 1200 of the sheet, which lies beyond the 1000 shown rows and so is met
    // while reading from the file.
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001200', '已有')"));
    exec(QStringLiteral("CREATE UNIQUE INDEX ux_test_code ON Pub_Customer (Code)"));
    auto d = openDialog();
    load(*d, mdlIO::SourceExcel, file);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    // The captions are not counted, so the number matches the one in the code C001200.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("第1200行数据无法导入，本次没有导入任何记录！")))
        << dialogs.lastMessage().toStdString();
    // What is left is the record inserted above; the 1199 rows ahead of the clash were undone.
    EXPECT_EQ(count(), 1);

    exec(QStringLiteral("DELETE FROM Pub_Customer"));
    // Replaces the file under the same path with one row more while the dialog still holds the
    // earlier load.
    ASSERT_NO_FATAL_FAILURE(WriteCustomerSheet(file, kRows + 1));
    {
        QFile changed(file);
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        // Sets the time a minute ahead, because a rewrite soon after the load could otherwise
        // carry the same timestamp. QFile needs the file open for this.
        ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件在载入之后已经改变，请重新载入后再导入！"));
    EXPECT_EQ(count(), 0);
    // Reading the file again lifts the refusal, and the added row is part of the import: 1301
    // records.
    d->LoadImpFile(1);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1301记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(count(), kRows + 1);

    exec(QStringLiteral("DELETE FROM Pub_Customer"));
    d->optRang[1]->setChecked(true);
    // Row 3 is the second customer, C000002. Nothing past the preview is taken along when the
    // range is the selected rows.
    d->grdTbl->SetIsSelected(3, true);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Code FROM Pub_Customer")).toString(), QStringLiteral("C000002"));
}

// CSV files past a worksheet's limits: refused with the reader's message when the preview meets
// them, and with nothing stored when only the import reads that far; a cell at the limit imports.
TEST_P(ImportDialog, CsvFilesPastTheLimitsAreRefusedWithTheirLineAndStoreNothing)
{
    // Repeats a cell with commas between, none at the end: three times "1" gives "1,1,1".
    const auto cells = [](int count, const QByteArray &cell) {
        QByteArray line;
        for (int i = 0; i < count; ++i)
            line += (i ? "," : "") + cell;
        return line;
    };
    QByteArray good;
    for (int i = 1; i <= dlgImpData::kPreviewRows + 10; ++i)
        good += QStringLiteral("C%1,客户%1\r\n").arg(i).toUtf8();
    struct Case {
        const char *what;
        QByteArray body; // after the caption line
        const char *said; // when loaded; "" nothing
        const char *imported; // the message of the Import step, or the start of it
        int stored;
    };
    // Each refused body breaks one limit. Two cells plus 16383 make 16385 columns, one too many;
    // 40 cells of 30000 characters make 1,200,000 in a line, although none of them is too long by
    // itself.
    const Case cases[] = {
        {"a cell at the limit", "C1,客户1," + QByteArray(CsvFile::kMaxCellChars, 'x') + "\r\n", "",
         "已成功导入1记录！对于重复记录系统会自动加上后缀字母", 1},
        {"a column past the limit", "C1,客户1," + cells(CsvFile::kMaxColumns - 1, "1") + "\r\n", "CSV文件第2行超过16384列，无法读取！",
         "无数据内容可导入！      ", 0},
        {"a cell past the limit", "C1," + QByteArray(CsvFile::kMaxCellChars + 1, 'x') + "\r\n",
         "CSV文件第2行有超过32767个字符的单元格，无法读取！", "无数据内容可导入！      ", 0},
        {"a line past the limit", "C1," + cells(40, QByteArray(30000, 'y')) + "\r\n", "CSV文件第2行超过1048576个字符，无法读取！",
         "无数据内容可导入！      ", 0},
        {"a column past the limit after the preview", good + "C9," + cells(CsvFile::kMaxColumns, "1") + "\r\n", "",
         "CSV文件第1012行超过16384列，无法读取！", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM Pub_Customer"));
        writeBytes(out(QStringLiteral("limits.csv")), "编码,名称\r\n" + c.body);
        auto d = openDialog();
        // The message list keeps growing from case to case, so its length is noted and only what
        // this load adds is compared.
        const qsizetype said = dialogs.messages().size();
        load(*d, mdlIO::SourceCsv, out(QStringLiteral("limits.csv")));
        EXPECT_EQ(dialogs.messages().mid(said).join(u'/'), QString::fromUtf8(c.said));
        // A refused load may leave no data columns to map; more than two means the fixed column
        // and at least code and name.
        if (d->grdTbl->Cols() > 2) {
            d->SetMapping(1, QStringLiteral("编码"));
            d->SetMapping(2, QStringLiteral("名称"));
        }
        d->tbrTop_ButtonClick(QStringLiteral("Import"));
        EXPECT_TRUE(dialogs.lastMessage().contains(QString::fromUtf8(c.imported))) << dialogs.lastMessage().toStdString();
        // For the line past the preview this is 0 although 1010 good lines came before it.
        EXPECT_EQ(count(), c.stored);
    }
}

// Rows that hold many characters: the preview shows fewer of them, and importing all rows takes
// the rest from the file.
TEST_P(ImportDialog, APreviewOfLongRowsShowsFewerAndTheImportTakesThemAll)
{
    // Fewer than the 1000 rows a preview may hold, so only the limit on characters can shorten
    // this one.
    constexpr int kRows = 400;
    QByteArray body = "编码,名称,说明\r\n";
    for (int i = 1; i <= kRows; ++i)
        body += QStringLiteral("C%1,客户%1,").arg(i).toUtf8() + QByteArray(30000, 'n') + "\r\n";
    writeBytes(out(QStringLiteral("long.csv")), body);
    auto d = openDialog();
    load(*d, mdlIO::SourceCsv, out(QStringLiteral("long.csv")));
    // Leaves out the mapping row and the captions.
    const int shown = d->grdTbl->Rows() - 2;
    EXPECT_LT(shown, kRows);
    // One row more would reach the character limit, counting the long cells alone, so the preview
    // does not stop much earlier than it has to.
    EXPECT_GE(qsizetype(shown + 1) * 30000, dlgImpData::kPreviewChars);
    EXPECT_TRUE(d->lblPreview->isVisibleTo(d.get()));
    EXPECT_EQ(d->lblPreview->text(), QStringLiteral("预览只显示前%1行；导入全部行时，其余各行直接从文件中读取。").arg(shown));
    // The long third column stays unmapped; its text has to be read past but is not stored.
    d->SetMapping(1, QStringLiteral("编码"));
    d->SetMapping(2, QStringLiteral("名称"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入400记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(count(), kRows);
}

// A bill's lines take a sheet of 100,000 rows: the window shows its first rows and hands the rows
// on in batches, the shown ones first as the user left them, then the rest as the file has them,
// and the sheet is never held whole.
TEST_P(ImportDialog, ABillsLinesTakeALongSheetInBatchesInFlatMemory)
{
    constexpr int kRows = 100000;
    const QString file = out(QStringLiteral("lines.xlsx"));
    ASSERT_NO_FATAL_FAILURE(WriteCustomerSheet(file, kRows));
    const bool peakKnown = ResetPeakMemory();
    const qint64 before = MemoryKb("VmRSS:");
    auto d = std::make_unique<dlgImpData>();
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // No target table is named here: the rows go to the function set with SetLineImport instead of
    // into the database.
    d->InitEx(nullptr, nullptr, 2601, QString(), 0, QString());
    std::vector<int> batches;
    int taken = 0;
    QStringList seen;
    QString failure;
    bool read = false;
    // The dialog passes a function, not the rows. Calling it with a consumer sends the sheet
    // through batch by batch, and its result says whether reading succeeded, with the reason in
    // failure.
    d->SetLineImport([&](const mdlIO::LineBatches &rows, bool, int, bool) {
        read = rows([&](FlexGrid &batch) {
            int selected = 0;
            for (int r = batch.FixedRows(); r < batch.Rows(); ++r) {
                // A batch can hold rows that are not to be taken; the selection marks those that
                // are.
                if (!batch.IsSelected(r))
                    continue;
                ++selected;
                ++taken;
                // Notes the first row, the first one past the preview and the last, which shows
                // that the order holds and where the edited grid gives way to the file.
                if (taken == 1 || taken == dlgImpData::kPreviewRows + 1 || taken == kRows)
                    seen << batch.TextMatrix(r, batch.ColIndex(u"Code")) + QLatin1Char('|') + batch.TextMatrix(r, batch.ColIndex(u"Name"));
            }
            // Keeps a number for each batch and not the batch, since holding on to the rows would
            // defeat the memory check.
            batches.push_back(selected);
            return true;
        }, &failure);
    });
    load(*d, mdlIO::SourceExcel, file);
    ASSERT_EQ(d->grdTbl->Rows(), dlgImpData::kPreviewRows + 2);
    d->grdTbl->SetTextMatrix(2, 2, QStringLiteral("改过的名称"));
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_TRUE(read) << failure.toStdString();
    EXPECT_EQ(taken, kRows);
    // Also protects front() below, which must not be called on an empty vector.
    ASSERT_EQ(batches.size(), size_t(kRows / dlgImpData::kLineBatchRows));
    // The shown rows form a batch of their own, ahead of those read from the file.
    EXPECT_EQ(batches.front(), dlgImpData::kPreviewRows);
    EXPECT_EQ(seen, (QStringList{"C000001|改过的名称", "C001001|上海华东五金商行1001号", "C100000|上海华东五金商行100000号"}));
    // The whole sheet in the window's grid took some 140 MB at this size.
    if (peakKnown && before > 0)
        EXPECT_LT(MemoryKb("VmHWM:") - before, 40 * 1024);
}

// TEST_P only defines the tests; this line creates their runs for the database engines.
INSTANTIATE_ENGINES(ImportDialog);

} // namespace
