#include "app/program_registration.h"

#include "admin/admin_hooks.h"
#include "core/definition_copy.h"
#include "goods_window/goods_windows.h"
#include "grid/grid_layouts.h"
#include "shell/user_windows.h"

void RegisterProgramWindows()
{
    mdlSystem::RegisterAccountSetSteps(&mdlGridEx::InitGridDispFromDB);
    RegisterAccountSetWindows();
    RegisterUserWindows();
    RegisterGoodsWindows();
}
