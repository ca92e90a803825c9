#include "users/user_removal.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"

namespace UserRemoval {

QString Refusal(const QString &name, qint64 id)
{
    // The built-in administrator keeps the account set open to someone who may grant rights.
    if (name.compare(QLatin1String("Admin"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("系统管理员不能删除!");
    if (id == glngUserID)
        return QStringLiteral("当前登录的用户不能删除!");
    return {};
}

bool Delete(DbTool &db, const QList<qint64> &ids, QString &error)
{
    Transaction trans(db);
    for (const qint64 id : ids) {
        if (!db.Execute(QStringLiteral("DELETE FROM Sys_Users WHERE ID = ?"), {id})) {
            error = db.LastError();
            return false;
        }
    }
    if (!trans.Commit()) {
        error = db.LastError();
        return false;
    }
    return true;
}

} // namespace UserRemoval
