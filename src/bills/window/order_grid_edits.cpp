// Typing in the bill window's line grid and its cell buttons.

#include "bills/window/order_grid_edits.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/window/order_cell_pickers.h"
#include "bills/window/order_line_commands.h"

#include "bills/editing/bill_kind.h"
#include "bills/linegrid/goods_rows.h"
#include "bills/linegrid/line_grid.h"
#include "bills/window/dlg_price.h"
#include "bills/window/line_grid_edit.h"
#include "bills/window/line_sum_strip.h"
#include "core/error_log.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/goods_lookups.h"
#include "goods/stock_checks.h"
#include "platform/grid/flexgrid.h"
#include "shell/nav_registry.h"

// Feeds each edit of the line grid through the rules of the line kind held in `State().propType`.
// Before an edit the kind decides whether the cell opens and with which button; at validation it
// judges the text, and an applied entry brings the kind's totals up to date and marks the bill
// changed. The cell buttons go round that validation: they put a whole new line object into the
// row, recompute the totals themselves, and then the open editor is reloaded from the cell. Both
// ways keep an empty row at the bottom for the next line.
OrderGridEdits::OrderGridEdits(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    FlexGrid *grid = mWin.grdPage;
    connect(grid, &FlexGrid::AfterEdit, this, [this](int row, int col) { grdPage_AfterEdit(row, col); });
    connect(grid, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool &cancel) { grdPage_BeforeEdit(row, col, cancel); });
    connect(grid, &FlexGrid::ValidateEdit, this, [this](int row, int col, bool &cancel) { grdPage_ValidateEdit(row, col, cancel); });
    connect(grid, &FlexGrid::CellButtonClick, this, [this](int row, int col) { grdPage_CellButtonClick(row, col); });
}

// Filled anew for each validation, so a customer or Agio changed in the header counts from the
// next cell on. Without a bill the kind's types are still filled, while Code, Customer and Agio
// keep the defaults of the struct.
LineEditBill OrderGridEdits::lineEditBill() const
{
    LineEditBill bill;
    bill.OrderType = mHost.Kind().OrderType;
    bill.BusinessType = mHost.Kind().BusinessType;
    bill.InOutType = mHost.Kind().InOutType;
    bill.OperType = mHost.State().operType;
    if (mWin.Order()) {
        bill.Code = mWin.Order()->Code;
        bill.Customer = mWin.Order()->Customer;
        bill.Agio = mWin.Order()->Agio;
    }
    return bill;
}

void OrderGridEdits::AddEmptyLine()
{
    mWin.grdPage->SetRows(mWin.grdPage->Rows() + 1);
    // Column 0 holds the line number counted without the fixed rows: with 1 fixed row, growing
    // from 3 to 4 rows writes 4 - 1 = 3.
    mWin.grdPage->SetTextMatrix(mWin.grdPage->Rows() - 1, 0, QString::number(mWin.grdPage->Rows() - mWin.grdPage->FixedRows()));
}

void OrderGridEdits::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    if (row < mWin.grdPage->FixedRows())
        return;
    const QString key = mWin.grdPage->ColKey(col).toLower();
    switch (mHost.State().propType) {
    case 1:
        // The combo list is set for the grid and not for one column, so what an earlier cell left
        // is cleared before this cell is judged.
        mWin.grdPage->SetComboList(QString());
        // The rule answers whether the cell may open, hence the negation. Buttons are added after
        // it, for cells that do open. For the code cell both bounds are exclusive: types 59 and
        // 2101 get the button, 60 and 2100 do not.
        cancel = !mdlLineEdit::GoodsBeforeEdit(*mWin.grdPage, row, col);
        // The price cells of a line not stored yet carry the button of the price dialog, the
        // code cells of goods bills the button of the goods chooser.
        if (!cancel && (key == QLatin1String("price") || key == QLatin1String("cjprice")
                        || (key == QLatin1String("clcode") && (mHost.Kind().OrderType < 60 || mHost.Kind().OrderType > 2100))))
            mWin.grdPage->SetComboList(QStringLiteral("..."));
        break;
    case 3:
        cancel = !mdlLineEdit::RoomBeforeEdit(key);
        break;
    case 4:
        if (key == QLatin1String("subname") || key == QLatin1String("subcode") || key == QLatin1String("certmemo"))
            mWin.grdPage->SetComboList(QStringLiteral("..."));
        break;
    default:
        break;
    }
}

