#include "bills/engine/engine_run.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");

void logError(const QString &proc, const QString &context, int number, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, context, number, text);
}

} // namespace

DbTool *AccountSetDb(const QString &proc, const QString &context)
{
    if (!gDbData)
        logError(proc, context, VbErr::NoObject, QStringLiteral("数据库没有连接"));
    return gDbData.get();
}

bool RunInTransaction(const QString &proc, const QString &context, const std::function<void(DbTool &)> &body)
{
    DbTool *db = AccountSetDb(proc, context);
    return db && RunInTransaction(*db, proc, context, body);
}

bool RunInTransaction(DbTool &db, const QString &proc, const QString &context,
                      const std::function<void(DbTool &)> &body)
{
    Transaction trans(db);
    try {
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, db.LastError());
        body(db);
    } catch (const AlreadyLogged &) {
        return false;
    } catch (const VbError &e) {
        logError(proc, context, e.Number, e.Text);
        return false;
    } catch (const std::exception &e) {
        logError(proc, context, VbErr::DbFailure, QString::fromStdString(e.what()));
        return false;
    }
    if (trans.Commit())
        return true;
    logError(proc, context, VbErr::DbFailure, db.LastError());
    return false;
}

void ThrowDbFailure(DbTool &db)
{
    throw VbError(VbErr::DbFailure, db.LastError());
}

std::unique_ptr<Recordset> OpenOrThrow(DbTool &db, const QString &sql, const QVariantList &params)
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        ThrowDbFailure(db);
    return rs;
}

} // namespace mdlJxc
