// The manual input row and the lists of unique barcodes: each code of a list becomes one line of
// the goods in the manual row (receipts) or of the stored receipt line that carries it (issues),
// after checking that it is received once and issued only while in stock. Refused codes go to a
// log file that is opened for the user.

#include "bills/window/order_sources.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_goods_taking.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_editor.h"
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

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>

#include <exception>

// An index other than 0 or 1 hides both frames.
void OrderSources::optInputMode_Click(int index)
{
    for (int i = 0; i < 2; ++i)
        frameInput[i]->setVisible(i == index);
}

void OrderSources::InsertMtlByInput()
{
    try {
        const OrderGoodsTaking taking(mWin, mHost);
        if (!taking.Ready())
            return;
        // Stays -1 unless the editor reports the line it took the goods on; Show gets it to place
        // the grid.
        int row = -1;
        const BillEditResult taken =
            mWin.Editor().TakeTypedGoods(txtCLCode->text(), vb::Val(txtAmount->text()), vb::Val(txtPrice->text()),
                                         cmbUnit->currentText(), taking.NewLinePlace(true), &row);
        // On a refusal the typed texts stay in the row, so the user can correct them instead of
        // typing them again.
        if (!taking.Show(taken, row)) {
            scanReport(taken.Notice.Text);
            return;
        }
        // Amount and price are kept for the next goods; only what belongs to this code is emptied,
        // and the focus returns to the code field.
        txtCLCode->clear();
        txtCLName->clear();
        cmbUnit->setEditText(QString());
        txtCLCode->setFocus();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByInput"), txtCLCode->text(), 0, QString::fromUtf8(e.what()));
    }
}

void OrderSources::ProcImpBarCodeList()
{
    try {
        auto *dialog = new dlgImpData(&mWin);
        // The dialog is shown without waiting, so it outlives this call and frees itself on close.
        // Its callback holds `this`, which must therefore still exist whenever rows are handed
        // over.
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
        // For these two kinds the typed goods apply to the whole list, so they are looked up once
        // before a row is read. For other kinds `model` goes to the editor empty.
        if (mHost.Kind().InOutType == 1 || mHost.Kind().InOutType == 0) {
            const QString code = txtCLCode->text().trimmed();
            model = code.isEmpty() ? clsMtl() : mdlMtl::GetMtlFromDBByCode(code, mHost.Kind().BusinessType, mWin.Order() ? mWin.Order()->Customer : QString());
            // Catches both an empty code field and a code for which the lookup found no goods.
            if (model.Code.isEmpty()) {
                ui::MsgBox(QStringLiteral("请先选择商品，再扫描条码！"), ui::vbExclamation);
                return false;
            }
            model.SetAmount(vb::Val(txtAmount->text()));
        }
        const int codeCol = grdSrc.ColIndex(u"BarCode");
        const int selected = grdSrc.SelectedRows();
        // Nothing selected counts as success, with no message and no log file.
        if (selected == 0)
            return true;
        QString log;
        QStringList codes;
        QList<int> rows;
        for (int i = 0; i < selected; ++i) {
            const int row = grdSrc.SelectedRow(i);
            // Header rows can be part of the selection and carry no code.
            if (row < grdSrc.FixedRows())
                continue;
            // If the list has no BarCode column, each selected row reads as empty and is logged as
            // such.
            const QString code = codeCol >= 0 ? grdSrc.TextMatrix(row, codeCol).trimmed() : QString();
            if (code.isEmpty()) {
                // The number is the grid's own row index: with one header row, the first code row
                // is logged as 1, the same number that column 0 gets below.
                log += QStringLiteral("行号[%1]条码为空！\r\n").arg(row);
                continue;
            }
            codes << code;
            // Only rows whose code went to the editor are remembered, so blank ones are not
            // renumbered.
            rows << row;
        }
        // The editor takes the codes by its rules; the grid then shows its lines again.
        QStringList refused;
        int count = 0;
        const OrderGoodsTaking taking(mWin, mHost);
        if (taking.Ready()) {
            const BillEditResult taken =
                mWin.Editor().TakeUniqueBarCodes(codes, model, vb::Val(txtPrice->text()), refused, count);
            // A refusal of the list as a whole ends the import here, before a log is written;
            // codes refused singly come back in `refused` with their reasons instead.
            if (!taken.Done) {
                mHost.Tell(taken);
                return false;
            }
            // Line indexes start at 0: if the document has 5 lines after the import, 4 is passed,
            // its last line. With no code taken, -1 names no line.
            taking.Show(taken, count > 0 ? mWin.Editor().Document().LineCount() - 1 : -1);
        }
        for (const QString &reason : std::as_const(refused))
            log += reason + QStringLiteral("\r\n");
        // The list's rows number themselves again.
        for (const int row : std::as_const(rows))
            grdSrc.SetTextMatrix(row, 0, QString::number(row));
        // The log of refused codes, written also when empty, opened when not.
        const QString path = QDir(gstrDftPathLog).filePath(
            QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd_HHmmss")) + QStringLiteral(".txt"));
        // The name is exact to the second, so two imports within the same second share one path.
        mdlFile::WriteTextFile(log, path, false);
        if (!log.isEmpty())
            ui::ShellOpen(path);
        // `count` covers only the codes the editor took; blank and refused ones are found in the
        // log.
        ui::MsgBox(QStringLiteral("成功导入%1条记录!").arg(count), ui::vbInformation);
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("GridImpMtlByBarCode"), {}, 0, QString::fromUtf8(e.what()));
        return false;
    }
}
