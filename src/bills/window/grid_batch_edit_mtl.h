#pragma once
// Batch edit of the goods lines of a bill: the column and the entry the user chooses.

#include <QString>

class FlexGrid;

namespace mdlGridEx {

// Asks (input dialog, batch-edit mode, remembered under `gridType`) for a column of `grid` and a
// value: its key into `key`, the value into `text`. False on Cancel.
bool GridBatchEditMtl(FlexGrid &grid, int gridType, QString &key, QString &text);

} // namespace mdlGridEx
