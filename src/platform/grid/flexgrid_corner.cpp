/*
 * Draws the captions over the frozen columns and passes mouse events in that area to the grid,
 * taking column positions from the row header.
 */
#include "platform/grid/flexgrid_corner.h"

#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_header.h"
#include "platform/grid/flexgrid_row_header.h"

#include <QMouseEvent>
#include <QPainter>

FlexGridCorner::FlexGridCorner(FlexGrid *grid) : QWidget(grid), mGrid(grid) {}

void FlexGridCorner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const int frozen = mGrid->frozenCount();
    if (frozen == 0)
        return;
    const FlexGridRowHeader *rows = mGrid->mRowHeader;
    FlexGridHeader::PaintCaptions(p, *mGrid, 0, frozen - 1, 0, frozen - 1, [this, rows](int col) {
        // A negative x gives an empty rectangle, which PaintCaptions skips.
        const int x = rows->ColumnX(col);
        return x < 0 ? QRect() : QRect(x, 0, mGrid->columnPixels(col), height());
    });
}

void FlexGridCorner::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int row = FlexGridHeader::FixedRowAt(*mGrid, pos.y());
    const int col = mGrid->mRowHeader->ColumnAt(pos.x());
    // A true result ends the press here, so afterMouseDown runs only for a press that
    // beforeMouseDown let through.
    if (mGrid->beforeMouseDown(event, this, row, col))
        return;
    mGrid->afterMouseDown(event, this);
}

void FlexGridCorner::mouseDoubleClickEvent(QMouseEvent *) { emit mGrid->DblClick(); }
