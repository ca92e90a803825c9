/*
 * Puts a grid with caption rows, frozen columns and its own current cell on top of QTableView. Row
 * numbers here count the fixed rows, while Qt's indexes and header sections start at the first
 * data row, so FixedRows() is added or taken off at each crossing. The model keeps sizes in twips
 * and hidden states; its signals drive applyColumns() and applyRows(), which copy them to the
 * headers in pixels. Current cell and selection are held both here and in Qt's selection model,
 * with mCursorGuard stopping echoes. Edits from an editor, a check box or the clipboard pass
 * through commitEdit().
 */
#include "platform/grid/flexgrid.h"

#include "platform/grid/flexgrid_corner.h"
#include "platform/grid/flexgrid_delegate.h"
#include "platform/grid/flexgrid_header.h"
#include "platform/grid/flexgrid_node.h"
#include "platform/grid/flexgrid_row_header.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <climits>

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent)
{
    mModel = new FlexGridModel(this);
    mDelegate = new FlexGridDelegate(this);
    mHeader = new FlexGridHeader(this);
    mRowHeader = new FlexGridRowHeader(this);
    setHorizontalHeader(mHeader);
    setVerticalHeader(mRowHeader);
    setModel(mModel);
    setItemDelegate(mDelegate);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(true);
    viewport()->setMouseTracking(true);
    // Made after the other parts: the calls above may already reach updateGeometries(), which
    // leaves the corner alone while mCorner is null.
    mCorner = new FlexGridCorner(this);

    // Routes the model's edits to commitEdit(), so that the validation signals are raised for them
    // too; false tells the model that the edit was refused.
    mModel->SetEditHook([this](int row, int col, const QString &text) { return commitEdit(row, col, text); });
    connect(mModel, &FlexGridModel::ColumnsChanged, this, &FlexGrid::applyColumns);
    connect(mModel, &FlexGridModel::RowStateChanged, this, &FlexGrid::applyRows);
    connect(mModel, &FlexGridModel::FixedCellsChanged, this, [this] {
        mHeader->setVisible(FixedRows() > 0);
        updateGeometries();
        mHeader->viewport()->update();
        mCorner->update();
    });
    // A reset can change the counts, sizes and hidden states all at once, so both axes are copied
    // from the model again.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        applyAllRows();
        invalidateSelection();
    });
    // The cached list of selected rows holds row numbers, which go stale when rows move, come or
    // go, even if the selection itself reports no change.
    connect(mModel, &QAbstractItemModel::layoutChanged, this, &FlexGrid::invalidateSelection);
    connect(mModel, &QAbstractItemModel::rowsInserted, this, &FlexGrid::invalidateSelection);
    connect(mModel, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::invalidateSelection);
    connect(mModel, &QAbstractItemModel::rowsMoved, this, &FlexGrid::invalidateSelection);
    connect(mModel, &QAbstractItemModel::columnsInserted, this, &FlexGrid::applyColumns);
    connect(mHeader, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // Just a drag by the user is written to the model. Sizes set by applyColumns() came from
        // there, and writing them back would turn default widths into fixed ones.
        if (mApplyingColumns || !mHeader->IsUserResizing())
            return;
        mApplyingColumns = true;
        mModel->SetColWidth(col, vb::PixelsToTwipsX(size));
        mApplyingColumns = false;
        // The -1 marks the axis that was not resized: the row here, the column in the row handler
        // below.
        emit AfterUserResize(-1, col);
    });
    connect(mRowHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (mApplyingRows || !mRowHeader->IsUserResizing())
            return;
        mApplyingRows = true;
        // Sections count data rows, so with 2 fixed rows a drag on section 3 sets the height of
        // row 5.
        mModel->SetRowHeight(section + FixedRows(), vb::PixelsToTwipsY(size));
        mApplyingRows = false;
        emit AfterUserResize(section + FixedRows(), -1);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scrolled);

    mRowHeader->setDefaultSectionSize(defaultRowPixels());
    // Both headers start hidden; applyColumns() shows the upper one once there are fixed rows and
    // the left one once the frozen columns have a width.
    mHeader->setVisible(false);
    mRowHeader->setVisible(false);
    applySelectionMode();
    SetEditable(flex::EditNone);
}

FlexGrid::~FlexGrid()
{
    // The model outlives the view's teardown; its edit hook must not call back into a grid that
    // is going away.
    mModel->SetEditHook({});
}

// ---- Geometry helpers ----------------------------------------------------------------------------

int FlexGrid::frozenCount() const { return std::min(FixedCols() + mFrozenCols, Cols()); }

int FlexGrid::columnPixels(int col) const
{
    // A negative width in the model means that none was set, and the header's default applies. A
    // width of 0 is a real width.
    const int twips = mModel->ColWidth(col);
    return twips >= 0 ? vb::TwipsToPixelsX(twips) : mHeader->defaultSectionSize();
}

