#pragma once
// How values cross between the engines and the row sets: type numbers, stored forms, bound forms.

#include <QString>
#include <QVariant>

namespace SqlTypes {

// ADO-style type number from a declared column type ("INTEGER", "CITEXT", "timestamp without time zone"...).
int AdoTypeFromName(const QString &declared);
// ADO-style type number from a PostgreSQL type OID.
int AdoTypeFromPgOid(int oid);
// ADO-style type number from a value read without a declared type (SQLite expressions).
int AdoTypeFromValue(const QVariant &v);

// The value a row set holds for what the engine returned: dates become QDateTime (SQLite keeps
// them as ISO texts), Booleans bool; everything else stays as read.
QVariant FromStorage(int adoType, const QVariant &stored);
// The value handed to the engine: dates as "yyyy-MM-dd HH:mm:ss" texts, Booleans as '1'/'0'.
QVariant BindValue(const QVariant &v);

// Converts a value for a column of the given type. ok is false when the value cannot be stored
// there (text that is not a number in a numeric column, a text that is not a date in a date column).
QVariant ForColumn(int adoType, const QVariant &v, bool *ok);

// The first table named after the top-level FROM of a SELECT, "" when there is none.
QString BaseTableOf(const QString &sql);
// Letters, digits and "_", not starting with a digit: safe to place in SQL text as a name.
bool IsIdentifier(const QString &name);

} // namespace SqlTypes
