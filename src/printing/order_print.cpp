/*
 * Offers the templates listed for an object in a combo box, and prints one order through a given
 * template without preview. PrintOrder gathers header, lines and parameters from the open account
 * set, opens the template, binds the row sets, writes the parameters into a copy of the sheet and
 * prints. The row sets live only inside that call, so the control must drop its bindings before
 * each return that follows the binding.
 */
#include "printing/order_print.h"

#include "bills/engine/order_print_data.h"
#include "bills/engine/order_tables.h"
#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/combo_sources.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/report/rpt_control.h"
#include "printing/cls_print.h"
#include "printing/rpt_user_value.h"

#include <QComboBox>
#include <QPrinter>

namespace mdlRpt {

void LoadOrderDftRpt(int lngObjID, const QString &strFileName, QComboBox *cmbFile)
{
    if (!cmbFile)
        return;
    if (gDbSys) {
        if (auto rs = gDbSys->OpenRecordset(
                QStringLiteral("SELECT * FROM OrderDftRpt WHERE ObjID = ? ORDER BY OrderNo"), {lngObjID})) {
            QString key = (cmbFile->window() ? cmbFile->window()->objectName() : QString()) + cmbFile->objectName()
                        + QString::number(lngObjID);
            mdlControl::LoadComboListByRs(cmbFile, *rs, QStringLiteral("FileName"), key, true);
        }
    }
    // The first entry equal to strFileName is selected; when none matches, the selection stays as
    // loading left it. An empty list, as when gDbSys is null, gets strFileName as its only entry.
    for (int i = 0; i < cmbFile->count(); ++i)
        if (cmbFile->itemText(i) == strFileName) {
            cmbFile->setCurrentIndex(i);
            break;
        }
    if (cmbFile->count() == 0) {
        cmbFile->addItem(strFileName);
        cmbFile->setCurrentIndex(0);
    }
}

bool PrintOrder(const clsOrder &cOrder, rpt::RptControl &rpt, const QString &strFileName, QPrinter *printer)
{
    const QString proc = QStringLiteral("PrintOrder");
    auto fail = [&](const QString &why) {
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), proc, {}, 0, why);
        return false;
    };
    if (!gDbData)
        return fail(QStringLiteral("没有打开的帐套"));
    const int type = cOrder.OrderType();
    const QString head = mdlJxc::GetOrderTable(type), lines = mdlJxc::GetOrderDetailTable(type);
    auto header = mdlJxc::BuildOrderPrintSql(*gDbData, cOrder, head, type);
    if (!header)
        return fail(gDbData->LastError());
    auto detail = mdlJxc::BuildOrderLines(*gDbData, cOrder, type, lines, 0);
    vb::OrderedDict<QString> parms;
    mdlJxc::BuildRptParm(*gDbData, parms, cOrder, type, lines);
    QString error;
    if (!rpt.Open(strFileName, &error))
        return fail(error);
    // A 1 in the user number of cell (1, 1) asks for master and detail. Where no detail row set
    // was built, the header stands in for it.
    if (rpt.Sheet().UserNumber(1, 1) == 1)
        rpt.BindMasterDetail(header.get(), detail ? detail.get() : header.get());
    else
        rpt.Bind(detail ? detail.get() : header.get());
    rpt::RptSheet work = rpt.Sheet();
    CalcRptUserValue(work, parms);
    rpt.Refresh(work);
    // Declared outside the block below, because printer may point to it until Print returns.
    QPrinter own(QPrinter::HighResolution);
    if (!printer) {
        // Cancelled, or nowhere to print: the user knows, nothing to log.
        if (!gPrint().PrepareJob(own, cOrder.Code)) {
            rpt.ClearBindings();
            return false;
        }
        printer = &own;
    }
    const bool printed = rpt.Print(*printer, &error);
    rpt.ClearBindings();
    return printed || fail(error);
}

} // namespace mdlRpt
