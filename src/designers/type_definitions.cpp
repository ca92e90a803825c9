#include "designers/type_definitions.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace mdlDesign {

namespace {

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The definition and field tables the designer works on; anything else is refused.
bool knownTable(const QString &table)
{
    static const QStringList tables{QStringLiteral("DBTblList"), QStringLiteral("OrderList"), QStringLiteral("DBTblField"),
                                    QStringLiteral("OrderField")};
    return tables.contains(table, Qt::CaseInsensitive);
}

bool run(DbTool &db, const QString &sql, const QVariantList &values, QString *error)
{
    if (db.Execute(sql, values))
        return true;
    return refuse(error, db.LastError());
}

} // namespace

QString NumberFormatList()
{
    return QStringLiteral("|yyyymmdd|yymmdd|yyyy0000|_yyyymmdd_|yyyymm0000|yyyymm-0000|yyyymmdd-0000|00000|000000|00000000||000000000");
}

QString RemarkCaption()
{
    return QStringLiteral("备注说明行");
}

TypeColumn KindOfTypeColumn(const QString &column)
{
    static const QStringList texts{QStringLiteral("tblname"),   QStringLiteral("caption"), QStringLiteral("precode"),
                                   QStringLiteral("datefield"), QStringLiteral("format"),  QStringLiteral("parentpath"),
                                   QStringLiteral("rptfilename")};
    static const QStringList numbers{QStringLiteral("gridtype"), QStringLiteral("rows"),          QStringLiteral("cols"),
                                     QStringLiteral("rowheight"), QStringLiteral("colwidth"),     QStringLiteral("lblwidth"),
                                     QStringLiteral("spacecolwidth"), QStringLiteral("spacerowheight")};
    const QString c = column.toLower();
    if (texts.contains(c))
        return TypeColumn::Text;
    if (numbers.contains(c))
        return TypeColumn::Number;
    if (c == QLatin1String("autocode"))
        return TypeColumn::Flag;
    return TypeColumn::Locked;
}

bool WriteTypeCell(DbTool &db, const QString &listTable, qint64 id, const QString &column, const QString &text,
                   QString *error)
{
    const TypeColumn kind = KindOfTypeColumn(column);
    if (kind == TypeColumn::Locked || !knownTable(listTable) || !SqlTypes::IsIdentifier(column))
        return refuse(error, QStringLiteral("该列不能修改！"));
    if (!db.HasColumn(listTable, column))
        return refuse(error, QStringLiteral("数据表[") + listTable + QStringLiteral("]中没有字段[") + column + QStringLiteral("]！"));
    QVariant value;
    const QString typed = text.trimmed();
    switch (kind) {
    case TypeColumn::Text: value = text; break;
    case TypeColumn::Flag: {
        const QString t = typed.toLower();
        value = (vb::Val(typed) == 1 || t == QLatin1String("true") || t == QLatin1String("yes")) ? 1 : 0;
        break;
    }
    case TypeColumn::Number: {
        bool ok = false;
        const qint64 n = typed.isEmpty() ? 0 : typed.toLongLong(&ok);
        if (!typed.isEmpty() && !ok)
            return refuse(error, QStringLiteral("请输入整数！"));
        value = n;
        break;
    }
    case TypeColumn::Locked: break;
    }
    return run(db, QStringLiteral("UPDATE ") + listTable + QStringLiteral(" SET ") + column + QStringLiteral(" = ? WHERE ID = ?"),
               {value, id}, error);
}

QString FieldChoices::FieldList() const
{
    QString list;
    for (const FieldChoice &c : Items)
        list += QStringLiteral("|@") + c.Caption;
    return list;
}

QString FieldChoices::TitleList() const
{
    QString list;
    for (const FieldChoice &c : Items)
        list += QLatin1Char('|') + c.Caption;
    return list;
}

const FieldChoice *FieldChoices::ByID(qint64 id) const
{
    const auto it = std::find_if(Items.begin(), Items.end(), [id](const FieldChoice &c) { return c.GridDispID == id; });
    return it == Items.end() ? nullptr : &*it;
}

const FieldChoice *FieldChoices::ByText(const QString &text) const
{
    const auto it = std::find_if(Items.begin(), Items.end(),
                                 [&](const FieldChoice &c) { return QLatin1Char('@') + c.Caption == text; });
    return it == Items.end() ? nullptr : &*it;
}

FieldChoices LoadFieldChoices(DbTool &sys, int gridType)
{
    FieldChoices choices;
    sys.ReadRows(QStringLiteral("SELECT ID, Key, Caption FROM GridDisp WHERE GridType = ? ORDER BY OrderNo"), {gridType},
                 [&](const QSqlQuery &q) {
                     choices.Items.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
                     return true;
                 });
    choices.Items.push_back({kRemarkChoice, QString(), RemarkCaption()});
    return choices;
}

