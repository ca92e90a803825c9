#pragma once
// One sheet of the in-memory workbook: values with their alignment, column widths, row heights,
// merges, manual page breaks and page margins, as far as an .xlsx file can carry them.

#include "platform/office/cell_rect.h"

#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Office {

enum class HAlign { General, Left, Center, Right, Justify };

struct Cell {
    bool isDefault() const { return value.isNull() && hAlign == HAlign::General && !vCenter && !wrap; }
    // QString, double (or another number), bool, QDate, QDateTime; a null QVariant is an empty cell.
    QVariant value;
    HAlign hAlign = HAlign::General;
    bool vCenter = false;
    bool wrap = false;
};

// Page margins in points, in the order the page set-up lists them.
enum Margin { HeaderMargin, FooterMargin, TopMargin, BottomMargin, LeftMargin, RightMargin, MarginCount };

class Worksheet
{
public:
    explicit Worksheet(QString name = {}) : name(std::move(name)) {}

    QString name;
    // The cells of each row that has any, by 1-based row; a row's vector holds its columns from A
    // on (index 0), untouched cells in between staying default.
    std::map<int, std::vector<Cell>> rows;
    std::map<int, double> columnWidths;         // in the width unit of the file (characters)
    std::map<int, double> rowHeights;           // in points
    std::vector<CellRect> merges;
    std::set<int> rowBreaks;                    // a manual page break above these rows
    std::set<int> columnBreaks;                 // a manual page break left of these columns
    // The defaults a new sheet of a spreadsheet program gets.
    std::array<double, MarginCount> margins{21.6, 21.6, 54.0, 54.0, 50.4, 50.4};

    QVariant value(int row, int col) const;
    // Sets the value; a null value empties the cell but keeps its alignment.
    void setValue(int row, int col, const QVariant &value);
    // The cell, made when missing.
    Cell &cell(int row, int col);
    // The cell, or nullptr when it was never touched.
    const Cell *find(int row, int col) const;
    // Cells touched so far.
    size_t cellCount() const;

    // The used area (row2 and col2 are 0 when the sheet is empty).
    CellRect usedRange() const;

    // The values of a rectangle, row by row, clipped to the used area.
    QVariantList values(const CellRect &rect) const;

    static constexpr double kDefaultColumnWidth = 8.43;
    static constexpr double kDefaultRowHeight = 15.0;
    double columnWidth(int col) const;
    double rowHeight(int row) const;
    // Edges of a cell in points from the sheet's top left corner.
    double columnLeft(int col) const;
    double rowTop(int row) const;
    static double ColumnWidthPoints(double width);
};

} // namespace Office
