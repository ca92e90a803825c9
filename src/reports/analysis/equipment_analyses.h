#pragma once
// The analyses of the rental and equipment editions. Each computes in the signed-in user's copies
// of its work tables in one transaction, fills the report grid of the run and leaves its rows in
// the run's row set; a failure is logged and told in the run's status.
#include "reports/window/analysis_dispatch.h"

#include <QString>

namespace mdlRpt {

// Operating hours (by DateN) and income (by MonthN) of the daily asset rows and the costs of the
// asset cost rows (by TJDate) within the period, its first and last day included, written into
// each asset (0 where the period has none); shows the assets with income, their profit (YKMoney)
// and its share of the income (PerYK).
void AnlySBTJ(AnalysisRun &run);

// The approved in/out registrations of the period of one asset type ("固定资产" or "库存物资"),
// one line each in name-and-model and date order, with the running balance of quantity (Amount3)
// and value (SumP3) after the line: per name and model for stock materials, over all lines for
// fixed assets. Limited to the groups the user may see.
void AnlyEquipIO(AnalysisRun &run, const QString &assetType);

// The receipt and payment plan of contracts by month for the report kinds 4140 to 4146: per
// contract or per group of a project, the planned amounts of each month of the period (at most
// twelve; the month columns of 4140 and 4144 captioned with their year and month, the others
// hidden), of the ten-day parts of its first month, what was received or paid and signed in that
// month, the balances and, for the project kinds, the project's areas and prices. 4141 and 4145
// need a project; 4141 leaves the project's row in the run's print values.
void AnlyHTSFByMonth(AnalysisRun &run);

// Registers the analyses above under their grid kinds (6122; 5117 fixed assets, 6097 stock
// materials; 4140 to 4146).
void RegisterEquipmentAnalyses();

} // namespace mdlRpt
