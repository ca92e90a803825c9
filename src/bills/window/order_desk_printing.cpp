// The front desk's printing: the seat's bill, the new consumption alone, the kitchen tickets and
// the central kitchen printer, each printer named on its own job.

#include "bills/window/order_desk_printing.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_printing.h"

#include "bills/desk/hotel_desk.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/report/rpt_control.h"
#include "platform/ui/dialogs.h"
#include "printing/cls_print.h"
#include "printing/frm_preview.h"
#include "printing/report_print.h"
#include "users/right_check.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QPrinter>
#include <QToolBar>

#include <exception>

// The window is the QObject parent, so it deletes the panel with itself. It is also what lets Of
// find the panel again among the window's children.
OrderDeskPrinting::OrderDeskPrinting(dlgOrder &window) : QObject(&window), mWin(window)
{
    setObjectName(QStringLiteral("OrderDeskPrinting"));
}

// The window's child list serves as the register: the search goes by type among direct children
// only, so no pointer has to be kept elsewhere. A newly made panel hangs itself on the window in
// its constructor, and the next call finds that one.
OrderDeskPrinting &OrderDeskPrinting::Of(dlgOrder &window)
{
    if (auto *own = window.findChild<OrderDeskPrinting *>(QString(), Qt::FindDirectChildrenOnly))
        return *own;
    return *new OrderDeskPrinting(window);
}

void OrderDeskPrinting::InitHotelUI(int msgID)
{
    // A second call keeps the box and the user's tick; a second box would leave the first on the
    // bar with no pointer to it.
    if (!chkPrintGroup) {
        chkPrintGroup = new QCheckBox(QStringLiteral("按照商品类别打印"), mWin.Printing().tbrPrint);
        chkPrintGroup->setObjectName(QStringLiteral("chkPrintGroup"));
        mWin.Printing().tbrPrint->addWidget(chkPrintGroup);
    }
    QToolBar *lineBar = mWin.LineCommands().tbrProp;
    // PrintNew stays null for other operations and for a window without a line bar, so code that
    // uses it must test it first.
    if (!PrintNew && lineBar && msgID == mdlHotelDesk::OpAddConsume) {
        // The line bar hands the key "PrintNew" to the window's print of new consumption.
        PrintNew = lineBar->addAction(QStringLiteral("打印"));
        PrintNew->setObjectName(QStringLiteral("PrintNew"));
        PrintNew->setData(QStringLiteral("PrintNew"));
        PrintNew->setToolTip(QStringLiteral("打印新增加的消费(Ctrl+P)"));
    }
}

// The input is taken by value because the tick of the grouping box is written into it. Each
// refusal returns before anything is sent to a printer.
void OrderDeskPrinting::ProcPrintPreview(mdlHotelDesk::DeskPrintInput in, int lngDirectToPrint)
{
    try {
        if (!gDbData || mdlSystem::IsOperDeniedMsg(in.MsgID, 7))
            return;
        const QString path = mWin.Printing().RptFilePath();
        if (!QFileInfo::exists(path)) {
            ui::MsgBox(QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"),
                       ui::vbExclamation);
            return;
        }
        // Without InitHotelUI the box does not exist and the print is not grouped.
        in.ByGroup = chkPrintGroup && chkPrintGroup->isChecked();
        rpt::ReportData data;
        QString error;
        if (!mdlHotelDesk::BuildDeskPrintData(*gDbData, in, data, error)) {
            ui::MsgBox(error, ui::vbExclamation);
            return;
        }
        // Data can be built and still hold no line. Stopping here, before the kitchen part, keeps
        // an empty print of new consumption from reaching a kitchen printer.
        if (in.PrintNew && (!data.Lines || data.Lines->RecordCount() == 0)) {
            ui::MsgBox(QStringLiteral("没有新增加的消费需要打印！"), ui::vbInformation);
            return;
        }
        // Consumption goes to the kitchen: the whole bill to its central printer, or else a
        // ticket per goods group on that group's printer first.
        QString jobPrinter;
        int tickets = 0;
        if (in.MsgID == mdlHotelDesk::OpAddConsume) {
            // The central printer wins: with both settings at 1 only its name is set and tickets
            // stays 0. With neither, jobPrinter stays empty.
            if (glngPrintAfter == 1)
                jobPrinter = gstrPrinterDftNameAfter;
            else if (glngPrintByType == 1)
                tickets = ProcPrintPreviewEx(in);
        }
        frmPreview preview(&mWin);
        // A print without line records gives the template the header record in their place. The
        // preview gets plain pointers into `data`, which must live until exec returns.
        preview.Init(0, path, gDbData.get(), data.Header.get(), data.Lines ? data.Lines.get() : data.Header.get());
        preview.SetDirectToPrint(lngDirectToPrint);
        preview.SetJobPrinter(jobPrinter);
        preview.SetParms(&data.Parms, QString(), nullptr);
        preview.exec();
        // Only what reached a printer counts as printed; the next print of new consumption leaves it out.
        if ((preview.Printed() || tickets > 0) && in.MsgID != mdlHotelDesk::OpCheckout
            && in.LineTable.compare(QStringLiteral("Hotel_XFMX"), Qt::CaseInsensitive) == 0) {
            // Two tickets printed and the preview closed unprinted still mark the lines, since
            // tickets is 2. The paper is out by now, so a failed mark is only reported.
            if (const QString failed = mdlHotelDesk::MarkLinesPrinted(*gDbData, in.LineTable, mdlHotelDesk::PrintedBill(in));
                !failed.isEmpty())
                ui::MsgBox(failed, ui::vbExclamation);
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcPrintPreview"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// The count lives outside the try block: if the third ticket throws after two were printed, 2 is
// returned and the caller still marks the lines.
int OrderDeskPrinting::ProcPrintPreviewEx(const mdlHotelDesk::DeskPrintInput &in)
{
    int printed = 0;
    try {
        // The right and the template are checked here again because this method is public and can
        // be called without ProcPrintPreview.
        if (!gDbData || mdlSystem::IsOperDeniedMsg(in.MsgID, 7))
            return 0;
        const QString path = mWin.Printing().RptFilePath();
        if (!QFileInfo::exists(path)) {
            ui::MsgBox(QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"),
                       ui::vbExclamation);
            return 0;
        }
        std::vector<mdlHotelDesk::KitchenTicket> tickets;
        QString error;
        if (!mdlHotelDesk::BuildKitchenTickets(*gDbData, in, tickets, error)) {
            ui::MsgBox(error, ui::vbExclamation);
            return 0;
        }
        rpt::RptControl rpt;
        for (const mdlHotelDesk::KitchenTicket &ticket : tickets) {
            // The job name joins template and printer: template "bill.rpt" on printer "K1" gives
            // "bill-K1".
            const QString document = QFileInfo(path).completeBaseName() + QLatin1Char('-') + ticket.Printer;
            QPrinter printer(QPrinter::HighResolution);
            // A printer that cannot be prepared loses only its own ticket: it is not counted and
            // the loop goes on.
            if (!gPrint().PrepareJobOn(printer, ticket.Printer, document))
                continue;
            if (mdlRpt::PrintReportData(rpt, path, ticket.Data, document, QStringLiteral("ProcPrintPreviewEx"), &printer))
                ++printed;
            else
                ui::MsgBox(QStringLiteral("打印机[") + ticket.Printer + QStringLiteral("]打印失败，请检查打印机！"), ui::vbExclamation);
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcPrintPreviewEx"), {}, 0, QString::fromUtf8(e.what()));
    }
    return printed;
}
