/*
 * Drives the report preview and design window through its own entry points, with scripted dialogs
 * in place of a user and a fake printer that writes PDF files. A typical test writes a template,
 * opens recordsets, builds the window with open(), hands over parameters or print and export
 * settings, and calls Form_Load, which acts on them; toolbar commands follow by name. Settings
 * therefore come before Form_Load, and dialog answers before the command that asks for them.
 * Results are read from the sheets, the files written and the recorded dialogs. The report folder,
 * the permissions and the printer source are global, so the fixture sets them up and puts them
 * back around each test.
 */
#include "core/globals.h"
#include "fake_printers.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/report/rpt_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/cls_print.h"
#include "printing/dlg_rpt_pick.h"
#include "printing/frm_preview.h"
#include "testkit/pdf_text.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace rpt;

namespace {

// The window gets plain pointers to the database and the recordsets. Tests declare the recordsets
// before the window, so that the window is destroyed first, and both are gone before TearDown
// runs.
class PreviewTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedRpt = gstrDftPathRpt;
        savedPerms = gdicUserPerm;
        // With no permission records the design tab is available, which the designer tests rely
        // on. denyDesign adds the one record that takes it away.
        gdicUserPerm.Clear();
        // Templates are written to and read from this folder inside the test's own program folder,
        // so saving in the designer does not touch real templates.
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
        QDir().mkpath(gstrDftPathRpt);
        QDir().mkpath(home.filePath(QStringLiteral("Log")));
        pdf = home.filePath(QStringLiteral("job.pdf"));
        // The one printer, A, is also the default, and its jobs land in `pdf`. Tests that need
        // another output or no printer replace the source after this.
        gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
        // H holds the master record and L the detail lines. The field names in writeBillTemplate,
        // such as @Code and #GoodsCode, have to match these columns.
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(30), CustName VARCHAR(50))")));
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, GoodsCode VARCHAR(30), "
                                                "GoodsName VARCHAR(50), Amount DOUBLE PRECISION)")));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO H VALUES (1, 'XS-20261213-001', '华联超市')")));
    }
    void TearDown() override
    {
        // Drops the fake source, so that no later test prints through a path in this test's
        // folder.
        gPrint().SetSource(nullptr);
        gstrDftPathRpt = savedRpt;
        gdicUserPerm = savedPerms;
        EngineTest::TearDown();
    }

    void addLines(int n)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO L VALUES (?, ?, ?, ?)"),
                                     {i, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i), 1.0 * i}));
    }

    // A master-detail bill template with `minRows` records per page at least.
    QString writeBillTemplate(int minRows, const QString &name = QStringLiteral("销售出库单.tab"))
    {
        // Rows 1 to 3 are the head, row 4 the detail line that repeats for each record, row 5 the
        // total and row 6 the page footer. "@" marks a master field and "#" a detail field. Tests
        // address cells by these positions, so moving a row here changes what they check.
        RptSheet t(6, 3);
        t.SetUserNumber({1, 1, 1, 1}, 1);
        // The number behind cell (1, 2) is the least count of detail rows on a page; 0 asks for no
        // padding.
        t.SetUserNumber({1, 2, 1, 2}, minRows);
        t.SetUserText(1, 1, QStringLiteral(""));
        t.SetText(1, 2, QStringLiteral("公司"));
        // The user text is the key of a parameter. The visible text 公司 is what the cell shows
        // until a parameter of that name replaces it.
        t.SetUserText(1, 2, QStringLiteral("L_Name"));
        t.SetText(2, 1, QStringLiteral("@Code"));
        t.SetText(2, 2, QStringLiteral("@CustName"));
        t.SetText(3, 1, QStringLiteral("编码"));
        t.SetText(3, 2, QStringLiteral("名称"));
        t.SetText(3, 3, QStringLiteral("数量"));
        t.SetText(4, 1, QStringLiteral("#GoodsCode"));
        t.SetText(4, 2, QStringLiteral("#GoodsName"));
        t.SetText(4, 3, QStringLiteral("#Amount"));
        // The range names the single template row. When the detail row repeats, the sum has to
        // cover all of its copies: two lines with the amounts 1 and 2 give 3.
        t.SetText(5, 3, QStringLiteral("=Sum(C4:C4)"));
        t.SetText(6, 1, QStringLiteral("=\"第\"&Page()&\"页  共\"& MaxPage()&\"页\""));
        t.SetFixedHeaderRows(3);
        t.SetFooterRows(1);
        const QString path = QDir(gstrDftPathRpt).filePath(name);
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function
        // has to return the path.
        EXPECT_TRUE(SaveTab(t, path));
        return path;
    }

    // Mode 0 opens the preview and mode 1 the designer. Both recordsets may be null. Form_Load is
    // left to the caller, since parameters, direct printing and export have to be set before it.
    std::unique_ptr<frmPreview> open(int mode, const QString &path, Recordset *rs, Recordset *rsSub)
    {
        auto w = std::make_unique<frmPreview>();
        w->Init(mode, path, &db(), rs, rsSub);
        return w;
    }

    // Adds a record for the current user to the global dictionary, which has to happen before the
    // window loads. The fields are filled in before Key() is asked for. TearDown brings the saved
    // dictionary back.
    void denyDesign()
    {
        clsPerm perm;
        perm.UserID = glngPermUserID;
        perm.MsgID = 1073;
        perm.PermString = QStringLiteral("X");
        gdicUserPerm.Set(perm.Key(), perm);
    }

    testkit::ProgramFolder home;
    // Records what would have been shown and gives the answers set beforehand, so no test waits
    // for a user.
    ui::ScriptedDialogs dialogs;
    QString savedRpt, pdf;
    vb::OrderedDict<clsPerm> savedPerms;
};

} // namespace

