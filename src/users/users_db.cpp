/*
 * Gives rights and login code one way to reach the connected account set: Open goes through Data,
 * so a missing connection and a failed statement both arrive as VbError.
 */
#include "users/users_db.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"

#include <QStringList>

namespace UsersDb {

DbTool &Data()
{
    if (!gDbData)
        throw VbError(91, mdlFile::ErrorDescription(91));
    return *gDbData;
}

std::unique_ptr<Recordset> Open(const QString &sql, const QVariantList &params)
{
    DbTool &db = Data();
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    return rs;
}

} // namespace UsersDb
