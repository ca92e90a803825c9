/*
 * Puts purchases and sales of one period side by side per goods key with a single INSERT into a
 * work table, then shows that table. Both sources yield the key columns and the same four figures,
 * with zeros for the other side, so a key that was only bought or only sold still gets its row.
 */
#include "reports/analysis/stock_purchase_sales.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "reports/analysis/analysis_frame.h"

#include <QStringList>

namespace mdlRpt {

void AnlyCJGX(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyCJGX"), QStringLiteral("正在进行商品购销分析"), [&](DbTool &db) {
        const Frame::PeriodTexts period = Frame::RunPeriod(run);
        const QStringList keys = Frame::GroupColumns(run.GroupColumns);
        const QString k = Frame::NameList(keys);
        const SqlName t = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_CKCJB")));

        // Purchases and sales of the period side by side, summed per key's exact text in one pass,
        // then per key, its spellings that differ only in case together.
        QVariantList params{period.Start, period.End};
        QString purchases = QStringLiteral("SELECT %1,Amount*IOType AS PA,Amount*CostPrice*IOType AS PS,0 AS SA,0 AS SS"
                                           " FROM v_cjStock WHERE BillDate >= ? AND BillDate <= ?")
                                .arg(Frame::KeySelect(keys));
        Frame::AppendCondition(purchases, params, run.Fields);
        // Values bind by position: the purchase dates and conditions come first, then those of the
        // sales, as their question marks stand in the union.
        params << period.Start << period.End;
        // These unnamed figures take the names PA, PS, SA and SS from the first SELECT of the
        // union, so their order must match it.
        QString sales = QStringLiteral("SELECT %1,0,0,Amount*IOType,Amount*Price*IOType FROM v_cjSale WHERE BillDate >= ? AND BillDate <= ?")
                            .arg(Frame::KeySelect(keys));
        Frame::AppendCondition(sales, params, run.Fields);
        // With P=10, PS=50, S=4 and SS=40 the differences are -6 and -10, the ratio 0.4 and the
        // share (40-50)/40 = -0.25. The CASE keeps P and SS from dividing as zero.
        Frame::Exec(db,
                    SqlName::Fill(
                        QStringLiteral("INSERT INTO %1 (%2,QCAmount,QCSumPrice,QMAmount,QMSumPrice,BQAmount,BQSumPrice,BQCusVal1,BQCusVal2)"
                                       " SELECT %2,P,PS,S,SS,S-P,SS-PS,CASE WHEN P<>0 AND SS<>0 THEN S/P ELSE 0 END,"
                                       "CASE WHEN P<>0 AND SS<>0 THEN (SS-PS)/SS ELSE 0 END"
                                       " FROM (SELECT %2,COALESCE(Sum(PA),0) AS P,COALESCE(Sum(PS),0) AS PS,Abs(COALESCE(Sum(SA),0)) AS S,"
                                       "Abs(COALESCE(Sum(SS),0)) AS SS FROM (SELECT %2,Sum(PA) AS PA,Sum(PS) AS PS,Sum(SA) AS SA,"
                                       "Sum(SS) AS SS FROM (%3 UNION ALL %4) u GROUP BY %2) e GROUP BY %5) g"),
                        {t})
                        .arg(k, purchases, sales, Frame::MergeGroup(db, keys)),
                    params);
        Frame::ShowResult(run, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY %2"), {t}).arg(k), {}, false, run.Totals);
    });
}

} // namespace mdlRpt