bool LoadLayout(DbTool &sys, const QString &listTable, const QString &fieldTable, int typeID, Layout &layout)
{
    layout = {};
    if (!knownTable(listTable) || !knownTable(fieldTable))
        return false;
    auto type = sys.OpenReadOnly(QStringLiteral("SELECT * FROM ") + listTable + QStringLiteral(" WHERE ID = ?"), {typeID});
    if (!type || type->IsEOF())
        return false;
    type->MoveFirst();
    layout.Rows = int(vb::Val(type->Text(QStringLiteral("Rows"))));
    layout.Cols = int(vb::Val(type->Text(QStringLiteral("Cols"))));
    layout.TblName = type->Text(QStringLiteral("tblName"));
    sys.ReadRows(QStringLiteral("SELECT ID, Row, Col, Title, Field FROM ") + fieldTable
                     + QStringLiteral(" WHERE ObjID = ? ORDER BY Row, Col"),
                 {typeID}, [&](const QSqlQuery &q) {
                     layout.Fields.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(),
                                              q.value(3).toString(), q.value(4).toString()});
                     return true;
                 });
    return true;
}

bool PlaceField(DbTool &sys, const QString &fieldTable, int typeID, int row, int col, qint64 cellID,
                const FieldChoice &choice, const QString &title, qint64 &newID, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    const bool remark = choice.GridDispID == kRemarkChoice;
    const QString field = QLatin1Char('@') + choice.Caption;
    const QString code = remark ? QStringLiteral("rem_ark%1%2").arg(row).arg(col) : choice.Code;
    const bool bill = fieldTable.compare(QLatin1String("OrderField"), Qt::CaseInsensitive) == 0;
    Transaction tx(sys);
    if (remark) {
        // A remark row is always a row of its own: what stood in the cell goes.
        if (!run(sys, QStringLiteral("DELETE FROM ") + fieldTable + QStringLiteral(" WHERE Row = ? AND Col = ? AND ObjID = ?"),
                 {row, col, typeID}, error))
            return false;
        cellID = 0;
    }
    const bool exists = cellID > 0
                        && sys.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + fieldTable + QStringLiteral(" WHERE ID = ?"), {cellID})
                                   .toLongLong()
                               > 0;
    if (exists) {
        // The field that stood here passes its properties (style, sizes, flags) to the new one.
        QString sql = QStringLiteral("UPDATE ") + fieldTable
                      + QStringLiteral(" SET ObjID = ?, GridType = ?, Row = ?, Col = ?, Title = ?, Field = ?, Code = ?");
        QVariantList values{typeID, typeID, row, col, title, field, code};
        if (bill) {
            sql += QStringLiteral(", OrderType = ?");
            values << typeID;
        }
        sql += QStringLiteral(" WHERE ID = ?");
        values << cellID;
        if (!run(sys, sql, values, error))
            return false;
        newID = cellID;
    } else {
        newID = mdlIndex::GetNewID(sys, fieldTable);
        QString sql = QStringLiteral("INSERT INTO ") + fieldTable
                      + QStringLiteral(" (ID, ObjID, GridType, Row, Col, Title, Field, Code, Style, RowCount, ColCount");
        QVariantList values{newID, typeID, typeID, row, col, title, field, code, remark ? 8 : 0, 1, 1};
        if (bill) {
            sql += QStringLiteral(", OrderType");
            values << typeID;
        }
        sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(values.size() - 1) + QLatin1Char(')');
        if (!run(sys, sql, values, error))
            return false;
    }
    return tx.Commit() || refuse(error, sys.LastError());
}

bool RemoveFieldByID(DbTool &sys, const QString &fieldTable, int typeID, qint64 id, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, QStringLiteral("DELETE FROM ") + fieldTable + QStringLiteral(" WHERE ID = ? AND ObjID = ?"), {id, typeID}, error);
}

bool RemoveFieldAt(DbTool &sys, const QString &fieldTable, int typeID, int row, int col, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, QStringLiteral("DELETE FROM ") + fieldTable + QStringLiteral(" WHERE Row = ? AND Col = ? AND ObjID = ?"),
               {row, col, typeID}, error);
}

bool RenameField(DbTool &sys, const QString &fieldTable, int typeID, qint64 id, const QString &title, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, QStringLiteral("UPDATE ") + fieldTable + QStringLiteral(" SET Title = ? WHERE ID = ? AND ObjID = ?"),
               {title, id, typeID}, error);
}

bool InsertLayoutRow(DbTool &sys, const QString &fieldTable, int typeID, int row, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, QStringLiteral("UPDATE ") + fieldTable + QStringLiteral(" SET Row = Row + 1 WHERE Row >= ? AND ObjID = ?"),
               {row, typeID}, error);
}

bool DeleteLayoutRows(DbTool &sys, const QString &fieldTable, int typeID, QVector<int> rows, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    Transaction tx(sys);
    for (int row : rows) {
        if (!run(sys, QStringLiteral("DELETE FROM ") + fieldTable + QStringLiteral(" WHERE Row = ? AND ObjID = ?"), {row, typeID}, error)
            || !run(sys, QStringLiteral("UPDATE ") + fieldTable + QStringLiteral(" SET Row = Row - 1 WHERE Row >= ? AND ObjID = ?"),
                    {row, typeID}, error))
            return false;
    }
    return tx.Commit() || refuse(error, sys.LastError());
}

} // namespace mdlDesign
