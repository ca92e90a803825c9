#pragma once
// The one place where a keyed line meets its row of a line grid. A grid bound to keyed lines
// (BindKeyedLines: a fee or voucher bill's lines) holds each row's line as the row's record, with
// its fee line: its cells only show it. Any other grid (a room grid) keeps the line as the row's
// cells after the fixed columns, each under its column's key, and the fee line as the row's object.

#include "bills/model/keyed_line.h"

#include <memory>

class clsFee;
class FlexGridModel;

namespace mdlLineGrid {

// Makes `grid` a grid of keyed lines (KeyedLineColumns): each row holds its line, and an entry in
// a row without one makes one.
void BindKeyedLines(FlexGridModel &grid);
// Whether `grid` holds its rows' keyed lines as records.
bool HoldsKeyedLines(const FlexGridModel &grid);

// Data row `row` of `grid` as a keyed line: its record, or (a row without one) its cells.
KeyedLine LineOfRow(const FlexGridModel &grid, int row);
// Every data row of `grid` (below its fixed rows), in grid order.
KeyedLines LinesOfGrid(const FlexGridModel &grid);
// The line's values into row `row`: each into the column at its place when that column has its
// key, else into the first column with its key; a key the grid lacks is passed over. The row
// takes the line's fee line when it has one. A grid holding keyed lines keeps the result as the
// row's record.
void WriteLine(FlexGridModel &grid, int row, const KeyedLine &line);

// The fee line row `row` carries (null: none yet), and a new one for it.
std::shared_ptr<clsFee> RowFee(const FlexGridModel &grid, int row);
void SetRowFee(FlexGridModel &grid, int row, std::shared_ptr<clsFee> fee);

} // namespace mdlLineGrid
