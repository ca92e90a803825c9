#include "bills/engine/row_lookups.h"
#include "bills/engine/engine_run.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <algorithm>

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");


void logError(const QString &proc, const VbError &e)
{
    mdlFile::WriteErrLog(kModule, proc, QString(), e.Number, e.Text);
}

// A column name that SQL text may carry unquoted: reserved words among the column names are
// written quoted, and a statement naming them reads "*" instead.
bool plainColumn(const QString &name)
{
    static const QStringList kReserved{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("notnull"),
                                       QStringLiteral("order"), QStringLiteral("group"), QStringLiteral("user")};
    return SqlTypes::IsIdentifier(name) && !kReserved.contains(name.toLower());
}

// The value of `column` in the first row as text, invalid without a row.
QVariant firstText(DbTool &db, const QString &table, const QString &where, const QVariant &key, const QString &column)
{
    const SqlName tableName = SqlName::Checked(table);
    // Only the wanted column is read; a column the table lacks is asked for as before, so the
    // error stays the same.
    const bool known = plainColumn(column) && db.HasColumn(table, column);
    const QString from = SqlName::Fill(QStringLiteral(" FROM %1 WHERE %2 = ?"), {tableName, SqlName::Checked(where)});
    auto rs = OpenOrThrow(db,
                          known ? SqlName::Fill(QStringLiteral("SELECT %1"), {SqlName::Checked(column)}) + from
                                : QStringLiteral("SELECT *") + from,
                          {key});
    if (rs->IsEOF())
        return {};
    const QVariant v = rs->Field(column); // a missing column throws 3265
    return v.isNull() ? QString() : v.toString();
}

// The first column of the first row by its leading number; 0 without a row or a value.
double firstNumber(const Recordset &rs)
{
    if (rs.IsEOF() || rs.FieldCount() <= 0)
        return 0;
    const QVariant v = rs.Field(0);
    return v.isNull() ? 0 : vb::Val(v.toString());
}

// "#" outside quoted texts becomes "'": the date literals #yyyy-mm-dd# turn into text literals
// both engines compare with dates. A "#" inside a quoted value stays, so a value cannot end its
// quotes this way.
QString dateDelimiters(const QString &sql)
{
    QString out = sql;
    bool quoted = false;
    for (QChar &c : out) {
        if (c == u'\'')
            quoted = !quoted;
        else if (c == u'#' && !quoted)
            c = u'\'';
    }
    return out;
}

} // namespace

std::unique_ptr<Recordset> GetTableRsByID(int id, DbTool *&db, const QString &table)
{
    if (!db)
        db = &mdlIndex::DataDb();
    const SqlName name = SqlName::Checked(table);
    return OpenOrThrow(*db, QStringLiteral("SELECT ") + SelectList(*db, table) + SqlName::Fill(QStringLiteral(" FROM %1 WHERE ID = ?"), {name}),
                       {id});
}

std::unique_ptr<Recordset> OpenEmptyRows(DbTool &db, const QString &table)
{
    return db.OpenEmptyRows(table);
}

QString SelectList(DbTool &db, const QString &table, const QString &alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    const QString all = prefix + QLatin1Char('*');
    if (!SqlName::IsValid(table))
        return all;
    // The table's own columns, each passing the rule of names; any other column reads them all.
    QList<SqlName> names;
    for (const QString &column : db.Columns(table)) {
        if (!plainColumn(column))
            return all;
        names << SqlName::Checked(column);
    }
    return names.isEmpty() ? all : SqlName::FillEach(prefix + QStringLiteral("%1"), names, QStringLiteral(", "));
}

namespace {

// Runs `lookup` on the open account set; its absence is logged as the routine's failure.
template <typename Result, typename Lookup>
Result onDataDb(const QString &proc, Result none, Lookup lookup)
{
    try {
        DbTool &db = mdlIndex::DataDb();
        return lookup(db);
    } catch (const VbError &e) {
        logError(proc, e);
    }
    return none;
}

} // namespace

