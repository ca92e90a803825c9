/*
 * Keeps a workbook's sheets and defined names in memory, writes them to an .xlsx file and refills
 * the sheets from one. Names point at sheets by 0-based index, so inserting a sheet shifts them
 * and loading a file drops them. Saving goes sheet by sheet and cell by cell through
 * libxlsxwriter, with one format cache shared by the sheets, into a temporary directory beside the
 * target; the finished file is then moved into place. Rows and columns are 1-based in the sheets
 * and 0-based in the library, so the writing code converts them.
 */
#include "platform/office/workbook.h"

#include "platform/office/xlsx_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace Office {

int Workbook::sheetIndex(const QString &name) const
{
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// An empty name takes the lowest free number: with "Sheet1" and "sheet2" present it becomes
// "Sheet3". A position out of range appends. The insertion may move the sheets in memory, so
// references to a Worksheet taken earlier must not be used afterwards.
int Workbook::addSheet(const QString &name, int position)
{
    QString n = name;
    for (int i = 1; n.isEmpty(); ++i)
        if (sheetIndex(QStringLiteral("Sheet%1").arg(i)) < 0)
            n = QStringLiteral("Sheet%1").arg(i);
    if (position < 0 || position > static_cast<int>(sheets.size()))
        position = static_cast<int>(sheets.size());
    sheets.insert(sheets.begin() + position, Worksheet(n));
    // Names on the sheets pushed back follow them: after an insertion at 1, names on sheets 0, 1
    // and 2 point at 0, 2 and 3.
    for (auto &[key, dn] : mNames)
        if (dn.sheet >= position)
            ++dn.sheet;
    return position;
}

// The key is in upper case, so defining a name again in another case replaces both its rectangle
// and its spelling. The sheet index is not checked here; save() leaves out names whose sheet does
// not exist.
void Workbook::defineName(const QString &name, int sheet, const CellRect &rect)
{
    mNames[name.toUpper()] = DefinedName{name, sheet, rect};
}

// The pointer leads into mNames: load() makes it invalid, and redefining the name changes what it
// shows.
const DefinedName *Workbook::findName(const QString &name) const
{
    const auto it = mNames.find(name.toUpper());
    return it == mNames.end() ? nullptr : &it->second;
}

// When several names cover the same rectangle, the first in the order of their upper-case keys is
// returned.
const DefinedName *Workbook::nameOf(int sheet, const CellRect &rect) const
{
    for (const auto &[key, dn] : mNames)
        if (dn.sheet == sheet && dn.rect.row1 == rect.row1 && dn.rect.col1 == rect.col1 && dn.rect.row2 == rect.row2
            && dn.rect.col2 == rect.col2)
            return &dn;
    return nullptr;
}

namespace {

// A cell holds the date and time of day as shown, not a moment: they go in as they are, with no
// local moment made of them (that would consult the time zone once per cell).
lxw_datetime ToLxw(const QDate &d, const QTime &t)
{
    // Milliseconds become a fraction of the seconds: 5 s and 250 ms give 5.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

uint8_t ToLxwAlign(HAlign a)
{
    switch (a) {
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    case HAlign::Justify: return LXW_ALIGN_JUSTIFY;
    case HAlign::General: break;
    }
    return LXW_ALIGN_NONE;
}

// Formats are made once per combination of alignment and number format.
class FormatCache
{
public:
    explicit FormatCache(lxw_workbook *wb) : mWb(wb) {}
    lxw_format *get(const Cell &cell, int kind)
    {
        // The alignment starts at bit 4, vertical centring is bit 3, wrapping is bit 2, and kind
        // (0 plain, 1 date, 2 date with time) has the two lowest bits. A date centred both ways
        // gives 32 + 8 + 1 = 41. A kind above 3 would run into the wrapping bit.
        const int key = (static_cast<int>(cell.hAlign) << 4) | (cell.vCenter ? 8 : 0) | (cell.wrap ? 4 : 0) | kind;
        // Key 0 means nothing is set; the library takes a null format as its default one.
        if (key == 0)
            return nullptr;
        // A new key starts with a null pointer, which marks a format still to be made. The
        // library's workbook owns the formats, so none may be used after workbook_close().
        auto &f = mFormats[key];
        if (!f) {
            f = workbook_add_format(mWb);
            if (kind == 1)
                format_set_num_format(f, "yyyy-mm-dd");
            else if (kind == 2)
                format_set_num_format(f, "yyyy-mm-dd hh:mm:ss");
            if (cell.hAlign != HAlign::General)
                format_set_align(f, ToLxwAlign(cell.hAlign));
            if (cell.vCenter)
                format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            if (cell.wrap)
                format_set_text_wrap(f);
        }
        return f;
    }

private:
    lxw_workbook *mWb;
    std::map<int, lxw_format *> mFormats;
};

// Inside the quotes a quote is doubled: It's becomes 'It''s'.
QString QuotedSheet(const QString &name)
{
    QString n = name;
    return u'\'' + n.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The type held in the variant picks the library call. Dates need kind 1 or 2, or they would show
// as bare serial numbers. Integers pass through double, so beyond 2^53 they may lose their last
// digits.
lxw_error WriteCell(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const Cell &cell, FormatCache &formats)
{
    const QVariant &v = cell.value;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // The library ignores a blank without a format, so this matters for empty cells that are
        // aligned or wrapped.
        return worksheet_write_blank(ws, r, c, formats.get(cell, 0));
    case QMetaType::Bool:
        return worksheet_write_boolean(ws, r, c, v.toBool(), formats.get(cell, 0));
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return worksheet_write_number(ws, r, c, v.toDouble(), formats.get(cell, 0));
    case QMetaType::QDate: {
        lxw_datetime dt = ToLxw(v.toDate(), QTime(0, 0));
        return worksheet_write_datetime(ws, r, c, &dt, formats.get(cell, 1));
    }
    case QMetaType::QDateTime: {
        // The cast relies on the type checked by the switch and reads the value in place.
        const QDateTime &moment = *static_cast<const QDateTime *>(v.constData());
        lxw_datetime dt = ToLxw(moment.date(), moment.time());
        return worksheet_write_datetime(ws, r, c, &dt, formats.get(cell, 2));
    }
    default: {
        // Most cells hold text: taken as it is, without a converted copy.
        const QByteArray text = v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData())->toUtf8()
                                                                 : v.toString().toUtf8();
        return text.isEmpty() ? worksheet_write_blank(ws, r, c, formats.get(cell, 0))
                             : worksheet_write_string(ws, r, c, text.constData(), formats.get(cell, 0));
    }
    }
}

// Manual breaks before 1-based rows or columns; the list ends with 0, so a break before the first
// (which would have no effect) is left out.
template <typename Index, typename Setter>
void SetBreaks(lxw_worksheet *ws, const std::set<int> &before, Setter setter)
{
    if (before.empty())
        return;
    std::vector<Index> breaks;
    // A break above row 11 is passed as 10, the number of rows before it.
    for (int i : before)
        if (i > 1)
            breaks.push_back(static_cast<Index>(i - 1));
    breaks.push_back(0);
    setter(ws, breaks.data());
}

lxw_error WriteSheet(lxw_worksheet *ws, const Worksheet &sheet, FormatCache &formats)
{
    for (const auto &[col, width] : sheet.columnWidths)
        worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), width, nullptr);
    for (const auto &[row, height] : sheet.rowHeights)
        worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), height, nullptr);
    // Merges first: a merge writes its first cell, which the cell's own value then replaces.
    for (const auto &m : sheet.merges)
        worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row1 - 1), static_cast<lxw_col_t>(m.col1 - 1),
                              static_cast<lxw_row_t>(m.row2 - 1), static_cast<lxw_col_t>(m.col2 - 1), "", nullptr);
    for (const auto &[row, cells] : sheet.rows) {
        // Columns need no shift: the vector has column A at index 0, while the row keys start at
        // 1.
        for (size_t col = 0; col < cells.size(); ++col) {
            if (cells[col].isDefault())
                continue;
            const lxw_error err = WriteCell(ws, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col), cells[col], formats);
            if (err != LXW_NO_ERROR)
                return err;
        }
    }
    SetBreaks<lxw_row_t>(ws, sheet.rowBreaks, worksheet_set_h_pagebreaks);
    SetBreaks<lxw_col_t>(ws, sheet.columnBreaks, worksheet_set_v_pagebreaks);
    const auto &mg = sheet.margins;
    // Margins are held in points and the library takes inches: 54 points / 72 = 0.75 inch.
    worksheet_set_margins(ws, mg[LeftMargin] / 72.0, mg[RightMargin] / 72.0, mg[TopMargin] / 72.0, mg[BottomMargin] / 72.0);
    lxw_header_footer_options header{};
    header.margin = mg[HeaderMargin] / 72.0;
    lxw_header_footer_options footer{};
    footer.margin = mg[FooterMargin] / 72.0;
    // The texts are empty because these calls are made for the margins, which travel in the
    // options.
    worksheet_set_header_opt(ws, "", &header);
    worksheet_set_footer_opt(ws, "", &footer);
    return LXW_NO_ERROR;
}

} // namespace

