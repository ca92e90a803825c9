/*
 * Keeps a grid's texts, styles, row data, outline and column settings, and offers the rows below
 * the captions to Qt views as a table model. Grid rows count from the first caption, so model row
 * r is grid row r + mFixedRows; every begin/end call and index has to convert. Cell text lives in
 * one packed string per row, or in the row's record when a column is bound to a record field.
 * Styles and row data sit in sparse maps keyed by lasting row and column ids, so moving or sorting
 * rows leaves the maps alone. Writes gather in a dirty rectangle that flush() announces later,
 * while changes of shape are signalled at once. Rows can also arrive in pages from a row source.
 */
#include "platform/grid/flexgrid_model.h"

#include "platform/grid/cell_row.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QRect>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <numeric>

using flexdetail::CellStyle;
using flexdetail::ColRec;
using flexdetail::RowRec;

namespace {

[[noreturn]] void outOfRange()
{
    throw VbError(381, QStringLiteral("Subscript out of range"));
}

// Sort() compares columns of these types by value; columns of other types, dates included, are
// compared as text.
bool isNumberType(int type)
{
    return type == flex::TypeInteger || type == flex::TypeLong || type == flex::TypeSingle
           || type == flex::TypeDouble || type == flex::TypeCurrency;
}

// A text that is a number as a whole ("12", "-3.5", "1e5"), read in the C locale.
bool wholeNumber(QStringView text, double *value)
{
    // Blank text is not a number and leaves *value untouched, so callers must look at the result
    // before they use the value.
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    *value = QLocale::c().toDouble(t, &ok);
    return ok;
}

// One letter out of y, d, h, n or s is enough. The letter m does not count, so "yyyy-mm-dd" is
// recognised by its y and d, while a pattern made only of m is treated as a number pattern.
bool isDatePattern(QStringView format)
{
    for (const QChar c : format) {
        const char16_t u = c.toLower().unicode();
        if (u == u'y' || u == u'd' || u == u'h' || u == u'n' || u == u's')
            return true;
    }
    return false;
}

} // namespace

FlexGridModel::FlexGridModel(QObject *parent) : QAbstractTableModel(parent) {}

FlexGridModel::~FlexGridModel() = default;

// ---- Checks and bookkeeping ---------------------------------------------------------------

void FlexGridModel::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        outOfRange();
}

void FlexGridModel::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        outOfRange();
}

// Ids only count up and are not reused when a row goes, so a new row cannot pick up the style or
// data of a removed one. Every row put into mRows needs its own id.
RowRec FlexGridModel::newRow()
{
    RowRec r;
    r.id = mNextRowId++;
    return r;
}

// The row id fills the upper 32 bits and the column id the lower 32: row id 5 and column id 3 give
// 5 * 4294967296 + 3 = 21474836483. Using ids instead of positions keeps a style with its cell
// when rows or columns move.
quint64 FlexGridModel::styleKey(int row, int col) const
{
    return (quint64(mRows.at(row).id) << 32) | mCols.at(col).id;
}

// Creates an empty style if the cell has none, and sets HasStyle, without which StyleOf() would
// not look in the map. Use the reference before mStyles changes again; a caller that leaves the
// style empty should take it out.
CellStyle &FlexGridModel::styleFor(int row, int col)
{
    mRows[row].flags |= RowRec::HasStyle;
    return mStyles[styleKey(row, col)];
}

// Returns null both for a cell without a style and for a position outside the grid, where the
// other getters throw. HasStyle spares the map look-up for plain rows; it may stay set after the
// row's last style is gone, so a failed look-up is normal.
const CellStyle *FlexGridModel::StyleOf(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || !(mRows.at(row).flags & RowRec::HasStyle))
        return nullptr;
    const auto it = mStyles.constFind(styleKey(row, col));
    return it == mStyles.cend() ? nullptr : &it.value();
}

// Must run while the row is still in the list and mCols still holds its columns, because the map
// keys are built from their ids. Skipping it when a row is removed would leave entries that
// nothing can reach any more.
void FlexGridModel::dropRowExtras(const RowRec &row)
{
    if (row.flags & RowRec::HasData)
        mRowData.remove(row.id);
    if (row.flags & RowRec::HasStyle) {
        for (const ColRec &c : std::as_const(mCols))
            mStyles.remove((quint64(row.id) << 32) | c.id);
    }
}

// The map has no index by column, so this walks all styles and compares the lower half of each
// key. The cost grows with the number of styled cells, not with the number of rows.
void FlexGridModel::dropColumnStyles(quint32 colId)
{
    if (mStyles.isEmpty())
        return;
    for (auto it = mStyles.begin(); it != mStyles.end();) {
        if (quint32(it.key() & 0xFFFFFFFFu) == colId)
            it = mStyles.erase(it);
        else
            ++it;
    }
}

// Widens one rectangle to take in the cell; mDirtyTop < 0 means that nothing is pending. With one
// caption row, touching (3, 1) and then (10, 4) leaves data rows 2..9 and columns 1..4, so
// touching two opposite corners marks a whole block. Caption rows only set a flag, since views
// know them through FixedCellsChanged().
void FlexGridModel::touch(int row, int col)
{
    if (row < mFixedRows) {
        mFixedDirty = true;
    } else {
        const int r = row - mFixedRows;
        if (mDirtyTop < 0) {
            mDirtyTop = mDirtyBottom = r;
            mDirtyLeft = mDirtyRight = col;
        } else {
            mDirtyTop = std::min(mDirtyTop, r);
            mDirtyBottom = std::max(mDirtyBottom, r);
            mDirtyLeft = std::min(mDirtyLeft, col);
            mDirtyRight = std::max(mDirtyRight, col);
        }
    }
    scheduleFlush();
}

void FlexGridModel::touchRow(int row)
{
    if (Cols() == 0)
        return;
    // The first and last cell stretch the rectangle over the full width. A caption row needs one
    // call, as only its flag is kept.
    touch(row, 0);
    if (row >= mFixedRows)
        touch(row, Cols() - 1);
}

void FlexGridModel::scheduleFlush()
{
    // Changes are announced once per turn of the event loop: a load that writes a million cells
    // makes one repaint, not a million position look-ups in the view.
    if (mBatch || mFlushPending)
        return;
    mFlushPending = true;
    // The timer is tied to this object, so a model destroyed before the timer fires gets no call.
    QTimer::singleShot(0, this, [this] { flush(); });
}

void FlexGridModel::flush()
{
    mFlushPending = false;
    // A batch may have started after the timer was set. The marks then stay in place, and
    // SetBatch(false) announces them.
    if (mBatch)
        return;
    if (mFixedDirty) {
        // Cleared before the signal goes out, so that a slot which changes a caption marks it anew
        // instead of having its mark wiped.
        mFixedDirty = false;
        emit FixedCellsChanged();
    }
    if (mDirtyTop >= 0) {
        // Rows written cell by cell keep room to grow while they are filled; once the writing
        // is done, give it back.
        for (int r = mDirtyTop + mFixedRows; r <= mDirtyBottom + mFixedRows && r < Rows(); ++r)
            cellrow::Squeeze(mRows[r].cells);
        const int rows = rowCount(), cols = columnCount();
        // Rows or columns may have gone since they were touched, so the rectangle is clipped to
        // the present shape. In an empty table the clipped edges become -1 and no signal is sent.
        const int top = std::min(mDirtyTop, rows - 1), bottom = std::min(mDirtyBottom, rows - 1);
        const int left = std::min(mDirtyLeft, cols - 1), right = std::min(mDirtyRight, cols - 1);
        // Reset before emitting, for the same reason as the caption flag: writes made by a slot
        // start a new rectangle and a new timer.
        mDirtyTop = mDirtyBottom = mDirtyLeft = mDirtyRight = -1;
        if (top >= 0 && left >= 0 && bottom >= top && right >= left)
            emit dataChanged(index(top, left), index(bottom, right));
    }
}

