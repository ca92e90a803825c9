#include "app/program_registration.h"

#include "admin/admin_hooks.h"
#include "core/definition_copy.h"
#include "grid/grid_layouts.h"
#include "shell/shell_windows.h"
#include "shell/user_windows.h"

void RegisterProgramWindows()
{
    mdlSystem::RegisterAccountSetSteps(&mdlGridEx::InitGridDispFromDB);
    RegisterAccountSetWindows();
    RegisterUserWindows();
    RegisterShellWindows();
}
