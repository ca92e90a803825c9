#pragma once
// Saving a receipt, payment, fee, bank or voucher bill (the bill types above 60 that keep fee,
// settlement or voucher lines instead of goods lines) as one unit: the header, the lines from the
// window's line grid, the money received or paid on every bill the lines settle (and on those an
// edit no longer settles) and the partner's totals land together, or nothing does.

#include <QString>

class DbTool;
class FlexGridModel;
class clsOrder;

namespace BillPosting {

// mode 2 adds the bill (new ID and number), 3 stores an edit of a stored bill. The grid's rows
// below its fixed rows are the lines, each column keyed by the line-table column it shows; fee
// and settlement rows carry their clsFee. On false `message` says why in Chinese, nothing is
// stored and the bill keeps its ID and number.
// Works on `db`; without it, on the open account set.
bool SaveFeeBill(DbTool &db, clsOrder &order, int mode, FlexGridModel &grid, QString *message = nullptr);
bool SaveFeeBill(clsOrder &order, int mode, FlexGridModel &grid, QString *message = nullptr);

} // namespace BillPosting
