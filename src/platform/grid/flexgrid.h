#pragma once
// The grid control of every list, bill line grid, report and picker: a QTableView over its own
// FlexGridModel, offering the members the grid layer calls (text matrix, column keys, hidden
// columns, widths in twips, formats, value lists, check-box columns, merged captions, row data,
// outline tree, cell styles, multi-row selection, editing events).
//
// Rows and columns count from 0. Rows 0 .. FixedRows-1 are caption rows, drawn by the grid's own
// header (merged where MergeCells, MergeRow and MergeCol allow); columns 0 .. FixedCols-1, and
// FrozenCols more after them, stay put when the grid scrolls sideways (they are drawn beside the
// rows and are not edited in place). Column 0 is the row-number column.
//
// Editing runs the events in this order, each handler able to cancel:
//   BeforeEdit(row, col, cancel) -> StartEdit(row, col, cancel) -> the editor ->
//   ValidateEdit(row, col, cancel) (EditText() holds, and SetEditText() replaces, what will be
//   stored; a cancel keeps the editor open) -> the cell is written -> AfterEdit(row, col)
// A check-box click, a paste, or a setData() on the model without an open editor runs
// BeforeEdit -> ValidateEdit -> AfterEdit. Writing TextMatrix from code raises no event.
//
// Signals carry references (bool &cancel, int &key) and are meant for direct connections.

#include "platform/grid/flexgrid_model.h"

#include <QTableView>

class FlexGridDelegate;
class FlexGridHeader;
class FlexGridRowHeader;
class FlexGridCorner;
class FlexGridNode;
class QLineEdit;