// Ending a batch announces pending changes right away rather than at the next turn of the event
// loop. The switch does not count nesting: the first SetBatch(false) ends the batch.
void FlexGridModel::SetBatch(bool on)
{
    if (mBatch == on)
        return;
    mBatch = on;
    if (!on && (mFixedDirty || mDirtyTop >= 0))
        flush();
}

// ---- Shape ----------------------------------------------------------------------------------

void FlexGridModel::SetRows(int rows)
{
    rows = std::max(rows, 0);
    // While a row source is running, its own calls come through here to add rows, and must neither
    // drop the source nor start another fetch. Otherwise, if no data row will remain, the rows
    // still to come are dropped unread instead of being loaded and thrown away.
    if (!mFetching) {
        if (rows <= mFixedRows)
            mSource = {};
        else
            wholeResult();
    }
    const int old = Rows();
    if (rows == old)
        return;
    // Cutting into the captions lowers mFixedRows as well, which shifts the offset between model
    // rows and grid rows. A removal of data rows cannot express that, so the model is reset.
    if (rows < mFixedRows) {
        beginResetModel();
        for (int r = rows; r < old; ++r)
            dropRowExtras(mRows.at(r));
        mRows.resize(rows);
        mFixedRows = rows;
        endResetModel();
        emit FixedCellsChanged();
        return;
    }
    if (rows > old) {
        beginInsertRows({}, old - mFixedRows, rows - 1 - mFixedRows);
        // Appending grows the list by half its size (rows move by memcpy); a reserve would copy
        // every row each time, so it is only worth it for a large jump.
        if (rows - old > 1024)
            mRows.reserve(rows);
        for (int r = old; r < rows; ++r)
            mRows.append(newRow());
        endInsertRows();
    } else {
        // The signal needs data row numbers: with 2 caption rows, going from 10 rows to 6 removes
        // model rows 4..7.
        beginRemoveRows({}, rows - mFixedRows, old - 1 - mFixedRows);
        for (int r = rows; r < old; ++r)
            dropRowExtras(mRows.at(r));
        mRows.resize(rows);
        endRemoveRows();
        // Gives memory back only after a large drop, so that small ups and downs do not reallocate
        // each time. Going down to 100 rows, the list is squeezed if its capacity exceeds 264.
        if (mRows.capacity() > 2 * mRows.size() + 64)
            mRows.squeeze();
    }
    if (mOutlineActive)
        refreshOutline();
}

void FlexGridModel::SetFixedRows(int rows)
{
    // The rows themselves stay where they are; existing rows only change between caption and data.
    // Blank rows are appended if the grid has fewer than the new caption count, so mFixedRows
    // never exceeds Rows() here.
    wholeResult();
    rows = std::max(rows, 0);
    if (rows == mFixedRows)
        return;
    beginResetModel();
    while (Rows() < rows)
        mRows.append(newRow());
    mFixedRows = rows;
    endResetModel();
    emit FixedCellsChanged();
}

void FlexGridModel::SetCols(int cols)
{
    cols = std::max(cols, 0);
    const int old = Cols();
    if (cols == old)
        return;
    if (cols > old) {
        beginInsertColumns({}, old, cols - 1);
        // Each packed string is laid out for a certain number of columns, so all rows are
        // rewritten in the same step as mCols. The old count is passed because it is the one the
        // strings still have.
        for (RowRec &r : mRows)
            cellrow::InsertColumns(r.cells, old, old, cols - old);
        for (int c = old; c < cols; ++c) {
            ColRec rec;
            rec.id = mNextColId++;
            mCols.append(rec);
        }
        endInsertColumns();
    } else {
        beginRemoveColumns({}, cols, old - 1);
        for (RowRec &r : mRows)
            cellrow::RemoveColumns(r.cells, old, cols, old - cols);
        // The column ids are needed to find the styles, so this comes before the columns are cut
        // off.
        for (int c = cols; c < old; ++c)
            dropColumnStyles(mCols.at(c).id);
        mCols.resize(cols);
        if (mFixedCols > cols)
            mFixedCols = cols;
        // mTickCols holds positions, so it is rebuilt once mCols has its new size; a stale entry
        // could point past the last column.
        findTickCols();
        endRemoveColumns();
    }
    emit ColumnsChanged();
    emit FixedCellsChanged();
}

void FlexGridModel::SetFixedCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == mFixedCols)
        return;
    // More fixed columns than columns first widens the grid, with the signals of its own that this
    // brings, and only then is the reset for the new split begun.
    if (cols > Cols())
        SetCols(cols);
    beginResetModel();
    mFixedCols = cols;
    endResetModel();
    emit ColumnsChanged();
    emit FixedCellsChanged();
}

// ---- Cells -------------------------------------------------------------------------------------

QString FlexGridModel::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    if (const int field = boundField(row, col); field >= 0)
        return mRecords->Text(RowData(row), field);
    return cellrow::Cell(mRows.at(row).cells, Cols(), col).toString();
}

// Gives the record field behind a cell, or -1 when the text is in the packed row. Captions and
// column 0 are never bound, and a bound column still reads the packed text in a row whose data is
// not a record.
int FlexGridModel::boundField(int row, int col) const
{
    if (!mRecords || row < mFixedRows || col < 1)
        return -1;
    const int field = mCols.at(col).field;
    if (field < 0 || !(mRows.at(row).flags & RowRec::HasData))
        return -1;
    return mRecords->IsRecord(mRowData.value(mRows.at(row).id)) ? field : -1;
}

// The view points into scratch for a bound cell and into the row's own buffer otherwise. Keep
// scratch alive as long as the view, do not share it between two views in use, and do not write to
// the row in between.
QStringView FlexGridModel::cellText(int row, int col, QString &scratch) const
{
    if (const int field = boundField(row, col); field >= 0) {
        scratch = mRecords->Text(RowData(row), field);
        return scratch;
    }
    return cellrow::Cell(mRows.at(row).cells, Cols(), col);
}

// Looks each key up once and stores the field number in the column, so that reading a cell needs
// no search by name. Without bound records, or without a key, the column gets -1.
void FlexGridModel::resolveFields()
{
    for (ColRec &c : mCols)
        c.field = mRecords && !c.key.isEmpty() ? mRecords->Field(c.key) : -1;
}

void FlexGridModel::BindRecords(std::shared_ptr<const RecordColumns> columns, bool everyRow)
{
    mRecords = std::move(columns);
    // Only meaningful with records bound; passing null columns therefore unbinds and clears this
    // as well.
    mEveryRowRecord = mRecords && everyRow;
    resolveFields();
    RecordsChanged();
}

// A negative first means all data rows, a negative last means just the row first. In a grid
// without any rows, last becomes -1 and then first, and the loop ends at once because it also
// stops at Rows().
void FlexGridModel::RecordsChanged(int first, int last)
{
    if (first < 0) {
        first = mFixedRows;
        last = Rows() - 1;
    }
    if (last < 0)
        last = first;
    for (int r = std::max(first, mFixedRows); r <= last && r < Rows(); ++r)
        touchRow(r);
}

// Gives the row a new record when it has none yet, and stores it as row data before the text is
// written. The row is repainted as a whole, and only if SetText() reports a change.
void FlexGridModel::setBoundText(int row, int field, const QString &text)
{
    QVariant record = RowData(row);
    if (!mRecords->IsRecord(record)) {
        record = mRecords->NewRecord();
        SetRowData(row, record);
    }
    if (mRecords->SetText(record, field, text))
        touchRow(row);
}

// Reads the packed text alone and knows nothing of records, which suits captions because they are
// never bound. The range is only asserted, so in a build without assertions the caller has to
// guarantee it.
QStringView FlexGridModel::TextView(int row, int col) const
{
    Q_ASSERT(row >= 0 && row < Rows() && col >= 0 && col < Cols());
    return cellrow::Cell(mRows.at(row).cells, Cols(), col);
}

