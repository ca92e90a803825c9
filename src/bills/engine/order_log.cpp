/*
 * Passes a bill's code and caption to the shared log routines: two forms write the row at once,
 * the third only builds its statement and queues it, so nothing is logged until the caller sends
 * `later`.
 */
#include "bills/engine/order_log.h"

#include "bills/model/cls_order.h"
#include "platform/db/unprepared.h"

#include <utility>

namespace mdlJxc {

bool AddLogInfo(const clsOrder &order, const QString &action)
{
    return AddLogInfoEx(order.Code, order.OrderCaption, action, 0);
}

bool AddLogInfo(DbTool &db, const clsOrder &order, const QString &action)
{
    return AddLogInfoEx(db, order.Code, order.OrderCaption, action, 0);
}

bool AddLogInfo(DbTool &db, const clsOrder &order, const QString &action, QList<DbUnprepared::Statement> &later)
{
    DbUnprepared::Statement row;
    if (!LogInfoStatement(db, order.Code, order.OrderCaption, action, row))
        return false;
    later.append(std::move(row));
    return true;
}

} // namespace mdlJxc
