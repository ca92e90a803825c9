/*
 * Makes and removes numbered variants of an entry form by copying and deleting rows directly in
 * the system database. AddStyle asks NextStyleNumber for a free number, then copyRows clones the
 * base's grid and list rows under it, all in one transaction. DeleteStyles commits the system
 * database first and only then turns the account set's groups back to the base. Table names go
 * into the SQL as text, so each function checks its names before it builds a statement.
 */
#include "designers/entry_styles.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"

#include <QStringList>

namespace mdlDesign {

namespace {

// Returns false itself, so a failing check can store its reason and leave in one statement; a null
// `error` drops the reason.
bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Only these two list tables are accepted, in either letter case; the callers test this before
// they put the name into SQL.
bool listTableKnown(const QString &table)
{
    return table.compare(QLatin1String("DBTblList"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("OrderList"), Qt::CaseInsensitive) == 0;
}

bool run(DbTool &db, const QString &sql, const QVariantList &values, QString *error)
{
    return db.Execute(sql, values) || refuse(error, db.LastError());
}

// Copies the rows of `table` whose `where` column equals `source`: every column as it is, but
// those in `replaced` take the bound values given and those in `skipped` are left out.
bool copyRows(DbTool &db, const QString &table, const QString &where, qint64 source, const QStringList &replaced,
              const QVariantList &values, const QStringList &skipped, QString *error)
{
    const auto tableName = SqlName::From(table);
    if (!tableName)
        return refuse(error, table);
    const auto whereName = SqlName::From(where);
    if (!whereName)
        return refuse(error, where);
    QStringList into;
    QStringList from;
    QVariantList bound;
    // The column list is read from the table itself, so a column added to it later is copied too,
    // without a change here.
    for (const QString &column : db.Columns(table)) {
        const auto name = SqlName::From(column);
        if (!name || skipped.contains(column, Qt::CaseInsensitive))
            continue;
        const QString quoted = SqlName::Fill(QStringLiteral("\"%1\""), {*name});
        into << quoted;
        // `replaced` must be in lower case and run parallel to `values`, because the lowered
        // column name is searched for and its position picks the value.
        const qsizetype at = replaced.indexOf(column.toLower());
        if (at >= 0) {
            from << QStringLiteral("?");
            bound << values.at(at);
        } else {
            from << quoted;
        }
    }
    // The source value is bound last because its placeholder stands in the WHERE clause, after
    // those of the SELECT list.
    bound << source;
    return run(db,
               SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {*tableName}) + into.join(QStringLiteral(", "))
                   + QStringLiteral(") SELECT ") + from.join(QStringLiteral(", "))
                   + SqlName::Fill(QStringLiteral(" FROM %1 WHERE %2 = ?"), {*tableName, *whereName}),
               bound, error);
}

} // namespace

qint64 NextStyleNumber(DbTool &sys, const QString &listTable, qint64 base)
{
    const QString prefix = QString::number(base);
    if (!listTableKnown(listTable) || base <= 0 || prefix.size() > 4)
        return 0;
    const SqlName list = SqlName::Checked(listTable);
    const QString padded = prefix.leftJustified(4, QLatin1Char('0'));
    // The count is only a starting point. With base 12 and two styles the first candidate is
    // 120003; if an earlier style was deleted and 120003 still exists, the loop goes on to 120004.
    // The ID test also keeps bases 12 and 120 apart, as both are padded to 1200. After 99 the
    // sequence simply grows a digit, as in 1200100.
    qint64 counter = sys.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ParentID = ?"), {list}), {base})
                         .toLongLong();
    for (;;) {
        ++counter;
        const qint64 candidate = (padded + QStringLiteral("%1").arg(counter, 2, 10, QLatin1Char('0'))).toLongLong();
        if (sys.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?"), {list}), {candidate}).toLongLong()
            == 0)
            return candidate;
    }
}

bool AddStyle(DbTool &sys, const QString &listTable, qint64 base, qint64 &number, QString *error)
{
    number = 0;
    if (!listTableKnown(listTable))
        return refuse(error, listTable);
    if (QString::number(base).size() > 4)
        return refuse(error, QStringLiteral("类型编号[%1]超过四位，不能增加录入界面样式！").arg(base));
    Transaction tx(sys);
    // Read inside the transaction that uses the number; 0 here also covers a base of zero or
    // below, which the length test lets through.
    const qint64 n = NextStyleNumber(sys, listTable, base);
    if (n == 0)
        return refuse(error, QStringLiteral("类型编号[%1]超过四位，不能增加录入界面样式！").arg(base));
    // The new number serves as both list ID and grid kind, while ParentID keeps the base. GridDisp
    // rows leave out their ID so that the copies do not repeat the base's row IDs.
    if (!copyRows(sys, QStringLiteral("GridList"), QStringLiteral("GridType"), base, {QStringLiteral("gridtype")}, {n}, {}, error)
        || !copyRows(sys, listTable, QStringLiteral("GridType"), base,
                     {QStringLiteral("gridtype"), QStringLiteral("id"), QStringLiteral("parentid")}, {n, n, base}, {}, error)
        || !copyRows(sys, QStringLiteral("GridDisp"), QStringLiteral("GridType"), base, {QStringLiteral("gridtype")}, {n},
                     {QStringLiteral("ID")}, error))
        return false;
    if (!tx.Commit())
        return refuse(error, sys.LastError());
    number = n;
    return true;
}

bool DeleteStyles(DbTool &sys, const QString &listTable, const QString &fieldTable, const QString &rptTable,
                  const QVector<qint64> &styles, DbTool *data, const QString &groupTable, qint64 base, QString *error)
{
    const auto fields = SqlName::From(fieldTable);
    const auto reports = SqlName::From(rptTable);
    // An empty `rptTable` means there are no templates to delete; a name that is given but invalid
    // is refused before anything is deleted.
    if (!listTableKnown(listTable) || !fields || (!rptTable.isEmpty() && !reports))
        return refuse(error, listTable);
    const SqlName list = SqlName::Checked(listTable);
    {
        // The block ends this transaction before the one on `data` begins. A failure in the second
        // part therefore returns false with the styles already deleted.
        Transaction tx(sys);
        for (const qint64 style : styles) {
            if (!run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ObjID = ?"), {*fields}), {style}, error)
                || !run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ?"), {list}), {style}, error)
                || !run(sys, QStringLiteral("DELETE FROM GridDisp WHERE GridType = ?"), {style}, error)
                || !run(sys, QStringLiteral("DELETE FROM GridList WHERE GridType = ?"), {style}, error)
                || (!rptTable.isEmpty()
                    && !run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ObjID = ?"), {*reports}), {style}, error)))
                return false;
        }
        if (!tx.Commit())
            return refuse(error, sys.LastError());
    }
    // The groups that used a deleted style take the base type's form again.
    const auto groups = SqlName::From(groupTable);
    // Without an account set, a valid group table or a GridType column there is nothing to turn
    // back, and the deletion counts as done.
    if (!data || !groups || !data->HasColumn(groupTable, QStringLiteral("GridType")))
        return true;
    Transaction tx(*data);
    for (const qint64 style : styles)
        if (!run(*data, SqlName::Fill(QStringLiteral("UPDATE %1 SET GridType = ? WHERE GridType = ?"), {*groups}), {base, style},
                 error))
            return false;
    return tx.Commit() || refuse(error, data->LastError());
}

} // namespace mdlDesign