// An error in a sheet stops the writing, but the library's workbook is still closed before the
// message is made. error is written without a check, so it must not be null.
bool Workbook::save(const QString &path, QString *error) const
{
    const QString shown = QDir::toNativeSeparators(path);
    // libxlsxwriter writes the file itself; it goes to a temporary name first so that a failure
    // leaves any earlier file of that name as it was.
    const QFileInfo info(path);
    // Lying beside the target, the directory normally shares its file system, so the final rename
    // need not copy. It is removed with what is left in it when tmp goes out of scope.
    QTemporaryDir tmp(info.absolutePath() + QStringLiteral("/.xlsx-XXXXXX"));
    if (!tmp.isValid()) {
        *error = QStringLiteral("无法写入文件“%1”！").arg(shown);
        return false;
    }
    const QString tmpFile = tmp.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tmpName = QFile::encodeName(tmpFile);
    lxw_workbook *wb = workbook_new(tmpName.constData());
    if (!wb) {
        *error = QStringLiteral("无法写入文件“%1”！").arg(shown);
        return false;
    }
    FormatCache formats(wb);
    lxw_error err = LXW_NO_ERROR;
    // A file needs one sheet at least.
    static const std::vector<Worksheet> kOneEmptySheet{Worksheet(QStringLiteral("Sheet1"))};
    const std::vector<Worksheet> &list = sheets.empty() ? kOneEmptySheet : sheets;
    for (const auto &sheet : list) {
        const QByteArray name = sheet.name.toUtf8();
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : name.constData());
        if (!ws) {
            err = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        if ((err = WriteSheet(ws, sheet, formats)) != LXW_NO_ERROR)
            break;
    }
    if (err == LXW_NO_ERROR)
        for (const auto &[key, dn] : mNames) {
            // A name whose index matches no sheet is left out instead of failing the save.
            if (dn.sheet < 0 || dn.sheet >= static_cast<int>(list.size()))
                continue;
            const QByteArray name = dn.name.toUtf8();
            const QByteArray formula = (u'=' + QuotedSheet(list[dn.sheet].name) + u'!' + FormatAddress(dn.rect, true)).toUtf8();
            workbook_define_name(wb, name.constData(), formula.constData());
        }
    // This call writes the file and frees the workbook, so it has to run after an error too; wb
    // and the cached formats are gone afterwards. An error met earlier is reported in preference
    // to one from closing.
    const lxw_error closeErr = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closeErr;
    if (err != LXW_NO_ERROR) {
        *error = QStringLiteral("写入文件“%1”时出错：%2").arg(shown, QString::fromUtf8(lxw_strerror(err)));
        return false;
    }
    QFile::remove(path);
    if (!QFile::rename(tmpFile, path)) {
        *error = QStringLiteral("无法写入文件“%1”！").arg(shown);
        return false;
    }
    return true;
}

bool Workbook::load(const QString &path, QString *error)
{
    XlsxReader reader;
    if (!reader.open(path)) {
        *error = reader.errorString();
        return false;
    }
    // Sheets are gathered aside, so a failure on a later one leaves the present sheets and names
    // as they were.
    std::vector<Worksheet> loaded;
    for (int i = 0; i < reader.sheetNames().size(); ++i) {
        loaded.emplace_back();
        if (!reader.readSheet(i, &loaded.back())) {
            *error = reader.errorString();
            return false;
        }
    }
    sheets = std::move(loaded);
    // The old names would point by index at unrelated sheets.
    mNames.clear();
    return true;
}

} // namespace Office
