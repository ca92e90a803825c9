/*
 * Opens and deletes stored bills on behalf of the list window, which reaches these functions
 * through the pointers set in RegisterListBillPages. Both opening functions settle the right
 * first, then prepare an order, run the bill window modally and return when it closes. Deletion
 * checks the reasons to refuse before it changes anything, then takes one of three ways:
 * front-desk bill, bill that posts goods, or plain rows.
 */
#include "bills/window/list_bill_pages.h"

#include "bills/editing/hotel_stock.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/form/bill_posting.h"
#include "bills/engine/order_references.h"
#include "bills/model/cls_order.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_approval.h"
#include "core/globals.h"
#include "core/error_log.h"
#include "goods/member_info_text.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/ui/dialogs.h"
#include "core/date_presets.h"
#include "list_rules/list_tabs.h"
#include "shell/list_window.h"
#include "shell/list_services.h"
#include "platform/db/recordset.h"
#include "users/right_check.h"

#include <memory>
#include <optional>

namespace mdlJxc {

void OpenPropBill(ListWindow &list, const mdlListTabs::PropBill &bill)
{
    // A role named by the page wins; otherwise the kind to open gives it. Role 0 means none was
    // found, and nothing opens.
    const int role = bill.RoleID != 0 ? bill.RoleID : mdlSystem::GetObjIDByOrderType(bill.OpenType);
    if (role == 0 || mdlSystem::IsOperDeniedMsg(role, 1))
        return;
    auto order = std::make_shared<clsOrder>();
    // With a code the stored bill is read as LoadType; without one a new bill starts from the
    // partner fields of the page.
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
    // The kind is set after reading, so a bill read as LoadType opens as OpenType.
    order->SetOrderType(bill.OpenType);
    // The current list row's YHAgio replaces the order's discount here, including one just read
    // from the stored bill.
    if (glngSoftID == 3 && list.CurrentRecord() && list.CurrentRecord()->HasField(QStringLiteral("YHAgio")))
        order->Agio = vb::Val(list.CurrentRecord()->Text(QStringLiteral("YHAgio")));
    // A member bill carries the member's grade, amount and points; a member row without them
    // ends the command, logged.
    QString message;
    if (const Recordset *member = list.CurrentRecord()) {
        try {
            message = mdlSystem::GetMemInfoText(*order, *member);
        } catch (const VbError &e) {
            mdlFile::WriteErrLog(QStringLiteral("dlgCustomer"), QStringLiteral("ProcProp"), {}, e.Number, e.Text);
            return;
        }
    }
    dlgOrder window(list.Widget());
    window.Init(order, bill.OpenType, 1, int(bill.ObjID), message);
    window.SetMsgID(role);
    window.exec();
}

bool OpenListBill(ListWindow &list, int orderKind, qint64 billID, int oper, int needAuth)
{
    const int role = mdlSystem::GetObjIDByOrderType(orderKind);
    if (role == 0 || mdlSystem::IsOperDeniedMsg(role, 1) || !gDbData)
        return false;
    // A table name cannot be a bound parameter, so it goes into the statement as a checked
    // SqlName, while the ID is bound.
    const std::optional<SqlName> table = SqlName::From(GetOrderTable(orderKind));
    const QString code = billID > 0 && table
                             ? gDbData->Scalar(SqlName::Fill(QStringLiteral("SELECT Code FROM %1 WHERE ID = ?"), {*table}), {billID}).toString()
                             : QString();
    // An ID of 0 or less, a kind without a usable table and an ID with no row all end here with
    // the same message.
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("没有找到该单据！"), ui::vbExclamation);
        return false;
    }
    // The window reads the bill through its editor by the code it is given.
    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    order->OperType = oper;
    order->SetOrderType(orderKind);
    dlgOrder window(list.Widget());
    window.Init(order, orderKind, 1, 0, QString());
    window.SetMsgID(role);
    // This follows Init and precedes exec, so the value is in place before the user can press the
    // approval button.
    OrderApproval::Of(window)->SetNeedAuth(needAuth);
    window.exec();
    // Besides a save, recording an approval step sets mRet to 1, so the list learns of both.
    return window.mRet == 1;
}

bool DeletePropBill(int loadType, const QString &billCode, bool checkOnly, QString &message)
{
    // A front-desk bill is not in the ordinary bill tables: it goes with its lines and the stock
    // they moved.
    if (mdlHotel::IsDeskBillType(loadType)) {
        // An empty message means success here, and checkOnly is passed on so that a mere test
        // takes the same path.
        message = gDbData ? mdlHotel::DeleteDeskBill(*gDbData, billCode, gstrUserName, checkOnly) : QStringLiteral("删除失败");
        return message.isEmpty();
    }
    clsOrder order;
    order.Code = billCode;
    std::unique_ptr<Recordset> rs;
    // An empty code is refused before any reading is tried.
    if (billCode.isEmpty() || !GetOrderInfo(order, loadType, rs)) {
        message = QStringLiteral("单据【编号=%1】不存在或无法读取！").arg(billCode);
        return false;
    }
    QString text;
    // The first refusal that applies gives the message: a bill that is both referenced and audited
    // is reported as referenced.
    if (mdlJxc::IsHasYY(order, text)) {
        message = QStringLiteral("单据【编号=%1】已被引用，无法修改或删除！\n%2").arg(billCode, text);
        return false;
    }
    if (order.CheckFlag == 1) {
        message = QStringLiteral("单据【编号=%1】已被审核，无法修改或删除，请先反审！").arg(billCode);
        return false;
    }
    if (order.FlagE >= 1) {
        message = QStringLiteral("单据【编号=%1】已经执行，无法修改或删除，请先反执行！").arg(billCode);
        return false;
    }
    // The tests are complete at this point and nothing has been changed yet.
    if (checkOnly)
        return true;
    order.OperType = 4;
    // Bills that move goods are taken back out of stock, cost and totals; the others are plain rows.
    if (PostsGoodsLines(order.OrderType()))
        return BillPosting::DeleteBill(order, &message);
    if (!DelOrder(order)) {
        message = QStringLiteral("单据【编号=%1】删除失败！").arg(billCode);
        return false;
    }
    return true;
}

} // namespace mdlJxc

void RegisterListBillPages()
{
    // Until these pointers are set, the list window cannot reach the bill window through its
    // services, so this has to run before a list command needs them.
    mdlList::Services().OpenPropBill = &mdlJxc::OpenPropBill;
    mdlList::Services().DeletePropBill = &mdlJxc::DeletePropBill;
    mdlList::Services().OpenBill = &mdlJxc::OpenListBill;
}
