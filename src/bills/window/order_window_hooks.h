#pragma once
// What the bill window asks of the routines that build bills from bills: the items of the operations menu and what each does, the test
// whether other bills reference a bill, and the store of the lines that are not goods lines
// (fee, finance and voucher lines). Each is one function the program sets at start-up; the
// defaults below serve until then.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class FlexGrid;
class clsOrder;

namespace OrderWindowHooks {

// The operations menu of a bill type for the bill shown (null: none): pairs of key and caption,
// in order. Default: "exec" 执行, "unexec" 反执行, "execf" 引用完成, "unexecf" 反引用.
using OperMenuItemsFn = std::function<QList<QPair<QString, QString>>(int orderType, const clsOrder *order)>;
// Builds and stores the follow-up bill of a menu key that the window does not run itself (a
// receipt from a purchase order, say) from the stored bill `source`, as one transaction; true
// with the stored bill in `built`, else false with the reason in `message` ("" when the key is
// unknown). Default: no follow-up bills.
using BuildFollowUpFn = std::function<bool(const QString &key, clsOrder &source, clsOrder &built, QString &message)>;
// Whether other bills reference the bill; `text` then names them. Default: a stock or order line
// of another bill that names this bill as its source.
using IsHasYYFn = std::function<bool(const clsOrder &order, QString &text)>;
// Writes the lines of a bill whose lines are no goods lines (fee and finance lines, voucher
// lines) inside the save's transaction; false (with `why`) rolls the save back. Default: the
// header alone is stored.
using SaveOtherLinesFn = std::function<bool(clsOrder &order, FlexGrid &grid, QString &why)>;

void SetOperMenuItems(OperMenuItemsFn fn);
void SetBuildFollowUp(BuildFollowUpFn fn);
void SetIsHasYY(IsHasYYFn fn);
void SetSaveOtherLines(SaveOtherLinesFn fn);

QList<QPair<QString, QString>> OperMenuItems(int orderType, const clsOrder *order);
bool BuildFollowUp(const QString &key, clsOrder &source, clsOrder &built, QString &message);
bool IsHasYY(const clsOrder &order, QString &text);
bool SaveOtherLines(clsOrder &order, FlexGrid &grid, QString &why);

} // namespace OrderWindowHooks
