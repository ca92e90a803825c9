// The front desk's printing in the hotel edition, both engines: kitchen tickets on the printers of
// the goods groups and the central kitchen printer, each named on its own print job (the program's
// job printer stays), a printer that is not installed, and "打印" printing only the consumption
// added since the last print; the slips' bill numbers and times printed whole.

#include "front_desk_fixture.h"

#include "bills/editing/hotel_bills.h"
#include "bills/model/cls_hotel.h"
#include "bills/window/frm_hotel.h"
#include "bills/window/order_front_desk.h"
#include "core/globals.h"
#include "grid/keyed_toolbar.h"
#include "printing/cls_print.h"
#include "printing/frm_preview.h"
#include "testkit/pdf_text.h"
#include "testkit/report_templates.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"

#include "platform/report/rpt_file.h"
#include "platform/report/rpt_sheet.h"
#include "platform/report/rpt_style.h"

#include <QAction>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QToolBar>
#include <QTreeWidget>

#include <map>
#include <optional>

namespace {

using namespace frontdesk;

// Installed printers whose jobs each land in a PDF file of their own, in the order printed.
class JobPrinters : public PrinterSource
{
public:
    JobPrinters(QStringList names, QString folder) : mNames(std::move(names)), mFolder(std::move(folder)) {}
    QStringList PrinterNames() const override { return mNames; }
    QString DefaultPrinterName() const override { return QStringLiteral("前台"); }
    void SetUp(QPrinter &printer, const QString &device) const override
    {
        devices << device;
        files << QDir(mFolder).filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(files.last());
    }
    mutable QStringList devices;
    mutable QStringList files;

private:
    QStringList mNames;
    QString mFolder;
};

class DeskPrinting : public FrontDeskWindow
{
protected:
    void SetUp() override
    {
        FrontDeskWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        saved = {glngPrintByType, glngPrintAfter};
        savedAfter = gstrPrinterDftNameAfter;
        savedRpt = gstrDftPathRpt;
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
        ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
        // Drinks print at the bar, hot dishes in the kitchen, pastry in a room without a printer.
        exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo, DftPrint) VALUES "
                            "(901, 0, '01', '酒水', 1, '吧台'), (902, 0, '02', '热菜', 2, '厨房'), (903, 0, '03', '面点', 3, '面点间')"));
        exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901 WHERE Code = 'G01'"));
        exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 902 WHERE Code = 'G02'"));
        exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 903 WHERE Code = 'G03'"));
        auto source = std::make_unique<JobPrinters>(QStringList{QStringLiteral("前台"), QStringLiteral("吧台"), QStringLiteral("厨房"),
                                                                QStringLiteral("厨房总台")},
                                                    home.path());
        printers = source.get();
        gPrint().SetSource(std::move(source));
        gPrint().GetDftPrintName();
        // 101 opened.
        dlgOrder *w = openDesk(QStringLiteral("101"), 1162);
        w->ButtonClick(QStringLiteral("OK"));
        frmHotel board;
        ASSERT_EQ(board.Seat(QStringLiteral("101"))->State, 1) << messages().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        windows.clear();
        gPrint().SetSource(nullptr);
        glngPrintByType = saved[0];
        glngPrintAfter = saved[1];
        gstrPrinterDftNameAfter = savedAfter;
        gstrDftPathRpt = savedRpt;
        FrontDeskWindow::TearDown();
    }

    // The window of seat `code` for operation `msgID`, shown.
    dlgOrder *openDesk(const QString &code, int msgID) { return FrontDeskWindow::openDesk(seat(code), msgID); }
    // 101's consumption window with the first goods of each group taken and saved (F9), printing
    // with kitchen tickets `byType` and the central kitchen printer `after`.
    OrderFrontDesk &savedConsumption(const QStringList &groups, int byType, int after)
    {
        glngPrintByType = byType;
        glngPrintAfter = after;
        OrderFrontDesk &desk = *OrderFrontDesk::Of(*openDesk(QStringLiteral("101"), 1164));
        for (const QString &group : groups)
            take(desk, group);
        desk.KeyPress(Qt::Key_F9);
        return desk;
    }
    QStringList unprinted()
    {
        return rows(db(), QStringLiteral("SELECT CLCode FROM Hotel_XFMX WHERE PrintFlag = 0 ORDER BY CLCode"));
    }
    // The text of print job `i` (from 0).
    QString job(int i) const { return testkit::PdfText(printers->files.value(i)); }

    JobPrinters *printers = nullptr;

