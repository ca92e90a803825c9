/*
 * Converts between cell address text and rectangles of 1-based rows and columns. ParseAddress
 * splits at the colon, lets ParseEnd read each end and then sorts the corners, so "C5:A1" gives
 * the same rectangle as "A1:C5". In an End, 0 means that the part was not written, which is how
 * whole columns and row spans are told apart from cells.
 */
#include "platform/office/cell_rect.h"

#include <QRegularExpression>

namespace Office {

QString ColumnLetters(int col)
{
    if (col < 1 || col > kMaxCols)
        return {};
    QString letters;
    // Letters count from 1 with no zero digit, hence the n - 1. For 28, 27 % 26 = 1 gives "B",
    // then 27 / 26 = 1 gives "A", making "AB".
    for (int n = col; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

int ColumnNumber(const QString &letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t c = QChar(ch).toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    // Three letters can go past the sheet: "XFD" is 16384, the last column, and "XFE" gives 0.
    return n <= kMaxCols ? n : 0;
}

namespace {

// One end of an address: letters, digits or both.
struct End {
    int col = 0;
    int row = 0;
};

std::optional<End> ParseEnd(const QString &text)
{
    // Both parts are optional, so empty text and a bare "$" match too and are refused at the end.
    // Seven digits are enough for the last row and cannot overflow toInt().
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{0,3})\\$?([0-9]{0,7})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    End end;
    if (!m.captured(1).isEmpty() && (end.col = ColumnNumber(m.captured(1))) == 0)
        return std::nullopt;
    if (!m.captured(2).isEmpty()) {
        end.row = m.captured(2).toInt();
        if (end.row < 1 || end.row > kMaxRows)
            return std::nullopt;
    }
    if (end.col == 0 && end.row == 0)
        return std::nullopt;
    return end;
}

} // namespace

std::optional<CellRect> ParseAddress(const QString &address)
{
    const QStringList parts = address.trimmed().split(u':');
    if (parts.size() > 2)
        return std::nullopt;
    const auto a = ParseEnd(parts.first());
    const auto b = parts.size() == 2 ? ParseEnd(parts.last()) : a;
    if (!a || !b)
        return std::nullopt;
    const bool wholeColumns = a->row == 0 && b->row == 0;
    const bool wholeRows = a->col == 0 && b->col == 0;
    if (parts.size() == 1 && (a->row == 0 || a->col == 0))
        return std::nullopt; // a lone "D" or "3" is no address
    // Mixed ends such as "A1:D" or "D:3" are refused, since a missing row or column has no value
    // to sort.
    if (!wholeColumns && !wholeRows && (a->row == 0 || a->col == 0 || b->row == 0 || b->col == 0))
        return std::nullopt;
    CellRect r;
    r.col1 = wholeRows ? 1 : std::min(a->col, b->col);
    r.col2 = wholeRows ? kMaxCols : std::max(a->col, b->col);
    r.row1 = wholeColumns ? 1 : std::min(a->row, b->row);
    r.row2 = wholeColumns ? kMaxRows : std::max(a->row, b->row);
    return r;
}

QString FormatAddress(const CellRect &rect, bool absolute)
{
    const QString d = absolute ? QStringLiteral("$") : QString();
    // A whole column is written with its rows: "D:D" comes back as "D1:D1048576", which parses to
    // the same rectangle.
    const QString first = d + ColumnLetters(rect.col1) + d + QString::number(rect.row1);
    if (rect.isSingleCell())
        return first;
    return first + u':' + d + ColumnLetters(rect.col2) + d + QString::number(rect.row2);
}

} // namespace Office
