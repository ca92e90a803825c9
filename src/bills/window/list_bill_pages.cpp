#include "bills/window/list_bill_pages.h"

#include "bills/engine/order_store.h"
#include "bills/model/cls_order.h"
#include "bills/window/dlg_order.h"
#include "core/date_presets.h"
#include "list_rules/list_tabs.h"
#include "lists/dlg_customer.h"
#include "lists/list_services.h"
#include "platform/db/recordset.h"
#include "users/right_check.h"

#include <memory>

namespace mdlJxc {

void OpenPropBill(dlgCustomer &list, const mdlListTabs::PropBill &bill)
{
    const int role = mdlSystem::GetObjIDByOrderType(bill.OpenType);
    if (role == 0 || mdlSystem::IsOperDeniedMsg(role, 1))
        return;
    auto order = std::make_shared<clsOrder>();
    if (!bill.Code.isEmpty()) {
        order->Code = bill.Code;
        std::unique_ptr<Recordset> rs;
        if (!GetOrderInfo(*order, bill.LoadType, rs))
            return;
    } else {
        order->ObjID = int(bill.ObjID);
        order->CustomerCode = bill.CustomerCode;
        order->Vender = bill.Vender;
        order->Customer = bill.Customer;
        order->OldCode = bill.OldCode;
    }
    order->SetOrderType(bill.OpenType);
    dlgOrder window(&list);
    window.Init(order, bill.OpenType, 1, int(bill.ObjID), QString());
    window.SetMsgID(role);
    window.exec();
}

} // namespace mdlJxc

void RegisterListBillPages()
{
    mdlList::Services().OpenPropBill = &mdlJxc::OpenPropBill;
}