class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel &Model() { return *mModel; }
    const FlexGridModel &Model() const { return *mModel; }

    // ---- Shape ------------------------------------------------------------------------------
    // Every row of the grid's content: rows of a paged result still to come are read first
    // (FlexGridModel::SetRowSource). LoadedRows is what the grid holds now, for a caller that
    // works on the rows as they come.
    int Rows() const
    {
        mModel->FetchAllRows();
        return mModel->Rows();
    }
    int LoadedRows() const { return mModel->Rows(); }
    bool HasMoreRows() const { return mModel->HasMoreRows(); }
    void SetRows(int rows) { mModel->SetRows(rows); }
    int Cols() const { return mModel->Cols(); }
    void SetCols(int cols) { mModel->SetCols(cols); }
    int FixedRows() const { return mModel->FixedRows(); }
    void SetFixedRows(int rows) { mModel->SetFixedRows(rows); }
    int FixedCols() const { return mModel->FixedCols(); }
    void SetFixedCols(int cols) { mModel->SetFixedCols(cols); }
    // Data columns after the fixed ones that also stay put when scrolling sideways.
    int FrozenCols() const { return mFrozenCols; }
    void SetFrozenCols(int cols);

    // ---- Cells ------------------------------------------------------------------------------
    QString TextMatrix(int row, int col) const { return mModel->TextMatrix(row, col); }
    void SetTextMatrix(int row, int col, const QString &text) { mModel->SetTextMatrix(row, col, text); }
    void SetRowCells(int row, int firstCol, const QStringList &cells) { mModel->SetRowCells(row, firstCol, cells); }
    QString DisplayText(int row, int col) const { return mModel->DisplayText(row, col); }
    QVariant Cell(int property, int row1, int col1, int row2 = -1, int col2 = -1) const
    {
        return mModel->Cell(property, row1, col1, row2, col2);
    }
    void SetCell(int property, int row1, int col1, int row2, int col2, const QVariant &value)
    {
        mModel->SetCell(property, row1, col1, row2, col2, value);
    }
    void SetCell(int property, int row, int col, const QVariant &value) { mModel->SetCell(property, row, col, row, col, value); }
    // The cell of the current row and column.
    QString Text() const;
    void SetText(const QString &text);

    // ---- Columns ----------------------------------------------------------------------------
    QString ColKey(int col) const { return mModel->ColKey(col); }
    void SetColKey(int col, const QString &key) { mModel->SetColKey(col, key); }
    int ColIndex(QStringView key) const { return mModel->ColIndex(key); }
    // Twips (15 to the pixel); a column without a width of its own reports the width it shows.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips) { mModel->SetColWidth(col, twips); }
    bool ColHidden(int col) const { return mModel->ColHidden(col); }
    void SetColHidden(int col, bool hidden) { mModel->SetColHidden(col, hidden); }
    int ColDataType(int col) const { return mModel->ColDataType(col); }
    void SetColDataType(int col, int type) { mModel->SetColDataType(col, type); }
    QString ColFormat(int col) const { return mModel->ColFormat(col); }
    void SetColFormat(int col, const QString &format) { mModel->SetColFormat(col, format); }
    int ColAlignment(int col) const { return mModel->ColAlignment(col); }
    void SetColAlignment(int col, int alignment) { mModel->SetColAlignment(col, alignment); }
    int FixedAlignment(int col) const { return mModel->FixedAlignment(col); }
    void SetFixedAlignment(int col, int alignment) { mModel->SetFixedAlignment(col, alignment); }
    QString ColComboList(int col) const { return mModel->ColComboList(col); }
    void SetColComboList(int col, const QString &list) { mModel->SetColComboList(col, list); }
    bool MergeCol(int col) const { return mModel->MergeCol(col); }
    void SetMergeCol(int col, bool merge) { mModel->SetMergeCol(col, merge); }
    void SetColPosition(int col, int position) { mModel->SetColPosition(col, position); }
    // Left edge of a column in pixels from the grid's left edge (-1 when it is not shown).
    int ColPos(int col) const;
    // Fits the columns' widths to their texts (caption rows included).
    void AutoSize(int col1, int col2 = -1);
    // The stretch of the last column over the free width.
    bool ExtendLastCol() const;
    void SetExtendLastCol(bool on);

    // ---- Rows -------------------------------------------------------------------------------
    QVariant RowData(int row) const { return mModel->RowData(row); }
    void SetRowData(int row, const QVariant &data) { mModel->SetRowData(row, data); }
    // A record object kept with the row and released with it.
    template <class T> std::shared_ptr<T> RowObject(int row) const { return mModel->RowObject<T>(row); }
    template <class T> void SetRowObject(int row, std::shared_ptr<T> object)
    {
        mModel->SetRowObject(row, std::move(object));
    }
    // Twips; a row without a height of its own reports the height it shows.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips) { mModel->SetRowHeight(row, twips); }
    // Makes the first fixed row tall enough for captions of `lines` lines (never lowers it).
    void FitHeaderLines(int lines);
    int RowHeightMin() const { return mRowHeightMin; }
    void SetRowHeightMin(int twips);
    bool RowHidden(int row) const { return mModel->RowHidden(row); }
    void SetRowHidden(int row, bool hidden) { mModel->SetRowHidden(row, hidden); }
    bool MergeRow(int row) const { return mModel->MergeRow(row); }
    void SetMergeRow(int row, bool merge) { mModel->SetMergeRow(row, merge); }
    void SetRowPosition(int row, int position) { mModel->SetRowPosition(row, position); }
    // Top edge of a row in pixels from the grid's top edge (-1 when it is not shown).
    int RowPos(int row) const;
    void AddItem(const QString &tabbedText, int row = -1) { mModel->AddItem(tabbedText, row); }
    void InsertRows(int row, int count) { mModel->InsertRows(row, count); }
    void RemoveItem(int row) { mModel->RemoveItem(row); }
    void RemoveRows(const QList<int> &rows) { mModel->RemoveRows(rows); }
    void Clear(int where = flex::ClearEverywhere) { mModel->Clear(where); }

    // ---- Outline ----------------------------------------------------------------------------
    bool IsSubtotal(int row) const { return mModel->IsSubtotal(row); }
    void SetIsSubtotal(int row, bool node) { mModel->SetIsSubtotal(row, node); }
    int RowOutlineLevel(int row) const { return mModel->RowOutlineLevel(row); }
    void SetRowOutlineLevel(int row, int level) { mModel->SetRowOutlineLevel(row, level); }
    int IsCollapsed(int row) const { return mModel->IsCollapsed(row); }
    void SetIsCollapsed(int row, int state) { mModel->SetIsCollapsed(row, state); }
    int OutlineCol() const { return mModel->OutlineCol(); }
    void SetOutlineCol(int col) { mModel->SetOutlineCol(col); }
    int OutlineBar() const { return mModel->OutlineBar(); }
    void SetOutlineBar(int style) { mModel->SetOutlineBar(style); }
    FlexGridNode GetNode(int row);
    int GetNodeRow(int row, int relation) const { return mModel->NodeRow(row, relation); }

    // ---- Search and order -------------------------------------------------------------------
    int FindRow(QStringView text, int startRow = -1, int col = 0, bool caseSensitive = false,
                bool fullMatch = true) const
    {
        return mModel->FindRow(text, startRow, col, caseSensitive, fullMatch);
    }
    void Sort(int col, Qt::SortOrder order = Qt::AscendingOrder);
    // A click on a caption sorts by that column, again reverses the order.
    bool SortOnHeaderClick() const { return mSortOnClick; }
    void SetSortOnHeaderClick(bool on) { mSortOnClick = on; }

    // ---- Current cell, selection, scrolling ---------------------------------------------------
    // -1 when there is no current cell; a fixed row may be made current from code. Setting Row
    // or Col moves the selection with the cursor, except in list-box mode, where the selected
    // rows stay as they are.
    int Row() const { return mRow; }
    void SetRow(int row);
    int Col() const { return mCol; }
    void SetCol(int col);
    int RowSel() const { return mRowSel; }
    void SetRowSel(int row);
    int ColSel() const { return mColSel; }
    void SetColSel(int col);
    // Makes (row1, col1) current and selects the block up to (row2, col2).
    void Select(int row1, int col1, int row2 = -1, int col2 = -1);
    int SelectionMode() const { return mSelectionMode; }
    void SetSelectionMode(int mode);
    bool AllowSelection() const { return mAllowSelection; }
    void SetAllowSelection(bool on);
    // Rows that hold a selected cell, in ascending order.
    int SelectedRows() const;
    int SelectedRow(int index) const;
    bool IsSelected(int row) const;
    void SetIsSelected(int row, bool selected);

    // Scrolls the cell into view.
    void ShowCell(int row, int col);
    int TopRow() const;
    void SetTopRow(int row);
    int BottomRow() const;
    // The first scrolling column shown at the left edge.
    int LeftCol() const;
    void SetLeftCol(int col);
    // The cell's rectangle in the grid's own coordinates; empty when it is not on screen.
    QRect CellRect(int row, int col) const;
    // The cell under the mouse at the last mouse event; -1 when none.
    int MouseRow() const { return mMouseRow; }
    int MouseCol() const { return mMouseCol; }

    // ---- Behaviour and look -----------------------------------------------------------------
    // Off: nothing repaints and cell changes are not announced until it is on again.
    bool Redraw() const { return mRedraw; }
    void SetRedraw(bool on);
    int Editable() const { return mEditable; }
    void SetEditable(int mode);
    int MergeCells() const { return mModel->MergeCells(); }
    void SetMergeCells(int mode) { mModel->SetMergeCells(mode); }
    bool WordWrap() const { return mWordWrap; }
    void SetWordWrap(bool on);
    QString Tag() const { return mTag; }
    void SetTag(const QString &tag) { mTag = tag; }

    // ---- Editing ----------------------------------------------------------------------------
    // Opens the editor on the current cell (when the grid is editable).
    void EditCell();
    bool IsEditing() const { return mEditor != nullptr; }
    QWidget *Editor() const { return mEditor; }
    // While editing or validating: the text that will be stored (a coded list's value).
    QString EditText() const;
    void SetEditText(const QString &text);
    // A list for the edit about to open (set it in BeforeEdit); it replaces the column's list
    // for that edit only.
    QString ComboList() const { return mEditComboList; }
    void SetComboList(const QString &list) { mEditComboList = list; }

    // ---- Clipboard --------------------------------------------------------------------------
    // The edit commands. With an open editor they are the editor's own cut, copy and paste, the
    // clipboard emptied first for cut and copy. Otherwise they act on the current cell: copy puts
    // its text on the clipboard; cut does that and stores the empty text; paste stores the
    // clipboard's text. Both stores run the editing events like a typed entry, so a cell that
    // BeforeEdit or ValidateEdit refuses keeps its text and a handler's replacement is what is
    // stored; a grid that is not editable only copies. On a grid without data rows cut and copy
    // leave an empty clipboard and nothing else happens.
    void CutCell();
    void CopyCell();
    void PasteCell();

    // A colour number of the stored layouts: 0x00BBGGRR, or 0x800000nn for a system colour
    // (0x80000018 the tool-tip background).
    static QColor FromOleColor(qint64 value);

    using QTableView::edit;

