#pragma once
// Lists of bound values that a statement joins, updates or inserts from (one row per goods or
// stock row of a bill, say), written the same for both engines.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ValueLists {

// "(CAST(? AS t1), CAST(? AS t2), …), …" for `rows` rows of the given column types; the engines
// name its columns column1, column2, …. The casts make PostgreSQL type the values (and compare
// CITEXT codes without case, as the columns they meet do); SQLite takes them as affinities.
QString ValueRows(qsizetype rows, const QStringList &types);

// How many rows a list of `rows` values is sent as: the next power of two, so that a statement
// keeps a few texts (and prepared statements) whatever the size of the bill.
qsizetype PaddedRows(qsizetype rows);

// Appends to `params` the NULL values of the rows that pad `rows` rows of `columns` values to
// PaddedRows(rows). A padding row matches no row in a join or update; statements that insert
// from the list leave out rows whose first value is NULL.
void PadRows(QVariantList &params, qsizetype rows, int columns);

} // namespace ValueLists
