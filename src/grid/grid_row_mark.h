#pragma once
// The mark picture in column 0 of a list row (records the user has marked).

class FlexGrid;
class QPixmap;

namespace mdlGridEx {

// lMode 1 puts the mark picture into cell (lRow, 0); any other mode removes the cell's picture.
// A row outside the grid changes nothing.
void SetGridRowMark(FlexGrid &grid, int lRow, int lMode);

// The mark picture: a small red flag.
const QPixmap &RowMarkPicture();

} // namespace mdlGridEx
