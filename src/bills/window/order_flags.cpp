// The audit, execution and reference flags of the bill shown.

#include "bills/window/dlg_order.h"

#include "bills/engine/order_store.h"
#include "bills/window/order_window_hooks.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include <exception>

void dlgOrder::ProcAudit(int lngCheckFlag)
{
    try {
        if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 5) || !mOrder)
            return;
        if (lngCheckFlag == 1 && mOrder->CheckFlag == 1) {
            ui::MsgBox(QStringLiteral("已经审核不能再审核！"), ui::vbExclamation);
            return;
        }
        if (mOrder->ID == 0) {
            ui::MsgBox(QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！"), ui::vbExclamation);
            return;
        }
        if (lngCheckFlag == 0 && glngAuditSame == 1 && gstrUserName != mOrder->AuthMan) {
            ui::MsgBox(QStringLiteral("系统设置了单据审核和反审核必须是同一个人！该单据被[") + mOrder->AuthMan
                           + QStringLiteral("]审核，请联系[") + mOrder->AuthMan + QStringLiteral("反审]"),
                       ui::vbInformation);
            return;
        }
        const int oldFlag = mOrder->CheckFlag;
        const QString oldMan = mOrder->AuthMan, oldDate = mOrder->AuthDate;
        mOrder->CheckFlag = lngCheckFlag;
        if (lngCheckFlag == 1) {
            mOrder->AuthMan = gstrUserName;
            mOrder->AuthDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        } else {
            mOrder->AuthMan.clear();
            mOrder->AuthDate.clear();
        }
        if (!mdlJxc::EditOrder(*mOrder)) {
            // Nothing was stored: the bill keeps the flags it has in the database.
            mOrder->CheckFlag = oldFlag;
            mOrder->AuthMan = oldMan;
            mOrder->AuthDate = oldDate;
            ui::MsgBox(QStringLiteral("无法完成此操作"), ui::vbExclamation);
        } else if (lngCheckFlag == 1) {
            showFlag(QStringLiteral("已审核"));
            if (mlngOrderType >= 10) {
                ui::MsgBox(QStringLiteral("单据审核成功！"), ui::vbInformation);
            } else if (mOrder->YUSFK > 0
                       && OrderWindowHooks::BuildPrePayOrder(*mOrder, dtpDate->date().toString(QStringLiteral("yyyy-MM-dd")))) {
                ui::MsgBox(QStringLiteral("单据审核成功,自动产生了一张预收付款单，请注意查看！"), ui::vbExclamation);
            }
            LockOrderUI(true);
        } else {
            LockOrderUI(false);
            showFlag(QStringLiteral("未审核"));
            ui::MsgBox(QStringLiteral("单据反审核成功！"), ui::vbInformation);
        }
        Button(QStringLiteral("Audit"))->setText(mOrder->CheckFlag != 0 ? gstrUnAuditCaption : gstrAuditCaption);
        UpdateFlagLabel();
        txtAuthMan->setText(mOrder->AuthMan);
        txtAuthDate->setText(mOrder->AuthDate);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAudit"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

// One of the execution and reference flags: refused forward when already set and on a bill never
// stored; a failed write keeps the flag the bill had. True when the flag was written.
bool dlgOrder::writeFlag(int clsOrder::*flag, int value, const QString &already, const QString &forward,
                         const QString &back)
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 6) || !mOrder)
        return false;
    if (value == 1 && (*mOrder).*flag == 1) {
        ui::MsgBox(already, ui::vbExclamation);
        return false;
    }
    if (mOrder->ID == 0) {
        ui::MsgBox(QStringLiteral("当前单据还未保存到数据库中，或者还未选择单据！请先保存当前单据或重新选择单据！"), ui::vbExclamation);
        return false;
    }
    const int old = (*mOrder).*flag;
    (*mOrder).*flag = value;
    if (!mdlJxc::EditOrder(*mOrder)) {
        (*mOrder).*flag = old;
        ui::MsgBox(QStringLiteral("无法完成此操作"), ui::vbExclamation);
        return false;
    }
    ui::MsgBox(value == 1 ? forward : back, ui::vbInformation);
    if (value == 1)
        LockOrderUI(true);
    return true;
}

void dlgOrder::ProcExec(int lngFlagE)
{
    try {
        writeFlag(&clsOrder::FlagE, lngFlagE, QStringLiteral("已经执行不能再执行！"), QStringLiteral("单据执行成功！"),
                  QStringLiteral("单据反执行成功！"));
        UpdateFlagLabel();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcExec"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::ProcExecF(int lngFlagF)
{
    try {
        if (writeFlag(&clsOrder::FlagF, lngFlagF, QStringLiteral("已经引用不能再引用！"), QStringLiteral("单据引用成功！"),
                      QStringLiteral("单据反引用成功！")))
            lblFlagF->setText(lngFlagF == 1 ? QStringLiteral("已被引用") : QStringLiteral("未引用"));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcExecF"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}
