#pragma once
// Filling a laid-out grid from SQL or a recordset: one row per record, cells bound to the fields
// whose names equal the column keys (any case).

#include <QString>
#include <QVariant>
#include <QVector>

class DbTool;
class FlexGrid;
class Recordset;

namespace mdlGridEx {

// Runs `strSql` on `db`, read-only, and loads the result. A failing (or writing) SQL leaves the grid untouched and writes
// one error-log line whose context begins "[数据库应该升级]".
void LoadGridBySQL(FlexGrid &grd, DbTool &db, const QString &strSql, bool blnClear = true, int lngLevel = 0,
                   bool blnNode = false);
// The same for a query with values bound to its "?" markers.
void LoadGridBySQL(FlexGrid &grd, DbTool &db, const QString &strSql, const QVariantList &params, bool blnClear = true,
                   int lngLevel = 0, bool blnNode = false);
// Loads `rs` from its first record (or, with a page size, the records of page `lngAbsolutePage`).
// blnNode marks the rows as outline nodes and shows no progress; lngInsert > 0 inserts the rows
// below the current row instead of appending them.
void LoadGridByRs(FlexGrid &grd, Recordset &rs, bool blnClear = true, int lngLevel = 0, bool blnNode = false,
                  int lngInsert = 0, int lngAbsolutePage = 0, int lngPageSize = 0);

// From the recordset's current record on, one row per distinct value of the first data column's
// field (the first record of each value); column 0 shows the row index. The recordset is left on
// its first record.
void LoadGridByRsEx(FlexGrid &grd, Recordset &rs, bool blnClear = true);

// Which field feeds each grid column (-1: the column is not bound); index = grid column.
QVector<int> BindColumns(const FlexGrid &grd, const Recordset &rs);
// A field's value as a cell shows it: Null empty, Booleans "True"/"False", numbers plain.
QString CellText(const QVariant &value);

} // namespace mdlGridEx
