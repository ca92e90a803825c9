#pragma once
// The drop-down menu of the bill window's operations button ("Oper"): which items a bill type
// offers, which of them are enabled, and which follow-up bill type a menu key builds.

#include <QString>

#include <vector>

namespace mdlJxc {

struct OrderOperItem
{
    QString Key;
    QString Caption;
    bool Enabled = true;
};

struct OrderOperMenu
{
    // The button is shown when the bill type offers any item.
    bool Visible = false;
    std::vector<OrderOperItem> Items;
};

// The items of bill type `type` in menu order, all enabled.
OrderOperMenu InitOrderOperMenu(int type);
// The items enabled by the bill's state. `flagFinish` is the finished flag of a processing order
// (4702): 1 disables building material issues, returns and acceptances and finishing, and enables
// undoing the finish; 0 the reverse. Other types keep every item enabled.
void EnableOrderOperMenu(OrderOperMenu &menu, int type, int flagFinish);

// The bill type a menu key builds from the bill (letter case ignored); 0 for a key that builds
// no follow-up bill.
int OrderOperTarget(const QString &key);

} // namespace mdlJxc
