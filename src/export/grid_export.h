#pragma once
// Exporting a grid window's grid to a file: through the export wizard (spreadsheet, database
// file or CSV), straight to a spreadsheet through a save dialog, or one chosen column laid out
// several values to a line. Every grid window calls these; they show their own questions.

#include <QString>
#include <vector>

class FlexGrid;
class QWidget;

namespace mdlIO {

// The tables a list window exports to a database file: its group table ("" for none), its main
// table and its property tables ("A|B").
struct ExportTables {
    QString group;
    QString table;
    QString props;
};

// Wizard export. Only a caller that gives its tables may export to a database file; any other
// gets the refusal "当前窗体的内容不支持导出到Access 操作！".
void ProcExport(QWidget *window, FlexGrid &grid, const QString &text, const ExportTables *tables = nullptr);
// Straight spreadsheet export through a save dialog proposing the window's caption.
void ProcExportExcel(QWidget *window, FlexGrid &grid);
// One column of the grid, n values to a line in the columns A, C, E, ... of a new workbook.
void ProcExportEx(QWidget *window, FlexGrid &grid, const QString &text);

// Where each value of the field export goes: for each data row of the grid, in order, the
// 1-based sheet row and column (a new line after every grid row whose number is a multiple of n;
// n 0 counts as 1).
struct FieldCell {
    int row;
    int col;
    QString text;
};
std::vector<FieldCell> FieldExportCells(const FlexGrid &grid, int col, int perLine);

// Writes a copy of the account-set template holding every row of the tables of the open account
// set; the file appears only when the copy succeeded. False with a message.
bool ExportTablesToFile(const ExportTables &tables, const QString &path, QString *error);

} // namespace mdlIO
