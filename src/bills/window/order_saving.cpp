// Starting, saving, deleting and voiding a bill from the bill window, with the header and line
// checks that come first. The window checks and collects; the posting engine stores the bill,
// its lines, stock, cost, source bills and partner totals in one transaction.

#include "bills/window/dlg_order.h"

#include "bills/engine/engine_run.h"
#include "bills/engine/order_header_fields.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/form/bill_posting.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/form/line_stock_check.h"
#include "bills/form/stored_bills.h"
#include "bills/model/bill_lines.h"
#include "bills/linegrid/line_grid.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/window/order_controls.h"
#include "bills/window/order_window_hooks.h"
#include "core/error_log.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "users/right_check.h"

#include <QAction>
#include <QColor>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include <exception>

void dlgOrder::startNewBill()
{
    mOrder = std::make_shared<clsOrder>();
    mOrder->SetOrderType(mlngOrderType);
    mOrder->OperType = 2;
    mlngOperType = 2;
    {
        const bool was = mblnLoaded;
        mblnLoaded = false;
        mdlMachine::ClearFormInput(this);
        mblnLoaded = was;
    }
    mOrder->Code = mdlSystem::GetOrderCode(mlngOrderType, mstrPreCode, mstrFormat, QString());
    mOrder->BillMan = gstrUserName;
    mOrder->Branch = QStringLiteral("0");
    mOrder->BillDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    mOrder->InOutType = mlngInOutType;
    mOrder->EmpMan = gstrUserName;
}