void OrderGridEdits::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    if (row < mWin.grdPage->FixedRows() || !mWin.Order())
        return;
    QString text = mWin.grdPage->EditText();
    // The entry that stands for the dictionary is swapped for the chosen value first, so the line
    // rules below judge the real value and not the entry's caption.
    if (mdlLineEdit::IsDictionaryEditItem(text))
        text = mWin.CellPickers().ChooseFromDictionary(mWin.grdPage->ColKey(col));
    mdlLineEdit::EditResult result = mdlLineEdit::EditResult::Unchanged;
    switch (mHost.State().propType) {
    case 1:
        result = mdlLineEdit::GoodsValidateEdit(*mWin.grdPage, row, col, text, lineEditBill());
        // Totals follow an applied entry; a refused or unchanged one has left the line as it was.
        if (result == mdlLineEdit::EditResult::Applied)
            mWin.CalcOrderMtlPrice();
        break;
    case 2:
        result = mdlLineEdit::FeeValidateEdit(*mWin.grdPage, row, col, text);
        if (result == mdlLineEdit::EditResult::Applied) {
            mWin.CalcOrderFeePrice(QString());
            mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
        }
        break;
    case 3:
        result = mdlLineEdit::RoomValidateEdit(*mWin.grdPage, row, col, text);
        break;
    case 4:
        result = mdlLineEdit::VoucherValidateEdit(*mWin.grdPage, row, col, text);
        if (result == mdlLineEdit::EditResult::Applied)
            mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
        break;
    default:
        break;
    }
    // Leaving here keeps the editor open with the text as typed, so the user can correct it.
    if (result == mdlLineEdit::EditResult::Refused) {
        cancel = true;
        return;
    }
    // The grid stores what its editor holds when the edit closes. Without this step a dictionary
    // choice would be lost and the cell would keep the entry that opened the dictionary.
    mWin.grdPage->SetEditText(text);
    if (result == mdlLineEdit::EditResult::Applied)
        mHost.State().changed = true;
}

// A row without a goods line, or with a blank code, adds nothing, so passing through the empty
// last row does not pile up more of them.
void OrderGridEdits::grdPage_AfterEdit(int row, int /*col*/)
{
    // A line typed into the last row leaves an empty row below it for the next one.
    if (row == mWin.grdPage->Rows() - 1 && mWin.grdPage->RowObject<clsMtl>(row) && !mWin.grdPage->RowObject<clsMtl>(row)->Code.isEmpty())
        AddEmptyLine();
}

// The choosers' results are not looked at: after a cancel the editor is reloaded from the
// unchanged cell. Text typed into the editor before the button was pressed gives way to the cell's
// text.
void OrderGridEdits::grdPage_CellButtonClick(int row, int col)
{
    const QString key = mWin.grdPage->ColKey(col);
    if (key == QLatin1String("Price") || key == QLatin1String("CJPrice"))
        ProcPriceDialog(row);
    else if (key == QLatin1String("CLCode"))
        ProcGoodsButton(row, col);
    else
        mWin.LineCommands().ProcVoucherChooser(row, col);
    // The open editor shows what the line now holds, so closing it keeps the choice.
    if (mWin.grdPage->IsEditing())
        mWin.grdPage->SetEditText(mWin.grdPage->TextMatrix(row, col));
}

