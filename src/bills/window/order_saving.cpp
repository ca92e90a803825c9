// The editor's commands from the bill window: a new bill, save, delete and void, stepping through
// the kind's bills, audit and the execution and reference flags. The editor checks, stores and
// asks; the window hands it what the user typed and shows what it answered.

#include "bills/window/dlg_order.h"
#include "bills/window/order_assembly_product.h"
#include "bills/window/order_front_desk.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_grid_edits.h"
#include "bills/window/order_sources.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_toolbar.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_tables.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/bill_document.h"
#include "bills/window/order_controls.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_items.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "window_kit/form_helpers.h"

#include <QAction>
#include <QColor>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <exception>

namespace {

// Whether the editor holds a bill the user changed or never stored.
bool pending(const BillEditor &editor)
{
    return editor.HasBill() && (!editor.Document().IsStored() || editor.Document().IsChanged());
}

// The window's inputs emptied; clearing them is no user's change.
void clearQuietly(QWidget *form, bool &loaded)
{
    const bool was = loaded;
    loaded = false;
    mdlMachine::ClearFormInput(form);
    loaded = was;
}

} // namespace

bool dlgOrder::collectInput(BillDocument &doc, BillEditResult &result)
{
    clsOrder &order = doc.Header();
    if (mState.propType == 1)
        CalcOrderMtlPrice();
    order.Code = mStatus->txtCode->text();
    if (order.ID == 0)
        order.BillDate = mStatus->dtpDate->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    order.ObjID = mState.objID;
    if (mCtrlItems) {
        if (!mdlJxc::SerialOrderControlsSave(mCtrlItems.get(), &order)) {
            result = BillEditResult::Refused();
            return false;
        }
        if (mCtrlItems->GetItem(QStringLiteral("RealSFMoney")))
            order.RealSFMoney = order.TotalPrice * (order.Agio == 0 ? 1 : order.Agio);
        if (!OrderAssemblyProduct(*this, *this, *mHeader).SerailMtl(order, false, &result))
            return false;
    }
    if (Kind().ChildGridType == 0)
        return true;
    // The rows hold the lines as records (a fee or voucher line as the grid lays it out); the
    // document takes them as they are now.
    if (doc.LineKind() != BillLineKind::Goods) {
        doc.SetFeeLines(mdlLineGrid::LinesOfGrid(grdPage->Model()));
        return true;
    }
    doc.SetGoodsLines(mdlMtl::GridLines(grdPage->Model()));
    mdlJxc::AntiCodeRows codes;
    bool withCodes = false;
    mCodes->codeRowsToSave(codes, withCodes);
    mEditor->SetKeepsCodes(withCodes);
    if (withCodes)
        doc.SetCodeRows(std::move(codes));
    return true;
}

void dlgOrder::showSaveResult(const BillEditResult &result)
{
    // Rows over their stock limits are marked; a refused line of quantity 0 is the current row.
    const QColor outOfLimits(250, 139, 181);
    const int amount = grdPage->ColIndex(u"Amount");
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
        const auto line = grdPage->RowObject<clsMtl>(r);
        if (!line)
            continue;
        if (line->KCFlag != 0)
            grdPage->SetCell(flex::CellBackColor, r, 1, r, grdPage->Cols() - 1, outOfLimits);
        if (!result.Done && amount > 0 && !line->Code.trimmed().isEmpty() && line->Amount() == 0)
            grdPage->SetRow(r);
    }
    if (result.Done)
        showStored();
    Tell(result);
}

void dlgOrder::showStored()
{
    // The save dropped the rows naming no goods (and of quantity 0); the rows left are numbered
    // as stored.
    if (Kind().ChildGridType != 0 && mState.propType == 1) {
        const MtlLines &kept = mEditor->Document().GoodsLines();
        // A save that kept the stored lines (a later stock bill holds them) read them back: the
        // grid shows those.
        for (const auto &line : kept) {
            bool shown = false;
            for (int r = grdPage->FixedRows(); r < grdPage->Rows() && !shown; ++r)
                shown = grdPage->RowObject<clsMtl>(r) == line;
            if (!shown) {
                ShowLines();
                break;
            }
        }
        for (int r = grdPage->Rows() - 1; r >= grdPage->FixedRows(); --r) {
            const auto line = grdPage->RowObject<clsMtl>(r);
            if (!line || std::find(kept.begin(), kept.end(), line) == kept.end())
                grdPage->RemoveItem(r);
        }
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
            grdPage->SetTextMatrix(r, 0, QString::number(r - grdPage->FixedRows() + 1));
    }
    // The number is taken inside the save; the stored one shows.
    mStatus->txtCode->setText(mOrder->Code);
    mStatus->ShowUnpaid(*mOrder, Kind().OrderType);
    mState.changed = false;
    mState.operType = 3;
    mToolbar->FillOperMenu();
}

