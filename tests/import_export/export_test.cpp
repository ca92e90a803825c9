// The export wizard and the grid exports on an account set of each engine: the proposed file
// name, the remembered type, the target path and its refusals, the field export's layout, the
// database-file export of a list's tables, and a wizard export driven to its file.

#include "io_fixture.h"

#include "export/dlg_export.h"
#include "export/grid_export.h"
#include "export/grid_file.h"
#include "platform/grid/flexgrid.h"
#include "platform/office/csv_file.h"
#include "platform/office/workbook.h"
#include "platform/sys/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_script.h"
#include "testkit/when_modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace {

using ExportWizard = IoTest;

TEST_P(ExportWizard, ProposesANameAndRemembersTheType)
{
    // An empty title falls back to a fixed word, and the bar in "A|B" is dropped because a file
    // name may not hold it.
    EXPECT_EQ(dlgExport::DefaultFileName(QString(), QDate(2024, 1, 31)), QStringLiteral("导出文件20240131"));
    EXPECT_EQ(dlgExport::DefaultFileName(QStringLiteral("A|B"), QDate(2024, 1, 31)), QStringLiteral("AB20240131"));
    mdlReg::SaveRegSetting(QStringLiteral("ExportType"), 7);
    dlgExport w;
    w.Init(1, nullptr, QString());
    EXPECT_EQ(w.lstType->currentItem()->text(), QStringLiteral("Excel文件"));
    EXPECT_EQ(w.mlngExportType, dlgExport::TypeExcel);
    // This name carries the current day, so it matches only while the clock stands at the day used
    // in the two checks above.
    EXPECT_EQ(w.txtFileName->text(), QStringLiteral("导出文件20240131"));
    EXPECT_EQ(w.cmbFilePath->currentText(), gstrDftPathOutput);

    // Choosing a type by hand empties the name of a new wizard; OK then refuses.
    w.lstType->setCurrentRow(2);
    // The choice is stored as the list's row number as soon as it is made, without waiting for OK.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ExportType")).toInt(), 2);
    EXPECT_TRUE(w.txtFileName->text().isEmpty());
    EXPECT_TRUE(w.chkExcelType->isHidden());
    w.cmdOK_Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件名不能为空！请重新输入！"));
    // mRet stays at 2 while the wizard has not been accepted and turns to 1 only when OK goes
    // through.
    EXPECT_EQ(w.mRet, 2);

    // A name with another extension gets the type's; an existing file is overwritten only on OK.
    w.txtFileName->setText(QStringLiteral("report.txt"));
    // The file is made under the corrected name: report.txt becomes report.csv, and the overwrite
    // question must be about that path, not the typed one.
    QFile existing(out(QStringLiteral("report.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The question comes up inside cmdOK_Click, so its answer has to be set before the click.
    dialogs.answerMessage(ui::vbCancel);
    w.cmdOK_Click();
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("文件") + out(QStringLiteral("report.csv")) + QStringLiteral("已经存在！确实要覆盖吗？"));
    EXPECT_EQ(w.mRet, 2);
    EXPECT_TRUE(w.TargetPath().endsWith(QStringLiteral("/report.csv")));
    dialogs.answerMessage(ui::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(w.mRet, 1);
}

TEST_P(ExportWizard, FieldExportLaysValuesAcrossLines)
{
    FlexGrid grid;
    grid.SetFixedRows(1);
    grid.SetCols(2);
    grid.SetRows(8);
    for (int r = 1; r < 8; ++r)
        grid.SetTextMatrix(r, 1, QString::number(r));
    QStringList at;
    for (const mdlIO::FieldCell &c : mdlIO::FieldExportCells(grid, 1, 3))
        at << QString(QChar(u'A' + c.col - 1)) + QString::number(c.row);
    EXPECT_EQ(at, (QStringList{"A1", "C1", "E1", "A2", "C2", "E2", "A3"}));
    at.clear();
    // A count of 0 means no wrapping: the values run down column A. It must not be used as a
    // divisor.
    for (const mdlIO::FieldCell &c : mdlIO::FieldExportCells(grid, 1, 0))
        at << QString(QChar(u'A' + c.col - 1)) + QString::number(c.row);
    EXPECT_EQ(at, (QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7"}));
}

TEST_P(ExportWizard, AListsTablesGoToADatabaseFile)
{
    exec(QStringLiteral("INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (105, 0, '01', '华东', 1)"));
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (1, 105, '00123', '甲'), (2, 105, 'B', '乙')"));
    QString error;
    const QString path = out(QStringLiteral("客户.mdb"));
    // The empty third name is passed over and does not make the export fail.
    ASSERT_TRUE(mdlIO::ExportTablesToFile({QStringLiteral("Pub_CusGroup"), QStringLiteral("Pub_Customer"), QString()}, path, &error))
        << error.toStdString();
    DbTool file;
    file.Source = path;
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")).toInt(), 2);
    // The leading zeros survive only if the code is copied as text; as a number it would come back
    // as 123.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Code FROM Pub_Customer WHERE ID = 1")).toString(), QStringLiteral("00123"));
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Name FROM Pub_CusGroup WHERE ID = 105")).toString(), QStringLiteral("华东"));
    // A table the set lacks: no file at all.
    EXPECT_FALSE(mdlIO::ExportTablesToFile({QString(), QStringLiteral("NoSuchTable"), QString()}, out(QStringLiteral("bad.mdb")), &error));
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("bad.mdb"))));
    // The .part name is checked as well, so that a half-written file left behind by the failed
    // export is noticed.
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("bad.mdb.part"))));
}