// Sums the frozen columns that are not hidden. applyColumns() shows the row header when the sum is
// above zero, as the frozen columns stand there.
int FlexGrid::frozenWidth() const
{
    int w = 0;
    for (int c = 0; c < frozenCount(); ++c)
        if (!mModel->ColHidden(c))
            w += columnPixels(c);
    return w;
}

int FlexGrid::defaultRowPixels() const
{
    // The font sets a floor under the wanted minimum: with a minimum of 20 pixels and a font 17
    // high the row gets 17 + 6 = 23. A minimum of 0 leaves the height to the font.
    return std::max(vb::TwipsToPixelsY(mRowHeightMin), fontMetrics().height() + 6);
}

int FlexGrid::fixedRowPixels(int row) const
{
    if (mModel->RowHidden(row))
        return 0;
    const int twips = mModel->RowHeight(row);
    return twips >= 0 ? vb::TwipsToPixelsY(twips) : defaultRowPixels();
}

int FlexGrid::fixedRowsHeight() const
{
    int h = 0;
    for (int r = 0; r < FixedRows(); ++r)
        h += fixedRowPixels(r);
    return h;
}

// Turns a grid cell into the view's index: with 1 fixed row, row 4 is index row 3. Caption rows
// have no index, so they give an invalid one just as rows out of range do, and callers must test
// for it.
QModelIndex FlexGrid::indexOf(int row, int col) const
{
    if (row < FixedRows() || row >= mModel->Rows() || col < 0 || col >= Cols())
        return {};
    return mModel->index(row - FixedRows(), col);
}

void FlexGrid::applyColumns()
{
    // While this is set, the sectionResized handler ignores the sizes written below.
    mApplyingColumns = true;
    const int frozen = frozenCount();
    for (int c = 0; c < Cols(); ++c) {
        // Frozen columns are hidden in the view itself because they are placed in the row header
        // (see CellRect()); shown here as well, they would appear twice.
        const bool hide = c < frozen || mModel->ColHidden(c);
        if (isColumnHidden(c) != hide)
            setColumnHidden(c, hide);
        if (!hide) {
            const int px = columnPixels(c);
            // Sizes and hidden states are touched just where they differ, which spares the header
            // a relayout for unchanged columns.
            if (mHeader->sectionSize(c) != px)
                mHeader->resizeSection(c, px);
        }
    }
    mApplyingColumns = false;
    mRowHeader->setVisible(frozenWidth() > 0);
    mHeader->setVisible(FixedRows() > 0);
    updateGeometries();
    mCorner->update();
    mRowHeader->viewport()->update();
    mHeader->viewport()->update();
}

// Takes grid rows, captions included, and brings the view in line with the model for them. With 2
// fixed rows, a call for rows 0 to 4 refreshes the caption area and then sets sections 0 to 2. A
// range past the last row is cut off.
void FlexGrid::applyRows(int first, int last)
{
    const int fixed = FixedRows();
    if (first < fixed) {
        updateGeometries();
        mHeader->viewport()->update();
        mCorner->update();
    }
    mApplyingRows = true;
    const int defaultPx = defaultRowPixels();
    for (int r = std::max(first, fixed); r <= last && r < mModel->Rows(); ++r) {
        const int vr = r - fixed;
        // A row can be hidden by its own flag or by a collapsed outline node above it; the view
        // knows one hidden state, so either is enough.
        const bool hide = mModel->RowHidden(r) || mModel->IsOutlineHidden(r);
        if (isRowHidden(vr) != hide)
            setRowHidden(vr, hide);
        if (hide)
            continue;
        const int twips = mModel->RowHeight(r);
        const int px = twips >= 0 ? vb::TwipsToPixelsY(twips) : defaultPx;
        if (mRowHeader->sectionSize(vr) != px)
            mRowHeader->resizeSection(vr, px);
    }
    mApplyingRows = false;
}

// Without rows the range is 0 to -1 and the loop in applyRows() does not run.
void FlexGrid::applyAllRows() { applyRows(0, mModel->Rows() - 1); }

void FlexGrid::SetFrozenCols(int cols)
{
    mFrozenCols = std::max(cols, 0);
    applyColumns();
}

int FlexGrid::ColWidth(int col) const
{
    const int twips = mModel->ColWidth(col);
    if (twips >= 0)
        return twips;
    // A hidden section reports size 0, and frozen columns are hidden in the view, so both kinds
    // fall back to the default size. A visible column without a set width answers with its size on
    // screen, which may be stretched.
    return vb::PixelsToTwipsX(col >= frozenCount() && !isColumnHidden(col) ? mHeader->sectionSize(col)
                                                                           : mHeader->defaultSectionSize());
}

int FlexGrid::RowHeight(int row) const
{
    const int twips = mModel->RowHeight(row);
    if (twips >= 0)
        return twips;
    return vb::PixelsToTwipsY(defaultRowPixels());
}

