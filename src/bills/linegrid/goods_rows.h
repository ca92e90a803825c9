#pragma once
// Goods grids filled from a query or from bills of materials, and the loop check of a component
// grid: the grid-side routines over the goods records and their stored rows.

#include <QString>
#include <QVariant>

class DbTool;
class FlexGridModel;
class clsMtl;

namespace mdlMtl {

// Replaces the data rows of `grid` by the rows of `sql` on `db`, one stored goods line per row
// (IsSaved true, attached to its row), with the progress shown in the status bar and the changes
// announced once at the end; the window then makes the first data row current.
// False when the query fails (logged) or gives no row; the grid then has no data rows.
bool LoadMtlRsToGrid(FlexGridModel &grid, DbTool &db, const QString &sql, const QVariantList &params = {});

// The goods window's list: replaces the data rows of `grid` by the rows of `sql` on `db`, cells by
// column key straight from the query, column 0 the row number. The rows carry no goods line; the
// window reads one by the row's ID when it needs it. Read forward only, so a list of 100,000
// goods costs little more than reading them. False when the query fails (logged).
bool LoadMtlListToGrid(FlexGridModel &grid, DbTool &db, const QString &sql, const QVariantList &params = {});

// The loop check of the component grid (codes in column "Code"): false after saying the loops
// followed by "该物料清单存在循环引用问题！".
bool IsValidBOM(DbTool &db, const FlexGridModel &grid, const QString &parentCode);

// Replaces, in a bill's line grid, every line whose goods has a bill of materials by its
// components, appended after the remaining lines in row order. One level only.
void ExpandBOM(DbTool &db, FlexGridModel &grid);

// Fills the line grid with the components of one goods line (IDs -1, -2, ...); a goods without
// components leaves the grid as it was.
void ExpandBOMEx(DbTool &db, FlexGridModel &grid, const clsMtl &line);

} // namespace mdlMtl
