/*
 * Paints the frozen columns as the grid's vertical header and passes mouse events there on to the
 * grid. Header sections count the scrollable rows from 0, so FixedRows() is added wherever a grid
 * row is needed. Painting, ColumnX and ColumnAt walk the frozen columns in the same way, skipping
 * hidden ones, and must stay in step or clicks would land on the wrong column. A press near a
 * row's lower edge sets mPressed, which IsUserResizing() reports until the release.
 */
#include "platform/grid/flexgrid_row_header.h"

#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_delegate.h"
#include "platform/grid/flexgrid_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int EdgeMargin = 3;

} // namespace

FlexGridRowHeader::FlexGridRowHeader(FlexGrid *grid) : QHeaderView(Qt::Vertical, grid), mGrid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // Without tracking, move events would arrive only while a button is held, and mouseMoveEvent
    // could not keep the grid informed of the cell under the pointer.
    setMouseTracking(true);
    setSectionResizeMode(QHeaderView::Interactive);
    // The style's default minimum would otherwise keep rows from being made very low.
    setMinimumSectionSize(0);
}

QSize FlexGridRowHeader::sizeHint() const
{
    return QSize(mGrid->frozenWidth(), QHeaderView::sizeHint().height());
}

int FlexGridRowHeader::ColumnX(int col) const
{
    if (col < 0 || col >= mGrid->frozenCount() || mGrid->ColHidden(col))
        return -1;
    int x = 0;
    for (int c = 0; c < col; ++c)
        if (!mGrid->ColHidden(c))
            x += mGrid->columnPixels(c);
    return x;
}

int FlexGridRowHeader::ColumnAt(int x) const
{
    // With widths 40, hidden and 60, x = 39 is column 0, x = 40 is column 2 and x = 100 is past
    // the end, giving -1.
    int left = 0;
    for (int c = 0; c < mGrid->frozenCount(); ++c) {
        if (mGrid->ColHidden(c))
            continue;
        const int w = mGrid->columnPixels(c);
        if (x >= left && x < left + w)
            return c;
        left += w;
    }
    return -1;
}

void FlexGridRowHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const FlexGridModel &m = mGrid->Model();
    const int row = logicalIndex + m.FixedRows();
    if (row >= m.Rows() || rect.height() <= 0)
        return;
    painter->save();
    int x = rect.left();
    for (int c = 0; c < mGrid->frozenCount(); ++c) {
        if (m.ColHidden(c))
            continue;
        const QRect cell(x, rect.top(), mGrid->columnPixels(c), rect.height());
        x += cell.width();
        if (c < m.FixedCols()) {
            // A fixed column with General alignment is centred; it does not follow the
            // number-right, text-left rule of General.
            const int align = m.ColAlignment(c);
            flexpaint::FixedCell(*painter, cell, palette(), m.TextView(row, c).toString(),
                                 flexpaint::AlignmentFlags(align == flex::AlignGeneral ? flex::AlignCenterCenter : align,
                                                           false),
                                 m.StyleOf(row, c));
        } else {
            // Frozen columns after the fixed ones go through the grid's own delegate. The selected
            // state must be added by hand, because the header, not the view, is painting here.
            QStyleOptionViewItem option;
            mGrid->initViewItemOption(&option);
            option.rect = cell;
            const QModelIndex index = m.index(logicalIndex, c);
            if (mGrid->selectionModel() && mGrid->selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            mGrid->mDelegate->paint(painter, option, index);
        }
    }
    painter->restore();
}

void FlexGridRowHeader::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int section = logicalIndexAt(pos.y());
    const int row = section < 0 ? -1 : section + mGrid->FixedRows();
    const int col = ColumnAt(pos.x());
    mPressed = false;
    if (section >= 0) {
        // The last three pixels of a row count as its edge: for a row from 40 with height 20,
        // those are y = 57 to 59. The flag is set before beforeMouseDown, so IsUserResizing()
        // already answers for this press.
        const int top = sectionViewportPosition(section), bottom = top + sectionSize(section);
        mPressed = pos.y() >= bottom - EdgeMargin;
    }
    if (mGrid->beforeMouseDown(event, this, row, col))
        return;
    QHeaderView::mousePressEvent(event);
    mGrid->afterMouseDown(event, this);
}

void FlexGridRowHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QHeaderView::mouseReleaseEvent(event);
    // Cleared after the base class has handled the release, so code run from there still sees the
    // resize as going on.
    mPressed = false;
}

void FlexGridRowHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int section = logicalIndexAt(pos.y());
    mGrid->noteMouse(section < 0 ? -1 : section + mGrid->FixedRows(), ColumnAt(pos.x()));
    QHeaderView::mouseMoveEvent(event);
}

void FlexGridRowHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    QHeaderView::mouseDoubleClickEvent(event);
    emit mGrid->DblClick();
}