// Makes caption row 0 high enough for the given number of text lines. With a default row of 300
// twips, 3 lines want 3 * 300 + 60 = 960. The row grows but does not shrink, and a single line
// needs no change.
void FlexGrid::FitHeaderLines(int lines)
{
    if (FixedRows() <= 0 || lines < 2)
        return;
    // Measured on the default line, so that fitting the same captions again changes nothing.
    const int wanted = lines * vb::PixelsToTwipsY(defaultRowPixels()) + 60;
    if (RowHeight(0) < wanted)
        SetRowHeight(0, wanted);
}

void FlexGrid::SetRowHeightMin(int twips)
{
    // A negative minimum counts as 0. The field must be set before the calls below, since
    // defaultRowPixels() reads it.
    mRowHeightMin = std::max(twips, 0);
    mRowHeader->setDefaultSectionSize(defaultRowPixels());
    applyAllRows();
    updateGeometries();
}

bool FlexGrid::ExtendLastCol() const { return mHeader->stretchLastSection(); }

void FlexGrid::SetExtendLastCol(bool on) { mHeader->setStretchLastSection(on); }

int FlexGrid::ColPos(int col) const
{
    const QRect r = CellRect(FixedRows() < mModel->Rows() ? FixedRows() : 0, col);
    return r.isEmpty() ? -1 : r.left();
}

int FlexGrid::RowPos(int row) const
{
    const QRect r = CellRect(row, std::max(0, LeftCol()));
    return r.isEmpty() ? -1 : r.top();
}

// Gives the cell's place in the coordinates of the grid widget, not of its viewport. It is empty
// for a hidden cell or one scrolled wholly out of view; a cell partly in view gives its full
// rectangle, not clipped.
QRect FlexGrid::CellRect(int row, int col) const
{
    if (row < 0 || row >= mModel->Rows() || col < 0 || col >= Cols() || mModel->ColHidden(col))
        return {};
    const QRect vg = viewport()->geometry();
    int x = 0, w = 0, y = 0, h = 0;
    if (col < frozenCount()) {
        // A frozen column stands in the row header, which ends where the viewport begins. With the
        // viewport at 120, a header 120 wide and the column 50 into it, x is 120 - 120 + 50 = 50.
        x = vg.left() - mRowHeader->width() + mRowHeader->ColumnX(col);
        w = columnPixels(col);
    } else {
        const int vx = columnViewportPosition(col);
        w = columnWidth(col);
        if (vx + w <= 0 || vx >= vg.width())
            return {};
        x = vg.left() + vx;
    }
    if (row < FixedRows()) {
        // Caption rows are stacked in the horizontal header above the viewport; hidden ones add 0
        // to the sum.
        y = vg.top() - mHeader->height();
        for (int r = 0; r < row; ++r)
            y += fixedRowPixels(r);
        h = fixedRowPixels(row);
    } else {
        const int vr = row - FixedRows();
        if (isRowHidden(vr))
            return {};
        const int vy = rowViewportPosition(vr);
        h = rowHeight(vr);
        if (vy + h <= 0 || vy >= vg.height())
            return {};
        y = vg.top() + vy;
    }
    return QRect(x, y, w, h);
}

// Sets each column in the range to the width of its widest line of text, over the captions and the
// data rows alike. A negative col2 means col1 alone.
void FlexGrid::AutoSize(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    const QFontMetrics fm = fontMetrics();
    for (int c = std::max(0, col1); c <= col2 && c < Cols(); ++c) {
        int width = 0;
        for (int r = 0; r < mModel->Rows(); ++r) {
            // A check-box cell needs the width of the indicator, whatever text it stores.
            if (r >= FixedRows() && c >= FixedCols() && ColDataType(c) == flex::TypeBoolean) {
                width = std::max(width, style()->pixelMetric(QStyle::PM_IndicatorWidth));
                continue;
            }
            const QString text = r < FixedRows() || c < FixedCols() ? mModel->TextMatrix(r, c) : mModel->DisplayText(r, c);
            // Both line-end characters split the text, so a CR LF pair adds an empty piece between
            // two lines, which does not affect the maximum.
            for (const QString &line : QString(text).replace(u'\r', u'\n').split(u'\n'))
                width = std::max(width, fm.horizontalAdvance(line));
        }
        // Room for the tree drawn in the outline column: a widest text of 80 pixels ends as 80 +
        // 24 + 10 = 114.
        if (c == OutlineCol() && OutlineBar() != flex::OutlineBarNone)
            width += 24;
        mModel->SetColWidth(c, vb::PixelsToTwipsX(width + 10));
    }
}

// ---- Text of the current cell ------------------------------------------------------------------------

QString FlexGrid::Text() const
{
    if (mRow < 0 || mCol < 0 || mRow >= mModel->Rows() || mCol >= Cols())
        return {};
    return mModel->TextMatrix(mRow, mCol);
}

void FlexGrid::SetText(const QString &text)
{
    // Writes straight to the model, without the BeforeEdit and ValidateEdit signals that
    // commitEdit() raises. Without a current cell nothing happens.
    if (mRow >= 0 && mCol >= 0)
        mModel->SetTextMatrix(mRow, mCol, text);
}

FlexGridNode FlexGrid::GetNode(int row)
{
    if (row < FixedRows() || row >= mModel->Rows())
        return {};
    return FlexGridNode(this, row);
}

