#include "bills/form/stored_bills.h"

#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/form/bill_posting.h"
#include "bills/model/cls_order.h"
#include "core/edit_versions.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"

namespace BillPosting {

namespace {

// The refusal the last failed write of the open account set gave because another workstation
// changed the bill since it was read; "" for any other failure.
QString staleRefusal()
{
    const QString text = gDbData ? gDbData->LastError() : QString();
    return mdlVersion::IsRefusal(text) ? text : QString();
}

bool finish(bool done, QString &why)
{
    if (!done && why.isEmpty())
        why = staleRefusal();
    return done;
}

} // namespace

bool DeleteStoredBill(clsOrder &order, QString &why)
{
    why.clear();
    return finish(mdlJxc::PostsGoodsLines(order.OrderType()) ? DeleteBill(order, &why) : mdlJxc::DelOrder(order), why);
}

bool VoidStoredBill(clsOrder &order, QString &why)
{
    why.clear();
    return finish(mdlJxc::PostsGoodsLines(order.OrderType()) ? VoidBill(order, &why) : mdlJxc::VoidOrder(order), why);
}

} // namespace BillPosting
