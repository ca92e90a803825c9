#pragma once
// The two-pane selection of the bill window: selected rows of a pick grid move into the chosen
// grid (">>") and back ("<<"), matching columns by key.

#include <QList>
#include <QPair>

class FlexGrid;

namespace mdlSystem {

// Appends the selected pick rows (leaf rows of an outline, or every row with `all`) to the
// chosen grid, each remembering its pick row in the cell data of its column 1, and hides the
// pick rows (or removes them with `remove`). A code the chosen grid holds already shows that row
// again instead.
void GridSelSrcToDst(FlexGrid &pick, FlexGrid &chosen, bool all, bool remove);
// Removes the selected chosen rows and shows their pick rows again.
void GridSelSrcToDstEx(FlexGrid &chosen, FlexGrid &pick);

// The columns of `src` (from FixedCols on) whose key `dst` has at an index above 0, as pairs of
// source and destination index.
QList<QPair<int, int>> MatchingColumns(const FlexGrid &src, const FlexGrid &dst);
// The selected rows of a grid in selection order.
QList<int> SelectedRowList(const FlexGrid &grid);

} // namespace mdlSystem
