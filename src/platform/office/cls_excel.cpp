/*
 * Holds one workbook in memory and lets callers read, write and format it by sheet number, column
 * and row. Opening fills mBook, the other methods work on it, and CloseExcel writes it to mPath
 * when asked. Most cell methods build an address text and hand it to range(), which resolves it as
 * a defined name or a cell address; the variants taking column numbers or keys first translate
 * these to letters. When no sheet or range is found, readers return an empty value or 0 and
 * writers do nothing. The page margins are separate members, which can be read from one sheet and
 * applied to another.
 */
#include "platform/office/cls_excel.h"

#include "platform/sys/runtime.h"

#include <QFileInfo>
#include <algorithm>

using Office::CellRect;
using Office::HAlign;

namespace {

// Callers give and get widths and heights in twips; the sheet stores them divided by this factor.
constexpr double kTwipsPerPixel = vb::TwipsPerPixel;
// A style over a whole column or row touches only the cells in use, not a million empty ones.
constexpr qint64 kMaxStyledCells = 1000000;

// Code 1 depends on the caller: WriteToCell passes Justify for it, SetCellState passes Left. Code
// 4 is centred, and other codes, 0 included, align right.
HAlign AlignmentOf(int alignment, HAlign forOne)
{
    if (alignment == 1)
        return forOne;
    return alignment == 4 ? HAlign::Center : HAlign::Right;
}

} // namespace

QString clsExcel::ColumnLetter(int col)
{
    // Column 1 gives 65, "A", and column 26 gives 90, "Z". The upper bound stays below the
    // surrogates, which start at 0xD800, so the result is one whole character.
    const int code = 64 + col;
    if (code < 1 || code > 0xD7FF)
        return {};
    return QString(QChar(static_cast<char16_t>(code)));
}

// ---- Workbooks -------------------------------------------------------------------------------

void clsExcel::loadInto(const QString &path, bool newWhenMissing)
{
    // The object counts as open even when the load fails. An empty mBook then marks the failure,
    // which is why other methods test both.
    mOpen = true;
    mPath = path;
    // Drops the previous workbook first, so that a failed load cannot leave its sheets to be
    // edited and saved under the new path.
    mBook.reset();
    Office::Workbook book;
    QString error;
    if (book.load(path, &error)) {
        mBook = std::move(book);
    } else if (newWhenMissing && !QFileInfo::exists(path)) {
        // Reached only when the file does not exist. A file that exists but cannot be read leaves
        // mBook empty, so CloseExcel has nothing to write over it.
        mBook.emplace();
        mBook->addSheet();
    }
}

void clsExcel::OpenExcel(const QString &FileName, bool IsVisible)
{
    loadInto(FileName, true);
    mVisible = IsVisible;
}

bool clsExcel::OpenExcelBook(const QString &sFileName, bool IsVisible)
{
    // With false, a missing file gets no new workbook: mBook stays empty and sheet() finds
    // nothing.
    loadInto(sFileName, false);
    mVisible = IsVisible;
    return true;
}

bool clsExcel::CloseExcel(bool bSaveBooks)
{
    ErrorMsg.clear();
    if (!mOpen) {
        ErrorMsg = QStringLiteral("没有打开Excel文件！");
        return false;
    }
    // Cleared before the save, so the object is closed even if saving fails, and a second call
    // reports that nothing is open. The reason for a failed save is in ErrorMsg.
    mOpen = false;
    if (bSaveBooks && mBook && !mBook->save(mPath, &ErrorMsg))
        return false;
    return true;
}

Office::Worksheet *clsExcel::sheet(int SheetNumber) const
{
    // Sheet numbers start at 1 while the container starts at 0. The pointer leads into
    // mBook->sheets, so do not keep it across AddSheet, CopySheet, DeleteSheet or another open.
    if (!mOpen || !mBook || SheetNumber < 1 || SheetNumber > static_cast<int>(mBook->sheets.size()))
        return nullptr;
    return &mBook->sheets[SheetNumber - 1];
}

int clsExcel::SheetCount() const
{
    return mOpen && mBook ? static_cast<int>(mBook->sheets.size()) : 0;
}

QString clsExcel::SheetName(int sNum) const
{
    const auto *s = sheet(sNum);
    return s ? s->name : QString();
}

