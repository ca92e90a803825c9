#include "reports/analysis/equipment_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

namespace mdlRpt {

namespace {

// Sums `figure` of `source` per asset into the work table's column `column`, for the rows dated
// within the period by `dateColumn`.
void sumPerAsset(DbTool &db, const SqlName &table, const QString &column, const QString &figure, const QString &source,
                 const QString &dateColumn, const Frame::PeriodTexts &p, const SqlCondition &fields)
{
    QString sql = SqlName::Fill(QStringLiteral("INSERT INTO %1 (ObjID, %2) SELECT ObjID, SUM(%5) FROM %3 WHERE %4 >= ? AND %4 <= ?"),
                                {table, SqlName::Checked(column), SqlName::Checked(source), SqlName::Checked(dateColumn)})
                      .arg(figure);
    QVariantList params{p.Start, p.End};
    Frame::AppendCondition(sql, params, fields);
    sql += QStringLiteral(" GROUP BY ObjID");
    Frame::Exec(db, sql, params);
}

// The total row's profit share is the total profit over the total income: a sum of the rows'
// shares means nothing. Without income the share stays empty.
void profitShareOfTotal(FlexGrid &g)
{
    const int share = g.ColIndex(u"PerYK");
    const int profit = g.ColIndex(u"YKMoney");
    const int income = g.ColIndex(u"InMoney");
    const int last = g.Rows() - 1;
    if (share < 0 || last < g.FixedRows() || g.TextMatrix(last, mdlGridEx::SumLabelCol(g)) != QStringLiteral("合计："))
        return;
    const double in = income >= 0 ? vb::Val(g.TextMatrix(last, income)) : 0;
    g.SetTextMatrix(last, share, in == 0 || profit < 0 ? QString() : vb::NumText(vb::Val(g.TextMatrix(last, profit)) / in));
}

} // namespace

void AnlySBTJ(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlySBTJ"), QStringLiteral("正在进行设备统计"), [&run](DbTool &db) {
        const Frame::PeriodTexts p = Frame::RunPeriod(run);
        const SqlName hours = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_SBFYTJ"), QStringLiteral("1")));
        const SqlName income = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_SBFYTJ"), QStringLiteral("2")));
        const SqlName costs = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_SBFYTJ"), QStringLiteral("3")));
        sumPerAsset(db, hours, QStringLiteral("LJYZHours"), QStringLiteral("COALESCE(LJYZHours,0)"),
                    QStringLiteral("Equip_Days"), QStringLiteral("DateN"), p, run.Fields);
        sumPerAsset(db, income, QStringLiteral("InMoney"), QStringLiteral("COALESCE(YZMoney,0)"),
                    QStringLiteral("Equip_Days"), QStringLiteral("MonthN"), p, run.Fields);
        sumPerAsset(db, costs, QStringLiteral("OutMoney"),
                    QStringLiteral("COALESCE(ZJF,0)+COALESCE(GPSF,0)+COALESCE(RYFY,0)+COALESCE(RANYOU,0)+COALESCE(WXF,0)"),
                    QStringLiteral("Equip_FY"), QStringLiteral("TJDate"), p, run.Fields);
        // Every asset shows this run's sums: one without rows in the period gets 0, not the
        // figures of an earlier run. One pass over the assets, the work tables joined by their
        // asset (each holds one row an asset), each asset written once.
        Frame::Exec(db,
                    SqlName::Fill(QStringLiteral("UPDATE EquipMent SET LJYZHours = s.LJYZHours, InMoney = s.InMoney, OutMoney = s.OutMoney"
                                                 " FROM (SELECT e.ID AS AssetID, COALESCE(h.LJYZHours, 0) AS LJYZHours,"
                                                 " COALESCE(i.InMoney, 0) AS InMoney, COALESCE(c.OutMoney, 0) AS OutMoney"
                                                 " FROM EquipMent e LEFT JOIN %1 h ON h.ObjID = e.ID LEFT JOIN %2 i ON i.ObjID = e.ID"
                                                 " LEFT JOIN %3 c ON c.ObjID = e.ID) s WHERE s.AssetID = EquipMent.ID"),
                                  {hours, income, costs}));
        Frame::ShowResult(run,
                          QStringLiteral("SELECT *, InMoney - OutMoney AS YKMoney, (InMoney - OutMoney) / InMoney AS PerYK"
                                         " FROM EquipMent WHERE InMoney > 0 ORDER BY Code, ID"),
                          {}, false, true);
        if (run.Grid)
            profitShareOfTotal(*run.Grid);
    });
}

} // namespace mdlRpt
