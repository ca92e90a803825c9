#pragma once
// Cell formulas of report templates. A cell text starting with "=" is a formula:
//   ="第"&Page()&"页  共"&MaxPage()&"页"      text joined with &
//   =Sum(C5:C9)                                 sum of a block (an end row 0: up to the row above)
//   =FieldPageCount("@SumP"，0)                  sum of a detail field over the current page
//   =Now()                                       date and time of printing
//   =C5*D5+1                                     arithmetic on numbers and cell references
// Arguments are separated by "," or the full-width "，". Function names ignore letter case.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace rpt {

struct RptFormulaContext
{
    // The value of a cell (a formula cell evaluated), as text.
    std::function<QString(int row, int col)> cellValue;
    // The sum of a detail field over the detail records of the current page.
    std::function<double(const QString &field)> pageFieldSum;
    int row = 0;      // the formula's own row
    int page = 1;     // current page and page count
    int maxPage = 1;
    QDateTime now = QDateTime::currentDateTime();
};

// The value of the formula (with or without its leading "="): a double or a text. An error gives
// the text "#ERR".
QVariant EvalFormula(const QString &formula, const RptFormulaContext &context);

// Whether the formula's value depends on the page it is printed on.
bool FormulaUsesPage(const QString &formula);

// Rewrites the row numbers of the cell references of a formula: a single reference and the
// first end of a block through `first`, the second end of a block through `last`. Row 0 stays 0.
QString TranslateFormulaRows(const QString &formula, const std::function<int(int)> &first,
                             const std::function<int(int)> &last);

// "A" for 1, "Z" for 26, "AA" for 27; and back (0 for a text that is no column name).
QString ColumnName(int col);
int ColumnNumber(const QString &name);

// A number shown in a number style (1 fixed, 4 per cent, 5 thousands, 8 text, 0 general).
QString FormatNumber(double value, int numStyle, int decimals);
// The cell text as it is shown: a numeric text in a numeric style is reformatted.
QString FormatCellText(const QString &text, int numStyle, int decimals);

} // namespace rpt
