// Enter in a header field whose value applies to every line of the bill: the tax rate, the
// discount rate and discount money, the bill total of fee bills, the money paid now and the
// header quantity that scales the lines.

#include "bills/linegrid/goods_rows.h"
#include "bills/window/dlg_order.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/bom.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

bool dlgOrder::HeaderValueToLines(const QString &name, const ControlItem &item)
{
    if (!mOrder)
        return true;
    const double value = vb::Val(item.Text());
    if (name == QLatin1String("cess")) {
        UpdateMtlPrice(QStringLiteral("Cess"), value);
    } else if (name == QLatin1String("agio")) {
        mOrder->Agio = value;
        UpdateMtlPrice(QStringLiteral("Agio"), value);
    } else if (name == QLatin1String("yhmoney")) {
        mOrder->SetYHMoney(value);
        UpdateMtlPrice(QStringLiteral("Agio"), mOrder->Agio);
        if (mlngPropType == 2)
            CalcOrderFeePrice(QStringLiteral("yhmoney"));
    } else if (name == QLatin1String("totalprice")) {
        if (mlngPropType == 2)
            CalcOrderFeePrice(QStringLiteral("totalprice"));
    } else if (name == QLatin1String("realsfmoney")) {
        // The money paid now is taken as typed; nothing is recomputed from it.
        mOrder->RealSFMoney = value;
        if (const ControlItem *total = mCtrlItems ? mCtrlItems->GetItem(QStringLiteral("TotalPrice")) : nullptr)
            mOrder->TotalPrice = vb::Val(total->Text());
    } else if (name == QLatin1String("amount") || name == QLatin1String("jgamount") || name == QLatin1String("custom9")) {
        return headerAmountToLines(value);
    }
    return true;
}

bool dlgOrder::headerAmountToLines(double amount)
{
    if (!mMtl)
        mMtl = std::make_shared<clsMtl>();
    const double previous = mMtl->Amount();
    const double ratio = amount / (previous == 0 ? 1 : previous);
    mMtl->SetAmount(amount);
    if (mMtl->Code.isEmpty()) {
        const ControlItem *code = mCtrlItems ? mCtrlItems->GetItem(QStringLiteral("CLCode")) : nullptr;
        if (!code && mlngOrderType == 6)
            code = mCtrlItems ? mCtrlItems->GetItem(QStringLiteral("Custom10")) : nullptr;
        else if (!code)
            return false;
        if (code)
            mMtl->Code = code->Text();
    }
    UpdateMtlPrice(QStringLiteral("Amount"), ratio);
    if (mlngOrderType == 58 && mCtrlItems && mCtrlItems->GetItem(QStringLiteral("Price"))) {
        const ControlItem *total = mCtrlItems->GetItem(QStringLiteral("TotalPrice"));
        const ControlItem *count = mCtrlItems->GetItem(QStringLiteral("Amount"));
        const double n = count ? vb::Val(count->Text()) : 0;
        setField(QStringLiteral("Price"), vb::NumText((total ? vb::Val(total->Text()) : 0) / (n == 0 ? 1 : n)));
    }
    if ((mlngOrderType == 6 || mlngOrderType == 58 || mlngOrderType == 4702) && gDbData && !mMtl->Code.isEmpty()) {
        mdlMtl::ExpandBOMEx(*gDbData, grdPage->Model(), *mMtl);
        CalcOrderMtlPrice();
    }
    return true;
}
