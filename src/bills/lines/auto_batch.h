#pragma once
// Batch numbers for every goods line of a bill: counting on from the greatest batch number the
// other bills of the same bill type carry.

#include <QString>

class FlexGrid;

namespace mdlLineEdit {

// Gives the lines of the grid, top to bottom, the batch numbers after the greatest batch number
// (in text order) on the lines of the other bills of `orderType` (an empty or missing one counts
// as 0), eight digits with leading zeros; the "PiHao" cells show them. The bill's own lines do not
// count, so running it twice gives the same numbers; rows without a line are skipped. False with
// `why` when that greatest number is not numeric (then no line changes).
bool ProcAutoPiHao(FlexGrid &grid, int orderType, const QString &billCode, QString &why);

} // namespace mdlLineEdit
