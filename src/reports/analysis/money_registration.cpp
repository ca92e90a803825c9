/*
 * Ties grid kind numbers to the builders of the money analyses. What distinguishes kinds that
 * share a builder, a direction or a pair of column names, is fixed in the registered lambda.
 * Builders with several kinds for each side stand in a table, which the loops expand into one
 * registration per kind.
 */
#include "reports/analysis/money_analyses.h"

#include <vector>

namespace mdlRpt {

void RegisterMoneyAnalyses()
{
    RegisterAnalysis(505, [](AnalysisRun &run) { AnlyBankIO(run); });
    RegisterAnalysis(83, [](AnalysisRun &run) { AnlyYSF(run, 1); });
    RegisterAnalysis(84, [](AnalysisRun &run) { AnlyYSF(run, -1); });
    RegisterAnalysis(210, [](AnalysisRun &run) { AnlyIOMoneyType(run, 1); });
    RegisterAnalysis(313, [](AnalysisRun &run) { AnlyIOMoneyType(run, -1); });
    RegisterAnalysis(64, [](AnalysisRun &run) { AnlySalesByMonthInYear(run); });
    RegisterAnalysis(174, [](AnalysisRun &run) { AnlySalesByMonthInYear(run); });
    RegisterAnalysis(2073, [](AnalysisRun &run) { AnlyCrmWX(run, QStringLiteral("BYDate1"), QStringLiteral("BYPeriod1")); });
    RegisterAnalysis(2074, [](AnalysisRun &run) { AnlyCrmWX(run, QStringLiteral("BYDate2"), QStringLiteral("BYPeriod2")); });
    // Grid kinds by side: the purchase (or customer) kinds first, then the sales (or vendor) ones.
    const struct {
        // Kinds in `one` run with direction 1, those in `other` with -1; so 53 and 519 share a
        // builder but show opposite sides.
        std::vector<int> one, other;
        void (*build)(AnalysisRun &, int);
    } sided[] = {
        {{81, 191}, {82, 192}, &AnlySFB},
        {{52, 162}, {62, 172}, &AnlyIOAmountByMonth},
        {{51, 161}, {61, 171}, &AnlyIOPrice},
        {{53, 163}, {63, 173, 519}, &AnlyIOAmountByPeriod},
    };
    for (const auto &s : sided) {
        // The function pointer is copied into the lambda, because the table is local and gone by
        // the time an analysis runs.
        for (int kind : s.one)
            RegisterAnalysis(kind, [build = s.build](AnalysisRun &run) { build(run, 1); });
        for (int kind : s.other)
            RegisterAnalysis(kind, [build = s.build](AnalysisRun &run) { build(run, -1); });
    }
    // Asset reports whose analysis leaves the grid as it is.
    for (int kind : {5026, 5029, 5035, 5074})
        RegisterAnalysis(kind, [](AnalysisRun &) {});
}

} // namespace mdlRpt
