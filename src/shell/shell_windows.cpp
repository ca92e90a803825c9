/*
 * Ties the name "frmOption" to a function creating the window for an owner.
 */
#include "shell/shell_windows.h"

#include "shell/frm_option.h"
#include "shell/nav_registry.h"

void RegisterShellWindows()
{
    mdlNav::RegisterWindow(QStringLiteral("frmOption"), [](QWidget *owner) -> QWidget * { return new frmOption(owner); });
}
