#pragma once
// The detail grid beside a bill's lines. For a stock bill it lists the per-unit codes scanned for
// the goods lines, one row per code ("CLCode" the goods, "Amount" the quantity the code stands
// for): the quantity of a goods line is the sum of the quantities of its codes. For a bill
// approved through a flow it lists the approval history.

#include "bills/engine/order_detail_grid.h"

#include <QString>

class FlexGrid;
class FlexGridModel;

namespace mdlLineEdit {

// An entry in a detail cell: an "Amount" entry sets the quantity of its goods line from all the
// codes of that goods (the cell shows the entered text itself).
void DetailValidateEdit(FlexGrid &detail, FlexGrid &lines, int row, int col, const QString &text);

// The first line of goods `code` (exact, with case) takes the sum of the "Amount" cells of the
// detail rows of that goods, hidden rows included, and its row is rewritten. Nothing when no line
// holds the goods or the detail grid lacks the columns. The bill totals are left to the next recount.
void UpdateMtlAmountByDetail(const FlexGrid &detail, FlexGrid &lines, const QString &code);

// The code rows of the grid (keys "CLCode", "BarCode", "AntiCode", "Amount"), in grid order. False
// with the offending text in `bad` when an Amount cell is no number (an empty one counts 0).
bool CodeRowsOfGrid(const FlexGridModel &grid, mdlJxc::AntiCodeRows &rows, QString &bad);
// The grid is cut back to its fixed rows and gets one row per code row, its "BillCode" cell
// `billCode`. False (logged, no row added) when the grid lacks one of the five keys.
bool FillCodeRows(FlexGridModel &grid, const mdlJxc::AntiCodeRows &rows, const QString &billCode);
// The grid is cut back to its fixed rows and gets one row per approval step: "BillCode" (the
// bill's number), "AuthMan", "AuthTime" always, "AuthCont" and "AuthResult" only where the grid
// has such a column after its first one. A missing column is passed over.
void FillAuthSteps(FlexGridModel &grid, const mdlJxc::AuthSteps &steps, const QString &billCode);

} // namespace mdlLineEdit
