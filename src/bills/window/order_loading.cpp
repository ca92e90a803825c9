// Showing the editor's bill in the bill window: its header, status labels, lock state and lines.

#include "bills/window/dlg_order.h"
#include "bills/window/order_assembly_product.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_sources.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_header_fields.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/window/order_controls.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "grid/grid_sum_rows.h"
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

void dlgOrder::showFlag(const QString &text, bool red)
{
    lblFlag->setText(text);
    lblFlag->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

void dlgOrder::showUnpaid(const clsOrder &order)
{
    if (order.FlagE == -1 || (kind().OrderType != 31 && kind().OrderType != 41)) {
        lblSFK->setVisible(false);
        return;
    }
    lblSFK->setVisible(true);
    const double owed = order.WSFMoney();
    if (owed != 0) {
        lblSFK->setText(QStringLiteral("未收付款：") + vb::NumText(vb::Round(owed, 2)));
        lblSFK->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        lblSFK->setText(QStringLiteral("无欠款"));
        lblSFK->setStyleSheet(QString());
    }
}

void dlgOrder::LoadUIFromOrder(clsOrder *cOrder)
{
    if (!cOrder)
        return;
    bool ok = false;
    const QDateTime billDate = vb::CDate(cOrder->BillDate, &ok);
    if (!ok || !billDate.isValid())
        cOrder->BillDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Button(QStringLiteral("Delete"))->setEnabled(true);
    txtCode->setText(cOrder->Code);
    txtBillMan->setText(cOrder->BillMan);
    txtBillDate->setText(cOrder->BillDate);
    txtAuthMan->setText(cOrder->AuthMan);
    txtAuthDate->setText(cOrder->AuthDate);
    {
        const bool was = mblnLoaded;
        mblnLoaded = false; // the date of a shown bill is no user's change
        dtpDate->setDateTime(vb::CDate(cOrder->BillDate, &ok));
        mblnLoaded = was;
    }
    showFlag(QString());
    LockOrderUI(false);
    if (cOrder->CheckFlag == 1) {
        showFlag(QStringLiteral("已审核"));
        LockOrderUI(true);
    } else {
        if (kind().OrderType == 46)
            lblFlag->setVisible(false);
        else
            showFlag(QStringLiteral("未审核"));
        txtAuthDate->clear();
    }
    Button(QStringLiteral("Audit"))->setText(cOrder->CheckFlag != 0 ? gstrUnAuditCaption : gstrAuditCaption);
    if (cOrder->FlagE == -1) {
        showFlag(QStringLiteral("作废"), true);
        lblSFK->setVisible(false);
        LockOrderUI(true);
    } else {
        if (cOrder->FlagE > 0)
            lblFlag->setText(lblFlag->text() + QStringLiteral("[已执行]"));
        if (kind().OrderType == 9 && cOrder->AuthStatus == QStringLiteral("办理审结")) {
            LockOrderUI(true);
        } else {
            showUnpaid(*cOrder);
        }
    }
    lblFlagF->setText(cOrder->FlagF == 1 ? QStringLiteral("已被引用") : QStringLiteral("未引用"));
    {
        const bool was = mblnLoaded;
        mblnLoaded = false; // filling the fields is no user's change
        mdlJxc::LoadOrderControls(mCtrlItems.get(), cOrder);
        OrderAssemblyProduct(*this).Show();
        mblnLoaded = was;
    }
    showLines();
    mCodes->Load(*cOrder);
}

void dlgOrder::LockOrderUI(bool lock)
{
    if (mlngSeeMode == 1)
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

void dlgOrder::showLines()
{
    if (kind().ChildGridType == 0)
        return;
    try {
        FlexGrid &grid = *grdPage;
        grid.SetRows(grid.FixedRows());
        const BillDocument &doc = mEditor->Document();
        const auto newRow = [&grid] {
            const int r = grid.Rows();
            grid.SetRows(r + 1);
            grid.SetTextMatrix(r, 0, QString::number(r));
            return r;
        };
        if (doc.LineKind() == BillLineKind::Goods) {
            for (const auto &line : doc.GoodsLines())
                mdlMtl::AttachLine(grid.Model(), line, newRow(), true);
        } else {
            for (const KeyedLine &line : doc.FeeLines())
                mdlLineGrid::WriteLine(grid.Model(), newRow(), line);
        }
        mdlGridEx::GridSumRow(grid, *grdSum);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::reloadLines()
{
    mEditor->ReloadLines();
    showLines();
}

void dlgOrder::UpdateFlagLabel()
{
    if (!mOrder)
        return;
    showFlag(mOrder->CheckFlag == 1 ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    if (mOrder->FlagE > 0)
        lblFlag->setText(lblFlag->text() + QStringLiteral("[已执行]"));
}

void dlgOrder::tell(const BillEditResult &result)
{
    if (!result.Notice.Text.isEmpty())
        ui::MsgBox(result.Notice.Text, result.Notice.Style, result.Notice.Title);
}

void dlgOrder::syncChanged()
{
    if (mblnChanged)
        mEditor->MarkChanged();
}