void FlexGrid::Sort(int col, Qt::SortOrder order)
{
    mModel->Sort(col, order);
    mSortCol = col;
    mSortOrder = order;
    // The rows now stand in other places, so heights and hidden states must be copied to the
    // sections again before the handlers of AfterSort run.
    applyAllRows();
    mHeader->viewport()->update();
    emit AfterSort(col, int(order));
}

void FlexGrid::headerClicked(int col)
{
    if (!mSortOnClick || col < FixedCols())
        return;
    // A first click sorts a column ascending, the next click on it descending, a third ascending
    // again; a click on another column starts over with ascending.
    const Qt::SortOrder order =
        (mSortCol == col && mSortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    Sort(col, order);
}

// ---- Current cell and selection ------------------------------------------------------------------------

void FlexGrid::moveCursorTo(int row, int col, bool select)
{
    const int oldRow = mRow, oldCol = mCol;
    const QModelIndex target = indexOf(row, col);
    if (target.isValid()) {
        // In list-box mode the flags stay NoUpdate: the cursor moves and the marked rows are left
        // as they are.
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
        if (select && mSelectionMode != flex::SelectionListBox) {
            flags = QItemSelectionModel::ClearAndSelect;
            if (mSelectionMode == flex::SelectionByRow)
                flags |= QItemSelectionModel::Rows;
            else if (mSelectionMode == flex::SelectionByColumn)
                flags |= QItemSelectionModel::Columns;
        }
        // The guard keeps currentChanged() and selectionChanged() from working out the cell
        // themselves and raising their signals; this method sets the fields and reports the change
        // once, below.
        mCursorGuard = true;
        selectionModel()->setCurrentIndex(target, flags);
        mCursorGuard = false;
    } else {
        // A caption row or -1 has no index, so Qt is left without a current cell while mRow and
        // mCol still hold what was asked for.
        mCursorGuard = true;
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        mCursorGuard = false;
    }
    mRow = row;
    mCol = col;
    // Selecting shrinks the selection to the one cell. Select() passes false because it sets the
    // far corner itself and needs the old one for its signal.
    if (select) {
        mRowSel = row;
        mColSel = col;
    }
    if (oldRow != mRow || oldCol != mCol)
        emit AfterRowColChange(oldRow, oldCol, mRow, mCol);
}

void FlexGrid::SetRow(int row)
{
    // The row may belong to a paged result not read so far, so the rest is read before the range
    // check. -1 is allowed and means no current row.
    if (row >= mModel->Rows())
        mModel->FetchAllRows();
    if (row < -1 || row >= mModel->Rows())
        throw VbError(381, QStringLiteral("Subscript out of range"));
    // With no current column yet, the first column after the fixed ones is taken, or column 0 when
    // all are fixed.
    int col = mCol;
    if (col < 0)
        col = FixedCols() < Cols() ? FixedCols() : 0;
    moveCursorTo(row, col, true);
}

void FlexGrid::SetCol(int col)
{
    if (col < -1 || col >= Cols())
        throw VbError(381, QStringLiteral("Subscript out of range"));
    moveCursorTo(mRow, col, true);
}

// Moves the far corner of the selection and leaves the current cell, its other corner, in place. A
// far column not set yet counts as the current one.
void FlexGrid::SetRowSel(int row) { Select(mRow, mCol, row, mColSel < 0 ? mCol : mColSel); }

void FlexGrid::SetColSel(int col) { Select(mRow, mCol, mRowSel < 0 ? mRow : mRowSel, col); }

// Makes (row1, col1) the current cell and selects the block from there to (row2, col2), which may
// lie above or to the left. A negative row2 or col2 repeats the first corner.
void FlexGrid::Select(int row1, int col1, int row2, int col2)
{
    if (row2 < 0)
        row2 = row1;
    if (col2 < 0)
        col2 = col1;
    moveCursorTo(row1, col1, false);
    const int oldRowSel = mRowSel, oldColSel = mColSel;
    const int fixed = FixedRows();
    // The block is put in order and cut to the data rows: with 1 fixed row, rows 3 to 0 become 1
    // to 3, which are index rows 0 to 2. If nothing remains, the empty selection below clears the
    // old one.
    const int top = std::max(std::min(row1, row2), fixed), bottom = std::min(std::max(row1, row2), mModel->Rows() - 1);
    const int left = std::max(std::min(col1, col2), 0), right = std::min(std::max(col1, col2), Cols() - 1);
    QItemSelection selection;
    if (top <= bottom && left <= right)
        selection.select(mModel->index(top - fixed, left), mModel->index(bottom - fixed, right));
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (mSelectionMode == flex::SelectionByRow || mSelectionMode == flex::SelectionListBox)
        flags |= QItemSelectionModel::Rows;
    else if (mSelectionMode == flex::SelectionByColumn)
        flags |= QItemSelectionModel::Columns;
    mCursorGuard = true;
    selectionModel()->select(selection, flags);
    mCursorGuard = false;
    // The far corner is kept as given, neither ordered nor cut, so that a later SetRowSel() or
    // SetColSel() goes on from the same block.
    mRowSel = row2;
    mColSel = col2;
    if (oldRowSel != mRowSel || oldColSel != mColSel)
        emit AfterSelChange(oldRowSel, oldColSel, mRowSel, mColSel);
}

void FlexGrid::applySelectionMode()
{
    switch (mSelectionMode) {
    case flex::SelectionByRow:
        setSelectionBehavior(SelectRows);
        break;
    case flex::SelectionByColumn:
        setSelectionBehavior(SelectColumns);
        break;
    case flex::SelectionListBox:
        setSelectionBehavior(SelectRows);
        break;
    default:
        setSelectionBehavior(SelectItems);
        break;
    }
    // Switching selection off wins over the mode for how many items can be selected; the mode
    // still decides whether that is a cell, a row or a column.
    if (!mAllowSelection)
        QTableView::setSelectionMode(SingleSelection);
    else if (mSelectionMode == flex::SelectionListBox)
        QTableView::setSelectionMode(ExtendedSelection);
    else
        QTableView::setSelectionMode(ContiguousSelection);
}

void FlexGrid::SetSelectionMode(int mode)
{
    mSelectionMode = mode;
    applySelectionMode();
}

void FlexGrid::SetAllowSelection(bool on)
{
    mAllowSelection = on;
    applySelectionMode();
}

const QList<int> &FlexGrid::selectedRowList() const
{
    // The list is built on demand and kept until invalidateSelection(), so that a loop over
    // SelectedRow() does not gather and sort it at every step. The reference returned shows the
    // new list after a rebuild.
    if (mSelectionValid)
        return mSelectedRows;
    mSelectedRows.clear();
    const int fixed = FixedRows();
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange &range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            mSelectedRows.append(r + fixed);
    // Ranges can share rows. With 1 fixed row, index rows 1 to 2 and 2 to 3 give 2, 3, 3, 4, which
    // is left as 2, 3, 4. Sorting must come first, since std::unique drops just neighbouring
    // duplicates.
    std::sort(mSelectedRows.begin(), mSelectedRows.end());
    mSelectedRows.erase(std::unique(mSelectedRows.begin(), mSelectedRows.end()), mSelectedRows.end());
    mSelectionValid = true;
    return mSelectedRows;
}

int FlexGrid::SelectedRows() const { return int(selectedRowList().size()); }

int FlexGrid::SelectedRow(int index) const
{
    const QList<int> &rows = selectedRowList();
    return index >= 0 && index < rows.size() ? rows.at(index) : -1;
}

bool FlexGrid::IsSelected(int row) const
{
    if (row < FixedRows() || row >= mModel->Rows())
        return false;
    // One selected cell is enough for the row to count as selected.
    return selectionModel()->rowIntersectsSelection(row - FixedRows(), {});
}

void FlexGrid::SetIsSelected(int row, bool selected)
{
    if (row < FixedRows() || row >= mModel->Rows() || Cols() == 0)
        return;
    const int vr = row - FixedRows();
    // Adds the row to the selection or takes it out, leaving other rows and the current cell
    // alone. The guard is not set here, so selectionChanged() works out the far corner and reports
    // it.
    const QItemSelection range(mModel->index(vr, 0), mModel->index(vr, Cols() - 1));
    selectionModel()->select(range, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (mCursorGuard)
        return;
    // A caption row made current from code stays current until a data cell is.
    if (!current.isValid() && mRow >= 0 && mRow < FixedRows())
        return;
    const int oldRow = mRow, oldCol = mCol;
    mRow = current.isValid() ? current.row() + FixedRows() : -1;
    // Without a current cell the row becomes -1 but the column is kept, so that SetRow() later
    // returns to the same column.
    mCol = current.isValid() ? current.column() : mCol;
    if (oldRow != mRow || oldCol != mCol)
        emit AfterRowColChange(oldRow, oldCol, mRow, mCol);
}

void FlexGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // Done before the guard is looked at, because selections made by this class change the list of
    // rows as well.
    invalidateSelection();
    mRowHeader->viewport()->update();
    if (mCursorGuard)
        return;
    const int oldRowSel = mRowSel, oldColSel = mColSel;
    const QItemSelection all = selectionModel()->selection();
    if (all.isEmpty()) {
        mRowSel = mRow;
        mColSel = mCol;
    } else {
        int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
        for (const QItemSelectionRange &r : all) {
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
            left = std::min(left, r.left());
            right = std::max(right, r.right());
        }
        top += FixedRows();
        bottom += FixedRows();
        // The far corner is the side away from the current cell: with rows 3 to 7 selected, it is
        // 7 when the current row is 3, and 3 when the current row is 7. The columns work the same
        // way.
        mRowSel = mRow == top ? bottom : top;
        mColSel = mCol == left ? right : left;
    }
    if (oldRowSel != mRowSel || oldColSel != mColSel)
        emit AfterSelChange(oldRowSel, oldColSel, mRowSel, mColSel);
}

// ---- Scrolling -------------------------------------------------------------------------------------

void FlexGrid::ShowCell(int row, int col)
{
    // A row of a paged result not read yet: the rest is read first.
    if (row >= mModel->Rows())
        mModel->FetchAllRows();
    if (row < FixedRows() || row >= mModel->Rows())
        return;
    int c = col;
    // A frozen, hidden or missing column cannot be scrolled to. The first column in view stands in
    // for it, so that the row is brought into view with little or no sideways movement.
    if (c < frozenCount() || c >= Cols() || isColumnHidden(c))
        c = std::max(LeftCol(), frozenCount());
    if (c >= Cols())
        return;
    // Row and column changes may still wait for their layout; without it the scrolling would go by
    // old positions and an old scroll range.
    executeDelayedItemsLayout();
    scrollTo(mModel->index(row - FixedRows(), c), EnsureVisible);
}

int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    // No row at the top edge means an empty view, which answers with the first data row.
    return r < 0 ? FixedRows() : r + FixedRows();
}

