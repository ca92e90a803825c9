#pragma once
// The one transaction runner: every routine that writes runs its statements through it (or holds a
// Transaction of its own for the few that need the scope itself), so that a failure anywhere in
// a save leaves nothing of it stored, and a routine called inside another's save joins it.

#include <QString>

#include <functional>

class DbTool;

namespace mdlJxc {

// Thrown by a step that has said why it stops already (logged it, or kept the reason for its
// caller to show), and whose rollback dooms the caller's transaction: the run answers false and
// tells nothing more.
struct AlreadyLogged
{
};

// Why a run did not commit.
struct RunFailure
{
    // The error number (VbErr::DbFailure for a refused begin or commit and for an exception that
    // is no VbError) and its text.
    int Number = 0;
    QString Text;
    // The step threw AlreadyLogged: there is nothing more to tell.
    bool Quiet = false;
};

// Runs `body` in a transaction on `db` that joins the caller's (a failure inside dooms it), and
// commits when `body` returns. A refused begin, a VbError, any other std::exception,
// AlreadyLogged or a failed commit rolls back and answers false with `failure` (when given) set;
// nothing is logged. Anything else (ProgramEnd, a caller's own refusal) passes through after
// the rollback.
bool RunInTransaction(DbTool &db, const std::function<void(DbTool &)> &body, RunFailure *failure);
// The same, the failure logged under "mdlJXC", `proc` and `context` (AlreadyLogged is not logged
// again).
bool RunInTransaction(DbTool &db, const QString &proc, const QString &context,
                      const std::function<void(DbTool &)> &body);
// The same on the open account set (gDbData); without one, logged and false.
bool RunInTransaction(const QString &proc, const QString &context, const std::function<void(DbTool &)> &body);
// The same for a save that tells its failure to its caller in `message`: a body answering false
// has put its own reason there (the run rolls back and adds nothing); any other failure rolls back
// and becomes "保存失败：" with its text. AlreadyLogged leaves `message` as it is.
bool RunInTransaction(DbTool &db, QString &message, const std::function<bool(DbTool &)> &body);

// The open account set (gDbData) for the routines that default to it; null, logged under `proc`
// and `context`, when none is open.
DbTool *AccountSetDb(const QString &proc, const QString &context);

// Thrown as a VbError (DbFailure) with the connection's own text, for the run around the step
// to roll back and tell.
[[noreturn]] void ThrowDbFailure(DbTool &db);

} // namespace mdlJxc
