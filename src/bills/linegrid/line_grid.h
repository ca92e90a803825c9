#pragma once
// Goods lines in a grid: a row shows its line through the goods columns (MtlColumns), so the grid
// holds the lines themselves and no text copy of them. These routines attach lines to rows, make
// a row's line when it has none, announce a changed line and collect the lines of a bill's grid.

#include "bills/model/bill_lines.h"

#include <QStringList>

#include <memory>

class FlexGridModel;
class clsMtl;

namespace mdlMtl {

// Makes `line` the row's line (the object itself, shared): the grid binds the goods columns first
// when it has not, column 0 gets the line number, and the row's marks are painted: columns 0 to 3
// green for a line not stored yet, button-shadow grey for a cancelled line or a negative
// quantity, the whole row green for an edited line (a colour once painted stays until the owner
// clears it). With `tail` the line's tail rules run (UpdateTailGridByRow). False for a null line
// (the grid is untouched); a row beyond the grid is passed over.
bool UpdateMtlToGrid(FlexGridModel &grid, const std::shared_ptr<clsMtl> &line, int row, bool tail);

// Makes `grid` a grid of goods lines: every row is a line, and typing into an empty row makes
// its line. The keys of its columns that name no member of a line (they keep plain text).
QStringList BindGoodsLines(FlexGridModel &grid);

// The row's line; a row without one gets a new, empty line (ID -1) first.
std::shared_ptr<clsMtl> RowLine(FlexGridModel &grid, int row);

// After a routine changed the row's line: the quantity is split into the auxiliary units again
// when the grid shows the rest in the base unit, the expiry date follows a dated batch number,
// and the row shows the line. A row without a line is passed over.
void UpdateTailGridByRow(FlexGridModel &grid, int row);

// The lines of the rows that carry one, top to bottom.
MtlLines GridLines(const FlexGridModel &grid);

// The goods lines of a bill's grid, tidied once before a save. Bottom to top, rows without goods
// code and name, and rows of quantity 0 when the grid has a column keyed "Amount", are removed
// from the grid. The lines of the rows left, top to bottom, each at its row's position.
MtlLines TidyGridLines(FlexGridModel &grid);

} // namespace mdlMtl
