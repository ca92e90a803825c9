// The hotel's one-day business analysis over a long history of bills, at two sizes, against the
// same reads and writes sent bare: the departures of the month to date and of the day grouped by
// guest source and by room type into the user's work tables, the hourly-room and extra-bed
// charges, the rows by source read, and the day's counts.
//
//   virel-bench-hotel-day [--small N] [--large N] [--rounds N] [--plans] [--pg CONNINFO]
//
// --small (default 10000) and --large (default 1000000) hotel bills spread evenly over 1,000 days
// from 2024-01-01 (one in 500 still open), one consumption line per ten bills, written by set
// statements; --rounds (default 3) measured runs of each after one unmeasured; --plans prints the
// plan of each bare statement (EXPLAIN QUERY PLAN, or EXPLAIN on PostgreSQL). The account set is
// a SQLite file in a temporary folder, deleted at the end, or with --pg a database
// virel_bench_hotel_day made from the template on that server (libpq "key=value" text) and
// dropped at the end. Prints per size the best milliseconds of the analysis and of its bound,
// their ratio (lower is better) and the round trips of each.

#include "bench_steps.h"
#include "bench_set.h"
#include "window_program.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "reports/analysis/hotel_analyses.h"
#include "reports/window/analysis_dispatch.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using bench::fail;
using bench::exec;

using Clock = std::chrono::steady_clock;
constexpr int kDays = 1000;
// The day analysed, the last but one of the history (as a night audit runs it), and its month.
const QString kDayStart = QStringLiteral("2026-09-25 00:00:00");
const QString kDayEnd = QStringLiteral("2026-09-25 23:59:59");
const QString kMonthStart = QStringLiteral("2026-09-01 00:00:00");

bool server() { return gDbData->DBType == DbTool::PostgreSQL; }

// `days` days after 2024-01-01 as a date-time expression of the engine.
QString dayAfter(const QString &days)
{
    return server() ? QStringLiteral("(TIMESTAMP '2024-01-01 12:00:00' + (%1) * INTERVAL '1 day')").arg(days)
                    : QStringLiteral("datetime('2024-01-01 12:00:00', '+' || (%1) || ' days')").arg(days);
}

// `bills` hotel bills (and a line for every tenth) in place of what the set holds.
bool seed(int bills)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < ?) ");
    if (!exec(QStringLiteral("DELETE FROM Hotel_XFMX")) || !exec(QStringLiteral("DELETE FROM Hotel_BKKD")) || !gDbData->BeginTrans())
        return false;
    const bool ok =
        exec(numbers
                 + QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code, IsHotel, GroupName, CusSource, CusType, CusArea, Sex, CusCount,"
                                  " RZState, TotalPrice, BillDate, BeginDate, EndDate, YDLKDate)"
                                  " SELECT K, 'KD' || CAST(K AS TEXT), CAST(101 + K % 6 AS TEXT), 1,"
                                  " CASE WHEN K % 2 = 0 THEN '标准间' ELSE '豪华间' END,"
                                  " CASE K % 4 WHEN 0 THEN '散客' WHEN 1 THEN '协议' WHEN 2 THEN '网络' ELSE '旅行社' END,"
                                  " CASE WHEN K % 3 = 0 THEN '团体客户' ELSE '散客' END,"
                                  " CASE WHEN K % 5 = 0 THEN '香港' ELSE '国内' END, CASE WHEN K % 2 = 0 THEN '男' ELSE '女' END, 1 + K % 3,"
                                  " CASE WHEN K % 500 = 0 THEN '正在消费' ELSE '已经离店' END, 268 + K % 200, %1, %1, %2, %2 FROM N")
                     .arg(dayAfter(QStringLiteral("K % %1").arg(kDays)), dayAfter(QStringLiteral("K % %1 + 1").arg(kDays))),
             {bills})
        && exec(numbers
                    + QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, OrderNo, CLCode, CLName, SumP)"
                                     " SELECT K, 'KD' || CAST(K * 10 AS TEXT), 1, 'F', CASE K % 3 WHEN 0 THEN '钟点房' WHEN 1 THEN '加床费'"
                                     " ELSE '饮料' END, 40 FROM N"),
                {bills / 10});
    if (!ok || !gDbData->CommitTrans())
        return fail(QStringLiteral("seed: ") + gDbData->LastError());
    // A server's statistics follow its tables (autovacuum); the program never analyses a SQLite
    // set, so neither does the benchmark.
    return !server() || exec(QStringLiteral("ANALYZE"));
}

struct Bare
{
    QString sql;
    QVariantList params;
};

