#pragma once
// Marking list records: the mark is stored per record in the column MarkF of the list's table
// (1 marked, 0 or Null not) and shown as the mark picture in the row's column 0.

#include <QString>

class DbTool;
class FlexGrid;

namespace mdlGridEx {

// Toggles the stored mark of each selected row's record (by ID: the row data when it holds one,
// else the "ID" cell) and shows the stored state. Nothing on a table without MarkF.
void ReloadGridRowByID(FlexGrid &grid, DbTool &db, const QString &table);
// Removes every mark picture and clears MarkF of every record of the table, shown or not.
void ClearMarkF(FlexGrid &grid, DbTool &db, const QString &table);
// Makes the nearest marked row above (direction 1) or below (2) the current row current; the
// current row stays when there is none.
void GridSetRow(FlexGrid &grid, int direction);

} // namespace mdlGridEx
