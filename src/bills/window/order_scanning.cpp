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
#include "bills/window/order_goods_taking.h"

#include "bills/sources/scan_codes.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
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
        const OrderGoodsTaking taking(mWin, mHost);
        if (!taking.Ready())
            return false;
        int row = -1;
        const BillEditResult taken = mWin.Editor().TakeScanned(code, quantity, &row, taking.NewLinePlace(true));
        if (!taking.Show(taken, row)) {
            if (!taken.Notice.Text.isEmpty())
                scanReport(taken.Notice.Text);
            return false;
        }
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
            const OrderGoodsTaking taking(mWin, mHost);
            if (taking.Ready()) {
                int row = -1;
                const BillEditResult taken = mWin.Editor().TakeBatch(text, mstrPosCode, taking.NewLinePlace(true), &row);
                // A batch on the bill already: the box keeps the text.
                if (!taken.Done && taken.Notice.Text.isEmpty())
                    return;
                if (!taking.Show(taken, row))
                    scanReport(taken.Notice.Text);
            }
        } else if (text.size() == 10 || text.size() == 11) {
            mstrPosCode = text.left(10);
        }
        txtBarCode->clear();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByPiHao"), {}, 0, QString::fromUtf8(e.what()));
    }
}
