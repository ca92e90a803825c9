/*
 * Registers the hotel analyses under their grid kinds and keeps the one source of billing
 * settings, which the consumption analysis asks anew at each run. The source may therefore be set
 * or replaced after registration.
 */
#include "reports/analysis/hotel_analyses.h"

namespace mdlRpt {

namespace {

HotelBillingSource &billingSource()
{
    static HotelBillingSource source;
    return source;
}

} // namespace

void SetHotelBillingSource(HotelBillingSource source)
{
    billingSource() = std::move(source);
}

void RegisterHotelAnalyses()
{
    RegisterAnalysis(2146, [](AnalysisRun &run) { AnlyHotel(run); });
    RegisterAnalysis(2147, [](AnalysisRun &run) { AnlyHotelPHB(run); });
    RegisterAnalysis(2150, [](AnalysisRun &run) { AnlyHotelYear(run); });
    RegisterAnalysis(2156, [](AnalysisRun &run) {
        const HotelBillingSource &source = billingSource();
        // Without a source the analysis gets an empty list.
        AnlyHotelXF(run, source ? source() : QStringList());
    });
}

} // namespace mdlRpt
