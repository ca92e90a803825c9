#include "reports/analysis/equipment_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

namespace mdlRpt {

namespace {

// The named grouped statement `name` summing `figure` of `source` per asset as V, for the rows
// dated within the period by `dateColumn`; its values are appended to `params`. It is worked out
// once, so the assets find their sums through an index the engine makes for them.
QString sumPerAsset(const QString &name, const QString &figure, const QString &source, const QString &dateColumn,
                    const Frame::PeriodTexts &p, const SqlCondition &fields, QVariantList &params)
{
    QString sql = SqlName::Fill(QStringLiteral("%1 AS MATERIALIZED (SELECT ObjID, SUM(%4) AS V FROM %2 WHERE %3 >= ? AND %3 <= ?"),
                                {SqlName::Checked(name), SqlName::Checked(source), SqlName::Checked(dateColumn)})
                      .arg(figure);
    params << p.Start << p.End;
    Frame::AppendCondition(sql, params, fields);
    return sql + QStringLiteral(" GROUP BY ObjID)");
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
        // Every asset shows this run's sums: one without rows in the period gets 0, not the
        // figures of an earlier run. One statement: the period's sums grouped once each, every
        // asset written once.
        QVariantList params;
        const QString hours = sumPerAsset(QStringLiteral("h"), QStringLiteral("COALESCE(LJYZHours,0)"), QStringLiteral("Equip_Days"),
                                          QStringLiteral("DateN"), p, run.Fields, params);
        const QString income = sumPerAsset(QStringLiteral("i"), QStringLiteral("COALESCE(YZMoney,0)"), QStringLiteral("Equip_Days"),
                                           QStringLiteral("MonthN"), p, run.Fields, params);
        const QString costs = sumPerAsset(QStringLiteral("c"),
                                          QStringLiteral("COALESCE(ZJF,0)+COALESCE(GPSF,0)+COALESCE(RYFY,0)+COALESCE(RANYOU,0)+COALESCE(WXF,0)"),
                                          QStringLiteral("Equip_FY"), QStringLiteral("TJDate"), p, run.Fields, params);
        Frame::Exec(db,
                    QStringLiteral("WITH ") + hours + QStringLiteral(", ") + income + QStringLiteral(", ") + costs
                        + QStringLiteral(" UPDATE EquipMent SET LJYZHours = s.LJYZHours, InMoney = s.InMoney, OutMoney = s.OutMoney"
                                         " FROM (SELECT e.ID AS AssetID, COALESCE(h.V, 0) AS LJYZHours, COALESCE(i.V, 0) AS InMoney,"
                                         " COALESCE(c.V, 0) AS OutMoney FROM EquipMent e LEFT JOIN h ON h.ObjID = e.ID"
                                         " LEFT JOIN i ON i.ObjID = e.ID LEFT JOIN c ON c.ObjID = e.ID) s WHERE s.AssetID = EquipMent.ID"),
                    params);
        Frame::ShowResult(run,
                          QStringLiteral("SELECT *, InMoney - OutMoney AS YKMoney, (InMoney - OutMoney) / InMoney AS PerYK"
                                         " FROM EquipMent WHERE InMoney > 0 ORDER BY Code, ID"),
                          {}, false, true);
        if (run.Grid)
            profitShareOfTotal(*run.Grid);
    });
}

} // namespace mdlRpt
