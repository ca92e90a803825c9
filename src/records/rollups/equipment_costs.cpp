/*
 * Writes what a saved equipment record costs into the ledger. EquipADDFYMX picks the path by table
 * name: an allocation sheet goes to shareSheet, which divides its totals among the ledger rows
 * already attached to it, and the other sources go through kSources to recordCost, which updates
 * the record's ledger row or inserts one. The table and column names come from kSources and are
 * written into the SQL text, while values are bound.
 */
#include "records/rollups/equipment_costs.h"

#include "core/new_ids.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "records/rollups/rollup_run.h"

namespace mdlControl {

namespace {

const QString kLedger = QStringLiteral("Equip_FY");

// Where a record's cost comes from and where it goes in the ledger. The ledger row is found by
// the source table and the record's ID, so a fuel record and a days record with the same ID keep
// a row each.
struct CostSource
{
    // Compared with the upper-cased table name, so an entry in mixed case would never match.
    const char *upper;
    // Also stored in SrcTable and used to find the row again. With a changed spelling, existing
    // ledger rows would no longer be found under a case-sensitive comparison, and a second row
    // would be inserted.
    const char *table;
    const char *amount;
    const char *date;
    // The ledger column that holds the source record's ID.
    const char *link;
    // The ledger column that receives the amount.
    const char *cost;
    const char *origin;
};

const CostSource kSources[] = {
    {"EQUIP_WX", "Equip_WX", "TotalPrice", "WXDate", "WXID", "WXF", "维修费"},
    {"EQUIP_RY", "Equip_RY", "SumP", "JYDate", "RYID", "RANYOU", "燃油费"},
    {"EQUIP_DAYS", "Equip_Days", "SumP", "MonthL", "RYID", "RANYOU", "燃油费"},
};

void recordCost(const RollupRun &run, const CostSource &s, int id)
{
    const QString table = QLatin1String(s.table);
    const auto name = [](const char *n) { return SqlName::Checked(QLatin1String(n)); };
    // The aliases let the code below read Amount and CostDate whatever the source calls them.
    const auto src = run.Rows(SqlName::Fill(QStringLiteral("SELECT ObjID, %1 AS Amount, %2 AS CostDate FROM %3 WHERE ID = ?"),
                                            {name(s.amount), name(s.date), SqlName::Checked(table)}),
                              {id});
    if (src->IsEOF())
        return;
    // The order matches the first four placeholders of both the UPDATE and the INSERT, each of
    // which appends its own remaining values.
    const QVariantList values{int(src->Number(QStringLiteral("ObjID"))), src->Value(QStringLiteral("CostDate")),
                              src->Number(QStringLiteral("Amount")), QString::fromUtf8(s.origin)};
    const SqlName link = name(s.link);
    const auto row = run.Rows(SqlName::Fill(QStringLiteral("SELECT ID FROM Equip_FY WHERE %1 = ? AND SrcTable = ? ORDER BY ID LIMIT 1"), {link}),
                              {id, table});
    // A record moved to another asset takes its cost along.
    if (!row->IsEOF()) {
        // The link and SrcTable stay as they are, since the row was found by them.
        run.Exec(SqlName::Fill(QStringLiteral("UPDATE Equip_FY SET ObjID = ?, TJDate = ?, %1 = ?, FYLY = ?, IOType = -1 WHERE ID = ?"),
                               {name(s.cost)}),
                 values + QVariantList{int(row->Number(QStringLiteral("ID")))});
        return;
    }
    const int newID = mdlIndex::GetNewID(run.Db, kLedger);
    run.Exec(SqlName::Fill(QStringLiteral("INSERT INTO Equip_FY (ObjID, TJDate, %1, FYLY, IOType, ID, %2, SrcTable)"
                                          " VALUES (?, ?, ?, ?, -1, ?, ?, ?)"),
                           {name(s.cost), link}),
             values + QVariantList{newID, id, table});
}

void shareSheet(const RollupRun &run, int sheetID)
{
    const auto sheet = run.Rows(QStringLiteral("SELECT * FROM Equip_FYM WHERE ID = ?"), {sheetID});
    if (sheet->IsEOF())
        return;
    // The count is kept as a double so the shares keep their fractions: 100 over three rows gives
    // 33.33… each, unrounded. The return on no rows also prevents a division by zero.
    const double rows = run.Number(QStringLiteral("SELECT COUNT(*) FROM Equip_FY WHERE PID = ?"), {sheetID});
    if (rows < 1)
        return;
    QList<SqlName> sets;
    QVariantList params;
    for (const char *column : {"WXCLF", "RYFY", "RGF1", "RGF2", "WXJJF", "GPSF"}) {
        sets << SqlName::Checked(QLatin1String(column));
        params << sheet->Number(QLatin1String(column)) / rows;
    }
    // The date and sheet ID follow the six shares because their placeholders come last.
    params << sheet->Value(QStringLiteral("TJDate")) << sheetID;
    run.Exec(QStringLiteral("UPDATE Equip_FY SET ") + SqlName::FillEach(QStringLiteral("%1 = ?"), sets, QStringLiteral(", "))
                 + QStringLiteral(", FYLY = '费用分摊', TJDate = ?, IOType = -1 WHERE PID = ?"),
             params);
}

} // namespace

void EquipADDFYMX(const RollupRun &run, const QString &table, int id)
{
    const QString which = table.toUpper();
    if (which == u"EQUIP_FYM") {
        shareSheet(run, id);
        return;
    }
    for (const CostSource &s : kSources) {
        if (which == QLatin1String(s.upper)) {
            recordCost(run, s, id);
            return;
        }
    }
}

} // namespace mdlControl
