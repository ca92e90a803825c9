// How fast the report window runs a report of its own SQL over a large account set, against the
// same SQL run bare and read to the end.
//
//   virel-bench-report [--lines N] [--pg-server DIR --pg-user USER] [--benchmark_filter=...]
//
// Setup makes an account set from the template (a SQLite file in a temporary folder, or with
// --pg-server a database on that PostgreSQL server made from the template database
// virel_tmpl_acct) and writes N sales-issue lines (default 1,000,000) of 10,000 goods in bills of
// ten lines dated today. Then, for the seeded reports "销售明细" (9405, one row per line) and
// "销售汇总(按商品)" (9403, one row per goods):
//   BM_Report/<id>   the report window's run: the rights check, the conditions of its period,
//                    the composed query, its count and first page into the grid with the totals;
//                    the counter vs_bare_read is its best time over the best time of the bare
//                    read made in the same iterations (target: at most 1.5);
//   bare reads       the composed SQL with its values through a forward-only query, every value
//                    of every row read.
#include "platform/sys/heap_tuning.h"
#include "bench_set.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "reports/window/frm_report.h"
#include "template_set.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

int gLines = 1000000;
QString gPgServer;
QString gPgUser = QStringLiteral("postgres");

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void fill(DbTool &db)
{
    const QString today = vb::Clock::Today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00");
    Transaction t(db);
    const bool ok =
        db.Execute(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, Customer, BillDate)"
                                  " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                  " SELECT i, 'XS' || i, 41, '客户' || (i % 500), ? FROM n"),
                   {(gLines + 9) / 10, today})
        && db.Execute(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, CLName, XHType, Unit, Amount, CJPrice,"
                                     " SumP, IOType, CKName)"
                                     " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                     " SELECT i, 'XS' || ((i - 1) / 10 + 1), 'G' || (i % 10000), '商品' || (i % 10000), '',"
                                     " '个', 1 + i % 5, 10.5, (1 + i % 5) * 10.5, -1, '总仓' FROM n"),
                      {gLines});
    if (!ok || !t.Commit())
        qFatal("cannot write the bill lines: %s", qPrintable(db.LastError()));
    if (db.DBType == DbTool::PostgreSQL)
        db.Execute(QStringLiteral("ANALYZE"));
}

struct Setup {
    std::unique_ptr<frmReport> window;
};
Setup *gSetup = nullptr;

double bareRead(const mdlRpt::RptQuery &query)
{
    return bench::BareRead(gDbData->Database(), query.Sql, query.Params);
}

void BM_Report(benchmark::State &state)
{
    frmReport &w = *gSetup->window;
    const int id = int(state.range(0));
    w.InitAnlyInfo(id, true);
    double bestRun = 1e9;
    double bestBare = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.LoadRsToGrid(id);
        QApplication::processEvents();
        const double run = seconds(start);
        state.SetIterationTime(run);
        bestRun = std::min(bestRun, run);
        bestBare = std::min(bestBare, bareRead(w.GetRptSql()));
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
    QStringList rest;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--lines") && i + 1 < argc)
            gLines = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--pg-server") && i + 1 < argc)
            gPgServer = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--pg-user") && i + 1 < argc)
            gPgUser = QString::fromLocal8Bit(argv[++i]);
    }
    std::vector<char *> benchArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--benchmark"))
            benchArgs.push_back(argv[i]);
    }
    int benchArgc = int(benchArgs.size());
    benchmark::Initialize(&benchArgc, benchArgs.data());

    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys");
    if (!gDbSys->Open())
        qFatal("cannot open the system template");
    bench::TemplateSet set(gPgServer, gPgUser, QStringLiteral("bench_report_"));
    gDbData = set.Open();
    glngDBType = gDbData->DBType;
    fill(*gDbData);
    glngSoftID = 14;
    gstrRoleStrIndex = QStringLiteral("14");
    gstrRptStrIndex = QStringLiteral("1,2,3,5,107,108,109,9400");
    gstrUserName = QStringLiteral("Admin");
    glngUserID = 1;
    mdlSystem::InitUserPerm();

    Setup setup;
    setup.window = std::make_unique<frmReport>();
    setup.window->Init(-1, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    setup.window->Form_Load();
    gSetup = &setup;
    benchmark::RegisterBenchmark("BM_Report", BM_Report)->Arg(9405)->Arg(9403)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setup.window.reset();
    gDbData.reset();
    return 0;
}
