#pragma once
// Charging by time: a room charged by the hour (the hourly room-fee line of a seat that has only an
// hourly price, a room taken into a bill by time) is charged for the time it has been in use, in
// units of its charging method (an hour, half an hour, 15 minutes), by the charging settings: the
// grace minutes of hourly charging (setting 7) leave a started unit uncharged while it is that
// young, and the least hours (setting 4) are always charged, at least one unit once opened.

#include <QDateTime>
#include <QString>
#include <QStringList>

class DbTool;

namespace mdlHotelDesk {

// The minutes of one charging unit of the charging method `rateType` (a "ratetype" list entry
// by its ID, as the line keeps it), read by the entry's name: 30 for half an hour, 15 for
// 15 minutes, 60 otherwise.
int ChargeUnitMinutes(DbTool &db, int rateType);

// The hours charged for `minutes` of use in units of `unitMinutes` under the charging settings
// `settings` (mdlHotelCharging::Texts(); missing or empty ones count as 0).
double ChargedHours(qint64 minutes, int unitMinutes, const QStringList &settings);

// Inside a transaction of its own (joining the caller's): every timed line of bill `billCode`
// still charging (StopJS 0) gets the hours charged from its consumption time to `now` as its
// quantity, and the bill its totals. "" or what went wrong.
QString ChargeTimedLines(DbTool &db, const QString &billCode, const QDateTime &now, const QStringList &settings);

} // namespace mdlHotelDesk