// The number of detail rows is rounded up to a multiple of the least rows on a page. With 10 to a
// page, 23 lines become 30 and 20 lines stay 20; with 0 the 23 lines stay as they are.
TEST_P(PreviewTest, DetailPaddedToWholePagesInACopy)
{
    addLines(23);
    struct Case { int minRows, lines, bound; };
    for (const Case k : {Case{10, 23, 30}, Case{10, 20, 20}, Case{0, 23, 23}}) {
        const QString path = writeBillTemplate(k.minRows);
        auto head = db().OpenRecordset(QStringLiteral("SELECT * FROM H"));
        // The table holds 23 lines throughout; the limit on ID cuts out the number that the case
        // needs.
        auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L WHERE ID <= ? ORDER BY ID"), {k.lines});
        auto w = open(0, path, head.get(), lines.get());
        w->SetParms(nullptr, {}, nullptr);
        w->Form_Load();
        EXPECT_EQ(w->ExcelRpt().Report().Sheet().DetailValues.size(), k.bound) << k.minRows << " " << k.lines;
        // The blank rows must go into a copy. The recordset passed in belongs to the caller and
        // keeps its own count.
        EXPECT_EQ(lines->RecordCount(), k.lines);
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM L")).toInt(), 23); // nothing reached the database
}

TEST_P(PreviewTest, DirectPrintFillsParametersAndClosesWhenDone)
{
    addLines(2);
    const QString path = writeBillTemplate(0);
    auto head = db().OpenRecordset(QStringLiteral("SELECT * FROM H"));
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    vb::OrderedDict<QString> parms;
    // The key is written in lower case while the template says L_Name, so the lookup has to ignore
    // letter case.
    parms.Add(QStringLiteral("l_name"), QStringLiteral("杭州联华商贸有限公司"));
    auto w = open(0, path, head.get(), lines.get());
    // Has to be set before Form_Load, which then prints at once and asks for the window to be
    // closed. A successful print shows no message.
    w->SetDirectToPrint(1);
    w->SetParms(&parms, {}, nullptr);
    w->Form_Load();
    EXPECT_TRUE(w->CloseRequested());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    const QString text = testkit::PdfText(pdf);
    for (const char *want : {"杭州联华商贸有限公司", "XS-20261213-001", "华联超市", "G001", "商品2", "第1页", "共1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // The total of the quantities 1 and 2.
    EXPECT_EQ(w->ExcelRpt().Report().DisplayText(6, 3), QStringLiteral("3"));
}

TEST_P(PreviewTest, AFailedPrintIsReported)
{
    addLines(1);
    // Replaces the source from SetUp with one whose output folder does not exist, so the print job
    // cannot create its file.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"),
                                                      home.filePath(QStringLiteral("no/such/folder/job.pdf"))));
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L"));
    auto w = open(0, writeBillTemplate(0), nullptr, lines.get());
    w->SetDirectToPrint(1);
    w->Form_Load();
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("打印失败："))) << dialogs.lastMessage().toStdString();
}

