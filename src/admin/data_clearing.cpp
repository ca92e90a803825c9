/*
 * Empties the tables of the chosen groups inside one transaction, going list by list and table by
 * table, and stops at the first table that fails.
 */
#include "admin/data_clearing.h"

#include "admin/table_groups.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_types.h"
#include "users/login_records.h"

namespace DataClearing {

QString ClearGroups(DbTool &db, const QStringList &tableLists)
{
    if (tableLists.isEmpty())
        return {};
    Transaction trans(db);
    if (!trans.IsActive())
        return db.LastError();
    for (const QString &list : tableLists) {
        for (const QString &table : GroupTableNames(list)) {
            QString error;
            // The order matters: a name is looked up only once it is a plain identifier, and
            // cleared only once the table is known to exist. LastError is copied into the message
            // before the rollback below.
            if (!SqlTypes::IsIdentifier(table))
                error = QStringLiteral("无效的表名：") + table;
            else if (!db.HasTable(table))
                error = QStringLiteral("数据表[") + table + QStringLiteral("]不存在");
            else if (!db.ClearTable(table))
                error = QStringLiteral("数据表[") + table + QStringLiteral("]无法清除：") + db.LastError();
            if (!error.isEmpty()) {
                trans.Rollback();
                return error;
            }
        }
        mdlJxc::AddLogInfoEx(QStringLiteral("数据清理"), QStringLiteral("数据清理"), QStringLiteral("删除"), 0);
    }
    if (!trans.Commit())
        return db.LastError();
    return {};
}

} // namespace DataClearing
