#pragma once
// What typing into a cell of a bill's line grid does: which cells of a line open for editing and,
// column by column, what an accepted entry does to the row's line record and its cells. Goods
// lines carry a clsMtl, fee lines a clsFee, room lines a clsHotel; voucher lines keep their
// values in the cells. The
// bill totals that follow an accepted entry are the window's (BillTotals).

#include <QString>

class FlexGrid;

// What an edit needs to know of the bill it belongs to.
struct LineEditBill
{
    int OrderType = 0;
    int BusinessType = 0;
    int InOutType = 0;
    int OperType = 0;  // 2 a new bill, 3 a stored bill being edited
    QString Code;      // the bill's number
    QString Customer;
    double Agio = 0;   // the header's discount rate; 0 counts as 1
};

namespace mdlLineEdit {

enum class EditResult {
    Applied,   // the line took the entry: totals follow, the bill counts as changed
    Unchanged, // the entry is stored in the cell but changes nothing else
    Refused,   // the cell and the line keep what they had
};

// Whether a goods-line cell opens for editing. A row without its line first gets one made from
// its cells. A stored line opens only "RateType", "Remark", "Agio" and "Amount" (not "Amount"
// for a room); the name, model and computed columns never open.
bool GoodsBeforeEdit(FlexGrid &grid, int row, int col);

// An entry in a goods-line cell: `text` is what the user typed (the rule may replace it with
// what the cell is to show). Questions are asked through the message box; a "No" refuses. A
// failing step refuses the entry and puts the line and the cell back as they were.
EditResult GoodsValidateEdit(FlexGrid &grid, int row, int col, QString &text, const LineEditBill &bill);

// An entry in a fee-line cell: the amounts settled this time may not exceed what the source bill
// still has open. Every accepted entry counts (no unchanged-entry test).
EditResult FeeValidateEdit(FlexGrid &grid, int row, int col, QString &text);

// An entry in a voucher-line cell: an amount on one side empties the other side.
EditResult VoucherValidateEdit(FlexGrid &grid, int row, int col, const QString &text);

// Whether a room-line cell opens for editing: only the discount, the charging mode, the two
// prices and the rate type.
bool RoomBeforeEdit(const QString &columnKey);

// An entry in a room-line cell: the discount, the list price and the price follow one another
// and the row shows the room again. A row without its room record takes the entry as text only.
EditResult RoomValidateEdit(FlexGrid &grid, int row, int col, const QString &text);

// The entry "编辑..." that the grid layer adds to dictionary lists.
bool IsDictionaryEditItem(const QString &text);

} // namespace mdlLineEdit
