#pragma once
// Shared routines on one grid of a window: select all, select the rows under outline nodes, set a
// check-box column, sum a column, open the editor on Backspace/Delete, insert rows and node rows,
// hide a column and remove the selected rows after a confirmation (from the grid only).

#include <QList>
#include <QString>
#include <QVariant>
#include <Qt>

class DbTool;
class FlexGrid;
class QWidget;

namespace mdlSystem {

// A grid selects every data cell (when selection is allowed); a line or text edit all its text.
void GridSelectAll(QWidget *control);
// Gives every descendant of each selected node row the selection flag `select`.
void GridSelChildRows(FlexGrid &grid, bool select);
void GridSelNodeChildren(FlexGrid &grid, int row, bool select);
// mode "selall" / "unselall" / "unsel" (any case) on the check-box column `key` of every data row.
void SelectGridByCol(FlexGrid &grid, const QString &mode, const QString &key);
// Sum of the leading numbers of column `key` over the data rows; GridSumCol leaves node rows out.
double GridSumCol(const FlexGrid &grid, const QString &key);
double GridSumColEx(const FlexGrid &grid, const QString &key);
// Backspace (key code 8), or Delete (46) without a modifier, opens the current cell's editor with
// its text cleared. The codes are the numeric ones of the keyboard, not Qt's.
void GridKeyPressNum(QWidget *control, int keyCode, Qt::KeyboardModifiers shift);
// The same for a grid's KeyDown, which hands over Qt key codes: Backspace, or Delete without Shift,
// Control or Alt (a keypad Delete too), opens the editor cleared; every other key is left alone.
void GridKeyDownClear(QWidget *control, int key, Qt::KeyboardModifiers shift);
// Inserts an empty row after (or at) the current row and makes it current; returns its number.
int GridInsertRow(FlexGrid *grid, bool after);
// Adds a node row in `relation` to the node of `row` (0: the current row); returns its number.
int GridInsertRowAt(FlexGrid &grid, int relation, int row = 0);
// Adds a record (next ID, OrderNo row + 1, `field` = `value` when a field is named) to `table`
// and shows it as a node row in `relation` to `row` (0: the current row); returns the new row.
// Throws VbError when the table cannot be opened.
int GridFillFromTable(FlexGrid &grid, int relation, DbTool &db, const QString &table, const QString &field,
                      const QVariant &value, int row = 0);
// Hides or shows column `key`; column 0 never changes.
void GridHideCol(FlexGrid &grid, const QString &key, bool hide);
// Asks, then removes the selected rows and the rows under selected node rows. `listCol` 0 lists
// whole rows. True when rows were removed.
bool GridDeleteRows(FlexGrid &grid, const QString &caption, int listCol = 0);
// The question alone, for an owner that removes the rows' records itself: the selected rows and
// the rows under selected node rows (now selected too), top to bottom, when the user agrees;
// none when he does not, nor without an editable grid, a selection or a current data row (then
// he is told to pick one).
QList<int> GridAskDeleteRows(FlexGrid &grid, const QString &caption, int listCol = 0);

} // namespace mdlSystem
