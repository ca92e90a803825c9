/*
 * Connects the settings windows to the rest of the program through callbacks. The navigation
 * registry gets a factory under each window name, and dlgSysSet gets one function that builds its
 * colour page and one that stores it. No window or grid is created during registration; that
 * happens when a callback runs.
 */
#include "admin/settings_windows.h"

#include "admin/color_grid.h"

#include "admin/dlg_back_restore.h"
#include "admin/dlg_db_clear.h"
#include "admin/dlg_sys_info.h"
#include "admin/dlg_sys_set.h"
#include "core/globals.h"
#include "platform/ui/dialogs.h"
#include "shell/nav_registry.h"

void InstallColorPage()
{
    dlgSysSet::SetColorPageHooks({[](QWidget *parent) -> QWidget * {
                                      auto *grid = new ColorSettingsGrid(parent);
                                      grid->setObjectName(QStringLiteral("grdColor"));
                                      grid->Load();
                                      return grid;
                                  },
                                  [](QWidget *page) {
                                      // The page arrives as a plain QWidget; qobject_cast gives
                                      // null for a null page or another type, and then nothing is
                                      // stored.
                                      auto *grid = qobject_cast<ColorSettingsGrid *>(page);
                                      if (!grid)
                                          return;
                                      // An empty text means success. This callback returns nothing
                                      // to the dialog, so a failure is shown to the user here.
                                      const QString error = grid->Save();
                                      if (!error.isEmpty())
                                          ui::MsgBox(error, ui::vbExclamation, gstrAppTitle);
                                  }});
}

void RegisterSettingsWindows()
{
    InstallColorPage();
    mdlNav::RegisterWindow(QStringLiteral("dlgSysSet"), [](QWidget *owner) -> QWidget * { return new dlgSysSet(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgBackRestore"),
                           [](QWidget *owner) -> QWidget * { return new dlgBackRestore(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgSysInfo"), [](QWidget *owner) -> QWidget * { return new dlgSysInfo(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgDBClear"), [](QWidget *owner) -> QWidget * { return new dlgDBClear(owner); });
}
