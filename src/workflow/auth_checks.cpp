/*
 * Decides, by record type, whether an asset record may be submitted or may receive the pass that
 * ends its flow. Both checks have the same shape: they build up a message, show it through `say`
 * and return false, while a type they do not name returns true at once. They only read, so a
 * caller can run them before it opens a transaction, as SaveAuthInfoOne does.
 */
#include "workflow/auth_checks.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <QStringList>

#include <cmath>

namespace mdlDoc {

namespace {

const QString kCR = QStringLiteral("\r");

} // namespace

bool CheckAuthSubmitData(DbTool &data, int gridType, const Recordset &record, ui::Feedback &say)
{
    // This type always asks, even when the figures agree, and the answer is the result. With SumP
    // 1000, Amount 10 and Price 99.5 the product is 995; the difference of 5 exceeds the tolerance
    // of 1, so the warning comes before the question. A SumP of 0 leaves no tolerance, so any
    // product other than 0 warns.
    if (gridType == 5101) {
        const double amount = record.Number(QStringLiteral("Amount"));
        const double price = record.Number(QStringLiteral("Price"));
        const double sum = record.Number(QStringLiteral("SumP"));
        QString message;
        if (sum * 0.001 < std::fabs(sum - amount * price))
            message = QStringLiteral("数量 * 单价 <> 金额 ,相差太大");
        message += QStringLiteral("请确认提交审核部门是否正确，数量 单价 金额 是否吻合，单击确定继续提交！");
        return say.Message(message, ui::vbOKCancel | ui::vbQuestion) == ui::vbOK;
    }
    QString message;
    if (gridType == 5301) {
        const qint64 id = qint64(record.Number(QStringLiteral("ID")));
        const QVariant rows = data.Scalar(QStringLiteral("SELECT COUNT(*) FROM Equip_MX WHERE ObjID = ?"), {id});
        // A count that cannot be read does not match either.
        if (!rows.isValid() || rows.toDouble() != record.Number(QStringLiteral("AmountDJ")))
            message = QStringLiteral("登记入库数量跟资产明细数量不一致，请检查确保生产的资产明细数量跟登记数量一致！");
    } else if (gridType == 5303) {
        // The tests below append to one message, so a record with several gaps hears of them all
        // in a single refusal.
        const QString incomplete = kCR + QStringLiteral("不能提交审核，请完善这些字段信息，再重新提交审批！");
        if (!record.HasField(QStringLiteral("AmountEx")) || record.Number(QStringLiteral("AmountEx")) < 1)
            message = QStringLiteral("出库数量必须大于0！ ") + incomplete;
        const QString in = record.Text(QStringLiteral("InCK"));
        if (in.isEmpty())
            message += QStringLiteral("做出库时候，转入仓库等字段不能为空！ ") + incomplete;
        if (record.Text(QStringLiteral("LYType")) == QStringLiteral("调拨出库") && in == record.Text(QStringLiteral("OutCK")))
            message += QStringLiteral("转入仓库不能跟转出仓库是同一个仓库，请重新选择转入仓库！");
    } else {
        return true;
    }
    // An empty message is the only sign that the 5301 and 5303 tests passed, so a new test has to
    // put text into it to refuse.
    if (message.isEmpty())
        return true;
    say.Message(message, ui::vbExclamation);
    return false;
}

bool CheckAuthEndFields(DbTool &sys, int gridType, const Recordset &record, ui::Feedback &say)
{
    QString message;
    if (gridType == 5101 || gridType == 5106) {
        message = QStringLiteral("资产编码[") + record.Text(QStringLiteral("Code")) + QStringLiteral("]名称[")
                  + record.Text(QStringLiteral("Name")) + QStringLiteral("]  ");
        // The message already starts with the asset's code and name, so its being empty cannot
        // mean success; this flag records whether a field was missing.
        bool failed = false;
        const QStringList exempt{QStringLiteral("equiptype1"), QStringLiteral("equiptype2"), QStringLiteral("remark2"),
                                 QStringLiteral("emcust1")};
        const auto fields = sys.OpenRecordset(
            QStringLiteral("SELECT Field, Code, Title FROM DBTblField WHERE ObjID = ? ORDER BY Row, Col, ID"), {gridType});
        for (bool more = fields && fields->MoveFirst(); more && !fields->IsEOF(); more = fields->MoveNext()) {
            if (fields->Text(QStringLiteral("Field")) == QStringLiteral("@备注说明行"))
                continue;
            const QString code = fields->Text(QStringLiteral("Code"));
            // The exempt codes are written in lower case and compared without case, so the form
            // may spell them either way.
            if (exempt.contains(code, Qt::CaseInsensitive))
                continue;
            // A column the record lacks counts as empty.
            if (record.Text(code).isEmpty()) {
                message += kCR + fields->Text(QStringLiteral("Title")) + QStringLiteral(",");
                failed = true;
            }
        }
        message += kCR + QStringLiteral("等字段不能为空，不能通过终审，请完善这些字段信息，再重新审批通过！");
        if (!failed)
            return true;
    } else if (gridType == 5303) {
        if (!record.Text(QStringLiteral("InCK")).isEmpty())
            return true;
        message = QStringLiteral("转入仓库") + kCR + QStringLiteral("等字段不能为空，不能通过终审，请完善这些字段信息，再重新审批通过！");
    } else {
        return true;
    }
    say.Message(message, ui::vbExclamation);
    return false;
}

} // namespace mdlDoc