// The user's work tables the analysis fills (the administrator, user 1).
const QString kBySource = QStringLiteral("Anly_Hotel_BKLY001");
const QString kByType = QStringLiteral("Anly_Hotel_FJLX001");

// The reads and writes of the analysis, each as one bare statement: per work table its rows
// cleared, the month's departures grouped into it, the day's set over them and the total row
// added (the room types' table then takes the charges), the rows by source read; then the day's
// counts.
std::vector<Bare> boundStatements()
{
    const QString departures = QStringLiteral("RZState = '已经离店' AND EndDate >= ? AND EndDate <= ?");
    const QString bills = QStringLiteral("SELECT COUNT(*) FROM Hotel_BKKD WHERE IsHotel = 1 AND ");
    const QString guests = QStringLiteral("SELECT SUM(CusCount) FROM Hotel_BKKD WHERE IsHotel = 1 AND ");
    const QString billDate = QStringLiteral(" BillDate >= ? AND BillDate <= ?");
    const QVariantList day{kDayStart, kDayEnd}, month{kMonthStart, kDayEnd};
    std::vector<Bare> out;
    const auto figures = [&](const QString &table, const QString &source, const QString &key, const QString &amount,
                             const QString &extra, int flag) {
        const QString grouped = QStringLiteral("SELECT COALESCE(%1, '') AS K, COUNT(*) AS N, COALESCE(SUM(%2), 0) AS S, COALESCE(AVG(%2), 0) AS A"
                                               " FROM %3 WHERE ")
                                    .arg(key, amount, source)
                                + departures + extra + QStringLiteral(" GROUP BY ") + key;
        out.push_back({QStringLiteral("INSERT INTO %1 (Flag, Name, MonFJS, MonSJSR, MonPerPrice) SELECT %2, K, N, S, A FROM (")
                               .arg(table)
                               .arg(flag)
                           + grouped + QStringLiteral(") AS G ORDER BY K"),
                       month});
        out.push_back({QStringLiteral("UPDATE %1 SET DayFJS = P.N, DaySJSR = P.S, DayPerPrice = P.A FROM (").arg(table) + grouped
                           + QStringLiteral(") AS P WHERE %1.Name = P.K AND %1.Flag = %2").arg(table).arg(flag),
                       day});
    };
    const auto total = [&](const QString &table) {
        out.push_back({QStringLiteral("INSERT INTO %1 (Flag, Name, MonSJSR, MonFJS, DaySJSR, DayFJS) SELECT 1, '合计', COALESCE(SUM(MonSJSR), 0),"
                                      " COALESCE(SUM(MonFJS), 0), COALESCE(SUM(DaySJSR), 0), COALESCE(SUM(DayFJS), 0) FROM %1 WHERE Flag = 0")
                           .arg(table),
                       {}});
    };
    for (const QString &table : {kBySource, kByType})
        out.push_back({QStringLiteral("DELETE FROM ") + table, {}});
    figures(kBySource, QStringLiteral("Hotel_BKKD"), QStringLiteral("CusSource"), QStringLiteral("TotalPrice"), {}, 0);
    total(kBySource);
    figures(kByType, QStringLiteral("Hotel_BKKD"), QStringLiteral("GroupName"), QStringLiteral("TotalPrice"), {}, 0);
    total(kByType);
    figures(kByType, QStringLiteral("v_HotelXF"), QStringLiteral("CLName"), QStringLiteral("SumP"),
            QStringLiteral(" AND (CLName = '钟点房' OR CLName = '加床费')"), 2);
    out.push_back({QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(kBySource), {}});
    out.push_back({QStringLiteral("SELECT COUNT(*) FROM Hotel"), {}});
    out.push_back({QStringLiteral("SELECT COUNT(*) FROM Hotel_Order WHERE BillDate >= ? AND BillDate <= ?"), day});
    out.push_back({bills + QStringLiteral("YDLKDate >= ?"), {kDayEnd}});
    out.push_back({bills + QStringLiteral("RZState = '正在消费' AND YDLKDate >= ? AND YDLKDate <= ?"), day});
    out.push_back({bills + QStringLiteral("RZState = '已经离店' AND YDLKDate >= ?"), {kDayEnd}});
    out.push_back({bills + QStringLiteral("RZState = '正在消费' AND YDLKDate <= ?"), {kDayStart}});
    out.push_back({bills + departures, day});
    out.push_back({bills + QStringLiteral("CusType = '散客'"), {}});
    out.push_back({bills + QStringLiteral("RZState = '正在消费'"), {}});
    for (const char *where : {"Sex = '男' AND", "Sex = '女' AND", "CusCount = 1 AND", "CusCount = 2 AND", "CusCount = 3 AND"})
        out.push_back({guests + QString::fromUtf8(where) + billDate, day});
    out.push_back({QStringLiteral("SELECT CusArea, SUM(CusCount) FROM Hotel_BKKD WHERE IsHotel = 1 AND") + billDate
                       + QStringLiteral(" GROUP BY CusArea"),
                   day});
    return out;
}

