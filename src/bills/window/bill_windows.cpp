#include "bills/window/bill_windows.h"

#include "bills/window/dlg_order.h"
#include "core/globals.h"
#include "shell/nav_registry.h"

void RegisterBillWindows()
{
    // Bills live in the open account set; without one there is no bill to show.
    mdlNav::RegisterWindow(QStringLiteral("dlgOrder"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        auto *w = new dlgOrder(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}
