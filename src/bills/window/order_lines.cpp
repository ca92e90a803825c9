// The bill window's line grid: typing into cells, goods taken in from the goods window, adding
// and deleting lines, header values pushed into the lines, and the bill totals.

#include "bills/window/dlg_order.h"
#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_header_fields.h"
#include "bills/window/order_cell_pickers.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_goods_taking.h"
#include "bills/window/order_grid_edits.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_sources.h"
#include "bills/window/order_front_desk.h"

#include "bills/window/line_grid_edit.h"
#include "bills/window/line_sum_strip.h"
#include "bills/lines/fee_rows.h"
#include "bills/lines/line_discounts.h"
#include "bills/model/cls_fee.h"
#include "bills/linegrid/line_grid.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/goods_target.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <QLineEdit>

#include <algorithm>
#include <exception>

// ---- cells ----

void dlgOrder::TypeCell(int row, int col, const QString &text)
{
    if (!LinesEditable())
        return;
    while (grdPage->Rows() <= row)
        mGridEdits->AddEmptyLine();
    // As if typed: the grid's editing events decide what the cell and the line take.
    FlexGridModel &model = grdPage->Model();
    model.setData(model.index(row - grdPage->FixedRows(), col), text, Qt::EditRole);
}

// ---- totals ----

namespace {

mdlLineEdit::HeaderFields headerFieldsOf(ControlItems *items)
{
    mdlLineEdit::HeaderFields fields;
    fields.has = [items](const QString &name) { return items && items->GetItem(name); };
    fields.text = [items](const QString &name) {
        ControlItem *item = items ? items->GetItem(name) : nullptr;
        return item ? item->Text() : QString();
    };
    fields.show = [items](const QString &name, const QString &text) {
        if (ControlItem *item = items ? items->GetItem(name) : nullptr)
            item->SetText(text);
    };
    return fields;
}

} // namespace

