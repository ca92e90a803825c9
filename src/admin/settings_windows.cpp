#include "admin/settings_windows.h"

#include "admin/dlg_back_restore.h"
#include "admin/dlg_db_clear.h"
#include "admin/dlg_sys_info.h"
#include "admin/dlg_sys_set.h"
#include "shell/nav_registry.h"

void RegisterSettingsWindows()
{
    mdlNav::RegisterWindow(QStringLiteral("dlgSysSet"), [](QWidget *owner) -> QWidget * { return new dlgSysSet(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgBackRestore"),
                           [](QWidget *owner) -> QWidget * { return new dlgBackRestore(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgSysInfo"), [](QWidget *owner) -> QWidget * { return new dlgSysInfo(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgDBClear"), [](QWidget *owner) -> QWidget * { return new dlgDBClear(owner); });
}
