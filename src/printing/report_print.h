#pragma once
// Printing a template filled with assembled data, without preview.

#include <QString>

class QPrinter;
namespace rpt {
class RptControl;
struct ReportData;
} // namespace rpt

namespace mdlRpt {

// Prints `data` through the template `fileName` on `printer` (when null, the job printer the user
// confirms for a job named `jobName`): header and lines bound as master and detail when cell
// (1, 1) holds 1, else the lines alone, and the parameters in their cells. False when nothing was
// printed; a failure is logged under `caller`, a cancelled job is not.
bool PrintReportData(rpt::RptControl &rpt, const QString &fileName, const rpt::ReportData &data, const QString &jobName,
                     const QString &caller, QPrinter *printer = nullptr);

} // namespace mdlRpt
