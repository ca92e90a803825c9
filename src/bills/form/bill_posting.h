#pragma once
// What saving, deleting and voiding a bill with goods lines does to the books, as one unit: the
// header, the lines, stock rows, goods cost, executed amounts of source bills, partner totals and
// the operation log are written in one transaction, or nothing is. The bill window calls these;
// the generator and the tests call them the same way.
//
// On a server, an edit, delete or void first locks its bill, then reads what is stored of it. A
// save then writes its header (locking its own bill number; workstations saving other numbers go
// on) and its lines (claiming new IDs that no other running save holds); then every posting locks
// the stock rows it moves (goods first, then warehouse), its partners' totals and its source
// bills, in that fixed order, and posts. A transfer, stored in two passes, takes these locks
// before it writes. Workstations posting the same goods, partners or sources thus wait for each
// other only while they post, instead of losing each other's updates or deadlocking; a
// transaction the server still aborts as a deadlock is run again. Outgoing quantities are checked
// once more under these locks, each goods with all its lines together. A bill whose type takes no
// cost step holds its goods' locks in share mode (its warehouses' stock rows stay its own), and a
// bill without source bills locks its partners' totals only when it writes them, still after
// the stock; on a server the locks go in the same round trip as the first write they guard, and
// a new bill's last writes go in the round trip of its COMMIT, so it holds its locks for one or
// two waits for the server.

#include <QString>

#include <memory>

#include "bills/engine/order_detail_grid.h"
#include "bills/model/bill_lines.h"

class DbTool;
class clsOrder;

namespace BillPosting {

// mode 2 adds the bill (new ID and number), 3 stores an edit of a stored bill. `lines` are the
// bill's goods lines in their order, tidied (the window takes them from its grid with
// mdlMtl::TidyGridLines); the save writes their new IDs, order numbers and costs into them.
// Outgoing lines are checked against stock first (negative stock, limits). On false `message`
// says why in Chinese and nothing is stored; what the stock check has to say (its refusal, a
// limit warning) has gone to ui::Say(). With `codes` the bill's per-unit codes are rewritten from
// them in the same transaction, under the number the save gave the bill.
//
// Each routine works on the connection it is given, so a worker thread, an import or a server
// posts on its own connection; the overloads without one post on the open account set (gDbData)
// and refuse when none is open.
bool SaveBill(DbTool &db, clsOrder &order, int mode, const MtlLines &lines, QString *message = nullptr,
              const mdlJxc::AntiCodeRows *codes = nullptr);
bool SaveBill(clsOrder &order, int mode, const MtlLines &lines, QString *message = nullptr,
              const mdlJxc::AntiCodeRows *codes = nullptr);
// An assembly and dismantling bill (type 58): its component lines as SaveBill stores them, and
// its product as a line of its own (marked IsZZCX 1) in the bill's warehouse, coming in when the
// bill assembles (ZZCXType 0) and going out when it dismantles, the components the other way.
// Both are posted and checked against stock together, in one transaction. A product null or
// without a goods code leaves the components alone.
bool SaveAssembly(DbTool &db, clsOrder &order, int mode, const MtlLines &components,
                  const std::shared_ptr<clsMtl> &product, QString *message = nullptr);
bool SaveAssembly(clsOrder &order, int mode, const MtlLines &components, const std::shared_ptr<clsMtl> &product,
                  QString *message = nullptr);
// The stored bill, its per-unit codes and everything posted from it go; stock, cost, source bills and partner totals
// are recounted without it. The stored lines decide, not what a window shows.
bool DeleteBill(DbTool &db, clsOrder &order, QString *message = nullptr);
bool DeleteBill(clsOrder &order, QString *message = nullptr);
// The bill and its lines stay, marked void; stock, cost, source bills and totals leave them out.
bool VoidBill(DbTool &db, clsOrder &order, QString *message = nullptr);
bool VoidBill(clsOrder &order, QString *message = nullptr);

} // namespace BillPosting
