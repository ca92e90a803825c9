#pragma once
// Moves the mouse over a cell of a grid, as a user does before a double-click: the grid's mouse
// row and column then name that cell (handlers that ask where the pointer is see it there).

#include "platform/grid/flexgrid.h"

#include <QApplication>
#include <QMouseEvent>

namespace testkit {

// Row `row` (a grid row, fixed rows counted) becomes current and the pointer rests on its cell in
// column `col`; false when the grid does not report the pointer there.
inline bool PointAtCell(FlexGrid &grid, int row, int col)
{
    grid.SetRow(row);
    const QModelIndex cell = grid.model()->index(row - grid.FixedRows(), col);
    grid.scrollTo(cell);
    const QPointF at(grid.visualRect(cell).center());
    QMouseEvent move(QEvent::MouseMove, at, grid.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    return grid.MouseCol() == col && grid.MouseRow() == row;
}

} // namespace testkit
