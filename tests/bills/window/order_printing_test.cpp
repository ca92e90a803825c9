// Printing bills from the bill window on both engines: a new sales issue saved and printed to
// PDF through the shipped template (its text and its first page as an image), every bill kind's
// template printing a sample bill, the one-print and print-marks-executed rules, a missing
// template, the spreadsheet export, the template box, finishing and attachments.

#include "bills/window/bill_window_fixture.h"

#include "bills/engine/order_tables.h"
#include "core/globals.h"
#include "grid/grid_added_cols.h"
#include "platform/report/rpt_control.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "printing/frm_preview.h"
#include "bills/print/order_print.h"
#include "testkit/pdf_text.h"
#include "testkit/report_templates.h"
#include "testkit/when_modal.h"
#include "users/cls_perm.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>

namespace {

// Share of pixels of two images of equal size whose grey values differ by more than 64.
double differingShare(const QImage &a, const QImage &b)
{
    // A size mismatch or an image that could not be read counts as wholly different, so a missing
    // reference picture fails the comparison instead of passing it.
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8), gb = b.convertToFormat(QImage::Format_Grayscale8);
    qint64 differing = 0;
    for (int y = 0; y < ga.height(); ++y) {
        // Rows are fetched one by one because QImage may pad each row, so the pixels need not lie
        // in one unbroken block.
        const uchar *ra = ga.constScanLine(y), *rb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x)
            differing += std::abs(int(ra[x]) - int(rb[x])) > 64;
    }
    // The product is formed as double, so a large page cannot overflow int.
    return double(differing) / (double(ga.width()) * ga.height());
}

} // namespace

// Adds printing to the bill window fixture: a fake printer that writes to a file, a private copy
// of the templates, and print settings with known values. The globals it changes for this are kept
// in the saved members for TearDown.
class BillPrint : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before its results are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedRpt = gstrDftPathRpt;
        savedOne = glngPrintOne;
        savedExec = glngPrintExec;
        savedPerms = gdicUserPerm;
        // Both print rules start switched off; a test that is about one of them sets it to 1
        // itself.
        glngPrintOne = 0;
        glngPrintExec = 0;
        // The bills here are printed, not stocked: issues may take the stock below zero.
        glngAllowZeroKC = 1;
        // The templates are installed below the test's own folder, which is what allows a test to
        // delete one of them.
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
        ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
        pdf = home.filePath(QStringLiteral("job.pdf"));
        // One printer, A, which is also the default. Its jobs end up in job.pdf, so whether that
        // file exists tells whether something was printed.
        gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
        // The company name that the templates print; the tests look for it in the PDF text.
        exec(QStringLiteral("UPDATE Sys_Info SET Cont = '某某商行' WHERE Code = 'Name'"));
    }
    void TearDown() override
    {
        // The fake printers and the changed settings go first and the base class last, in reverse
        // order of SetUp.
        gPrint().SetSource(nullptr);
        gstrDftPathRpt = savedRpt;
        glngPrintOne = savedOne;
        glngPrintExec = savedExec;
        gdicUserPerm = savedPerms;
        BillWindowTest::TearDown();
    }

    // A sales issue of two lines typed into a new window and saved, dated 2026-03-02 09:00.
    dlgOrder *savedIssue()
    {
        dlgOrder *w = open(41, 1084);
        // A fixed date, because it is printed on the page that is compared with the stored
        // reference image.
        w->Status().dtpDate->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        fillHeader(*w);
        typeLines(*w, {{QStringLiteral("G01"), 2}, {QStringLiteral("G02"), 3}});
        w->ButtonClick(QStringLiteral("Save"));
        // An EXPECT, as gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer. value() gives an empty string when there is no message
        // at all, where indexing would go out of range.
        EXPECT_EQ(messages().value(messages().size() - 1), QStringLiteral("已经成功保存到数据库中!"));
        return w;
    }

    // Reads the executed mark from the stored bill, which the tests check separately from the
    // FlagE of the window's own record.
    int flagE(const QString &code)
    {
        return count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE Code = ?"), {code});
    }

    // Replaces the current user's entry for this MsgID in the permission dictionary, stored under
    // the key the entry builds from its own fields. The tests then expect repeated printing and
    // template design to be refused. TearDown restores the whole dictionary.
    void denyAdministrator()
    {
        clsPerm perm;
        perm.UserID = glngPermUserID;
        perm.MsgID = 1073;
        perm.PermString = QStringLiteral("X");
        gdicUserPerm.Set(perm.Key(), perm);
    }

    clsOrder stored; // outlives the windows, which close in TearDown
    QString pdf;
    QString savedRpt;
    int savedOne = 0, savedExec = 0;
    vb::OrderedDict<clsPerm> savedPerms;
};

