#pragma once
// Saving a price-adjustment bill as one unit: the header, its goods lines (they move no stock and
// no cost) and each line's new sale price written to its goods land together, or nothing does.

#include "bills/model/bill_lines.h"

#include <QString>

class DbTool;
class clsOrder;

namespace BillPosting {

// mode 2 adds the bill (new ID and number), 3 stores an edit of a stored bill. Every line naming
// goods sets that goods' sale price to the line's new price. On false `message` says why in
// Chinese, nothing is stored and the bill and its lines stay as handed over.
// Works on `db`; without it, on the open account set.
bool SavePriceAdjustment(DbTool &db, clsOrder &order, int mode, const MtlLines &lines, QString *message = nullptr);
bool SavePriceAdjustment(clsOrder &order, int mode, const MtlLines &lines, QString *message = nullptr);

// The lines of a revaluation bill, inside the caller's transaction: every line stored under the
// bill's number (in `warehouse` when one is given), and for kind 54 each goods' sale price set to
// its line's new price. False with the failed step in `err`.
bool SavePDCJB(DbTool &db, clsOrder &bill, const MtlLines &lines, QString warehouse, QString &err);

} // namespace BillPosting
