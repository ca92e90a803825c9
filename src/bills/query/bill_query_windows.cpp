#include "bills/query/bill_query_windows.h"

#include "bills/query/dlg_find_order.h"
#include "core/globals.h"
#include "shell/nav_registry.h"

void RegisterBillQueryWindows()
{
    // Bills live in the open account set; without one there is nothing to find.
    mdlNav::RegisterWindow(QStringLiteral("dlgFindOrder"), [](QWidget *owner) -> QWidget * {
        if (!gDbData || !gDbSys)
            return nullptr;
        auto *w = new dlgFindOrder(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}
