// Enter in the header's goods code field ("CLCode", or "Custom10" where the kind has none): the
// goods of that code, or the one chosen from the pop-up list, becomes the bill's header goods;
// a goods with a bill of materials replaces the lines by its components.

#include "bills/linegrid/goods_rows.h"
#include "bills/window/order_header_fields.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_kind.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "goods/bom.h"
#include "goods/goods_lookups.h"
#include "grid/pop_pickers.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QComboBox>

void OrderHeaderFields::HeaderGoodsByCode(ControlItem &item)
{
    if (!mWin.Order())
        return;
    if (const QString typed = item.Text(); !mdlMtl::GetMtlNameByCode(typed)) {
        // Part of a code or name: the pop-up list offers the goods; without a choice the text stays.
        QWidget *anchor = item.cmbBox ? static_cast<QWidget *>(item.cmbBox.data()) : item.mCtrl.data();
        QString picked = typed;
        if (anchor && mdlGridEx::ShowPopCodeListByTextBox(*anchor, picked, typed))
            item.SetText(picked);
    }
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(item.Text(), 1, mWin.Order()->Customer, QStringLiteral("Code"));
    if (goods.Code.isEmpty())
        return;
    setField(QStringLiteral("CLName"), goods.name);
    setField(QStringLiteral("XHType"), goods.XHType);
    setField(QStringLiteral("Unit"), goods.Unit);
    if (goods.Amount() == 0)
        goods.SetAmount(1);
    const QString amount = vb::NumText(goods.Amount());
    setField(QStringLiteral("JGAmount"), amount);
    setField(QStringLiteral("Amount"), amount);
    setField(QStringLiteral("Custom9"), amount);
    setField(QStringLiteral("Custom8"), goods.name);
    mHeaderGoods = std::make_shared<clsMtl>(goods.Clone());
    if (mHost.Kind().ChildGridType > 0 && gDbData) {
        mdlMtl::ExpandBOMEx(*gDbData, mWin.grdPage->Model(), goods);
        mWin.CalcOrderMtlPrice();
    }
}