void dlgOrder::ProcOrder(int lngOperType, bool)
{
    try {
        switch (lngOperType) {
        case 2: {
            syncChanged();
            const bool was = pending(*mEditor);
            const BillEditResult result = mEditor->NewBill();
            if (was && !pending(*mEditor))
                showStored(); // the changed bill was saved first
            Tell(result);
            if (!result.Done)
                return;
            followEditor();
            mState.operType = 2;
            clearQuietly(this, mState.loaded);
            grdPage->SetRows(grdPage->FixedRows());
            LoadUIFromOrder(mOrder.get());
            mStatus->ShowFlag(QStringLiteral("未审核"));
            grdPage->SetRows(grdPage->FixedRows());
            if (Kind().ChildGridType != 0)
                mGridEdits->AddEmptyLine();
            mState.changed = false;
            mToolbar->FillOperMenu();
            return;
        }
        case 3:
            ProcSaveOrder(false);
            return;
        case 4: {
            const BillEditResult result = mEditor->Delete();
            Tell(result);
            if (!result.Done)
                return;
            clearQuietly(this, mState.loaded);
            grdPage->SetRows(grdPage->FixedRows());
            mState.changed = false;
            followEditor();
            FindOrder(2);
            return;
        }
        case 9: {
            const BillEditResult result = mEditor->Void();
            mState.changed = false;
            Tell(result);
            if (!result.Done)
                return;
            mStatus->ShowFlag(QStringLiteral("作废"), true);
            LockOrderUI(true);
            return;
        }
        default:
            return;
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcOrder"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

bool dlgOrder::ProcSaveOrder(bool blnNewAfter)
{
    if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
        return desk->SaveOrderEx();
    ui::WaitCursor wait;
    try {
        if (!mOrder)
            return false;
        const BillEditResult result = mEditor->Save();
        showSaveResult(result);
        if (!result.Done)
            return false;
        if (blnNewAfter)
            ProcOrder(2, true);
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcSaveOrder"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
    return false;
}

void dlgOrder::FindOrder(int lngDirection)
{
    try {
        syncChanged();
        const bool was = pending(*mEditor);
        const BillEditResult result = mEditor->Navigate(lngDirection);
        if (!result.Done) {
            if (was && !pending(*mEditor))
                showStored(); // saved first, then nothing to step to
            Tell(result);
            return;
        }
        followEditor();
        mState.operType = 3;
        LoadUIFromOrder(mOrder.get());
        mToolbar->FillOperMenu();
        mState.changed = false;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("FindOrder"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::ProcAudit(int lngCheckFlag)
{
    try {
        // The engine refuses what cannot be audited (audited already, never saved, another user's
        // reverse under "AuditSame") and writes the flag and, for an order with an advance, its
        // receipt or payment bill in one transaction; a refused or failed audit leaves the bill.
        const BillEditResult result = mEditor->Audit(lngCheckFlag);
        Tell(result);
        if (!result.Done || !mOrder)
            return;
        LockOrderUI(lngCheckFlag == 1);
        Button(QStringLiteral("Audit"))->setText(mOrder->CheckFlag != 0 ? gstrUnAuditCaption : gstrAuditCaption);
        mStatus->UpdateFlagLabel(*mOrder);
        mStatus->ShowStamps(*mOrder);
        mStatus->ShowUnpaid(*mOrder, Kind().OrderType);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAudit"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::ProcExec(int lngFlagE)
{
    const BillEditResult result = mEditor->SetExecuted(lngFlagE);
    Tell(result);
    if (result.Done && lngFlagE == 1)
        LockOrderUI(true);
    if (mOrder)
        mStatus->UpdateFlagLabel(*mOrder);
}

void dlgOrder::ProcExecF(int lngFlagF)
{
    const BillEditResult result = mEditor->SetReferenced(lngFlagF);
    Tell(result);
    if (!result.Done)
        return;
    if (lngFlagF == 1)
        LockOrderUI(true);
    mStatus->ShowReferenced(lngFlagF == 1);
}
