#include "bills/window/bill_windows.h"

#include "bills/engine/fz_groups.h"
#include "bills/engine/order_oper_menu.h"
#include "bills/form/follow_up_bills.h"
#include "bills/window/dlg_order.h"
#include "bills/window/dlg_rel_order.h"
#include "bills/window/list_bill_pages.h"
#include "bills/window/order_window_hooks.h"
#include "core/globals.h"
#include "platform/sys/clock.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"

namespace {

// The operations menu and the follow-up bills come from the engine.
void registerEngineHooks()
{
    OrderWindowHooks::SetOperMenuItems([](int orderType, const clsOrder *) {
        QList<QPair<QString, QString>> items;
        for (const mdlJxc::OrderOperItem &item : mdlJxc::InitOrderOperMenu(orderType).Items)
            if (item.Enabled)
                items.append({item.Key, item.Caption});
        // Kinds without follow-up bills keep the execution and reference flags on the menu.
        if (items.isEmpty())
            items = {{QStringLiteral("exec"), QStringLiteral("执行")},
                     {QStringLiteral("unexec"), QStringLiteral("反执行")},
                     {QStringLiteral("execf"), QStringLiteral("引用完成")},
                     {QStringLiteral("unexecf"), QStringLiteral("反引用")}};
        return items;
    });
    OrderWindowHooks::SetBuildFollowUp([](const QString &key, clsOrder &source, clsOrder &built, QString &message) {
        const int target = mdlJxc::OrderOperTarget(key);
        if (target == 0)
            return false;
        const mdlJxc::RelOrderResult result = mdlJxc::BuildRelOrder(
            source.OrderType(), source.Code, target, vb::Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
        if (!result.Built) {
            message = result.Notice.Text;
            return false;
        }
        built = result.Order;
        return true;
    });
}

} // namespace

void RegisterBillWindows()
{
    registerEngineHooks();
    RegisterListBillPages();
    // The colour and size groups that the line grids offer load with every account set.
    frmMain::SetFZGroupLoader([] { mdlJxc::LoadFZGroups(); });
    // Bills live in the open account set; without one there is no bill to show.
    mdlNav::RegisterWindow(QStringLiteral("dlgOrder"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        auto *w = new dlgOrder(owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    // The record dialogs take detail rows from their related table through the source picker.
    mdlNav::RegisterWindow(QStringLiteral("dlgRelOrder"), [](QWidget *owner) { return new dlgRelOrder(owner); });
}
