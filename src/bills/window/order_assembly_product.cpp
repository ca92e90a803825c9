/*
 * Moves the product of a type 58 bill between the header fields and the editor's document, one
 * direction per call. When collecting, the field texts go to the editor first, and the header
 * goods are set from the document's product only once the editor has accepted them. When showing,
 * the document is the source and the fields are overwritten, with blanks if it holds no product.
 */
#include "bills/window/order_assembly_product.h"

#include "bills/editing/bill_editor.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_header_fields.h"
#include "bills/window/order_window_host.h"
#include "bills/editing/bill_kind.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/sys/runtime.h"

namespace {

const ControlItem *fieldOf(const ControlItems *items, const char *name)
{
    return items ? items->GetItem(QString::fromLatin1(name)) : nullptr;
}

} // namespace

bool OrderAssemblyProduct::SerailMtl(const clsOrder &cOrder, bool load, BillEditResult *result)
{
    // One of the two types being 58 is enough to pass here, but Collect and Show test the window's
    // kind alone: a 58 bill in a window of another kind changes nothing and still gets true.
    if (cOrder.OrderType() != 58 && mHost.Kind().OrderType != 58)
        return true;
    if (load) {
        Show();
        return true;
    }
    BillEditResult ignored;
    return Collect(result ? *result : ignored);
}

bool OrderAssemblyProduct::Collect(BillEditResult &result)
{
    if (mHost.Kind().OrderType != 58)
        return true;
    const ControlItems *items = mWin.CtrlItems();
    const ControlItem *code = fieldOf(items, "CLCode");
    // No code field means nothing to hand over: the answer is true and `result` stays as the
    // caller passed it.
    if (!code)
        return true;
    const ControlItem *amount = fieldOf(items, "Amount");
    const ControlItem *price = fieldOf(items, "Price");
    // A missing amount or price field counts as 0, and the editor is still asked.
    result = mWin.Editor().SetProduct(code->Text(), amount ? vb::Val(amount->Text()) : 0,
                                      price ? vb::Val(price->Text()) : 0);
    if (!result.Done)
        return false;
    if (const auto &product = mWin.Editor().Document().Product())
        mHeader.SetHeaderGoods(product);
    return true;
}

void OrderAssemblyProduct::Show()
{
    if (mHost.Kind().OrderType != 58)
        return;
    const auto &product = mWin.Editor().Document().Product();
    OrderHeaderFields &header = mHeader;
    header.setField(QStringLiteral("CLCode"), product ? product->Code : QString());
    header.setField(QStringLiteral("CLName"), product ? product->name : QString());
    header.setField(QStringLiteral("Unit"), product ? product->Unit : QString());
    header.setField(QStringLiteral("Amount"), product ? vb::NumText(product->Amount()) : QString());
    header.setField(QStringLiteral("Price"), product ? vb::NumText(product->CJPrice()) : QString());
    // A stored product keeps the price it was made at.
    if (ControlItem *price = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("Price")) : nullptr)
        price->SetEnabled(!product);
    if (product)
        mHeader.SetHeaderGoods(product);
}
