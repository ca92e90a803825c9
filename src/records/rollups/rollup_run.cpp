/*
 * Gives the roll-up rules their shared way to read and write stored rows. Exec and Rows send the
 * statements and turn a failure into a VbError carrying the connection's last error text; the
 * sums, the child lookups and the copying are built on these two. Table and column names pass
 * through SqlName before they enter a statement, while values are bound as parameters. Money is
 * added up in whole fen, and Yuan turns a total back into the amount to store.
 */
#include "records/rollups/rollup_run.h"

#include "core/fen_amounts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

namespace mdlControl {

void RollupRun::Exec(const QString &sql, const QVariantList &params) const
{
    if (!Db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, Db.LastError());
}

std::unique_ptr<Recordset> RollupRun::Rows(const QString &sql, const QVariantList &params) const
{
    auto rs = Db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(VbErr::DbFailure, Db.LastError());
    return rs;
}

double RollupRun::Number(const QString &sql, const QVariantList &params) const
{
    const auto rs = Rows(sql, params);
    if (rs->IsEOF() || rs->FieldCount() == 0)
        return 0;
    // A SUM over no rows still returns one row, holding NULL, so the null test is needed besides
    // the end test above.
    const QVariant v = rs->Field(0);
    return v.isNull() ? 0 : v.toDouble();
}

double RollupRun::SumByObjID(const QString &table, int objID, const QString &expression, const QString &condition,
                             const QVariantList &params) const
{
    // The expression and the condition are the rules' own SQL text; only the table is a name.
    QString sql = QStringLiteral("SELECT SUM(") + expression + SqlName::Fill(QStringLiteral(") FROM %1 WHERE ObjID = ?"), {SqlName::Checked(table)});
    // The parentheses keep an OR inside the condition from reaching past the ObjID test to the
    // rows of other masters.
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND (") + condition + QLatin1Char(')');
    // The ObjID placeholder comes first in the statement, so its value must lead the list.
    return Number(sql, QVariantList{objID} + params);
}

qint64 RollupRun::FenSum(const QString &table, const QString &column, const QString &condition,
                         const QVariantList &params, bool *any) const
{
    const auto rs = Rows(SqlName::Fill(QStringLiteral("SELECT %2 FROM %1 WHERE "), {SqlName::Checked(table), SqlName::Checked(column)})
                             + condition,
                         params);
    qint64 fen = 0;
    bool seen = false;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant v = rs->Field(0);
        // NULL is skipped before seen is set: rows holding only NULL give 0 with seen false, while
        // a stored 0 gives 0 with seen true.
        if (v.isNull())
            continue;
        seen = true;
        fen += Fen(v.toDouble());
    }
    if (any)
        *any = seen;
    return fen;
}

qint64 RollupRun::FenByObjID(const QString &table, int objID, const QString &column, const QString &condition,
                             const QVariantList &params, bool *any) const
{
    QString where = QStringLiteral("ObjID = ?");
    if (!condition.isEmpty())
        where += QStringLiteral(" AND (") + condition + QLatin1Char(')');
    return FenSum(table, column, where, QVariantList{objID} + params, any);
}

qint64 RollupRun::Fen(double amount)
{
    // An amount past what an amount column holds counts as 0, as an unreadable one does.
    return mdlMoney::ToFen(QVariant(amount));
}

double RollupRun::Yuan(qint64 fen)
{
    // 100 is exact as a double and 0.01 is not, so the division gives the double nearest to the
    // decimal amount.
    return double(fen) / 100;
}

std::unique_ptr<Recordset> RollupRun::firstChild(const QString &table, int objID, const QString &column,
                                                 bool newest) const
{
    // The direction applies to the ID as well, so of two children with the same date the newest is
    // the higher ID and the oldest the lower. NULLS LAST holds both ways: a row without a date is
    // taken only when no child has one.
    const QString order = newest ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ObjID = ? ORDER BY %2 ") + order + QStringLiteral(" NULLS LAST, ID ") + order
                        + QStringLiteral(" LIMIT 1");
    auto rs = Rows(SqlName::Fill(sql, {SqlName::Checked(table), SqlName::Checked(column)}), {objID});
    // An empty result becomes null here, so a caller holding a recordset can read its row without
    // an end test.
    if (rs->IsEOF())
        return nullptr;
    return rs;
}

std::unique_ptr<Recordset> RollupRun::Latest(const QString &table, int objID, const QString &column) const
{
    return firstChild(table, objID, column, true);
}

std::unique_ptr<Recordset> RollupRun::Earliest(const QString &table, int objID, const QString &column) const
{
    return firstChild(table, objID, column, false);
}

void RollupRun::CopyInto(const QString &master, int id, const Recordset &from,
                         const std::initializer_list<std::pair<const char *, const char *>> &columns) const
{
    const SqlName table = SqlName::Checked(master);
    QList<SqlName> sets;
    QVariantList params;
    // sets and params grow together, one entry for each pair, so every placeholder in SET meets
    // its own value.
    for (const auto &[to, of] : columns) {
        const QString target = QLatin1String(to);
        // The type of the master's column, not of the child's, decides how the value is bound.
        const int type = Db.ColumnType(master, target);
        const QVariant v = from.Value(QLatin1String(of));
        sets << SqlName::Checked(target);
        if (AdoType::IsDate(type))
            params << v;
        else if (AdoType::IsNumeric(type))
            params << (v.isNull() ? 0.0 : v.toDouble());
        else if (v.isNull())
            params << QStringLiteral("");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            params << vb::NumText(v.toDouble());
        else
            params << from.Text(QLatin1String(of));
    }
    // The id goes in last because the WHERE placeholder follows those of SET.
    params << id;
    Exec(SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {table}) + SqlName::FillEach(QStringLiteral("%1 = ?"), sets, QStringLiteral(", "))
             + QStringLiteral(" WHERE ID = ?"),
         params);
}

bool RollupRun::CopyLatest(const QString &child, const QString &order, const QString &master,
                           const std::initializer_list<std::pair<const char *, const char *>> &columns) const
{
    const auto latest = Latest(child, O, order);
    if (!latest)
        return false;
    CopyInto(master, O, *latest, columns);
    return true;
}

QString RollupRun::Num()
{
    return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
}

} // namespace mdlControl
