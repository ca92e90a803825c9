/*
 * Turns the advance on an order into a receipt or payment bill by a chain of steps on one
 * connection: delete the bills an earlier run made, number and store a new header, add its single
 * fee line, then move the partner's totals. A step that fails ends the chain at once, and nothing
 * here undoes the steps before it, so the caller must roll back.
 */
#include "bills/form/advance_bills.h"

#include "bills/engine/fee_lines.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_store.h"
#include "bills/engine/partner_totals.h"
#include "bills/form/bill_posting.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_order.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <QStringList>

namespace mdlJxc {

namespace {

// The advance bills an earlier audit of the order made.
bool earlierAdvanceBills(DbTool &db, int advanceType, const QString &orderCode, QStringList &codes)
{
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Code FROM JXC_SFB WHERE OrderType = ? AND OldCode = ? AND Code <> '' ORDER BY ID"),
        {advanceType, orderCode});
    if (!rs)
        return false;
    // All codes are collected before the first bill is deleted, so no delete runs while this
    // recordset is being walked.
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        codes << rs->Text(QStringLiteral("Code"));
    return true;
}

} // namespace

PrePayOutcome BuildPrePayOrder(const clsOrder &order, const QString &dateText, clsOrder *made, QString *why)
{
    if (gDbData)
        return BuildPrePayOrder(*gDbData, order, dateText, made, why);
    // The same test as in the overload below, so an order that needs no advance bill is not
    // reported as a failure merely because no account set is open.
    if ((order.OrderType() != 1 && order.OrderType() != 2) || order.YUSFK <= 0)
        return PrePayOutcome::NotMade;
    if (why)
        *why = QStringLiteral("没有打开账套");
    return PrePayOutcome::Failed;
}

PrePayOutcome BuildPrePayOrder(DbTool &db, const clsOrder &order, const QString &dateText, clsOrder *made,
                               QString *why)
{
    const auto failed = [&](const QString &text) {
        if (why)
            *why = text;
        return PrePayOutcome::Failed;
    };
    const int type = order.OrderType();
    if ((type != 1 && type != 2) || order.YUSFK <= 0)
        return PrePayOutcome::NotMade;
    const bool purchase = type == 1;
    const int advanceType = purchase ? 71 : 81;

    // An earlier advance bill of this order is replaced, not kept beside the new one.
    QStringList earlier;
    if (!earlierAdvanceBills(db, advanceType, order.Code, earlier))
        return failed(db.LastError());
    for (const QString &code : earlier) {
        // Only type and number are given: DeleteBill reads the stored bill and its lines itself
        // and undoes what those posted.
        clsOrder old;
        old.SetOrderType(advanceType);
        old.Code = code;
        QString message;
        if (!BillPosting::DeleteBill(db, old, &message))
            return failed(message);
    }

    int childGridType = 0, softId = 0, inOutType = 0, relGridType = 0;
    QString caption, preCode, format, parentPath, rptFileName;
    InitOrderInfoFor(db, advanceType, childGridType, caption, softId, inOutType, preCode, format, relGridType,
                     parentPath, rptFileName);

    clsOrder advance = order.Clone();
    advance.SetOrderType(advanceType);
    // The bill is of the receipt or payment kind, numbered and opened as such.
    advance.ObjID = advanceType;
    // With YUSFK at 500, both this total and the fee line's amount below are 500, whatever the
    // order itself comes to.
    advance.TotalPrice = order.YUSFK;
    advance.RealSFMoney = order.RealSFMoney;
    advance.OldCode = order.Code;
    if (purchase) {
        advance.OrderCaption = caption;
        advance.FKType = 1; // 预付款
        advance.Remark = QStringLiteral("采购订单[") + order.BillDate + QStringLiteral("]转预付款");
    } else {
        advance.OrderCaption = QStringLiteral("销售收款单");
        advance.SKType = 1;
        advance.Remark = QStringLiteral("销售订单[") + order.Code + QStringLiteral("]转预收款");
    }
    advance.Code = mdlSystem::GetOrderCode(db, advanceType, preCode, QString(), dateText);
    if (advance.Code.trimmed().isEmpty())
        return failed(QStringLiteral("无法取得预收付款单的单号"));
    if (!AddOrder(db, advance))
        return failed(db.LastError().isEmpty() ? QStringLiteral("保存预收付款单失败") : db.LastError());

    clsFee line;
    line.BCSFMoney = order.YUSFK;
    line.RelBillCode = order.Code;
    line.RelBillDate = order.BillDate;
    line.Remark = advance.Remark;
    // The line is filed under the number `advance` holds after AddOrder, so the header must be
    // stored first.
    if (!AddFee(db, advance.Code, line, advanceType, QStringLiteral("JXC_SFDetail")))
        return failed(db.LastError().isEmpty() ? QStringLiteral("保存预收付款明细失败") : db.LastError());
    // No former bill is passed: DeleteBill has already taken the earlier one out of the totals.
    if (!MoveCrmInfoByOrder(db, nullptr, &advance))
        return failed(db.LastError().isEmpty() ? QStringLiteral("重算往来单位合计失败") : db.LastError());
    // Filled in only once every step has succeeded; on failure the caller's object stays as it
    // was.
    if (made)
        *made = advance;
    return PrePayOutcome::Made;
}

} // namespace mdlJxc