void clsExcel::AddSheet(const QString &sName)
{
    if (!mOpen || !mBook)
        return;
    // The new sheet goes to the front and becomes number 1; the former sheet 1 is now sheet 2, and
    // so on. Sheet numbers held by callers must be adjusted.
    mBook->addSheet({}, 0);
    // A name another sheet has already is refused; the new sheet keeps the one it got.
    if (!sName.isEmpty() && mBook->sheetIndex(sName) < 0)
        mBook->sheets.front().name = sName;
}

bool clsExcel::DeleteSheet(int sNum)
{
    // The last remaining sheet is kept. After a removal the sheets behind it move down by one
    // number.
    if (sheet(sNum) && mBook->sheets.size() > 1)
        mBook->sheets.erase(mBook->sheets.begin() + (sNum - 1));
    return false;
}

void clsExcel::CopySheet(const QString &sFileName, bool bReName)
{
    if (!mOpen || !mBook)
        return;
    // The source is loaded into a workbook of its own, so a failed load leaves the open one
    // unchanged.
    Office::Workbook src;
    QString error;
    if (!src.load(sFileName, &error))
        return;
    const QString base = QFileInfo(sFileName).completeBaseName();
    for (size_t i = 0; i < src.sheets.size(); ++i) {
        Office::Worksheet copy = src.sheets[i];
        // With bReName, the sheets of "Plan.xlsx" become "Plan", "Plan2", "Plan3"; otherwise they
        // keep their names.
        QString name = bReName ? (i == 0 ? base : base + QString::number(i + 1)) : copy.name;
        // A name already in use falls back on the sheet's own name in the source file plus a
        // number: "Data (2)", then "Data (3)". Copies appended earlier in this loop are checked as
        // well.
        for (int n = 2; mBook->sheetIndex(name) >= 0; ++n)
            name = copy.name + QStringLiteral(" (%1)").arg(n);
        copy.name = name;
        mBook->sheets.push_back(std::move(copy));
    }
}

bool clsExcel::RunMarco(const QString &MarcoName)
{
    ErrorMsg = QStringLiteral("无法运行宏“%1”。").arg(MarcoName);
    return false;
}

bool clsExcel::FindCell(const QString &) const
{
    return false;
}

// ---- Addressing ------------------------------------------------------------------------------

std::optional<clsExcel::Target> clsExcel::range(int SheetNumber, const QString &key) const
{
    auto *s = sheet(SheetNumber);
    if (!s)
        return std::nullopt;
    // Names are looked up before addresses, so a defined name wins over a cell address spelled the
    // same way.
    if (const auto *dn = mBook->findName(key)) {
        // A name belongs to one sheet, stored from 0. Asked for on a different sheet, it gives
        // nothing and is not tried as an address.
        if (dn->sheet != SheetNumber - 1)
            return std::nullopt;
        return Target{s, SheetNumber - 1, dn->rect};
    }
    if (const auto rect = Office::ParseAddress(key))
        return Target{s, SheetNumber - 1, *rect};
    return std::nullopt;
}

// Joins column and row into one text, "B" and 7 to "B7". Since range() also knows defined names,
// the result can be a block of several cells, and callers must not assume a single one.
std::optional<clsExcel::Target> clsExcel::cellRange(int SheetNumber, const QString &column, int row) const
{
    return range(SheetNumber, column + QString::number(row));
}

void clsExcel::forEachCell(const Target &t, const std::function<void(Office::Cell &)> &fn) const
{
    CellRect r = t.rect;
    // Counted in 64 bits, because a whole sheet has 1048576 * 16384 cells, more than an int holds.
    // Column "D:D" with its 1048576 cells exceeds the limit and is cut to the used range; a single
    // whole row has 16384 and is visited in full.
    if (static_cast<qint64>(r.row2 - r.row1 + 1) * (r.col2 - r.col1 + 1) > kMaxStyledCells) {
        const CellRect used = t.sheet->usedRange();
        // The inner max keeps at least the first row and column of the target, even when it lies
        // beyond the used range.
        r.row2 = std::min(r.row2, std::max(used.row2, r.row1));
        r.col2 = std::min(r.col2, std::max(used.col2, r.col1));
    }
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col)
            fn(t.sheet->cell(row, col));
}

