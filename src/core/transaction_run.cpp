/*
 * Runs a caller's statements as one transaction and turns the ways they can fail into a false
 * result. The overload taking a RunFailure pointer does the work: begin, body, commit, and the
 * mapping of exceptions. The others wrap it and differ in where the failure goes, to the error log
 * or into a message for the caller.
 */
#include "core/transaction_run.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"

#include <exception>

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");

void logError(const QString &proc, const QString &context, int number, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, context, number, text);
}

// Returns false in every case, so a caller can record the failure and leave in one statement.
bool fail(RunFailure *failure, int number, const QString &text, bool quiet = false)
{
    if (failure)
        *failure = RunFailure{number, text, quiet};
    return false;
}

} // namespace

DbTool *AccountSetDb(const QString &proc, const QString &context)
{
    if (!gDbData)
        logError(proc, context, VbErr::NoObject, QStringLiteral("数据库没有连接"));
    return gDbData.get();
}

bool RunInTransaction(DbTool &db, const std::function<void(DbTool &)> &body, RunFailure *failure)
{
    Transaction trans(db);
    if (!trans.IsActive())
        return fail(failure, VbErr::DbFailure, db.LastError());
    try {
        body(db);
    } catch (const AlreadyLogged &) {
        return fail(failure, 0, QString(), true);
    } catch (const VbError &e) {
        // This handler stands ahead of the general one so that the error keeps its own number
        // instead of becoming DbFailure.
        return fail(failure, e.Number, e.Text);
    } catch (const std::exception &e) {
        return fail(failure, VbErr::DbFailure, QString::fromStdString(e.what()));
    }
    if (trans.Commit())
        return true;
    // The error text is copied before trans is destroyed, so nothing done on leaving the scope can
    // replace it.
    return fail(failure, VbErr::DbFailure, db.LastError());
}

bool RunInTransaction(DbTool &db, const QString &proc, const QString &context,
                      const std::function<void(DbTool &)> &body)
{
    RunFailure failure;
    if (RunInTransaction(db, body, &failure))
        return true;
    if (!failure.Quiet)
        logError(proc, context, failure.Number, failure.Text);
    return false;
}

bool RunInTransaction(DbTool &db, QString &message, const std::function<bool(DbTool &)> &body)
{
    RunFailure failure;
    // A body answering false is turned into AlreadyLogged, because only an exception makes the
    // inner run skip the commit; Quiet then keeps the body's own message from being overwritten.
    if (RunInTransaction(db, [&](DbTool &d) {
            if (!body(d))
                throw AlreadyLogged{};
        }, &failure))
        return true;
    if (!failure.Quiet)
        message = QStringLiteral("保存失败：") + failure.Text;
    return false;
}

bool RunInTransaction(const QString &proc, const QString &context, const std::function<void(DbTool &)> &body)
{
    DbTool *db = AccountSetDb(proc, context);
    // A null db has been logged by AccountSetDb, so the run is just skipped.
    return db && RunInTransaction(*db, proc, context, body);
}

void ThrowDbFailure(DbTool &db)
{
    throw VbError(VbErr::DbFailure, db.LastError());
}

} // namespace mdlJxc
