// The line grid's menu of the bill window: the commands a bill kind offers on its lines (the
// stocktaking bill fills its lines with the book stock of its warehouse).

#include "bills/window/dlg_order.h"

#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/stock_checks.h"
#include "grid/grid_sum_rows.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "reports/analysis/stock_stocktaking.h"

#include <QCursor>
#include <QMenu>

namespace {

// The stocktaking bill.
constexpr int kStocktake = 56;

} // namespace

QList<QPair<QString, int>> dlgOrder::LineMenuItems() const
{
    QList<QPair<QString, int>> items;
    if (mlngOrderType == kStocktake)
        items << qMakePair(QStringLiteral("自动盘点"), 33) << qMakePair(QStringLiteral("计算当前库存"), 34);
    return items;
}

void dlgOrder::showLineMenu()
{
    const auto items = LineMenuItems();
    if (items.isEmpty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuLines"));
    for (const auto &[caption, id] : items)
        menu.addAction(caption)->setData(id);
    if (QAction *chosen = menu.exec(QCursor::pos()))
        ProcLineCmd(chosen->data().toInt());
}

void dlgOrder::ProcLineCmd(int id)
{
    if (id != 33 && id != 34)
        return;
    // The warehouse counted is the bill's receiving warehouse; a kind without one has nothing to count.
    ControlItem *warehouse = mCtrlItems ? mCtrlItems->GetItem(QStringLiteral("InCK")) : nullptr;
    if (!warehouse)
        return;
    const QString name = warehouse->Text().trimmed();
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("请选择要盘点的仓库！"), ui::vbExclamation);
        return;
    }
    if (id == 34) {
        mdlMtl::UpdateCKKCAll(grdPage->Model(), name);
    } else {
        const mdlRpt::StocktakeResult result = mdlRpt::AnlyPDCKCJB(name);
        if (!result.Ok) {
            ui::MsgBox(result.Message, ui::vbExclamation);
            return;
        }
        mdlRpt::ShowStocktakeLines(grdPage->Model(), result);
    }
    mblnChanged = true;
    mdlGridEx::GridSumRow(*grdPage, *grdSum);
}
