#pragma once
// Typing in a bill window's line grid: which cells open and with which button, what an entry
// does to its line (the line-edit rules of the line kind, then the totals), the empty row kept
// below the last line, and the cell buttons (the price dialog, the goods chooser of a code cell,
// the voucher choosers). The bill window owns it (as its Qt child).

#include "bills/lines/line_cell_edit.h"

#include <QObject>

class dlgOrder;
class OrderWindowHost;

class OrderGridEdits : public QObject
{
public:
    // Takes the editing events of the window's line grid.
    OrderGridEdits(dlgOrder &window, OrderWindowHost &host);

    // A numbered empty row after the last one.
    void AddEmptyLine();
    // The line price dialog on a row; true when the line took its prices.
    bool ProcPriceDialog(int row);
    // The goods chooser of a code cell; true when the row took a choice.
    bool ProcGoodsButton(int row, int col);

private:
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void grdPage_AfterEdit(int row, int col);
    void grdPage_CellButtonClick(int row, int col);
    // What the line-edit rules need to know of the bill.
    LineEditBill lineEditBill() const;

    dlgOrder &mWin;
    OrderWindowHost &mHost;
};