private:
    std::array<int, 2> saved{};
    QString savedAfter, savedRpt;
};

// Each group's new lines go to its printer on a job of their own; the program's job printer is
// untouched, a printer not installed is said, and a line once printed never reaches the kitchen
// again.
TEST_P(DeskPrinting, KitchenTicketsPrintOnTheGroupsPrintersNamedOnTheirJobs)
{
    OrderFrontDesk &desk = savedConsumption({QStringLiteral("01|酒水"), QStringLiteral("02|热菜"), QStringLiteral("03|面点")}, 1, 0);
    ASSERT_EQ(unprinted(), (QStringList{QStringLiteral("G01"), QStringLiteral("G02"), QStringLiteral("G03")}))
        << messages().join(u'\n').toStdString();

    dialogs.answerMessage(ui::vbNo); // no PDF for the pastry room
    desk.PrintBill(1);
    EXPECT_TRUE(messages().contains(QStringLiteral("这台电脑没有安装打印机[面点间]，无法直接打印。\r\r是否打印到PDF文件？")))
        << messages().join(u'\n').toStdString();
    ASSERT_EQ(printers->devices.size(), 3) << printers->devices.join(u',').toStdString();
    // the tickets first, then the bill on the program's own printer
    EXPECT_EQ(printers->devices.last(), QStringLiteral("前台"));
    for (int i = 0; i < 2; ++i) {
        const QString text = job(i);
        const bool bar = printers->devices[i] == QStringLiteral("吧台");
        EXPECT_TRUE(bar || printers->devices[i] == QStringLiteral("厨房")) << printers->devices[i].toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("商品G01")), bar) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("商品G02")), !bar) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("商品G03"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("主房间费"))) << text.toStdString();
    }
    EXPECT_EQ(gPrint().CurrentDevice(), QStringLiteral("前台"));
    EXPECT_EQ(unprinted(), QStringList());

    // Printed again: the bill only.
    desk.PrintBill(1);
    EXPECT_EQ(printers->devices.size(), 4);
    EXPECT_EQ(printers->devices.last(), QStringLiteral("前台"));
}

// With one central kitchen printer the consumption bill goes there, on its job alone; a central
// printer that is not installed prints nothing when the user declines a PDF, and the lines stay new.
TEST_P(DeskPrinting, TheCentralKitchenPrinterTakesTheBillOnItsOwnJob)
{
    OrderFrontDesk &desk = savedConsumption({QStringLiteral("01|酒水")}, 1, 1);

    gstrPrinterDftNameAfter = QStringLiteral("后厨");
    dialogs.answerMessage(ui::vbNo);
    desk.PrintBill(1);
    EXPECT_EQ(messages().last(), QStringLiteral("这台电脑没有安装打印机[后厨]，无法直接打印。\r\r是否打印到PDF文件？"));
    EXPECT_TRUE(printers->devices.isEmpty()) << printers->devices.join(u',').toStdString();
    EXPECT_EQ(unprinted(), QStringList{QStringLiteral("G01")});

    gstrPrinterDftNameAfter = QStringLiteral("厨房总台");
    desk.PrintBill(1);
    EXPECT_EQ(printers->devices, QStringList{QStringLiteral("厨房总台")});
    EXPECT_TRUE(job(0).contains(QStringLiteral("商品G01"))) << job(0).toStdString();
    EXPECT_EQ(gPrint().CurrentDevice(), QStringLiteral("前台"));
    EXPECT_EQ(unprinted(), QStringList());
}

