// The scan box of the bill window: goods barcodes, scale barcodes, code lists with quantities,
// batch numbers and location codes become goods lines or count existing ones up. A code that
// matches no goods is reported with a beep and a status line naming it.

#include "bills/window/order_sources.h"

#include "bills/window/dlg_order.h"
#include "bills/editing/bill_editor.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/line_sum_strip.h"

#include "bills/sources/scan_codes.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/goods_lookups.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <exception>

void OrderSources::scanReport(const QString &text)
{
    QApplication::beep();
    txtScanStatus->setText(text);
}

QString OrderSources::ScanStatus() const
{
    return txtScanStatus->text();
}

void OrderSources::InsertMtlByCode()
{
    if (!mWin.Order() || mHost.Kind().ChildGridType == 0)
        return;
    txtScanStatus->clear();
    const QString text = txtBarCode->text();
    try {
        if (glngAnitCodeMode == 2) {
            InsertMtlByPiHao();
            return;
        }
        if (chkBarCodeMode->isChecked()) {
            // Mixed input: goods barcodes and per-unit codes, the whole text as one code.
            if (glngAnitCodeMode == 1)
                mWin.Codes().InsertMtlByBarCodeEx(text);
            else
                mWin.Codes().InsertMtlByAntiCode(text);
            mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
            mWin.CalcOrderMtlPrice();
            txtBarCode->clear();
            return;
        }
        const QChar sep = cmbSep->currentText() == QStringLiteral("逗号") ? QLatin1Char(',') : QLatin1Char('\t');
        QStringList refused;
        for (const BillSources::ScanPiece &p : BillSources::SplitScanText(text, sep)) {
            if (!p.ok) {
                refused << p.text;
                continue;
            }
            InsertMtlByCodeOne(p.code, p.quantity);
        }
        if (!refused.isEmpty())
            scanReport(QStringLiteral("数量不是数字，已跳过：") + refused.join(QStringLiteral("；")));
        mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
        mWin.CalcOrderMtlPrice();
        txtBarCode->clear();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByCode"), text, 0, QString::fromUtf8(e.what()));
    }
}

bool OrderSources::InsertMtlByCodeOne(const QString &code, double quantity)
{
    // The editor counts the scanned goods in by its rules; the grid then shows its lines again.
    try {
        BillEditor &editor = mWin.Editor();
        if (!mWin.LinesEditable() || !editor.HasBill())
            return false;
        // A stocktake's book stock is that of the warehouse the user has chosen by now.
        if (const ControlItem *ck = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("InCK")) : nullptr)
            editor.Header()->InCK = ck->Text();
        // A new line goes after the current one, or into it when it is still empty.
        FlexGrid &grid = *mWin.grdPage;
        const int fixed = grid.FixedRows();
        int at = -1;
        if (const int current = grid.Row(); current >= fixed && current < grid.Rows()) {
            const auto line = grid.RowObject<clsMtl>(current);
            at = current - fixed + (line && !line->Code.trimmed().isEmpty() ? 1 : 0);
        }
        int row = -1;
        const BillEditResult taken = editor.TakeScanned(code, quantity, &row, at);
        if (!taken.Done) {
            if (!taken.Notice.Text.isEmpty())
                scanReport(taken.Notice.Text);
            return false;
        }
        mHost.ShowLines();
        grid.SetRow(fixed + row);
        mHost.State().changed = true;
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByCodeOne"), code, 0, QString::fromUtf8(e.what()));
        return false;
    }
}

void OrderSources::InsertMtlByPiHao()
{
    try {
        const QString text = txtBarCode->text();
        if (text.size() == 8) {
            const int col = mWin.grdPage->ColIndex(u"PiHao");
            for (int r = mWin.grdPage->FixedRows(); r < mWin.grdPage->Rows(); ++r) {
                auto line = mWin.grdPage->RowObject<clsMtl>(r);
                if ((line && line->PiHao == text) || (col >= 0 && mWin.grdPage->TextMatrix(r, col) == text))
                    return; // already on the bill: the box keeps the text
            }
            clsMtl found = mdlMtl::GetMtlFromDBByField(text, QStringLiteral("JXC_IOCKCJB"), QStringLiteral("PiHao"));
            if (!found.Code.isEmpty()) {
                if (!mstrPosCode.isEmpty())
                    found.PosCode = mstrPosCode;
                mWin.InsertMtl(found);
            } else {
                scanReport(QStringLiteral("批号[") + text + QStringLiteral("]没有入库记录！"));
            }
        } else if (text.size() == 10 || text.size() == 11) {
            mstrPosCode = text.left(10);
        }
        txtBarCode->clear();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByPiHao"), {}, 0, QString::fromUtf8(e.what()));
    }
}