QVariant clsExcel::valueOf(const std::optional<Target> &t) const
{
    if (!t)
        return {};
    // One cell gives its plain value and a larger block the result of values(), so callers must be
    // ready for both forms. No target gives an invalid QVariant.
    if (t->rect.isSingleCell())
        return t->sheet->value(t->rect.row1, t->rect.col1);
    return t->sheet->values(t->rect);
}

// ---- Cells -----------------------------------------------------------------------------------

QVariant clsExcel::GetCell(int SheetNumber, int Row, const QString &ColKey) const
{
    return valueOf(cellRange(SheetNumber, ColKey, Row));
}

QVariant clsExcel::GetCellByColumn(int SheetNumber, int Row, int Col) const
{
    return GetCell(SheetNumber, Row, ColumnLetter(Col));
}

int clsExcel::GetColumnByKey(int SheetNumber, const QString &Key) const
{
    // A key is normally a column name set by WriteToHead, but an address works too: "D:D" gives 4.
    // For a block the first column counts. Columns start at 1, so 0 can stand for not found, and
    // the methods taking keys test for it.
    const auto t = range(SheetNumber, Key);
    return t ? t->rect.col1 : 0;
}

QVariant clsExcel::GetCellByKey(int SheetNumber, const QString &Key, int Row) const
{
    const int col = GetColumnByKey(SheetNumber, Key);
    return col ? GetCellByColumn(SheetNumber, Row, col) : QVariant();
}

// Mind the order of the arguments: the end column comes before the end row. Row 2, column 1, end
// column 3 and end row 5 make "A2:C5".
QVariant clsExcel::GetCellValue(int SheetNumber, int RowStart, int ColumnStart, int ColumnEnd, int RowEnd) const
{
    return valueOf(range(SheetNumber, ColumnLetter(ColumnStart) + QString::number(RowStart) + u':'
                                          + ColumnLetter(ColumnEnd) + QString::number(RowEnd)));
}

QVariant clsExcel::GetCellByName(int SheetNumber, const QString &name) const
{
    // Cell names are stored with the prefix "NAME", so it is added when the caller leaves it out:
    // "Qty" looks up "NAMEQty". The test for it ignores case.
    const QString n = name.left(4).toUpper() == u"NAME" ? name : QStringLiteral("NAME") + name;
    const auto *dn = mBook && mOpen ? mBook->findName(n) : nullptr;
    if (!dn)
        return {};
    // Going through range() means that a name defined on another sheet gives an empty value.
    return valueOf(range(SheetNumber, dn->name));
}

QVariant clsExcel::GetHead(int SheetNumber, const QString &Column) const
{
    // A lone letter is no address to ParseAddress, so it is doubled: "D" becomes "D:D", the whole
    // column.
    return valueOf(range(SheetNumber, Column + u':' + Column));
}

QVariant clsExcel::GetHeadByColumn(int SheetNumber, int ColumnNumber) const
{
    return GetHead(SheetNumber, ColumnLetter(ColumnNumber));
}

void clsExcel::WriteToCell(const QVariant &pValue, int SheetNumber, const QString &Column, int Row, int Alignment,
                           bool IsWordWrap)
{
    const auto t = cellRange(SheetNumber, Column, Row);
    if (!t)
        return;
    // If the target is a named block, all its cells get the value, unless it is large enough for
    // forEachCell to trim it. Vertical centring is set regardless of the arguments, and the
    // previous alignment and wrapping are overwritten.
    forEachCell(*t, [&](Office::Cell &c) {
        c.value = pValue;
        c.vCenter = true;
        c.hAlign = AlignmentOf(Alignment, HAlign::Justify);
        c.wrap = IsWordWrap;
    });
}

void clsExcel::WriteToCellByColumn(const QVariant &pValue, int SheetNumber, int ColumnNumber, int Row, int Alignment,
                                   bool IsWordWrap)
{
    WriteToCell(pValue, SheetNumber, ColumnLetter(ColumnNumber), Row, Alignment, IsWordWrap);
}

