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

} // namespace BillPosting