bool OrderGridEdits::ProcGoodsButton(int row, int col)
{
    if (!mWin.Order() || mHost.State().propType != 1 || row < mWin.grdPage->FixedRows() || row >= mWin.grdPage->Rows())
        return false;
    // A line already stored keeps its goods; the chooser is for lines still to be saved.
    if (auto line = mWin.grdPage->RowObject<clsMtl>(row); line && line->IsSaved)
        return false;
    // The row becomes current before the chooser opens, as `ProcSelMtl` below is called without a
    // row.
    mWin.grdPage->SetRow(row);
    QString value;
    const auto &showPopEditor = mdlNav::GetServices().ShowPopEditor;
    if (!showPopEditor || !showPopEditor(*mWin.grdPage, col, QStringLiteral("请选择商品"), value, 2))
        return false;
    // "Find" is no goods code but the wish for the goods window. That path takes over completely:
    // none of the line, total or changed-flag steps below run for it.
    if (value == QLatin1String("Find")) {
        mWin.LineCommands().ProcSelMtl();
        return true;
    }
    // An empty choice leaves this line blank, and the blank line then replaces the row's content,
    // which is how a row is emptied from the chooser.
    auto line = std::make_shared<clsMtl>();
    if (!value.isEmpty()) {
        *line = mdlMtl::GetMtlFromDBByCode(value, mHost.Kind().BusinessType, mWin.Order()->Customer);
        // A bill Agio of 0 counts as not set and becomes 1; 0.9 is passed on as 0.9.
        line->SetAgio(mWin.Order()->Agio != 0 ? mWin.Order()->Agio : 1);
        line->SetAmount(1);
        line->BillCode = mWin.Order()->Code;
    }
    mdlMtl::UpdateMtlToGrid(mWin.grdPage->Model(), line, row, true);
    mWin.grdPage->SetIsSelected(row, true);
    if (mHost.Kind().OrderType == 56) {
        // Picking a warehouse in the header does not write it to the bill, so a bill still without
        // one takes the field's text before the stock is looked up.
        ControlItem *ck = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("InCK")) : nullptr;
        if (mWin.Order()->InCK.isEmpty() && ck)
            mWin.Order()->InCK = ck->Text();
        mdlMtl::UpdateCKKC(mWin.Order()->InCK, *line, mWin.Order()->Code, mWin.grdPage->ColIndex(u"QMAmount") > 0);
        // `UpdateCKKC` works on the line after it went into the grid, so the model has to be told
        // that the record changed or the row would show the earlier figures.
        mWin.grdPage->Model().RecordsChanged(row, row);
    }
    // The same growth as after typing. An `AfterEdit` that follows finds this row no longer last
    // and adds no second empty row.
    if (row == mWin.grdPage->Rows() - 1 && !line->Code.isEmpty())
        AddEmptyLine();
    mWin.CalcOrderMtlPrice();
    mHost.State().changed = true;
    return true;
}

// ---- the price dialog ----

bool OrderGridEdits::ProcPriceDialog(int row)
{
    if (row < mWin.grdPage->FixedRows() || row >= mWin.grdPage->Rows() || mHost.State().propType != 1)
        return false;
    const auto line = mdlMtl::RowLine(mWin.grdPage->Model(), row);
    if (line->IsSaved)
        return false;
    dlgPrice dialog(&mWin);
    dialog.Init(*line);
    dialog.exec();
    const bool taken = dialog.mRet == 1;
    if (taken) {
        // The dialog lives on the stack, so its line is copied into a shared object that the grid
        // can hold after the dialog is gone.
        auto edited = std::make_shared<clsMtl>(dialog.mcMtl);
        mdlMtl::UpdateMtlToGrid(mWin.grdPage->Model(), edited, row, true);
        mHost.State().changed = true;
    }
    // Runs after a cancel too, but then the changed flag stays as it was.
    mWin.CalcOrderMtlPrice();
    return taken;
}

