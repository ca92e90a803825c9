#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlySalesByMonthInYear(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlySalesByMonthInYear"), QString::fromUtf16(kGoodsProgress), [&run](DbTool &db) {
        const SqlName w = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_SaleInYear")));
        // Twelve month rows whatever was sold; a month without sales keeps the table's zeros.
        Frame::Exec(db,
                    SqlName::Fill(
                        QStringLiteral("INSERT INTO %1 (Month) WITH RECURSIVE M(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM M WHERE N < 12)"
                                       " SELECT N FROM M"),
                        {w}));
        qint64 months = 0;
        if (!db.Execute(
                SqlName::Fill(
                    QStringLiteral("UPDATE %1 SET SumCJPrice = S.CJ, SumAmount = S.Q, SumPrice = S.P, SumCostPrice = S.C, SumCessP = S.T"
                                   " FROM (SELECT %2 AS Mon, SUM(-1 * Amount * IOType * CJPrice) AS CJ, SUM(AmountReal) AS Q,"
                                   " SUM(-1 * Amount * IOType * CostPrice) AS C, SUM(SumCessReal) AS T, SUM(SumPReal) AS P"
                                   " FROM %3 WHERE BillDate >= ? AND BillDate < ? GROUP BY %2) AS S WHERE %1.Month = S.Mon"),
                    {w})
                    .arg(Dialect::Month(db.DBType, QStringLiteral("BillDate")), SideSource(-1)),
                {MonthStart(run.Year, 1), MonthStart(run.Year, 13)}, &months))
            throw VbError(VbErr::DbFailure, db.LastError());
        if (run.Rs)
            *run.Rs = Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY Month"), {w}));
        // A year without sales: the month rows stay bare and the grid keeps what it showed.
        if (months == 0)
            return;
        Frame::Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET SumGain = SumPrice - SumCostPrice"), {w}));
        // The change against the month before, in money and in percent of that month's gain
        // (0 when it had none); January has no month before.
        const QString before = SqlName::Fill(QStringLiteral("(SELECT P.SumGain FROM %1 AS P WHERE P.Month = %1.Month - 1)"), {w});
        Frame::Exec(
            db, SqlName::Fill(QStringLiteral("UPDATE %1 SET IncSumGain = SumGain - %2,"
                                             " PerSumGain = CASE WHEN %2 <> 0 THEN (SumGain - %2) * 100 / %2 ELSE 0 END WHERE Month > 1"),
                              {w})
                    .arg(before));
        auto rs = Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY Month"), {w}));
        mdlGridEx::LoadGridByRs(*run.Grid, *rs, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
