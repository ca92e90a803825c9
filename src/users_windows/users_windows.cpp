#include "users_windows/users_windows.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"
#include "users_windows/dlg_perm.h"
#include "users_windows/dlg_sys_log.h"

void RegisterPermWindows()
{
    // Rights are administered by whoever holds operation 1 of user settings and of operator
    // management; every opening starts afresh on the account set of that moment.
    mdlNav::RegisterWindow(QStringLiteral("dlgPerm"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
            ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation, gstrAppTitle);
            return nullptr;
        }
        auto *perm = new dlgPerm(owner);
        perm->setAttribute(Qt::WA_DeleteOnClose);
        return perm;
    });
    // The log of the open account set; its Init loads it.
    mdlNav::RegisterWindow(QStringLiteral("dlgSysLog"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        auto *log = new dlgSysLog(owner);
        log->setAttribute(Qt::WA_DeleteOnClose);
        return log;
    });
}
