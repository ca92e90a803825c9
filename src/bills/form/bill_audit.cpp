/*
 * Checks whether the audit or its reversal is allowed, then writes the flag in an attempt that is
 * repeated while it reports Retry, up to kAttempts rounds. Each round locks the bill, saves its
 * header and, when an order with an advance is audited, builds the advance bill. `order` is
 * changed in place, so a copy taken beforehand is put back before each round and after a failure.
 * A reversal leaves an existing advance bill alone; the next audit that makes one replaces it.
 */
#include "bills/form/bill_audit.h"

#include "bills/engine/order_store.h"
#include "bills/form/advance_bills.h"
#include "bills/form/posting_attempt.h"
#include "bills/model/cls_order.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

namespace BillPosting {

using namespace detail;

namespace {

AuditResult say(const QString &text, int style, bool done = false)
{
    AuditResult result;
    result.Done = done;
    result.Notice.Text = text;
    result.Notice.Style = style;
    return result;
}

// The audit on `connection`; none (no account set open) refuses once the bill has been checked.
AuditResult audit(DbTool *connection, clsOrder &order, int checkFlag, const QString &dateText)
{
    const bool auditing = checkFlag == 1;
    if (auditing && order.CheckFlag == 1)
        return say(QStringLiteral("已经审核不能再审核！"), ui::vbExclamation);
    if (order.ID == 0)
        return say(QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！"), ui::vbExclamation);
    // With "AllowSameMakeOrder" off a bill needs a second pair of eyes: its maker may not audit it.
    if (auditing && glngAllowSameMakeOrder != 1 && !order.BillMan.isEmpty() && gstrUserName == order.BillMan)
        return say(QStringLiteral("系统设置了单据制单和审核不能是同一个人！该单据由[") + order.BillMan
                       + QStringLiteral("]制单，请由其他人审核"),
                   ui::vbInformation);
    // Compares with the auditor the bill still holds, so it must run before AuthMan is overwritten
    // below.
    if (!auditing && glngAuditSame == 1 && gstrUserName != order.AuthMan)
        return say(QStringLiteral("系统设置了单据审核和反审核必须是同一个人！该单据被[") + order.AuthMan
                       + QStringLiteral("]审核，请联系[") + order.AuthMan + QStringLiteral("反审]"),
                   ui::vbInformation);
    if (!connection)
        return say(QStringLiteral("无法完成此操作"), ui::vbExclamation);

    DbTool &db = *connection;
    const clsOrder before = order;
    QString why;
    QString advanceCode;
    bool made = false;
    Outcome outcome = Outcome::Failed;
    for (int round = 1; round <= kAttempts; ++round) {
        // A round that was rolled back may leave values in `order` that were never stored, so each
        // round starts from the copy.
        order = before;
        order.CheckFlag = checkFlag;
        order.AuthMan = auditing ? gstrUserName : QString();
        order.AuthDate = auditing ? vb::DateTimeText(vb::Clock::Now()) : QString();
        made = false;
        outcome = attempt(db, why, [&](QString &err) -> bool {
            if (!step(db, lockBill(db, order), QStringLiteral("锁定单据"), err)
                || !step(db, mdlJxc::EditOrder(db, order), QStringLiteral("保存单据表头"), err))
                return false;
            if (!auditing || order.OrderType() >= 10 || order.YUSFK <= 0)
                return true;
            clsOrder advance;
            QString failure;
            const auto result = mdlJxc::BuildPrePayOrder(db, order, dateText, &advance, &failure);
            // Returning false fails the whole attempt, so the flag just saved is undone together
            // with a half-made advance bill.
            if (result == mdlJxc::PrePayOutcome::Failed) {
                err = failure;
                return false;
            }
            // NotMade is no failure: an order type below 10 other than 1 or 2 gets its flag but no
            // advance bill.
            made = result == mdlJxc::PrePayOutcome::Made;
            advanceCode = made ? advance.Code : QString();
            return true;
        });
        if (outcome != Outcome::Retry)
            break;
    }
    // Also reached when the last permitted round still asked for a retry.
    if (outcome != Outcome::Done) {
        // Nothing was written: the window keeps showing the bill as it is stored.
        order = before;
        // Another workstation changed the bill since this window read it: the audit keeps off.
        if (mdlVersion::IsRefusal(why))
            return say(why, ui::vbExclamation);
        // The reason goes to the log only; the user gets a general message.
        mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("ProcAudit"), QStringLiteral("cOrder"),
                             VbErr::DbFailure, why);
        return say(QStringLiteral("无法完成此操作"), ui::vbExclamation);
    }
    // An order of a type below 10 audited without making an advance bill keeps an empty Notice:
    // Done is true, but there is nothing to show.
    AuditResult result;
    result.Done = true;
    if (!auditing) {
        result.Notice = {QStringLiteral("单据反审核成功！"), ui::vbInformation, {}};
    } else if (order.OrderType() >= 10) {
        result.Notice = {QStringLiteral("单据审核成功！"), ui::vbInformation, {}};
    } else if (made) {
        result.Notice = {QStringLiteral("单据审核成功,自动产生了一张预收付款单，请注意查看！"), ui::vbExclamation, {}};
        result.AdvanceCode = advanceCode;
    }
    return result;
}

} // namespace

AuditResult Audit(DbTool &db, clsOrder &order, int checkFlag, const QString &dateText)
{
    return audit(&db, order, checkFlag, dateText);
}

AuditResult Audit(clsOrder &order, int checkFlag, const QString &dateText)
{
    // The pointer may be null here, which audit answers with a refusal.
    return audit(gDbData.get(), order, checkFlag, dateText);
}

} // namespace BillPosting
