#pragma once
// Where Enter takes the user in a grid of goods lines ("CLCode", "Amount", "CJPrice").

class FlexGrid;

namespace mdlGridEx {

// mode 0: code → quantity → next line's code; 1: code → quantity → price → next line's code;
// 2: next column; anything else: nothing. The last visible column goes to the start of the next
// row; Enter on the last line appends an empty line.
void GridKeyEnter(FlexGrid &grid, int mode);

} // namespace mdlGridEx