// The bound: the statements sent bare in one transaction, every row of a read taken.
double boundRun(const std::vector<Bare> &statements)
{
    QSqlDatabase &database = gDbData->Database();
    const Clock::time_point start = Clock::now();
    if (!database.transaction())
        qFatal("bound: no transaction");
    for (const Bare &b : statements) {
        if (b.sql.startsWith(QLatin1String("SELECT"))) {
            bench::BareRead(database, b.sql, b.params);
            continue;
        }
        QSqlQuery q(database);
        q.prepare(b.sql);
        for (const QVariant &v : b.params)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("bound failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(b.sql));
    }
    if (!database.commit())
        qFatal("bound: no commit");
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void printPlans()
{
    for (const Bare &b : boundStatements()) {
        if (!b.sql.startsWith(QLatin1String("SELECT")))
            continue;
        // A server does not prepare a plan with parameters: the benchmark's own dates go in as
        // literals.
        QString sql = b.sql;
        for (const QVariant &v : b.params)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
        QSqlQuery q(gDbData->Database());
        if (!q.exec((server() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql)) {
            fail(QStringLiteral("plan: ") + b.sql);
            continue;
        }
        std::printf("    %s\n", qPrintable(b.sql.left(150)));
        while (q.next())
            std::printf("      %s\n", qPrintable(q.value(server() ? 0 : 3).toString()));
    }
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool measure(int bills, int rounds, bool plans)
{
    if (!seed(bills))
        return false;
    if (plans)
        printPlans();
    double best = 1e12, bestBound = 1e12;
    quint64 statementsSent = 0;
    const std::vector<Bare> statements = boundStatements();
    for (int r = 0; r <= rounds; ++r) {
        std::unique_ptr<Recordset> rs;
        vb::OrderedDict<QString> values;
        mdlRpt::AnalysisRun run;
        run.Rs = &rs;
        run.RptValues = &values;
        run.Start = QDateTime::fromString(kDayStart, u"yyyy-MM-dd HH:mm:ss");
        run.End = QDateTime::fromString(kDayEnd, u"yyyy-MM-dd HH:mm:ss");
        const quint64 before = gDbData->Statements();
        Clock::time_point start = Clock::now();
        mdlRpt::AnlyHotel(run);
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        }
        const double ms = since(start);
        if (!run.Status.isEmpty() || !rs)
            return fail(QStringLiteral("analysis: ") + run.Status);
        const quint64 sent = gDbData->Statements() - before;
        const double boundMs = boundRun(statements);
        if (r == 0)
            continue;
        if (ms < best) {
            best = ms;
            statementsSent = sent;
        }
        bestBound = std::min(bestBound, boundMs);
    }
    std::printf("  %d bills: analysis %.1f ms (%llu round trips), bound %.1f ms (%zu), ratio %.2f\n", bills, best,
                static_cast<unsigned long long>(statementsSent), bestBound, statements.size() + 2, best / bestBound);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int small = 10000, large = 1000000, rounds = 3;
    bool plans = false;
    QString pg;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0 && i + 1 < argc)
            small = std::max(10, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--large") == 0 && i + 1 < argc)
            large = std::max(10, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--plans") == 0)
            plans = true;
        else if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            pg = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--small N] [--large N] [--rounds N] [--plans] [--pg CONNINFO]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir home;
    if (!bench::MakeProgramFolder(home) || !gDbSys->Open())
        return 1;
    const QString pgName = QStringLiteral("virel_bench_hotel_day");
    std::unique_ptr<DbTool> maintenance;
    if (const QString error = bench::MakeAccountSet(pg, home, pgName, maintenance); !error.isEmpty()) {
        fail(error);
        return 1;
    }
    if (!gDbData->Open()) {
        fail(QStringLiteral("cannot open the account set"));
        return 1;
    }
    bench::SignInAdministrator();
    glngSoftID = 21;
    std::printf("%s, one-day business analysis of the hotel edition, best of %d rounds\n", pg.isEmpty() ? "SQLite" : "PostgreSQL", rounds);
    const bool ok = measure(small, rounds, plans) && measure(large, rounds, plans);
    gDbData.reset();
    if (maintenance)
        maintenance->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + pgName);
    return ok ? 0 : 1;
}
