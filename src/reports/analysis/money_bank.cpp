#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyBankIO(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyBankIO"), QStringLiteral("正在进行银计算分析"), [&run](DbTool &db) {
        const SqlName w = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_BankSumByPeriod")));
        const Frame::PeriodTexts b = Frame::RunPeriod(run);
        // One row per account, all figures 0; an account without movements keeps them.
        Frame::Exec(
            db,
            SqlName::Fill(
                QStringLiteral("INSERT INTO %1 (OrderNo, AccountName, BankAccount) SELECT OrderNo, Name, BankAccount FROM Pub_Bank"), {w}));
        // The opening balance is what moved before the period, the closing one that plus the
        // period's receipts less its payments; movements under a name no account has count nowhere.
        Frame::Exec(
            db,
            SqlName::Fill(
                QStringLiteral("UPDATE %1 SET QCMoney = S.QC, BQMoneyIn = S.BIn, BQMoneyOut = S.BOut, QMMoney = S.QC + S.BIn - S.BOut"
                               " FROM (SELECT AccountName,"
                               " SUM(CASE WHEN BillDate < ? THEN TotalPriceReal ELSE 0 END) AS QC,"
                               " SUM(CASE WHEN BillDate >= ? THEN TotalPriceIn ELSE 0 END) AS BIn,"
                               " SUM(CASE WHEN BillDate >= ? THEN TotalPriceOut ELSE 0 END) AS BOut"
                               " FROM v_sfbUnion WHERE BillDate <= ? GROUP BY AccountName) AS S"
                               " WHERE %1.AccountName = S.AccountName"),
                {w}),
            {b.Start, b.Start, b.Start, b.End});
        ShowRows(run, Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY OrderNo, ID"), {w})), true, false);
    });
}

} // namespace mdlRpt
