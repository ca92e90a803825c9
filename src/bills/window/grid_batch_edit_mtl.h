#pragma once
// Batch edit of the goods lines of a bill's grid: the bill's own save stores them.

#include <QString>

class FlexGrid;

namespace mdlGridEx {

// Asks (input dialog, batch-edit mode, remembered under `gridType`) for a column and a value, then
// BatchEditLines. Cancel changes nothing.
void GridBatchEditMtl(FlexGrid &grid, int gridType);

// Shows `text` in column `key` of every selected goods row: the rows' lines take it
// (mdlLineEdit::BatchEditLines), a column that shows no member of a line takes it as text.
// Nothing is stored. A selected row without its line is logged and ends the edit there. False
// when the grid has no such column or a row lacked its line.
bool BatchEditLines(FlexGrid &grid, const QString &key, const QString &text);

} // namespace mdlGridEx
