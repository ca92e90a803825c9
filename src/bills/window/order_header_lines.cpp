// Enter in a header field whose value applies to every line of the bill: the tax rate, the
// discount rate and discount money, the bill total of fee bills, the money paid now and the
// header quantity that scales the lines.

#include "bills/linegrid/goods_rows.h"
#include "bills/window/order_header_fields.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_kind.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/bom.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

// The name is compared with lower-case literals, so it must arrive in lower case. A name that
// matches none returns true with nothing done; false comes only from headerAmountToLines, when it
// finds no field to take the goods code from.
bool OrderHeaderFields::HeaderValueToLines(const QString &name, const ControlItem &item)
{
    if (!mWin.Order())
        return true;
    const double value = vb::Val(item.Text());
    if (name == QLatin1String("cess")) {
        mWin.UpdateMtlPrice(QStringLiteral("Cess"), value);
    } else if (name == QLatin1String("agio")) {
        mWin.Order()->Agio = value;
        mWin.UpdateMtlPrice(QStringLiteral("Agio"), value);
    } else if (name == QLatin1String("yhmoney")) {
        mWin.Order()->SetYHMoney(value);
        // The lines get the order's Agio as it stands after SetYHMoney, not the typed money, so
        // these two calls must keep their order.
        mWin.UpdateMtlPrice(QStringLiteral("Agio"), mWin.Order()->Agio);
        if (mHost.State().propType == 2)
            mWin.CalcOrderFeePrice(QStringLiteral("yhmoney"));
    } else if (name == QLatin1String("totalprice")) {
        // A typed total acts only where propType is 2; with other values it changes nothing here.
        if (mHost.State().propType == 2)
            mWin.CalcOrderFeePrice(QStringLiteral("totalprice"));
    } else if (name == QLatin1String("realsfmoney")) {
        // The money paid now is taken as typed; nothing is recomputed from it.
        mWin.Order()->RealSFMoney = value;
        if (const ControlItem *total = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("TotalPrice")) : nullptr)
            mWin.Order()->TotalPrice = vb::Val(total->Text());
    } else if (name == QLatin1String("amount") || name == QLatin1String("jgamount") || name == QLatin1String("custom9")) {
        return headerAmountToLines(value);
    }
    return true;
}

// Scales the lines by new quantity over old: a header goods of 4 changed to 10 passes 2.5 to
// UpdateMtlPrice. An old quantity of 0 counts as 1, so typing 10 then passes 10. The old amount
// has to be read before SetAmount overwrites it.
bool OrderHeaderFields::headerAmountToLines(double amount)
{
    if (!mHeaderGoods)
        mHeaderGoods = std::make_shared<clsMtl>();
    const double previous = mHeaderGoods->Amount();
    const double ratio = amount / (previous == 0 ? 1 : previous);
    mHeaderGoods->SetAmount(amount);
    if (mHeaderGoods->Code.isEmpty()) {
        const ControlItem *code = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("CLCode")) : nullptr;
        // Kind 6 may take its code from Custom10. If that field is absent too, the code stays
        // empty: the lines are still scaled, but no components are expanded below.
        if (!code && mHost.Kind().OrderType == 6)
            code = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("Custom10")) : nullptr;
        else if (!code)
            return false;
        if (code)
            mHeaderGoods->Code = code->Text();
    }
    mWin.UpdateMtlPrice(QStringLiteral("Amount"), ratio);
    // Kind 58 derives the header price from total and quantity: 120 over 8 gives 15. A missing or
    // zero quantity divides by 1.
    if (mHost.Kind().OrderType == 58 && mWin.CtrlItems() && mWin.CtrlItems()->GetItem(QStringLiteral("Price"))) {
        const ControlItem *total = mWin.CtrlItems()->GetItem(QStringLiteral("TotalPrice"));
        const ControlItem *count = mWin.CtrlItems()->GetItem(QStringLiteral("Amount"));
        const double n = count ? vb::Val(count->Text()) : 0;
        setField(QStringLiteral("Price"), vb::NumText((total ? vb::Val(total->Text()) : 0) / (n == 0 ? 1 : n)));
    }
    if ((mHost.Kind().OrderType == 6 || mHost.Kind().OrderType == 58 || mHost.Kind().OrderType == 4702) && gDbData && !mHeaderGoods->Code.isEmpty()) {
        mdlMtl::ExpandBOMEx(*gDbData, mWin.grdPage->Model(), *mHeaderGoods);
        mWin.CalcOrderMtlPrice();
    }
    return true;
}
