// The manual input row and the lists of unique barcodes: each code of a list becomes one line of
// the goods in the manual row (receipts) or of the stored receipt line that carries it (issues),
// after checking that it is received once and issued only while in stock. Refused codes go to a
// log file that is opened for the user.

#include "bills/window/order_sources.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_kind.h"

#include "bills/linegrid/line_grid.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "goods/goods_lookups.h"
#include "grid/grid_sum_rows.h"
#include "import/dlg_imp_data.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>

#include <exception>

void OrderSources::optInputMode_Click(int index)
{
    for (int i = 0; i < 2; ++i)
        frameInput[i]->setVisible(i == index);
}

void OrderSources::InsertMtlByInput()
{
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(txtCLCode->text().trimmed(), mHost.Kind().BusinessType, QString());
    if (goods.Code.isEmpty()) {
        scanReport(QStringLiteral("商品编码[") + txtCLCode->text() + QStringLiteral("]没有对应的商品！"));
        return;
    }
    goods.SetAmount(vb::Val(txtAmount->text()));
    const double price = vb::Val(txtPrice->text());
    goods.SetOriginPrice(price);
    if (mHost.Kind().InOutType == 1 || mHost.Kind().InOutType == 0)
        goods.CostPrice = price;
    else
        goods.SalePrice = price;
    goods.UpdatePrice(price);
    mWin.InsertMtl(goods);
    txtCLCode->clear();
    txtCLCode->setFocus();
}

void OrderSources::ProcImpBarCodeList()
{
    try {
        auto *dialog = new dlgImpData(&mWin);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->InitEx(&mWin, mWin.grdPage, mHost.Kind().ChildGridType, mHost.State().tableProp, mWin.Order() ? int(mWin.Order()->ID) : 0, QStringLiteral("BarCode"),
                       [this](FlexGrid &rows) { GridImpMtlByBarCode(rows); });
        dialog->show();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcImpBarCodeList"), {}, 0, QString::fromUtf8(e.what()));
    }
}

bool OrderSources::GridImpMtlByBarCode(FlexGrid &grdSrc)
{
    try {
        clsMtl model;
        if (mHost.Kind().InOutType == 1 || mHost.Kind().InOutType == 0) {
            const QString code = txtCLCode->text().trimmed();
            model = code.isEmpty() ? clsMtl() : mdlMtl::GetMtlFromDBByCode(code, mHost.Kind().BusinessType, mWin.Order() ? mWin.Order()->Customer : QString());
            if (model.Code.isEmpty()) {
                ui::MsgBox(QStringLiteral("请先选择商品，再扫描条码！"), ui::vbExclamation);
                return false;
            }
            model.SetAmount(vb::Val(txtAmount->text()));
        }
        const double price = vb::Val(txtPrice->text());
        if (price != 0)
            model.UpdatePrice(price);
        const int codeCol = grdSrc.ColIndex(u"BarCode");
        const int selected = grdSrc.SelectedRows();
        if (selected == 0)
            return true;
        QString log;
        int count = 0;
        const auto onBill = [&](const QString &code) {
            for (int r = mWin.grdPage->FixedRows(); r < mWin.grdPage->Rows(); ++r)
                if (auto m = mWin.grdPage->RowObject<clsMtl>(r); m && m->BarCode == code)
                    return true;
            return false;
        };
        for (int i = 0; i < selected; ++i) {
            const int row = grdSrc.SelectedRow(i);
            if (row < grdSrc.FixedRows())
                continue;
            clsMtl line = model.Clone();
            const QString code = codeCol >= 0 ? grdSrc.TextMatrix(row, codeCol).trimmed() : QString();
            if (code.isEmpty()) {
                log += QStringLiteral("行号[%1]条码为空！\r\n").arg(row);
                continue;
            }
            if (onBill(code)
                || (mHost.Kind().InOutType == 1 && mdlMtl::GetSumAmountByBarCode(code, mHost.State().tableProp, 1) > 0)) {
                log += QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！\r\n");
                continue;
            }
            if (mHost.Kind().InOutType == -1) {
                line = mdlMtl::GetMtlFromDBByBarCode(code, mHost.State().tableProp);
                if (line.Code.isEmpty()) {
                    log += QStringLiteral("条码") + code + QStringLiteral("还未入库，请先做入库操作，再出库!\r\n");
                    continue;
                }
                if (mdlMtl::GetSumAmountByBarCodeEx(code, mHost.State().tableProp) < 1) {
                    log += QStringLiteral("条码") + code + QStringLiteral("已经扫描出库或者还未扫描入库！\r\n");
                    continue;
                }
                // A new line of this bill from the stored one, not that line itself.
                line.ID = -1;
                line.RelBillCode.clear();
                line.AmountExec = 0;
                if (price != 0)
                    line.UpdatePrice(price);
            }
            line.BarCode = code;
            if (mWin.Order())
                line.BillCode = mWin.Order()->Code;
            line.ID = -1;
            mdlMtl::AttachLine(mWin.grdPage->Model(), std::make_shared<clsMtl>(line), nextLineRow(), true);
            grdSrc.SetTextMatrix(row, 0, QString::number(row));
            ++count;
            ui::DoEvents();
        }
        mWin.CalcOrderMtlPrice();
        mHost.State().changed = mHost.State().changed || count > 0;
        // The log of refused codes, written also when empty, opened when not.
        const QString path = QDir(gstrDftPathLog).filePath(
            QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd_HHmmss")) + QStringLiteral(".txt"));
        mdlFile::WriteTextFile(log, path, false);
        if (!log.isEmpty())
            ui::ShellOpen(path);
        ui::MsgBox(QStringLiteral("成功导入%1条记录!").arg(count), ui::vbInformation);
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("GridImpMtlByBarCode"), {}, 0, QString::fromUtf8(e.what()));
        return false;
    }
}
