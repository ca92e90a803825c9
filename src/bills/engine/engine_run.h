#pragma once

#include "core/transaction_run.h"

#include <QString>
#include <QVariant>

#include <memory>

class DbTool;
class Recordset;

namespace mdlJxc {

// Answers `call` on the open account set; false, logged as AccountSetDb says, without one.
template <class Call>
bool OnAccountSet(const QString &proc, const QString &context, Call &&call)
{
    DbTool *db = AccountSetDb(proc, context);
    return db && call(*db);
}

// The rows of `sql`; a failed read throws as ThrowDbFailure does.
std::unique_ptr<Recordset> OpenOrThrow(DbTool &db, const QString &sql, const QVariantList &params = {});

} // namespace mdlJxc
