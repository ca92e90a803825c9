#pragma once
// What a saved repair, maintenance or inspection record means for the asset and its plans: the
// asset's use state, the maintenance marks on its running log, its inspection dates, and the
// state and next due day of the maintenance (Equip_WXJH) and inspection (Equip_JYJH) plans.
// A failing statement throws VbError; a plan whose dates or unit cannot be read is left as it is.

#include <QDateTime>
#include <QString>

class DbTool;

namespace mdlRpt {

// "在修" or "在检" puts an asset in good order under repair or inspection; any other state makes
// it good again, unless it is scrapped ("已报废").
void UpdateEquipMentState(DbTool &db, const QString &state, qint64 asset);

// Marks the running periods of `asset` that start on `day` with the maintenance bill `code` in
// BY1 ("一保") or BY2 ("二保"), after clearing the bill's earlier marks. Mode 1 takes the bill
// and its level from the asset's repair of that day (nothing happens without one) and hands the
// level back in `level`.
void UpdateEquipMentBYState(DbTool &db, int mode, qint64 asset, QString code, QString &level, const QDateTime &day);

// Copies the last and next inspection days and the period of inspection plan `plan` to the asset.
void UpdateEquipMentJYDate(DbTool &db, qint64 asset, qint64 plan);

// Running hours of the asset since its last repair (maintenance plans) or inspection (others).
double GetSumHours(DbTool &db, const QString &planTable, qint64 asset);

// Recomputes and stores the state of plan `plan` of `planTable`: by the days to its due day
// (fixed-date plans not ended), or by the running hours (running-hours plans).
void UndateJHState(DbTool &db, const QString &planTable, qint64 plan);

// The plan was carried out on `done`: a fixed-date plan not ended moves its last day there and its
// next due day one period later; every plan not ended gets its state recomputed.
void UpdatJHAllByID(DbTool &db, const QString &planTable, const QDateTime &done, qint64 plan);

// Refreshes the date state of every plan of `planTable` that is not ended and not a running-hours
// plan by the days from today to its due day, as UndateJHState does for one plan, in one transaction with a progress display.
// False with the reason in `error` when a statement failed; nothing is changed then.
bool UpdatJHAll(DbTool &db, const QString &planTable, QString &error);

} // namespace mdlRpt
