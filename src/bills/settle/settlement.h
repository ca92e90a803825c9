#pragma once
// Settling many sales issues (receivables) or purchase receipts (payables) at once: the ticked
// or typed amounts of the list become one receipt bill (81) or payment bill (71) per partner,
// each with one settlement line per settled bill. Each bill is saved by the posting engine in
// one transaction (header, lines, the settled bills' received or paid money, the partner's
// totals); a bill that fails stores nothing and the other partners go on.

#include <QString>

#include <memory>
#include <vector>

class clsOrder;

namespace BillQuery {

// The two settlement views: receivables (command 1404) and payables (1405).
struct SettleMode {
    bool Receipts = true;
    static SettleMode ForCommand(int msgID) { return SettleMode{msgID == 1404}; }
    QString PartnerKey() const { return Receipts ? QStringLiteral("Customer") : QStringLiteral("Vender"); }
    QString Word() const { return Receipts ? QStringLiteral("收款") : QStringLiteral("付款"); }
    int NewType() const { return Receipts ? 81 : 71; }
    int SettledType() const { return Receipts ? 41 : 31; }
    // The command whose add right building needs.
    int BuildRight() const { return Receipts ? 1085 : 1082; }
};

// One listed bill with what is settled of it now.
struct SettleRow {
    QString Code;
    QString Partner;
    QString CustomerCode;
    QString BillDate;
    double TotalPrice = 0;
    double YSFMoney = 0;
    double WSFMoney = 0;
    double BCSFMoney = 0;
};

// The rows of one partner that become one bill.
struct PartnerRun {
    QString Partner;
    std::vector<SettleRow> Rows;
    double Total = 0;
};

// Maximal runs of rows with an amount above 0 and equal partner texts, in list order; rows
// without an amount are skipped and do not split a run.
std::vector<PartnerRun> PartnerRuns(const std::vector<SettleRow> &rows);
double RunsTotal(const std::vector<PartnerRun> &runs);

struct RunOutcome {
    QString Partner;
    bool Stored = false;
    QString BillCode;  // the new bill's number when stored
    QString Message;   // why it failed
};

struct SettleResult {
    std::vector<RunOutcome> Runs;
    std::shared_ptr<clsOrder> LastBill; // the last bill stored
    bool AllStored() const;
    // The partners whose bill was not stored, joined by "、".
    QString FailedPartners() const;
};

// Builds and saves one bill per run. `user` becomes the maker, `now` ("yyyy-MM-dd HH:mm:ss")
// the bill date.
SettleResult SettleRuns(const SettleMode &mode, const std::vector<PartnerRun> &runs, const QString &user,
                        const QString &now);

} // namespace BillQuery
