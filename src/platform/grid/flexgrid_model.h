#pragma once
// The data behind a FlexGrid: every cell's text, the column settings, the row settings, the outline
// tree and the sparse cell styles. Rows and columns are numbered as the grid's callers number
// them: rows 0 .. FixedRows-1 are caption rows, columns 0 .. FixedCols-1 fixed columns (column 0
// shows row numbers). To Qt views the model shows the data rows only (model row = grid row -
// FixedRows) and every column; the caption rows are drawn by the grid's own header.
//
// Storage: one compact buffer per row holds all its cell texts (see cell_row.h); colours,
// pictures, bold flags and cell data live in a hash only for the cells that have them, and row
// data only for the rows that have it. A cell costs two bytes per character plus two bytes.
//
// Every member that takes a row or column raises VbError 381 for one outside the grid, as the
// callers' error handling expects.

#include "platform/grid/combo_list.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/grid/record_columns.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace flexdetail {

struct RowRec {
    enum Flag : quint8 {
        Hidden = 1,        // RowHidden
        Subtotal = 2,      // IsSubtotal: an outline node
        Merge = 4,         // MergeRow
        HasData = 8,       // RowData is set
        HasStyle = 16,     // some cell of the row has a style
        OutlineHidden = 32, // an ancestor node is collapsed
        MayBeTicked = 64   // a check-box cell of the row may be ticked (see RowsMaybeTicked)
    };
    QString cells;     // see cell_row.h
    quint32 id = 0;    // stays with the row when rows move; keys the sparse maps
    qint32 height = -1; // twips; -1 = the grid's row height
    qint16 level = 0;
    quint8 flags = 0;
    quint8 collapsed = 0;
};

struct ColRec {
    QString key;
    QString format;
    ComboList combo;
    quint32 id = 0;
    int width = -1; // twips; -1 = default width
    int dataType = flex::TypeAuto;
    int alignment = flex::AlignGeneral;
    int fixedAlignment = -1; // -1 = centred
    int field = -1;          // the record field the key names while records are bound
    bool hidden = false;
    bool merge = false;
};

struct CellStyle {
    QColor back;
    QColor fore;
    QPixmap picture;
    QVariant data;
    int pictureAlignment = -1;
    int bold = -1; // -1 unset, 0 off, 1 on
    bool isEmpty() const
    {
        return !back.isValid() && !fore.isValid() && picture.isNull() && !data.isValid() && bold < 0;
    }
};

} // namespace flexdetail

Q_DECLARE_TYPEINFO(flexdetail::RowRec, Q_RELOCATABLE_TYPE);

