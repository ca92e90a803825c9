#pragma once
// Writing a goods line into a row of a goods grid. The grid's column keys decide which members
// show (a key the grid lacks is skipped, column 0 always holds the line number); every cell is
// plain text, the decimals the user sees come from the column format.

#include <memory>

class FlexGridModel;
class clsMtl;

namespace mdlMtl {

// Makes `line` the row's data object (the object itself, shared), writes the line number into
// column 0, every member that has a column, and paints the row's marks: columns 0 to 3 green for
// a line not stored yet, button-shadow grey for a cancelled line or a negative quantity, the whole
// row green for an edited line. With `tail` true UpdateTailGridByRow follows. False for a null
// line (the grid is untouched) or when an error ended the routine (logged); a cell beyond the
// grid is skipped.
bool UpdateMtlToGrid(FlexGridModel &grid, const std::shared_ptr<clsMtl> &line, int row, bool tail);

// Rewrites the quantity, unit, price, money and expiry columns of `row` from the row's goods line:
// splits the quantity into units when the grid has a UBAmount column, rounds Price to 4 and
// SumCess / SumP to glngMoneyLen decimals, and recomputes ExpDate from a batch number that begins
// with a yyyymmdd date plus UseDate months (cleared before 1901-01-01). Errors are logged with the
// row and end the routine.
void UpdateTailGridByRow(FlexGridModel &grid, int row);

} // namespace mdlMtl