void FlexGridModel::SetTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    // A bound column writes to the record if the row has one, or if every row is meant to have
    // one, in which case setBoundText() creates it. In other cases the text goes to the packed
    // row, where boundField() will send the reader too.
    if (mRecords && row >= mFixedRows && col >= 1 && mCols.at(col).field >= 0
        && (mEveryRowRecord || boundField(row, col) >= 0)) {
        setBoundText(row, mCols.at(col).field, text);
        return;
    }
    QString &buf = mRows[row].cells;
    // Writing the text that is already there costs no rebuild of the row and no repaint.
    if (cellrow::Cell(buf, Cols(), col) == text)
        return;
    cellrow::SetCell(buf, Cols(), col, text);
    // Comes after the write, because clearing a tick makes markTick() read the row's buffer again.
    markTick(row, col, text);
    touch(row, col);
}

void FlexGridModel::SetRowCells(int row, int firstCol, const QStringList &cells)
{
    checkRow(row);
    checkCol(firstCol);
    if (mRecords && row >= mFixedRows && (mEveryRowRecord || mRecords->IsRecord(RowData(row)))) {
        // Known columns go into the row's record, one entry at a time.
        for (int i = 0; i < cells.size() && firstCol + i < Cols(); ++i)
            SetTextMatrix(row, firstCol + i, cells.at(i));
        return;
    }
    RowRec &r = mRows[row];
    if (firstCol == 0) {
        r.cells = cellrow::Build(Cols(), 0, cells);
    } else {
        // The cells left of firstCol are kept and the new ones follow, cut at the last column.
        // With 5 columns, firstCol 2 and the cells x and y, the new row is built from old cell 0,
        // old cell 1, x and y; old cell 4 is not carried over.
        QStringList all = cellrow::Split(r.cells, Cols()).mid(0, firstCol);
        all += cells.mid(0, Cols() - firstCol);
        r.cells = cellrow::Build(Cols(), 0, all);
    }
    remarkTicks(row);
    touchRow(row);
}

// Takes rows already in the packed layout for the present number of columns and moves the strings
// in without rebuilding them. Only when every row is a record are they split and written cell by
// cell. The list is empty afterwards.
void FlexGridModel::AppendRowTexts(QList<QString> &&rows)
{
    if (rows.isEmpty())
        return;
    const int start = Rows();
    const int cols = Cols();
    SetRows(start + int(rows.size()));
    const bool records = mRecords && mEveryRowRecord;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (records)
            SetRowCells(start + int(i), 0, cellrow::Split(rows.at(i), cols));
        else {
            mRows[start + int(i)].cells = std::move(rows[i]);
            remarkTicks(start + int(i));
        }
    }
    rows.clear();
    if (!records) {
        // Touching the first and the last row is enough, as the dirty rectangle covers those in
        // between. The record path has touched its rows already.
        touchRow(start);
        touchRow(Rows() - 1);
    }
}

// Turns a stored text into the shown one. A combo list with codes wins over the format; then
// numbers take a number pattern and dates a date pattern. Where text and pattern do not fit, the
// text is shown as stored: "2024" under "yyyy" stays "2024".
QString FlexGridModel::formatted(int col, QStringView text) const
{
    const ColRec &c = mCols.at(col);
    if (!c.combo.IsEmpty() && c.combo.HasCodes())
        return c.combo.TextOf(text);
    if (c.format.isEmpty() || text.isEmpty())
        return text.toString();
    double value = 0;
    if (wholeNumber(text, &value)) {
        QStringView pattern(c.format);
        if (pattern.endsWith(u'%')) {
            // "0%", "0.00%", "100%": the value as a percentage.
            QString digits;
            for (const QChar ch : pattern.chopped(1))
                if (ch == u'0' || ch == u'#' || ch == u',' || ch == u'.')
                    digits += ch;
            // Only digit places, commas and the point are kept from the pattern, and at least one
            // digit stands before the point. For the value 0.25, "0.00%" gives Format(25, "0.00")
            // and "25.00%", while "100%" leaves "00" and gives "25%".
            if (digits.isEmpty() || digits.startsWith(u'.'))
                digits.prepend(u'0');
            return vb::Format(value * 100, digits) + u'%';
        }
        if (!isDatePattern(pattern))
            return vb::Format(value, pattern);
        return text.toString();
    }
    if (isDatePattern(c.format)) {
        bool ok = false;
        const QDateTime moment = vb::CDate(text, &ok);
        if (ok)
            return vb::Format(moment, c.format);
    }
    return text.toString();
}

QString FlexGridModel::DisplayText(int row, int col) const
{
    checkCell(row, col);
    QString scratch;
    const QStringView text = cellText(row, col, scratch);
    // Captions and fixed columns show their text as it is, without the column's format or combo
    // list.
    if (row < mFixedRows || col < mFixedCols)
        return text.toString();
    return formatted(col, text);
}

bool FlexGridModel::IsChecked(int row, int col) const
{
    checkCell(row, col);
    return vb::CBool(TextMatrix(row, col));
}

namespace {
// The texts a load and a cleared tick leave: every other text may be a tick.
bool mayBeTick(QStringView text)
{
    return !text.isEmpty() && text != u"False";
}
} // namespace

void FlexGridModel::findTickCols()
{
    mTickCols.clear();
    for (int c = 0; c < Cols(); ++c)
        if (mCols.at(c).dataType == flex::TypeBoolean)
            mTickCols << c;
}

// Keeps MayBeTicked true for every row that could hold a tick in its packed text. A possible tick
// simply sets the mark; an unticked text may clear it only after a look at the other check-box
// columns, which is why the row is scanned again.
void FlexGridModel::markTick(int row, int col, QStringView text)
{
    if (mCols.at(col).dataType != flex::TypeBoolean)
        return;
    RowRec &r = mRows[row];
    if (mayBeTick(text))
        r.flags |= RowRec::MayBeTicked;
    else if (r.flags & RowRec::MayBeTicked)
        remarkTicks(row);
}

void FlexGridModel::remarkTicks(int row)
{
    RowRec &r = mRows[row];
    r.flags &= ~RowRec::MayBeTicked;
    for (const int c : mTickCols)
        if (mayBeTick(cellrow::Cell(r.cells, Cols(), c))) {
            r.flags |= RowRec::MayBeTicked;
            return;
        }
}

// Returns candidates, not a final answer: a marked row may hold some other text, and with a bound
// check-box column all rows from first on are listed. Callers still have to ask IsChecked().
QList<int> FlexGridModel::RowsMaybeTicked(int first) const
{
    QList<int> rows;
    first = std::max(first, 0);
    // A record's field is written without the row's mark: every row may then be ticked.
    const bool bound = mRecords && std::any_of(mTickCols.cbegin(), mTickCols.cend(), [this](int c) { return mCols.at(c).field >= 0; });
    for (int r = first; r < Rows(); ++r)
        if (bound || (mRows.at(r).flags & RowRec::MayBeTicked))
            rows << r;
    return rows;
}

