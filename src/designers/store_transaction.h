#pragma once
// The designers' stores run each write through the one transaction runner and answer the reason
// a write failed as text for the window to show.

#include "core/transaction_run.h"

#include <QString>

class DbTool;

namespace mdlDesigners {

// Runs `body` (which answers "" or why it stops) in one transaction of `db`; "" when it
// committed, otherwise the reason (the one `body` gave, or the failure that rolled it back).
template<class Body>
QString WriteInTransaction(DbTool &db, Body &&body)
{
    QString why;
    mdlJxc::RunFailure failure;
    const bool done = mdlJxc::RunInTransaction(db, [&](DbTool &) {
        why = body();
        if (!why.isEmpty())
            throw mdlJxc::AlreadyLogged{};
    }, &failure);
    if (done)
        return {};
    return why.isEmpty() ? failure.Text : why;
}

} // namespace mdlDesigners
