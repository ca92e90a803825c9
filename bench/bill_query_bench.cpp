// How fast the receivables view of the bill query window lists one month of sales issues on a
// large account set, against the same statement sent bare and read to the end.
//
//   virel-gen --sqlite SET --lines 1000000
//   virel-bench-bill-query --sqlite SET [--benchmark_filter=...]
//   virel-bench-bill-query --pg "host=… dbname=… user=…" (a set virel-gen made with --pg)
//
// The month is the one in the middle of the set's sales-issue dates.
//   BM_Receivables   the window under command 1404 runs its query for that month: the rights
//                    check, the statement with its bound values, the rows into the grid, the
//                    outstanding amounts and the total row; the counter vs_bare_read is its best
//                    time over the best time of the bare read made in the same iterations
//                    (target: at most 3);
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
#include "platform/grid/flexgrid.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

QDate gMonth;
dlgFindOrder *gWindow = nullptr;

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
    w.dtpStart->setDate(gMonth);
    w.dtpEnd->setDate(gMonth.addMonths(1).addDays(-1));
    double bestRun = 1e9;
    double bestBare = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.LoadRsOrderToGrid();
        QApplication::processEvents();
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(run);
        bestRun = std::min(bestRun, run);
        bestBare = std::min(bestBare, bench::BareRead(gDbData->Database(), w.LastSql(), w.LastValues()));
    }
    state.counters["rows_shown"] = w.grdPage->Rows() - w.grdPage->FixedRows();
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
    int benchArgc = int(args.Rest.size());
    benchmark::Initialize(&benchArgc, args.Rest.data());

    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys");
    if (!gDbSys->Open())
        qFatal("cannot open the system template");
    gDbData = bench::OpenSet(args);
    if (!gDbData)
        return 1;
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
    benchmark::RegisterBenchmark("BM_Receivables", BM_Receivables)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    gDbData.reset();
    return 0;
}
