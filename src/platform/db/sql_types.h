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
QVariant BindValue(QVariant v);
// Whether BindValue hands a value of this type (QVariant::typeId) on in another form; every other
// value it hands on as it is, so a caller binding many values can pass those by.
bool BindsInOtherForm(int typeId);
// What reading `v` back from a column of that type would give, without reading it: the bound
// form stored the way the engine stores it (dbType 0 = SQLite, 1 = PostgreSQL), then FromStorage.
// A row set that inserts a row keeps this in memory instead of fetching the row again.
QVariant StoredForm(int dbType, int adoType, const QVariant &v);
// A column default as the catalogue spells it ("0", "''", "'a''b'::citext", "(1)", "NULL"), as a
// value: a number or a text; null for no default. `constant` is false when the default is not a
// constant (a function, a sequence, an expression) and only the engine knows its value.
QVariant DefaultConstant(const QString &expression, bool *constant);

// Converts a value for a column of the given type. ok is false when the value cannot be stored
// there (text that is not a number in a numeric column, a text that is not a date in a date column).
QVariant ForColumn(int adoType, QVariant v, bool *ok);

// The first table named after the top-level FROM of a SELECT, "" when there is none.
QString BaseTableOf(const QString &sql);
// A table or column name by the one rule of SqlName (platform/db/sql_name.h).
bool IsIdentifier(const QString &name);

} // namespace SqlTypes