std::unique_ptr<Recordset> GetRsByName(DbTool &db, const QString &name, const QString &table)
{
    try {
        const SqlName tableName = SqlName::Checked(table);
        return OpenOrThrow(db, QStringLiteral("SELECT ") + SelectList(db, table) + SqlName::Fill(QStringLiteral(" FROM %1 WHERE Name = ?"), {tableName}),
                           {name});
    } catch (const VbError &e) {
        logError(QStringLiteral("GetRsByName"), e);
    }
    return nullptr;
}

std::unique_ptr<Recordset> GetRsByName(const QString &name, const QString &table)
{
    return onDataDb(QStringLiteral("GetRsByName"), std::unique_ptr<Recordset>(),
                    [&](DbTool &db) { return GetRsByName(db, name, table); });
}

QVariant GetValueByNameEx(DbTool &db, const QString &name, const QString &table, const QString &column)
{
    try {
        return firstText(db, table, QStringLiteral("Name"), name, column);
    } catch (const VbError &e) {
        logError(QStringLiteral("GetValueByNameEx"), e);
    }
    return {};
}

QVariant GetValueByNameEx(const QString &name, const QString &table, const QString &column)
{
    return onDataDb(QStringLiteral("GetValueByNameEx"), QVariant(),
                    [&](DbTool &db) { return GetValueByNameEx(db, name, table, column); });
}

QVariant GetValueByName(DbTool &db, int id, const QString &table, const QString &column)
{
    try {
        return firstText(db, table, QStringLiteral("ID"), id, column);
    } catch (const VbError &e) {
        logError(QStringLiteral("GetValueByName"), e);
    }
    return {};
}

QVariant GetValueByName(int id, const QString &table, const QString &column)
{
    return onDataDb(QStringLiteral("GetValueByName"), QVariant(),
                    [&](DbTool &db) { return GetValueByName(db, id, table, column); });
}

double GetSumByObjID(DbTool &db, const QString &table, int objID, const QString &expression,
                     const QString &condition, const QVariantList &params)
{
    try {
        const SqlName tableName = SqlName::Checked(table);
        QString cond = condition.trimmed();
        if (!cond.isEmpty() && cond.left(3).toLower() != u"and")
            cond = QStringLiteral(" and ") + cond;
        const QString sql =
            QStringLiteral("SELECT Sum(") + expression + SqlName::Fill(QStringLiteral(") FROM %1 WHERE ObjID = ? "), {tableName}) + cond;
        QVariantList all{objID};
        all += params;
        return firstNumber(*OpenOrThrow(db, sql, all));
    } catch (const VbError &e) {
        logError(QStringLiteral("GetSumByObjID"), e);
    }
    return 0;
}

double GetSumByObjID(const QString &table, int objID, const QString &expression, const QString &condition,
                     const QVariantList &params)
{
    return onDataDb(QStringLiteral("GetSumByObjID"), 0.0,
                    [&](DbTool &db) { return GetSumByObjID(db, table, objID, expression, condition, params); });
}

double GetSumByWhere(const QString &table, const QString &expression, const QString &condition,
                     const QVariantList &params)
{
    return GetSumByWhere(mdlIndex::DataDb(), table, expression, condition, params);
}

double GetSumByWhere(DbTool &db, const QString &table, const QString &expression, const QString &condition,
                     const QVariantList &params)
{
    const SqlName tableName = SqlName::Checked(table);
    const QString sql = QStringLiteral("SELECT Sum(") + expression + SqlName::Fill(QStringLiteral(") FROM %1 WHERE "), {tableName}) + condition;
    return firstNumber(*OpenOrThrow(db, sql, params));
}

double GetSumBySql(DbTool &db, QString &sql, const QVariantList &params)
{
    sql = dateDelimiters(sql);
    const auto rs = db.OpenRecordset(sql, params);
    return rs ? firstNumber(*rs) : 0;
}

} // namespace mdlJxc