void FlexGrid::SetTopRow(int row)
{
    // A row of a paged result not read yet: the rest is read first.
    if (row >= mModel->Rows())
        mModel->FetchAllRows();
    if (row < FixedRows() || row >= mModel->Rows())
        return;
    executeDelayedItemsLayout();
    // The scroll bars count pixels here, so a section's position is the value to set. The bar
    // limits it to its range, so a row near the end may not reach the top.
    verticalScrollBar()->setValue(mRowHeader->sectionPosition(row - FixedRows()));
}

int FlexGrid::BottomRow() const
{
    const int r = rowAt(viewport()->height() - 1);
    // When the rows end above the lower edge, the last one is the answer. A row cut by the edge
    // counts as in view.
    return r < 0 ? mModel->Rows() - 1 : r + FixedRows();
}

int FlexGrid::LeftCol() const
{
    const int c = columnAt(0);
    return c < 0 ? frozenCount() : c;
}

void FlexGrid::SetLeftCol(int col)
{
    if (col < frozenCount() || col >= Cols())
        return;
    executeDelayedItemsLayout();
    horizontalScrollBar()->setValue(mHeader->sectionPosition(col));
}

void FlexGrid::fetchAtEnd()
{
    // The row-number column is drawn beside the rows, so the view's own look for an empty space
    // below the last row never sees it: the grid asks for the next page itself, once the layout
    // has settled, while the last rows are in view.
    if (mFetchQueued || !mModel->HasMoreRows() || !isVisible())
        return;
    // Many calls can come in during one layout; the flag lets them share a single timer.
    mFetchQueued = true;
    QTimer::singleShot(0, this, [this] {
        mFetchQueued = false;
        const QScrollBar *bar = verticalScrollBar();
        // Tested again because things may have changed since the timer was set. Rows that do not
        // fill the view leave the maximum at 0, so this holds then too and further pages are asked
        // for until the view is full.
        if (mModel->HasMoreRows() && isVisible() && bar->value() >= bar->maximum())
            mModel->FetchMoreRows();
    });
}

