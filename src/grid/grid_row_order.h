#pragma once
// Renumbering the data rows of a grid and storing the order in the rows' table.

#include <QString>

class DbTool;
class FlexGrid;
class Recordset;

namespace mdlGridEx {

// Column 0 of rows firstRow..lastRow (0: first data row / last row) receives the row number;
// with `save`, "OrderNo" of each row's table row (ID from the row data or the "ID" cell) is set
// to it, all rows in one transaction (joining the caller's). An empty table name takes the one
// kept with cell (1, 1). False (logged) when the table name is no plain name or a statement
// failed: then no row is stored (an enclosing transaction is doomed) and column 0 is left as it
// was.
bool RefreshOrderNo(FlexGrid &grid, int firstRow, int lastRow, bool save, DbTool *db, QString table);

// Writes the current record of `rs` into the bound cells of row `row` (Boolean columns as
// numbers: Null gives "0"); an empty recordset leaves the row as it is.
void RefreshGridRowByRs(FlexGrid *grid, Recordset &rs, int row);
// Removes the top-level rows of a tree grid that have no children, then renumbers column 0.
void GridDelNoChild(FlexGrid &grid);
// Moves the current row's node (2 up, 3 down, 4 to the top, 5 to the bottom) among its siblings
// and renumbers the rows between its old and new place (stored when `save`).
void ProcGridMove(FlexGrid &grid, int moveType, bool save, DbTool *db, const QString &table);
// Moves the current row to "first"/"top", "pre"/"up", "next"/"down" or "last"/"bottom" (any
// case), then writes every data row's index into its "OrderNo" cell and into the table by "ID".
// The rows are stored in one transaction; false (logged, nothing stored, the "OrderNo" cells
// as they were) when a row has no numeric ID, the grid lacks the columns or a statement fails.
bool GridGotoPos(FlexGrid &grid, const QString &position, DbTool &db, const QString &table);
// The same move without storing; column 0 is renumbered.
bool GridGotoPosEx(FlexGrid &grid, const QString &position);
// Column 0 of every data row shows its ordinal (from 1).
void GridSetRowNum(FlexGrid &grid);

// Stores OrderNo 1, 2, 3 … of the grid's rows (by "ID") in `table` of gDbData in the order of
// `field`, in one transaction; the grid's rows do not move. True when every row was renumbered,
// false (logged) with none renumbered otherwise.
bool UpdateOrderByField(FlexGrid *grid, const QString &table, const QString &field);

} // namespace mdlGridEx