TEST_P(PreviewTest, ExportAsksToOpenTheFileAndReportsFailures)
{
    addLines(2);
    const QString path = writeBillTemplate(0);
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    const QString xlsx = home.filePath(QStringLiteral("出库单.xlsx"));
    {
        auto w = open(0, path, nullptr, lines.get());
        // The window writes a workbook of the newer kind and adds the missing letter to the name:
        // 出库单.xls is asked for and 出库单.xlsx is written.
        w->SetExportExcel(1, home.filePath(QStringLiteral("出库单.xls"))); // written as .xlsx
        // The question comes up inside Form_Load, so the answer has to be waiting before the call.
        dialogs.answerMessage(ui::vbYes);
        w->Form_Load();
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！"));
        EXPECT_TRUE(QFile::exists(xlsx));
        // Stops the test on an empty list, on which last() must not be called.
        ASSERT_FALSE(dialogs.shown().isEmpty());
        // The answer Yes leads to one more entry after the question: the shell is asked to open
        // the exported file.
        EXPECT_EQ(dialogs.shown().last().kind, ui::DialogKind::Shell);
        EXPECT_TRUE(w->CloseRequested());
    }
    {
        auto w = open(0, path, nullptr, lines.get());
        w->SetExportExcel(1, home.filePath(QStringLiteral("no/such/folder/x.xlsx")));
        w->Form_Load();
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("导出文件【"))) << dialogs.lastMessage().toStdString();
        // A failed export leaves the window open, whereas a successful one asks for it to be
        // closed.
        EXPECT_FALSE(w->CloseRequested());
    }
}

