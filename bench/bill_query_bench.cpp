// How fast the receivables view of the bill query window lists a period of sales issues on a
// large account set, against the same statement sent bare and read to the end, and how much
// memory showing its first rows takes.
//
//   virel-gen --sqlite SET --lines 1000000          (about 90,000 bills)
//   virel-bench-bill-query --sqlite SET --grow-bills 1000000   (copies the bills' headers until
//                                                  the set holds that many bills, then exits)
//   virel-bench-bill-query --sqlite SET [--months N] [--benchmark_filter=...]
//   virel-bench-bill-query --pg "host=… dbname=… user=…" (a set virel-gen made with --pg)
//
// The period is the N months (1 unless told) from the month in the middle of the set's
// sales-issue dates; the copies keep the dates of the bills they copy, so the period lists as
// many times more rows as there are copies.
//   BM_FirstRows     the window under command 1404 runs its query: the rights check, the first
//                    page of rows into the grid with their outstanding amounts, the window painted
//                    (first_rows_s the best time, cold_s the first, with the caches still cold);
//                    then the total row by one aggregate statement, which comes once the first
//                    rows show (with_total_s, cold_with_total_s); peak_rss_mb is the process's
//                    peak resident memory after it (run it alone, --benchmark_filter=BM_FirstRows,
//                    to compare sizes: the peak is the process's whole life);
//   BM_Receivables   the same with the total row, vs_bare_read its best time over the best time of the bare
//                    read of the whole period made in the same iterations;
//   BM_WholeList     the same query with every row read into the grid (what printing,
//                    exporting or sorting the list takes), vs_bare_read likewise (target: at
//                    most 3);
//   bare reads       the same statement with its values through a forward-only query, every value
//                    of every row read.
#include "platform/sys/heap_tuning.h"
#include "bench_set.h"
#include "bills/query/dlg_find_order.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QDate gMonth;
int gMonths = 1;
dlgFindOrder *gWindow = nullptr;

