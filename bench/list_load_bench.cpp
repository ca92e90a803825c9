// How fast the list window loads a large customer list, against a bare QSqlQuery over the same
// rows on the same connection.
//
//   virel-gen --sqlite SET --partners 100000 --partner-groups 200 --lines 10
//   virel-bench-list --sqlite SET [--benchmark_filter=...]
//   virel-bench-list --pg "host=… dbname=… user=…" (a set virel-gen made with --pg)
//
// The system database is the SQLite template of the build (Data/qxcfg.sys). Each benchmark runs
// its workload and its bare lower bound in the same iterations; the counter vs_bare is the best
// time of the workload over the best bare time of every row (target: at most 3).
//   BM_OpenOnRoot    the customer list on its root group until its first rows are painted (the
//                    list reads its first page; first_rows_s is the best time, rows_in the rows
//                    read, peak_rss_mb the process's peak resident memory after it: run it alone,
//                    --benchmark_filter=BM_OpenOnRoot, to compare sets);
//   BM_LastPage      the same load, then the grid scrolled to its last row and painted: every
//                    row read, in the list's order;
//   BM_NameSearch    a 名称 search from the search bar (a literal "contains" match);
//   BM_OpenWithTotal the load of BM_OpenOnRoot with the total row shown: first_rows_s until the
//                    first rows are painted, with_total_s until the total row is in as well (the
//                    total of a list still paging in comes once its first rows show).

#include "platform/sys/heap_tuning.h"
#include "bench_set.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "lists/dlg_customer.h"
#include "lists/list_query.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<dlgCustomer> gList;

double seconds(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every value of every row of the statement, read forward only.
double bare(const mdlList::ListStatement &st)
{
    const auto start = std::chrono::steady_clock::now();
    QSqlQuery q(gDbData->Database());
    q.setForwardOnly(true);
    q.prepare(st.Sql);
    for (const QVariant &v : st.Values)
        q.addBindValue(v);
    if (!q.exec())
        std::fprintf(stderr, "bare query failed\n");
    const int cols = q.record().count();
    qint64 chars = 0;
    while (q.next())
        for (int c = 0; c < cols; ++c)
            chars += q.value(c).toString().size();
    benchmark::DoNotOptimize(chars);
    return seconds(start);
}

void run(benchmark::State &state, const SqlCondition &condition, bool lastPage)
{
    const mdlList::ListStatement st = mdlList::LoadSql(*gList, condition, SqlCondition(), 0);
    double best = 1e9, bestBare = 1e9, bestTotal = 1e9;
    for (auto _ : state) {
        bestBare = std::min(bestBare, bare(st));
        const auto start = std::chrono::steady_clock::now();
        gList->LoadData(condition, 0);
        if (lastPage)
            gList->grdPage->ShowCell(gList->grdPage->Rows() - 1, 1);
        gList->grdPage->repaint();
        const double s = seconds(start);
        QCoreApplication::processEvents();
        best = std::min(best, s);
        bestTotal = std::min(bestTotal, seconds(start));
        state.SetIterationTime(s);
    }
    state.counters["rows_in"] = gList->grdPage->LoadedRows() - gList->grdPage->FixedRows();
    state.counters["first_rows_s"] = best;
    if (gList->mlngShowSum == 1)
        state.counters["with_total_s"] = bestTotal;
    state.counters["peak_rss_mb"] = bench::PeakMb();
    state.counters["vs_bare"] = best / bestBare;
}

void BM_OpenOnRoot(benchmark::State &state)
{
    gList->mstrNodeIndexs.clear();
    run(state, {}, false);
}

void BM_LastPage(benchmark::State &state)
{
    gList->mstrNodeIndexs.clear();
    run(state, {}, true);
}

void BM_NameSearch(benchmark::State &state)
{
    mdlList::SearchBar bar;
    bar.SearchMode = 1;
    bar.Key = QStringLiteral("Name");
    bar.ValueText = QStringLiteral("超市99");
    run(state, mdlList::SearchSql(*gList, bar), false);
}

void BM_OpenWithTotal(benchmark::State &state)
{
    gList->mstrNodeIndexs.clear();
    gList->chkShowSum->setChecked(true);
    run(state, {}, false);
    gList->chkShowSum->setChecked(false);
}

BENCHMARK(BM_OpenOnRoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LastPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NameSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenWithTotal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    QApplication app(argc, argv);
    bench::SetArgs args;
    if (!bench::ParseSetArgs(argc, argv, "virel-bench-list", args))
        return 2;
    std::vector<char *> &rest = args.Rest;
    QTemporaryDir dir;
    const QString sysFile = dir.filePath(QStringLiteral("qxcfg.sys"));
    if (!QFile::copy(QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys"), sysFile)) {
        std::fprintf(stderr, "no system template in %s\n", VIREL_TEMPLATE_DIR);
        return 1;
    }
    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = sysFile;
    gDbData = bench::OpenSet(args);
    if (!gDbData || !gDbSys->Open()) {
        std::fprintf(stderr, "cannot open the databases\n");
        return 1;
    }
    glngSysVer = 4;
    glngSoftID = 14;
    gstrUserName = QStringLiteral("Admin");
    glngUserID = 1;
    gList = std::make_unique<dlgCustomer>();
    gList->Init(2, nullptr);
    gList->SetMsgID(1242);
    gList->SetShowNav(false);
    gList->resize(1200, 800);
    gList->show();
    QCoreApplication::processEvents();

    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gList.reset();
    gDbData.reset();
    gDbSys.reset();
    return 0;
}
