/*
 * Paints the caption rows over the scrolling columns and tells a click on a caption from a grab at
 * a column edge. PaintCaptions serves both this header and the corner: the caller gives the column
 * ranges and a function that maps a column to its horizontal span. A press records where it began
 * in mOnEdge, mPressed and mPressColumn, and the release reads and then clears them.
 */
#include "platform/grid/flexgrid_header.h"

#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_paint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSet>

namespace {

constexpr int EdgeMargin = 4;

} // namespace

FlexGridHeader::FlexGridHeader(FlexGrid *grid) : QHeaderView(Qt::Horizontal, grid), mGrid(grid)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    // Tracking delivers move events with no button held, which mouseMoveEvent needs to keep the
    // grid informed of the cell under the pointer.
    setMouseTracking(true);
    setSectionResizeMode(QHeaderView::Interactive);
    // Lets a column be narrowed below the style's usual minimum, down to zero.
    setMinimumSectionSize(0);
}

QSize FlexGridHeader::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), mGrid->fixedRowsHeight());
}

// Adds up row heights until y falls inside one. With heights 20, 0 and 18, y = 20 gives row 2,
// since a row of no height contains no y, and y = 38 gives -1.
int FlexGridHeader::FixedRowAt(const FlexGrid &grid, int y)
{
    int top = 0;
    for (int r = 0; r < grid.FixedRows(); ++r) {
        const int h = grid.fixedRowPixels(r);
        if (y >= top && y < top + h)
            return r;
        top += h;
    }
    return -1;
}

// The merge range can be wider than the painted one, so a block that begins in a column scrolled
// out of view is still found whole.
void FlexGridHeader::PaintCaptions(QPainter &p, const FlexGrid &grid, int mergeFirst, int mergeLast, int paintFirst,
                                   int paintLast, const std::function<QRect(int col)> &span)
{
    const FlexGridModel &m = grid.Model();
    const int fixedRows = m.FixedRows();
    if (fixedRows == 0 || paintLast < paintFirst)
        return;
    // Running top edges with one extra entry for the end: heights 20 and 18 give 0, 20, 38, so a
    // block over both rows covers y 0 to 37.
    QList<int> tops(fixedRows + 1, 0);
    for (int r = 0; r < fixedRows; ++r)
        tops[r + 1] = tops[r] + grid.fixedRowPixels(r);
    QSet<quint64> painted;
    for (int r = 0; r < fixedRows; ++r) {
        if (tops[r + 1] == tops[r])
            continue;
        for (int c = paintFirst; c <= paintLast; ++c) {
            if (span(c).isEmpty())
                continue;
            const QRect block = m.FixedBlock(r, c, mergeFirst, mergeLast);
            // A merged block is met once for each visible cell it covers but must be painted once.
            // The key packs its top, left and bottom into separate bit ranges, which stay apart
            // while left and bottom fit in 24 bits.
            const quint64 key = (quint64(block.top()) << 48) | (quint64(block.left()) << 24) | quint64(block.bottom());
            if (painted.contains(key))
                continue;
            painted.insert(key);
            const QRect leftSpan = span(block.left());
            const QRect rightSpan = span(block.right());
            const QRect rect(QPoint(leftSpan.left(), tops[block.top()]),
                             QPoint(rightSpan.right(), tops[block.bottom() + 1] - 1));
            const int align = m.FixedAlignment(block.left());
            // Captions with no alignment of their own, or a general one, are centred.
            const Qt::Alignment flags =
                flexpaint::AlignmentFlags(align < 0 || align == flex::AlignGeneral ? flex::AlignCenterCenter : align, false);
            flexpaint::FixedCell(p, rect, grid.palette(), m.TextView(block.top(), block.left()).toString(), flags,
                                 m.StyleOf(block.top(), block.left()));
            // The sort mark sits in the lowest caption row of the sorted column.
            if (grid.mSortCol >= block.left() && grid.mSortCol <= block.right() && block.bottom() == fixedRows - 1) {
                // The mark goes at the right end of the sorted column itself, even when the
                // caption block spans several columns. It points up for ascending order.
                const QRect s = span(grid.mSortCol);
                const int cx = s.right() - 8, cy = rect.center().y();
                QPolygon tri;
                if (grid.mSortOrder == Qt::AscendingOrder)
                    tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
                else
                    tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
                p.setBrush(grid.palette().color(QPalette::ButtonText));
                p.setPen(Qt::NoPen);
                p.drawPolygon(tri);
                // Clears the brush so that captions painted after this one do not inherit the
                // fill.
                p.setBrush(Qt::NoBrush);
            }
        }
    }
}