signals:
    void BeforeEdit(int row, int col, bool &cancel);
    void StartEdit(int row, int col, bool &cancel);
    void ValidateEdit(int row, int col, bool &cancel);
    void AfterEdit(int row, int col);
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterSelChange(int oldRowSel, int oldColSel, int newRowSel, int newColSel);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void AfterUserResize(int row, int col);
    void AfterCollapse(int row, int state);
    void AfterSort(int col, int order);
    void CellButtonClick(int row, int col);
    void BeforeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool &cancel);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();
    // Setting key to 0 swallows the key.
    void KeyDown(int &key, Qt::KeyboardModifiers shift);
    void KeyUp(int &key, Qt::KeyboardModifiers shift);
    // A key pressed in the open cell editor (after the editor has seen Enter, Tab or Escape, so
    // the edit is already ending); setting key to 0 keeps it from the editor.
    void KeyDownEdit(int row, int col, int &key, Qt::KeyboardModifiers shift);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FlexGridDelegate;
    friend class FlexGridHeader;
    friend class FlexGridRowHeader;
    friend class FlexGridCorner;

    int frozenCount() const;
    int frozenWidth() const;
    int defaultRowPixels() const;
    int fixedRowPixels(int row) const;
    int fixedRowsHeight() const;
    QModelIndex indexOf(int row, int col) const;
    void applyColumns();
    void applyRows(int first, int last);
    void applyAllRows();
    void applySelectionMode();
    void moveCursorTo(int row, int col, bool select);
    void noteMouse(int row, int col) { mMouseRow = row, mMouseCol = col; }
    bool commitEdit(int row, int col, const QString &text);
    // The editor's text box (a line edit, or the edit part of an editable list); nullptr for none.
    QLineEdit *editorLine() const;
    // Stores `text` in the current cell through the editing events, when the grid and the cell
    // may be edited; the current cell is selected again.
    void storeInCurrentCell(const QString &text);
    void toggleCheck(int row, int col);
    void toggleNode(int row);
    void emitCellButton(int row, int col) { emit CellButtonClick(row, col); }
    void headerClicked(int col);
    // Mouse presses on the cells, captions, frozen columns and corner: notes the cell, raises
    // BeforeMouseDown (true when a handler cancelled), then MouseDown after the view's handling.
    bool beforeMouseDown(QMouseEvent *event, QWidget *source, int row, int col);
    void afterMouseDown(QMouseEvent *event, QWidget *source);
    int columnPixels(int col) const;
    void scrolled();
    // The next page of a paged result, when the view shows its last rows.
    void fetchAtEnd();
    void invalidateSelection() { mSelectionValid = false; }
    const QList<int> &selectedRowList() const;

    FlexGridModel *mModel = nullptr;
    FlexGridDelegate *mDelegate = nullptr;
    FlexGridHeader *mHeader = nullptr;
    FlexGridRowHeader *mRowHeader = nullptr;
    FlexGridCorner *mCorner = nullptr;

    int mRow = -1, mCol = -1, mRowSel = -1, mColSel = -1;
    int mMouseRow = -1, mMouseCol = -1;
    int mTopRow = -1, mLeftCol = -1;
    int mFrozenCols = 0;
    int mRowHeightMin = 0;
    int mSelectionMode = flex::SelectionFree;
    bool mAllowSelection = true;
    int mEditable = flex::EditNone;
    bool mRedraw = true;
    bool mWordWrap = false;
    bool mSortOnClick = false;
    int mSortCol = -1;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
    bool mApplyingColumns = false;
    bool mApplyingRows = false;
    bool mFetchQueued = false;
    bool mCursorGuard = false;
    QString mTag;

    // Editing state.
    QWidget *mEditor = nullptr;
    int mEditRow = -1, mEditCol = -1;
    QString mEditText;
    QString mEditComboList;
    bool mValidating = false;
    bool mKeepEditor = false;
    bool mAfterEditPending = false;

    mutable QList<int> mSelectedRows;
    mutable bool mSelectionValid = false;
};