QVariant FlexGridModel::Cell(int property, int row1, int col1, int row2, int col2) const
{
    // A negative second row or column stands for the first one, so a single cell can be named with
    // two numbers.
    if (row2 < 0)
        row2 = row1;
    if (col2 < 0)
        col2 = col1;
    checkCell(row1, col1);
    checkCell(row2, col2);
    if (property == flex::CellText) {
        if (row1 == row2 && col1 == col2)
            return TextMatrix(row1, col1);
        QString out;
        for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r) {
            // Columns are joined by tabs and rows by carriage returns, with none at the end: the
            // rows a, b and c, d give "a\tb\rc\td". Testing the row as well as out keeps the
            // separator when the first row is empty text. The range may be given from any corner.
            if (!out.isEmpty() || r != std::min(row1, row2))
                out += u'\r';
            for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) {
                if (c != std::min(col1, col2))
                    out += u'\t';
                QString scratch;
                out += cellText(r, c, scratch);
            }
        }
        return out;
    }
    // Other properties are read from the first cell only, whatever the range. Without a style the
    // answer is the unset value: an invalid colour, a null picture, alignment -1 or not bold.
    const CellStyle *s = StyleOf(row1, col1);
    switch (property) {
    case flex::CellBackColor:
        return s ? s->back : QColor();
    case flex::CellForeColor:
        return s ? s->fore : QColor();
    case flex::CellPicture:
        return s ? s->picture : QPixmap();
    case flex::CellPictureAlignment:
        return s ? s->pictureAlignment : -1;
    case flex::CellFontBold:
        return s ? s->bold == 1 : false;
    case flex::CellData:
        return s ? s->data : QVariant();
    default:
        return {};
    }
}

// Applies the value to each cell of the range, whichever corners are given. An invalid value
// unsets a style property; bold keeps 1 for yes, 0 for no and -1 for unset, though Cell() reports
// both 0 and -1 as not bold.
void FlexGridModel::SetCell(int property, int row1, int col1, int row2, int col2, const QVariant &value)
{
    if (row2 < 0)
        row2 = row1;
    if (col2 < 0)
        col2 = col1;
    checkCell(row1, col1);
    checkCell(row2, col2);
    const int rTop = std::min(row1, row2), rBottom = std::max(row1, row2);
    const int cLeft = std::min(col1, col2), cRight = std::max(col1, col2);
    for (int r = rTop; r <= rBottom; ++r) {
        for (int c = cLeft; c <= cRight; ++c) {
            if (property == flex::CellText) {
                SetTextMatrix(r, c, value.toString());
                continue;
            }
            CellStyle &s = styleFor(r, c);
            switch (property) {
            case flex::CellBackColor:
                s.back = value.value<QColor>();
                break;
            case flex::CellForeColor:
                s.fore = value.value<QColor>();
                break;
            case flex::CellPicture:
                s.picture = value.value<QPixmap>();
                break;
            case flex::CellPictureAlignment:
                s.pictureAlignment = value.isValid() ? value.toInt() : -1;
                break;
            case flex::CellFontBold:
                s.bold = value.isValid() ? (value.toBool() ? 1 : 0) : -1;
                break;
            case flex::CellData:
                s.data = value;
                break;
            default:
                break;
            }
            // styleFor() has created the entry even if the value only unset something, so an empty
            // style is taken out again and the map stays sparse.
            if (s.isEmpty())
                mStyles.remove(styleKey(r, c));
            touch(r, c);
        }
    }
}

// ---- Columns -------------------------------------------------------------------------------------

QString FlexGridModel::ColKey(int col) const
{
    checkCol(col);
    return mCols.at(col).key;
}

void FlexGridModel::SetColKey(int col, const QString &key)
{
    checkCol(col);
    mCols[col].field = mRecords && !key.isEmpty() ? mRecords->Field(key) : -1;
    mCols[col].key = key;
}