TEST_P(PreviewTest, ThePreviewBarPrintsAndExports)
{
    addLines(2);
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    auto w = open(0, writeBillTemplate(0), nullptr, lines.get());
    // With neither direct printing nor export set, loading only shows the preview and the window
    // stays open for the toolbar.
    w->Form_Load();
    EXPECT_FALSE(w->CloseRequested());
    w->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    EXPECT_TRUE(testkit::PdfText(pdf).contains(QStringLiteral("商品2")));
    const QString target = home.filePath(QStringLiteral("导出.xls"));
    dialogs.answerFile(target);
    dialogs.answerMessage(ui::vbNo);
    w->tbPreview_ButtonClick(QStringLiteral("PreviewExport"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！"));
    // The name chosen in the dialog gets an x at its end. The answer No only declines to open the
    // file, which is already written by then.
    EXPECT_TRUE(QFile::exists(target + u'x'));
    EXPECT_FALSE(w->CloseRequested());
}

TEST_P(PreviewTest, ExportWritesTheKindItsFileNameSays)
{
    addLines(2);
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    auto w = open(0, writeBillTemplate(0), nullptr, lines.get());
    w->Form_Load();
    // Reads the first four bytes, enough to tell the file kinds apart. A file that cannot be
    // opened gives empty bytes and fails the comparison.
    const auto head = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
    };
    const QString pdfFile = home.filePath(QStringLiteral("出库单.pdf"));
    const QString book = home.filePath(QStringLiteral("出库单.xlsx"));
    for (const QString &target : {pdfFile, book}) {
        dialogs.answerFile(target);
        dialogs.answerMessage(ui::vbNo);
        w->tbPreview_ButtonClick(QStringLiteral("PreviewExport"));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！"));
    }
    // The export dialog offers both kinds by their own filters.
    const auto asked = std::find_if(dialogs.shown().rbegin(), dialogs.shown().rend(),
                                    [](const ui::ShownDialog &d) { return d.kind == ui::DialogKind::SaveFile; });
    // The search ran from the end, so it finds the latest save dialog and passes over whatever was
    // shown after it. Reaching rend() means that there was none, and the iterator may not be read.
    ASSERT_NE(asked, dialogs.shown().rend());
    EXPECT_TRUE(asked->filter.contains(QStringLiteral("*.pdf")) && asked->filter.contains(QStringLiteral("*.xlsx")))
        << asked->filter.toStdString();
    // A PDF file begins with %PDF. An .xlsx workbook is a ZIP package and so begins with the bytes
    // PK 03 04.
    EXPECT_EQ(head(pdfFile), QByteArray("%PDF"));
    EXPECT_TRUE(testkit::PdfText(pdfFile).contains(QStringLiteral("商品2")));
    EXPECT_EQ(head(book), QByteArray("PK\x03\x04"));
}

TEST_P(PreviewTest, PrintingWithoutAPrinterOrToTheFileTargetAsksForThePdfFile)
{
    addLines(2);
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    auto w = open(0, writeBillTemplate(0), nullptr, lines.get());
    w->Form_Load();
    const QString file = home.filePath(QStringLiteral("报表.pdf"));

    // No printer installed: the user is told and may print to a file.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{}, QString(), pdf));
    // Two answers are needed, in this order of events: Yes to the offer to print to a file, then
    // the name of that file.
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerFile(file);
    w->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("这台电脑没有安装打印机")));
    EXPECT_TRUE(testkit::PdfText(file).contains(QStringLiteral("商品2")));
    // The fake source would have written to `pdf`. Its absence shows that the job went to the
    // chosen file and not through a printer.
    EXPECT_FALSE(QFile::exists(pdf));
    // Removed so that the next check cannot be met by the file from this print.
    QFile::remove(file);

    // With printers, the file target listed after them asks for the file at once.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
    QComboBox printers;
    gPrint().LoadCmbPrint(&printers);
    EXPECT_EQ(printers.itemText(printers.count() - 1), clsPrint::PdfTarget());
    ASSERT_TRUE(gPrint().SetPrinterAsDefault(clsPrint::PdfTarget()));
    // The earlier message about the missing printer is still in the list, so silence is checked by
    // an unchanged count.
    const qsizetype messagesBefore = dialogs.messages().size();
    dialogs.answerFile(file);
    w->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    EXPECT_EQ(dialogs.messages().size(), messagesBefore);
    EXPECT_TRUE(testkit::PdfText(file).contains(QStringLiteral("商品2")));
    EXPECT_FALSE(QFile::exists(pdf));

    // Cancelling the file prints nothing and says nothing.
    QFile::remove(file);
    // An empty file name is how a cancelled file dialog answers.
    dialogs.answerFile(QString());
    w->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(dialogs.messages().size(), messagesBefore);
}

