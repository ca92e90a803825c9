/*
 * Reports service dates falling due and seeds the monthly user log. The due report first writes
 * missing or too early service dates back to the table, then reads the view with a due date
 * computed in SQL by addMonths. The log seeding runs in its own transaction and reports success as
 * a bool, while the report hands its rows to ShowRows.
 */
#include "reports/analysis/money_analyses.h"
#include "platform/db/sql_name.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "core/error_log.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "reports/work/report_periods.h"

namespace mdlRpt {

using namespace MoneyFrame;

namespace {

// A date expression moved on by a number of months.
QString addMonths(int dbType, const QString &date, const QString &months)
{
    if (dbType == DbTool::PostgreSQL)
        return QStringLiteral("(%1 + make_interval(months => CAST(%2 AS INTEGER)))").arg(date, months);
    // SQLite takes the shift as text, so 12 becomes '12 months'. Month ends overflow here: 31
    // January plus 1 month lands in March, where PostgreSQL stops at the end of February.
    return QStringLiteral("datetime(%1, CAST(%2 AS INTEGER) || ' months')").arg(date, months);
}

} // namespace

void AnlyCrmWX(AnalysisRun &run, const QString &dateColumn, const QString &periodColumn)
{
    Frame::Conduct(run, QStringLiteral("AnlyCrmWX"), QStringLiteral("正在计算"), [&](DbTool &db) {
        const SqlName date = SqlName::Checked(dateColumn);
        const SqlName period = SqlName::Checked(periodColumn);
        // Zero means the default of 30 days: on 1 March the horizon becomes 31 March 23:59:59, so
        // the whole last day counts.
        const int days = run.TipDays == 0 ? 30 : run.TipDays;
        const QString horizon = DateText(vb::Clock::Today().addDays(days)) + QStringLiteral(" 23:59:59");
        // A service line never served counts from the record's start.
        Frame::Exec(db, SqlName::Fill(QStringLiteral("UPDATE Crm_SaleSvc SET %1 = AZDate WHERE %1 < AZDate OR %1 IS NULL"), {date}));
        // A NULL period counts as 0 months; otherwise the due date would be NULL and the row would
        // drop out of the comparison.
        const QString due = addMonths(db.DBType, SqlName::Fill(QStringLiteral("%1"), {date}),
                                      SqlName::Fill(QStringLiteral("COALESCE(%1, 0)"), {period}));
        ShowRows(run, Frame::Open(db, QStringLiteral("SELECT *, %1 AS DQDate FROM v_Crm_SaleSvc WHERE %1 <= ?").arg(due), {horizon}),
                 true, false);
    });
}

// Running it again for the same month adds no second row for a user who already has one.
bool InitUserOper(int year, int month)
{
    // A month below 1 leaves nothing to seed and counts as success.
    if (month < 1)
        return true;
    Progress::On(QStringLiteral("正在初始化未上线用户"));
    bool ok = false;
    QString error;
    try {
        DbTool &db = mdlIndex::DataDb();
        Transaction trans(db);
        // One empty log row, dated the month's first day, for each user and group without any.
        Frame::Exec(db, QStringLiteral("INSERT INTO Sys_Log (LoginUserName, TJYear, TJMonth, OccurTime) SELECT U.Name, ?, ?, ? FROM Sys_Users AS U"
                                " WHERE NOT EXISTS (SELECT 1 FROM Sys_Log AS L WHERE L.LoginUserName = U.Name AND L.TJYear = ? AND L.TJMonth = ?)"),
             {year, month, MonthStart(year, month) + QStringLiteral(" 00:00:00"), year, month});
        // Only a successful commit sets ok, so a VbError thrown earlier still ends in the log
        // entry and a false result.
        ok = trans.Commit();
        if (!ok)
            error = db.LastError();
    } catch (const VbError &e) {
        error = e.Description();
    }
    Progress::Off();
    if (!ok)
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("InitUserOper"), {}, VbErr::DbFailure, error);
    return ok;
}

} // namespace mdlRpt
