/*
 * Keeps a report sheet's cells in one flat, row-by-row array, with sizes, merges and row records
 * in lists beside it. Resizing, inserting and deleting all go through reshape(), which builds new
 * arrays from a map of new lines to old ones and then swaps them in. Edits of a block of cells
 * first cut the range to the sheet with clamp(), so their loops can use cellAt() without a null
 * check. A cell or merge pointer must not be kept across a reshape.
 */
#include "platform/report/rpt_sheet.h"

#include <algorithm>
#include <functional>

namespace rpt {

namespace {

// Maps a row (or column) of the new shape to the old one; 0 for a new, empty line.
using LineMap = std::function<int(int)>;

LineMap identity() { return [](int i) { return i; }; }
LineMap inserted(int at, int count)
{
    // With at = 3 and count = 2, new row 2 maps to old row 2, rows 3 and 4 map to 0, and row 5
    // maps to old row 3.
    return [=](int i) { return i < at ? i : (i < at + count ? 0 : i - count); };
}
LineMap deleted(int at, int count)
{
    // With at = 3 and count = 2, new row 3 maps to old row 5. Old rows 3 and 4 are the result of
    // no new row, which is how their content gets dropped.
    return [=](int i) { return i < at ? i : i + count; };
}

// A merge's line span after inserting (count > 0) or deleting (count < 0) lines at `at`;
// false when nothing of it is left.
bool shiftSpan(int &a, int &b, int at, int count)
{
    if (count > 0) {
        // Inserting at the first line moves the whole span, while inserting further inside
        // stretches it: 2..4 with two lines added at 3 becomes 2..6.
        if (a >= at)
            a += count;
        if (b >= at)
            b += count;
        return true;
    }
    const int n = -count, last = at + n - 1;
    auto map = [&](int i) { return i < at ? i : (i > last ? i - n : at); };
    const bool startGone = a >= at && a <= last, endGone = b >= at && b <= last;
    if (startGone && endGone)
        return false;
    a = startGone ? at : map(a);
    b = endGone ? at - 1 : map(b);
    return b >= a;
}

} // namespace

RptSheet::RptSheet(int rows, int cols)
{
    SetRows(rows);
    SetCols(cols);
}

// The row and column counts are the final ones, with the shift already included. A positive shift
// inserts at the given line, a negative one deletes from it, and zero keeps the numbering, so a
// plain resize adds or cuts lines at the end. Positions are not checked here; the callers do that.
void RptSheet::reshape(int rows, int cols, int rowAt, int rowShift, int colAt, int colShift)
{
    const LineMap rowMap = rowShift > 0 ? inserted(rowAt, rowShift) : rowShift < 0 ? deleted(rowAt, -rowShift) : identity();
    const LineMap colMap = colShift > 0 ? inserted(colAt, colShift) : colShift < 0 ? deleted(colAt, -colShift) : identity();
    QVector<RptCell> cells(rows * cols);
    QVector<int> widths(cols, 0), heights(rows, 0);
    // Stays empty for a sheet without row records; otherwise rows that are new keep -1.
    QVector<int> records(mRowRecord.isEmpty() ? 0 : rows, -1);
    for (int r = 1; r <= rows; ++r) {
        const int oldR = rowMap(r);
        if (oldR >= 1 && oldR <= mRows) {
            heights[r - 1] = mRowHeights.at(oldR - 1);
            if (!records.isEmpty() && oldR <= mRowRecord.size())
                records[r - 1] = mRowRecord.at(oldR - 1);
        }
        for (int c = 1; c <= cols; ++c) {
            const int oldC = colMap(c);
            // The two positions are computed differently on purpose: index() still uses the old
            // mCols, while the target array is laid out with the new column count.
            if (oldR >= 1 && oldR <= mRows && oldC >= 1 && oldC <= mCols)
                cells[(r - 1) * cols + c - 1] = mCells.at(index(oldR, oldC));
        }
    }
    for (int c = 1; c <= cols; ++c) {
        const int oldC = colMap(c);
        if (oldC >= 1 && oldC <= mCols)
            widths[c - 1] = mColWidths.at(oldC - 1);
    }
    // New lines take the look of the line they were inserted before (or after, at the end).
    if (rowShift > 0 && mRows > 0)
        for (int r = rowAt; r < rowAt + rowShift && r <= rows; ++r) {
            // The first row after the new ones maps back to the row that stood at rowAt. When rows
            // are appended there is no such row: adding 2 at row 6 of a 5-row sheet gives from =
            // 7, which maps to 0, so the last old row is used.
            const int from = std::min(rowAt + rowShift, rows);
            const int oldR = rowMap(from) >= 1 ? rowMap(from) : mRows;
            heights[r - 1] = mRowHeights.value(oldR - 1);
            for (int c = 1; c <= cols; ++c) {
                const int oldC = colMap(c);
                if (oldC >= 1 && oldC <= mCols)
                    cells[(r - 1) * cols + c - 1].style = mCells.at(index(oldR, oldC)).style;
            }
        }
    if (colShift > 0 && mCols > 0)
        for (int c = colAt; c < colAt + colShift && c <= cols; ++c)
            widths[c - 1] = mColWidths.value(std::min(colAt, mCols) - 1);

    QList<RptRange> merges;
    for (RptRange m : mMerges) {
        if (rowShift != 0 && !shiftSpan(m.r1, m.r2, rowAt, rowShift))
            continue;
        if (colShift != 0 && !shiftSpan(m.c1, m.c2, colAt, colShift))
            continue;
        // A merge reaching past the new edge is cut, and dropped if nothing or a single cell
        // remains. Shrinking to 6 rows turns rows 4..8 into 4..6; shrinking to 3 gives 4..3, which
        // is dropped.
        m.r2 = std::min(m.r2, rows);
        m.c2 = std::min(m.c2, cols);
        if (m.r1 <= m.r2 && m.c1 <= m.c2 && !m.isSingle())
            merges.append(m);
    }
    // The members are replaced only now because the maps, index() and the copying above read the
    // old shape.
    mRows = rows;
    mCols = cols;
    mCells = std::move(cells);
    mColWidths = std::move(widths);
    mRowHeights = std::move(heights);
    mMerges = std::move(merges);
    if (!mRowRecord.isEmpty())
        mRowRecord = std::move(records);
}

void RptSheet::SetRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows != mRows)
        reshape(rows, mCols, 0, 0, 0, 0);
}

