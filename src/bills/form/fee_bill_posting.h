#pragma once
// Saving a receipt, payment, fee, bank or voucher bill (the bill types above 60 that keep fee,
// settlement or voucher lines instead of goods lines) as one unit: the header, the bill's keyed
// lines, the money received or paid on every bill the lines settle (and on those an
// edit no longer settles) and the partner's totals land together, or nothing does.

#include "bills/model/keyed_line.h"

#include <QString>

#include <span>

class DbTool;
class clsOrder;

namespace BillPosting {

// mode 2 adds the bill (new ID and number), 3 stores an edit of a stored bill. `lines` are the
// bill's lines, each value keyed by the line-table column it goes to; fee and settlement lines
// carry their clsFee. On false `message` says why in Chinese, nothing is
// stored and the bill keeps its ID and number.
// Works on `db`; without it, on the open account set.
bool SaveFeeBill(DbTool &db, clsOrder &order, int mode, std::span<const KeyedLine> lines, QString *message = nullptr);
bool SaveFeeBill(clsOrder &order, int mode, std::span<const KeyedLine> lines, QString *message = nullptr);

} // namespace BillPosting
