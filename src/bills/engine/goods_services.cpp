/*
 * Forwards two goods calls through function pointers that Register stores; a call made while its
 * own pointer is null throws VbError 91 instead of jumping through it.
 */
#include "bills/engine/goods_services.h"

#include "platform/sys/vb_error.h"

#include <QString>

namespace GoodsServices {

namespace {

GridRowToMtl gGridRowToMtl = nullptr;
StockRowRecount gStockRowRecount = nullptr;

// "Object variable not set": the goods subsystem has not registered itself.
constexpr int kNotRegistered = 91;

[[noreturn]] void notRegistered(const char *what)
{
    throw VbError(kNotRegistered, QStringLiteral("商品服务未注册：%1").arg(QLatin1String(what)));
}

} // namespace

// Replaces both pointers unconditionally. With a null for one of them IsRegistered turns false,
// yet the call behind the other pointer still works.
void Register(GridRowToMtl gridRowToMtl, StockRowRecount stockRowRecount)
{
    gGridRowToMtl = gridRowToMtl;
    gStockRowRecount = stockRowRecount;
}

bool IsRegistered()
{
    return gGridRowToMtl && gStockRowRecount;
}

void UpdateGridRowToMtl(FlexGrid &grid, int row, clsMtl &line)
{
    if (!gGridRowToMtl)
        notRegistered("UpdateGridRowToMtl");
    gGridRowToMtl(grid, row, line);
}

void UpdateCKKCRow(const QString &warehouse, clsMtl &line)
{
    if (!gStockRowRecount)
        notRegistered("UpdateCKKCRow");
    gStockRowRecount(warehouse, line);
}

} // namespace GoodsServices
