#include "shell/user_windows.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "shell/nav_registry.h"
#include "users/dlg_user_set.h"

void RegisterUserWindows()
{
    // The list shows the users of the open account set; without one there is nothing to show.
    mdlNav::RegisterWindow(QStringLiteral("dlgUserSet"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        auto *list = new dlgUserSet(owner);
        list->Init(*gDbData);
        return list;
    });
}
