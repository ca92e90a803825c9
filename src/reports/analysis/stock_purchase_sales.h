#pragma once
// Purchases against sales: per goods key of a period the purchased quantity and cost, the sold
// quantity and amount, their differences, the ratio of sold to purchased quantity and the share
// of the difference in the sales amount.
#include "reports/window/analysis_dispatch.h"

namespace mdlRpt {

// Builds the figures in the user's copy of Anly_CKCJB and shows them with a total row when the
// run's total option is on. Columns: QCAmount / QCSumPrice purchased, QMAmount / QMSumPrice sold,
// BQAmount / BQSumPrice sold less purchased, BQCusVal1 sold / purchased quantity and BQCusVal2
// the difference / sales amount (0 where no purchase or no sales amount).
void AnlyCJGX(AnalysisRun &run);

} // namespace mdlRpt