// Finds the first column with the key, ignoring case, or returns -1. An empty key finds the first
// column that has no key.
int FlexGridModel::ColIndex(QStringView key) const
{
    for (int c = 0; c < Cols(); ++c)
        if (QStringView(mCols.at(c).key).compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int FlexGridModel::ColWidth(int col) const
{
    checkCol(col);
    return mCols.at(col).width;
}

void FlexGridModel::SetColWidth(int col, int twips)
{
    checkCol(col);
    if (mCols.at(col).width == twips)
        return;
    mCols[col].width = twips;
    emit ColumnsChanged();
}

bool FlexGridModel::ColHidden(int col) const
{
    checkCol(col);
    return mCols.at(col).hidden;
}

void FlexGridModel::SetColHidden(int col, bool hidden)
{
    checkCol(col);
    if (mCols.at(col).hidden == hidden)
        return;
    mCols[col].hidden = hidden;
    emit ColumnsChanged();
    emit FixedCellsChanged();
}

int FlexGridModel::ColDataType(int col) const
{
    checkCol(col);
    return mCols.at(col).dataType;
}

void FlexGridModel::SetColDataType(int col, int type)
{
    checkCol(col);
    const bool wasTick = mCols.at(col).dataType == flex::TypeBoolean;
    mCols[col].dataType = type;
    // The list of check-box columns and the row marks need work only when the column becomes one
    // or stops being one. On stopping, the marks stay as they are; a mark too many only costs
    // callers a check.
    if (wasTick != (type == flex::TypeBoolean)) {
        findTickCols();
        // The texts already in a column that becomes a check-box column count from now on.
        for (int r = 0; !wasTick && r < Rows(); ++r)
            markTick(r, col, cellrow::Cell(mRows.at(r).cells, Cols(), col));
    }
    touch(mFixedRows, col);
}

QString FlexGridModel::ColFormat(int col) const
{
    checkCol(col);
    return mCols.at(col).format;
}

void FlexGridModel::SetColFormat(int col, const QString &format)
{
    checkCol(col);
    mCols[col].format = format;
    // The two touches mark the column from the first to the last data row. Without data rows there
    // is nothing to mark.
    if (Rows() > mFixedRows)
        touch(mFixedRows, col), touch(Rows() - 1, col);
}

int FlexGridModel::ColAlignment(int col) const
{
    checkCol(col);
    return mCols.at(col).alignment;
}

void FlexGridModel::SetColAlignment(int col, int alignment)
{
    checkCol(col);
    mCols[col].alignment = alignment;
    if (Rows() > mFixedRows)
        touch(mFixedRows, col), touch(Rows() - 1, col);
}

int FlexGridModel::FixedAlignment(int col) const
{
    checkCol(col);
    return mCols.at(col).fixedAlignment;
}

void FlexGridModel::SetFixedAlignment(int col, int alignment)
{
    checkCol(col);
    mCols[col].fixedAlignment = alignment;
    mFixedDirty = true;
    scheduleFlush();
}

QString FlexGridModel::ColComboList(int col) const
{
    checkCol(col);
    return mCols.at(col).combo.Source();
}

void FlexGridModel::SetColComboList(int col, const QString &list)
{
    checkCol(col);
    mCols[col].combo = ComboList(list);
    if (Rows() > mFixedRows)
        touch(mFixedRows, col), touch(Rows() - 1, col);
}

const ComboList &FlexGridModel::ColCombo(int col) const
{
    checkCol(col);
    return mCols.at(col).combo;
}

bool FlexGridModel::MergeCol(int col) const
{
    checkCol(col);
    return mCols.at(col).merge;
}

void FlexGridModel::SetMergeCol(int col, bool merge)
{
    checkCol(col);
    mCols[col].merge = merge;
    mFixedDirty = true;
    scheduleFlush();
}

void FlexGridModel::SetColPosition(int col, int position)
{
    checkCol(col);
    checkCol(position);
    if (col == position)
        return;
    // Qt names the column before which the moved one is to stand, counted before the move, so a
    // move to the right needs one more: from 1 to 3 the destination is 4. The packed rows and
    // mCols must then move in the same way, or texts would stand under the wrong column.
    beginMoveColumns({}, col, col, {}, position > col ? position + 1 : position);
    for (RowRec &r : mRows)
        cellrow::MoveColumn(r.cells, Cols(), col, position);
    mCols.move(col, position);
    findTickCols();
    endMoveColumns();
    emit ColumnsChanged();
    emit FixedCellsChanged();
}

// ---- Rows ----------------------------------------------------------------------------------------

QVariant FlexGridModel::RowData(int row) const
{
    checkRow(row);
    const RowRec &r = mRows.at(row);
    return (r.flags & RowRec::HasData) ? mRowData.value(r.id) : QVariant();
}

// An invalid value removes the entry, and HasData follows the map so that rows without data skip
// the look-up. With records bound, the row's data also supplies its cell texts, hence the repaint.
void FlexGridModel::SetRowData(int row, const QVariant &data)
{
    checkRow(row);
    RowRec &r = mRows[row];
    if (data.isValid()) {
        mRowData.insert(r.id, data);
        r.flags |= RowRec::HasData;
    } else if (r.flags & RowRec::HasData) {
        mRowData.remove(r.id);
        r.flags &= ~RowRec::HasData;
    }    if (mRecords && row >= mFixedRows)
        touchRow(row);
}

int FlexGridModel::RowHeight(int row) const
{
    checkRow(row);
    return mRows.at(row).height;
}

void FlexGridModel::SetRowHeight(int row, int twips)
{
    checkRow(row);
    if (mRows.at(row).height == twips)
        return;
    mRows[row].height = twips;
    emit RowStateChanged(row, row);
    if (row < mFixedRows)
        emit FixedCellsChanged();
}

bool FlexGridModel::RowHidden(int row) const
{
    checkRow(row);
    return mRows.at(row).flags & RowRec::Hidden;
}

void FlexGridModel::SetRowHidden(int row, bool hidden)
{
    checkRow(row);
    RowRec &r = mRows[row];
    if (bool(r.flags & RowRec::Hidden) == hidden)
        return;
    r.flags = hidden ? (r.flags | RowRec::Hidden) : (r.flags & ~RowRec::Hidden);
    emit RowStateChanged(row, row);
    if (row < mFixedRows)
        emit FixedCellsChanged();
}

bool FlexGridModel::MergeRow(int row) const
{
    checkRow(row);
    return mRows.at(row).flags & RowRec::Merge;
}

void FlexGridModel::SetMergeRow(int row, bool merge)
{
    checkRow(row);
    RowRec &r = mRows[row];
    r.flags = merge ? (r.flags | RowRec::Merge) : (r.flags & ~RowRec::Merge);
    touch(row, 0);
}

void FlexGridModel::moveRows(int first, int count, int dest)
{
    // Moves rows [first, first+count) so that they stand before the row now at `dest`.
    if (count <= 0 || (dest >= first && dest <= first + count))
        return;
    const bool dataRows = first >= mFixedRows && dest >= mFixedRows;
    if (dataRows)
        beginMoveRows({}, first - mFixedRows, first + count - 1 - mFixedRows, {}, dest - mFixedRows);
    else
        beginResetModel();
    auto begin = mRows.begin();
    // Rotating swaps the block with the rows it passes. Moving rows 4..5 before row 1 puts them at
    // 1..2 and the old rows 1..3 at 3..5; moving rows 1..2 before row 5 puts them at 3..4 and the
    // old rows 3..4 at 1..2.
    if (dest < first)
        std::rotate(begin + dest, begin + first, begin + first + count);
    else
        std::rotate(begin + first, begin + first + count, begin + dest);
    if (dataRows)
        endMoveRows();
    else
        endResetModel();
    if (mOutlineActive)
        refreshOutline();
    // All rows between the old and the new place have shifted, so their heights and hidden states
    // are reported again: rows 1..5 and rows 1..4 in the two cases above.
    const int lo = std::min(first, dest), hi = std::min(std::max(first + count, dest), Rows()) - 1;
    emit RowStateChanged(lo, hi);
    if (lo < mFixedRows)
        emit FixedCellsChanged();
}

void FlexGridModel::SetRowPosition(int row, int position)
{
    wholeResult();
    checkRow(row);
    checkRow(position);
    if (row == position)
        return;
    // position is where the row ends up, while moveRows() wants the row to stand before. Moving
    // row 2 to 5 asks for 6, since the rows behind it close up by one.
    moveRows(row, 1, position > row ? position + 1 : position);
}

void FlexGridModel::InsertRows(int row, int count)
{
    wholeResult();
    if (row < 0 || row > Rows())
        outOfRange();
    if (count <= 0)
        return;
    if (row < mFixedRows) {
        beginResetModel();
        for (int i = 0; i < count; ++i)
            mRows.insert(row, newRow());
        endResetModel();
        emit FixedCellsChanged();
    } else {
        beginInsertRows({}, row - mFixedRows, row + count - 1 - mFixedRows);
        // Inserting all blank rows at once shifts the rows behind them a single time. The copies
        // have no id of their own yet, so the loop numbers them; rows with the same id would share
        // styles and data.
        mRows.insert(row, count, RowRec());
        for (int i = 0; i < count; ++i)
            mRows[row + i].id = mNextRowId++;
        endInsertRows();
    }
    if (mOutlineActive)
        refreshOutline();
}

void FlexGridModel::AddItem(const QString &tabbedText, int row)
{
    wholeResult();
    if (row < 0)
        row = Rows();
    InsertRows(row, 1);
    if (mEveryRowRecord && row >= mFixedRows) {
        SetRowCells(row, 0, tabbedText.split(u'\t'));
        return;
    }
    mRows[row].cells = cellrow::Build(Cols(), 0, tabbedText.split(u'\t'));
    remarkTicks(row);
    touchRow(row);
}

void FlexGridModel::RemoveItem(int row)
{
    wholeResult();
    checkRow(row);
    const bool fixed = row < mFixedRows;
    if (fixed)
        beginResetModel();
    else
        beginRemoveRows({}, row - mFixedRows, row - mFixedRows);
    // The row's data (a record object, say) goes with the row.
    dropRowExtras(mRows.at(row));
    mRows.remove(row);
    if (fixed) {
        --mFixedRows;
        endResetModel();
        emit FixedCellsChanged();
    } else {
        endRemoveRows();
    }
    if (mOutlineActive)
        refreshOutline();
}

// Expects the rows in ascending order without repeats. Runs are taken from the end, so that the
// numbers still to be handled stay right: for 3, 4, 7 it removes row 7 first and then 3..4 in one
// step. Captions are refused.
void FlexGridModel::RemoveRows(const QList<int> &rows)
{
    wholeResult();
    // Every row is checked before any goes.
    for (const int r : rows) {
        checkRow(r);
        if (r < mFixedRows)
            outOfRange();
    }
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin);
        const int count = int(end - begin);
        beginRemoveRows({}, first - mFixedRows, first - mFixedRows + count - 1);
        for (int r = first; r < first + count; ++r)
            dropRowExtras(mRows.at(r));
        mRows.remove(first, count);
        endRemoveRows();
        end = begin;
    }
    if (mOutlineActive && !rows.isEmpty())
        refreshOutline();
}

// Empties texts and styles but keeps the rows, the columns and the row data. Clearing the
// scrollable part spares the caption rows and the fixed columns.
void FlexGridModel::Clear(int where)
{
    wholeResult();
    const int cols = Cols();
    for (int r = 0; r < Rows(); ++r) {
        RowRec &row = mRows[r];
        if (where == flex::ClearScrollable) {
            if (r < mFixedRows)
                continue;
            if (mFixedCols > 0 && !row.cells.isNull()) {
                QStringList keep = cellrow::Split(row.cells, cols).mid(0, mFixedCols);
                row.cells = cellrow::Build(cols, 0, keep);
            } else {
                row.cells = QString();
            }
            // HasStyle stays set here, because the fixed columns of the row may still have styles.
            // The full clear below removes them all and can drop the flag.
            if (row.flags & RowRec::HasStyle)
                for (int c = mFixedCols; c < cols; ++c)
                    mStyles.remove(styleKey(r, c));
        } else {
            row.cells = QString();
            if (row.flags & RowRec::HasStyle)
                for (int c = 0; c < cols; ++c)
                    mStyles.remove(styleKey(r, c));
            row.flags &= ~RowRec::HasStyle;
        }
    }
    mFixedDirty = where == flex::ClearEverywhere;
    if (rowCount() > 0 && cols > 0)
        touch(mFixedRows, 0), touch(Rows() - 1, cols - 1);
    else
        scheduleFlush();
}

