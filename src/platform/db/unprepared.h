#pragma once
// Statements that the server will not prepare (CREATE TABLE … AS SELECT on PostgreSQL), run with
// their values still bound.

#include <QString>
#include <QVariantList>

class DbTool;

namespace DbUnprepared {

// PostgreSQL gets the text ("?" placeholders) and the values side by side in one round trip,
// without preparing the statement; SQLite runs it as DbTool::Execute does. False on failure
// (the connection's LastError set). Refused, as every statement is, inside a doomed transaction.
bool Execute(DbTool &db, const QString &sql, const QVariantList &params = {});

} // namespace DbUnprepared
