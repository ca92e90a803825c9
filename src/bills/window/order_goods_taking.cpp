/*
 * Prepares a bill for goods to be entered, finds the line they go to and shows an edit's result in
 * the grid. Line places count from 0 below the grid's fixed rows, so they differ from grid rows by
 * that number.
 */
#include "bills/window/order_goods_taking.h"

#include "bills/editing/bill_editor.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"

#include "bills/model/cls_mtl.h"

#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/grid/flexgrid.h"

OrderGoodsTaking::OrderGoodsTaking(dlgOrder &window, OrderWindowHost &host)
    : mWin(window), mHost(host)
{
}

bool OrderGoodsTaking::Ready() const
{
    BillEditor &editor = mWin.Editor();
    if (!mWin.LinesEditable() || !editor.HasBill())
        return false;
    // Copies the field's text into the header even though the method is const; without the field
    // the header keeps its value.
    if (const ControlItem *ck = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("InCK")) : nullptr)
        editor.Header()->InCK = ck->Text();
    return true;
}

int OrderGoodsTaking::NewLinePlace(bool addRow) const
{
    const FlexGrid &grid = *mWin.grdPage;
    const int fixed = grid.FixedRows();
    const int current = grid.Row();
    if (current < fixed || current >= grid.Rows())
        return -1;
    const auto line = grid.RowObject<clsMtl>(current);
    const bool empty = !line || line->IsBlank();
    // With one fixed row and current row 3 the place is 2; with addRow and a filled line it is 3,
    // the one after.
    return current - fixed + (addRow && !empty ? 1 : 0);
}

bool OrderGoodsTaking::Show(const BillEditResult &result, int row) const
{
    if (!result.Done)
        return false;
    // A negative row still counts as success, but nothing is redrawn, recalculated or marked as
    // changed.
    if (row < 0)
        return true;
    mHost.ShowLines();
    FlexGrid &grid = *mWin.grdPage;
    // Checked after the redraw, which may change the row count; a row beyond the end leaves the
    // selection alone.
    if (grid.FixedRows() + row < grid.Rows())
        grid.SetRow(grid.FixedRows() + row);
    mWin.CalcOrderMtlPrice();
    mHost.State().changed = true;
    return true;
}
