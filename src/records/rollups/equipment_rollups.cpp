// What assets show of their newest repair, service, lending and transfer records, the ratios of
// the days records, print batches and hand-overs between keepers.

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"
#include "records/rollups/equipment_costs.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

namespace mdlControl {

namespace {

const QString kAssets = QStringLiteral("EquipMent");

} // namespace

// EditDate has to be copied first, because the next maintenance date is computed from it: a last
// repair on 10 March 2024 and a period of 6 months give 10 September 2024.
void RepairSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("Equip_WX"), QStringLiteral("WXDate"), kAssets, {{"EditDate", "WXDate"}});
    // The next maintenance falls the maintenance period after the last repair or, before the
    // first, after the start of use.
    run.Exec(QStringLiteral("UPDATE EquipMent SET WXDateN = %1 WHERE ID = ?")
                 .arg(Dialect::AddMonths(run.Db.DBType, QStringLiteral("WXPeriod"),
                                         QStringLiteral("COALESCE(EditDate, BeginDate)"))),
             {run.O});
    // The ledger follows the record just saved, even when an other, newer repair supplied the date
    // above.
    EquipADDFYMX(run, run.T, run.R);
}

void CostSourceSaved(const RollupRun &run)
{
    EquipADDFYMX(run, run.T, run.R);
}

void ServiceSaved(const RollupRun &run)
{
    // The rows are ranked by BYDateN itself, so the asset shows the latest such date, which need
    // not belong to the record entered last.
    run.CopyLatest(QStringLiteral("Equip_BY"), QStringLiteral("BYDateN"), kAssets, {{"BYDateN", "BYDateN"}});
}

void LendingSaved(const RollupRun &run)
{
    const auto latest = run.Latest(QStringLiteral("Equip_IO"), run.O, QStringLiteral("JCDate"));
    if (!latest)
        return;
    // Only 出库 on the newest movement marks the asset as out; any other type, an empty one
    // included, puts it back to 库存.
    const bool out = latest->Text(QStringLiteral("ZCIOType")) == u"出库";
    run.Exec(QStringLiteral("UPDATE EquipMent SET UseState = ? WHERE ID = ?"),
             {out ? QStringLiteral("出库") : QStringLiteral("库存"), run.O});
}

void TransferSaved(const RollupRun &run)
{
    // The newest transfer's new department, keeper, address, team and project become the asset's
    // current ones, all taken from the same row.
    run.CopyLatest(QStringLiteral("Equip_DBGL"), QStringLiteral("DBDate"), kAssets,
                   {{"UseDepartment", "NewDepartment"}, {"BGMan", "NewBGMan"}, {"Address", "NewAddress"},
                    {"UseTeam", "NewTeam"}, {"ProjName", "NewProjName"}});
}

// With ZDDays 30, CQDays 24 and WXDays 3, PerCQ becomes 0.8 and PerWH 0.9; without the cast,
// whole-number columns would give 0. An Amount of 100 over 20 hours gives YHYX 5, and with YHED 4
// the difference YHJC is 1, so JCRY is 100.
void DaysSaved(const RollupRun &run)
{
    // Each ratio is computed in floating point where its divisor is not 0 and otherwise keeps its
    // value; the later ones read what the earlier ones stored. Each step is a whole statement.
    static const QString kSteps[] = {
        QStringLiteral("UPDATE Equip_Days SET PerCQ = CAST(CQDays AS DOUBLE PRECISION) / ZDDays WHERE ZDDays <> 0 AND ID = ?"),
        QStringLiteral("UPDATE Equip_Days SET PerWH = CAST(ZDDays - WXDays AS DOUBLE PRECISION) / ZDDays WHERE ZDDays <> 0 AND ID = ?"),
        QStringLiteral("UPDATE Equip_Days SET YHYX = CAST(Amount AS DOUBLE PRECISION) / LJYZhours WHERE LJYZhours <> 0 AND ID = ?"),
        QStringLiteral("UPDATE Equip_Days SET YHJC = YHYX - YHED WHERE ID = ?"),
        QStringLiteral("UPDATE Equip_Days SET JCRY = YHJC * Amount, JCJE = YHJC * SumP WHERE ID = ?"),
        QStringLiteral("UPDATE Equip_Days SET YZMoney = LJYZHours * PriceED WHERE ID = ?"),
    };
    // The steps run in array order, which matters: YHJC needs the new YHYX, and JCRY and JCJE need
    // the new YHJC.
    for (const QString &step : kSteps)
        run.Exec(step, {run.R});
    EquipADDFYMX(run, run.T, run.R);
}

