#pragma once
// The open account set as the rights and login records reach it.

#include <QString>
#include <QVariantList>

#include <memory>

class DbTool;
class Recordset;

namespace UsersDb {

// gDbData; throws VbError 91 when no account set is connected.
DbTool &Data();
// A row set of gDbData; throws VbError (VbErr::DbFailure, the connection's error text) when the
// statement fails.
std::unique_ptr<Recordset> Open(const QString &sql, const QVariantList &params = {});

} // namespace UsersDb
