#pragma once

#include <QString>

#include <functional>

class DbTool;

namespace mdlJxc {

// Thrown by a step whose failure the routine it called has logged already (and whose rollback
// doomed the caller's transaction): the run answers false without logging it a second time.
struct AlreadyLogged
{
};

// Runs `body` in a transaction on gDbData that joins the caller's. A missing account set, a
// VbError, any other std::exception or a failed commit is logged under "mdlJXC", `proc` and
// `context` and answers false; AlreadyLogged answers false quietly. Anything else (ProgramEnd)
// passes through, and the transaction rolls back.
bool RunInTransaction(const QString &proc, const QString &context, const std::function<void(DbTool &)> &body);

} // namespace mdlJxc
