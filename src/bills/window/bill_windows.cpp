#include "bills/window/bill_windows.h"

#include "bills/engine/fz_groups.h"
#include "bills/window/dlg_order.h"
#include "bills/window/dlg_rel_order.h"
#include "bills/window/frm_hotel.h"
#include "bills/window/list_bill_pages.h"
#include "core/globals.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"

void RegisterBillWindows()
{
    RegisterListBillPages();
    // The colour and size groups that the line grids offer load with every account set.
    frmMain::SetFZGroupLoader([] { mdlJxc::LoadFZGroups(); });
    // Bills live in the open account set; without one there is no bill to show.
    mdlNav::RegisterWindow(QStringLiteral("dlgOrder"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        auto *w = new dlgOrder(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    // The front desk's seat board works on the open account set's seats.
    mdlNav::RegisterWindow(QStringLiteral("frmHotel"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        return new frmHotel(owner);
    });
    // The record dialogs take detail rows from their related table through the source picker.
    mdlNav::RegisterWindow(QStringLiteral("dlgRelOrder"), [](QWidget *owner) { return new dlgRelOrder(owner); });
}