void clsExcel::WriteToCellByKey(const QVariant &pValue, int SheetNumber, const QString &Key, int Row, int Alignment,
                                bool IsWordWrap)
{
    // An unknown key gives 0 and nothing is written.
    if (const int col = GetColumnByKey(SheetNumber, Key))
        WriteToCellByColumn(pValue, SheetNumber, col, Row, Alignment, IsWordWrap);
}

void clsExcel::WriteCellName(const QVariant &pValue, int SheetNumber, const QString &Column, int Row)
{
    // Defines a name for the cell and leaves its content alone. The prefix keeps cell names apart
    // from the column names of WriteToHead, which are stored as given.
    if (const auto t = cellRange(SheetNumber, Column, Row))
        mBook->defineName(QStringLiteral("NAME") + pValue.toString(), t->index, t->rect);
}

void clsExcel::WriteCellNameByColumn(const QVariant &pValue, int SheetNumber, int ColumnNumber, int Row)
{
    WriteCellName(pValue, SheetNumber, ColumnLetter(ColumnNumber), Row);
}

void clsExcel::WriteCellNameByKey(const QVariant &pValue, int SheetNumber, const QString &Key, int Row)
{
    if (const int col = GetColumnByKey(SheetNumber, Key))
        WriteCellNameByColumn(pValue, SheetNumber, col, Row);
}

QVariant clsExcel::GetCellName(int SheetNumber, const QString &Column, int Row) const
{
    const auto t = cellRange(SheetNumber, Column, Row);
    const auto *dn = t ? mBook->nameOf(t->index, t->rect) : nullptr;
    // No name gives an empty string here, not the invalid QVariant that the value readers return.
    if (!dn)
        return QString();
    // Takes off the four characters that WriteCellName put in front, so "NAMEQty" comes back as
    // "Qty". Names without the prefix are returned unchanged.
    return dn->name.left(4).toUpper() == u"NAME" ? dn->name.mid(4) : dn->name;
}

QVariant clsExcel::GetCellNameByColumn(int SheetNumber, int ColumnNumber, int Row) const
{
    return GetCellName(SheetNumber, ColumnLetter(ColumnNumber), Row);
}

void clsExcel::WriteToHead(const QVariant &pValue, int SheetNumber, const QString &Column)
{
    // The value becomes the name of the whole column; no heading cell is written. After "Qty" is
    // set on column "D", GetColumnByKey finds 4 for "Qty", and the methods taking keys depend on
    // this.
    if (const auto t = range(SheetNumber, Column + u':' + Column))
        mBook->defineName(pValue.toString(), t->index, t->rect);
}

void clsExcel::WriteToHeadByColumn(const QVariant &pValue, int SheetNumber, int ColumnNumber)
{
    WriteToHead(pValue, SheetNumber, ColumnLetter(ColumnNumber));
}

// ---- Widths and heights ----------------------------------------------------------------------

void clsExcel::SetColumnWidth(int SheetNumber, const QString &ColumnStart, const QString &ColumnEnd, double ColumnWidth)
{
    const auto t = range(SheetNumber, ColumnStart + u':' + ColumnEnd);
    // Accepts only a range over the full height of the sheet. Texts such as "3" and "5" would make
    // the row span "3:5", which covers all columns and must not change their widths.
    if (!t || t->rect.row1 != 1 || t->rect.row2 != Office::kMaxRows)
        return;
    for (int c = t->rect.col1; c <= t->rect.col2; ++c)
        t->sheet->columnWidths[c] = ColumnWidth / kTwipsPerPixel;
}

double clsExcel::GetColumnWidth(int SheetNumber, const QString &Column) const
{
    const auto t = range(SheetNumber, Column + u':' + Column);
    return t ? kTwipsPerPixel * t->sheet->columnWidth(t->rect.col1) : 0;
}

void clsExcel::SetColumnWidthByColumn(int SheetNumber, int ColumnStartNumber, int ColumnEndNumber, double ColumnWidth)
{
    SetColumnWidth(SheetNumber, ColumnLetter(ColumnStartNumber), ColumnLetter(ColumnEndNumber), ColumnWidth);
}

double clsExcel::GetColumnWidthByColumn(int SheetNumber, int ColumnNumber) const
{
    return GetColumnWidth(SheetNumber, ColumnLetter(ColumnNumber));
}

