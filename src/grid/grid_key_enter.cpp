/*
 * Turns Enter into a move within the grid, either by sending it an arrow or Home key or by setting
 * the cell and opening it for editing. GridKeyEnter first handles the end of a row, and only then
 * looks at the key of the current column.
 */
#include "grid/grid_key_enter.h"

#include "core/error_log.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"

#include <QApplication>
#include <QKeyEvent>

namespace mdlGridEx {

namespace {

// The keystroke goes to the grid, which handles it as if the user had pressed it.
void sendKey(FlexGrid &grid, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent returns after the grid has handled the key, so the caller can read the new
    // position at once.
    QApplication::sendEvent(&grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
}

void goToColumn(FlexGrid &grid, const QString &key)
{
    const int col = grid.ColIndex(key);
    // A grid without that column keeps its current cell.
    if (col <= 0)
        return;
    grid.SetCol(col);
    grid.ShowCell(grid.Row(), col);
    grid.EditCell();
}

void goToNextLine(FlexGrid &grid)
{
    // The bill keeps its line object with each row; the bill window attaches it when it edits the row.
    if (grid.Row() == grid.Rows() - 1)
        grid.SetRows(grid.Rows() + 1);
    // The row appended above makes this step valid on the last line too.
    grid.SetRow(grid.Row() + 1);
    if (grid.ColIndex(u"CLCode") > 0)
        goToColumn(grid, QStringLiteral("CLCode"));
}

} // namespace

void GridKeyEnter(FlexGrid &grid, int mode)
{
    try {
        if (mode == 2) {
            sendKey(grid, Qt::Key_Right);
            return;
        }
        if (mode != 0 && mode != 1)
            return;
        bool visibleRight = false;
        // Hidden columns do not count, so the row ends at the last column the user can see.
        for (int c = grid.Col() + 1; c < grid.Cols() && !visibleRight; ++c)
            visibleRight = !grid.ColHidden(c);
        if (!visibleRight) {
            sendKey(grid, Qt::Key_Home);
            if (grid.Row() < grid.Rows() - 1)
                sendKey(grid, Qt::Key_Down);
            return;
        }
        const QString key = grid.ColKey(grid.Col());
        // In mode 1 the cursor goes from CLCode to Amount to CJPrice and on to the next line; in
        // mode 0 Amount already leads there.
        if (key == QStringLiteral("CLCode"))
            goToColumn(grid, QStringLiteral("Amount"));
        else if (key == QStringLiteral("Amount") && mode == 1)
            goToColumn(grid, QStringLiteral("CJPrice"));
        else if (key == QStringLiteral("Amount") || key == QStringLiteral("CJPrice"))
            goToNextLine(grid);
        else
            sendKey(grid, Qt::Key_Right);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridKeyEnter"), QString(), e.Number, e.Text);
    }
}

} // namespace mdlGridEx
