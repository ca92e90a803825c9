#pragma once
// Storing the goods lines of one bill and posting them.

#include <QString>

#include "bills/engine/stock_posting.h"
#include "bills/model/bill_lines.h"
#include "platform/db/unprepared.h"

class DbTool;
class clsOrder;
namespace mdlIndex {
class NewIdClaim;
}

namespace mdlJxc {

// Appends one row per line to the line table of the bill's type (the caller has deleted the
// bill's stored lines; the window has tidied its grid with mdlMtl::TidyGridLines), numbers the
// lines 1, 2, … in their order, then posts the stored lines (UpdateLinesStock) for bill types above
// 10, then brings every source bill named by the lines up to date.
// `sign` (1 in, -1 out, 0 no stock) and `warehouse` go into every line of bill types above 10.
// `newIdFlag` 0 lets lines keep their stored IDs (a line with a negative ID draws a new one);
// 1 gives every line a new ID. It becomes 1 once a line has drawn a new ID.
// New IDs are drawn once per call: the first line that needs one takes the table's next ID, each
// later line the one after it.
// `stock` ByCaller leaves the stock rows to the caller (the cost step still runs, once per goods).
// Runs in one transaction (joining the caller's); on false the failure has been logged and the
// caller's transaction is doomed.
// Works on `db`; without it, on the open account set.
bool SaveMtls(DbTool &db, clsOrder &order, const MtlLines &lines, int &sign, QString &warehouse, int &newIdFlag,
              StockUpdate stock = StockUpdate::Recount);
bool SaveMtls(clsOrder &order, const MtlLines &lines, int &sign, QString &warehouse, int &newIdFlag,
              StockUpdate stock = StockUpdate::Recount);

// SaveMtls in its two halves, for a caller that takes the locks of the posting in between: the
// rows (nothing posted), then the posting of the lines as StoreMtls left them. With `ids` (a claim
// of at least as many new IDs of the line table as there are lines, sent by the caller) the new
// IDs come from it; without it, given `firstNewId` (the first of as many new IDs as there are lines,
// which the caller has claimed in this transaction), they start there. With `deferred` the rows
// are not written but appended to it as the statements that write them, for the caller to send
// before anything reads them.
bool StoreMtls(DbTool &db, clsOrder &order, const MtlLines &lines, int &sign, QString &warehouse, int &newIdFlag,
               mdlIndex::NewIdClaim *ids = nullptr, QList<DbUnprepared::Statement> *deferred = nullptr,
               int firstNewId = 0);
bool PostMtls(DbTool &db, clsOrder &order, const MtlLines &lines, StockUpdate stock);

} // namespace mdlJxc
