#pragma once
// Goods master rows (Pub_CJB and the goods tables of other records) written from a goods line,
// and goods grids filled from a query, one goods line per row.

#include <QString>
#include <QVariant>

class DbTool;
class FlexGridModel;
class clsMtl;

namespace mdlMtl {

// Stores the line as the Pub_CJB row of its Code on gDbData: every column the line knows is
// overwritten with the line's value. Without such a row one is added under a new ID, which the
// line takes; with one, the row keeps its ID and the line takes it too. One transaction; a
// failure is logged ("clsMtl.AddEditMtl"), stores nothing and leaves the line's ID as it was.
void AddEditMtl(clsMtl &line);

// Stores ID (new rows only), CustomerID, Code, Name, ProductArea, XHType, GroupID, Unit, BuyPrice,
// SalePrice, CostPrice, JF, UpAmount, DefaultCK, Remark and AgioFlag of the line into the row of
// `table` (a plain table name with a Code column and an ID key) with the line's Code, adding the
// row when there is none; columns the table lacks are skipped. True when the row was written;
// false after a failure, which is logged ("clsMtl.AddEditRsMtl") and stores nothing.
bool AddEditRsMtl(clsMtl &line, const QString &table);

// Replaces the data rows of `grid` by the rows of `sql` on `db`, one stored goods line per row
// (IsSaved true, the row's data object, its cells written without the sums), with the progress
// shown in the status bar and the changes announced once at the end; the window then makes the
// first data row current.
// False when the query fails (logged) or gives no row; the grid then has no data rows.
bool LoadMtlRsToGrid(FlexGridModel &grid, DbTool &db, const QString &sql, const QVariantList &params = {});

// The goods window's list: replaces the data rows of `grid` by the rows of `sql` on `db`, cells by
// column key straight from the query, column 0 the row number. The rows carry no goods line; the
// window reads one by the row's ID when it needs it. Read forward only, so a list of 100,000
// goods costs little more than reading them. False when the query fails (logged).
bool LoadMtlListToGrid(FlexGridModel &grid, DbTool &db, const QString &sql, const QVariantList &params = {});

} // namespace mdlMtl