void clsExcel::SetColumnWidthByKey(int SheetNumber, const QString &ColumnStartKey, const QString &ColumnEndKey,
                                   double ColumnWidth)
{
    const int first = GetColumnByKey(SheetNumber, ColumnStartKey);
    // The end key is looked up only if the start key was found, and both must exist before a width
    // is changed.
    const int last = first ? GetColumnByKey(SheetNumber, ColumnEndKey) : 0;
    if (first && last)
        SetColumnWidthByColumn(SheetNumber, first, last, ColumnWidth);
}

double clsExcel::GetColumnWidthByKey(int SheetNumber, const QString &ColumnKey) const
{
    const int col = GetColumnByKey(SheetNumber, ColumnKey);
    return col ? GetColumnWidthByColumn(SheetNumber, col) : 0;
}

void clsExcel::SetRowHeight(int SheetNumber, int RowStart, int RowEnd, double RowHeight)
{
    // Two row numbers make a row span such as "2:5". ParseAddress sorts the ends, so 5 and 2 work
    // as well, and a row below 1 or past the sheet leaves the heights alone.
    const auto t = range(SheetNumber, QString::number(RowStart) + u':' + QString::number(RowEnd));
    if (!t)
        return;
    for (int r = t->rect.row1; r <= t->rect.row2; ++r)
        t->sheet->rowHeights[r] = RowHeight / kTwipsPerPixel;
}

double clsExcel::GetRowHeight(int SheetNumber, int Row) const
{
    const auto *s = sheet(SheetNumber);
    // This method does not go through range(), so it must check the row limits itself.
    return s && Row >= 1 && Row <= Office::kMaxRows ? kTwipsPerPixel * s->rowHeight(Row) : 0;
}

// ---- Cell edges ------------------------------------------------------------------------------

double clsExcel::GetCellLeft(int SheetNumber, const QString &Column, int Row) const
{
    const auto t = cellRange(SheetNumber, Column, Row);
    // The position is returned as columnLeft() gives it, without the factor that GetColumnWidth
    // applies.
    return t ? t->sheet->columnLeft(t->rect.col1) : 0;
}

double clsExcel::GetCellTop(int SheetNumber, const QString &Column, int Row) const
{
    const auto t = cellRange(SheetNumber, Column, Row);
    return t ? t->sheet->rowTop(t->rect.row1) : 0;
}

double clsExcel::GetCellRight(int SheetNumber, const QString &Column, int Row) const
{
    const auto t = cellRange(SheetNumber, Column, Row);
    // The right edge is the left edge of the following column. For a named block from column 2 to
    // 4, that is columnLeft(5).
    return t ? t->sheet->columnLeft(t->rect.col2 + 1) : 0;
}

double clsExcel::GetCellBottom(int SheetNumber, const QString &Column, int Row) const
{
    const auto t = cellRange(SheetNumber, Column, Row);
    // Likewise, the bottom is the top of the row below the last one of the target.
    return t ? t->sheet->rowTop(t->rect.row2 + 1) : 0;
}

double clsExcel::GetCellLeftByColumn(int SheetNumber, int ColumnNum, int Row) const
{
    return GetCellLeft(SheetNumber, ColumnLetter(ColumnNum), Row);
}

double clsExcel::GetCellTopByColumn(int SheetNumber, int ColumnNum, int Row) const
{
    return GetCellTop(SheetNumber, ColumnLetter(ColumnNum), Row);
}

double clsExcel::GetCellRightByColumn(int SheetNumber, int ColumnNum, int Row) const
{
    return GetCellRight(SheetNumber, ColumnLetter(ColumnNum), Row);
}

double clsExcel::GetCellBottomByColumn(int SheetNumber, int ColumnNum, int Row) const
{
    return GetCellBottom(SheetNumber, ColumnLetter(ColumnNum), Row);
}

// Shared by the four methods that find an edge by key: it looks up the column and then calls the
// given member function with its number. An unknown key gives 0, which callers cannot tell from an
// edge at position 0.
double clsExcel::edgeByKey(int SheetNumber, const QString &Key, int Row, EdgeByColumn edge) const
{
    const int col = GetColumnByKey(SheetNumber, Key);
    return col ? (this->*edge)(SheetNumber, col, Row) : 0;
}

