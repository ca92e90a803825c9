#pragma once
// The bill pages of the list window open their bills in the bill window: a stored bill by its
// code, or a new bill that already names the page's partner. Their deletions go through the bill
// engine, so stock, cost and totals are taken back as the bill window does.

#include <QString>

class ListWindow;

namespace mdlListTabs {
struct PropBill;
}

namespace mdlJxc {

// Shows the bill window modally over the list for `bill`, after the open right of its kind.
void OpenPropBill(ListWindow &list, const mdlListTabs::PropBill &bill);
// Shows the bill window modally over the list on stored bill `billID` of kind `orderKind` for
// operation `oper` (5 serves its approval step), after the open right of its kind; true when the
// window saved the bill or recorded its step.
bool OpenListBill(ListWindow &list, int orderKind, qint64 billID, int oper, int needAuth);
// Deletes stored bill `billCode` (read as kind `loadType`) unless it is referenced, audited or
// executed; with `checkOnly` only those refusals are tested. False with the reason in `message`.
bool DeletePropBill(int loadType, const QString &billCode, bool checkOnly, QString &message);

} // namespace mdlJxc

// Joins the list window's bill pages to the bill window.
void RegisterListBillPages();
