// Where Enter takes the user in a grid of goods lines.

#include "grid/grid_key_enter.h"
#include "platform/grid/flexgrid.h"

#include <gtest/gtest.h>

namespace {

// Columns: row number, CLCode, Name, Amount, CJPrice (optional), Remark; three lines.
void makeGrid(FlexGrid &grid, bool withPrice)
{
    // Name lies between CLCode and Amount so that a jump over it can be told from a step to the
    // next column. Remark is column 5 with the price column and column 4 without it.
    QStringList keys{QString(), QStringLiteral("CLCode"), QStringLiteral("Name"), QStringLiteral("Amount")};
    if (withPrice)
        keys.append(QStringLiteral("CJPrice"));
    keys.append(QStringLiteral("Remark"));
    grid.SetCols(int(keys.size()));
    grid.SetFixedCols(1);
    grid.SetRows(4);
    grid.SetFixedRows(1);
    for (int c = 1; c < keys.size(); ++c)
        grid.SetColKey(c, keys.at(c));
    grid.SetEditable(flex::EditKeyboardMouse);
    grid.resize(600, 300);
}

} // namespace

TEST(GridKeyEnter, EnterMovesAlongTheLine)
{
    struct Case {
        int mode;
        bool withPrice;
        int row;
        QString from;
        int rowAfter;
        QString toKey;
        int rowsAfter;
    };
    // Mode 0 goes from CLCode to Amount and on to CLCode of the next line; from Amount in the last
    // line it adds a line, so 4 rows become 5, while from Remark there it only returns to CLCode.
    // Mode 1 puts CJPrice after Amount and stays on Amount if that column is absent. Mode 2 takes
    // the next column, and mode 3 stays put.
    const Case cases[] = {
        {0, true, 1, QStringLiteral("CLCode"), 1, QStringLiteral("Amount"), 4},
        {0, true, 1, QStringLiteral("Amount"), 2, QStringLiteral("CLCode"), 4},
        {0, true, 3, QStringLiteral("Amount"), 4, QStringLiteral("CLCode"), 5},
        {1, true, 1, QStringLiteral("Amount"), 1, QStringLiteral("CJPrice"), 4},
        {1, true, 2, QStringLiteral("CJPrice"), 3, QStringLiteral("CLCode"), 4},
        {1, false, 1, QStringLiteral("Amount"), 1, QStringLiteral("Amount"), 4},
        {0, true, 1, QStringLiteral("Name"), 1, QStringLiteral("Amount"), 4},
        {2, true, 1, QStringLiteral("CLCode"), 1, QStringLiteral("Name"), 4},
        {3, true, 1, QStringLiteral("CLCode"), 1, QStringLiteral("CLCode"), 4},
        {0, true, 1, QStringLiteral("Remark"), 2, QStringLiteral("CLCode"), 4},
        {0, true, 3, QStringLiteral("Remark"), 3, QStringLiteral("CLCode"), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 from %2 row %3").arg(c.mode).arg(c.from).arg(c.row).toStdString());
        // Enter can add a line, so every case starts from a new grid.
        FlexGrid grid;
        makeGrid(grid, c.withPrice);
        grid.SetRow(c.row);
        // The column is looked up by key because its position depends on whether the grid has a
        // price column.
        grid.SetCol(grid.ColIndex(c.from));
        mdlGridEx::GridKeyEnter(grid, c.mode);
        if (grid.IsEditing())
            grid.SetEditText(QString());
        EXPECT_EQ(grid.Row(), c.rowAfter);
        EXPECT_EQ(grid.ColKey(grid.Col()), c.toKey);
        EXPECT_EQ(grid.Rows(), c.rowsAfter);
    }
}
