#pragma once
// Whether another bill refers to a bill: a receipt or payment that settles it (purchase receipts
// and sales issues only), or a stock-bill line that names it as its source. The bill window
// refuses to change, delete or void a bill that is referred to.

#include <QString>

class DbTool;
class clsOrder;

namespace mdlJxc {

// True when a bill refers to `order`; `text` then names the first one as "<caption>:<number>",
// followed (for a stock-bill line) by a carriage return and the request to delete that bill first.
// False with an empty text when nothing refers to it, and when the lookup fails (logged).
// On `db`; without it, on the open account set.
bool IsHasYY(DbTool &db, const clsOrder &order, QString &text);
bool IsHasYY(const clsOrder &order, QString &text);

} // namespace mdlJxc
