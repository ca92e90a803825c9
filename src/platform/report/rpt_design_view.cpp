/*
 * Shows a sheet in a table view and writes the user's resizing back to it. Reload copies the
 * sheet's merges, widths and heights into the view; sectionResized carries a dragged size the
 * other way and announces it through the model's SheetEdited. Both directions pass through the
 * same header signals, so mReloading marks the time when changes come from the sheet and mustn't
 * be taken for the user's. Sheet rows and columns count from 1 and the view's from 0, and the
 * conversion is made wherever the two meet. The delegate reads styles straight from the sheet
 * while painting.
 */
#include "platform/report/rpt_design_view.h"

#include "platform/report/rpt_finance.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace rpt {

namespace {

// Draws the cell's border lines over the usual cell painting.
class BorderDelegate : public QStyledItemDelegate
{
public:
    BorderDelegate(RptSheet *sheet, QObject *parent) : QStyledItemDelegate(parent), mSheet(sheet) {}

    // Paints content first and border lines last, so that the lines lie over the background and
    // the finance grid.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int r = index.row() + 1, c = index.column() + 1;
        const RptStyleData &own = *mSheet->cell(r, c).style;
        if (own.finance == FinanceHead) {
            // A head shows its place names; an amount cell its field or formula over the places.
            QStyleOptionViewItem plain = option;
            plain.text.clear();
            initStyleOption(&plain, index);
            // initStyleOption fills the text from the model, so it is emptied after that call; the
            // style then draws background and selection without the cell's own text under the
            // captions.
            plain.text.clear();
            if (QStyle *style = plain.widget ? plain.widget->style() : nullptr)
                style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
            painter->save();
            painter->setFont(index.data(Qt::FontRole).value<QFont>());
            PaintFinance(*painter, option.rect, FinanceCaptions(), QColor(Qt::gray));
            painter->restore();
        } else {
            QStyledItemDelegate::paint(painter, option, index);
            if (own.finance == FinanceAmount) {
                painter->save();
                PaintFinance(*painter, option.rect, QStringList(FinancePlaces, QString()), QColor(Qt::lightGray));
                painter->restore();
            }
        }
        // A merged block is painted once, from its first cell, but its right and bottom lines
        // belong to cells at its far edges. For a merge of rows 2 to 3 and columns 2 to 4, left
        // and top come from cell (2,2), right from (2,4) and bottom from (3,2).
        int r2 = r, c2 = c;
        if (const RptRange *m = mSheet->MergeAt(r, c))
            r2 = m->r2, c2 = m->c2;
        const QRect rect = option.rect;
        auto line = [&](const RptStyleData &s, int side, QPoint a, QPoint b) {
            if (s.border[side] == LineNone)
                return;
            QPen pen(s.borderColor.isValid() ? s.borderColor : QColor(Qt::black));
            // Medium is 2 wide and thick 3; thin and the dotted or dashed kinds are 1.
            pen.setWidth(s.border[side] == LineMedium ? 2 : s.border[side] == LineThick ? 3 : 1);
            pen.setStyle(s.border[side] == LineDot ? Qt::DotLine : s.border[side] == LineDash ? Qt::DashLine
                         : s.border[side] == LineDashDot ? Qt::DashDotLine
                         : s.border[side] == LineDashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
            painter->setPen(pen);
            painter->drawLine(a, b);
        };
        painter->save();
        line(*mSheet->cell(r, c).style, Left, rect.topLeft(), rect.bottomLeft());
        line(*mSheet->cell(r, c).style, Top, rect.topLeft(), rect.topRight());
        line(*mSheet->cell(r, c2).style, Right, rect.topRight(), rect.bottomRight());
        line(*mSheet->cell(r2, c).style, Bottom, rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    RptSheet *mSheet;
};

} // namespace

// The sheet is shared with the model and the delegate and not owned here; it must outlive the view
// and stay at the same address.
RptDesignView::RptDesignView(RptSheet *sheet, QWidget *parent)
    : QTableView(parent), mModel(new RptSheetModel(sheet, this))
{
    setModel(mModel);
    setItemDelegate(new BorderDelegate(sheet, this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #d8d8d8; }"));
    // A low minimum lets the user drag columns and rows down to 4 pixels.
    horizontalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setMinimumSectionSize(4);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { sectionResized(Qt::Horizontal, logical, size); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { sectionResized(Qt::Vertical, logical, size); });
    Reload();
}

void RptDesignView::Reload()
{
    // Setting widths and the current cell below fires the same signals as a user's action; the
    // flag holds back SheetEdited and CellChanged until the end.
    mReloading = true;
    const QModelIndex current = currentIndex();
    const bool hadSelection = selectionModel() && selectionModel()->hasSelection();
    // Read before the model reloads and the spans are cleared, because Selection measures merged
    // cells by the view's spans.
    const RptRange selected = Selection();
    mModel->Reload();
    clearSpans();
    RptSheet *sheet = mModel->Sheet();
    // setSpan takes a start from 0 and counts of rows and columns: the merge {2, 2, 3, 4} becomes
    // setSpan(1, 1, 2, 3).
    for (const RptRange &m : sheet->Merges())
        setSpan(m.r1 - 1, m.c1 - 1, m.r2 - m.r1 + 1, m.c2 - m.c1 + 1);
    for (int c = 1; c <= sheet->Cols(); ++c)
        setColumnWidth(c - 1, sheet->ColWidth(c));
    for (int r = 1; r <= sheet->Rows(); ++r)
        setRowHeight(r - 1, sheet->RowHeight(r));
    if (hadSelection)
        Select(selected);
    else if (current.isValid())
        setCurrentIndex(mModel->index(std::min(current.row(), sheet->Rows() - 1), std::min(current.column(), sheet->Cols() - 1)));
    mReloading = false;
}

void RptDesignView::sectionResized(Qt::Orientation orientation, int logical, int newSize)
{
    // Without this check, merely loading a sheet would count as an edit and write the view's sizes
    // back.
    if (mReloading)
        return;
    if (orientation == Qt::Horizontal)
        mModel->Sheet()->SetColWidth(logical + 1, newSize);
    else
        mModel->Sheet()->SetRowHeight(logical + 1, newSize);
    emit mModel->SheetEdited();
}

// Gives the smallest rectangle round all selected cells; with neither a selection nor a current
// cell it falls back to cell (1,1).
RptRange RptDesignView::Selection() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty()) {
        const QModelIndex cur = currentIndex();
        const int r = cur.isValid() ? cur.row() + 1 : 1, c = cur.isValid() ? cur.column() + 1 : 1;
        return {r, c, r, c};
    }
    RptRange b{selected.first().row() + 1, selected.first().column() + 1, selected.first().row() + 1,
               selected.first().column() + 1};
    for (const QModelIndex &i : selected) {
        b.r1 = std::min(b.r1, i.row() + 1);
        b.c1 = std::min(b.c1, i.column() + 1);
        // A merged cell reaches to the end of its span: view row 1 with a span of 2 is sheet row
        // 2, so the bottom is 2 + 2 - 1 = 3.
        b.r2 = std::max(b.r2, i.row() + 1 + rowSpan(i.row(), i.column()) - 1);
        b.c2 = std::max(b.c2, i.column() + 1 + columnSpan(i.row(), i.column()) - 1);
    }
    return b;
}

void RptDesignView::Select(const RptRange &range)
{
    const RptRange b = mModel->Sheet()->clamp(range);
    // Nothing of the block is left inside the sheet, so the selection stays as it is.
    if (b.r1 > b.r2 || b.c1 > b.c2)
        return;
    // The current cell goes first, because setting it selects that cell alone; in the reverse
    // order the block would shrink to one cell.
    setCurrentIndex(mModel->index(b.r1 - 1, b.c1 - 1));
    selectionModel()->select(QItemSelection(mModel->index(b.r1 - 1, b.c1 - 1), mModel->index(b.r2 - 1, b.c2 - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void RptDesignView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!mReloading)
        emit CellChanged();
}

} // namespace rpt
