#pragma once
// The front desk's charging settings, eleven texts kept as account-set parameters "HotelJF0" to
// "HotelJF10": 0 the opening time after which a new day is charged, 1 and 2 the check-out times
// after which half a day and a full day are added, 3 the grace minutes for those times, 4 the
// least hours of an hourly room, 5 the hours and 6 the clock time after which an hourly room
// turns into a full day, 7 the grace minutes of hourly charging, 8 the minutes a checked-out
// seat stays in cleaning; 9 and 10 are kept as they are. A fresh set holds none: all are empty.

#include <QStringList>

namespace mdlHotelCharging {

constexpr int kCount = 11;

// The settings as loaded with the account set's parameters (always kCount texts).
const QStringList &Texts();
// Reads them from the parameter cache; a missing one is empty. Runs with the parameters' load.
void Load();
// Stores `texts` (kCount of them; missing ones empty) and keeps them; false when a write failed.
bool Save(const QStringList &texts);

} // namespace mdlHotelCharging
