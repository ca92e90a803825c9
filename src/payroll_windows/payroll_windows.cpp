/*
 * Registers a factory that builds the payroll months window for a given owner.
 */
#include "payroll_windows/payroll_windows.h"

#include "payroll_windows/dlg_wzd_gz.h"
#include "shell/nav_registry.h"

void RegisterPayrollWindows()
{
    mdlNav::RegisterWindow(QStringLiteral("dlgWzdGZ"), [](QWidget *owner) { return new dlgWzdGZ(owner); });
}