double clsExcel::GetCellLeftByKey(int SheetNumber, const QString &Key, int Row) const
{
    return edgeByKey(SheetNumber, Key, Row, &clsExcel::GetCellLeftByColumn);
}

double clsExcel::GetCellTopByKey(int SheetNumber, const QString &Key, int Row) const
{
    return edgeByKey(SheetNumber, Key, Row, &clsExcel::GetCellTopByColumn);
}

double clsExcel::GetCellRightByKey(int SheetNumber, const QString &Key, int Row) const
{
    return edgeByKey(SheetNumber, Key, Row, &clsExcel::GetCellRightByColumn);
}

double clsExcel::GetCellBottomByKey(int SheetNumber, const QString &Key, int Row) const
{
    return edgeByKey(SheetNumber, Key, Row, &clsExcel::GetCellBottomByColumn);
}

// ---- Drawing ---------------------------------------------------------------------------------

bool clsExcel::AddLine(int, double, double, double, double) { return false; }
bool clsExcel::AddLightLine(int, double, double, double, double) { return false; }
bool clsExcel::AddRectangle(int, double, double, double, double) { return false; }
bool clsExcel::AddEllipse(int, double, double, double, double) { return false; }
bool clsExcel::AddArc(int, double, double, double, double, double, double, double, double) { return false; }
bool clsExcel::AddText(int, double, double, const QString &) { return false; }

// ---- Rectangles ------------------------------------------------------------------------------

void clsExcel::MergeCells(int SheetNumber, int ColumnStart, int RowStart, int ColumnEnd, int RowEnd)
{
    MergeCellsEx(SheetNumber, ColumnLetter(ColumnStart), RowStart, ColumnLetter(ColumnEnd), RowEnd);
}

void clsExcel::MergeCellsEx(int SheetNumber, const QString &ColumnStart, int RowStart, const QString &ColumnEnd, int RowEnd)
{
    const auto t = range(SheetNumber, ColumnStart + QString::number(RowStart) + u':' + ColumnEnd + QString::number(RowEnd));
    // A single cell needs no merge, and existing merges over it stay as they are.
    if (!t || t->rect.isSingleCell())
        return;
    auto &merges = t->sheet->merges;
    // A merge over cells already merged takes their place, as the spreadsheet program does.
    merges.erase(std::remove_if(merges.begin(), merges.end(), [&](const CellRect &m) {
        // Two rectangles overlap when each starts no later than the other ends, in rows and in
        // columns. With a new merge A1:B2, an old one at B2:C3 shares B2 and is removed, while
        // C1:D1 starts in column 3, past 2, and stays.
        return m.row1 <= t->rect.row2 && m.row2 >= t->rect.row1 && m.col1 <= t->rect.col2 && m.col2 >= t->rect.col1;
    }), merges.end());
    merges.push_back(t->rect);
}

void clsExcel::SetCell(int SheetNumber, const QString &Row, int Column, const QVariant &vData)
{
    const auto t = range(SheetNumber, ColumnLetter(Column) + Row);
    // The row arrives as text, so the joined address could be a block: column 1 with "3:B5" reads
    // as "A3:B5". Such a target is ignored.
    if (t && t->rect.isSingleCell())
        t->sheet->setValue(t->rect.row1, t->rect.col1, vData);
}

void clsExcel::SetCellText(int SheetNumber, int RowStart, int ColumnStart, int RowEnd, int ColumnEnd, const QVariant &vData)
{
    // Here the end row comes before the end column, unlike in GetCellValue; MergeCells puts
    // columns before rows. Check the order when moving arguments between these calls.
    const auto t = range(SheetNumber, ColumnLetter(ColumnStart) + QString::number(RowStart) + u':' + ColumnLetter(ColumnEnd)
                                          + QString::number(RowEnd));
    // The same value goes into the cells of the block, while their alignment and wrapping stay.
    if (t)
        forEachCell(*t, [&](Office::Cell &c) { c.value = vData; });
}

