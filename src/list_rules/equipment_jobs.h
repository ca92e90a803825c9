#pragma once
// Batch jobs of the asset lists: scrapping the assets whose service life has run out, the rent
// accrued by lent assets, and one detail row per unit of a registered asset. Each job is one
// transaction on the account set and hands back the text to show; today comes from the caller.

#include <QDate>
#include <QString>

class DbTool;

namespace mdlSystem {

struct EquipJobResult
{
    // The job ran and committed (a refusal before anything is written is not Ok either).
    bool Ok = false;
    // The text to show: the result, the refusal or the database's reason.
    QString Message;
};

// Every asset not yet "已报废" whose BeginDate plus UseYears × 365 days lies before `today`
// becomes "已报废". An asset without a begin day or a service life is never scrapped.
EquipJobResult EquipAutoBF(DbTool &db, const QDate &today);

// Each lending ("借出") of Equip_IO gets SumRent = the days from its JCDate to `today` times the
// asset's DayRent; a lending dated today or later accrues nothing, one without a day is left as
// it is.
EquipJobResult EquipAutoCalcRent(DbTool &db, const QDate &today);

// One detail row per unit of `asset`'s quantity, in the table of record type `recordType` (from
// `sys`), with bar codes made of the asset's code and the unit's number ("001"). Only an asset
// "未提交/未通过" with a code and no detail rows yet.
EquipJobResult EquipAutoBuildFS(DbTool &db, DbTool &sys, qint64 asset, int recordType);

// The table name of a record type (DBTblList.tblName); empty when there is none.
QString GetDBTblInfo(DbTool &sys, int recordType);

} // namespace mdlSystem
