/*
 * Turns a run's dates into statement texts, passes a builder's body on with the run's status line,
 * and loads a query result into the run's row set and grid. Failures in the first and last are
 * thrown.
 */
#include "reports/analysis/analysis_frame.h"

#include "core/mdl_reg.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "reports/work/report_periods.h"

namespace mdlRpt::Frame {

PeriodTexts RunPeriod(const AnalysisRun &run)
{
    if (!run.Start.isValid() || !run.End.isValid())
        throw VbError(5, QStringLiteral("请选择统计期间"));
    const QString dayStart = mdlReg::GetRegSetting(QStringLiteral("DayTimeStart"), QStringLiteral("00:00:00")).toString();
    const Period p = DayRange(run.Start, run.End, dayStart);
    return {DateTimeText(p.Start), DateTimeText(p.End)};
}

void ShowResult(AnalysisRun &run, const QString &sql, const QVariantList &params, bool subTotals, bool totals)
{
    DbTool &db = Data();
    auto rs = db.OpenReadOnly(sql, params);
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError() + QStringLiteral("\n") + sql);
    // Handed over before the grid is looked at, so a run without a grid still gets its rows.
    if (run.Rs)
        *run.Rs = std::move(rs);
    // After the move `rs` is empty, so the rows are reached through their new owner.
    Recordset *shown = run.Rs ? run.Rs->get() : rs.get();
    if (!run.Grid)
        return;
    const std::optional<bool> loaded = mdlGridEx::LoadGridByRsSum(*run.Grid, *shown, subTotals, totals, true, 0, 0, 0);
    if (!loaded)
        run.Grid->SetRows(run.Grid->FixedRows());
}

bool Conduct(AnalysisRun &run, const QString &builder, const QString &progressText,
             const std::function<void(DbTool &db)> &body)
{
    return Conduct(builder, progressText, body, &run.Status);
}

} // namespace mdlRpt::Frame
