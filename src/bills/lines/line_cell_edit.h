#pragma once
// What an entry in a column of a bill's line does: which members of a goods line open for editing
// and, column by column, what an accepted entry does to the line record (goods lines a clsMtl,
// fee lines a clsFee, rooms a clsHotel, voucher lines their keyed values). The routines work on
// the records alone; the window shows the result in its grid, and the bill totals that follow an
// accepted entry are the window's (BillTotals).

#include "bills/model/keyed_line.h"

#include <QString>

#include <functional>
#include <memory>

class clsFee;
class clsHotel;
class clsMtl;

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

// The column an entry is typed into, as the window shows it.
struct LineCell
{
    QString Key;       // the column key
    QString Shown;     // what the column shows before the entry
    QString ComboList; // the column's coded list, "" when it has none
    // Whether the layout shows the book stock ("QMAmount"): a counted quantity needs it.
    bool ShowsBookStock = false;
    // Asks for a goods when a typed code names none: true with `code` the chosen code, false when
    // nothing was chosen. Without it an unknown code is dropped.
    std::function<bool(QString &code)> PickCode;
};

// Whether a goods line opens the column `key` for editing. A stored line opens only "RateType",
// "Remark", "Agio" and "Amount" (not "Amount" for a room); the name, model and computed columns
// never open.
bool GoodsBeforeEdit(const clsMtl &line, const QString &key);

// An entry in a goods-line column: `text` is what the user typed (the rule may replace it with
// what the column is to show). An entry equal to what the column shows changes nothing. A typed
// goods code makes `line` a new record of that goods (the caller's old record is left as it was).
// Questions are asked through the message box; a "No" refuses. Applied marks the line unsaved
// (and edited on a stored bill). A failing step throws; the caller puts the line back.
EditResult GoodsValidateEdit(std::shared_ptr<clsMtl> &line, const LineCell &cell, QString &text,
                             const LineEditBill &bill);

// An entry in a fee-line column: the amounts settled this time may not exceed what the source
// bill still has open. Every accepted entry counts (no unchanged-entry test).
EditResult FeeValidateEdit(clsFee &fee, const QString &key, QString &text);

// An entry in a voucher-line column: an amount on one side empties the other side; the line
// takes the entry under its key.
EditResult VoucherValidateEdit(KeyedLine &line, const QString &key, const QString &text);

// Whether a room-line cell opens for editing: only the discount, the charging mode, the two
// prices and the rate type.
bool RoomBeforeEdit(const QString &columnKey);

// An entry in a room-line column: the discount, the list price and the price follow one another.
// A charging mode that is no number is logged and changes nothing (Unchanged).
EditResult RoomValidateEdit(clsHotel &room, const LineCell &cell, const QString &text);

// The value behind an item picked from a coded list (the column stores the value), as a whole
// number, halves to even; `shown` receives the item's text.
int ListValue(const QString &comboList, const QString &text, QString *shown = nullptr);

// The entry "编辑..." that the grid layer adds to dictionary lists.
bool IsDictionaryEditItem(const QString &text);

} // namespace mdlLineEdit
