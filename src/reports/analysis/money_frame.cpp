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

#include <QRegularExpression>

namespace mdlRpt::MoneyFrame {

namespace {

QString userNumber()
{
    return vb::Format(double(glngUserID), u"000");
}

// The statement that made a table on SQLite, renamed to `name`: the copy keeps the template's
// key, column types and defaults (CREATE TABLE … AS would drop the defaults).
QString sqliteCopyStatement(DbTool &db, const QString &templ, const QString &name)
{
    const QString sql = db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                                  {templ})
                            .toString();
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(\"?)\\w+\\2"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        throw VbError(VbErr::DbFailure, QStringLiteral("没有找到工作表模板：") + templ);
    return QStringLiteral("CREATE TABLE ") + name + sql.mid(m.capturedEnd());
}

} // namespace

QString UserWorkTable(DbTool &db, const QString &templ, const QString &suffix)
{
    const QString name = templ + userNumber() + suffix;
    if (!SqlTypes::IsIdentifier(templ) || !SqlTypes::IsIdentifier(name))
        throw VbError(5, QStringLiteral("无效的表名：") + name);
    if (!db.HasTable(templ))
        throw VbError(VbErr::DbFailure, QStringLiteral("没有找到工作表模板：") + templ);
    if (db.HasTable(name))
        Exec(db, QStringLiteral("DROP TABLE ") + name);
    Exec(db, db.DBType == DbTool::PostgreSQL ? QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING ALL)").arg(name, templ)
                                             : sqliteCopyStatement(db, templ, name));
    db.ForgetSchema();
    return name;
}

QString UserViewName(const QString &stem)
{
    return stem + userNumber();
}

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
