#pragma once
// Stock of a year: the stock at the end of each month (counted from the movements of that year)
// and the stock structure, the year's movements of each goods as shares of the stock totals.
#include "reports/window/analysis_dispatch.h"

namespace mdlRpt {

// Per goods key the quantity (Amount1..Amount12) and value (Sum1..Sum12) at the end of each month
// of the run's year, with a total row. A month before the goods first moves stays empty.
void AnlyCKKCByMonth(AnalysisRun &run);

// Per goods key the signed quantity, tax and value moved in the run's year (SumAmount, SumCessP,
// SumPrice) and the shares in per cent of the totals over all years (PerAmount, PerPrice), with
// a total row.
void AnlyCKKCJG(AnalysisRun &run);

} // namespace mdlRpt
