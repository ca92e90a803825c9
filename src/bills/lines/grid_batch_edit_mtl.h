#pragma once
// Batch edit of the goods lines of a bill: the bill's own save stores them.

#include <QString>

class FlexGrid;

namespace mdlGridEx {

// Asks (input dialog, batch-edit mode, remembered under `gridType`) for a column and a value, then
// BatchEditLines. Cancel changes nothing.
void GridBatchEditMtl(FlexGrid &grid, int gridType);

// Shows `text` in column `key` of every selected goods row and brings the row's line up to date
// from its cells; nothing is stored. A selected row without its line is logged and ends the edit
// there (its cell already shows the text). False when the grid has no such column or a row
// lacked its line.
bool BatchEditLines(FlexGrid &grid, const QString &key, const QString &text);

} // namespace mdlGridEx