TEST_P(PreviewTest, PicturesPrintAndGoIntoCells)
{
    QImage chart(300, 200, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    const QString path = writeBillTemplate(0);
    auto w = open(0, path, nullptr, nullptr);
    w->SetPrintPicture(chart);
    w->Form_Load();
    const RptRenderer &report = w->ExcelRpt().Report();
    // The picture handed to the window lands in cell (2, 2) of the report and keeps its full size
    // there; any scaling happens only when the page is drawn.
    ASSERT_EQ(report.Sheet().cell(2, 2).picture.size(), QSize(300, 200));
    const QImage page = report.PageImage(0, 48);
    // Only pure blue counts, so pixels blended at the edges drop out. About 150 x 100 pixels
    // looked at in steps of two give 75 x 50 = 3750 hits at best, which leaves the limit of 300
    // plenty of room for differences in layout.
    int blue = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            blue += page.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_GT(blue, 300); // about 150 x 100 pixels at 48 dpi, every fourth one looked at

    // In the designer a picture file goes into the current cell and is saved with the template.
    const QString png = home.filePath(QStringLiteral("logo.png"));
    // scaled() ignores the proportions by default, so the file is exactly 20 x 10 although the
    // source is 300 x 200. The different size also tells the two pictures of this test apart.
    ASSERT_TRUE(chart.scaled(20, 10).save(png));
    auto d = open(1, path, nullptr, nullptr);
    d->Form_Load();
    d->ExcelRpt().Designer().Select({1, 3, 1, 3});
    dialogs.answerFile(png);
    d->tbToolBarEx_ButtonMenuClick(QStringLiteral("InsertImageFileCell"));
    d->tbToolBar_ButtonClick(QStringLiteral("Save"));
    RptSheet saved;
    // Read back from disk, so the check covers the saved file and not just the designer's sheet.
    ASSERT_TRUE(LoadTab(path, saved));
    EXPECT_EQ(saved.cell(1, 3).picture.size(), QSize(20, 10));
}

TEST_P(PreviewTest, MissingTemplatesAndForeignExtensions)
{
    const QString missing = QDir(gstrDftPathRpt).filePath(QStringLiteral("无.tab"));
    auto w = open(0, missing, nullptr, nullptr);
    w->Form_Load();
    // The message is compared whole, with the full path and the carriage return that separates its
    // two lines.
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表文件") + missing + QStringLiteral("不存在!\r请拷贝相应的文件拷贝到报表格式目录下"));
    const int shown = int(dialogs.shown().size());
    const QString rptPath = QDir(gstrDftPathRpt).filePath(QStringLiteral("x.rpt"));
    QFile f(rptPath);
    // Creates an empty file, so that it is the extension and not a missing file that decides the
    // outcome: nothing is loaded and no message appears.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto w2 = open(0, rptPath, nullptr, nullptr);
    w2->Form_Load();
    EXPECT_EQ(dialogs.shown().size(), shown);
    EXPECT_TRUE(w2->ExcelRpt().FileName().isEmpty());
}

TEST_P(PreviewTest, GridReportsFillEveryTimeWithTheTitle)
{
    RptSheet t(2, 3);
    t.SetUserText(1, 1, QStringLiteral("1000"));
    // The cell with this user text receives the title passed to SetParms.
    t.SetUserText(1, 2, QStringLiteral("rpttitle"));
    const QString path = QDir(gstrDftPathRpt).filePath(QStringLiteral("网格.tab"));
    ASSERT_TRUE(SaveTab(t, path));
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetFixedCols(1);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetTextMatrix(0, 1, QStringLiteral("编码"));
    grid.SetTextMatrix(0, 2, QStringLiteral("金额"));
    grid.SetTextMatrix(1, 1, QStringLiteral("G1"));
    grid.SetTextMatrix(2, 1, QStringLiteral("G2"));
    vb::OrderedDict<QString> parms;
    // Both rounds share one dictionary. The first leaves its title in there under rpttitle, and
    // the second has to replace it for the new title to appear.
    for (const QString &title : {QStringLiteral("销售日报"), QStringLiteral("销售月报")}) {
        auto w = open(0, path, nullptr, nullptr);
        w->SetParms(&parms, title, &grid);
        w->Form_Load();
        const RptSheet &out = w->ExcelRpt().Report().Sheet();
        EXPECT_EQ(out.Text(1, 2), title);
        // The template has two rows, so the grid begins in row 3 with its captions; G1 follows in
        // row 4 and G2 in row 5. The fixed column 0 of the grid is not copied, which puts its
        // column 1 in column 1 of the sheet.
        EXPECT_EQ(out.Text(3, 1), QStringLiteral("编码"));
        EXPECT_EQ(out.Text(5, 1), QStringLiteral("G2"));
    }
}

// The steps share one window and build on each other. The checks after saving depend on the user
// text and the page size set further up, so the order matters.
TEST_P(PreviewTest, DesignerCommands)
{
    const QString path = writeBillTemplate(0);
    auto w = open(1, path, nullptr, nullptr);
    w->Form_Load();
    ASSERT_TRUE(w->HasDesignTab());
    EXPECT_EQ(w->CurrentTab(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("报表设计"));
    EXPECT_TRUE(w->ExcelRpt().Editable());
    RptDesignView &view = w->ExcelRpt().Designer();

    // Fixed header rows: the template's are removed without a message, then set anew.
    view.Select({4, 2, 4, 2});
    // The command switches to and fro. With header rows set it clears them silently, here 3 to 0;
    // with none it takes the rows down to the selected one, here 4, and says so. The button stays
    // pressed while they are set.
    w->tbRptEx_ButtonClick(QStringLiteral("SetRowLabel"));
    EXPECT_EQ(w->ExcelRpt().Sheet().FixedHeaderRows(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    w->tbRptEx_ButtonClick(QStringLiteral("SetRowLabel"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功设置将前【4】行固定行表头！"));
    EXPECT_EQ(w->ExcelRpt().Sheet().FixedHeaderRows(), 4);
    EXPECT_TRUE(w->Button(QStringLiteral("SetRowLabel"))->isChecked());
    const int shown = int(dialogs.shown().size());
    w->tbRptEx_ButtonClick(QStringLiteral("SetRowLabel"));
    EXPECT_EQ(w->ExcelRpt().Sheet().FixedHeaderRows(), 0);
    EXPECT_EQ(dialogs.shown().size(), shown);

    // Font sizes: typed and chosen by name.
    view.Select({3, 1, 3, 3});
    // Setting the text does not apply it; the handler has to be called after it. The size goes to
    // the whole selection, so different cells of row 3 are looked at.
    w->FontSizeBox()->setEditText(QStringLiteral("10.5"));
    w->cmbFontSize_Click();
    EXPECT_EQ(w->ExcelRpt().Sheet().cell(3, 3).style->fontSize, 10.5);
    w->FontSizeBox()->setEditText(QStringLiteral("小五")); // as choosing it from the list leaves it
    w->cmbFontSize_Click();
    // 小五 is the Chinese name of the 9 point size.
    EXPECT_EQ(w->ExcelRpt().Sheet().cell(3, 2).style->fontSize, 9);

    // Merge, border, bold, parameter key, vertical sum.
    view.Select({1, 1, 1, 3});
    w->tbRptEx_ButtonClick(QStringLiteral("cell combination"));
    EXPECT_EQ(w->ExcelRpt().Sheet().Merges().size(), 1);
    w->tbToolBar_ButtonClick(QStringLiteral("Bold"));
    // Bold also reaches cell (1, 3), which the merged area covers, and not just its first cell.
    EXPECT_TRUE(w->ExcelRpt().Sheet().cell(1, 3).style->bold);
    view.Select({3, 1, 4, 3});
    w->tbToolBar_ButtonMenuClick(QStringLiteral("DrawLine"), 2);
    // The selection ends at column 3, so its right edge gets the line, while the edge between
    // columns 2 and 3 lies inside and gets none.
    EXPECT_EQ(w->ExcelRpt().Sheet().cell(4, 3).style->border[Right], LineThin);
    EXPECT_EQ(w->ExcelRpt().Sheet().cell(4, 2).style->border[Right], LineNone);
    view.Select({2, 3, 2, 3});
    dialogs.answerInput(QStringLiteral("C_Tel"));
    w->tbRptEx_ButtonClick(QStringLiteral("OnSetCellUserStringValue"));
    EXPECT_EQ(w->ExcelRpt().Sheet().UserText(2, 3), QStringLiteral("C_Tel"));
    view.Select({4, 3, 4, 3});
    w->tbToolBarEx_ButtonMenuClick(QStringLiteral("SumVert"));
    EXPECT_EQ(w->ExcelRpt().Sheet().Text(5, 3), QStringLiteral("=Sum(C4:C4)"));
    dialogs.answerInput(QStringLiteral("12"));
    w->tbToolBarEx_ButtonMenuClick(QStringLiteral("SetOnePrintPageDetailZoneRows"));
    EXPECT_EQ(w->ExcelRpt().Sheet().DetailRowsPerPage(), 12);
    dialogs.answerInput(QStringLiteral("abc")); // not a number: nothing changes
    w->tbToolBarEx_ButtonMenuClick(QStringLiteral("SetMinRows"));
    // Still the 0 that writeBillTemplate was given.
    EXPECT_EQ(w->ExcelRpt().Sheet().UserNumber(1, 2), 0);

    // Save, and Save As under another name without changing the template's name.
    w->tbToolBar_ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("保存文件【") + path + QStringLiteral("】成功！"));
    RptSheet saved;
    ASSERT_TRUE(LoadTab(path, saved));
    EXPECT_EQ(saved.UserText(2, 3), QStringLiteral("C_Tel"));
    EXPECT_EQ(saved.DetailRowsPerPage(), 12);
    const QString other = QDir(gstrDftPathRpt).filePath(QStringLiteral("销售出库单2.tab"));
    dialogs.answerFile(other);
    w->tbToolBar_ButtonClick(QStringLiteral("SaveAs"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("另存为文件【") + other + QStringLiteral("】成功！"));
    EXPECT_TRUE(QFile::exists(other));
    // The window stays with the first template, so a later Save would not go to the copy.
    EXPECT_EQ(w->FileName(), path);
}

// The data wizard puts a field of the report's data into the current cell: a master field as
// "@Field", a detail field as "#Field"; without data it says there is nothing to choose. The
// formula wizard puts one of the sheet's formulas there. The
// financial types are set on the selection and removed again, and stay with the saved template.
TEST_P(PreviewTest, DataAndFormulaWizardsAndFinancialCells)
{
    addLines(2);
    const QString path = writeBillTemplate(0);
    auto head = db().OpenRecordset(QStringLiteral("SELECT * FROM H"));
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    ASSERT_TRUE(head && lines);
    auto w = open(1, path, head.get(), lines.get());
    w->Form_Load();
    RptDesignView &view = w->ExcelRpt().Designer();
    // Field names ignore letter case (PostgreSQL hands them back in lower case).
    const struct
    {
        const char *command;
        int row, col;
        const char *entry;
        // The number of entries the wizard lists: for data the 3 columns of H plus the 4 of L, for
        // formulas 4.
        int offered;
        const char *text;
    } picks[] = {{"databasewizard", 5, 2, "主表字段：CustName", 3 + 4, "@CustName"},
                 {"databasewizard", 5, 2, "明细字段：GoodsName", 3 + 4, "#GoodsName"},
                 {"OnFunctionList", 6, 3, "求和：本列以上各行的数值之和", 4, "=Sum(C1:C0)"},
                 {"OnFunctionList", 6, 3, "打印时间", 4, "=Now()"}};
    for (const auto &p : picks) {
        SCOPED_TRACE(p.text);
        view.Select({p.row, p.col, p.row, p.col});
        int offered = 0;
        // Has to be set up before the command, because the command does not return until the
        // dialog is closed. The lambda may hold references to `offered` and `p`, as both live
        // until then.
        testkit::WhenModal<dlgRptPick>([&offered, &p](dlgRptPick *d) {
            offered = d->Count();
            // MatchFixedString ignores letter case unless told otherwise, so the entry is found
            // even when the engine returns its field names in lower case.
            const auto found = d->lstItems->findItems(QString::fromUtf8(p.entry), Qt::MatchFixedString);
            // OK is clicked even if the entry is not found. The dialog then closes and the test
            // fails on the cell text and does not hang.
            if (!found.isEmpty())
                d->lstItems->setCurrentItem(found.first());
            d->cmdOK->click();
        });
        w->tbToolBarEx_ButtonMenuClick(QString::fromUtf8(p.command));
        EXPECT_EQ(offered, p.offered);
        EXPECT_EQ(w->ExcelRpt().Sheet().Text(p.row, p.col).toLower(), QString::fromUtf8(p.text).toLower());
    }
    // Cancelled: the cell keeps its text.
    testkit::WhenModal<dlgRptPick>([](dlgRptPick *d) { d->cmdCancel->click(); });
    w->tbRptEx_ButtonClick(QStringLiteral("databasewizard"));
    EXPECT_EQ(w->ExcelRpt().Sheet().Text(5, 2).toLower(), QStringLiteral("#goodsname"));

    view.Select({3, 1, 3, 3});
    w->tbToolBarEx_ButtonMenuClick(QStringLiteral("SetCellFinanceHeadType"));
    // Two cells become amounts and then the lower one is set back to normal, so (4, 3) has to keep
    // its type while (5, 3) loses it.
    view.Select({4, 3, 5, 3});
    w->tbToolBarEx_ButtonMenuClick(QStringLiteral("SetCellFinanceType"));
    view.Select({5, 3, 5, 3});
    w->tbToolBarEx_ButtonMenuClick(QStringLiteral("SetCellNormalType"));
    const RptSheet &sheet = w->ExcelRpt().Sheet();
    EXPECT_EQ(sheet.cell(3, 2).style->finance, FinanceHead);
    EXPECT_EQ(sheet.cell(4, 3).style->finance, FinanceAmount);
    EXPECT_EQ(sheet.cell(5, 3).style->finance, FinanceNone);
    EXPECT_EQ(sheet.cell(4, 2).style->finance, FinanceNone);
    EXPECT_TRUE(w->Changed());
    w->tbToolBar_ButtonClick(QStringLiteral("Save"));
    RptSheet saved;
    ASSERT_TRUE(LoadTab(path, saved));
    EXPECT_EQ(saved.cell(3, 1).style->finance, FinanceHead);
    EXPECT_EQ(saved.cell(4, 3).style->finance, FinanceAmount);
    EXPECT_EQ(saved.Text(5, 2).toLower(), QStringLiteral("#goodsname"));

    // Without data the wizard has nothing to offer.
    auto bare = open(1, path, nullptr, nullptr);
    // The template just saved still contains @ and # fields. The wizard goes by the recordsets,
    // which are null here, and not by what the template mentions.
    bare->Form_Load();
    bare->tbToolBarEx_ButtonMenuClick(QStringLiteral("databasewizard"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有可以选取的数据字段，请从有数据的报表或单据打开报表设计！"));
}

TEST_P(PreviewTest, LeavingDesignAsksAboutUnsavedEdits)
{
    addLines(1);
    const QString path = writeBillTemplate(0);
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L"));
    auto w = open(1, path, nullptr, lines.get());
    w->Form_Load();
    RptDesignView &view = w->ExcelRpt().Designer();
    // The model counts from 0 and the sheet from 1, so index (2, 0) is cell (3, 1), whose saved
    // text is 编码.
    view.Model().setData(view.Model().index(2, 0), QStringLiteral("货号"), Qt::EditRole);
    ASSERT_TRUE(w->Changed());
    // To the preview, answered No: the edit is dropped, the preview shows the template as saved.
    dialogs.answerMessage(ui::vbNo);
    // Tab 0 is the preview and tab 1 the designer. The question comes up during the switch, so its
    // answer is set before it.
    w->tabRpt_Switch(0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表已经修改,是否保存更改?"));
    EXPECT_EQ(w->ExcelRpt().Report().Sheet().Text(3, 1), QStringLiteral("编码"));
    w->tabRpt_Switch(1);
    // The edit must be gone from the designer as well, or the next save would bring it back.
    EXPECT_EQ(w->ExcelRpt().Sheet().Text(3, 1), QStringLiteral("编码"));

    // Closing with an edit asks too; Yes saves it.
    view.Model().setData(view.Model().index(2, 0), QStringLiteral("货号"), Qt::EditRole);
    dialogs.answerMessage(ui::vbYes);
    w->close();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表已经修改,是否保存更改?"));
    RptSheet saved;
    ASSERT_TRUE(LoadTab(path, saved));
    EXPECT_EQ(saved.Text(3, 1), QStringLiteral("货号"));
}

TEST_P(PreviewTest, OnlyAdministratorsDesign)
{
    // Comes before the window is loaded. Mode 1 is asked for, yet the window falls back to the
    // preview tab and the sheet cannot be edited.
    denyDesign();
    auto w = open(1, writeBillTemplate(0), nullptr, nullptr);
    w->Form_Load();
    EXPECT_FALSE(w->HasDesignTab());
    EXPECT_EQ(w->CurrentTab(), 0);
    EXPECT_FALSE(w->ExcelRpt().Editable());
}

// Gives the tests above the database engines they run on; a TEST_P without this has no parameter
// and does not run.
INSTANTIATE_ENGINES(PreviewTest);
