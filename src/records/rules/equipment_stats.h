#pragma once
// Monthly statistics of one asset: good days, days out of store, days in use, operating hours and
// operation days of a month, computed from the repairs, in/out movements, use records and running
// log, stored in the asset's month row of Equip_TJD and rolled up into its quarter (Equip_TJS) and
// year (Equip_TJY) rows. A failing statement throws VbError, so a caller inside a save's
// transaction fails the whole save.

#include <QDateTime>
#include <QString>

class DbTool;

namespace mdlRpt {

// The asset's in/out state on a day: the movement type of its latest movement not later than
// `day`, "入库" when there is none.
QString GetSBIOState(DbTool &db, qint64 asset, const QDateTime &day);

// Computes `column` ("WHDays", "CKDays", "SYDays", "yzhours", "xclydays", "LJYZHours"; any letter
// case) of `asset` for month `month` of `year`, stores it in the month row (created when missing)
// and rolls it up; "LJYZHours" is the sum of the operating hours of every running-log row but
// `leftOut`, and is only returned. A column the statistics do not keep gives 0 and stores nothing.
double CalcEquipTJOne(DbTool &db, const QString &column, qint64 asset, int year, int month, qint64 leftOut = 0);

// The statistics run of the report window: every asset without a month row for `month` of `year`
// gets one holding the system-days and good-days bases, its good days rolled up; month rows the
// saves have computed stay as they are. One transaction, progress in the status bar. A month
// outside 1 to 12 writes nothing. False, with the database's reason in `error`, when the run
// failed and nothing of it was kept.
bool CalcEquipTJ(DbTool &db, int year, int month, QString &error);

// Rolls the month value `value` of `column` up into the quarter and year rows of the asset.
void UpdateEquipTJSY(DbTool &db, qint64 asset, int year, int month, double value, const QString &column);

// Brings the month columns derived from `column` (on-site fault and good days, utilization days)
// up to date after a write of `column`, and rolls them up.
void UpdateEquipTJDerived(DbTool &db, qint64 asset, int year, int month, const QString &column, double faultDays);

} // namespace mdlRpt
