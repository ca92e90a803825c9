// The mark picture of a list row.

#include "grid/grid_row_mark.h"
#include "platform/grid/flexgrid.h"

#include <QPixmap>
#include <gtest/gtest.h>

// Sets marks through SetGridRowMark and reads them back as the picture in column 0: mode 1 puts
// the one shared picture there, while 0, 2 and -1 take it away.
TEST(GridRowMark, ModeOneMarksAnyOtherModeClearsAndOutsideRowsAreIgnored)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(3);
    const auto picture = [&grid](int row) { return grid.Cell(flex::CellPicture, row, 0).value<QPixmap>(); };

    mdlGridEx::SetGridRowMark(grid, 1, 1);
    EXPECT_FALSE(picture(1).isNull());
    EXPECT_EQ(picture(1).cacheKey(), mdlGridEx::RowMarkPicture().cacheKey());
    EXPECT_TRUE(picture(2).isNull());

    for (const int mode : {0, 2, -1}) {
        // Marked afresh each round, so the clearing is proved for each mode, not just the first.
        mdlGridEx::SetGridRowMark(grid, 1, 1);
        mdlGridEx::SetGridRowMark(grid, 1, mode);
        EXPECT_TRUE(picture(1).isNull()) << mode;
    }
    mdlGridEx::SetGridRowMark(grid, 3, 1);
    mdlGridEx::SetGridRowMark(grid, -1, 1);
    EXPECT_EQ(grid.Rows(), 3);
}
