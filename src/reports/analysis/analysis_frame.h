#pragma once
// What every built-in analysis of the report window shares beyond the work tables
// (reports/work/work_tables.h): the run's period, its conduct with the failure in the run's status
// line, and the result shown in the grid.
#include "reports/window/analysis_dispatch.h"
#include "reports/work/work_tables.h"

#include <QString>
#include <QVariantList>

#include <functional>

class DbTool;

namespace mdlRpt::Frame {

// Opens the result query into the run's row set and shows it in the grid (cleared first, all rows,
// sub-total and total rows as asked). An empty result leaves the grid at its caption rows.
void ShowResult(AnalysisRun &run, const QString &sql, const QVariantList &params, bool subTotals, bool totals);

// Runs a builder's body with the conduct of the work tables (Conduct there), the failure in the
// run's status line. True when the body ran to its end.
bool Conduct(AnalysisRun &run, const QString &builder, const QString &progressText,
             const std::function<void(DbTool &db)> &body);
// The period of the run as the texts the statements bind ("yyyy-MM-dd HH:mm:ss"): a picker at
// midnight takes the business day's start time (setting "DayTimeStart"), as the window's own
// date conditions do. VbError 5 when the window gave no dates.
struct PeriodTexts {
    QString Start, End;
};
PeriodTexts RunPeriod(const AnalysisRun &run);

} // namespace mdlRpt::Frame
