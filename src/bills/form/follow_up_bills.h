#pragma once
// Follow-up bills: a receipt or issue from an order, an order from an order, a return from a
// receipt or issue, a material issue or a purchase order from a production order or a receipt,
// and the material issue of a goods-usage report. The new bill is a copy of the source's header
// with its own type, number, maker and remark; the source's lines are stored under it, each
// naming the source. Header, lines, their posting and the links land in one transaction, or
// nothing does. What the user is to be told, and whether a window opens on the new bill, comes
// back to the caller.

#include <QString>

#include "bills/model/bill_lines.h"
#include "bills/model/cls_order.h"
#include "platform/sys/feedback.h"

class DbTool;

namespace mdlJxc {

struct RelOrderResult
{
    enum class Window { None, Modeless, Modal };
    // True when the new bill is stored.
    bool Built = false;
    // The new bill as stored (its kind is its type).
    clsOrder Order;
    // What to tell the user, with its icon; an empty text means nothing to say.
    ui::Notice Notice;
    // How the caller opens a bill window on the new bill.
    Window Open = Window::None;
};

// Builds the follow-up bill of `targetType` from `source` and its goods lines (as the source's
// window holds them; they stay unchanged, the new bill stores copies). `dateText` is the date the
// new number is drawn for; the new bill keeps the source's bill date. A pair of types that builds
// nothing answers Built false with nothing to say. A receipt, issue or return that was generated
// from the source before (and is not void) refuses the build, naming it: it is never replaced
// silently. A source whose lines are all taken (FlagF 1) gives no material issue.
// Works on `db`; the overloads without one on the open account set.
RelOrderResult BuildRelOrder(DbTool &db, const clsOrder &source, int targetType, const MtlLines &lines,
                             const QString &dateText);
RelOrderResult BuildRelOrder(const clsOrder &source, int targetType, const MtlLines &lines, const QString &dateText);

// The same for the stored bill of `sourceType` numbered `sourceCode`, with its stored lines.
RelOrderResult BuildRelOrder(DbTool &db, int sourceType, const QString &sourceCode, int targetType,
                             const QString &dateText);
RelOrderResult BuildRelOrder(int sourceType, const QString &sourceCode, int targetType, const QString &dateText);

// After a purchase receipt (31) or production receipt (53) was stored, inside its save: when the
// account set builds material issues by itself ("AutoBuildLLD" 1) and the bill names a receiving
// department, the issue of its lines out of its warehouse, stored silently. A bill that has its
// issue already (from an earlier save) keeps it. False, with `why`, when the issue could not be
// stored; the caller's transaction is then doomed.
bool AutoBuildMaterialIssue(DbTool &db, const clsOrder &bill, const MtlLines &lines, QString &why);

// A material issue (51) of the goods used, one line per goods line given: its Amount the
// quantity used, its CostPrice the average cost, which also becomes its price. The lines
// themselves are stored (they take their stored IDs). The window to open is of bill kind 2451.
// On the connection it is given; without one, on the open account set.
RelOrderResult CalcLYAvgPrice(DbTool &db, const MtlLines &lines);
RelOrderResult CalcLYAvgPrice(const MtlLines &lines);

} // namespace mdlJxc
