#pragma once
// What the front desk's consumption does to stock. The goods lines of a hospitality bill leave the
// warehouse they are served from as stock lines of that bill (out, IOType -1, at the goods' cost
// as a sale carries it, without moving the average cost), kept under the bill's number beside a
// stock-bill header of the desk's own type, so every recount, ledger and stock check counts them
// as they count a sale; a return line (negative quantity) brings its goods back. Rooms, seats,
// technicians, timed rooms, the minimum-consumption top-up and codes that are no goods move nothing.

#include <QString>

class DbTool;

namespace mdlHotel {

// The type of the desk's stock-bill header in JXC_IOCK, and the RelOrderType of its stock lines.
constexpr int kDeskStockType = 2103;

// The warehouse consumption leaves: `wanted` (trimmed) when set, else the first warehouse of the
// account set; "" when the set has none, and then nothing is moved. Throws on a failed read.
QString ConsumptionWarehouse(DbTool &db, const QString &wanted);

// Inside the caller's transaction: the stock movement of bill `billCode` rewritten from its stored
// consumption lines (Hotel_XFMX) out of `warehouse` at `moment`, and the stock rows of every goods
// it moved before or moves now recounted. Throws on any failure, so the caller rolls back.
void PostConsumptionStock(DbTool &db, const QString &billCode, const QString &warehouse, const QString &moment,
                          const QString &user);

// Whether bill type `orderType` is one of the front desk's bill kinds (editions 21, 22, 24 and the
// hand-tag editions), whose bills live in the desk's own tables rather than in the ordinary ones.
bool IsDeskBillType(int orderType);

// Deletes the desk bill `billCode` from outside the desk: its bill row (Hotel_BKKD), its
// consumption lines and the stock its goods lines moved, recounted, in one transaction. Refused
// (nothing written) for a number that is no desk bill and for a bill a seat still holds open,
// which is settled or cancelled at the desk. With `checkOnly` only the refusals are looked at.
// "" when done, else the text to show.
QString DeleteDeskBill(DbTool &db, const QString &billCode, const QString &user, bool checkOnly = false);

} // namespace mdlHotel
