/*
 * Opens a recordset and turns a null result into a throw through ThrowDbFailure.
 */
#include "bills/engine/engine_run.h"

#include "platform/db/dbtool.h"

namespace mdlJxc {

std::unique_ptr<Recordset> OpenOrThrow(DbTool &db, const QString &sql, const QVariantList &params)
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        ThrowDbFailure(db);
    return rs;
}

} // namespace mdlJxc
