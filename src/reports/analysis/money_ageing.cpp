#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "reports/work/report_periods.h"

#include <climits>

namespace mdlRpt {

using namespace MoneyFrame;

namespace {

// The age buckets by days past due (negative: not yet due); every span falls in exactly one.
struct Bucket {
    const char *column;
    int from, to; // inclusive
};
constexpr Bucket kBuckets[] = {
    {"Days1", INT_MIN, 30}, {"Days2", 31, 39},   {"Days3", 40, 40},   {"Days4", 41, 90},         {"Days5", 91, 180},
    {"Days6", 181, 270},    {"Days7", 271, 365}, {"Days8", 366, 731}, {"Days9", 732, INT_MAX},
};

} // namespace

void AnlySFB(AnalysisRun &run, int direction)
{
    Frame::Conduct(run, QStringLiteral("AnlySFB"), QStringLiteral("正在进行应收帐应付帐分析"), [&run, direction](DbTool &db) {
        const SqlName p = SqlName::Checked(direction == 1 ? QStringLiteral("Customer") : QStringLiteral("Vender"));
        const int orderType = direction == 1 ? 41 : 31;
        // Days from the due date (the bill date plus its term) to today, times of day ignored.
        const QString span = Dialect::DaysBetween(db.DBType, QStringLiteral("BillDate"), QStringLiteral("?"))
                             + QStringLiteral(" - COALESCE(SFKTimeLimit, 0)");
        QString sums;
        for (const Bucket &k : kBuckets) {
            QString test;
            if (k.from != INT_MIN)
                test = QStringLiteral("Span >= %1").arg(k.from);
            if (k.to != INT_MAX)
                test += (test.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("Span <= %1").arg(k.to);
            // A bucket without a bill stays empty; a settled bill in it shows 0.
            sums +=
                SqlName::Fill(QStringLiteral(", SUM(CASE WHEN %2 THEN WSFMoney END) AS %1"), {SqlName::Checked(QLatin1String(k.column))})
                    .arg(test);
        }
        const QString sql =
            SqlName::Fill(QStringLiteral("SELECT %1%2 FROM (SELECT %1, COALESCE(TotalPrice, 0) - COALESCE(YSFMoney, 0) AS WSFMoney,"
                                         " %3 AS Span FROM JXC_IOCK WHERE OrderType = ? AND COALESCE(FlagE, 0) <> -1) AS B"
                                         " GROUP BY %1 ORDER BY %1"),
                          {p})
                .arg(sums, span);
        auto rs = Frame::Open(db, sql, {DateText(vb::Clock::Today()), orderType});
        // Without a bill of the kind the grid keeps what it showed.
        if (rs->RecordCount() > 0)
            mdlGridEx::LoadGridByRs(*run.Grid, *rs, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