void FlexGrid::scrolled()
{
    fetchAtEnd();
    const int top = TopRow(), left = LeftCol();
    // The bars move by pixels, so many moves stay within the same first row and column;
    // AfterScroll is raised when one of these changes.
    if (top == mTopRow && left == mLeftCol)
        return;
    const int oldTop = mTopRow, oldLeft = mLeftCol;
    mTopRow = top;
    mLeftCol = left;
    emit AfterScroll(oldTop, oldLeft, top, left);
}

// ---- Behaviour ---------------------------------------------------------------------------------------

void FlexGrid::SetRedraw(bool on)
{
    // A switch and not a counter: one SetRedraw(true) ends several SetRedraw(false) calls.
    if (mRedraw == on)
        return;
    mRedraw = on;
    mModel->SetBatch(!on);
    setUpdatesEnabled(on);
    if (on) {
        updateGeometries();
        viewport()->update();
    }
}

void FlexGrid::SetEditable(int mode)
{
    mEditable = mode;
    mModel->SetEditable(mode != flex::EditNone);
    EditTriggers triggers = NoEditTriggers;
    if (mode != flex::EditNone)
        triggers = EditKeyPressed | AnyKeyPressed;
    // The keyboard triggers above apply to every editable mode; this mode adds a double click and
    // a click on a cell already selected.
    if (mode == flex::EditKeyboardMouse)
        triggers |= DoubleClicked | SelectedClicked;
    setEditTriggers(triggers);
}

void FlexGrid::SetWordWrap(bool on)
{
    // Kept apart from QTableView's own word wrap, which the constructor switches off.
    mWordWrap = on;
    viewport()->update();
}

