#pragma once
// The bill pages of the list window open their bills in the bill window: a stored bill by its
// code, or a new bill that already names the page's partner.

class dlgCustomer;

namespace mdlListTabs {
struct PropBill;
}

namespace mdlJxc {

// Shows the bill window modally over the list for `bill`, after the open right of its kind.
void OpenPropBill(dlgCustomer &list, const mdlListTabs::PropBill &bill);

} // namespace mdlJxc

// Joins the list window's bill pages to the bill window.
void RegisterListBillPages();
