#include "platform/office/worksheet.h"

#include <algorithm>
#include <cmath>

namespace Office {

QVariant Worksheet::value(int row, int col) const
{
    const Cell *c = find(row, col);
    return c ? c->value : QVariant();
}

Cell &Worksheet::cell(int row, int col)
{
    // Exports fill a sheet row by row, left to right: such a row goes to the end at once.
    // Such a row is made as wide as the one before it, so that it takes its cells without growing
    // cell by cell.
    size_t width = 0;
    auto it = rows.end();
    if (!rows.empty() && rows.rbegin()->first == row) {
        it = std::prev(rows.end());
    } else if (!rows.empty() && rows.rbegin()->first < row) {
        width = rows.rbegin()->second.size();
        it = rows.emplace_hint(rows.end(), row, std::vector<Cell>());
    } else {
        it = rows.try_emplace(row).first;
    }
    auto &cells = it->second;
    if (static_cast<int>(cells.size()) < col) {
        cells.reserve(std::max(width, static_cast<size_t>(col)));
        cells.resize(col);
    }
    return cells[col - 1];
}

const Cell *Worksheet::find(int row, int col) const
{
    const auto it = rows.find(row);
    if (it == rows.end() || col < 1 || col > static_cast<int>(it->second.size()))
        return nullptr;
    return &it->second[col - 1];
}

size_t Worksheet::cellCount() const
{
    size_t n = 0;
    for (const auto &[r, cells] : rows)
        n += std::count_if(cells.begin(), cells.end(), [](const Cell &c) { return !c.isDefault(); });
    return n;
}

void Worksheet::setValue(int row, int col, const QVariant &value)
{
    cell(row, col).value = value;
}

CellRect Worksheet::usedRange() const
{
    CellRect r{1, 1, 0, 0};
    for (const auto &[row, cells] : rows)
        for (int c = static_cast<int>(cells.size()); c >= 1; --c)
            if (!cells[c - 1].value.isNull()) {
                r.row2 = std::max(r.row2, row);
                r.col2 = std::max(r.col2, c);
                break;
            }
    return r;
}

QVariantList Worksheet::values(const CellRect &rect) const
{
    const CellRect used = usedRange();
    QVariantList rows;
    for (int r = rect.row1; r <= std::min(rect.row2, used.row2); ++r) {
        QVariantList row;
        for (int c = rect.col1; c <= std::min(rect.col2, used.col2); ++c)
            row.append(value(r, c));
        rows.append(QVariant(row));
    }
    return rows;
}

double Worksheet::columnWidth(int col) const
{
    const auto it = columnWidths.find(col);
    return it == columnWidths.end() ? kDefaultColumnWidth : it->second;
}

double Worksheet::rowHeight(int row) const
{
    const auto it = rowHeights.find(row);
    return it == rowHeights.end() ? kDefaultRowHeight : it->second;
}

// A width in characters of the default font is 7 pixels a character plus 5 pixels of padding;
// a pixel is three quarters of a point at 96 dots per inch.
double Worksheet::ColumnWidthPoints(double width)
{
    if (width <= 0)
        return 0;
    const double pixels = width < 1 ? std::round(width * 12) : std::round(width * 7) + 5;
    return pixels * 0.75;
}

double Worksheet::columnLeft(int col) const
{
    double left = 0;
    for (int c = 1; c < col; ++c)
        left += ColumnWidthPoints(columnWidth(c));
    return left;
}

double Worksheet::rowTop(int row) const
{
    double top = (row - 1) * kDefaultRowHeight;
    for (const auto &[r, h] : rowHeights)
        if (r < row)
            top += h - kDefaultRowHeight;
    return top;
}

} // namespace Office
