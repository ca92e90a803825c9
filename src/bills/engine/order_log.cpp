#include "bills/engine/order_log.h"

#include "bills/model/cls_order.h"

namespace mdlJxc {

bool AddLogInfo(const clsOrder &order, const QString &action)
{
    return AddLogInfoEx(order.Code, order.OrderCaption, action, 0);
}

bool AddLogInfo(DbTool &db, const clsOrder &order, const QString &action)
{
    return AddLogInfoEx(db, order.Code, order.OrderCaption, action, 0);
}

} // namespace mdlJxc