void clsExcel::SetCellState(int SheetNumber, int RowStart, const QString &ColKeyStart, int RowEnd, const QString &ColKeyEnd,
                            int Alignment, bool IsWordWrap)
{
    const auto t = range(SheetNumber, ColKeyStart + QString::number(RowStart) + u':' + ColKeyEnd + QString::number(RowEnd));
    if (!t)
        return;
    // Changes the layout and not the values. Alignment 1 means left here, whereas WriteToCell
    // justifies for the same code.
    forEachCell(*t, [&](Office::Cell &c) {
        c.vCenter = true;
        c.hAlign = AlignmentOf(Alignment, HAlign::Left);
        c.wrap = IsWordWrap;
    });
}

void clsExcel::SetCellStateEx(int SheetNumber, int RowStart, int ColStart, int RowEnd, int ColEnd, int Alignment,
                              bool IsWordWrap)
{
    SetCellState(SheetNumber, RowStart, ColumnLetter(ColStart), RowEnd, ColumnLetter(ColEnd), Alignment, IsWordWrap);
}

void clsExcel::SetCellColor(int, int, const QString &, int, const QString &, int) {}
void clsExcel::SetCellColorEx(int, int, int, int, int, int) {}

bool clsExcel::IsRowHidden(int, int) const
{
    return false;
}

// ---- Page set-up -----------------------------------------------------------------------------

void clsExcel::SetPageBreakByRow(int SheetNumber, int Row)
{
    // Row numbers outside the sheet are ignored, so no break is stored for a row that cannot
    // exist.
    if (auto *s = sheet(SheetNumber); s && Row >= 1 && Row <= Office::kMaxRows)
        s->rowBreaks.insert(Row);
}

void clsExcel::SetPageBreakByCol(int SheetNumber, int Col)
{
    if (auto *s = sheet(SheetNumber); s && Col >= 1 && Col <= Office::kMaxCols)
        s->columnBreaks.insert(Col);
}

std::array<double, Office::MarginCount> clsExcel::marginFields() const
{
    // The order must agree with the Office margin indices that setMarginFields reads by name; a
    // swap here would exchange margins whenever they are copied.
    return {mHeaderMargin, mFooterMargin, mTopMargin, mBottomMargin, mLeftMargin, mRightMargin};
}

void clsExcel::setMarginFields(const std::array<double, Office::MarginCount> &m)
{
    mHeaderMargin = m[Office::HeaderMargin];
    mFooterMargin = m[Office::FooterMargin];
    mTopMargin = m[Office::TopMargin];
    mBottomMargin = m[Office::BottomMargin];
    mLeftMargin = m[Office::LeftMargin];
    mRightMargin = m[Office::RightMargin];
}

void clsExcel::SetPageSetupMargin(int SheetNumber)
{
    // Copies the margin members into the sheet. Set them first, directly or with one of the
    // ReadPageSetupMarin methods; changing them later does not alter the sheet until this is
    // called again.
    if (auto *s = sheet(SheetNumber))
        s->margins = marginFields();
}

void clsExcel::SetPageSetupMarginEx()
{
    // The count is 0 when no workbook is open, so the loop then does nothing.
    const int n = SheetCount();
    for (int i = 1; i <= n; ++i)
        SetPageSetupMargin(i);
}

bool clsExcel::ReadPageSetupMarin(int SheetNumber)
{
    const auto *s = sheet(SheetNumber);
    if (!s) {
        ErrorMsg = QStringLiteral("Excel文件中没有第%1张工作表！").arg(SheetNumber);
        return false;
    }
    // Overwrites all six margin members. When the sheet is missing they keep their old values and
    // ErrorMsg names the number asked for.
    setMarginFields(s->margins);
    return true;
}

void clsExcel::ReadPageSetupMarinByExcel(const clsExcel &cExcel)
{
    // Takes the margin members of the other object, not those of its sheets, so neither object
    // needs an open workbook.
    setMarginFields(cExcel.marginFields());
}

bool clsExcel::ReadPageSetupMarinByFileName(const QString &sFileName)
{
    Office::Workbook book;
    QString error;
    // The margins come from the first sheet of a temporary workbook, and the open one is not
    // touched. If the file cannot be loaded or has no sheets, the margin members keep their
    // values.
    if (book.load(sFileName, &error) && !book.sheets.empty())
        setMarginFields(book.sheets.front().margins);
    return true;
}