TEST_P(ExportWizard, AWizardExportWritesTheGrid)
{
    FlexGrid grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetTextMatrix(0, 1, QStringLiteral("编码"));
    grid.SetTextMatrix(0, 2, QStringLiteral("金额"));
    grid.SetColDataType(2, flex::TypeDouble);
    grid.SetRowCells(1, 1, {QStringLiteral("00123"), QStringLiteral("1234.5")});
    grid.SetRowCells(2, 1, {QStringLiteral("a,\"b\""), QString()});
    // ProcExport shows the wizard modally and does not return until it closes, so the steps that
    // fill it in are registered before the call.
    testkit::WhenModal<dlgExport>([](dlgExport *w) {
        w->lstType->setCurrentRow(2);
        w->txtFileName->setText(QStringLiteral("客户"));
        w->cmdOK_Click();
    });
    // Answers the question at the end of the export with No, so that the test opens no folder.
    dialogs.answerMessage(ui::vbNo);
    mdlIO::ProcExport(nullptr, grid, QStringLiteral("客户"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的目录? 单击是打开相应的文件夹目录！"));
    QFile csv(out(QStringLiteral("客户.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The header row is written but the fixed column is not. The text a,"b" holds a comma and
    // quotes, so it is put in quotes with its own quotes doubled; the empty amount leaves an empty
    // field, and the last line also ends in CR LF.
    EXPECT_EQ(CsvFile::Decode(csv.readAll()), QStringLiteral("编码,金额\r\n00123,1234.5\r\n\"a,\"\"b\"\"\",\r\n"));

    // Without its tables a window may not export to a database file.
    testkit::WhenModal<dlgExport>([](dlgExport *w) {
        w->lstType->setCurrentRow(1);
        w->txtFileName->setText(QStringLiteral("客户"));
        w->cmdOK_Click();
    });
    // Same call as before, but row 1 of the type list is the database file, for which this call
    // names no tables. The export must stop with a message and create nothing.
    mdlIO::ProcExport(nullptr, grid, QStringLiteral("客户"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("当前窗体的内容不支持导出到Access 操作！"));
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("客户.mdb"))));
}

// A number column goes to the spreadsheet as numbers where its text reads as one, and as the text
// where it does not, however the text is written.
TEST_P(ExportWizard, ANumberColumnsTextsBecomeNumbersOnlyWhereTheyReadAsOne)
{
    // Blanks around a number, a plus sign, leading zeros and an exponent are accepted. An exponent
    // without digits ("1e"), one without a number before it ("e5"), a lone point and trailing text
    // leave the cell as text.
    const std::pair<QString, QVariant> cases[] = {
        {QStringLiteral("1234.5"), 1234.5},   {QStringLiteral("-0.25"), -0.25},      {QStringLiteral("1e3"), 1000.0},
        {QStringLiteral("1E-2"), 0.01},       {QStringLiteral("007"), 7.0},          {QStringLiteral("+2"), 2.0},
        {QStringLiteral(" 8 "), 8.0},         {QStringLiteral("1-2"), QStringLiteral("1-2")},
        {QStringLiteral("1e"), QStringLiteral("1e")}, {QStringLiteral("."), QStringLiteral(".")},
        {QStringLiteral("e5"), QStringLiteral("e5")}, {QStringLiteral("12个"), QStringLiteral("12个")},
    };
    FlexGrid grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(2);
    grid.SetRows(int(std::size(cases)) + 1);
    grid.SetTextMatrix(0, 1, QStringLiteral("金额"));
    grid.SetColDataType(1, flex::TypeDouble);
    for (size_t i = 0; i < std::size(cases); ++i)
        grid.SetTextMatrix(int(i) + 1, 1, cases[i].first);
    QString error;
    ASSERT_TRUE(mdlIO::SaveGrid(grid, out(QStringLiteral("金额.xlsx")), mdlIO::FormatExcel, {}, &error)) << error.toStdString();
    Office::Workbook book;
    // The saved file is loaded again, so the checks below see what was really written and not the
    // grid's own texts.
    ASSERT_TRUE(book.load(out(QStringLiteral("金额.xlsx")), &error)) << error.toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Sheet rows count from 1 and the header takes the first, so case i, in grid row i + 1, is
        // read from sheet row i + 2.
        const QVariant v = book.sheets.at(0).value(int(i) + 2, 1);
        // QVariant compares numeric types by value, so an integer 7 would equal 7.0; the type
        // check is what insists on a double.
        EXPECT_EQ(v.typeId(), cases[i].second.typeId()) << cases[i].first.toStdString();
        EXPECT_EQ(v, cases[i].second) << cases[i].first.toStdString();
    }
}

INSTANTIATE_ENGINES(ExportWizard);

} // namespace
