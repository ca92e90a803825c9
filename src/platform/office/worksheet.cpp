#include "platform/office/worksheet.h"

#include <algorithm>
#include <cmath>

namespace Office {

QVariant Worksheet::value(int row, int col) const
{
    const auto it = cells.find({row, col});
    return it == cells.end() ? QVariant() : it->second.value;
}

void Worksheet::setValue(int row, int col, const QVariant &value)
{
    const std::pair<int, int> key{row, col};
    // Exports fill a sheet row by row, left to right: such a cell goes to the end at once.
    if (cells.empty() || cells.rbegin()->first < key)
        cells.emplace_hint(cells.end(), key, Cell{value});
    else
        cells[key].value = value;
}

CellRect Worksheet::usedRange() const
{
    CellRect r{1, 1, 0, 0};
    for (const auto &[key, c] : cells) {
        if (c.value.isNull())
            continue;
        r.row2 = std::max(r.row2, key.first);
        r.col2 = std::max(r.col2, key.second);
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
