#pragma once
// The line routines of a bill (bills/lines) on the window's line grid: the grid gives them the
// row's record and the column, and shows what they changed (the bound row again, a text cell, the
// row's marks). Same names as the routines they wrap.

#include "bills/lines/bill_totals.h"
#include "bills/lines/line_cell_edit.h"

#include <QString>

class FlexGrid;
class clsOrder;

namespace mdlLineEdit {

// The goods lines of the visible data rows, top to bottom; rows without a line are passed over.
MtlLines VisibleGridLines(const FlexGrid &grid);

// Whether a goods-line cell opens for editing; a row without its line first gets one.
bool GoodsBeforeEdit(FlexGrid &grid, int row, int col);
// An entry in a goods-line cell: the row's line takes it; a failing step refuses the entry and
// puts the line and the cell back as they were.
EditResult GoodsValidateEdit(FlexGrid &grid, int row, int col, QString &text, const LineEditBill &bill);
// An entry in a fee-line cell; a row without its fee line gets one made from its cells.
EditResult FeeValidateEdit(FlexGrid &grid, int row, int col, QString &text);
// An entry in a voucher-line cell.
EditResult VoucherValidateEdit(FlexGrid &grid, int row, int col, const QString &text);
// An entry in a room-line cell; the row shows the room again. A row without its room record takes
// the entry as text only.
EditResult RoomValidateEdit(FlexGrid &grid, int row, int col, const QString &text);

// The totals over the visible rows, with the sums the grid's columns show.
void CalcOrderMtlPrice(const FlexGrid &grid, clsOrder &order, const HeaderFields &fields);
void CalcOrderFeePrice(const FlexGrid &grid, clsOrder &order, const QString &fieldName, const HeaderFields &fields);

// A header value into every goods line of the grid; a grid without the column `strField` is left
// alone. The rows changed show their lines again.
void UpdateMtlPrice(FlexGrid &grid, const QString &strField, double dValue, const QString &agioList);

} // namespace mdlLineEdit
