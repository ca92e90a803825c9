#pragma once
// The per-unit codes scanned for a bill's goods lines, listed in the detail grid one row per code
// ("CLCode" the goods, "Amount" the quantity the code stands for): the quantity of a goods line is
// the sum of the quantities of its codes.

#include <QString>

class FlexGrid;

namespace mdlLineEdit {

// An entry in a detail cell: an "Amount" entry sets the quantity of its goods line from all the
// codes of that goods (the cell shows the entered text itself).
void DetailValidateEdit(FlexGrid &detail, FlexGrid &lines, int row, int col, const QString &text);

// The first line of goods `code` (exact, with case) takes the sum of the "Amount" cells of the
// detail rows of that goods, hidden rows included, and its row is rewritten. Nothing when no line
// holds the goods or the detail grid lacks the columns. The bill totals are left to the next recount.
void UpdateMtlAmountByDetail(const FlexGrid &detail, FlexGrid &lines, const QString &code);

} // namespace mdlLineEdit
