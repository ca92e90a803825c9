#pragma once
// A grid written to a file the way the grid control saves itself: every caption row and data
// row, the shown columns after the fixed ones, as a spreadsheet workbook (.xlsx, one sheet) or as
// comma-separated text (RFC 4180, UTF-8). Numbers of numeric columns are written as numbers, every
// other cell as the text the grid shows, so codes such as "00123" keep their leading zeros.

#include <QString>
#include <QVariantList>
#include <vector>

class FlexGrid;

namespace mdlIO {

enum GridFileFormat {
    FormatCsv = 3,   // comma-separated text
    FormatExcel = 6, // spreadsheet workbook
};

// The grid's rows as the values a file receives.
std::vector<QVariantList> GridRecords(const FlexGrid &grid);
// Writes the grid; the file is replaced only when all of it was written. False with a message.
bool SaveGrid(const FlexGrid &grid, const QString &path, int format, const QString &sheetName, QString *error);

} // namespace mdlIO
