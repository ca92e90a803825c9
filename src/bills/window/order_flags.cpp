// The audit, execution and reference flags of the bill shown.

#include "bills/window/dlg_order.h"

#include "bills/engine/order_store.h"
#include "bills/form/bill_audit.h"
#include "bills/window/order_window_hooks.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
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
        // The engine refuses what cannot be audited (audited already, never saved, another user's
        // reverse under "AuditSame") and writes the flag and, for an order with an advance, its
        // receipt or payment bill in one transaction; a refused or failed audit leaves the bill.
        const BillPosting::AuditResult result =
            BillPosting::Audit(*mOrder, lngCheckFlag, dtpDate->date().toString(QStringLiteral("yyyy-MM-dd")));
        if (!result.Notice.Text.isEmpty())
            ui::MsgBox(result.Notice.Text, result.Notice.Style);
        if (!result.Done)
            return;
        showFlag(lngCheckFlag == 1 ? QStringLiteral("已审核") : QStringLiteral("未审核"));
        LockOrderUI(lngCheckFlag == 1);
        Button(QStringLiteral("Audit"))->setText(mOrder->CheckFlag != 0 ? gstrUnAuditCaption : gstrAuditCaption);
        UpdateFlagLabel();
        txtAuthMan->setText(mOrder->AuthMan);
        txtAuthDate->setText(mOrder->AuthDate);
        showUnpaid(*mOrder);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAudit"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

QString dlgOrder::staleRefusal() const
{
    const QString text = gDbData ? gDbData->LastError() : QString();
    return mdlVersion::IsRefusal(text) ? text : QString();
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
        const QString stale = staleRefusal();
        ui::MsgBox(stale.isEmpty() ? QStringLiteral("无法完成此操作") : stale, ui::vbExclamation);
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
