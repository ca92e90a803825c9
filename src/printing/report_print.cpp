/*
 * Prints already assembled data in one run: open the template, bind the row sets, fill the
 * parameters into a copy of the sheet, refresh and print. The row sets belong to `data`, so every
 * exit after the binding clears the bindings and the control keeps no pointer into it.
 */
#include "printing/report_print.h"

#include "core/error_log.h"
#include "platform/report/report_data.h"
#include "platform/report/rpt_control.h"
#include "printing/cls_print.h"
#include "printing/rpt_user_value.h"

#include <QPrinter>

namespace mdlRpt {

bool PrintReportData(rpt::RptControl &rpt, const QString &fileName, const rpt::ReportData &data, const QString &jobName,
                     const QString &caller, QPrinter *printer)
{
    auto fail = [&](const QString &why) {
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), caller, {}, 0, why);
        return false;
    };
    QString error;
    if (!rpt.Open(fileName, &error))
        return fail(error);
    // Data without lines prints its header as the lines, in either kind of binding.
    Recordset *lines = data.Lines ? data.Lines.get() : data.Header.get();
    if (rpt.Sheet().UserNumber(1, 1) == 1)
        rpt.BindMasterDetail(data.Header.get(), lines);
    else
        rpt.Bind(lines);
    rpt::RptSheet work = rpt.Sheet();
    CalcRptUserValue(work, data.Parms);
    rpt.Refresh(work);
    QPrinter own(QPrinter::HighResolution);
    if (!printer) {
        // Cancelled, or nowhere to print: the user knows, nothing to log.
        if (!gPrint().PrepareJob(own, jobName)) {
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
