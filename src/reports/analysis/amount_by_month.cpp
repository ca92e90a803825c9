#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "grid/grid_loading.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyIOAmountByMonth(AnalysisRun &run, int direction)
{
    Frame::Conduct(run, QStringLiteral("AnlyIOAmountByMonth"), QString::fromUtf16(kGoodsProgress), [&run, direction](DbTool &db) {
        const QString keys = GroupKeys(run.GroupColumns);
        // Net figures, so that purchases (receipts less returns) and sales (issues less returns)
        // both come out positive; one row per goods key, a column pair per month and the year.
        QString months;
        for (int m = 1; m <= 12; ++m)
            months += QStringLiteral(", SUM(CASE WHEN M = %1 THEN Q END) AS Amount%1, SUM(CASE WHEN M = %1 THEN P END) AS Sum%1").arg(m);
        const QString sql = QStringLiteral("SELECT %1%2, SUM(Q) AS Amount, SUM(P) AS TotalPrice FROM"
                                           " (SELECT %1, %3 AS M, %4 * Amount * IOType AS Q, %4 * SumP * IOType AS P"
                                           " FROM %5 WHERE BillDate >= ? AND BillDate < ?) AS L GROUP BY %1 ORDER BY %1")
                                .arg(keys, months, Dialect::Month(db.DBType, QStringLiteral("BillDate")), QString::number(direction == 1 ? 1 : -1),
                                     SideSource(direction));
        auto rs = Frame::Open(db, sql, {MonthStart(run.Year, 1), MonthStart(run.Year, 13)});
        // A year without lines leaves the grid and the row set as they were.
        if (rs->RecordCount() == 0)
            return;
        mdlGridEx::LoadGridByRs(*run.Grid, *rs, true);
        mdlGridEx::AddGridSumRowPrice(*run.Grid, false, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
