#include "users/data_scope.h"

#include "core/globals.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "users/right_check.h"
#include "users/users_db.h"
#include "users/users_globals.h"

#include <QStringList>

namespace mdlSystem {

namespace {

// A parent chain longer than this can only be a loop in the data.
constexpr int kMaxDepth = 64;

// The IDs of the parent, its parent and so on of row `id` of a group table, joined by ",";
// "" for a top row. `table` is one of the fixed names the caller allows.
QString parentIdList(const QString &table, int id)
{
    QStringList ids;
    int current = id;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        auto rs = UsersDb::Open(SqlName::Fill(QStringLiteral("SELECT ParentID, Name FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}),
                                {current});
        if (rs->IsEOF())
            break;
        const int parent = int(rs->Number(QStringLiteral("ParentID")));
        if (parent == 0)
            break;
        ids.append(QString::number(parent));
        current = parent;
    }
    return ids.join(QLatin1Char(','));
}

QString inCondition(const QString &field, const QString &ids)
{
    return field + QStringLiteral(" In (") + (ids.isEmpty() ? QString() : ids + QLatin1Char(',')) + QStringLiteral("0)");
}

} // namespace

QString GetDataScopeFilter(const QString &table, const QString &field, int offset, int withParents)
{
    const QString ids = GetObjPermString(GetGroupPermID(table), offset);
    QString condition;
    if (!ids.isEmpty() && ids != QLatin1String("all")) {
        // Only whole numbers go into the statement; a row that lists nothing else allows nothing.
        condition = inCondition(field, UsersDb::IntegerList(ids));
    }

    const QString name = table.toLower();
    const bool byDept = name == QLatin1String("sys_ugroup") || name == QLatin1String("v_equipmentex");
    if (byDept && condition.isEmpty() && IsOperDenied(1811, 5)) {
        const QString groupTable = name == QLatin1String("sys_ugroup") ? QStringLiteral("Sys_UGroup")
                                                                       : QStringLiteral("v_EquipmentEx");
        auto rs = UsersDb::Open(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Name = ?"), {SqlName::Checked(groupTable)}),
                                {gstrUserDept});
        if (!rs->IsEOF()) {
            const int id = int(rs->Number(QStringLiteral("ID")));
            QString list = QString::number(id);
            if (withParents == 1) {
                const QString parents = parentIdList(groupTable, id);
                if (!parents.isEmpty())
                    list = parents + QLatin1Char(',') + list;
            }
            condition = inCondition(field, list);
        }
    }
    return condition;
}

QString GetBillManFilter(int msgID)
{
    if (!IsOperDenied(msgID, 5))
        return {};
    return QStringLiteral("billman = ") + Dialect::Quote(gstrUserName);
}

void InitUserCKList()
{
    const QString condition = GetDataScopeFilter(QStringLiteral("JXC_CK"), QStringLiteral("ID"), 0, 0);
    if (condition.isEmpty()) {
        gstrUserCKList.clear();
        return;
    }
    auto rs = UsersDb::Open(QStringLiteral("SELECT * FROM JXC_CK WHERE ") + condition + QStringLiteral(" ORDER BY OrderNo"));
    QStringList names;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        names.append(Dialect::Quote(rs->Text(QStringLiteral("Name"))));
    gstrUserCKList = names.isEmpty() ? QStringLiteral("''") : names.join(QLatin1Char(','));
}

} // namespace mdlSystem
