#pragma once
// The advance of an audited order as a bill of its own: a payment bill (71) for a purchase order
// (1), a receipt bill (81) for a sales order (2), with one settlement line naming the order, so
// the advance stands among the receipts and payments and in the partner's totals.

#include <QString>

class DbTool;
class clsOrder;

namespace mdlJxc {

enum class PrePayOutcome { NotMade, Made, Failed };

// Inside the caller's transaction (the audit's). An order of another type, or without an advance,
// makes nothing. The advance bill this order made at an earlier audit (a 71 or 81 whose OldCode is
// the order's number) goes through the delete path first, with its line and what it counted for
// the partner; receipts and payments made by hand are never touched. The new bill is numbered for
// `dateText` (the date shown in the bill window), stored unaudited with its line, and counted in
// the partner's totals. On Failed `why` says why and the caller's transaction is doomed.
// Works on `db`; without it, on the open account set.
PrePayOutcome BuildPrePayOrder(DbTool &db, const clsOrder &order, const QString &dateText, clsOrder *made = nullptr,
                               QString *why = nullptr);
PrePayOutcome BuildPrePayOrder(const clsOrder &order, const QString &dateText, clsOrder *made = nullptr,
                               QString *why = nullptr);

} // namespace mdlJxc
