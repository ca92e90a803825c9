#pragma once
// Cell addresses of the workbook stand-in: "B7", "A1:C5", whole columns "D:D" and row spans "3:9".

#include <QString>
#include <optional>

namespace Office {

constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
// The characters a row read from a file may hold: every column at its longest real
// texts (a thousand columns of a thousand characters), while a row stays a few megabytes however
// the file is built.
constexpr int kMaxRowChars = 1024 * 1024;

// A rectangle of 1-based rows and columns, corners included.
struct CellRect {
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
    bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
    bool isSingleCell() const { return row1 == row2 && col1 == col2; }
};

// The column letters of a 1-based column number ("A", "Z", "AA"); "" outside the sheet.
QString ColumnLetters(int col);
// The 1-based column of letters such as "AA"; 0 when they are not column letters of the sheet.
int ColumnNumber(const QString &letters);
// Parses an address (no sheet prefix, "$" allowed); nothing when it is not one.
std::optional<CellRect> ParseAddress(const QString &address);
// "A1" or "A1:C5" with absolute markers ("$A$1:$C$5") when absolute is set.
QString FormatAddress(const CellRect &rect, bool absolute = false);

} // namespace Office
