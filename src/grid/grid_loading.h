#pragma once
// Filling a laid-out grid from SQL or a recordset: one row per record, cells bound to the fields
// whose names equal the column keys (any case).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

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

// One column of a paged result's order: the result's field and its direction.
struct PageKey {
    QString Field;
    bool Descending = false;
};

// A result read into the grid a page at a time. Sql must order its rows completely (ties broken
// by a unique key): without Keys every page is the same statement with a LIMIT and an OFFSET, so
// a page read later begins where the one before it ended.
struct PagedQuery {
    QString Sql;
    QVariantList Values;
    // The same rows without their order, for statements over the whole result (its totals);
    // empty: Sql. It takes the same values.
    QString Unordered;
    // Sql's order as the result's fields, the last one unique (the ID). With them each page is
    // read from Unordered in that order, the next one starting after the last row read, so a row
    // another user adds or removes meanwhile neither repeats nor pushes another off a page.
    QVector<PageKey> Keys;
    int FirstPage = 200;
    // Runs on the rows first..last of every page as it comes in (colours, computed cells).
    std::function<void(FlexGrid &grd, int first, int last)> OnRows;
};

// What the first page found.
struct PagedStart {
    bool Ok = false;   // false: the statement failed (the grid empty; the caller says so)
    bool More = false; // rows may still follow the first page
    QString Error;
    QStringList Fields;     // the statement's columns, as the engine names them
    QVector<bool> Numeric;  // per field: the engine gives a number
    // The field of that name (any case); -1 when there is none.
    int Field(const QString &name) const;
};

// Empties the grid, loads the first page of `q` and leaves the rest to come as the grid scrolls
// to its end or as soon as anything needs every row (FlexGrid::Rows, sorting, finding, printing,
// exporting; FlexGridModel::SetRowSource). Each later page is read by its own statement, read-only,
// on `db`; nothing is read once the connection is gone. The row numbers and the width of column
// 0 are those LoadGridByRs gives.
PagedStart LoadGridPaged(FlexGrid &grd, DbTool &db, const PagedQuery &q);

// Which field feeds each grid column (-1: the column is not bound); index = grid column.
QVector<int> BindColumns(const FlexGrid &grd, const Recordset &rs);
// A field's value as a cell shows it: Null empty, Booleans "True"/"False", numbers plain.
QString CellText(const QVariant &value);

} // namespace mdlGridEx
