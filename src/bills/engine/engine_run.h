#pragma once

#include <QString>

#include <QVariant>

#include <functional>
#include <memory>

class DbTool;
class Recordset;

namespace mdlJxc {

// Thrown by a step whose failure the routine it called has logged already (and whose rollback
// doomed the caller's transaction): the run answers false without logging it a second time.
struct AlreadyLogged
{
};

// Runs `body` in a transaction on `db` that joins the caller's. A VbError, any other
// std::exception or a failed commit is logged under "mdlJXC", `proc` and `context` and answers
// false; AlreadyLogged answers false quietly. Anything else (ProgramEnd) passes through, and the
// transaction rolls back.
bool RunInTransaction(DbTool &db, const QString &proc, const QString &context,
                      const std::function<void(DbTool &)> &body);
// The same on the open account set (gDbData); without one, logged and false.
bool RunInTransaction(const QString &proc, const QString &context, const std::function<void(DbTool &)> &body);

// The open account set (gDbData) for the routines that default to it; null, logged under `proc`
// and `context`, when none is open.
DbTool *AccountSetDb(const QString &proc, const QString &context);

// Answers `call` on the open account set; false, logged as AccountSetDb says, without one.
template <class Call>
bool OnAccountSet(const QString &proc, const QString &context, Call &&call)
{
    DbTool *db = AccountSetDb(proc, context);
    return db && call(*db);
}

// Thrown as a VbError (DbFailure) with the connection's own text, for the run around the step
// to log and roll back.
[[noreturn]] void ThrowDbFailure(DbTool &db);
// The rows of `sql`; a failed read throws as ThrowDbFailure does.
std::unique_ptr<Recordset> OpenOrThrow(DbTool &db, const QString &sql, const QVariantList &params = {});

} // namespace mdlJxc
