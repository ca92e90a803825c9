/*
 * Fills a template box for one bill kind and prints a bill by building its report data from the
 * open account set and handing that to PrintReportData.
 */
#include "bills/print/order_print.h"

#include "bills/engine/order_print_data.h"
#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/combo_sources.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/report/report_data.h"
#include "printing/report_print.h"

#include <QComboBox>

namespace mdlRpt {

void LoadOrderDftRpt(int lngObjID, const QString &strFileName, QComboBox *cmbFile)
{
    if (!cmbFile)
        return;
    if (gDbSys) {
        if (auto rs = gDbSys->OpenRecordset(
                QStringLiteral("SELECT * FROM OrderDftRpt WHERE ObjID = ? ORDER BY OrderNo"), {lngObjID})) {
            // The key must be built just as the window that saves the choice builds it: window
            // name, box name, kind number. For kind 41 in the bill query window it is
            // "dlgFindOrdercmbFile41".
            QString key = (cmbFile->window() ? cmbFile->window()->objectName() : QString()) + cmbFile->objectName()
                        + QString::number(lngObjID);
            mdlControl::LoadComboListByRs(cmbFile, *rs, QStringLiteral("FileName"), key, true);
        }
    }
    // Runs after the remembered choice is set, so a match on the file name overrides it; the first
    // match counts.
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
    QString error = QStringLiteral("没有打开的帐套");
    rpt::ReportData data;
    // The preset message is what gets logged when no account set is open, because the builder is
    // then not called.
    if (!gDbData || !mdlJxc::BuildOrderReportData(*gDbData, cOrder, data, error)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), proc, {}, 0, error);
        return false;
    }
    return PrintReportData(rpt, strFileName, data, cOrder.Code, proc, printer);
}

} // namespace mdlRpt