QColor FlexGrid::FromOleColor(qint64 value)
{
    // The high bit marks a system colour, whose index is in the low byte; it is looked up in the
    // current palette. A signed 32-bit colour that became negative when widened has this bit set
    // too.
    if (value & 0x80000000LL) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFF) {
        case 0x05:
            return pal.color(QPalette::Base);
        case 0x08:
            return pal.color(QPalette::Text);
        case 0x0D:
            return pal.color(QPalette::Highlight);
        case 0x0E:
            return pal.color(QPalette::HighlightedText);
        case 0x0F:
            return pal.color(QPalette::Button);
        case 0x12:
            return pal.color(QPalette::ButtonText);
        case 0x17:
            return pal.color(QPalette::ToolTipText);
        case 0x18:
            return pal.color(QPalette::ToolTipBase);
        default:
            return pal.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// ---- Editing -----------------------------------------------------------------------------------------

bool FlexGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Works out beforehand whether this call would open an editor, so that the signals below are
    // not raised for nothing. For SelectedClicked Qt just starts a timer and calls again with
    // AllEditTriggers when it runs out; asking in both calls would raise BeforeEdit twice.
    const bool opening = index.isValid() && trigger != NoEditTriggers && trigger != SelectedClicked
                         && (trigger == AllEditTriggers || (editTriggers() & trigger)) && !mEditor
                         && (mModel->flags(index) & Qt::ItemIsEditable);
    if (!opening)
        return QTableView::edit(index, trigger, event);
    // Clicks on the tree's buttons and the like are no edit.
    if (event && mDelegate->ActionFor(event, visualRect(index), index) != FlexGridDelegate::Action::None)
        return QTableView::edit(index, trigger, event);
    const int row = index.row() + FixedRows(), col = index.column();
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel) {
        // The list is meant for the one edit being opened. It is cleared on each path below that
        // opens no editor, or the next cell would inherit it.
        mEditComboList.clear();
        return false;
    }
    emit StartEdit(row, col, cancel);
    if (cancel) {
        mEditComboList.clear();
        return false;
    }
    mModel->Flush();
    const bool opened = QTableView::edit(index, trigger, event);
    if (!opened)
        mEditComboList.clear();
    return opened;
}

void FlexGrid::EditCell()
{
    const QModelIndex index = indexOf(mRow, mCol);
    if (index.isValid())
        edit(index, AllEditTriggers, nullptr);
}

QString FlexGrid::EditText() const
{
    // During ValidateEdit the text under test is in mEditText, where a handler may have replaced
    // it; at other times an open editor has the newest text.
    if (!mValidating && mEditor)
        return FlexGridDelegate::EditorValue(mEditor);
    return mEditText;
}

void FlexGrid::SetEditText(const QString &text)
{
    mEditText = text;
    if (!mValidating && mEditor)
        FlexGridDelegate::SetEditorValue(mEditor, text);
}

bool FlexGrid::commitEdit(int row, int col, const QString &text)
{
    // An edit that comes from the open editor has had its BeforeEdit in edit(), so it is not asked
    // again.
    const bool fromEditor = mEditor && mEditRow == row && mEditCol == col;
    if (!fromEditor) {
        // An edit without an editor (a check-box click, a paste, a direct setData).
        bool cancel = false;
        emit BeforeEdit(row, col, cancel);
        if (cancel)
            return false;
    }
    mEditText = text;
    mValidating = true;
    bool cancel = false;
    emit ValidateEdit(row, col, cancel);
    mValidating = false;
    if (cancel) {
        // Tells closeEditor(), which follows the refused commit, to leave the editor open.
        if (fromEditor)
            mKeepEditor = true;
        return false;
    }
    // Stores mEditText and not the parameter, because a ValidateEdit handler can change the text
    // through SetEditText().
    mModel->SetTextMatrix(row, col, mEditText);
    // With an editor open, AfterEdit waits for closeEditor(), so that its handlers find the edit
    // finished and may start another.
    if (fromEditor)
        mAfterEditPending = true;
    else
        emit AfterEdit(row, col);
    return true;
}

QLineEdit *FlexGrid::editorLine() const
{
    if (auto *line = qobject_cast<QLineEdit *>(mEditor))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(mEditor))
        return combo->lineEdit();
    // Also null for a combo box that takes no typed text, since it has no line edit; callers must
    // test for it.
    return nullptr;
}

void FlexGrid::storeInCurrentCell(const QString &text)
{
    const QModelIndex index = indexOf(mRow, mCol);
    if (mEditable == flex::EditNone || !index.isValid() || !(mModel->flags(index) & Qt::ItemIsEditable))
        return;
    // The cell is noted first because handlers run by commitEdit() may move the cursor; Select()
    // then goes back to it, also after a refused edit.
    const int row = mRow, col = mCol;
    commitEdit(row, col, text);
    Select(row, col);
}

void FlexGrid::CopyCell()
{
    QClipboard *clipboard = QApplication::clipboard();
    // Emptied first, so that copying with nothing to copy leaves an empty clipboard and not an
    // older text.
    clipboard->clear();
    if (mEditor) {
        if (QLineEdit *line = editorLine())
            line->copy();
        return;
    }
    if (mModel->Rows() <= FixedRows() || !indexOf(mRow, mCol).isValid())
        return;
    clipboard->setText(Text());
}

