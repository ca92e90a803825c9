#pragma once
// The analyses of the hospitality editions. Each computes in the signed-in user's copies of its
// work tables in one transaction, fills the report grid of the run and leaves its rows in the
// run's row set; a failure is logged and told in the run's status.
#include "reports/window/analysis_dispatch.h"

#include <QStringList>

#include <functional>

namespace mdlRpt {

// The business of the front desk over the period: revenue, count and average of the departures
// and the occupancy in percent, from the start of the start's month and within the period, by
// guest source (shown) and by room type with the hourly-room and extra-bed charges after their
// total (kept in the second work table); the named counts about rooms, bookings, arrivals,
// departures, guests and areas go into the run's print values under their lower-case codes.
void AnlyHotel(AnalysisRun &run);
// The settlements of the period by payment mode with a "合计" row (shown), and the consumption
// of the period's departures by item (kept beside it); returned bills are left out.
void AnlyHotelPHB(AnalysisRun &run);
// Per bill: the room charges of stays opened in the period ("新开房") and of stays opened before
// it and not ended by the check-out time of its first day ("续住房"), and the goods consumed in
// the period. `billing` holds the hotel billing settings: element 1 is the check-out time after
// which a day is charged, element 3 its grace minutes.
void AnlyHotelXF(AnalysisRun &run, const QStringList &billing);
// Per month of the current year and of the year before: room lines, occupancy (a ratio of the
// room-days of the month), room charges, average room price and all consumption.
void AnlyHotelYear(AnalysisRun &run);

// Where the consumption detail reads the hotel billing settings from; without a source every
// setting is empty.
using HotelBillingSource = std::function<QStringList()>;
void SetHotelBillingSource(HotelBillingSource source);

// Registers the analyses above under their grid kinds.
void RegisterHotelAnalyses();

} // namespace mdlRpt
