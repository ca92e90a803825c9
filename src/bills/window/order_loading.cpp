// Showing the editor's bill in the bill window: its header, status labels, lock state and lines.

#include "bills/window/dlg_order.h"
#include "bills/window/order_assembly_product.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_sources.h"
#include "bills/window/order_status_panel.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_header_fields.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/window/order_controls.h"
#include "bills/window/line_sum_strip.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include <exception>

// Shows a bill in the window and derives its lock state and status labels from the bill's flags.
// LoadUIFromOrder takes the header from the passed bill, while ShowLines takes the lines from the
// editor's document, so the lines shown are whatever the editor holds at that moment. Later status
// steps replace or extend the label set by earlier ones, which makes their order matter.
void dlgOrder::LoadUIFromOrder(clsOrder *cOrder)
{
    if (!cOrder)
        return;
    bool ok = false;
    // A date that does not parse is replaced by the current time in the bill itself, so the date
    // box below gets a valid value.
    const QDateTime billDate = vb::CDate(cOrder->BillDate, &ok);
    if (!ok || !billDate.isValid())
        cOrder->BillDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Button(QStringLiteral("Delete"))->setEnabled(true);
    mStatus->txtCode->setText(cOrder->Code);
    mStatus->ShowStamps(*cOrder);
    {
        // The former value is restored instead of true, so a call made while the flag is already
        // false leaves it false.
        const bool was = mState.loaded;
        mState.loaded = false; // the date of a shown bill is no user's change
        mStatus->dtpDate->setDateTime(vb::CDate(cOrder->BillDate, &ok));
        mState.loaded = was;
    }
    mStatus->ShowFlag(QString());
    // Undoes the lock a previous bill may have left; the branches below only ever lock again.
    LockOrderUI(false);
    if (cOrder->CheckFlag == 1) {
        mStatus->ShowFlag(QStringLiteral("已审核"));
        LockOrderUI(true);
    } else {
        if (Kind().OrderType == 46)
            mStatus->lblFlag->setVisible(false);
        else
            mStatus->ShowFlag(QStringLiteral("未审核"));
    }
    Button(QStringLiteral("Audit"))->setText(cOrder->CheckFlag != 0 ? gstrUnAuditCaption : gstrAuditCaption);
    if (cOrder->FlagE == -1) {
        mStatus->ShowFlag(QStringLiteral("作废"), true);
        mStatus->lblSFK->setVisible(false);
        LockOrderUI(true);
    } else {
        // Extends the text set above: an audited bill with FlagE 1 reads 已审核[已执行].
        if (cOrder->FlagE > 0)
            mStatus->lblFlag->setText(mStatus->lblFlag->text() + QStringLiteral("[已执行]"));
        if (Kind().OrderType == 9 && cOrder->AuthStatus == QStringLiteral("办理审结")) {
            LockOrderUI(true);
        } else {
            mStatus->ShowUnpaid(*cOrder, Kind().OrderType);
        }
    }
    mStatus->ShowReferenced(cOrder->FlagF == 1);
    {
        const bool was = mState.loaded;
        mState.loaded = false; // filling the fields is no user's change
        mdlJxc::LoadOrderControls(mCtrlItems.get(), cOrder);
        OrderAssemblyProduct(*this, *this, *mHeader).SerailMtl(*cOrder, true);
        mState.loaded = was;
    }
    ShowLines();
    mCodes->Load(*cOrder);
}

// With seeMode 1 even a call with false locks the window.
void dlgOrder::LockOrderUI(bool lock)
{
    if (mState.seeMode == 1)
        lock = true;
    if (mCtrlItems) {
        if (!lock)
            mCtrlItems->EnalbleAll(true);
        mCtrlItems->LockAll(lock);
        // A pick-only list has no text to lock: it is held by disabling it.
        for (ControlItem *item : mCtrlItems->Items()) {
            if (item->cmbBox && !item->cmbBox->isEditable())
                item->cmbBox->setEnabled(!lock);
        }
    }
    grdPage->SetEditable(lock ? flex::EditNone : flex::EditKeyboardMouse);
}

// Rebuilds the line rows and the sum strip; header totals are left to CalcOrderMtlPrice, which has
// to run after it when lines changed.
void dlgOrder::ShowLines()
{
    if (Kind().ChildGridType == 0)
        return;
    try {
        FlexGrid &grid = *grdPage;
        grid.SetRows(grid.FixedRows());
        const BillDocument &doc = mEditor->Document();
        // Column 0 gets the row's own index: with one fixed row the first line lands in row 1 and
        // is numbered 1.
        const auto newRow = [&grid] {
            const int r = grid.Rows();
            grid.SetRows(r + 1);
            grid.SetTextMatrix(r, 0, QString::number(r));
            return r;
        };
        if (doc.LineKind() == BillLineKind::Goods) {
            for (const auto &line : doc.GoodsLines())
                mdlMtl::UpdateMtlToGrid(grid.Model(), line, newRow(), true);
        } else {
            for (const KeyedLine &line : doc.FeeLines())
                mdlLineGrid::WriteLine(grid.Model(), newRow(), line);
        }
        mdlLineEdit::ShowSumRow(grid, *grdSum);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

// The editor goes first, since ShowLines only copies its document.
void dlgOrder::ReloadLines()
{
    mEditor->ReloadLines();
    ShowLines();
}

// A result without notice text shows nothing, so callers pass a refusal on without looking inside.
void dlgOrder::Tell(const BillEditResult &result)
{
    if (!result.Notice.Text.isEmpty())
        ui::MsgBox(result.Notice.Text, result.Notice.Style, result.Notice.Title);
}

// Works one way: a set flag reaches the editor, a cleared one withdraws nothing.
void dlgOrder::syncChanged()
{
    if (mState.changed)
        mEditor->MarkChanged();
}
