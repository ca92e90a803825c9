#include "app/program_registration.h"

#include "admin/admin_hooks.h"
#include "core/definition_copy.h"
#include "goods/goods_services_registration.h"
#include "grid/grid_layouts.h"

void RegisterProgramWindows()
{
    mdlSystem::RegisterAccountSetSteps(&mdlGridEx::InitGridDispFromDB);
    RegisterAccountSetWindows();
    mdlMtl::RegisterGoodsServices();
}
