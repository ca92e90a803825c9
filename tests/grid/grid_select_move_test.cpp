// The two-pane selection: rows move into the chosen grid and back, matched by column key.
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "grid/grid_select_move.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds small keyed grids and moves selected rows from a pick grid to a chosen grid and back.
// Each grid has a header row and an unkeyed column 0, so the first text of rows[0] lands in cell
// (1, 1). Moved rows are either hidden in the pick grid or removed from it.
std::unique_ptr<FlexGrid> gridOf(std::initializer_list<const char *> keys, const std::vector<QStringList> &rows)
{
    auto grid = std::make_unique<FlexGrid>();
    grid->SetCols(int(keys.size()) + 1);
    grid->SetRows(int(rows.size()) + 1);
    grid->SetFixedRows(1);
    int col = 1;
    for (const char *key : keys)
        grid->SetColKey(col++, QString::fromLatin1(key));
    for (int r = 0; r < int(rows.size()); ++r)
        grid->SetRowCells(r + 1, 1, rows[r]);
    return grid;
}

TEST(GridSelectMove, RowsMoveOverAndBack)
{
    auto pick = gridOf({"Code", "Name", "Price"}, {{"A1", "甲", "1"}, {"B2", "乙", "2"}, {"C3", "丙", "3"}});
    // The columns stand in reverse order, so Code is column 2 here; copying by position would swap
    // the texts.
    auto chosen = gridOf({"Name", "Code"}, {});
    pick->SetIsSelected(1, true);
    pick->SetIsSelected(3, true);
    mdlSystem::GridSelSrcToDst(*pick, *chosen, true, false);
    ASSERT_EQ(chosen->Rows(), 3);
    // walked from the last selected row
    EXPECT_EQ(chosen->TextMatrix(1, 2), QStringLiteral("C3"));
    EXPECT_EQ(chosen->TextMatrix(1, 1), QStringLiteral("丙"));
    EXPECT_EQ(chosen->TextMatrix(2, 2), QStringLiteral("A1"));
    // The chosen row keeps the number of its pick row as cell data: A1 came from row 1.
    EXPECT_EQ(chosen->Cell(flex::CellData, 2, 1).toInt(), 1);
    EXPECT_TRUE(pick->RowHidden(1));
    EXPECT_TRUE(pick->RowHidden(3));
    EXPECT_FALSE(pick->RowHidden(2));

    // a code already chosen, in a hidden row: shown again, nothing added
    chosen->SetRowHidden(1, true);
    pick->SetIsSelected(1, false);
    pick->SetIsSelected(3, true);
    mdlSystem::GridSelSrcToDst(*pick, *chosen, true, false);
    EXPECT_EQ(chosen->Rows(), 3);
    EXPECT_FALSE(chosen->RowHidden(1));

    // back: the chosen row goes, its pick row shows again
    chosen->SetIsSelected(2, true);
    mdlSystem::GridSelSrcToDstEx(*chosen, *pick);
    EXPECT_EQ(chosen->Rows(), 2);
    EXPECT_FALSE(pick->RowHidden(1));
    // C3 is still chosen, so its pick row stays hidden.
    EXPECT_TRUE(pick->RowHidden(3));
}

TEST(GridSelectMove, WithoutAllOnlyLeavesMoveAndAreRemoved)
{
    auto pick = gridOf({"Code"}, {{"G"}, {"A1"}});
    pick->SetRowOutlineLevel(1, 0);
    pick->SetRowOutlineLevel(2, 1);
    auto chosen = gridOf({"Code"}, {});
    pick->SetIsSelected(1, true);
    pick->SetIsSelected(2, true);
    // G is selected too, but it has a child row and is passed over. The moved A1 is deleted from
    // the pick grid, which leaves the header and G.
    mdlSystem::GridSelSrcToDst(*pick, *chosen, false, true);
    ASSERT_EQ(chosen->Rows(), 2);
    EXPECT_EQ(chosen->TextMatrix(1, 1), QStringLiteral("A1"));
    ASSERT_EQ(pick->Rows(), 2);
    EXPECT_EQ(pick->TextMatrix(1, 1), QStringLiteral("G"));
}

} // namespace