// Copies the bills' headers (the rows the query lists) until the set holds `target` bills: each
// round one INSERT … SELECT of the bills first made, under new IDs and numbers, the dates kept.
bool growBills(DbTool &db, qint64 target)
{
    const qint64 made = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK")).toLongLong();
    const qint64 maxId = db.Scalar(QStringLiteral("SELECT MAX(ID) FROM JXC_IOCK")).toLongLong();
    const auto empty = db.OpenReadOnly(QStringLiteral("SELECT * FROM JXC_IOCK WHERE 1 = 0"));
    if (!empty || made == 0)
        return false;
    QStringList names, picks;
    for (int i = 0; i < empty->FieldCount(); ++i) {
        const SqlName name = SqlName::Checked(empty->FieldName(i));
        names << name.Text();
        if (name.Text().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            picks << QStringLiteral("ID + ?");
        else if (name.Text().compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0)
            picks << QStringLiteral("CASE WHEN Code <> '' THEN Code || ? ELSE Code END");
        else
            picks << name.Text();
    }
    const QString sql = QStringLiteral("INSERT INTO JXC_IOCK (") + names.join(QLatin1Char(',')) + QStringLiteral(") SELECT ")
                        + picks.join(QLatin1Char(',')) + QStringLiteral(" FROM JXC_IOCK WHERE ID <= ? ORDER BY ID LIMIT ?");
    qint64 count = made;
    for (int round = 1; count < target; ++round) {
        const qint64 take = std::min(made, target - count);
        QVariantList values;
        for (const QString &pick : picks) {
            if (pick.startsWith(QLatin1String("ID + ")))
                values << qint64(round) * maxId;
            else if (pick.startsWith(QLatin1String("CASE")))
                values << QStringLiteral("-%1").arg(qint64(round) * maxId); // new at every run
        }
        values << maxId << take;
        if (!db.Execute(sql, values)) {
            std::fprintf(stderr, "copying the bills failed: %s\n", qPrintable(db.LastError()));
            return false;
        }
        count += take;
        std::fprintf(stderr, "%lld bills\n", static_cast<long long>(count));
    }
    return db.Execute(QStringLiteral("ANALYZE"));
}

void setPeriod(dlgFindOrder &w)
{
    w.dtpStart->setDate(gMonth);
    w.dtpEnd->setDate(gMonth.addMonths(gMonths).addDays(-1));
}

// The window's query until its first rows are painted, and until its total row is in as well
// (the total of a list still paging in comes once the first rows show).
struct Shown {
    double Rows = 0;
    double Total = 0;
};
Shown firstRows(dlgFindOrder &w)
{
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    w.LoadRsOrderToGrid();
    w.grdPage->repaint();
    Shown shown;
    shown.Rows = since();
    QApplication::processEvents();
    shown.Total = since();
    return shown;
}

void BM_FirstRows(benchmark::State &state)
{
    dlgFindOrder &w = *gWindow;
    setPeriod(w);
    double best = 1e9;
    double bestTotal = 1e9;
    Shown first{-1, -1};
    for (auto _ : state) {
        const Shown run = firstRows(w);
        state.SetIterationTime(run.Rows);
        best = std::min(best, run.Rows);
        bestTotal = std::min(bestTotal, run.Total);
        if (first.Rows < 0)
            first = run;
    }
    state.counters["first_rows_s"] = best;
    state.counters["with_total_s"] = bestTotal;
    // The process's first query, with its caches and the set's pages still cold.
    state.counters["cold_s"] = first.Rows;
    state.counters["cold_with_total_s"] = first.Total;
    state.counters["rows_in"] = w.grdPage->LoadedRows() - w.grdPage->FixedRows();
    state.counters["peak_rss_mb"] = bench::PeakMb();
}

// The first day of the month in the middle of the sales issues' dates.
QDate middleMonth(DbTool &db)
{
    const QDateTime first = db.Scalar(QStringLiteral("SELECT MIN(BillDate) FROM JXC_IOCK WHERE OrderType = 41")).toDateTime();
    const QDateTime last = db.Scalar(QStringLiteral("SELECT MAX(BillDate) FROM JXC_IOCK WHERE OrderType = 41")).toDateTime();
    const QDate middle = first.date().addDays(first.date().daysTo(last.date()) / 2);
    return QDate(middle.year(), middle.month(), 1);
}

void BM_Receivables(benchmark::State &state)
{
    dlgFindOrder &w = *gWindow;
    setPeriod(w);
    double bestRun = 1e9;
    double bestBare = 1e9;
    for (auto _ : state) {
        const double run = firstRows(w).Total;
        state.SetIterationTime(run);
        bestRun = std::min(bestRun, run);
        bestBare = std::min(bestBare, bench::BareRead(gDbData->Database(), w.LastSql(), w.LastValues()));
    }
    state.counters["rows_in"] = w.grdPage->LoadedRows() - w.grdPage->FixedRows();
    state.counters["bare_s"] = bestBare;
    state.counters["vs_bare_read"] = bestRun / bestBare;
}

void BM_WholeList(benchmark::State &state)
{
    dlgFindOrder &w = *gWindow;
    setPeriod(w);
    double bestRun = 1e9;
    double bestBare = 1e9;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.LoadRsOrderToGrid();
        rows = w.grdPage->Rows() - w.grdPage->FixedRows();
        QApplication::processEvents();
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(run);
        bestRun = std::min(bestRun, run);
        bestBare = std::min(bestBare, bench::BareRead(gDbData->Database(), w.LastSql(), w.LastValues()));
    }
    state.counters["rows_shown"] = rows;
    state.counters["bare_s"] = bestBare;
    state.counters["vs_bare_read"] = bestRun / bestBare;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::SetArgs args;
    if (!bench::ParseSetArgs(argc, argv, "virel-bench-bill-query", args))
        return 2;
    qint64 growTo = 0;
    for (auto it = args.Rest.begin() + 1; it != args.Rest.end();) {
        if ((std::strcmp(*it, "--grow-bills") == 0 || std::strcmp(*it, "--months") == 0) && it + 1 != args.Rest.end()) {
            if (std::strcmp(*it, "--months") == 0)
                gMonths = std::max(1, std::atoi(*(it + 1)));
            else
                growTo = std::atoll(*(it + 1));
            it = args.Rest.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    int benchArgc = int(args.Rest.size());
    benchmark::Initialize(&benchArgc, args.Rest.data());

    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys");
    if (!gDbSys->Open())
        qFatal("cannot open the system template");
    gDbData = bench::OpenSet(args);
    if (!gDbData)
        return 1;
    if (growTo > 0)
        return growBills(*gDbData, growTo) ? 0 : 1;
    glngDBType = gDbData->DBType;
    glngSoftID = 14;
    gstrRoleStrIndex = QStringLiteral("14");
    gstrUserName = QStringLiteral("Admin");
    glngUserID = 1;
    mdlSystem::InitUserPerm();
    mdlGridEx::InitGridDispFromDB();
    gMonth = middleMonth(*gDbData);

    auto window = std::make_unique<dlgFindOrder>();
    window->Init(nullptr, 41);
    window->SetMsgID(1404);
    window->show();
    gWindow = window.get();
    benchmark::RegisterBenchmark("BM_FirstRows", BM_FirstRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Receivables", BM_Receivables)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WholeList", BM_WholeList)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    gDbData.reset();
    return 0;
}
