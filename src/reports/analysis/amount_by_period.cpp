#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyIOAmountByPeriod(AnalysisRun &run, int direction)
{
    if (run.Period < 1) {
        run.Message = QStringLiteral("请选择时期");
        return;
    }
    const bool quarter = run.PeriodText.contains(QStringLiteral("季度"));
    const int n = run.Period;
    // The first month or quarter of a year has no period before it within the year.
    if (n < 2 || n > (quarter ? 4 : 12))
        return;
    // The starts of the period before, of the chosen one and of the one after.
    const int months = quarter ? 3 : 1;
    const int chosen = (n - 1) * months + 1;
    const QString a = MonthStart(run.Year, chosen - months);
    const QString b = MonthStart(run.Year, chosen);
    const QString c = MonthStart(run.Year, chosen + months);
    Frame::Conduct(run, QStringLiteral("AnlyIOAmountByPeriod"), QString::fromUtf16(kGoodsProgress), [&run, direction, a, b, c](DbTool &db) {
        const QString keys = GroupKeys(run.GroupColumns);
        const SqlName w = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_IOAmountByPeriod")));
        const QString d = QString::number(direction == 1 ? 1 : -1);
        // Net figures of both periods per goods key; a key with lines in one period only has 0
        // for the other.
        Frame::Exec(db,
                    SqlName::Fill(QStringLiteral("INSERT INTO %1 (%2, PreAmount, PreSumPrice, SumAmount, SumPrice) SELECT %2,"
                                                 " SUM(CASE WHEN BillDate < ? THEN %3 * Amount * IOType ELSE 0 END),"
                                                 " SUM(CASE WHEN BillDate < ? THEN %3 * SumP * IOType ELSE 0 END),"
                                                 " SUM(CASE WHEN BillDate >= ? THEN %3 * Amount * IOType ELSE 0 END),"
                                                 " SUM(CASE WHEN BillDate >= ? THEN %3 * SumP * IOType ELSE 0 END)"
                                                 " FROM %4 WHERE BillDate >= ? AND BillDate < ? GROUP BY %2"),
                                  {w})
                        .arg(keys, d, SideSource(direction)),
                    {b, b, b, b, a, c});
        // The increase, and in percent of the period before; from nothing before it is 100.
        const QString inc =
            SqlName::Fill(QStringLiteral("UPDATE %1 SET IncAmount = SumAmount - PreAmount, IncSumPrice = SumPrice - PreSumPrice"), {w});
        Frame::Exec(db, inc + QStringLiteral(", PerAmount = 100 * (SumAmount - PreAmount) / PreAmount,"
                                      " PerSumPrice = 100 * (SumPrice - PreSumPrice) / PreSumPrice WHERE PreAmount <> 0 AND PreSumPrice <> 0"));
        Frame::Exec(db, inc + QStringLiteral(", PerAmount = 100 WHERE PreAmount = 0"));
        Frame::Exec(db, inc + QStringLiteral(", PerSumPrice = 100 WHERE PreSumPrice = 0"));
        ShowRows(run, Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY %2"), {w}).arg(keys)), true, true);
    });
}

} // namespace mdlRpt
