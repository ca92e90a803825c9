#pragma once
// Running a statement the Qt SQLite driver has prepared straight through sqlite3: values bound as
// the driver binds them, texts handed over as UTF-8 (the driver passes UTF-16, which SQLite then
// converts character by character), and column values read into the QVariant types the driver
// gives, so that callers see the same values whichever way a statement ran.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3_stmt;

namespace SqliteDirect {

// Binds `params` to `stmt` (reset first). Only plain values are taken after SqlTypes::BindValue
// (null, whole numbers, floating-point numbers, texts); with any other nothing is bound and the
// return is false. `texts` keeps the bound texts alive until the statement is reset; *rc is
// SQLite's result of the binding.
bool Bind(sqlite3_stmt *stmt, const QVariantList &params, std::vector<QByteArray> &texts, int *rc);
// The value of column `i` of the current row: a whole number as qlonglong, a floating-point number
// as double, a text as QString, bytes as QByteArray, null as a null QString.
QVariant Value(sqlite3_stmt *stmt, int i);
// The name of column `i` as the driver describes it (without double quotes).
QString ColumnName(sqlite3_stmt *stmt, int i);
// Resets the statement and lets go of its bound values.
void Release(sqlite3_stmt *stmt);

} // namespace SqliteDirect