// ---- Outline ---------------------------------------------------------------------------------------

bool FlexGridModel::isNode(int row) const { return mRows.at(row).flags & RowRec::Subtotal; }

bool FlexGridModel::IsSubtotal(int row) const
{
    checkRow(row);
    return isNode(row);
}

void FlexGridModel::SetIsSubtotal(int row, bool node)
{
    checkRow(row);
    RowRec &r = mRows[row];
    if (bool(r.flags & RowRec::Subtotal) == node)
        return;
    r.flags = node ? (r.flags | RowRec::Subtotal) : (r.flags & ~RowRec::Subtotal);
    if (mOutlineActive)
        refreshOutline();
    touchRow(row);
}

int FlexGridModel::RowOutlineLevel(int row) const
{
    checkRow(row);
    return mRows.at(row).level;
}

void FlexGridModel::SetRowOutlineLevel(int row, int level)
{
    checkRow(row);
    mRows[row].level = qint16(level);
    if (mOutlineActive)
        refreshOutline();
    touchRow(row);
}

int FlexGridModel::IsCollapsed(int row) const
{
    checkRow(row);
    return mRows.at(row).collapsed;
}

void FlexGridModel::SetIsCollapsed(int row, int state)
{
    checkRow(row);
    state = std::clamp(state, 0, 2);
    if (mRows.at(row).collapsed == state)
        return;
    mRows[row].collapsed = quint8(state);
    // Until some node is collapsed no row can be hidden by the outline, so changes to the grid
    // skip the refresh. The first state other than expanded switches it on.
    if (state != flex::OutlineExpanded)
        mOutlineActive = true;
    if (mOutlineActive)
        refreshOutline();
    touchRow(row);
}

bool FlexGridModel::IsOutlineHidden(int row) const
{
    checkRow(row);
    return mRows.at(row).flags & RowRec::OutlineHidden;
}

void FlexGridModel::SetOutlineCol(int col)
{
    mOutlineCol = col;
    touch(mFixedRows, 0);
}

void FlexGridModel::SetOutlineBar(int style)
{
    mOutlineBar = style;
    touch(mFixedRows, 0);
}

void FlexGridModel::refreshOutline()
{
    // One pass with the chain of open nodes: a row is hidden when a node above it in the chain
    // is collapsed, or (for a plain row) shows subtotals only.
    struct Open {
        int level;
        int state;
    };
    QList<Open> chain;
    int collapsed = 0, subtotals = 0;
    int first = -1, last = -1;
    bool any = false;
    for (int r = mFixedRows; r < Rows(); ++r) {
        RowRec &row = mRows[r];
        const bool node = row.flags & RowRec::Subtotal;
        if (node) {
            // A node closes every open node of the same or a deeper level, and the counters lose
            // what those had added. Take a collapsed level 1 node, a plain row, a level 2 node and
            // another level 1 node: the two middle rows are hidden, and the last node closes both
            // open ones and shows.
            while (!chain.isEmpty() && chain.last().level >= row.level) {
                collapsed -= chain.last().state == flex::OutlineCollapsed;
                subtotals -= chain.last().state == flex::OutlineSubtotals;
                chain.removeLast();
            }
        }
        // Tested before the node itself joins the chain, so a collapsed node stays visible and
        // hides only what lies below it. Under a node showing subtotals, nested nodes stay visible
        // and plain rows go.
        const bool hide = collapsed > 0 || (!node && subtotals > 0);
        if (bool(row.flags & RowRec::OutlineHidden) != hide) {
            row.flags = hide ? (row.flags | RowRec::OutlineHidden) : (row.flags & ~RowRec::OutlineHidden);
            if (first < 0)
                first = r;
            last = r;
        }
        if (node) {
            chain.append({row.level, row.collapsed});
            collapsed += row.collapsed == flex::OutlineCollapsed;
            subtotals += row.collapsed == flex::OutlineSubtotals;
            any = any || row.collapsed != flex::OutlineExpanded;
        }
    }
    // Stays on while a node is not fully expanded or this pass changed a row. Once everything is
    // expanded, a later pass without changes switches it off.
    mOutlineActive = any || first >= 0;
    if (first >= 0)
        emit RowStateChanged(first, last);
}

// Gives the last row of the node's block, itself included: all that follows up to the next node of
// the same or a higher rank. With nodes of level 1 at row 2, level 2 at row 4 and level 1 at row
// 6, both NodeEnd(2) and NodeEnd(4) are 5. A plain row ends at itself.
int FlexGridModel::NodeEnd(int row) const
{
    checkRow(row);
    if (!isNode(row))
        return row;
    const int level = mRows.at(row).level;
    int r = row + 1;
    while (r < Rows() && !(isNode(r) && mRows.at(r).level <= level))
        ++r;
    return r - 1;
}

// Steps from block to block, so only direct children are listed, plain rows as well as nodes. In
// the example at NodeEnd(), children(2) gives rows 3 and 4. A plain row has none; a negative row
// asks for the top level.
QList<int> FlexGridModel::children(int row) const
{
    QList<int> out;
    if (row < 0) {
        // The top: rows without a parent.
        for (int r = mFixedRows; r < Rows(); r = NodeEnd(r) + 1)
            out.append(r);
        return out;
    }
    const int end = NodeEnd(row);
    for (int r = row + 1; r <= end; r = NodeEnd(r) + 1)
        out.append(r);
    return out;
}

int FlexGridModel::ChildCount(int row) const
{
    checkRow(row);
    return row < mFixedRows ? 0 : int(children(row).size());
}

int FlexGridModel::NodeRow(int row, int relation) const
{
    checkRow(row);
    if (row < mFixedRows)
        return -1;
    // A node's parent is the nearest node above with a lower level, while a plain row belongs to
    // the nearest node above whatever its level. The result -1 means top level, which children()
    // accepts as it is.
    auto parentOf = [this](int r) {
        if (isNode(r)) {
            const int level = mRows.at(r).level;
            for (int p = r - 1; p >= mFixedRows; --p)
                if (isNode(p) && mRows.at(p).level < level)
                    return p;
            return -1;
        }
        for (int p = r - 1; p >= mFixedRows; --p)
            if (isNode(p))
                return p;
        return -1;
    };
    switch (relation) {
    case flex::NodeParent:
        return parentOf(row);
    case flex::NodeFirstChild:
    case flex::NodeLastChild: {
        const QList<int> kids = children(row);
        if (kids.isEmpty() || !isNode(row))
            return -1;
        return relation == flex::NodeFirstChild ? kids.first() : kids.last();
    }
    default:
        break;
    }
    const QList<int> siblings = children(parentOf(row));
    const qsizetype at = siblings.indexOf(row);
    if (at < 0)
        return -1;
    switch (relation) {
    case flex::NodeFirstSibling:
        return siblings.first();
    case flex::NodeLastSibling:
        return siblings.last();
    case flex::NodeNextSibling:
        return at + 1 < siblings.size() ? siblings.at(at + 1) : -1;
    case flex::NodePreviousSibling:
        return at > 0 ? siblings.at(at - 1) : -1;
    default:
        return -1;
    }
}

