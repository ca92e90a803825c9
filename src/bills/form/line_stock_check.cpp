/*
 * Chooses by type and direction which warehouse a line is checked against, passing 1 for goods
 * coming in and -1 for goods going out.
 */
#include "bills/form/line_stock_check.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "core/globals.h"
#include "goods/stock_checks.h"

namespace BillPosting {

bool LineStockPasses(const clsOrder &order, clsMtl &line)
{
    const bool remind = glngAutoCKTip != 0;
    const int type = order.OrderType();
    if (type == 57)
        return mdlMtl::IsValidMtlEx(order.InCK, line, 1) && (!remind || mdlMtl::IsValidMtlEx(order.OutCK, line, -1));
    // Here an InOutType other than 1 and -1 passes unchecked, whereas for the remaining types
    // anything but 1 is treated as outgoing.
    if (type == 55) {
        if (order.InOutType == -1 && remind)
            return mdlMtl::IsValidMtlEx(order.OutCK, line, -1);
        if (order.InOutType == 1)
            return mdlMtl::IsValidMtlEx(order.InCK, line, 1);
        return true;
    }
    if (order.InOutType == 1)
        return mdlMtl::IsValidMtlEx(order.InCK, line, 1);
    if (remind)
        return mdlMtl::IsValidMtlEx(order.OutCK, line, -1);
    return true;
}

} // namespace BillPosting
