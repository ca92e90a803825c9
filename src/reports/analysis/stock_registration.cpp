/*
 * Ties grid kind numbers to the functions that build the stock analyses. The dispatch table holds
 * one builder per number and a later registration replaces an earlier one, so a number belongs in
 * one group only.
 */
#include "reports/analysis/stock_registration.h"

#include "reports/analysis/stock_by_month.h"
#include "reports/analysis/stock_detail_ledger.h"
#include "reports/analysis/stock_ledger.h"
#include "reports/analysis/stock_purchase_sales.h"
#include "reports/window/analysis_dispatch.h"

namespace mdlRpt {

void RegisterStockAnalyses()
{
    // The mode is captured by value because the returned builder runs after this call has ended.
    // The braces below fill ByCK, UnitHB and ShowMode in that order.
    const auto ledger = [](StockLedgerMode mode) { return [mode](AnalysisRun &run) { AnlyCKCJB(run, mode); }; };
    for (int g : {73, 75, 183, 185})
        RegisterAnalysis(g, ledger({}));
    for (int g : {74, 184})
        RegisterAnalysis(g, ledger({true, 0, 0}));
    for (int g : {76, 186})
        RegisterAnalysis(g, ledger({false, 1, 0}));
    RegisterAnalysis(420, ledger({false, 0, 1}));
    RegisterAnalysis(423, ledger({false, 0, 2}));

    RegisterAnalysis(405, [](AnalysisRun &run) { AnlyCJBMX(run, true); });
    for (int g : {413, 415})
        RegisterAnalysis(g, [](AnalysisRun &run) { AnlyCJBMX(run, false); });

    for (int g : {71, 181})
        RegisterAnalysis(g, AnlyCKKCJG);
    for (int g : {72, 182})
        RegisterAnalysis(g, AnlyCKKCByMonth);
    for (int g : {65, 175})
        RegisterAnalysis(g, AnlyCJGX);
}

} // namespace mdlRpt