void dlgOrder::CalcOrderMtlPrice()
{
    if (!mOrder || !mCtrlItems || Kind().ChildGridType == 0)
        return;
    try {
        mdlLineEdit::CalcOrderMtlPrice(*grdPage, *mOrder, headerFieldsOf(mCtrlItems.get()));
        mdlLineEdit::ShowSumRow(*grdPage, *grdSum);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("CalcOrderMtlPrice"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::CalcOrderFeePrice(const QString &fieldName)
{
    if (!mOrder || !mCtrlItems)
        return;
    try {
        mdlLineEdit::CalcOrderFeePrice(*grdPage, *mOrder, fieldName, headerFieldsOf(mCtrlItems.get()));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("CalcOrderFeePrice"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// ---- goods from the goods window ----

void dlgOrder::InsertMtl(clsMtl &line)
{
    InsertMtl(line, true);
}

void dlgOrder::InsertMtl(clsMtl &tMtl, bool bAddRow)
{
    // The editor makes the line by its rules (starting price, discount, a stocktake's book
    // stock); the grid then shows its lines again.
    if (Kind().ChildGridType == 0)
        return;
    try {
        const OrderGoodsTaking taking(*this, *this);
        if (!mEditor->HasBill() && LinesEditable()) {
            // A front-desk seat keeps its lines beside the editor: the editor's line goes into them.
            OrderFrontDesk *desk = OrderFrontDesk::Of(*this);
            if (!desk)
                return;
            desk->InsertShownLine(mEditor->NewGoodsLine(tMtl), bAddRow);
            CalcOrderMtlPrice();
            mState.changed = true;
            return;
        }
        if (!taking.Ready())
            return;
        // Without a current line the goods goes first.
        const int at = std::max(0, taking.NewLinePlace(bAddRow));
        int row = -1;
        const BillEditResult taken = mEditor->TakeGoods(at, tMtl, bAddRow, &row);
        if (!taking.Show(taken, row))
            Tell(taken);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InsertMtl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::ReplaceMtl(clsMtl &tMtl)
{
    try {
        const int index = grdPage->Row() - grdPage->FixedRows();
        const BillEditResult replaced = mEditor->ReplaceGoods(index, tMtl);
        if (!OrderGoodsTaking(*this, *this).Show(replaced, index))
            Tell(replaced);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ReplaceMtl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::SetMtl(clsMtl &line)
{
    if (mSources->mlngBrowFlag == 1) {
        // Asked for by the quick-input row's "..." button: the goods goes into that row only.
        mSources->SetQuickGoods(line);
        mSources->mlngBrowFlag = 0;
        return;
    }
    const auto has = [this](const char *name) { return mCtrlItems && mCtrlItems->GetItem(QLatin1String(name)); };
    if (!has("CLCode")) {
        mHeader->setField(QStringLiteral("Custom10"), line.Code);
        if (line.Amount() == 0)
            line.SetAmount(1);
        mHeader->setField(QStringLiteral("Custom9"), vb::NumText(line.Amount()));
        mHeader->setField(QStringLiteral("Custom8"), line.name);
    } else {
        mHeader->setField(QStringLiteral("CLCode"), line.Code);
    }
    mHeader->setField(QStringLiteral("CLName"), line.name);
    mHeader->setField(QStringLiteral("Unit"), line.Unit);
    mHeader->setField(QStringLiteral("XHType"), line.XHType);
    mHeader->setField(QStringLiteral("JGAmount"), vb::NumText(line.Amount()));
    mHeader->setField(QStringLiteral("Amount"), vb::NumText(line.Amount()));
    line.SetAmount(1);
    mHeader->TakeHeaderGoods(line);
    mSources->mlngBrowFlag = 0;
    mState.changed = true;
    // The bill of materials of the header's goods becomes the lines, by the editor.
    if (Kind().ChildGridType != 0 && mEditor->HasBill()) {
        const BillEditResult expanded = mEditor->ExpandGoods(line);
        if (expanded.Done) {
            ShowLines();
            CalcOrderMtlPrice();
        } else {
            Tell(expanded);
        }
    }
}

FlexGrid *dlgOrder::PickGrid()
{
    return grdPage;
}

// ---- adding and deleting ----

void dlgOrder::ProcAddDelMtl(int operation)
{
    // The editor adds and removes the lines by its rules; the grid then shows its lines again.
    try {
        if (!mEditor->HasBill()) {
            // A front-desk seat keeps its lines beside the editor: they come and go there.
            OrderFrontDesk *desk = OrderFrontDesk::Of(*this);
            if (!desk || mdlSystem::IsOperDeniedMsg(mState.msgID, operation))
                return;
            if (desk->ProcAddDelLine(operation))
                mState.changed = true;
            return;
        }
        const int fixed = grdPage->FixedRows();
        const int current = grdPage->Row();
        const bool onLine = current >= fixed && current < grdPage->Rows();
        BillEditResult result;
        int shown = current;
        if (operation == 2) {
            // After the current line, or first when there is none.
            const int at = onLine ? current - fixed + 1 : 0;
            result = mEditor->InsertBlankLine(at);
            shown = fixed + at;
        } else if (operation == 4) {
            QList<int> indexes;
            for (int i = 0; i < grdPage->SelectedRows(); ++i)
                if (const int row = grdPage->SelectedRow(i); row >= fixed)
                    indexes << row - fixed;
            // The stored lines leave the database with the next save, which rewrites the bill's
            // lines and recounts the stock in its one transaction; closing without saving keeps
            // the stored bill as it was.
            result = mEditor->RemoveLines(indexes, [this] { return !mdlSystem::GridAskDeleteRows(*grdPage, QString(), 0).isEmpty(); });
            if (result.Done && indexes.isEmpty())
                return;
        } else {
            return;
        }
        if (!result.Done) {
            Tell(result);
            return;
        }
        ShowLines();
        if (grdPage->Rows() > fixed)
            grdPage->SetRow(std::clamp(shown, fixed, grdPage->Rows() - 1));
        CalcOrderMtlPrice();
        // An empty line is left out of a save: only a deletion changes the bill.
        if (operation == 4)
            mState.changed = true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelMtl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// ---- header values into the lines ----

void dlgOrder::UpdateMtlPrice(const QString &strField, double dValue)
{
    if (mState.propType == 1)
        mdlLineEdit::UpdateMtlPrice(*grdPage, strField, dValue, mOrder ? mOrder->Remark : QString());
    CalcOrderMtlPrice();
}

void dlgOrder::UpdateMtlAgio(clsMtl &cMtl, double dAgio, const QString &strAgioList)
{
    mdlLineEdit::UpdateMtlAgio(cMtl, dAgio, strAgioList);
}

void dlgOrder::ShowGoodsChooser(clsMtl *line, bool intoField)
{
    QWidget *owner = parentWidget() ? parentWidget() : this;
    QWidget *w = mdlNav::NewWindow(QStringLiteral("frmGoods"), owner);
    if (!w)
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *goods = mdlNav::As<GoodsTarget>(w)) {
        goods->Init(1, this, line);
        if (intoField)
            goods->SetEditTextBox();
    }
    mdlNav::ShowWindow(w, mState.modal == 1);
}
