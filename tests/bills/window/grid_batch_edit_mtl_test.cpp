// Batch edit of a bill's goods lines: the cells and the lines change, nothing is stored.

#include "bills/model/cls_mtl.h"
#include "bills/window/grid_batch_edit_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "platform/grid/flexgrid.h"
#include "testkit/testkit.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GridBatchEditMtl, SelectedLinesTakeTheValueUntilALineIsMissing)
{
    testkit::ProgramFolder program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Log")));
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetFixedRows(1);
    grid.SetRows(5);
    grid.SetColKey(1, QStringLiteral("CLCode"));
    grid.SetColKey(2, QStringLiteral("Amount"));
    grid.SetSelectionMode(flex::SelectionListBox);
    std::vector<std::shared_ptr<clsMtl>> lines;
    for (int r = 1; r <= 4; ++r) {
        grid.SetTextMatrix(r, 1, QStringLiteral("G%1").arg(r));
        grid.SetTextMatrix(r, 2, QStringLiteral("1"));
        auto line = std::make_shared<clsMtl>();
        line->Code = QStringLiteral("G%1").arg(r);
        line->SetAmount(1);
        lines.push_back(line);
        if (r != 3) // row 3 lost its line
            mdlMtl::AttachLine(grid.Model(), line, r, false);
    }
    for (const int r : {1, 2})
        grid.SetIsSelected(r, true);
    EXPECT_TRUE(mdlGridEx::BatchEditLines(grid, QStringLiteral("Amount"), QStringLiteral("5")));
    EXPECT_DOUBLE_EQ(lines[0]->Amount(), 5);
    EXPECT_DOUBLE_EQ(lines[1]->Amount(), 5);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(lines[3]->Amount(), 1);

    // Rows 2 to 4: row 3 ends the edit and keeps its cell; row 4 is not reached.
    for (const int r : {2, 3, 4})
        grid.SetIsSelected(r, true);
    grid.SetIsSelected(1, false);
    EXPECT_FALSE(mdlGridEx::BatchEditLines(grid, QStringLiteral("Amount"), QStringLiteral("8")));
    EXPECT_DOUBLE_EQ(lines[1]->Amount(), 8);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("8"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(lines[3]->Amount(), 1);
    EXPECT_TRUE(program.log().contains(QStringLiteral("GridBatchEditMtl")));

    // A column the grid lacks changes nothing.
    EXPECT_FALSE(mdlGridEx::BatchEditLines(grid, QStringLiteral("Price"), QStringLiteral("9")));
}

} // namespace
