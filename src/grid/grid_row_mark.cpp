/*
 * Draws the flag for marked rows and sets or clears it as the picture of a row's first cell.
 */
#include "grid/grid_row_mark.h"

#include "platform/grid/flexgrid.h"

#include <QPainter>
#include <QPixmap>

namespace mdlGridEx {

const QPixmap &RowMarkPicture()
{
    // Painted on the first call and shared from then on. QPixmap needs a running GUI application,
    // so do not call this before one exists.
    static const QPixmap picture = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.drawLine(2, 1, 2, 11);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 30, 30));
        const QPointF flag[] = {{3, 1}, {11, 3.5}, {3, 6}};
        painter.drawPolygon(flag, 3);
        return p;
    }();
    return picture;
}

void SetGridRowMark(FlexGrid &grid, int lRow, int lMode)
{
    if (lRow < 0 || lRow >= grid.Rows() || grid.Cols() < 1)
        return;
    grid.SetCell(flex::CellPicture, lRow, 0, lMode == 1 ? RowMarkPicture() : QPixmap());
}

} // namespace mdlGridEx
