#include "reports/analysis/stock_by_month.h"

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/sys/vb_error.h"
#include "reports/analysis/analysis_frame.h"

#include <QStringList>

namespace mdlRpt {

namespace {

// The movements of the run's year: a date range, so an index on the bill date serves.
QString yearTerm(const AnalysisRun &run, QVariantList &params)
{
    if (run.Year < 1 || run.Year > 9998)
        throw VbError(5, QStringLiteral("请输入统计年份"));
    params << QStringLiteral("%1-01-01 00:00:00").arg(run.Year, 4, 10, QLatin1Char('0'))
           << QStringLiteral("%1-01-01 00:00:00").arg(run.Year + 1, 4, 10, QLatin1Char('0'));
    return QStringLiteral("BillDate >= ? AND BillDate < ?");
}

} // namespace

void AnlyCKKCByMonth(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyCKKCByMonth"), QStringLiteral("正在进行商品计算分析"), [&](DbTool &db) {
        const QStringList keys = Frame::GroupColumns(run.GroupColumns);
        QVariantList params;
        const QString year = yearTerm(run, params);
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("Sum(CASE WHEN M<=%1 THEN Q END) AS Amount%1").arg(m);
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("Sum(CASE WHEN M<=%1 THEN V END) AS Sum%1").arg(m);
        // Goods in the order of their first month, then by code, as the months fill the grid. The
        // movements are summed per key's exact text and month, then per key, its spellings that
        // differ only in case together.
        const QString names = Frame::NameList(keys);
        const QString sql =
            QStringLiteral("SELECT %1,%2 FROM (SELECT %1,M,Sum(Q) AS Q,Sum(V) AS V FROM (SELECT %3,%4 AS M,Amount*IOType AS Q,"
                           "SumP*IOType AS V FROM v_cjkc WHERE %5) s GROUP BY %1,M) e GROUP BY %6 ORDER BY Min(M),CLCode")
                .arg(names, months.join(QLatin1Char(',')), Frame::KeySelect(keys),
                     Dialect::Month(db.DBType, QStringLiteral("BillDate")), year, Frame::MergeGroup(db, keys));
        Frame::ShowResult(run, sql, params, false, true);
    });
}

void AnlyCKKCJG(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyCKKCJG"), QStringLiteral("正在进行商品计算分析"), [&](DbTool &db) {
        const QStringList keys = Frame::GroupColumns(run.GroupColumns);
        auto totals = db.OpenReadOnly(QStringLiteral("SELECT Sum(Amount*IOType) AS TotalAmount,Sum(SumP*IOType) AS TotalPrice FROM v_cjkc"));
        if (!totals)
            throw VbError(VbErr::DbFailure, db.LastError());
        // A total of 0 divides as 1, so no share divides by zero.
        double amount = totals->IsEOF() ? 0 : totals->Number(QStringLiteral("TotalAmount"));
        double price = totals->IsEOF() ? 0 : totals->Number(QStringLiteral("TotalPrice"));
        if (amount == 0)
            amount = 1;
        if (price == 0)
            price = 1;
        QVariantList params{amount, price};
        const QString year = yearTerm(run, params);
        // Summed per key's exact text first, then per key, its spellings that differ only in case
        // together.
        const QString names = Frame::NameList(keys);
        const QString sql = QStringLiteral("SELECT %1,Sum(A) AS SumAmount,100*Sum(A)/? AS PerAmount,Sum(C) AS SumCessP,"
                                           "Sum(P) AS SumPrice,100*Sum(P)/? AS PerPrice FROM (SELECT %2,Sum(Amount*IOType) AS A,"
                                           "Sum(SumCess*IOType) AS C,Sum(SumP*IOType) AS P FROM v_cjkc WHERE %3 GROUP BY %4) e"
                                           " GROUP BY %5 ORDER BY %1")
                                .arg(names, Frame::KeySelect(keys), year, Frame::KeyGroup(keys), Frame::MergeGroup(db, keys));
        Frame::ShowResult(run, sql, params, false, true);
    });
}

} // namespace mdlRpt
