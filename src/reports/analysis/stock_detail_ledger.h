#pragma once
// The stock detail ledger: for every goods key an opening row, every stock movement of the period
// in date order and a closing row, like an account statement of the stock.
#include "reports/window/analysis_dispatch.h"

namespace mdlRpt {

// Builds the rows in the user's copy of Anly_CJMX (suffix "1") and leaves the query that lists
// them in ledger order in the run (ResultSql), for the window to show page by page. `blnByCK`
// gives opening and closing rows per warehouse and orders by warehouse first. With the run's
// "ShowZero" option goods without movements in the period are left out.
void AnlyCJBMX(AnalysisRun &run, bool blnByCK);

// The optional goods columns of the movement rows: those of the list below that the group column
// list does not already name (a substring test on the lower-cased list), as ",Name" each.
QString GetExtraMtlFields(const QString &strList);

} // namespace mdlRpt
