// The shared row routines on one grid, driven headless.

#include "grid/grid_row_helpers.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One header row; columns: row number, Name, Qty, Sel (check box).
void makeGrid(FlexGrid &grid, int dataRows)
{
    // Quantities equal the row number, so three data rows hold 1, 2 and 3. With dataRows at 0 just
    // the header remains.
    grid.SetCols(4);
    grid.SetFixedCols(1);
    grid.SetRows(1 + dataRows);
    grid.SetFixedRows(1);
    grid.SetColKey(1, QStringLiteral("Name"));
    grid.SetColKey(2, QStringLiteral("Qty"));
    grid.SetColKey(3, QStringLiteral("Sel"));
    grid.SetColDataType(3, flex::TypeBoolean);
    for (int r = 1; r <= dataRows; ++r)
        grid.SetRowCells(r, 0, {QString::number(r), QStringLiteral("R%1").arg(r), QString::number(r), QStringLiteral("False")});
}

} // namespace

TEST(GridRowHelpers, ColumnSumsReadLeadingNumbers)
{
    FlexGrid grid;
    makeGrid(grid, 3);
    // The text is read up to the comma and counts as 1, not 1200.
    grid.SetTextMatrix(2, 2, QStringLiteral("1,200"));
    grid.SetIsSubtotal(3, true);
    // Row 3 is a subtotal and is left out: 1 + 1 = 2. The key is found whatever its case.
    EXPECT_EQ(mdlSystem::GridSumCol(grid, QStringLiteral("qty")), 2.0);
    // This sum takes the subtotal row in as well: 1 + 1 + 3 = 5.
    EXPECT_EQ(mdlSystem::GridSumColEx(grid, QStringLiteral("Qty")), 5.0);
    // An unknown column gives 0 rather than an error.
    EXPECT_EQ(mdlSystem::GridSumCol(grid, QStringLiteral("Missing")), 0.0);
}

TEST(GridRowHelpers, CheckColumnModes)
{
    // Row 1 starts checked and row 2 unchecked, so the four outcomes differ: all set, all cleared,
    // each flipped, and an unknown mode that leaves both alone. The mode's case does not matter.
    struct Case {
        const char *mode;
        QString row1, row2;
    };
    for (const Case &c : {Case{"SELALL", QStringLiteral("True"), QStringLiteral("True")},
                          Case{"unselall", QStringLiteral("False"), QStringLiteral("False")},
                          Case{"UnSel", QStringLiteral("False"), QStringLiteral("True")},
                          Case{"other", QStringLiteral("True"), QStringLiteral("False")}}) {
        SCOPED_TRACE(c.mode);
        FlexGrid grid;
        makeGrid(grid, 2);
        grid.SetTextMatrix(1, 3, QStringLiteral("True"));
        mdlSystem::SelectGridByCol(grid, QLatin1String(c.mode), QStringLiteral("Sel"));
        EXPECT_EQ(grid.TextMatrix(1, 3), c.row1);
        EXPECT_EQ(grid.TextMatrix(2, 3), c.row2);
    }
}

TEST(GridRowHelpers, InsertRowPositions)
{
    FlexGrid empty;
    makeGrid(empty, 0);
    EXPECT_EQ(mdlSystem::GridInsertRow(&empty, true), 1);
    EXPECT_EQ(empty.Rows(), 2);
    // No grid gives 0, which is the header's index in these grids and so cannot be mistaken for an
    // inserted row.
    EXPECT_EQ(mdlSystem::GridInsertRow(nullptr, true), 0);

    FlexGrid grid;
    makeGrid(grid, 5);
    grid.SetRowHeight(3, 600);
    grid.SetRow(3);
    // True inserts below the current row: from 3 the new row is 4, it becomes current and takes
    // over the height 600, and the old R4 moves down to 5.
    EXPECT_EQ(mdlSystem::GridInsertRow(&grid, true), 4);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.RowHeight(4), 600);
    EXPECT_EQ(grid.TextMatrix(5, 1), QStringLiteral("R4"));
    grid.SetRow(2);
    // False inserts at the current row's own place, so the result is 2 again.
    EXPECT_EQ(mdlSystem::GridInsertRow(&grid, false), 2);

    // A heading row in the tool-tip colour stays first.
    FlexGrid headed;
    makeGrid(headed, 2);
    headed.SetCell(flex::CellBackColor, 1, 1, 1, 3, FlexGrid::FromOleColor(0x80000018LL));
    // Below row 0 would be row 1, but the heading holds that place, so the new row lands at 2.
    headed.SetRow(0);
    EXPECT_EQ(mdlSystem::GridInsertRow(&headed, true), 2);
}

