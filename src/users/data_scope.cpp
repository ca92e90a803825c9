#include "users/data_scope.h"

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "users/right_check.h"
#include "users/users_db.h"
#include "users/users_globals.h"

#include <QStringList>

namespace mdlSystem {

namespace {

// A parent chain longer than this can only be a loop in the data.
constexpr int kMaxDepth = 64;

// The IDs of the parent, its parent and so on of row `id` of a group table, nearest first;
// none for a top row. `table` is one of the fixed names the caller allows.
QList<qint64> parentIds(const QString &table, qint64 id)
{
    QList<qint64> ids;
    qint64 current = id;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        auto rs = UsersDb::Open(SqlName::Fill(QStringLiteral("SELECT ParentID, Name FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}),
                                {current});
        if (rs->IsEOF())
            break;
        const qint64 parent = qint64(rs->Number(QStringLiteral("ParentID")));
        if (parent == 0)
            break;
        ids.append(parent);
        current = parent;
    }
    return ids;
}

// " and field IN (?,…,?)" over `ids` and 0.
SqlCondition inCondition(const SqlName &field, QList<qint64> ids)
{
    ids.append(0);
    const SqlInList list = SqlInList::WholeNumbers(ids);
    SqlCondition condition;
    condition.Add(SqlName::Fill(QStringLiteral("%1 IN (") + list.Marks + QLatin1Char(')'), {field}), list.Values);
    return condition;
}

} // namespace

SqlCondition GetDataScope(const QString &table, const QString &field, int offset, int withParents)
{
    const SqlName column = SqlName::Checked(field);
    const QString ids = GetObjPermString(GetGroupPermID(table), offset);
    SqlCondition condition;
    if (!ids.isEmpty() && ids != QLatin1String("all")) {
        // Only whole numbers are bound; a row that lists nothing else allows nothing.
        QList<qint64> allowed;
        for (const QVariant &id : SqlInList::WholeNumbers(ids).Values)
            allowed << id.toLongLong();
        condition = inCondition(column, allowed);
    }

    const QString name = table.toLower();
    const bool byDept = name == QLatin1String("sys_ugroup") || name == QLatin1String("v_equipmentex");
    if (byDept && condition.IsEmpty() && IsOperDenied(1811, 5)) {
        const QString groupTable = name == QLatin1String("sys_ugroup") ? QStringLiteral("Sys_UGroup")
                                                                       : QStringLiteral("v_EquipmentEx");
        auto rs = UsersDb::Open(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Name = ?"), {SqlName::Checked(groupTable)}),
                                {gstrUserDept});
        if (!rs->IsEOF()) {
            const qint64 id = qint64(rs->Number(QStringLiteral("ID")));
            // The parents (nearest first) before the department itself.
            QList<qint64> list = withParents == 1 ? parentIds(groupTable, id) : QList<qint64>();
            list.append(id);
            condition = inCondition(column, list);
        }
    }
    return condition;
}

SqlCondition GetBillManFilter(int msgID)
{
    SqlCondition condition;
    if (IsOperDenied(msgID, 5))
        condition.Add(QStringLiteral("billman = ?"), {gstrUserName});
    return condition;
}

void InitUserCKList()
{
    const SqlCondition condition = GetDataScope(QStringLiteral("JXC_CK"), QStringLiteral("ID"), 0, 0);
    if (condition.IsEmpty()) {
        gstrUserCKList.clear();
        return;
    }
    auto rs = UsersDb::Open(QStringLiteral("SELECT * FROM JXC_CK WHERE 1=1") + condition.Text + QStringLiteral(" ORDER BY OrderNo"),
                            condition.Values);
    QStringList names;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        names.append(rs->Text(QStringLiteral("Name")));
    // None of the allowed warehouses exists: one empty name, which matches no warehouse.
    gstrUserCKList = names.isEmpty() ? QStringList{QString()} : names;
}

} // namespace mdlSystem