void FlexGridHeader::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Button));
    const FlexGridModel &m = mGrid->Model();
    if (count() == 0 || m.FixedRows() == 0)
        return;
    const int frozen = mGrid->frozenCount();
    // logicalIndexAt returns -1 where no section lies, as when the columns end before the right
    // edge; the limits then fall back to the first and last column. Frozen columns are cut off
    // below because the corner paints them.
    int first = logicalIndexAt(0);
    int last = logicalIndexAt(viewport()->width() - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = count() - 1;
    PaintCaptions(p, *mGrid, frozen, m.Cols() - 1, std::max(first, frozen), last, [this](int col) {
        if (col < 0 || col >= count() || isSectionHidden(col))
            return QRect();
        return QRect(sectionViewportPosition(col), 0, sectionSize(col), height());
    });
}

int FlexGridHeader::columnAt(int x) const
{
    const int col = logicalIndexAt(x);
    return col < 0 || isSectionHidden(col) ? -1 : col;
}

// Takes in 4 pixels on either side of a column boundary. For a column over x 50 to 149 these are
// 50 to 53 and 146 to 149; the left strip of column 0 is excluded, as no column lies before it to
// resize.
bool FlexGridHeader::onEdge(const QPoint &pos) const
{
    const int col = columnAt(pos.x());
    if (col < 0)
        return false;
    const int left = sectionViewportPosition(col), right = left + sectionSize(col);
    return pos.x() >= right - EdgeMargin || (pos.x() < left + EdgeMargin && col > 0);
}

void FlexGridHeader::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int col = columnAt(pos.x());
    const int row = FixedRowAt(*mGrid, pos.y());
    // Set before beforeMouseDown can end the press, so the release does not work with state from
    // an earlier one. A press on an edge stores column -1, which keeps it from counting as a
    // caption click.
    mOnEdge = onEdge(pos);
    mPressed = mOnEdge;
    mPressColumn = mOnEdge ? -1 : col;
    if (mGrid->beforeMouseDown(event, this, row, col))
        return;
    QHeaderView::mousePressEvent(event);
    mGrid->afterMouseDown(event, this);
}

void FlexGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QHeaderView::mouseReleaseEvent(event);
    const int col = columnAt(event->position().toPoint().x());
    // A click needs press and release on the same caption, so dragging from one column to another
    // does nothing here.
    if (!mOnEdge && event->button() == Qt::LeftButton && col >= 0 && col == mPressColumn)
        mGrid->headerClicked(col);
    // Cleared after the base class has run, so mPressed still holds while it finishes an edge
    // drag.
    mPressed = mOnEdge = false;
    mPressColumn = -1;
}

void FlexGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    mGrid->noteMouse(FixedRowAt(*mGrid, pos.y()), columnAt(pos.x()));
    QHeaderView::mouseMoveEvent(event);
}

void FlexGridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (onEdge(event->position().toPoint())) {
        // A double click on an edge fits the column to its texts, as the user's own width.
        mPressed = true;
        QHeaderView::mouseDoubleClickEvent(event);
        mPressed = false;
        return;
    }
    emit mGrid->DblClick();
}
