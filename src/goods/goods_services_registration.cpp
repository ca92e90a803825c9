/*
 * Installs two goods routines as function pointers for the engine to call.
 */
#include "goods/goods_services_registration.h"

#include "bills/engine/goods_services.h"
#include "goods/grid_row_to_mtl.h"
#include "goods/stock_checks.h"

namespace mdlMtl {

void RegisterGoodsServices()
{
    // UpdateCKKCRow is overloaded; the parameter type of Register selects which one is passed.
    GoodsServices::Register(&UpdateGridRowToMtl, &UpdateCKKCRow);
}

} // namespace mdlMtl
