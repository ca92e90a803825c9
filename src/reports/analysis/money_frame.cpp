#include "reports/analysis/money_frame.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "reports/window/report_periods.h"

namespace mdlRpt::MoneyFrame {

void ViewsScope::Add(const QString &name)
{
    mdlIndex::CheckName(name);
    if (mDb.ViewExists(name))
        Exec(mDb, QStringLiteral("DROP VIEW ") + name);
    mNames.prepend(name);
}

ViewsScope::~ViewsScope()
{
    // Views depend on the ones made before them: the last made goes first.
    for (const QString &name : std::as_const(mNames)) {
        if (mDb.ViewExists(name) && !mDb.Execute(QStringLiteral("DROP VIEW ") + name))
            mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("DropView"), name, VbErr::DbFailure, mDb.LastError());
    }
    mDb.ForgetSchema();
}

Bounds PeriodBounds(const AnalysisRun &run)
{
    const Period p = DayRange(run.Start, run.End, mdlReg::GetRegSetting(QStringLiteral("DayTimeStart"), QStringLiteral("00:00:00")).toString());
    return {DateTimeText(p.Start), DateTimeText(p.End)};
}

QString MonthStart(int year, int month)
{
    return DateText(QDate(year + (month - 1) / 12, (month - 1) % 12 + 1, 1));
}

QString SideSource(int direction)
{
    if (direction == 1)
        return QStringLiteral("(SELECT * FROM v_cjkc WHERE OrderType IN (31, 33, 35, 36)) AS V");
    return QStringLiteral("(SELECT v_cjkc.*, -IOType * Amount AS AmountReal, -IOType * SumCess AS SumCessReal,"
                          " -IOType * SumP AS SumPReal FROM v_cjkc WHERE OrderType IN (41, 42, 43, 44)) AS V");
}

QStringList GroupColumns(const QString &list)
{
    QStringList out;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        mdlIndex::CheckName(name);
        out << name;
    }
    if (out.isEmpty())
        out << QStringLiteral("CLCode");
    return out;
}

QString GroupKeys(const QString &list)
{
    return GroupColumns(list).join(QStringLiteral(", "));
}

void Exec(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError());
}

std::unique_ptr<Recordset> Open(DbTool &db, const QString &sql, const QVariantList &params)
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    return rs;
}

void RunBuilder(AnalysisRun &run, const QString &proc, const QString &progress,
                const std::function<void(DbTool &)> &body)
{
    struct ProgressScope {
        explicit ProgressScope(const QString &text) { Progress::On(text); }
        ~ProgressScope() { Progress::Off(); }
    } shown(progress);
    QString error;
    int number = VbErr::DbFailure;
    try {
        DbTool &db = mdlIndex::DataDb();
        Transaction trans(db);
        body(db);
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
        return;
    } catch (const VbError &e) {
        error = e.Description();
        number = e.Number;
    } catch (const std::exception &e) {
        error = QString::fromStdString(e.what());
    }
    mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), proc, {}, number, error);
    run.Status = QStringLiteral("统计没有完成：") + error;
}

void ShowRows(AnalysisRun &run, std::unique_ptr<Recordset> rs, bool total, bool clearWhenEmpty)
{
    if (rs->RecordCount() > 0)
        mdlGridEx::LoadGridByRsSum(*run.Grid, *rs, false, total, true, 0, 0, 0);
    else if (clearWhenEmpty)
        run.Grid->SetRows(run.Grid->FixedRows());
    if (run.Rs)
        *run.Rs = std::move(rs);
}

} // namespace mdlRpt::MoneyFrame
