#include "goods_window/goods_windows.h"

#include "core/globals.h"
#include "goods_window/frm_goods.h"
#include "goods_window/pop_parms.h"
#include "shell/nav_registry.h"

void RegisterGoodsWindows()
{
    // The goods window works on the open account set; without one there is nothing to show.
    mdlNav::RegisterWindow(QStringLiteral("frmGoods"), [](QWidget *owner) -> QWidget * {
        if (!gDbData)
            return nullptr;
        return new frmGoods(owner);
    });
    // The bill window's goods cells open the goods chooser at the cell.
    mdlNav::Services services;
    services.ShowPopEditor = &mdlGridEx::ShowPopEditor;
    mdlNav::SetServices(services);
}