TEST(GridRowHelpers, HidingNeverTouchesColumnZero)
{
    FlexGrid grid;
    makeGrid(grid, 1);
    // Column 0 gets a key of its own, so that it stays visible because of its position and not
    // because the key was not found.
    grid.SetColKey(0, QStringLiteral("No"));
    mdlSystem::GridHideCol(grid, QStringLiteral("No"), true);
    mdlSystem::GridHideCol(grid, QStringLiteral("qty"), true);
    EXPECT_FALSE(grid.ColHidden(0));
    EXPECT_TRUE(grid.ColHidden(2));
}

TEST(GridRowHelpers, DeletingRowsAsksAndTakesSubtreesAlong)
{
    ui::ScriptedDialogs dialogs;
    FlexGrid grid;
    makeGrid(grid, 12);
    grid.SetSelectionMode(flex::SelectionListBox);
    // A grid that cannot be edited refuses before asking, even with a row selected.
    grid.SetEditable(flex::EditNone);
    grid.SetIsSelected(2, true);
    EXPECT_FALSE(mdlSystem::GridDeleteRows(grid, QString()));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    grid.SetEditable(flex::EditKeyboard);
    grid.SetRow(1);
    for (int r = 1; r <= 10; ++r)
        grid.SetIsSelected(r, true);
    // The answer is queued before the call that asks the question.
    dialogs.answerMessage(ui::vbNo);
    EXPECT_FALSE(mdlSystem::GridDeleteRows(grid, QString(), 1));
    EXPECT_EQ(grid.Rows(), 13);
    const QString asked = dialogs.lastMessage();
    // The question names rows by their text in column 1. Ten rows are selected, but the list stops
    // after the eighth and ends in dots.
    EXPECT_TRUE(asked.startsWith(QStringLiteral("删除下列行：") + QString(25, QLatin1Char(' ')) + QStringLiteral("\r\rR1\r")));
    EXPECT_TRUE(asked.endsWith(QStringLiteral("R8\r...\r"))) << asked.toStdString();

    // A node row goes with the rows under it.
    FlexGrid tree;
    makeGrid(tree, 0);
    tree.SetEditable(flex::EditKeyboard);
    tree.SetSelectionMode(flex::SelectionListBox);
    tree.SetRow(0);
    // In a grid with no data rows the first node lands right under the header, at row 1.
    const int top = mdlSystem::GridInsertRowAt(tree, flex::NodeLastChild);
    ASSERT_EQ(top, 1);
    tree.SetRow(top);
    // The third argument names the row the new one is placed against. The result is top, a child,
    // a grandchild and then a sibling of top: four rows and the header.
    const int child = mdlSystem::GridInsertRowAt(tree, flex::NodeLastChild, top);
    mdlSystem::GridInsertRowAt(tree, flex::NodeLastChild, child);
    mdlSystem::GridInsertRowAt(tree, flex::NodeNextSibling, top);
    ASSERT_EQ(tree.Rows(), 5);
    tree.SetRow(top);
    // Just the top node is selected; its child and grandchild must follow without being selected
    // themselves.
    tree.SetIsSelected(top, true);
    dialogs.answerMessage(ui::vbYes);
    EXPECT_TRUE(mdlSystem::GridDeleteRows(tree, QStringLiteral("删除？")));
    // Three of the five rows go, which leaves the header and the sibling.
    EXPECT_EQ(tree.Rows(), 2);
}

TEST(GridRowHelpers, SelectAllCoversGridsAndTextBoxes)
{
    FlexGrid grid;
    makeGrid(grid, 3);
    grid.SetSelectionMode(flex::SelectionListBox);
    mdlSystem::GridSelectAll(&grid);
    // The header is not counted among the selected rows.
    EXPECT_EQ(grid.SelectedRows(), 3);
    QLineEdit line(QStringLiteral("abc"));
    mdlSystem::GridSelectAll(&line);
    EXPECT_EQ(line.selectedText(), QStringLiteral("abc"));
}

TEST(GridRowHelpers, BackspaceAndPlainDeleteOpenAnEmptyEditor)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers shift;
        bool editing;
    };
    // Key 8 is backspace and 46 is delete. Delete with Shift held and an ordinary key such as 65
    // open no editor here.
    for (const Case &c : {Case{8, Qt::NoModifier, true}, Case{46, Qt::NoModifier, true},
                          Case{46, Qt::ShiftModifier, false}, Case{65, Qt::NoModifier, false}}) {
        SCOPED_TRACE(c.key);
        FlexGrid grid;
        makeGrid(grid, 2);
        grid.SetEditable(flex::EditKeyboardMouse);
        grid.resize(400, 200);
        // The current cell holds R1, so an empty edit text shows that the editor did not start
        // from the cell's content.
        grid.SetRow(1);
        grid.SetCol(1);
        mdlSystem::GridKeyPressNum(&grid, c.key, c.shift);
        EXPECT_EQ(grid.IsEditing(), c.editing);
        if (c.editing)
            EXPECT_EQ(grid.EditText(), QString());
    }
}