INSTANTIATE_ENGINES(BillPrint);

TEST_P(BillPrint, NewSalesIssuePrintsToPdfThroughItsTemplate)
{
    dlgOrder *w = savedIssue();
    const QString code = w->Order()->Code;
    ASSERT_FALSE(code.isEmpty());
    // The template box offers the kind's template.
    EXPECT_EQ(w->Printing().cmbFile->currentText(), QStringLiteral("销售出库单.tab"));

    // With the box ticked, the preview button prints straight away and opens no preview, so this
    // test needs no handler for a modal window.
    w->Printing().chkPriintDirect->setChecked(true);
    w->ButtonClick(QStringLiteral("PrintPreview"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << messages().join(u'\n').toStdString();
    const QString text = testkit::PdfText(pdf);
    for (const QString &s : {QStringLiteral("某某商行"), QStringLiteral("销售出库单"), code, QStringLiteral("客户乙"),
                             QStringLiteral("G01"), QStringLiteral("商品G01"), QStringLiteral("G02"), QStringLiteral("商品G02"),
                             QStringLiteral("总仓"), QStringLiteral("2026-03-02 09:00:00")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // Quantities 2 and 3 at 11 and 12: amounts 22 and 36, totals 5 and 58.
    const QString lines = text.simplified();
    // simplified() has turned every run of white space into one blank, so the cells of a printed
    // line can be searched for as one string whatever the gaps between columns.
    EXPECT_TRUE(lines.contains(QStringLiteral("第1页 共1页"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("2.00 11.00 22.00"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("3.00 12.00 36.00"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("合计 5.00 58.00"))) << lines.toStdString();

    // The Chinese fonts are embedded.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    // waitForFinished also answers false when the program could not be started, so the tools
    // pdffonts and pdftoppm must be installed where this test runs.
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(fontList.contains(QStringLiteral("CJK"))) << fontList.toStdString();

    // Page 1 as an image matches the reference within a tolerance.
    QProcess render;
    const QString png = home.filePath(QStringLiteral("page"));
    // Renders only page 1, at 60 dpi. With -singlefile the output name gets no page number, so the
    // picture is page.png, as read below.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QString reference = QStringLiteral(VIREL_DATA_SOURCE "/../tests/bills/window/data/bill_print_41.png");
    // With this variable set, the page just printed becomes the new reference. The comparison
    // below then sets the page against itself, so the new picture has to be looked at by eye.
    if (qEnvironmentVariableIsSet("VIREL_WRITE_REFERENCE"))
        page.save(reference);
    // Less than one pixel in a hundred may differ, which leaves room for small differences in how
    // the glyphs are drawn.
    EXPECT_LT(differingShare(page, QImage(reference)), 0.01);
    // Printing without "PrintExec" leaves the bill as it was.
    EXPECT_EQ(flagE(code), 0);
}

// The text layer reads as printed: the Chinese fonts share glyphs between some ideographs and
// their radical forms (口 and ⼝, 青 and ⻘), and a search of the PDF finds each goods name.
TEST_P(BillPrint, ATenLineBillsPdfTextFindsEveryGoodsName)
{
    // A radical form looks like the ordinary character but has another code: 口 is U+53E3 and ⼝ is
    // U+2F1D. A search for the goods name would miss it. The range tested at the end, U+2E80 to
    // U+2FDF, holds the two Unicode blocks of radicals.
    const QStringList names{QStringLiteral("可口可乐"), QStringLiteral("雪碧汽水"), QStringLiteral("王老吉"),
                            QStringLiteral("青岛啤酒"), QStringLiteral("长城干红"), QStringLiteral("龙井茶叶"),
                            QStringLiteral("金龙鱼油"), QStringLiteral("白砂糖"),   QStringLiteral("东北大米"),
                            QStringLiteral("黄豆一页")};
    std::vector<std::pair<QString, double>> lines;
    for (int i = 0; i < names.size(); ++i) {
        // Pads the number to two digits, giving G01 to G10, the codes of goods the fixture's
        // database already has.
        const QString code = QStringLiteral("G%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // The goods are renamed before the window opens, so the lines typed below pick up the new
        // names.
        exec(QStringLiteral("UPDATE Pub_CJB SET Name = ? WHERE Code = ?"), {names.at(i), code});
        lines.emplace_back(code, 1);
    }
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, lines);
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(messages().value(messages().size() - 1), QStringLiteral("已经成功保存到数据库中!"));
    w->Printing().chkPriintDirect->setChecked(true);
    w->ButtonClick(QStringLiteral("PrintPreview"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << messages().join(u'\n').toStdString();
    const QString text = testkit::PdfText(pdf);
    for (const QString &name : names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
    // Nothing of the text layer is a radical form.
    for (QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << QString(c).toStdString();
}

TEST_P(BillPrint, WithoutAPrinterAPurchaseReceiptPrintsToThePdfFileTheUserNames)
{
    // Replaces the source from SetUp by one without any printer. It still gets the path job.pdf,
    // so that the check further down can show that nothing went that way.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{}, QString(), pdf));
    dlgOrder *w = open(31, 1083);
    w->Status().dtpDate->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ControlItem *code = field(*w, QStringLiteral("CustomerCode"));
    ASSERT_NE(code, nullptr);
    code->SetText(QStringLiteral("V001"));
    pressEnter(*code);
    ControlItem *ck = field(*w, QStringLiteral("InCK"));
    ASSERT_TRUE(ck && ck->cmbBox);
    // The warehouse field is entered through its focus handler, as a user would do it, before its
    // list is searched for 总仓.
    mdlControl::CtrlItems_GotFocus(*w->CtrlItems(), *ck, 0);
    ck->cmbBox->setCurrentIndex(ck->cmbBox->findText(QStringLiteral("总仓")));
    typeLines(*w, {{QStringLiteral("G01"), 2}, {QStringLiteral("G02"), 3}});
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(messages().value(messages().size() - 1), QStringLiteral("已经成功保存到数据库中!"));

    // Declining the file prints nothing; agreeing asks for the file and writes it.
    w->Printing().chkPriintDirect->setChecked(true);
    const QString noPrinter = QStringLiteral("这台电脑没有安装打印机，无法直接打印。\r\r是否打印到PDF文件？");
    // Answers are queued before the click, because the dialogs open and close inside ButtonClick.
    dialogs.answerMessage(ui::vbNo);
    w->ButtonClick(QStringLiteral("PrintPreview"));
    EXPECT_EQ(messages().last(), noPrinter);
    const QString chosen = home.filePath(QStringLiteral("采购收货单.pdf"));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerFile(chosen);
    w->ButtonClick(QStringLiteral("PrintPreview"));
    ASSERT_TRUE(QFileInfo::exists(chosen)) << messages().join(u'\n').toStdString();
    // The page went to the file the user named; job.pdf would mean that it had passed through the
    // printer source.
    EXPECT_FALSE(QFileInfo::exists(pdf)); // not through a printer
    const QString text = testkit::PdfText(chosen).simplified();
    for (const QString &s : {QStringLiteral("采购收货单"), QStringLiteral("供应商甲"), QStringLiteral("商品G01"),
                             QStringLiteral("商品G02"), QStringLiteral("合计 5.00")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

// Calls mdlRpt::PrintOrder directly, without a window, for each kind in the list: insert one head
// row and, where the kind has a line table, one line, print them to a PDF, then search the text
// for the number, the caption, the company and the line.
TEST_P(BillPrint, EveryBillKindPrintsASampleWithItsNumber)
{
    // The front desk's kinds (they name tables of their own) print the desk's figures instead.
    auto kinds = gDbSys->OpenRecordset(QStringLiteral("SELECT ID, OrderType, Caption, RptFileName, ParentPath FROM OrderList "
                                                      "WHERE COALESCE(TableName, '') = '' ORDER BY ID"));
    ASSERT_TRUE(kinds);
    // Without a lower limit an empty or shortened list would let the loop pass while checking
    // little or nothing.
    ASSERT_GE(kinds->RecordCount(), 40);
    rpt::RptControl control;
    // Counted across all kinds, since several kinds may share one table and ID must not repeat
    // there.
    int id = 100;
    for (kinds->MoveFirst(); !kinds->IsEOF(); kinds->MoveNext()) {
        const int type = kinds->Value(QStringLiteral("OrderType")).toInt();
        const QString caption = kinds->Text(QStringLiteral("Caption"));
        SCOPED_TRACE(caption.toStdString());
        const QString head = mdlJxc::GetOrderTable(type), lines = mdlJxc::GetOrderDetailTable(type);
        ASSERT_FALSE(head.isEmpty());
        // Contains the kind, for example K41-01, so a number found in the text belongs to this
        // very bill.
        const QString code = QStringLiteral("K%1-01").arg(type);
        exec(QStringLiteral("INSERT INTO %1 (ID, Code, OrderType) VALUES (?, ?, ?)").arg(head), {++id, code, type});
        // Receipts, payments and fee bills print money lines, vouchers account lines, the others
        // goods lines.
        const bool voucher = type == 5101;
        // Examples: 62 is a money kind; 41 is below the range, 101 is an exception and 4702 lies
        // above the range, so these three get goods lines. The voucher, 5101, is above the range
        // too and is therefore added by name.
        const bool money = (type > 60 && type < 4700 && type != 101 && type != 2451) || voucher;
        if (voucher && !lines.isEmpty())
            exec(QStringLiteral("INSERT INTO %1 (ID, BillCode, OrderNo, CertMemo, SubCode, SubName, DebitMoney) "
                                "VALUES (?, ?, 1, '运费', '1001', '库存现金', 6)").arg(lines),
                 {id, code});
        else if (!lines.isEmpty())
            exec(money ? QStringLiteral("INSERT INTO %1 (ID, BillCode, OrderNo, FeeName, BCSFMoney) "
                                        "VALUES (?, ?, 1, '运费', 6)").arg(lines)
                       : QStringLiteral("INSERT INTO %1 (ID, BillCode, OrderNo, CLCode, CLName, Amount, Price, SumP, IOType) "
                                        "VALUES (?, ?, 1, 'G07', '商品G07', 2, 3, 6, -1)").arg(lines),
                 {id, code});
        // Only the kind and the number are set here. The line texts found in the PDF must come
        // from the rows inserted above.
        clsOrder order;
        order.SetOrderType(type);
        order.Code = code;
        const QString path = QDir(gstrDftPathRpt).filePath(kinds->Text(QStringLiteral("ParentPath")) + u'/'
                                                            + kinds->Text(QStringLiteral("RptFileName")));
        // A file per kind, so that a print that writes nothing cannot be covered by the output of
        // the kind before it.
        const QString out = home.filePath(QStringLiteral("kind%1.pdf").arg(type));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        ASSERT_TRUE(mdlRpt::PrintOrder(order, control, path, &printer)) << path.toStdString();
        const QString text = testkit::PdfText(out);
        EXPECT_TRUE(text.contains(code)) << text.toStdString();
        EXPECT_TRUE(text.contains(caption)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("某某商行")));
        // Kinds without a line table are checked by their heading alone.
        if (!lines.isEmpty())
            EXPECT_TRUE(text.contains(money ? QStringLiteral("运费") : QStringLiteral("商品G07"))) << text.toStdString();
        if (voucher)
            EXPECT_TRUE(text.contains(QStringLiteral("库存现金"))) << text.toStdString();
    }
}

TEST_P(BillPrint, PrintMarksExecutedOnlyWhenPrintedAndOnePrintRule)
{
    // Switches on the rule that printing marks a bill as executed. The steps below go from actions
    // that must not set the mark to the one that must.
    glngPrintExec = 1;
    dlgOrder *w = savedIssue();
    const QString code = w->Order()->Code;
    // A preview closed without printing leaves the bill as it was.
    testkit::WhenModal<frmPreview>([](frmPreview *p) { p->reject(); });
    // The direct printing box is not ticked, so the call stays inside the modal preview until the
    // handler set up before it closes the window.
    w->ButtonClick(QStringLiteral("PrintPreview"));
    EXPECT_EQ(flagE(code), 0);
    EXPECT_EQ(w->Order()->FlagE, 0);
    // An export marks nothing either.
    dialogs.answerFile(home.filePath(QStringLiteral("bill.xlsx")));
    // Declines the offer to open the exported file.
    dialogs.answerMessage(ui::vbNo);
    w->ButtonClick(QStringLiteral("Export"));
    EXPECT_EQ(flagE(code), 0);

    // Another stored bill stays untouched when this one is printed.
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType) VALUES (900, 'OTHER', 41)"));
    // Presses print inside the preview and only then closes it. The closing is the same as in the
    // first step, so the mark can only come from the print.
    testkit::WhenModal<frmPreview>([](frmPreview *p) {
        p->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
        p->reject();
    });
    w->ButtonClick(QStringLiteral("PrintPreview"));
    EXPECT_EQ(flagE(code), 1);
    // The mark must reach the window's record and its status label as well as the table; otherwise
    // the open window would show an outdated state.
    EXPECT_EQ(w->Order()->FlagE, 1);
    EXPECT_TRUE(w->Status().lblFlag->text().contains(QStringLiteral("[已执行]")));
    EXPECT_EQ(flagE(QStringLiteral("OTHER")), 0);

    // Template design opens the kind's template on the design tab and marks nothing.
    bool designed = false;
    // Capturing the local by reference works because the handler runs while PrintMenuClick is
    // still waiting for the modal window. If no preview appears, designed stays false.
    testkit::WhenModal<frmPreview>([&designed](frmPreview *p) {
        // The handler may run before the form has loaded, so it loads the form itself before
        // asking for the tab and the file name.
        if (!p->Loaded())
            p->Form_Load();
        designed = p->CurrentTab() == 1 && p->FileName().endsWith(QStringLiteral("单据/销售出库单.tab"));
        p->reject();
    });
    // Menu keys are matched without regard to case: printset here and PrintSet further down reach
    // the same command.
    w->Printing().PrintMenuClick(QStringLiteral("printset"));
    EXPECT_TRUE(designed);

    // With "PrintOne" a second print is the administrator's only.
    glngPrintOne = 1;
    denyAdministrator();
    // Removes the file left by the print above, so that its absence afterwards proves the refusal.
    QFile::remove(pdf);
    w->Printing().PrintMenuClick(QStringLiteral("PrintDirect"));
    EXPECT_EQ(messages().last(), QStringLiteral("该单据已经打印过，不能重复打印,只有管理员权限可重复打印!"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Template design is the administrator's.
    w->Printing().PrintMenuClick(QStringLiteral("PrintSet"));
    EXPECT_EQ(messages().last(), mdlSystem::PermRefusalText());
    // Export is never refused by it.
    dialogs.answerFile(home.filePath(QStringLiteral("again.xlsx")));
    dialogs.answerMessage(ui::vbNo);
    w->ButtonClick(QStringLiteral("Export"));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("again.xlsx"))));
}

TEST_P(BillPrint, MissingTemplateChangesNothingAndOtherExtensionsReadAsTab)
{
    // The rule is switched on so that a mark set in spite of the failed print would be noticed.
    glngPrintExec = 1;
    dlgOrder *w = savedIssue();
    const QString code = w->Order()->Code;
    const QString tab = QDir(gstrDftPathRpt).filePath(QStringLiteral("单据/销售出库单.tab"));
    // An entry with another extension is resolved to the .tab file of the same name, so a list
    // that still names .rpt files finds its template.
    w->Printing().cmbFile->addItem(QStringLiteral("销售出库单.rpt"));
    w->Printing().cmbFile->setCurrentIndex(w->Printing().cmbFile->count() - 1);
    EXPECT_EQ(w->Printing().RptFilePath(), tab);

    // Deletes the copy made for this test. From here on the path is right but the file is gone,
    // and printing must report it, write no PDF and set no mark.
    ASSERT_TRUE(QFile::remove(tab));
    w->Printing().PrintMenuClick(QStringLiteral("printdirect"));
    EXPECT_EQ(messages().last(), QStringLiteral("报表文件[") + tab + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"));
    EXPECT_EQ(flagE(code), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_P(BillPrint, ExportWritesTheSpreadsheetAndAsksToOpenIt)
{
    dlgOrder *w = savedIssue();
    // The name ends in .xls on purpose: the export writes the newer format and the file appears as
    // 出库单.xlsx.
    const QString target = home.filePath(QStringLiteral("出库单.xls"));
    dialogs.answerFile(target);
    dialogs.answerMessage(ui::vbYes);
    // The yes above leads to opening the file, and this scripts that step's outcome, so no outside
    // program is needed.
    dialogs.answerShell(true);
    w->ButtonClick(QStringLiteral("Export"));
    EXPECT_TRUE(QFileInfo::exists(target + u'x'));
    EXPECT_TRUE(messages().contains(QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！")));
    // A target that cannot be written is reported.
    dialogs.answerFile(home.filePath(QStringLiteral("no/such/folder/x.xlsx")));
    w->ButtonClick(QStringLiteral("Export"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("导出文件【"))) << messages().last().toStdString();
}

TEST_P(BillPrint, TemplateBoxChoosesTheWindowsTemplate)
{
    // Two templates for kind 9999 and none for 9998. The window's own file is chosen if it is
    // listed, as B.tab is. C.tab is not, so the first entry is chosen. A kind without templates
    // gets a single empty entry.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO OrderDftRpt (ID, ObjID, FileName, OrderNo) VALUES "
                                               "(9001, 9999, 'A.tab', 1), (9002, 9999, 'B.tab', 2)")));
    const struct
    {
        int type;
        QString windowFile;
        QStringList items;
        QString selected;
    } cases[] = {{9999, QStringLiteral("B.tab"), {QStringLiteral("A.tab"), QStringLiteral("B.tab")}, QStringLiteral("B.tab")},
                 {9999, QStringLiteral("C.tab"), {QStringLiteral("A.tab"), QStringLiteral("B.tab")}, QStringLiteral("A.tab")},
                 {9998, QString(), {QString()}, QString()}};
    for (const auto &c : cases) {
        QComboBox box;
        box.setObjectName(QStringLiteral("cmbFile"));
        mdlRpt::LoadOrderDftRpt(c.type, c.windowFile, &box);
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        EXPECT_EQ(items, c.items) << c.windowFile.toStdString();
        EXPECT_EQ(box.currentText(), c.selected) << c.windowFile.toStdString();
        // The comparison counts as 1 for B.tab, the second entry, and as 0 for the other two
        // cases.
        EXPECT_EQ(box.currentIndex(), 0 + (c.selected == u"B.tab"));
    }
}

TEST_P(BillPrint, AttachmentsNeedASavedBillAndFinishingNeedsAnAudit)
{
    dlgOrder *fresh = open(41, 1084);
    fresh->ButtonClick(QStringLiteral("Attach"));
    EXPECT_EQ(messages().last(), QStringLiteral("当前单据还未保存，请先保存单据再管理附件！"));

    // An unaudited bill is put straight into the table, and the window then opens it by its kind
    // and number.
    exec(QStringLiteral("INSERT INTO SC_JGD (ID, Code, OrderType, CheckFlag) VALUES (1, 'JG1', 4702, 0)"));
    stored.SetOrderType(4702);
    stored.Code = QStringLiteral("JG1");
    dlgOrder *w = open(4702, 0, &stored);
    ASSERT_EQ(w->Order()->ID, 1);
    // The operations menu enables finishing or taking it back as the bill stands.
    const auto enabled = [&w] {
        // Sums up the three menu entries in one string: 1 for enabled, 0 for disabled and - for an
        // entry that does not exist. The window pointer is captured by reference because w is set
        // to a second window later on.
        QStringList keys;
        for (const char *key : {"FinishWork", "UnFinishWork", "BuildLLD"}) {
            QAction *a = w->Button(QStringLiteral("Oper"))->menu()->findChild<QAction *>(QLatin1String(key));
            keys << QLatin1String(key) + (a ? (a->isEnabled() ? QStringLiteral(":1") : QStringLiteral(":0")) : QStringLiteral(":-"));
        }
        return keys.join(u' ');
    };
    EXPECT_EQ(enabled(), QStringLiteral("FinishWork:1 UnFinishWork:0 BuildLLD:1"));
    w->Printing().PrintMenuClick(QStringLiteral("FinishWork"));
    EXPECT_EQ(messages().last(), QStringLiteral("还未审核不能做完工处理！"));
    // The refusal must leave the table as it was, besides showing its message.
    EXPECT_EQ(count(QStringLiteral("SELECT FlagFinish FROM SC_JGD WHERE ID = 1")), 0);
    // Only the window's record is set to audited, not the row in the table, and finishing then
    // goes through. The check therefore looks at the record in memory.
    w->Order()->CheckFlag = 1;
    w->Printing().PrintMenuClick(QStringLiteral("finishwork"));
    EXPECT_EQ(count(QStringLiteral("SELECT FlagFinish FROM SC_JGD WHERE ID = 1")), 1);
    EXPECT_EQ(enabled(), QStringLiteral("FinishWork:0 UnFinishWork:1 BuildLLD:0"));
    // A finished bill opened again offers taking the mark back.
    w->close();
    // The menu state of the new window has to come from the stored FlagFinish, as the first window
    // is closed.
    w = open(4702, 0, &stored);
    EXPECT_EQ(enabled(), QStringLiteral("FinishWork:0 UnFinishWork:1 BuildLLD:0"));
    w->Printing().PrintMenuClick(QStringLiteral("UnFinishWork"));
    EXPECT_EQ(count(QStringLiteral("SELECT FlagFinish FROM SC_JGD WHERE ID = 1")), 0);
    EXPECT_EQ(enabled(), QStringLiteral("FinishWork:1 UnFinishWork:0 BuildLLD:1"));
    // A key that is none of these is left to the caller.
    EXPECT_FALSE(w->Printing().PrintMenuClick(QStringLiteral("SelYSD")));
}

// Size columns added to the grid come out of PrintLines as M1, M2 and so on, numbered by position
// instead of by size name, and only if the box is ticked.
TEST_P(BillPrint, TickedSizesPrintAsNumberedColumnsOfEachLine)
{
    // The sales issue's shipped line layout has the size column.
    dlgOrder *w = savedIssue();
    // The size columns are inserted before this column, so the layout must have it.
    ASSERT_GT(w->grdPage->ColIndex(u"SizeEx"), 0);
    ASSERT_GT(w->Order()->ID, 0);
    EXPECT_TRUE(w->Printing().chkPrintCM->isVisible());
    // Sizes S and M shown before "SizeEx"; the first line has S 2 and M 3.
    mdlGridEx::gdicSizeGroup()[QStringLiteral("K7")] = {{QStringLiteral("K101"), QStringLiteral("S")},
                                                        {QStringLiteral("K102"), QStringLiteral("M")}};
    FlexGrid &g = *w->grdPage;
    mdlGridEx::GridUpdateSizeColList(7, g, false);
    // The group is registered under K7 only for the call with 7 above. The dictionary is global,
    // so the entry is removed at once to keep it out of other tests.
    mdlGridEx::gdicSizeGroup().remove(QStringLiteral("K7"));
    const int s = g.ColIndex(u"K101"), m = g.ColIndex(u"K102");
    ASSERT_GT(s, 0);
    ASSERT_EQ(m, s + 1);
    const int first = g.FixedRows();
    // Only the first line gets sizes. The second line's empty cells must come out as 0, which
    // gives G02|0|0|3.
    g.SetTextMatrix(first, s, QStringLiteral("2"));
    g.SetTextMatrix(first, m, QStringLiteral("3"));

    struct Case
    {
        bool ticked;
        QStringList expected; // CLCode|M1|M2|PerJS per line; without sizes CLCode only
    };
    // The last value, PerJS, is 2 for G01 and 3 for G02, the same as the quantities typed by
    // savedIssue().
    for (const Case &c : {Case{false, {QStringLiteral("G01"), QStringLiteral("G02")}},
                          Case{true, {QStringLiteral("G01|2|3|2"), QStringLiteral("G02|0|0|3")}}}) {
        w->Printing().chkPrintCM->setChecked(c.ticked);
        const std::unique_ptr<Recordset> lines = w->Printing().PrintLines(0);
        ASSERT_NE(lines, nullptr);
        // Unticked, the recordset must not have the size fields at all, rather than have them
        // empty.
        EXPECT_EQ(lines->HasField(QStringLiteral("M1")), c.ticked);
        QStringList got;
        for (lines->MoveFirst(); !lines->IsEOF(); lines->MoveNext()) {
            QStringList cells{lines->Text(QStringLiteral("CLCode"))};
            if (c.ticked)
                for (const char *f : {"M1", "M2", "PerJS"})
                    cells << QString::number(lines->Number(QLatin1String(f)));
            got << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(got, c.expected) << got.join(QLatin1Char(',')).toStdString();
    }
    // Lines of other tables know no sizes.
    dlgOrder *voucher = open(5101, 0);
    // Lets pending events of the newly opened window run before the visibility of the box is asked
    // for.
    QCoreApplication::processEvents();
    EXPECT_FALSE(voucher->Printing().chkPrintCM->isVisible());
}