// Inserts a node relative to row and returns where it stands. A last child or next sibling goes
// behind the whole block, so the rows below an existing node are not torn apart. A relation that
// is not listed, the parent for one, throws.
int FlexGridModel::AddNode(int row, int relation, const QString &text)
{
    wholeResult();
    checkRow(row);
    const int level = mRows.at(row).level;
    int at = -1, newLevel = level;
    switch (relation) {
    case flex::NodeFirstChild:
        at = row + 1, newLevel = level + 1;
        break;
    case flex::NodeLastChild:
        at = NodeEnd(row) + 1, newLevel = level + 1;
        break;
    case flex::NodeNextSibling:
        at = NodeEnd(row) + 1;
        break;
    case flex::NodePreviousSibling:
        at = row;
        break;
    case flex::NodeFirstSibling:
        at = NodeRow(row, flex::NodeFirstSibling);
        break;
    case flex::NodeLastSibling:
        at = NodeEnd(NodeRow(row, flex::NodeLastSibling)) + 1;
        break;
    default:
        outOfRange();
    }
    if (at < mFixedRows)
        at = mFixedRows;
    InsertRows(at, 1);
    // Fetched after the insertion, because inserting can move the rows in memory.
    RowRec &r = mRows[at];
    r.level = qint16(newLevel);
    r.flags |= RowRec::Subtotal;
    if (!text.isEmpty()) {
        // The text goes to the outline column if that is a scrolling column, otherwise to the
        // first scrolling column.
        const int col = (mOutlineCol >= mFixedCols && mOutlineCol < Cols()) ? mOutlineCol : mFixedCols;
        if (col < Cols())
            cellrow::SetCell(r.cells, Cols(), col, text);
        remarkTicks(at);
    }
    // InsertRows() has refreshed the outline already, but then the row was still a plain one; its
    // level and node mark can change what is hidden.
    if (mOutlineActive)
        refreshOutline();
    touchRow(at);
    return at;
}

// Moves a row with its whole block among its siblings, so it keeps its parent. Returns false for a
// caption, an unknown move or a row already at that end.
bool FlexGridModel::MoveNode(int row, int move)
{
    wholeResult();
    checkRow(row);
    if (row < mFixedRows)
        return false;
    const int parent = NodeRow(row, flex::NodeParent);
    const QList<int> siblings = children(parent);
    const qsizetype at = siblings.indexOf(row);
    if (at < 0)
        return false;
    const int count = NodeEnd(row) - row + 1;
    switch (move) {
    case flex::MoveUp:
        if (at == 0)
            return false;
        moveRows(row, count, siblings.at(at - 1));
        return true;
    case flex::MoveDown: {
        if (at + 1 >= siblings.size())
            return false;
        const int next = siblings.at(at + 1);
        // Moving down is done by lifting the next sibling's block above this one. With this node
        // at 2..5 and the next at 6..8, rows 6..8 go before row 2 and the node ends up at 5.
        moveRows(next, NodeEnd(next) - next + 1, row);
        return true;
    }
    case flex::MoveFirst:
        if (at == 0)
            return false;
        moveRows(row, count, siblings.first());
        return true;
    case flex::MoveLast:
        if (at + 1 >= siblings.size())
            return false;
        moveRows(row, count, NodeEnd(siblings.last()) + 1);
        return true;
    default:
        return false;
    }
}

// ---- Search and order ------------------------------------------------------------------------------

int FlexGridModel::FindRow(QStringView text, int startRow, int col, bool caseSensitive, bool fullMatch) const
{
    wholeResult();
    if (startRow < 0)
        startRow = mFixedRows;
    if (col != -1)
        checkCol(col);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int r = std::max(startRow, 0); r < Rows(); ++r) {
        QString dataText;
        QStringView cell;
        if (col == -1) {
            dataText = RowData(r).toString();
            cell = dataText;
        } else {
            cell = cellText(r, col, dataText);
        }
        if (fullMatch ? cell.compare(text, cs) == 0 : cell.startsWith(text, cs))
            return r;
    }
    return -1;
}

// Sorts a list of row numbers by keys worked out once per row, and moves the rows only afterwards.
// The sort is stable, so sorting by one column and then by another keeps the first order among
// equal rows.
void FlexGridModel::Sort(int col, Qt::SortOrder order)
{
    wholeResult();
    checkCol(col);
    const int first = mFixedRows, count = Rows() - mFixedRows;
    if (count < 2)
        return;
    const int type = mCols.at(col).dataType;
    QList<int> perm(count);
    std::iota(perm.begin(), perm.end(), first);
    const bool descending = order == Qt::DescendingOrder;
    if (isNumberType(type)) {
        QList<double> keys(count);
        for (int i = 0; i < count; ++i)
        {
            QString scratch;
            keys[i] = vb::Val(cellText(first + i, col, scratch));
        }
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            const double x = keys.at(a - first), y = keys.at(b - first);
            // Descending order swaps the comparison instead of reversing the result, so equal rows
            // keep their order in both directions.
            return descending ? y < x : x < y;
        });
    } else {
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QList<QCollatorSortKey> keys;
        keys.reserve(count);
        for (int i = 0; i < count; ++i)
        {
            QString scratch;
            keys.append(collator.sortKey(cellText(first + i, col, scratch).toString()));
        }
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            const int c = keys.at(a - first).compare(keys.at(b - first));
            return descending ? c > 0 : c < 0;
        });
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newPosition(count);
    QList<RowRec> sorted;
    sorted.reserve(count);
    for (int i = 0; i < count; ++i) {
        // perm tells which old row comes to each place, newPosition the reverse. With one caption
        // row and the keys 3, 1, 2 in rows 1..3, perm is 2, 3, 1 and newPosition is 2, 0, 1.
        newPosition[perm.at(i) - first] = i;
        sorted.append(std::move(mRows[perm.at(i)]));
    }
    for (int i = 0; i < count; ++i)
        mRows[first + i] = std::move(sorted[i]);
    // Persistent indexes, which views use for the selection and the current cell, are pointed to
    // the new places of their rows. This has to happen between the two layout signals.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after.append(index(newPosition.at(i.row()), i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (mOutlineActive)
        refreshOutline();
    // Heights and hidden flags have moved with their rows, so whoever keeps them by position must
    // read them again.
    emit RowStateChanged(first, Rows() - 1);
}

// ---- Grid-wide settings ------------------------------------------------------------------------------

void FlexGridModel::SetMergeCells(int mode)
{
    mMergeCells = mode;
    mFixedDirty = true;
    if (rowCount() > 0 && Cols() > 0)
        touch(mFixedRows, 0), touch(Rows() - 1, Cols() - 1);
    else
        scheduleFlush();
}

void FlexGridModel::SetEditable(bool editable) { mEditable = editable; }

// The result is counted in cells, x being the column and y the row. Say both caption rows and all
// columns merge, with Name, Total, Total above Name, Net, Gross. Then (0, 0) gives a block one
// column wide and two rows high, and (0, 1) one two columns wide and one row high.
QRect FlexGridModel::FixedBlock(int row, int col, int firstCol, int lastCol) const
{
    // Fixed cells merge to the right when their row merges and the texts are equal, then down
    // when every column of the span merges and the rows below hold the same text across it.
    QRect one(col, row, 1, 1);
    if (mMergeCells == flex::MergeNever)
        return one;
    const QStringView text = TextView(row, col);
    auto visible = [this](int c) { return !mCols.at(c).hidden; };
    auto mergesRight = [&](int r) { return bool(mRows.at(r).flags & RowRec::Merge); };
    auto mergesDown = [&](int c) { return mCols.at(c).merge; };
    // Find the block's top-left corner: walk left and up over equal merged cells.
    int left = col;
    if (mergesRight(row)) {
        for (int c = col - 1; c >= firstCol; --c) {
            // Hidden columns neither stop a merge nor become its edge; equal texts on both sides
            // of one still join.
            if (!visible(c))
                continue;
            if (TextView(row, c) != text)
                break;
            left = c;
        }
    }
    int right = col;
    if (mergesRight(row)) {
        for (int c = col + 1; c <= lastCol; ++c) {
            if (!visible(c))
                continue;
            if (TextView(row, c) != text)
                break;
            right = c;
        }
    }
    // Tells whether row r can belong to a block covering left..right: each visible column must
    // merge and hold the text.
    auto spanMerges = [&](int r) {
        for (int c = left; c <= right; ++c)
            if (visible(c) && (!mergesDown(c) || TextView(r, c) != text))
                return false;
        // The span must be a whole block in that row too.
        if (left > firstCol && mergesRight(r)) {
            // If the nearest visible neighbour in that row has the same text, that row's own block
            // is wider than this span, and joining the two would not give a rectangle.
            for (int c = left - 1; c >= firstCol; --c) {
                if (!visible(c))
                    continue;
                if (TextView(r, c) == text)
                    return false;
                break;
            }
        }
        if (right < lastCol && mergesRight(r)) {
            for (int c = right + 1; c <= lastCol; ++c) {
                if (!visible(c))
                    continue;
                if (TextView(r, c) == text)
                    return false;
                break;
            }
        }
        // A span of several columns needs a row that merges sideways itself; a single column can
        // grow downwards without that.
        if (!mergesRight(r) && right > left)
            return false;
        return true;
    };
    int top = row;
    if (spanMerges(row))
        while (top - 1 >= 0 && spanMerges(top - 1))
            --top;
    int bottom = row;
    if (spanMerges(row))
        while (bottom + 1 < mFixedRows && spanMerges(bottom + 1))
            ++bottom;
    return QRect(left, top, right - left + 1, bottom - top + 1);
}