void FlexGrid::CutCell()
{
    if (mEditor) {
        QApplication::clipboard()->clear();
        if (QLineEdit *line = editorLine())
            line->cut();
        return;
    }
    CopyCell();
    // A cell that cannot be edited is left as it is by storeInCurrentCell(), so a cut there
    // amounts to a copy.
    if (mModel->Rows() > FixedRows())
        storeInCurrentCell(QString());
}

void FlexGrid::PasteCell()
{
    if (mEditor) {
        if (QLineEdit *line = editorLine())
            line->paste();
        return;
    }
    if (mModel->Rows() > FixedRows())
        storeInCurrentCell(QApplication::clipboard()->text());
}

void FlexGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (mKeepEditor) {
        // ValidateEdit refused the text: the user goes on editing.
        mKeepEditor = false;
        editor->setFocus();
        return;
    }
    // The state is saved and reset before the base class runs, because its hint can move on to the
    // next cell and open an editor there. That needs mEditor to be null, and a reset afterwards
    // would wipe out the new edit.
    const int row = mEditRow, col = mEditCol;
    const bool after = mAfterEditPending;
    mEditor = nullptr;
    mEditRow = mEditCol = -1;
    mAfterEditPending = false;
    mEditComboList.clear();
    QTableView::closeEditor(editor, hint);
    if (after)
        emit AfterEdit(row, col);
}

void FlexGrid::toggleCheck(int row, int col)
{
    if (mEditable == flex::EditNone)
        return;
    // Goes through commitEdit() without an editor, so BeforeEdit and ValidateEdit can refuse the
    // click.
    commitEdit(row, col, vb::BoolText(!mModel->IsChecked(row, col)));
}

void FlexGrid::toggleNode(int row)
{
    // Any state other than expanded turns into expanded.
    const int state = mModel->IsCollapsed(row) == flex::OutlineExpanded ? flex::OutlineCollapsed : flex::OutlineExpanded;
    mModel->SetIsCollapsed(row, state);
    emit AfterCollapse(row, state);
}

// ---- Mouse and keys --------------------------------------------------------------------------------

bool FlexGrid::beforeMouseDown(QMouseEvent *event, QWidget *source, int row, int col)
{
    noteMouse(row, col);
    // The press may come from another widget than the viewport, so its position is turned into the
    // grid's own coordinates.
    const QPoint pos = source->mapTo(this, event->position().toPoint());
    bool cancel = false;
    emit BeforeMouseDown(event->button(), event->modifiers(), pos.x(), pos.y(), cancel);
    if (cancel)
        event->accept();
    return cancel;
}

void FlexGrid::afterMouseDown(QMouseEvent *event, QWidget *source)
{
    const QPoint pos = source->mapTo(this, event->position().toPoint());
    emit MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.isValid() ? index.row() + FixedRows() : -1;
    const int col = index.isValid() ? index.column() : -1;
    // A cancelled press ends here: the current cell stays, and MouseDown is not raised.
    if (beforeMouseDown(event, viewport(), row, col))
        return;
    QTableView::mousePressEvent(event);
    // Raised after the base class has handled the press, so handlers see the cell just clicked as
    // the current one.
    afterMouseDown(event, viewport());
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    noteMouse(index.isValid() ? index.row() + FixedRows() : -1, index.isValid() ? index.column() : -1);
    QTableView::mouseMoveEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    emit KeyDown(key, event->modifiers());
    // A handler swallows the key by setting it to 0. Another value has no effect, since the base
    // class gets the original event.
    if (key == 0) {
        event->accept();
        return;
    }
    // Copy, cut and paste the current cell's text (an open editor handles its own keys).
    if (event->matches(QKeySequence::Copy)) {
        CopyCell();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutCell();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    emit KeyUp(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void FlexGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The default row height depends on the font, so rows without a height of their own must
        // be sized anew.
        mRowHeader->setDefaultSectionSize(defaultRowPixels());
        applyAllRows();
        updateGeometries();
    }
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mEditor && event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        int key = keyEvent->key();
        // Raised before the editor sees the key; a handler that sets it to 0 keeps the key from
        // the editor.
        emit KeyDownEdit(mEditRow, mEditCol, key, keyEvent->modifiers());
        if (key == 0)
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Resizing or hidden rows can bring the last row into view without any scrolling, so the next
    // page is asked for here too.
    fetchAtEnd();
    if (!mCorner)
        return;
    const QRect vg = viewport()->geometry();
    const int w = mRowHeader->isHidden() ? 0 : mRowHeader->width();
    const int h = mHeader->isHidden() ? 0 : mHeader->height();
    // Fills the corner between the two headers: with the viewport at (120, 40) and headers 120
    // wide and 40 high, it covers 120 by 40 pixels from (0, 0). If either header is hidden, its
    // side is 0 and the corner is hidden too.
    mCorner->setGeometry(vg.left() - w, vg.top() - h, w, h);
    mCorner->setVisible(w > 0 && h > 0);
    mCorner->raise();
}
