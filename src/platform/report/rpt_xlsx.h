#pragma once
// Export of a filled report to a spreadsheet file (.xlsx): cell values (numbers as numbers in the
// numeric styles), merged blocks, column widths, row heights, fonts, number formats and borders.

#include <QString>

namespace rpt {

class RptRenderer;

// False with a message when the file cannot be written.
bool ExportXlsx(const RptRenderer &report, const QString &path, QString *error = nullptr);

// The spreadsheet number format of a number style ("" for the general and text styles).
QString XlsxNumFormat(int numStyle, int decimals);

} // namespace rpt
