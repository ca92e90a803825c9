/*
 * Copies a table and its property tables row by row from one database to another, inside one
 * transaction on the target. CopyTable opens the transaction, gets the ID shifts from AppendShift
 * and runs CopyOne for the main table first, then for each property table, which needs the main
 * table's shift to keep pointing at its owners. Trouble on the way is thrown as a Failure;
 * CopyTable catches it, leaves the transaction uncommitted and hands the text to the caller.
 */
#include "export/copy_table.h"

#include "core/new_ids.h"
#include "core/progress.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace mdlIO {

namespace {

// "A|| B |" gives A and B. An empty list gives no names, so CopyTable then copies the main table
// alone.
QStringList PropNames(const QString &list)
{
    QStringList names;
    for (const QString &n : list.split(QLatin1Char('|')))
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    return names;
}

struct Failure {
    QString text;
};

// The columns both tables have, in the target's order and spelling.
QStringList CommonColumns(DbTool &source, DbTool &target, const QString &table)
{
    const QStringList from = source.Columns(table);
    // One list serves both the SELECT and the INSERT, so the value read at position i is bound to
    // parameter i.
    QStringList common;
    for (const QString &c : target.Columns(table))
        if (from.contains(c, Qt::CaseInsensitive))
            common << c;
    return common;
}

// Copies one table; `objShift` moves ObjID (a property table follows its owner), `idShift` ID.
void CopyOne(int mode, DbTool &source, DbTool &target, const QString &table, int idShift, int objShift)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name)
        throw Failure{QStringLiteral("表名【%1】不合法，无法复制！").arg(table)};
    if (!source.HasTable(table))
        throw Failure{QStringLiteral("源数据库中没有表【%1】！").arg(table)};
    if (!target.HasTable(table))
        throw Failure{QStringLiteral("目标数据库中没有表【%1】！").arg(table)};
    // The column lists are the names both tables report of themselves; each passes the rule of
    // names before anything of the table is written.
    const QStringList cols = CommonColumns(source, target, table);
    QList<SqlName> colNames;
    for (const QString &c : cols) {
        const std::optional<SqlName> column = SqlName::From(c);
        if (!column)
            throw Failure{QStringLiteral("表【%1】的字段名【%2】不合法，无法复制！").arg(table, c)};
        colNames << *column;
    }
    // Runs only after every name has passed, and before the test for common columns: in replace
    // mode a table that shares no column still ends up empty.
    if (mode == CopyReplace && !target.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1"), {*name})))
        throw Failure{target.LastError()};
    if (cols.isEmpty())
        return;
    QList<int> types;
    // -1 matches no column index, so a table without ID or ObjID is copied with its values
    // unshifted.
    int idCol = -1;
    int objCol = -1;
    for (int i = 0; i < cols.size(); ++i) {
        types << target.ColumnType(table, cols[i]);
        if (cols[i].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            idCol = i;
        else if (cols[i].compare(QLatin1String("ObjID"), Qt::CaseInsensitive) == 0)
            objCol = i;
    }
    const QString columnList = SqlName::FillEach(QStringLiteral("%1"), colNames, QStringLiteral(","));
    const QString insert = SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {*name}) + columnList +
                           QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                           QLatin1Char(')');
    const qint64 total = source.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1"), {*name})).toLongLong();
    qint64 done = 0;
    QString failure;
    const bool read = source.ReadRows(QStringLiteral("SELECT ") + columnList + SqlName::Fill(QStringLiteral(" FROM %1"), {*name}), {},
                                      [&](const QSqlQuery &q) {
                                          QVariantList values;
                                          values.reserve(cols.size());
                                          for (int i = 0; i < cols.size(); ++i) {
                                              QVariant v = q.value(i);
                                              // NULL has to stay NULL: toLongLong would read it as
                                              // 0 and the shift would turn it into a real ID.
                                              if (i == idCol && !v.isNull())
                                                  v = v.toLongLong() + idShift;
                                              else if (i == objCol && !v.isNull())
                                                  v = v.toLongLong() + objShift;
                                              bool ok = true;
                                              // A value that ForColumn cannot convert is bound as
                                              // it was read, which leaves the decision to the
                                              // target's INSERT.
                                              const QVariant typed = SqlTypes::ForColumn(types[i], v, &ok);
                                              values << SqlTypes::BindValue(ok ? typed : v);
                                          }
                                          if (!target.Execute(insert, values)) {
                                              failure = target.LastError();
                                              return false;
                                          }
                                          // Reports every 200 rows and at the last one: 450 rows
                                          // show 44, 88 and 100. A total of 0 never reaches the
                                          // division.
                                          if (total > 0 && (++done % 200 == 0 || done == total))
                                              Progress::Value(int(done * 100 / total));
                                          return true;
                                      });
    // Tested before `read`, so a failed insert is reported with the target's message whatever
    // ReadRows answered.
    if (!failure.isEmpty())
        throw Failure{QStringLiteral("复制表【%1】时出错：%2").arg(table, failure)};
    if (!read)
        throw Failure{QStringLiteral("读取表【%1】时出错：%2").arg(table, source.LastError())};
}

} // namespace

// With 100 as the target's highest ID and 5 as the source's lowest, the shift is 96 and row 5
// becomes 101. Gaps between source IDs remain, and the shift can be negative.
int AppendShift(DbTool &source, DbTool &target, const QString &table)
{
    return mdlIndex::GetMaxValue(target, table, QStringLiteral("ID")) - mdlIndex::GetMinValue(source, table, QStringLiteral("ID"))
           + 1;
}

bool CopyTable(int mode, DbTool &source, DbTool &target, const QString &table, const QString &propTables, QString *error)
{
    Progress::On(QStringLiteral("开始复制数据"));
    try {
        // Declared inside the try block, so a Failure destroys it before the handler runs.
        Transaction trans(target);
        if (!trans.IsActive())
            throw Failure{target.LastError()};
        // Worked out before any row is written, because the copied rows would raise the target's
        // highest ID.
        const int shift = mode == CopyAppend ? AppendShift(source, target, table) : 0;
        CopyOne(mode, source, target, table, shift, 0);
        for (const QString &prop : PropNames(propTables)) {
            // With an owner shift of 96 and an own shift of 20, a property row with ID 7 and ObjID
            // 5 arrives as ID 27 and ObjID 101.
            const int own = mode == CopyAppend ? AppendShift(source, target, prop) : 0;
            CopyOne(mode, source, target, prop, own, shift);
        }
        if (!trans.Commit())
            throw Failure{target.LastError()};
    } catch (const Failure &f) {
        Progress::Off();
        if (error)
            *error = f.text;
        return false;
    }
    Progress::Off();
    if (error)
        error->clear();
    return true;
}

} // namespace mdlIO