class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FlexGridModel(QObject *parent = nullptr);
    ~FlexGridModel() override;

    // ---- Shape ------------------------------------------------------------------------------
    // The rows the grid holds now; with a row source attached more may follow (see SetRowSource).
    int Rows() const { return int(mRows.size()); }
    // Cuts rows off the end or appends empty ones; setting it to FixedRows clears the data.
    void SetRows(int rows);
    int Cols() const { return int(mCols.size()); }
    void SetCols(int cols);
    int FixedRows() const { return mFixedRows; }
    void SetFixedRows(int rows);
    int FixedCols() const { return mFixedCols; }
    void SetFixedCols(int cols);

    // ---- Cells ------------------------------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString &text);
    // The text without a copy; valid until the row changes. No range check beyond Q_ASSERT.
    QStringView TextView(int row, int col) const;
    // Writes cells from `firstCol` on in one go (the fast way to fill a loaded row); columns
    // before `firstCol` keep their text, columns past the list are emptied.
    void SetRowCells(int row, int firstCol, const QStringList &cells);
    // Appends one row per entry of `rows`, each holding every cell of its row in the form
    // cellrow::Build gives for the grid's present columns, and takes them over: the view is told
    // of one insertion however many rows come. A grid whose cells live in records takes each row
    // as SetRowCells would.
    void AppendRowTexts(QList<QString> &&rows);
    // What the cell shows: the coded item's text of a value list, the column format applied to a
    // number or date. The cell's own text is never changed by either.
    QString DisplayText(int row, int col) const;
    // A cell property (flex::CellProperty) of one cell; for a range, CellText gives the texts
    // joined by tabs within a row and carriage returns between rows, other properties the value
    // of the first cell.
    QVariant Cell(int property, int row1, int col1, int row2 = -1, int col2 = -1) const;
    // Sets a property on every cell of the range (row2/col2 of -1 mean row1/col1).
    void SetCell(int property, int row1, int col1, int row2, int col2, const QVariant &value);
    // The style of a cell, or null when it has none (for painting).
    const flexdetail::CellStyle *StyleOf(int row, int col) const;
    // True/False of a check-box cell: "True", "False", "" or a number (not 0 = ticked).
    bool IsChecked(int row, int col) const;
    // The rows from `first` on, in order, that may hold a tick in a check-box column
    // (flex::TypeBoolean): every row with such a cell whose text is neither "" nor "False" is
    // among them, perhaps with a few others, so the caller still reads the cell. Rows keep a mark
    // as their cells are written, so a long list with a few ticks is searched without reading
    // its cells; a check-box column bound to a record field lists every row.
    QList<int> RowsMaybeTicked(int first) const;

    // ---- Columns ----------------------------------------------------------------------------
    QString ColKey(int col) const;
    void SetColKey(int col, const QString &key);
    // The first column whose key equals `key` without regard to case; -1 when none.
    int ColIndex(QStringView key) const;
    int ColWidth(int col) const; // twips, -1 = default
    void SetColWidth(int col, int twips);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    int ColDataType(int col) const;
    void SetColDataType(int col, int type);
    QString ColFormat(int col) const;
    void SetColFormat(int col, const QString &format);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int alignment);
    QString ColComboList(int col) const;
    void SetColComboList(int col, const QString &list);
    const ComboList &ColCombo(int col) const;
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool merge);
    // Moves the column (text, settings and styles) to `position`.
    void SetColPosition(int col, int position);

    // ---- Rows -------------------------------------------------------------------------------
    QVariant RowData(int row) const;
    void SetRowData(int row, const QVariant &data);
    template <class T> std::shared_ptr<T> RowObject(int row) const
    {
        return RowData(row).template value<std::shared_ptr<T>>();
    }
    template <class T> void SetRowObject(int row, std::shared_ptr<T> object)
    {
        SetRowData(row, QVariant::fromValue(std::move(object)));
    }
    int RowHeight(int row) const; // twips, -1 = default
    void SetRowHeight(int row, int twips);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool merge);
    // Moves the row with its data and styles to `position`.
    void SetRowPosition(int row, int position);

    // Inserts `count` empty rows before `row` (row == Rows appends).
    void InsertRows(int row, int count);
    // Adds a row filled from a tab-separated text (from column 0 on) at `row`, or at the end
    // when `row` is -1.
    void AddItem(const QString &tabbedText, int row = -1);
    void RemoveItem(int row);
    // Removes data rows `rows` (ascending, each once) as RemoveItem would one by one from the
    // last, a run of adjacent rows at a time.
    void RemoveRows(const QList<int> &rows);
    // Empties cell texts and styles: everywhere, or only the data cells (flex::ClearWhere).
    // Row data and the shape stay.
    void Clear(int where = flex::ClearEverywhere);

    // ---- Outline ----------------------------------------------------------------------------
    // A node row has IsSubtotal set; its level is RowOutlineLevel. A node's child rows are the
    // rows after it up to the next node whose level is not greater; a plain row belongs to the
    // node above it. Rows without any node above them are siblings at the top.
    bool IsSubtotal(int row) const;
    void SetIsSubtotal(int row, bool node);
    int RowOutlineLevel(int row) const;
    void SetRowOutlineLevel(int row, int level);
    int IsCollapsed(int row) const; // flex::OutlineState
    void SetIsCollapsed(int row, int state);
    // Hidden because a node above it is collapsed.
    bool IsOutlineHidden(int row) const;
    int OutlineCol() const { return mOutlineCol; }
    void SetOutlineCol(int col);
    int OutlineBar() const { return mOutlineBar; }
    void SetOutlineBar(int style);

    // Rows related to a row (flex::NodeRelation); -1 when there is none.
    int NodeRow(int row, int relation) const;
    int ChildCount(int row) const;
    // The last row of the node's subtree (the row itself when it has no children).
    int NodeEnd(int row) const;
    // Adds a node row related to `row` and returns its index; `text` goes into the outline
    // column (or the first data column).
    int AddNode(int row, int relation, const QString &text = {});
    // Moves the row's node among its siblings (flex::NodeMove) with all its child rows; false
    // when it cannot move that way.
    bool MoveNode(int row, int move);

    // ---- Search and order ---------------------------------------------------------------------
    // The first data row from `startRow` (-1: the first data row) whose cell in `col` equals the
    // text (or begins with it when fullMatch is false); col -1 compares the row data's text.
    // -1 when none.
    int FindRow(QStringView text, int startRow = -1, int col = 0, bool caseSensitive = false,
                bool fullMatch = true) const;
    // Sorts the data rows by a column: numbers by value, dates and texts by their text in the
    // pinyin order of Chinese names, ignoring case. Stable.
    void Sort(int col, Qt::SortOrder order);

    // ---- Grid-wide settings -------------------------------------------------------------------
    int MergeCells() const { return mMergeCells; }
    void SetMergeCells(int mode);
    // Whether a fixed cell shares its merged block with its neighbour: the block of fixed cells
    // that (row, col) belongs to, in grid coordinates.
    QRect FixedBlock(int row, int col, int firstCol, int lastCol) const;
    // A data cell that shows as one with the cell above it (column merging).
    bool MergesWithAbove(int row, int col) const;
    // Data cells accept edits (the grid's Editable).
    void SetEditable(bool editable);
    bool IsEditable() const { return mEditable; }

    // Cell edits that come through setData() (the editors, check-box clicks) go to this hook,
    // which runs the grid's edit events; without a hook they are written directly.
    using EditHook = std::function<bool(int row, int col, const QString &text)>;
    void SetEditHook(EditHook hook) { mEditHook = std::move(hook); }

    // While on, cell changes are not announced one by one; turning it off announces them once.
    void SetBatch(bool on);
    bool Batch() const { return mBatch; }
    // Announces the changes waiting for the next turn of the event loop now (before an editor
    // opens, so that a late announcement cannot overwrite what the user types).
    void Flush() { flush(); }

    // ---- Records -------------------------------------------------------------------------------
    // Rows whose data is a record of `columns` show it: a data cell of a column the map knows
    // reads the record's member and an entry in it goes into the record (see record_columns.h).
    // With `everyRow` a row without a record gets one at its first entry in such a column (a
    // grid of lines only); otherwise such a row keeps its text (a list that holds a few records).
    void BindRecords(std::shared_ptr<const RecordColumns> columns, bool everyRow);
    const RecordColumns *BoundRecords() const { return mRecords.get(); }
    // Announces that records of rows first..last (-1: every row) changed, so the view shows them.
    void RecordsChanged(int first = -1, int last = -1);

    // ---- Memory ------------------------------------------------------------------------------
    // Bytes of cell text (two per character) and bytes the model holds for cells, rows, columns
    // and styles, as reported by the benchmark.
    // ---- Rows still to come ----
    // A long result read a page at a time: `source(count)` appends up to `count` rows after the
    // last one (through the members above) and answers whether more may follow. The view asks for
    // the next page when it scrolls to the end; every change of the rows' shape or order (adding,
    // inserting, removing, sorting, finding, clearing) first takes the rest, so the grid behaves
    // as if it held the whole result. Emptying the grid to its fixed rows drops the source.
    // Pages grow with what is already in: each asks for as many rows as the grid holds (at least
    // `firstPage`), so that reaching the end of n rows costs a number of reads that grows as log n.
    using RowSource = std::function<bool(int count)>;
    void SetRowSource(RowSource source, int firstPage);
    bool HasMoreRows() const { return bool(mSource); }
    // One more page, when rows are still to come.
    void FetchMoreRows();
    // Everything still to come. Const, as the rows already belong to the grid's content.
    void FetchAllRows() const;

    qint64 TextBytes() const;
    qint64 AllocatedBytes() const;

    // ---- QAbstractTableModel ------------------------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // Caption cells changed: the header repaints.
    void FixedCellsChanged();
    // Widths, hidden flags or the fixed-column count changed.
    void ColumnsChanged();
    // Heights or hidden state of grid rows first..last changed.
    void RowStateChanged(int first, int last);

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const { checkRow(row), checkCol(col); }
    flexdetail::RowRec newRow();
    void touch(int row, int col);
    void touchRow(int row);
    void scheduleFlush();
    void flush();
    quint64 styleKey(int row, int col) const;
    flexdetail::CellStyle &styleFor(int row, int col);
    void dropRowExtras(const flexdetail::RowRec &row);
    void dropColumnStyles(quint32 colId);
    void moveRows(int first, int count, int dest);
    void refreshOutline();
    QList<int> children(int row) const;
    bool isNode(int row) const;
    QString formatted(int col, QStringView text) const;
    // The record field behind a data cell, -1 when the cell keeps its own text.
    int boundField(int row, int col) const;
    // The mark of rows whose check-box cells may be ticked, kept as cells are written.
    void markTick(int row, int col, QStringView text);
    void remarkTicks(int row);
    void findTickCols();
    // The cell's text: a view of the stored text, or of `scratch` holding the record's.
    QStringView cellText(int row, int col, QString &scratch) const;
    void resolveFields();
    // Writes a text into a record field; the row gets a record first when it has none.
    void setBoundText(int row, int field, const QString &text);

    void fetchRows(int count) const;
    // Before a change that needs the whole result: the rows still to come are taken first.
    void wholeResult() const
    {
        if (mSource && !mFetching)
            FetchAllRows();
    }

    mutable RowSource mSource;
    mutable bool mFetching = false;
    int mFirstPage = 0;
    QList<flexdetail::RowRec> mRows;
    QList<flexdetail::ColRec> mCols;
    QList<int> mTickCols; // the check-box columns
    QHash<quint64, flexdetail::CellStyle> mStyles;
    QHash<quint32, QVariant> mRowData;
    int mFixedRows = 0;
    int mFixedCols = 0;
    quint32 mNextRowId = 1;
    quint32 mNextColId = 1;
    int mMergeCells = flex::MergeNever;
    int mOutlineCol = 0;
    int mOutlineBar = flex::OutlineBarNone;
    bool mEditable = false;
    bool mOutlineActive = false;
    EditHook mEditHook;
    std::shared_ptr<const RecordColumns> mRecords;
    bool mEveryRowRecord = false;

    bool mBatch = false;
    bool mFlushPending = false;
    bool mFixedDirty = false;
    int mDirtyTop = -1, mDirtyBottom = -1, mDirtyLeft = -1, mDirtyRight = -1;
};
