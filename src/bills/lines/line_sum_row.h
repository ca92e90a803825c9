#pragma once
// The totals row under a bill's lines, from the lines themselves: every column of the layout whose
// values add up (its whole and decimal number columns) shows the sum of what the lines show
// there, every other column nothing; "合计：" stands in the first shown column once the bill lists
// any row, and a profit rate column shows the profit over the cost in per cent.

#include "bills/model/anti_code_row.h"
#include "bills/model/bill_lines.h"
#include "bills/model/keyed_line.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mdlLineEdit {

// One column of a line layout as its totals row sees it.
struct SumColumn
{
    QString Key;
    bool Summed = false; // a whole or decimal number column
    bool Hidden = false;
};

// The sum of what `lines` show under a column key.
using ColumnSum = std::function<double(const QString &key)>;

// The cells of the totals row under `columns` (column i of the layout at index i). The columns
// before `firstCol` (the line number) stay empty. A summed column shows "0", any other "". With
// `anyRows` (the bill lists a row, filled in or not) the first shown column from `firstCol` on
// reads "合计：", each summed column its sum, and "SumLRRate" SumLR × 100 / SumCost of the row
// when both are summed columns and the cost is not 0 (otherwise its own sum).
QStringList SumRowCells(const std::vector<SumColumn> &columns, int firstCol, bool anyRows, const ColumnSum &sumOf);

// What goods lines show under `key` (MtlColumns), added up; 0 for a key that names no member of
// a line. Null lines are passed over.
double GoodsColumnSum(const MtlLines &lines, const QString &key);
// What fee, settlement, voucher or room lines hold under `key`, read as numbers and added up.
double KeyedColumnSum(const KeyedLines &lines, const QString &key);
// The quantities ("Amount") of per-unit code rows added up; 0 for any other key.
double CodeColumnSum(const mdlJxc::AntiCodeRows &codes, const QString &key);
// The quantity of a goods line counted by its codes: the units of the code rows of goods `code`
// (exact, with case).
double CodeUnitsOf(const mdlJxc::AntiCodeRows &codes, const QString &code);

} // namespace mdlLineEdit
