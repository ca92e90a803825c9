/*
 * Groups the listed bills by partner and turns each group into a new receipt or payment bill.
 * PartnerRuns forms the groups, then SettleRuns builds a header with newHeader and the lines with
 * settlementLines, and hands both to BillPosting::SaveFeeBill. SettleMode decides the bill types
 * and which side, customer or vendor, is filled. Each run is saved on its own and leaves one
 * outcome, from which AllStored and FailedPartners read the result.
 */
#include "bills/settle/settlement.h"

#include "bills/engine/order_numbering.h"
#include "bills/engine/order_store.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"
#include "platform/db/recordset.h"

#include <QDateTime>

namespace BillQuery {

namespace {

// Fifteen significant digits hide binary rounding noise: a sum of 0.1 and 0.2 is written as 0.3.
QString number(double v) { return QString::number(v, 'g', 15); }

// A settled bill's date as the line table stores it; a text that is no date stays as it is.
QString dateText(const QString &text)
{
    // The formats are tried in turn until one gives a valid date; a date without a time comes out
    // with 00:00:00.
    QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : text;
}

// The header of the new bill: the partner and contact of the run's first settled bill, the
// rest fresh (unaudited, not voided, nothing received, returned or paid in advance).
clsOrder newHeader(const SettleMode &mode, const PartnerRun &run, const QString &user, const QString &now)
{
    // Needs a run with at least one row, since front() on an empty vector is undefined; SettleRuns
    // filters out empty runs before it calls.
    const SettleRow &first = run.Rows.front();
    clsOrder settled;
    settled.SetOrderType(mode.SettledType());
    settled.Code = first.Code;
    std::unique_ptr<Recordset> rs;
    const bool found = mdlJxc::GetOrderInfo(settled, mode.SettledType(), rs);

    clsOrder bill;
    bill.SetOrderType(mode.NewType());
    // When the settled bill cannot be read, the partner text of the list is all that is known, and
    // it goes to the customer or the vendor depending on the mode.
    if (found) {
        bill.Customer = settled.Customer;
        bill.Vender = settled.Vender;
        bill.LinkMan = settled.LinkMan;
        bill.LinkCall = settled.LinkCall;
        bill.CorpAddress = settled.CorpAddress;
        bill.CorpFax = settled.CorpFax;
        bill.HeadShip = settled.HeadShip;
        bill.EmpCode = settled.EmpCode;
        bill.EmpMan = settled.EmpMan;
        bill.MoneyType = settled.MoneyType;
    } else if (mode.Receipts) {
        bill.Customer = run.Partner;
    } else {
        bill.Vender = run.Partner;
    }
    bill.CustomerCode = first.CustomerCode;
    bill.BillDate = now;
    bill.BillMan = user;
    if (mode.Receipts)
        bill.InAccount = QStringLiteral("现金");
    else
        bill.OutAccount = QStringLiteral("现金");

    int childGrid = 0, softId = 0, inOut = 0, relGrid = 0;
    QString caption, preCode, format, parentPath, rptFile;
    // Has to run before the number is made: it fills the caption and also preCode and format,
    // which GetOrderCode takes below.
    mdlJxc::InitOrderInfo(mode.NewType(), childGrid, caption, softId, inOut, preCode, format, relGrid, parentPath,
                          rptFile);
    bill.SKType = 0;
    bill.OrderCaption = caption;
    bill.OldCode = first.Code;
    bill.Remark = QStringLiteral("直接生成[") + first.Code + QStringLiteral("]");
    // Both amounts are the sum of the run's BCSFMoney, not of the settled bills' full prices:
    // settling 30 of a 100 bill and 20 of a 50 bill gives 50.
    bill.TotalPrice = run.Total;
    bill.RealSFMoney = run.Total;
    // The save takes the next free number from here.
    bill.Code = mdlSystem::GetOrderCode(mode.NewType(), preCode, format, now);
    return bill;
}

// The settlement lines as the posting engine stores fee lines: one per settled bill, its values
// keyed by the line table's columns, its clsFee attached.
KeyedLines settlementLines(const SettleMode &mode, const PartnerRun &run)
{
    KeyedLines lines;
    for (const SettleRow &r : run.Rows) {
        // The same values are held twice, as typed fields of the clsFee and as texts under the
        // column names, so a new field has to be added to both.
        auto fee = std::make_shared<clsFee>();
        fee->RelBillCode = r.Code;
        fee->RelBillDate = dateText(r.BillDate);
        fee->RelOrderType = mode.SettledType();
        fee->RelTotalPrice = r.TotalPrice;
        fee->YSFMoney = r.YSFMoney;
        fee->WSFMoney = r.WSFMoney;
        fee->BCSFMoney = r.BCSFMoney;
        KeyedLine line;
        line.Append(QStringLiteral("RelBillCode"), fee->RelBillCode);
        line.Append(QStringLiteral("RelBillDate"), fee->RelBillDate);
        line.Append(QStringLiteral("RelOrderType"), QString::number(fee->RelOrderType));
        line.Append(QStringLiteral("RelTotalPrice"), number(fee->RelTotalPrice));
        line.Append(QStringLiteral("YSFMoney"), number(fee->YSFMoney));
        line.Append(QStringLiteral("WSFMoney"), number(fee->WSFMoney));
        line.Append(QStringLiteral("BCSFMoney"), number(fee->BCSFMoney));
        // Moved only after the texts above have been read from it; fee is empty from here on.
        line.Fee = std::move(fee);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::vector<PartnerRun> PartnerRuns(const std::vector<SettleRow> &rows)
{
    std::vector<PartnerRun> runs;
    for (const SettleRow &r : rows) {
        // Written as a negated test so that a NaN amount is skipped along with zero and negative
        // ones.
        if (!(r.BCSFMoney > 0))
            continue;
        // Only the last run is compared, so the rows should arrive sorted by partner: A 10, A 0, A
        // 5, B 7 gives A 15 and B 7, but A, B, A gives three runs and two bills for A.
        if (runs.empty() || runs.back().Partner != r.Partner)
            runs.push_back(PartnerRun{r.Partner, {}, 0});
        runs.back().Rows.push_back(r);
        runs.back().Total += r.BCSFMoney;
    }
    return runs;
}

double RunsTotal(const std::vector<PartnerRun> &runs)
{
    double total = 0;
    for (const PartnerRun &run : runs)
        total += run.Total;
    return total;
}

bool SettleResult::AllStored() const
{
    for (const RunOutcome &r : Runs)
        if (!r.Stored)
            return false;
    // With no runs at all nothing was stored, so an empty result does not count as success.
    return !Runs.empty();
}

QString SettleResult::FailedPartners() const
{
    QStringList names;
    for (const RunOutcome &r : Runs)
        if (!r.Stored)
            names << r.Partner;
    return names.join(QStringLiteral("、"));
}

SettleResult SettleRuns(const SettleMode &mode, const std::vector<PartnerRun> &runs, const QString &user,
                        const QString &now)
{
    SettleResult result;
    for (const PartnerRun &run : runs) {
        RunOutcome outcome;
        outcome.Partner = run.Partner;
        // An empty run still leaves an outcome, not stored and without a message, so the outcomes
        // match the runs one for one.
        if (run.Rows.empty()) {
            result.Runs.push_back(outcome);
            continue;
        }
        auto bill = std::make_shared<clsOrder>(newHeader(mode, run, user, now));
        outcome.Stored = BillPosting::SaveFeeBill(*bill, 2, settlementLines(mode, run), &outcome.Message);
        if (outcome.Stored) {
            // Read after the save, because the save may take a later number than the one newHeader
            // proposed.
            outcome.BillCode = bill->Code;
            result.LastBill = bill;
        }
        result.Runs.push_back(outcome);
    }
    return result;
}

} // namespace BillQuery