// Marks the records listed in a print batch, in whichever table the batch names. A missing batch
// or a list without a usable ID changes nothing; a table that can't be marked raises an error.
void PrintBatchSaved(const RollupRun &run)
{
    const auto batch = run.Rows(QStringLiteral("SELECT tblName, ObjIDList FROM Equip_LSM WHERE ID = ?"), {run.R});
    if (batch->IsEOF())
        return;
    QVariantList ids;
    // Blanks around an ID are trimmed, and parts that are no whole number are dropped: "12, x,,15"
    // leaves 12 and 15.
    for (const QString &part : batch->Text(QStringLiteral("ObjIDList")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    // Returns before the SQL is built, as an empty list would leave IN () without a value.
    if (ids.isEmpty())
        return;
    const QString table = batch->Text(QStringLiteral("tblName")).trimmed();
    // The table name comes from the batch row, so it has to be usable as an SQL name and the table
    // must have a CWFlag column before it goes into the statement.
    const auto name = SqlName::From(table);
    if (!name || !run.Db.HasColumn(table, QStringLiteral("CWFlag")))
        throw VbError(VbErr::DbFailure, QStringLiteral("打印批次的数据表[%1]没有核销标记，无法标记已打印的记录！").arg(table));
    // One question mark for each ID, so three IDs give ?,?,? and bind in the order of the list.
    QStringList marks;
    marks.fill(QStringLiteral("?"), ids.size());
    // The printed records are marked written off.
    run.Exec(SqlName::Fill(QStringLiteral("UPDATE %1 SET CWFlag = 1 WHERE ID IN ("), {*name}) + marks.join(u',') + QLatin1Char(')'), ids);
}

// Replaces names rather than following a list of assets: each row that carries the old name gets
// the new one. Keeper (BGMan) and BillMan are handed over separately, each with its own pair of
// names.
void HandOverSaved(const RollupRun &run)
{
    const auto handOver = run.Rows(QStringLiteral("SELECT * FROM Equip_ZCJJ WHERE ID = ?"), {run.R});
    if (handOver->IsEOF())
        return;
    const QString oldBill = handOver->Text(QStringLiteral("OldBillMan"));
    const QString newBill = handOver->Text(QStringLiteral("NewBillMan"));
    // Binds a null name as '' so that the column receives an empty text instead of NULL.
    const auto text = [](const QString &t) { return t.isNull() ? QStringLiteral("") : t; };
    run.Exec(QStringLiteral("UPDATE EquipMent SET BGMan = ? WHERE BGMan = ?"),
             {text(handOver->Text(QStringLiteral("NewBGMan"))), text(handOver->Text(QStringLiteral("OldBGMan")))});
    // EquipMent appears here as well as above because it holds both BGMan and BillMan; in the
    // other three tables only BillMan is replaced.
    for (const char *table : {"EquipMent", "Equip_ZCIO", "Equip_ZCCZ", "Equip_ZCBG"})
        run.Exec(SqlName::Fill(QStringLiteral("UPDATE %1 SET BillMan = ? WHERE BillMan = ?"), {SqlName::Checked(QLatin1String(table))}),
                 {text(newBill), text(oldBill)});
}

} // namespace mdlControl
