#pragma once
// Statements that the server will not prepare (CREATE TABLE … AS SELECT on PostgreSQL), run with
// their values still bound.

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <vector>

class DbTool;

namespace DbUnprepared {

// PostgreSQL gets the text ("?" placeholders) and the values side by side in one round trip,
// without preparing the statement; SQLite runs it as DbTool::Execute does. False on failure
// (the connection's LastError set). Refused, as every statement is, inside a doomed transaction.
bool Execute(DbTool &db, const QString &sql, const QVariantList &params = {});

// The statement text with its "?" placeholders numbered as PostgreSQL's "$1", "$2" …; quoted
// texts and names keep theirs.
QByteArray NumberedPlaceholders(const QString &sql);

// Bound values as libpq takes them: every value as text of no stated type, so the server types it
// from where it stands, as it does a quoted literal; binary data as bytes; null as null. With
// `asLiterals`, numbers are typed as the driver's literals of them are (a whole number as an
// integer, others as numeric), so a prepared statement takes them as the driver's did; `types`
// then holds the type of each value and `signature` tells them apart, one letter a value.
struct PgValues
{
    explicit PgValues(const QVariantList &params, bool asLiterals = false);
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<unsigned> types;
    QByteArray signature;
};

// The connection's libpq handle (a PGconn), or null when it is not an open PostgreSQL connection.
void *PgConnection(DbTool &db);

} // namespace DbUnprepared
