#pragma once
// The one place where a keyed line meets its row of a line grid: the row's cells after the fixed
// columns, each under its column's key, and the fee line the row carries.

#include "bills/model/keyed_line.h"

class FlexGridModel;

namespace mdlLineGrid {

// Data row `row` of `grid` as a keyed line.
KeyedLine LineOfRow(const FlexGridModel &grid, int row);
// Every data row of `grid` (below its fixed rows), in grid order.
KeyedLines LinesOfGrid(const FlexGridModel &grid);
// The line's values into row `row`: each into the column at its place when that column has its
// key, else into the first column with its key; a key the grid lacks is passed over. The row
// takes the line's fee line when it has one.
void WriteLine(FlexGridModel &grid, int row, const KeyedLine &line);

} // namespace mdlLineGrid