void RptSheet::SetCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols != mCols)
        reshape(mRows, cols, 0, 0, 0, 0);
}

const RptCell &RptSheet::cell(int r, int c) const
{
    // Shared by all out-of-range reads, so the returned reference stays valid after the call.
    static const RptCell empty;
    return valid(r, c) ? mCells.at(index(r, c)) : empty;
}

RptCell *RptSheet::cellAt(int r, int c)
{
    return valid(r, c) ? &mCells[index(r, c)] : nullptr;
}

void RptSheet::SetText(int r, int c, const QString &text)
{
    if (RptCell *cell = cellAt(r, c))
        cell->text = text;
}

void RptSheet::SetUserText(int r, int c, const QString &text)
{
    if (RptCell *cell = cellAt(r, c))
        cell->userText = text;
}

void RptSheet::SetUserNumber(const RptRange &range, double value)
{
    const RptRange b = clamp(range);
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c)
            cellAt(r, c)->userNumber = value;
}

int RptSheet::ColWidth(int c) const
{
    // A stored 0 means "not set" and gives the default, so setting a width of 0 or less restores
    // the default width. Row heights work the same way.
    const int w = c >= 1 && c <= mCols ? mColWidths.at(c - 1) : 0;
    return w > 0 ? w : DefaultColWidth;
}

void RptSheet::SetColWidth(int c, int pixels)
{
    if (c >= 1 && c <= mCols)
        mColWidths[c - 1] = std::max(pixels, 0);
}

int RptSheet::RowHeight(int r) const
{
    const int h = r >= 1 && r <= mRows ? mRowHeights.at(r - 1) : 0;
    return h > 0 ? h : DefaultRowHeight;
}

void RptSheet::SetRowHeight(int r, int pixels)
{
    if (r >= 1 && r <= mRows)
        mRowHeights[r - 1] = std::max(pixels, 0);
}

// A block wholly outside comes back with its start past its end, for example rows 12..10 on a
// 10-row sheet. Loops over it then run zero times, and Merge() tests for it.
RptRange RptSheet::clamp(const RptRange &range) const
{
    RptRange b = range.normalized();
    b.r1 = std::max(b.r1, 1);
    b.c1 = std::max(b.c1, 1);
    b.r2 = std::min(b.r2, mRows);
    b.c2 = std::min(b.c2, mCols);
    return b;
}

void RptSheet::Merge(const RptRange &range)
{
    const RptRange b = clamp(range);
    if (b.r1 > b.r2 || b.c1 > b.c2 || b.isSingle())
        return;
    // Dropping overlaps first keeps the merges disjoint, so MergeAt() can stop at its first hit.
    Unmerge(b);
    mMerges.append(b);
}