bool FlexGridModel::MergesWithAbove(int row, int col) const
{
    if (mMergeCells < flex::MergeFree || mMergeCells > flex::MergeRestrictAll)
        return false;
    // The first data row has only a caption above it, and captions do not merge with data.
    if (row <= mFixedRows || col < mFixedCols || !mCols.at(col).merge)
        return false;
    QString above, here;
    if (cellText(row, col, here) != cellText(row - 1, col, above))
        return false;
    if (mMergeCells == flex::MergeRestrictColumns || mMergeCells == flex::MergeRestrictAll) {
        for (int c = col - 1; c >= mFixedCols; --c) {
            if (mCols.at(c).hidden)
                continue;
            // In the restricted modes a cell merges only if the nearest visible column to its left
            // merges too, and so on to the first scrolling column. With the rows A, x and B, x,
            // the second column stays apart although its texts are equal.
            return MergesWithAbove(row, c);
        }
    }
    return true;
}

// ---- Memory ------------------------------------------------------------------------------------------

qint64 FlexGridModel::TextBytes() const
{
    qint64 chars = 0;
    for (const RowRec &r : mRows)
        chars += cellrow::TextLength(r.cells, Cols());
    return chars * qint64(sizeof(QChar));
}

qint64 FlexGridModel::AllocatedBytes() const
{
    // What the model asked the allocator for: the row and column arrays, each row buffer with its
    // header and terminating null, the sparse maps by their entries.
    constexpr qint64 arrayHeader = 16;
    qint64 bytes = arrayHeader + mRows.capacity() * qint64(sizeof(RowRec));
    for (const RowRec &r : mRows)
        if (!r.cells.isNull())
            bytes += arrayHeader + (r.cells.capacity() + 1) * qint64(sizeof(QChar));
    bytes += arrayHeader + mCols.capacity() * qint64(sizeof(ColRec));
    for (const ColRec &c : mCols)
        bytes += (c.key.capacity() + c.format.capacity()) * qint64(sizeof(QChar));
    const qint64 node = 2 * sizeof(void *);
    bytes += mStyles.size() * qint64(sizeof(quint64) + sizeof(CellStyle) + node);
    bytes += mRowData.size() * qint64(sizeof(quint32) + sizeof(QVariant) + node);
    return bytes;
}

// ---- Rows still to come --------------------------------------------------------------------------------

void FlexGridModel::SetRowSource(RowSource source, int firstPage)
{
    mSource = std::move(source);
    mFirstPage = std::max(firstPage, 1);
}

// Runs the source once; it adds rows to the model itself and returns whether more are left.
// mFetching keeps the calls it makes from starting another fetch. If it throws, the source is
// dropped, so the next access does not run into the same failure, and the error goes on to the
// caller.
void FlexGridModel::fetchRows(int count) const
{
    if (!mSource || mFetching)
        return;
    // The source may be replaced or dropped by what it calls; this call keeps its own copy.
    const RowSource source = mSource;
    mFetching = true;
    bool more = false;
    try {
        more = source(count);
    } catch (...) {
        mFetching = false;
        mSource = {};
        throw;
    }
    mFetching = false;
    if (!more)
        mSource = {};
}

// Asks for as many rows as are already there, but at least the first page. If the source delivers
// what is asked, a page of 100 leads to 100, 200, 400 and 800 rows, so even long results need few
// fetches.
void FlexGridModel::FetchMoreRows()
{
    fetchRows(std::max(mFirstPage, Rows() - mFixedRows));
}

// Repeats until the source reports the end, as one call need not deliver everything. Called from
// within a running source it does nothing, which prevents endless recursion.
void FlexGridModel::FetchAllRows() const
{
    while (mSource && !mFetching)
        fetchRows(std::numeric_limits<int>::max());
}

bool FlexGridModel::canFetchMore(const QModelIndex &parent) const { return !parent.isValid() && HasMoreRows(); }

void FlexGridModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        FetchMoreRows();
}

// ---- QAbstractTableModel ------------------------------------------------------------------------------

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has to give 0. The captions are left out
    // of the count.
    return parent.isValid() ? 0 : std::max(Rows() - mFixedRows, 0);
}

int FlexGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Cols(); }

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Cols())
        return {};
    const int row = index.row() + mFixedRows, col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A check-box column gives no text, so the view draws only the box from the check state.
        // Fixed columns show their text even if they have this type.
        if (mCols.at(col).dataType == flex::TypeBoolean && col >= mFixedCols)
            return {};
        return DisplayText(row, col);
    case Qt::EditRole:
        return TextMatrix(row, col);
    case Qt::CheckStateRole:
        if (mCols.at(col).dataType == flex::TypeBoolean && col >= mFixedCols)
            return IsChecked(row, col) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (const CellStyle *s = StyleOf(row, col); s && s->back.isValid())
            return s->back;
        return {};
    case Qt::ForegroundRole:
        if (const CellStyle *s = StyleOf(row, col); s && s->fore.isValid())
            return s->fore;
        return {};
    case Qt::DecorationRole:
        if (const CellStyle *s = StyleOf(row, col); s && !s->picture.isNull())
            return s->picture;
        return {};
    default:
        return {};
    }
}

// Takes the user's edits for scrolling columns. A ticked box becomes the text that IsChecked()
// reads back, and any state other than checked counts as not ticked.
bool FlexGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Cols())
        return false;
    const int row = index.row() + mFixedRows, col = index.column();
    if (col < mFixedCols)
        return false;
    QString text;
    if (role == Qt::CheckStateRole)
        text = vb::BoolText(value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    // With a hook set, nothing is written here: the hook gets the grid row and decides about the
    // edit, and its answer goes back to the view.
    if (mEditHook)
        return mEditHook(row, col, text);
    SetTextMatrix(row, col, text);
    return true;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (index.column() < mFixedCols)
        return f;
    f |= Qt::ItemIsSelectable;
    if (mEditable) {
        // A check-box column can be ticked but not edited, so no text editor opens over the box.
        if (index.column() < Cols() && mCols.at(index.column()).dataType == flex::TypeBoolean)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= Cols() || mFixedRows == 0)
            return {};
        // With several caption rows, the one next to the data names the column. The vertical
        // header takes the text of column 0.
        return TextMatrix(mFixedRows - 1, section);
    }
    if (section < 0 || section >= rowCount() || Cols() == 0)
        return {};
    return TextMatrix(section + mFixedRows, 0);
}
