/*
 * Reads rows of the report definition tables into AnlyDef and writes single values back. A
 * caller's table name is first mapped by definitionTable to one of two fixed spellings; any other
 * text ends the call with an empty result or false before a statement is built. ReadAnlyDef and
 * ReadAnlyChildren both convert rows through fromRow, so a definition looks the same whichever way
 * it was read. IDs and written values are bound, while table and column names enter the text
 * through SqlName.
 */
#include "reports/window/report_def.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"

namespace mdlRpt {

namespace {

// The table's own spelling, or "" for any other text.
QString definitionTable(const QString &table)
{
    if (table.compare(QLatin1String("AnlyList"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("AnlyList");
    if (table.compare(QLatin1String("AnlyListEx"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("AnlyListEx");
    return {};
}

// Takes the row the recordset stands on and does not move it, so the caller must have ruled out
// the end of the recordset first. Numbers are cut to int.
AnlyDef fromRow(const Recordset &rs)
{
    AnlyDef d;
    d.ID = int(rs.Number(QStringLiteral("ID")));
    d.ParentID = int(rs.Number(QStringLiteral("ParentID")));
    d.Name = rs.Text(QStringLiteral("Name"));
    d.OrderNo = int(rs.Number(QStringLiteral("OrderNo")));
    d.IsHide = int(rs.Number(QStringLiteral("IsHide")));
    d.IsTip = int(rs.Number(QStringLiteral("IsTip")));
    d.TipDays = int(rs.Number(QStringLiteral("TipDays")));
    d.SqlQuery = rs.Text(QStringLiteral("SqlQuery"));
    d.SqlConType = int(rs.Number(QStringLiteral("SqlConType")));
    d.DateCode = rs.Text(QStringLiteral("DateCode"));
    d.BuildType = int(rs.Number(QStringLiteral("BuildType")));
    d.GridType = int(rs.Number(QStringLiteral("GridType")));
    d.RptFileName = rs.Text(QStringLiteral("RptFileName"));
    d.TblName = rs.Text(QStringLiteral("TblName"));
    d.GroupCode = rs.Text(QStringLiteral("GroupCode"));
    d.ChartType = int(rs.Number(QStringLiteral("ChartType")));
    d.ShowXJ = int(rs.Number(QStringLiteral("ShowXJ")));
    d.ShowZJ = int(rs.Number(QStringLiteral("ShowZJ")));
    return d;
}

} // namespace

bool IsDefinitionTable(const QString &table)
{
    return !definitionTable(table).isEmpty();
}

std::optional<AnlyDef> ReadAnlyDef(DbTool &db, const QString &table, int id)
{
    const QString t = definitionTable(table);
    if (t.isEmpty())
        return std::nullopt;
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {SqlName::Checked(t)}), {id});
    if (!rs || rs->IsEOF())
        return std::nullopt;
    return fromRow(*rs);
}

QVector<RptFileEntry> ReadRptFiles(DbTool &db, int reportID)
{
    QVector<RptFileEntry> out;
    const auto rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM AnlyDftRptFile WHERE ObjID = ? ORDER BY OrderNo, ID"), {reportID});
    // A failed open leaves rs null and the loop never starts, so a caller gets the same empty list
    // as for a report without templates.
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out.push_back({int(rs->Number(QStringLiteral("ID"))), rs->Text(QStringLiteral("FileName"))});
    return out;
}

bool WriteAnlyValue(DbTool &db, const QString &table, int id, const QString &column, const QVariant &value)
{
    // The columns that may be written. They are compared with exact case, unlike the table name:
    // "ShowXJ" passes, "showxj" is refused.
    static const QStringList kColumns{QStringLiteral("SqlQuery"), QStringLiteral("ShowXJ"), QStringLiteral("ShowZJ"),
                                      QStringLiteral("TipDays"), QStringLiteral("IsHide")};
    const QString t = definitionTable(table);
    if (t.isEmpty() || !kColumns.contains(column))
        return false;
    // The bound values follow the question marks: the new value for SET comes before the ID for
    // WHERE.
    return db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?"), {SqlName::Checked(t), SqlName::Checked(column)}),
                      {value, id});
}

QVector<AnlyDef> ReadAnlyChildren(DbTool &db, const QString &table, int parentID, const QString &topList)
{
    QVector<AnlyDef> out;
    const QString t = definitionTable(table);
    if (t.isEmpty())
        return out;
    QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ParentID = ?"), {SqlName::Checked(t)});
    QVariantList params{parentID};
    // The list narrows the top level only; below another parent it is ignored. With topList "3,
    // x,5" the part "x" is dropped, the text gains " AND ID IN (?,?)" and the parameters become 0,
    // 3, 5. A list without a readable number adds no condition, because an empty "IN ()" would not
    // be valid SQL.
    if (parentID == 0 && !topList.trimmed().isEmpty()) {
        QStringList marks;
        for (const QString &part : topList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok);
            if (ok) {
                marks << QStringLiteral("?");
                params << n;
            }
        }
        if (!marks.isEmpty())
            sql += QStringLiteral(" AND ID IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    // The order goes on last, after the optional ID condition. ID settles the order of rows that
    // share an OrderNo.
    const auto rs = db.OpenRecordset(sql + QStringLiteral(" ORDER BY OrderNo, ID"), params);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out.push_back(fromRow(*rs));
    return out;
}

} // namespace mdlRpt