void RptSheet::Unmerge(const RptRange &range)
{
    const RptRange b = range.normalized();
    mMerges.removeIf([&](const RptRange &m) { return m.intersects(b); });
}

const RptRange *RptSheet::MergeAt(int r, int c) const
{
    for (const RptRange &m : mMerges)
        if (m.contains(r, c))
            return &m;
    return nullptr;
}

void RptSheet::InsertRows(int at, int count)
{
    // Position mRows + 1 is allowed and appends after the last row.
    if (count <= 0 || at < 1 || at > mRows + 1)
        return;
    reshape(mRows + count, mCols, at, count, 0, 0);
}

void RptSheet::DeleteRows(int at, int count)
{
    // Cuts the count to the rows that exist: deleting 5 from row 9 of 10 removes 2. A start past
    // the end gives zero or less and is refused below.
    count = std::min(count, mRows - at + 1);
    if (count <= 0 || at < 1)
        return;
    reshape(mRows - count, mCols, at, -count, 0, 0);
}

void RptSheet::InsertCols(int at, int count)
{
    if (count <= 0 || at < 1 || at > mCols + 1)
        return;
    reshape(mRows, mCols + count, 0, 0, at, count);
}

void RptSheet::DeleteCols(int at, int count)
{
    count = std::min(count, mCols - at + 1);
    if (count <= 0 || at < 1)
        return;
    reshape(mRows, mCols - count, 0, 0, at, -count);
}

void RptSheet::ClearText(const RptRange &range)
{
    const RptRange b = clamp(range);
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c)
            cellAt(r, c)->text.clear();
}

namespace {

// Which sides of cell (r, c) of block b a border kind touches.
void sidesOf(const RptRange &b, int r, int c, int kind, bool sides[4])
{
    const bool top = r == b.r1, bottom = r == b.r2, left = c == b.c1, right = c == b.c2;
    sides[Left] = sides[Top] = sides[Right] = sides[Bottom] = false;
    switch (kind) {
    case 0: sides[Left] = sides[Top] = sides[Right] = sides[Bottom] = true; break;
    case 1: sides[Top] = top, sides[Bottom] = bottom, sides[Left] = left, sides[Right] = right; break;
    case 2: sides[Top] = top; break;
    case 3: sides[Bottom] = bottom; break;
    case 4: sides[Left] = left; break;
    case 5: sides[Right] = right; break;
    case 6: sides[Top] = top, sides[Bottom] = bottom; break;
    case 7: sides[Left] = left, sides[Right] = right; break;
    // An inner line is stored on both cells it separates. In a 2 by 2 block the top left cell gets
    // its right and bottom sides, and its neighbours get the matching left and top sides.
    case 8: sides[Top] = !top, sides[Bottom] = !bottom, sides[Left] = !left, sides[Right] = !right; break;
    case 9: sides[Top] = !top, sides[Bottom] = !bottom; break;
    case 10: sides[Left] = !left, sides[Right] = !right; break;
    default: break;
    }
}

} // namespace

void RptSheet::DrawBorder(const RptRange &range, int kind, int lineStyle, const QColor &color)
{
    setBorders(range, kind, lineStyle, color);
}

void RptSheet::ClearBorder(const RptRange &range, int kind)
{
    // The invalid colour makes setBorders() leave each cell's border colour as it was.
    setBorders(range, kind, LineNone, {});
}

void RptSheet::setBorders(const RptRange &range, int kind, int lineStyle, const QColor &color)
{
    const RptRange b = clamp(range);
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c) {
            bool sides[4];
            sidesOf(b, r, c, kind, sides);
            // Skipping untouched cells before edit() matters, since edit() would detach their
            // shared style for nothing.
            if (!(sides[0] || sides[1] || sides[2] || sides[3]))
                continue;
            RptStyleData &s = cellAt(r, c)->style.edit();
            for (int i = 0; i < 4; ++i)
                if (sides[i])
                    s.border[i] = lineStyle;
            if (color.isValid())
                s.borderColor = color;
        }
}

bool RptSheet::SetFixedHeaderRows(int rows)
{
    rows = std::clamp(rows, 0, mRows);
    // The header may end exactly where a merge ends: a merge over rows 2..3 refuses 2 header rows
    // but accepts 3. Zero rows are always accepted.
    for (const RptRange &m : mMerges)
        if (rows > 0 && m.r1 <= rows && m.r2 > rows)
            return false;
    mFixedHeaderRows = rows;
    return true;
}

} // namespace rpt
