#pragma once
// The detail grid beside a bill's lines. For a stock bill it lists the per-unit codes scanned for
// the goods lines, one row per code ("CLCode" the goods, "Amount" the quantity the code stands
// for): the quantity of a goods line is the sum of the quantities of its codes, which the bill
// editor works out from the code rows handed to it. For a bill
// approved through a flow it lists the approval history. The code rows are the grid's rows'
// records (code_columns.h): whatever counts them reads the records, never the cells.

#include "bills/engine/order_detail_grid.h"

#include <QString>

class FlexGridModel;

namespace mdlLineEdit {

// Makes `grid` a grid of code rows (AntiCodeColumns): each row holds its code row, and an entry
// in an empty row makes one.
void BindCodeRows(FlexGridModel &grid);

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