// "打印" on the consumption bar (and Ctrl+P) saves the bill and prints only what was added since
// the last print; with nothing new it says so.
TEST_P(DeskPrinting, PrintNewPrintsOnlyTheConsumptionAddedSinceTheLastPrint)
{
    glngPrintByType = 0;
    glngPrintAfter = 0;
    dlgOrder *w = openDesk(QStringLiteral("101"), 1164);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    auto *lineBar = w->findChild<QToolBar *>(QStringLiteral("tbrProp"));
    ASSERT_NE(lineBar, nullptr);
    QAction *printNew = mdlGridEx::KeyedButton(lineBar, "PrintNew");
    ASSERT_NE(printNew, nullptr);
    EXPECT_EQ(printNew->text(), QStringLiteral("打印"));
    EXPECT_EQ(printNew->toolTip(), QStringLiteral("打印新增加的消费(Ctrl+P)"));
    const auto printFromPreview = [] {
        testkit::WhenModal<frmPreview>([](frmPreview *p) {
            if (!p->Loaded())
                p->Form_Load();
            p->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
            p->reject();
        });
    };

    take(desk, QStringLiteral("01|酒水"));
    printFromPreview();
    printNew->trigger();
    ASSERT_EQ(printers->files.size(), 1) << messages().join(u'\n').toStdString();
    QString text = job(0);
    EXPECT_TRUE(text.contains(QStringLiteral("商品G01"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("主房间费"))) << text.toStdString();
    EXPECT_EQ(unprinted(), QStringList());

    take(desk, QStringLiteral("02|热菜"));
    printFromPreview();
    QKeyEvent ctrlP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    QApplication::sendEvent(w, &ctrlP);
    ASSERT_EQ(printers->files.size(), 2) << messages().join(u'\n').toStdString();
    text = job(1);
    EXPECT_TRUE(text.contains(QStringLiteral("商品G02"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("商品G01"))) << text.toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM Hotel_XFMX")), QStringList{QStringLiteral("3.0000")});

    printFromPreview(); // should a preview come up after all
    printNew->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("没有新增加的消费需要打印！"));
    EXPECT_EQ(printers->files.size(), 2);
}

// The consumption bill's opening time, date and hour in a locked text box, shows whole.
TEST_P(DeskPrinting, TheConsumptionBillShowsItsOpeningTimeWhole)
{
    dlgOrder *w = openDesk(QStringLiteral("101"), 1164);
    ControlItem *opened = field(*w, QStringLiteral("BeginDate"));
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->txtBox, nullptr);
    const QLineEdit &box = *opened->txtBox;
    EXPECT_EQ(box.text(), QStringLiteral("2026-03-02 10:00:00"));
    EXPECT_LT(box.fontMetrics().horizontalAdvance(box.text()), box.contentsRect().width() - 4) << box.width();
}

INSTANTIATE_ENGINES(DeskPrinting);

// The desk's slips print their bill numbers and times whole: each cell that shows one is wide
// enough for it in the cell's own font, as the printed page draws it (96 sheet pixels an inch).
TEST(DeskSlips, BillNumbersAndTimesFitTheirCells)
{
    const QString number = QStringLiteral("KD202603020101");
    const QString moment = QStringLiteral("2026-03-02 10:00:00");
    const std::map<QString, QString> shown{{QStringLiteral("@BillCode"), number}, {QStringLiteral("@JZBillCode"), number},
                                           {QStringLiteral("@BeginDate"), moment}, {QStringLiteral("@EndDate"), moment},
                                           {QStringLiteral("@BillDate"), moment},  {QStringLiteral("#XFDate"), moment}};
    QImage page(10, 10, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    for (const char *slip : {"宾客消费单", "宾客结账单", "快餐外卖单", "押金收据"}) {
        rpt::RptSheet sheet;
        QString error;
        ASSERT_TRUE(rpt::LoadTab(QStringLiteral(VIREL_DATA_SOURCE "/report/单据/") + QString::fromUtf8(slip) + QStringLiteral(".tab"),
                                 sheet, &error))
            << error.toStdString();
        int checked = 0;
        for (int r = 1; r <= sheet.Rows(); ++r) {
            for (int c = 1; c <= sheet.Cols(); ++c) {
                const auto it = shown.find(sheet.cell(r, c).text);
                if (it == shown.end())
                    continue;
                ++checked;
                const QFontMetricsF metrics(rpt::CellFont(*sheet.cell(r, c).style), &page);
                EXPECT_LE(metrics.horizontalAdvance(it->second), sheet.ColWidth(c) - 4)
                    << slip << " " << it->first.toStdString() << " in column " << c << " of width " << sheet.ColWidth(c);
            }
        }
        EXPECT_GE(checked, 2) << slip;
    }
}

} // namespace
