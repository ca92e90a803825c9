#pragma once
// The open account set as the rights and login records reach it, and the checks that keep the
// id lists they put into SQL text made of whole numbers only.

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

// The whole numbers among the comma-separated entries of `text` (blanks around them allowed),
// joined by ","; every other entry is left out. "14, 15" gives "14,15"; "1,x,3" gives "1,3".
QString IntegerList(const QString &text);

} // namespace UsersDb
