#pragma once
// The detail grid beside a bill's lines. For a stock bill it lists the per-unit codes scanned for
// the goods lines, one row per code ("CLCode" the goods, "Amount" the quantity the code stands
// for): the quantity of a goods line is the sum of the quantities of its codes. For a bill
// approved through a flow it lists the approval history. The code rows are the grid's rows'
// records (code_columns.h): whatever counts them reads the records, never the cells.

#include "bills/engine/order_detail_grid.h"

#include <QString>

class FlexGrid;
class FlexGridModel;

namespace mdlLineEdit {

// Makes `grid` a grid of code rows (AntiCodeColumns): each row holds its code row, and an entry
// in an empty row makes one.
void BindCodeRows(FlexGridModel &grid);

// An entry in a detail cell: an "Amount" entry (as a number) sets the quantity of its goods line
// from all the codes of that goods.
void DetailValidateEdit(FlexGrid &detail, FlexGrid &lines, int row, int col, const QString &text);

// The first line of goods `code` (exact, with case) takes the units of the code rows of that
// goods, hidden rows included, and its row is rewritten. Nothing when no line holds the goods.
// The bill totals are left to the next recount.
void UpdateMtlAmountByDetail(const FlexGrid &detail, FlexGrid &lines, const QString &code);

// The code rows of the grid, in grid order; a row that holds none yet is an empty code row.
mdlJxc::AntiCodeRows CodeRowsOfGrid(const FlexGridModel &grid);
// The grid is cut back to its fixed rows, bound to code rows, and gets one row per code row, its
// "BillCode" cell `billCode`. False (logged, no row added) when the grid lacks one of the five
// keys.
bool FillCodeRows(FlexGridModel &grid, const mdlJxc::AntiCodeRows &rows, const QString &billCode);
// The grid is cut back to its fixed rows and gets one row per approval step: "BillCode" (the
// bill's number), "AuthMan", "AuthTime" always, "AuthCont" and "AuthResult" only where the grid
// has such a column after its first one. A missing column is passed over.
void FillAuthSteps(FlexGridModel &grid, const mdlJxc::AuthSteps &steps, const QString &billCode);

} // namespace mdlLineEdit