void dlgOrder::ProcOrder(int lngOperType, bool blnCheck)
{
    try {
        const int right = lngOperType == 9 ? 4 : lngOperType;
        if (mdlSystem::IsOperDeniedMsg(mlngMsgID, right))
            return;
        switch (lngOperType) {
        case 2: {
            if (mOrder && !mOrder->Code.isEmpty() && !mdlJxc::IsExistOrder(*mOrder))
                return; // a new bill is in progress already
            if (mblnChanged
                && ui::MsgBox(QStringLiteral("单据已经改变，是否保存当前单据?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
                ProcSaveOrder(false);
            startNewBill();
            grdPage->SetRows(grdPage->FixedRows());
            LoadUIFromOrder(mOrder.get());
            showFlag(QStringLiteral("未审核"));
            grdPage->SetRows(grdPage->FixedRows());
            if (mlngGridTypeC != 0)
                addEmptyLine();
            mblnChanged = false;
            FillOperMenu();
            return;
        }
        case 3: {
            if (!mOrder) {
                ui::MsgBox(QStringLiteral("还未选定单据修改，请先选择！"), ui::vbExclamation);
                return;
            }
            mlngOperType = 3;
            mOrder->OperType = 3;
            QString text;
            if (IsHasYY(text)) {
                ui::MsgBox(QStringLiteral("该单据已被引用，无法修改或删除！") + QStringLiteral("\n") + text, ui::vbExclamation);
                mblnChanged = false;
                return;
            }
            if (mOrder->CheckFlag == 1) {
                ui::MsgBox(QStringLiteral("该单据已被审核，无法修改或删除，请先反审！") + QStringLiteral("\n"), ui::vbExclamation);
                return;
            }
            if (mOrder->FlagE > 0) {
                ui::MsgBox(QStringLiteral("该单据已经执行，无法修改或删除，请先点击【操作】-【反执行】！") + QStringLiteral("\n"),
                           ui::vbExclamation);
                return;
            }
            // The edit runs the same checks as Save: whatever they refuse stores nothing.
            if (blnCheck && !checkBeforeSave())
                return;
            QString why;
            if (storeBill(*mOrder, 3, why)) {
                showUnpaid(*mOrder);
                ui::MsgBox(QStringLiteral("保存或修改单据成功！"), ui::vbInformation);
            } else
                ui::MsgBox(QStringLiteral("保存失败") + QStringLiteral("\n") + why, ui::vbExclamation);
            mblnChanged = false;
            return;
        }
        case 4: {
            if (!mOrder) {
                ui::MsgBox(QStringLiteral("还未选定单据删除，请先选择！"), ui::vbExclamation);
                return;
            }
            mOrder->OperType = 4;
            if (!mdlJxc::IsExistOrder(*mOrder)) {
                ui::MsgBox(QStringLiteral("单据还未增加到数据库，无法删除！"), ui::vbExclamation);
                return;
            }
            QString text;
            if (IsHasYY(text)) {
                ui::MsgBox(QStringLiteral("该单据已被引用，无法修改或删除！") + QStringLiteral("\n") + text, ui::vbExclamation);
                return;
            }
            if (mOrder->CheckFlag == 1) {
                ui::MsgBox(QStringLiteral("该单据已被审核，无法修改或删除，请先反审！") + QStringLiteral("\n"), ui::vbExclamation);
                return;
            }
            if (mOrder->FlagE >= 1) {
                ui::MsgBox(QStringLiteral("该单据已经执行，无法修改或删除，请先反执行！") + QStringLiteral("\n"), ui::vbExclamation);
                return;
            }
            if (ui::MsgBox(QStringLiteral("确实要删除单据【编号=") + mOrder->Code + QStringLiteral("】的单据吗？"),
                           ui::vbYesNo | ui::vbQuestion)
                != ui::vbYes)
                return;
            QString why;
            if (!BillPosting::DeleteStoredBill(*mOrder, why)) {
                ui::MsgBox(QStringLiteral("删除失败") + QStringLiteral("\n") + why, ui::vbExclamation);
                return;
            }
            {
                const bool was = mblnLoaded;
                mblnLoaded = false;
                mdlMachine::ClearFormInput(this);
                mblnLoaded = was;
            }
            grdPage->SetRows(grdPage->FixedRows());
            mblnChanged = false;
            mOrder.reset();
            FindOrder(2);
            return;
        }
        case 9: {
            if (!mOrder) {
                ui::MsgBox(QStringLiteral("还未选定单据修改，请先选择！"), ui::vbExclamation);
                return;
            }
            if (!mdlJxc::IsExistOrder(*mOrder)) {
                ui::MsgBox(QStringLiteral("单据还未增加到数据库，无法作废！"), ui::vbExclamation);
                return;
            }
            QString text;
            if (IsHasYY(text)) {
                ui::MsgBox(QStringLiteral("该单据已被引用，无法作废！") + QStringLiteral("\n") + text, ui::vbExclamation);
                return;
            }
            if (ui::MsgBox(QStringLiteral("单据作废后将无法恢复，确实要作废单据【编号=") + mOrder->Code
                               + QStringLiteral("】的单据吗？"),
                           ui::vbYesNo | ui::vbQuestion)
                != ui::vbYes)
                return;
            mOrder->OperType = 9;
            QString why;
            const bool done = BillPosting::VoidStoredBill(*mOrder, why);
            mblnChanged = false;
            if (!done) {
                ui::MsgBox(QStringLiteral("作废失败") + QStringLiteral("\n") + why, ui::vbExclamation);
                return;
            }
            mOrder->FlagE = -1;
            showFlag(QStringLiteral("作废"), true);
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
    ui::WaitCursor wait;
    try {
        if (!mOrder)
            return false;
        if (mOrder->CheckFlag == 1) {
            ui::MsgBox(QStringLiteral("单据已经审核过，不能修改!"), ui::vbInformation);
            return false;
        }
        if (!checkBeforeSave())
            return false;
        if (mdlJxc::IsExistOrder(*mOrder)) {
            ProcOrder(3, false);
        } else {
            QString why;
            if (!storeBill(*mOrder, 2, why)) {
                ui::MsgBox(QStringLiteral("保存失败") + QStringLiteral("\n") + why, ui::vbExclamation);
                return false;
            }
            // The number is taken inside the save; the stored one shows.
            txtCode->setText(mOrder->Code);
            showUnpaid(*mOrder);
            mlngOrderID = mOrder->ID;
            mOrderOld = std::make_shared<clsOrder>(mOrder->Clone());
            ui::MsgBox(QStringLiteral("已经成功保存到数据库中!"), ui::vbInformation);
            mblnSaved = true;
            mblnChanged = false;
            mlngOperType = 3;
            FillOperMenu();
        }
        if (blnNewAfter)
            ProcOrder(2, true);
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcSaveOrder"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
    return false;
}

// The checks of a save, in order: the header, a bill with a line grid but no line, the goods
// lines (quantities and stock), the balance of a voucher and the required header fields. The
// first that refuses has said why.
bool dlgOrder::checkBeforeSave()
{
    if (!IsValidOrderHead(*mOrder))
        return false;
    if (mlngGridTypeC > 0) {
        // Rows without goods code and name are no lines.
        bool any = false;
        for (int r = grdPage->FixedRows(); r < grdPage->Rows() && !any; ++r) {
            const int code = grdPage->ColIndex(u"CLCode");
            const int name = grdPage->ColIndex(u"CLName");
            any = (code > 0 && !grdPage->TextMatrix(r, code).trimmed().isEmpty())
                  || (name > 0 && !grdPage->TextMatrix(r, name).trimmed().isEmpty())
                  || (code <= 0 && name <= 0);
        }
        if (!any) {
            ui::MsgBox(QStringLiteral("单据没有数据，将无法保存！"), ui::vbExclamation);
            return false;
        }
    }
    if (mlngPropType == 1 && !IsValidMtl())
        return false;
    if (mlngPropType == 4 && mlngOrderType == 5101) {
        double debit = 0, credit = 0;
        const int d = grdPage->ColIndex(u"DebitMoney"), c = grdPage->ColIndex(u"CreditMoney");
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
            if (d > 0)
                debit += vb::Val(grdPage->TextMatrix(r, d));
            if (c > 0)
                credit += vb::Val(grdPage->TextMatrix(r, c));
        }
        if (vb::Round(debit, 4) != vb::Round(credit, 4)) {
            ui::MsgBox(QStringLiteral("借贷不平衡，请重新输入借方或者贷方金额！"), ui::vbExclamation);
            return false;
        }
    }
    if (mCtrlItems && !mdlControl::IsValidData(*mCtrlItems))
        return false;
    return true;
}

bool dlgOrder::storeBill(clsOrder &order, int mode, QString &why)
{
    if (mdlJxc::PostsGoodsLines(mlngOrderType)) {
        const MtlLines lines = mdlMtl::TidyGridLines(grdPage->Model());
        mdlJxc::AntiCodeRows codes;
        bool withCodes = false;
        if (!codeRowsToSave(codes, withCodes, why))
            return false;
        if (!BillPosting::SaveBill(order, mode, lines, &why, withCodes ? &codes : nullptr))
            return false;
        mblnCKChanged = false;
        // The lines now carry their stored IDs, order numbers and costs.
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
            grdPage->SetTextMatrix(r, 0, QString::number(r - grdPage->FixedRows() + 1));
        return true;
    }
    // Receipts, payments, fee, bank and voucher bills: header, lines, the money on the bills the
    // lines settle and the partner's totals are one save in the engine.
    if ((mlngOrderType > 60 && (mlngOrderType < 4701 || mlngOrderType > 4704)) || mlngOrderType == 5101)
        return BillPosting::SaveFeeBill(order, mode, mdlLineGrid::LinesOfGrid(grdPage->Model()), &why);
    // Other bills without goods lines: the header and the kind's own lines in one transaction.
    const bool ok = mdlJxc::RunInTransaction(QStringLiteral("SaveProp"), QStringLiteral("cOrder"), [&](DbTool &) {
        const bool stored = mode == 2 ? mdlJxc::AddOrder(order) : mdlJxc::EditOrder(order);
        if (!stored)
            throw mdlJxc::AlreadyLogged{};
        if (mlngGridTypeC != 0 && !OrderWindowHooks::SaveOtherLines(order, *grdPage, why))
            throw mdlJxc::AlreadyLogged{};
    });
    if (!ok && why.isEmpty() && gDbData)
        why = gDbData->LastError();
    return ok;
}

bool dlgOrder::IsValidOrderHead(clsOrder &order)
{
    if (mlngPropType == 1)
        CalcOrderMtlPrice();
    order.SetOrderType(mlngOrderType);
    order.InOutType = mlngInOutType;
    if (txtCode->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("单据号为空无法保存，可能是因为网络不畅通导致！"));
        return false;
    }
    order.Code = txtCode->text();
    if (order.ID == 0)
        order.BillDate = dtpDate->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    order.ObjID = mlngObjID;
    if (order.Agio == 0)
        order.Agio = 1;
    order.BillMan = gstrUserName;
    order.Branch = QStringLiteral("0");
    order.OrderCaption = mstrCaption;
    if (order.AuthStatus.isEmpty())
        order.AuthStatus = QStringLiteral("未提交/未通过");
    const bool ok = mdlJxc::SerialOrderControlsSave(mCtrlItems.get(), &order) || !mCtrlItems;
    if (mCtrlItems && mCtrlItems->GetItem(QStringLiteral("RealSFMoney")))
        order.RealSFMoney = order.TotalPrice * (order.Agio == 0 ? 1 : order.Agio);
    if (ok && order.TotalPrice == 0) {
        if (mlngOrderType == 71) {
            ui::MsgBox(QStringLiteral("付款金额不能为零！"), ui::vbExclamation);
            return false;
        }
        if (mlngOrderType == 81) {
            ui::MsgBox(QStringLiteral("收款金额不能为零！"), ui::vbExclamation);
            return false;
        }
    }
    return ok;
}

bool dlgOrder::IsValidMtl()
{
    bool result = false;
    try {
        const int type = mlngOrderType;
        if (!(type > 10 && type < 60) || type == 56 || type == 58)
            return true;
        const int code = grdPage->ColIndex(u"CLCode");
        const int name = grdPage->ColIndex(u"CLName");
        const int amount = grdPage->ColIndex(u"Amount");
        for (int r = grdPage->Rows() - 1; r >= grdPage->FixedRows(); --r) {
            // A layout without goods code or name columns names the goods through the row's line.
            const auto rowLine = grdPage->RowObject<clsMtl>(r);
            const QString c = code > 0 ? grdPage->TextMatrix(r, code).trimmed() : rowLine ? rowLine->Code : QString();
            const QString n = name > 0 ? grdPage->TextMatrix(r, name).trimmed() : rowLine ? rowLine->name : QString();
            if (!c.isEmpty() && amount > 0 && vb::Val(grdPage->TextMatrix(r, amount)) == 0) {
                ui::MsgBox(QStringLiteral("商品[") + c + QStringLiteral("]数量为0,请输入数量或者删除！"), ui::vbExclamation);
                grdPage->SetRow(r);
                return glngAutoCKTip == 0;
            }
            if (c.isEmpty() && n.isEmpty())
                grdPage->RemoveItem(r);
        }
        const QColor outOfLimits(250, 139, 181);
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
            const auto line = mdlMtl::RowLine(grdPage->Model(), r);
            line->BillCode = mOrder->Code;
            const bool passed = BillPosting::LineStockPasses(*mOrder, *line);
            if (line->KCFlag != 0)
                grdPage->SetCell(flex::CellBackColor, r, 1, r, grdPage->Cols() - 1, outOfLimits);
            if (!passed)
                return glngAutoCKTip == 0;
        }
        result = true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("IsValidMtl"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
        return glngAutoCKTip == 0;
    }
    return result;
}

bool dlgOrder::IsHasYY(QString &text)
{
    return mOrder && OrderWindowHooks::IsHasYY(*mOrder, text);
}
