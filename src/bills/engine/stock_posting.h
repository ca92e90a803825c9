#pragma once
// What a stored, deleted or voided bill does to stock and to the moving average cost of goods.
//
// Stock per warehouse and goods (JXC_CKCJB) is never adjusted by a difference: every posting
// recounts the row from the stored movements (v_cjkc), so posting twice changes nothing.
//
// The cost (Pub_CJB.CostPrice) is a moving weighted average over all warehouses, kept by the bill
// types that carry cost (31 purchase receipt, 33 purchase return, 53 production receipt) while
// average costing is on (glngGoodsPriceCalcType not 0). JXC_CostLog keeps, per bill and goods, the
// cost the bill found (CostBefore), the cost it left (CostAfter) and the movement it applied
// (MoveQty, MoveValue, signed):
// - the bill's movement of a goods is the sum over ALL its stored, not voided lines of that goods,
//   so several lines average as one movement and each line posted recomputes it (a posting of the
//   whole bill runs the step once per goods and leaves what the runs line by line leave);
// - saving a bill again takes the movement it applied last out of today's cost and applies the new
//   one, so an unchanged bill leaves the cost as it was and bills posted after it keep their share
//   (a log row without a movement, from before it was kept, starts from CostBefore);
// - an incoming movement onto a quantity on hand of 0 or less sets the cost to the movement's own
//   unit cost;
// - a bill with no stored lines of the goods left (deleted, voided, or the goods taken off the
//   bill) puts CostBefore back when it is the goods' latest cost-carrying bill, and leaves the cost
//   alone when later bills have built on it; its log row goes in both cases.
// A caller that takes goods off a stored bill therefore posts the old lines of those goods again
// after the save (UpdateMtlStock or UpdateOrderStock on them).
//
// Every routine returns true when done; false means the caller's transaction must roll back (the
// reason has been written to the error log, except where noted).

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "bills/model/bill_lines.h"
#include "platform/db/unprepared.h"

class DbTool;
class clsMtl;
class clsOrder;

namespace mdlJxc {

// How a posting brings the stock rows up to date: recounted from every stored movement, or left
// to the caller, which moves them by the bill's own movement (stock_moves.h). Kept says the caller
// has already moved them to the bill's stored lines (and holds their locks), so the cost step takes
// the stock on hand from the goods' rows instead of summing every movement of the goods.
enum class StockUpdate { Recount, ByCaller, Kept };

// Recounts the warehouse(s) the bill type names for the line's goods (unless `stock` leaves the
// stock rows to the caller), and for 31, 33 and 53 the goods' cost. A failed recount is not logged here (the caller logs it under its own name): its
// description goes to `error`. A failed cost step has been logged by CalcMtlCostPrice and its
// description goes to `error` as well.
bool UpdateMtlStock(DbTool &db, clsOrder &order, clsMtl &line, QString *error = nullptr,
                    StockUpdate stock = StockUpdate::Recount);
// The same on the open account set.
bool UpdateMtlStock(clsOrder &order, clsMtl &line, QString *error = nullptr,
                    StockUpdate stock = StockUpdate::Recount);

// UpdateMtlStock for every line of the bill (lines without a record are passed over), with the
// stock rows recounted line by line and the cost step run once per goods of the lines (codes
// compared without case): the cost and log row it leaves are those the step leaves when it runs
// after each line of the goods in turn, in a few statements for the whole bill.
bool UpdateLinesStock(DbTool &db, clsOrder &order, const MtlLines &lines, QString *error = nullptr,
                      StockUpdate stock = StockUpdate::Recount);

// The warehouses UpdateMtlStock recounts for a line of the bill: those the bill type names (even
// when a name is empty), then the line's own warehouse (CKName, trimmed) when it is set and not
// among them (compared without case).
QStringList StockWarehouses(const clsOrder &order, const clsMtl &line);
// The same for a line stored in `lineWarehouse`: all the line gives them is its warehouse.
QStringList StockWarehouses(const clsOrder &order, const QString &lineWarehouse);

// The moving average cost of the line's goods after this bill (see above). Nothing happens while
// average costing is off. A goods without a Pub_CJB row keeps no cost: logged, result true.
bool CalcMtlCostPrice(DbTool &db, clsOrder &order, clsMtl &line);
bool CalcMtlCostPrice(clsOrder &order, clsMtl &line);

// After a bill was deleted or voided: posts every stored line of it again, so stock and cost no
// longer count the bill. Runs in one transaction (joining the caller's).
bool UpdateOrderStock(DbTool &db, clsOrder &order, const MtlLines &lines, StockUpdate stock = StockUpdate::Recount);
bool UpdateOrderStock(clsOrder &order, const MtlLines &lines, StockUpdate stock = StockUpdate::Recount);

// Under average costing an inbound bill (not a purchase order) may not have its lines stored again
// once a later stock bill exists: true then, and `text` says which bill and why.
bool IsHasNextOrder(DbTool &db, clsOrder &order, QString &text);
bool IsHasNextOrder(clsOrder &order, QString &text);
// IsHasNextOrder in two halves, for a caller that sends the read with other statements: the read
// (false when the bill takes no such check), and the text a row it returned (the later bill's
// number and caption) makes of it.
bool NextOrderStatement(const clsOrder &order, DbUnprepared::Statement &statement);
QString NextOrderText(const QString &code, const QString &caption);

// Takes the PostgreSQL transaction locks of the stock rows (goods, warehouse) and of the goods'
// cost rows that a save, delete or void will rewrite, in one fixed order (goods, then each of its
// warehouses, compared without case), so two workstations posting the same goods wait for each
// other instead of deadlocking. Call it inside the transaction, before anything is written, with
// every pair the bill touches (old and new lines). Does nothing on SQLite.
bool LockStock(DbTool &db, const QList<QPair<QString /*goods*/, QString /*warehouse*/>> &pairs);
// What a save's transaction runs its statements under on a server, one statement sent with its
// BEGIN (empty elsewhere); the settings end with the transaction.
// - Each statement is planned once per connection instead of on every run. They find their rows
//   by keys and bill numbers, so one plan serves whatever the values; planned anew on every run,
//   they took about as long to plan as to run, much of it while the stock locks were held.
// - Reading a row by its index is costed as the server finds it here, where a save's rows are in
//   memory: with the planner's default, ten goods updated by their keys in a catalogue of a
//   thousand were costed above reading the whole catalogue, so every receipt read it.
// - Rows are read straight through their index, never gathered into a bitmap first: a save looks
//   up a few rows per key (a goods' stock rows, one per warehouse), and a bitmap built for each
//   look-up cost the cost step a third of its time, spent while the goods' locks were held.
QString SaveSettings(const DbTool &db);
// The keys LockStock takes, in its order (for a caller that takes further locks with them);
// `goodsKeys`, when given, gets those of the goods' cost rows among them.
QList<qint64> StockLockKeys(const QList<QPair<QString /*goods*/, QString /*warehouse*/>> &pairs,
                            QSet<qint64> *goodsKeys = nullptr);

} // namespace mdlJxc
