/*
 * Builds SQL text for the analyses, clears away their views and finishes a run by showing its rows
 * and handing them over. ViewsScope gathers names through Add and its destructor works through
 * that list. Add has to come before the view is created, because it drops an existing view of the
 * name.
 */
#include "reports/analysis/money_frame.h"
#include "platform/db/sql_name.h"
#include "reports/analysis/analysis_frame.h"

#include "core/error_log.h"
#include "core/new_ids.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "reports/work/report_periods.h"

#include <optional>

namespace mdlRpt::MoneyFrame {

void ViewsScope::Add(const QString &name)
{
    const SqlName view = SqlName::Checked(name);
    if (mDb.ViewExists(name))
        Frame::Exec(mDb, SqlName::Fill(QStringLiteral("DROP VIEW %1"), {view}));
    mNames.prepend(name);
}

ViewsScope::~ViewsScope()
{
    // Views depend on the ones made before them: the last made goes first.
    for (const QString &name : std::as_const(mNames)) {
        // A drop that fails is logged and the loop goes on, so the remaining views still get their
        // turn.
        const std::optional<SqlName> view = SqlName::From(name); // every name passed the rule in Add
        if (view && mDb.ViewExists(name) && !mDb.Execute(SqlName::Fill(QStringLiteral("DROP VIEW %1"), {*view})))
            mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("DropView"), name, VbErr::DbFailure, mDb.LastError());
    }
    mDb.ForgetSchema();
}

QString MonthStart(int year, int month)
{
    // Month 13 of 2024 gives year 2024 + 12 / 12 = 2025 and month 12 % 12 + 1 = 1. The month has
    // to be at least 1, as 0 would yield no valid date.
    return DateText(QDate(year + (month - 1) / 12, (month - 1) % 12 + 1, 1));
}

QString SideSource(int direction)
{
    if (direction == 1)
        return QStringLiteral("(SELECT * FROM v_cjkc WHERE OrderType IN (31, 33, 35, 36)) AS V");
    // The sign is turned round: a line with IOType -1 and Amount 5 gets AmountReal 5, one with
    // IOType 1 gets -5.
    return QStringLiteral("(SELECT v_cjkc.*, -IOType * Amount AS AmountReal, -IOType * SumCess AS SumCessReal,"
                          " -IOType * SumP AS SumPReal FROM v_cjkc WHERE OrderType IN (41, 42, 43, 44)) AS V");
}

QString GroupKeys(const QString &list)
{
    return Frame::NameList(Frame::GroupColumns(list, QStringLiteral("CLCode")), QStringLiteral(", "));
}

void ShowRows(AnalysisRun &run, std::unique_ptr<Recordset> rs, bool total, bool clearWhenEmpty)
{
    if (rs->RecordCount() > 0)
        mdlGridEx::LoadGridByRsSum(*run.Grid, *rs, false, total, true, 0, 0, 0);
    else if (clearWhenEmpty)
        run.Grid->SetRows(run.Grid->FixedRows());
    // The row set is moved last, since the grid is loaded from it; the run receives it even when
    // it has no rows.
    if (run.Rs)
        *run.Rs = std::move(rs);
}

} // namespace mdlRpt::MoneyFrame
