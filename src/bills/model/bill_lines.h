#pragma once
// The lines of one bill as the engine posts them: shared with the rows of the window's grid, so
// what the save writes into a line (its new ID, its order number, its cost) shows there as well.

#include <memory>
#include <vector>

class FlexGridModel;
class clsFee;
class clsMtl;

using MtlLines = std::vector<std::shared_ptr<clsMtl>>;
using FeeLines = std::vector<std::shared_ptr<clsFee>>;

namespace mdlMtl {

// The goods lines of a bill's grid, tidied once before a save. Bottom to top, a row without its
// line object is read from its cells (UpdateGridRowToMtl) and given a new line that will draw a
// new ID (ID -1, unless a cell names one); rows without goods code and name, and rows of quantity
// 0 when the grid has a column keyed "Amount", are removed from the grid. The lines of the rows
// left, top to bottom.
MtlLines TidyGridLines(FlexGridModel &grid);

} // namespace mdlMtl
