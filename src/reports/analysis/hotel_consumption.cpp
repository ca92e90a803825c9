/*
 * Lists the hotel consumption of a period through one union of three grouped selects over
 * v_HotelXF: room lines of stays begun in the period, room lines of stays continued into it, and
 * other lines consumed in it. Room rows carry 1 in KFAmount and the others 0, so a total of that
 * column counts room rows. The row set is first summed into the grid and then handed to the run.
 */
#include "reports/analysis/hotel_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QDateTime>

namespace mdlRpt {

namespace {

// The time from which a stay begun before the period counts as continued into it: the check-out
// time of the billing settings on the start's day plus the grace minutes; empty settings give
// midnight.
QString continuedFrom(const QString &start, const QStringList &billing)
{
    const QDate day = QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    // Entry 1 is the check-out time, with or without seconds, and entry 3 the grace in minutes;
    // value() gives an empty text for an entry the list does not have.
    QTime checkout = QTime::fromString(billing.value(1).trimmed(), QStringLiteral("H:mm"));
    if (!checkout.isValid())
        checkout = QTime::fromString(billing.value(1).trimmed(), QStringLiteral("H:mm:ss"));
    const qint64 grace = qint64(vb::Val(billing.value(3)));
    // A start of 2024-03-01 00:00:00 with "12:00" and "30" gives 2024-03-01 12:30:00: a stay that
    // ended at 12:29:59 is left out, one that ended at 12:30:00 is in.
    return QDateTime(day, checkout.isValid() ? checkout : QTime(0, 0))
        .addSecs(grace * 60)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

void AnlyHotelXF(AnalysisRun &run, const QStringList &billing)
{
    Frame::Conduct(run, QStringLiteral("AnlyHotelXF"), QStringLiteral("正在进行消费明细分析"), [&run, &billing](DbTool &db) {
        const Frame::PeriodTexts p = Frame::RunPeriod(run);
        const QString group = QStringLiteral(" GROUP BY BillCode, BillDate, EndDate, Code, IsRoom, Customer");
        const QString head = QStringLiteral("SELECT Code, BillCode, BillDate, EndDate, Customer, '%1' AS CLName, %2 AS KFAmount, %3 AS SumAmount,"
                                            " SUM(SumP) AS SumPrice, '%4' AS MemoF FROM v_HotelXF WHERE ");
        const QString sql =
            head.arg(QStringLiteral("房费"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("新开房"))
            + QStringLiteral("IsRoom = 1 AND BillDate >= ? AND BillDate <= ?") + group + QStringLiteral(" UNION ")
            + head.arg(QStringLiteral("房费"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("续住房"))
            + QStringLiteral("IsRoom = 1 AND BillDate <= ? AND (EndDate >= ? OR EndDate IS NULL)") + group + QStringLiteral(" UNION ")
            + head.arg(QStringLiteral("商品消费"), QStringLiteral("0"), QStringLiteral("SUM(Amount)"), QStringLiteral("商品消费"))
            + QStringLiteral("IsRoom = 0 AND XFDate >= ? AND XFDate <= ?") + group
            + QStringLiteral(" ORDER BY Code, BillCode, MemoF");
        // The values follow the question marks from left to right, two for each select, so a
        // change in the order of the selects has to be made here too.
        auto rs = Frame::Open(db, sql, {p.Start, p.End, p.Start, continuedFrom(p.Start, billing), p.Start, p.End});
        if (run.Grid) {
            // When the load reports no success only the fixed rows stay, so that no rows of an
            // earlier run are left standing.
            if (!mdlGridEx::LoadGridByRsSum(*run.Grid, *rs, run.SubTotals, run.Totals, true, 0, 0, 0))
                run.Grid->SetRows(run.Grid->FixedRows());
        }
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
