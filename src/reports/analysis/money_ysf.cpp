#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyYSF(AnalysisRun &run, int direction)
{
    Frame::Conduct(run, QStringLiteral("AnlyYSF"), QStringLiteral("正在进行应收付款分析"), [&run, direction](DbTool &db) {
        const SqlName p = SqlName::Checked(direction == 1 ? QStringLiteral("Customer") : QStringLiteral("Vender"));
        const SqlName w = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_YSF")));
        const Frame::PeriodTexts b = Frame::RunPeriod(run);
        // One row per partner with movements up to the end of the period: what is outstanding at
        // its end, what fell due and what was settled in it; the opening amount is the closing
        // one less the period's due plus its settled amounts, i.e. what was outstanding before.
        Frame::Exec(db,
                    SqlName::Fill(QStringLiteral("INSERT INTO %1 (%2, QMMoney, BQMoney, BQSFMoney)"
                                                 " SELECT %2, SUM(TotalPriceIn - TotalPriceOut),"
                                                 " SUM(CASE WHEN BillDate >= ? THEN TotalPriceIn ELSE 0 END),"
                                                 " SUM(CASE WHEN BillDate >= ? THEN TotalPriceOut ELSE 0 END)"
                                                 " FROM v_ysfb WHERE %2 <> '' AND BillDate <= ? GROUP BY %2"),
                                  {w, p}),
                    {b.Start, b.Start, b.End});
        Frame::Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET QCMoney = QMMoney - BQMoney + BQSFMoney"), {w}));
        // The report's field conditions (the partner) filter the rows; the period is applied above.
        QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE 1=1"), {w});
        sql += run.Fields.Text;
        sql += SqlName::Fill(QStringLiteral(" ORDER BY %1"), {p});
        ShowRows(run, Frame::Open(db, sql, run.Fields.Values), true, true);
    });
}

} // namespace mdlRpt
