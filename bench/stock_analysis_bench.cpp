// How fast the stock ledger and the stock detail ledger run for one month of a large account set,
// against the single statement that gives the same figures, run bare and read to the end.
//
//   virel-gen --sqlite SET --lines 1000000
//   virel-bench-stock --sqlite SET [--benchmark_filter=...]
//   virel-bench-stock --pg "host=… dbname=… user=…" (a set virel-gen made with --pg)
//   virel-bench-stock (--sqlite SET | --pg …) --fill N   first writes N stock lines in bulk into
//                         the set (an empty one made from the template): bills of ten lines of
//                         10,000 goods in four warehouses over the days of 2024, purchase
//                         receipts, purchase returns, sales issues, sales returns and transfers.
//
// The month is the one in the middle of the set's bill dates. Each benchmark runs the analysis and
// its bare statements in the same iterations; the counter vs_bare is the best time of the analysis
// over the best time of its bound (target: at most 1.3). On SQLite the bound is the bare statement
// reaching the lines through their bills' dates, the plan the analyses take there: the plain
// statement over all lines is slower than that plan, so it would bound nothing. On PostgreSQL,
// which joins by hash either way, it is the plain statement. vs_plain and vs_bills_first give the
// ratio over each of the two on both engines.
// A bare statement gives what its ledger shows: the same rows, every column and figure, in the
// same order (down to the line ID for the detail ledger), so neither side reads less than the other.
// The sets hold no two spellings of a key that differ only in case, so the bare statements leave
// out the step that puts such spellings into one row (on SQLite the analyses take it over the
// rows grouped by the keys' exact text); the analyses' figures include it.
//   BM_StockLedger        grid kind 73: the builder's work table filled, read and shown in a
//                         grid with its total row; bare: the one GROUP BY over the movements up
//                         to the month's end giving per goods key the opening, inflow, outflow,
//                         balance and closing of the quantity, the cost and the three custom values.
//                         vs_exact_first (PostgreSQL): over the same statement grouping first by
//                         the keys' exact text, as the ledger does there.
//   BM_StockDetailLedger  grid kind 413: the builder's ledger table filled and its ledger query
//                         read to the end; bare: one statement giving the opening and closing
//                         rows (one GROUP BY) and the month's movements with all the ledger's
//                         columns, in ledger order. vs_bare_narrow: over the earlier bound, which
//                         read nine of the ledger's 39 columns and two of its seven figures.

#include "platform/sys/heap_tuning.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "grid/grid_layouts.h"
#include "bench_set.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/grid/flexgrid.h"
#include "reports/analysis/stock_registration.h"
#include "reports/window/analysis_dispatch.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

QDateTime gStart, gEnd;
const QString kKeys = QStringLiteral("COALESCE(CLCode,'') AS CLCode,COALESCE(Unit,'') AS Unit,COALESCE(CLName,'') AS CLName,"
                                     "COALESCE(XHType,'') AS XHType");
const QString kGroup = QStringLiteral("COALESCE(CLCode,''),COALESCE(Unit,''),COALESCE(CLName,''),COALESCE(XHType,'')");

// The bare statements again, their lines reached through the bills' dates as the analyses do on
// SQLite (there the engine otherwise reads every line and looks its bill up; the server joins by
// hash either way): the bound for the same access path.
const QString kBillsUpTo = QStringLiteral("BillCode IN (SELECT Code FROM JXC_IOCK WHERE Code<>'' AND BillDate <= ?)");
const QString kBillsWithin = QStringLiteral("BillCode IN (SELECT Code FROM JXC_IOCK WHERE Code<>'' AND BillDate >= ? AND BillDate <= ?)");

double seconds(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QString text(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Writes `lines` stock lines in bulk (see the head of the file).
void fill(int lines)
{
    // The date as text, typed for PostgreSQL (SQLite keeps the text).
    QString date = QStringLiteral("substr('2024-' || CASE WHEN (i % 12) < 9 THEN '0' ELSE '' END || ((i % 12) + 1) || '-'"
                                  " || CASE WHEN (i % 28) < 9 THEN '0' ELSE '' END || ((i % 28) + 1) || ' 10:00:00', 1, 19)");
    if (gDbData->DBType == DbTool::PostgreSQL)
        date = QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(date);
    Transaction t(*gDbData);
    const bool ok =
        gDbData->Execute(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, BillDate)"
                                        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                        " SELECT i, 'B' || i, CASE i % 10 WHEN 0 THEN 33 WHEN 1 THEN 42 WHEN 2 THEN 57"
                                        " WHEN 3 THEN 31 WHEN 4 THEN 31 ELSE 41 END, %1 FROM n").arg(date),
                         {(lines + 9) / 10})
        && gDbData->Execute(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, CLName, XHType, Unit, Amount, CostPrice,"
                                           " Price, SumP, IOType, CKName)"
                                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                           " SELECT i, 'B' || ((i - 1) / 10 + 1), 'G' || (i % 10000), '商品' || (i % 10000), '', '个',"
                                           " 1 + i % 5, 10.5, 12, (1 + i % 5) * 10.5,"
                                           " CASE ((i - 1) / 10 + 1) % 10 WHEN 0 THEN -1 WHEN 1 THEN 1 WHEN 2 THEN 1 - 2 * (i % 2)"
                                           " WHEN 3 THEN 1 WHEN 4 THEN 1 ELSE -1 END, '仓库' || (i % 4) FROM n"),
                            {lines});
    if (!ok || !t.Commit())
        qFatal("cannot write the stock lines: %s", qPrintable(gDbData->LastError()));
    if (gDbData->DBType == DbTool::PostgreSQL)
        gDbData->Execute(QStringLiteral("ANALYZE"));
}

double bare(const QString &sql, const QVariantList &params)
{
    return bench::BareRead(gDbData->Database(), sql, params);
}

mdlRpt::AnalysisRun runOf(int gridType, FlexGrid &grid, std::unique_ptr<Recordset> &rs)
{
    mdlRpt::AnalysisRun run;
    run.GridType = gridType;
    run.Grid = &grid;
    run.Rs = &rs;
    run.Start = gStart;
    run.End = gEnd;
    run.GroupColumns = QStringLiteral("CLCode,Unit,CLName,XHType ");
    run.ShowZJValue = 1;
    run.Totals = true;
    return run;
}

// bestBare: the plain statement; bestFirst: the same reaching the lines through the bills' dates.
void report(benchmark::State &state, double bestRun, double bestBare, double bestFirst, int rows)
{
    const double bound = gDbData->DBType == DbTool::SQLite ? bestFirst : bestBare;
    state.counters["rows"] = rows;
    state.counters["bare_s"] = bound;
    state.counters["vs_bare"] = bestRun / bound;
    state.counters["vs_plain"] = bestRun / bestBare;
    state.counters["vs_bills_first"] = bestRun / bestFirst;
}

void BM_StockLedger(benchmark::State &state)
{
    const QString in = QStringLiteral("((IOType=1 AND OrderType<>42 AND OrderType<>52) OR OrderType=33)");
    const QString out = QStringLiteral("((IOType=-1 AND OrderType<>33) OR OrderType=42 OR OrderType=52)");
    // Every figure the ledger shows: opening, inflow, outflow, their balance and the closing, of the
    // quantity, the cost and the three custom values.
    const char *const kinds[] = {"Amount*IOType", "Amount*CostPrice*IOType", "CusVal1*Amount*IOType", "CusVal2*Amount*IOType",
                                 "CusVal3*Amount*IOType"};
    QStringList sums, shown;
    QVariantList params;
    for (int i = 0; i < 5; ++i) {
        sums << QStringLiteral("Sum(CASE WHEN BillDate < ? THEN %1 END) AS QC%2,Sum(CASE WHEN BillDate >= ? AND %3 THEN %1 END) AS BI%2,"
                               "-Sum(CASE WHEN BillDate >= ? AND %4 THEN %1 END) AS BO%2")
                    .arg(QLatin1String(kinds[i]))
                    .arg(i)
                    .arg(in, out);
        shown << QStringLiteral("QC%1,BI%1,BO%1,BI%1-BO%1,QC%1+BI%1-BO%1").arg(i);
        params << text(gStart) << text(gStart) << text(gStart);
    }
    params << text(gEnd);
    const QString sql = QStringLiteral("SELECT CLCode,Unit,CLName,XHType,%1 FROM (SELECT %2,%3 FROM v_cjkc WHERE BillDate <= ? AND OrderType<>57%5"
                                       " GROUP BY %4) g ORDER BY CLCode,Unit,CLName,XHType");
    const QString plain = sql.arg(shown.join(QLatin1Char(',')), kKeys, sums.join(QLatin1Char(',')), kGroup, QString());
    const QString billsFirst = sql.arg(shown.join(QLatin1Char(',')), kKeys, sums.join(QLatin1Char(',')), kGroup, QStringLiteral(" AND ") + kBillsUpTo);
    // On the server, the same statement grouping first by the keys' exact text and then the rows
    // that leaves by the case-insensitive keys, as the ledger does there: the bound of the work
    // table and the grid alone.
    const bool server = gDbData->DBType == DbTool::PostgreSQL;
    QStringList resummed;
    for (int i = 0; i < 5; ++i)
        resummed << QStringLiteral("Sum(QC%1) AS QC%1,Sum(BI%1) AS BI%1,Sum(BO%1) AS BO%1").arg(i);
    const QString exactFirst =
        QStringLiteral("SELECT CLCode,Unit,CLName,XHType,%1 FROM (SELECT CAST(CLCode AS CITEXT) COLLATE zhci AS CLCode,"
                       "CAST(Unit AS CITEXT) COLLATE zhci AS Unit,CAST(CLName AS CITEXT) COLLATE zhci AS CLName,"
                       "CAST(XHType AS CITEXT) COLLATE zhci AS XHType,%2 FROM (SELECT %3,%4 FROM v_cjkc"
                       " WHERE BillDate <= ? AND OrderType<>57 GROUP BY 1,2,3,4) x GROUP BY 1,2,3,4) g"
                       " ORDER BY CLCode,Unit,CLName,XHType")
            .arg(shown.join(QLatin1Char(',')), resummed.join(QLatin1Char(',')),
                 QStringLiteral("CAST(COALESCE(CLCode,'') AS TEXT) COLLATE \"C\" AS CLCode,CAST(COALESCE(Unit,'') AS TEXT)"
                                " COLLATE \"C\" AS Unit,CAST(COALESCE(CLName,'') AS TEXT) COLLATE \"C\" AS CLName,"
                                "CAST(COALESCE(XHType,'') AS TEXT) COLLATE \"C\" AS XHType"),
                 sums.join(QLatin1Char(',')));
    const mdlRpt::AnalysisBuilder *builder = mdlRpt::FindAnalysis(73);
    double bestRun = 1e9, bestBare = 1e9, bestFirst = 1e9, bestExact = 1e9;
    int rows = 0;
    for (auto _ : state) {
        FlexGrid grid;
        mdlGridEx::InitGridByType(grid, 73, true, 0);
        std::unique_ptr<Recordset> rs;
        mdlRpt::AnalysisRun run = runOf(73, grid, rs);
        const auto start = std::chrono::steady_clock::now();
        (*builder)(run);
        const double t = seconds(start);
        if (!run.Status.isEmpty())
            qFatal("%s", qPrintable(run.Status));
        state.SetIterationTime(t);
        rows = grid.Rows() - grid.FixedRows();
        bestRun = std::min(bestRun, t);
        bestBare = std::min(bestBare, bare(plain, params));
        bestFirst = std::min(bestFirst, bare(billsFirst, params + QVariantList{text(gEnd)}));
        if (server)
            bestExact = std::min(bestExact, bare(exactFirst, params));
    }
    report(state, bestRun, bestBare, bestFirst, rows);
    if (server)
        state.counters["vs_exact_first"] = bestRun / bestExact;
}

// The detail ledger's rows as one statement: every column the ledger shows (its edge rows with
// the seven opening and closing figures, its movement rows with all their columns), in ledger
// order down to the line ID. %1 and %2 take the bills-first terms of the grouping and the movements.
QString wideDetail()
{
    const QString figures[][2] = {{QStringLiteral("Amount"), QStringLiteral("Amount*IOType")},
                                  {QStringLiteral("CusVal1"), QStringLiteral("Amount*CusVal1*IOType")},
                                  {QStringLiteral("CusVal2"), QStringLiteral("Amount*CusVal2*IOType")},
                                  {QStringLiteral("CusVal3"), QStringLiteral("Amount*CusVal3*IOType")},
                                  {QStringLiteral("SumP"), QStringLiteral("Amount*CostPrice*IOType")},
                                  {QStringLiteral("SumPrice"), QStringLiteral("Amount*Price*IOType")},
                                  {QStringLiteral("SumHK"), QStringLiteral("Amount*OriginPrice*IOType")}};
    QStringList sums, edge;
    for (const auto &f : figures) {
        sums << QStringLiteral("COALESCE(Sum(CASE WHEN BillDate < :s THEN %2 END),0) AS O%1,"
                               "COALESCE(Sum(%2),0) AS C%1")
                    .arg(f[0], f[1]);
        edge << QStringLiteral("CASE WHEN n.RowKind=0 THEN g.O%1 ELSE g.C%1 END AS %1").arg(f[0]);
    }
    const QString texts = QStringLiteral("Color,SizeEx,PiHao,PinPai,FCode,PosCode,CusText1,CusText2,CusText3,CusText4,CusText5,"
                                         "Memos,Remark,Customer,Vender");
    QStringList blanks;
    for (const QString &c : texts.split(QLatin1Char(',')))
        blanks << QStringLiteral("'' AS ") + c;
    return QStringLiteral("SELECT * FROM (SELECT 0 AS ID,n.RowKind,'' AS CKName,g.CLCode,g.Unit,g.CLName,g.XHType,")
           + blanks.join(QLatin1Char(','))
           + QStringLiteral(",'' AS CorpName,'' AS BillCode,CASE WHEN n.RowKind=0 THEN '期初' ELSE '期末' END AS OrderCaption,"
                            "'' AS BarCode,0 AS OrderType,CASE WHEN n.RowKind=0 THEN :ds ELSE :de END"
                            " AS BillDate,")
           + edge.join(QLatin1Char(','))
           + QStringLiteral(",0 AS CostPrice,0 AS Price,0 AS CJPrice,0 AS OriginPrice FROM (SELECT ") + kKeys + QLatin1Char(',')
           + sums.join(QLatin1Char(','))
           + QStringLiteral(" FROM v_cjkc WHERE BillDate <= :e%1 GROUP BY ") + kGroup
           + QStringLiteral(") g CROSS JOIN (SELECT 0 AS RowKind UNION ALL SELECT 2) n UNION ALL SELECT ID,1,CKName,") + kKeys
           + QLatin1Char(',') + texts
           + QStringLiteral(",COALESCE(Customer,'')||COALESCE(Vender,''),BillCode,OrderCaption,BarCode,OrderType,BillDate,"
                            "Amount*IOType,CusVal1*IOType,CusVal2*IOType,CusVal3*IOType,Amount*CostPrice,Amount*Price,"
                            "Amount*OriginPrice,CostPrice,Price,CJPrice,OriginPrice FROM v_cjkc"
                            " WHERE BillDate >= :s AND BillDate <= :e%2) x"
                            " ORDER BY CLCode,Unit,RowKind,BillDate,OrderType,ID");
}

// The named bounds of wideDetail() (:s and :e compared, :ds and :de shown as dates) as positional
// values, in the order they appear, and the statement with their places.
QVariantList boundsOf(const QString &sql)
{
    QVariantList out;
    static const QRegularExpression mark(QStringLiteral(":d?[se]\\b"));
    for (auto it = mark.globalMatch(sql); it.hasNext();)
        out << (it.next().captured().endsWith(QLatin1Char('e')) ? text(gEnd) : text(gStart));
    return out;
}

QString positional(QString sql)
{
    static const QRegularExpression shown(QStringLiteral(":d[se]\\b")), compared(QStringLiteral(":[se]\\b"));
    return sql.replace(shown, Dialect::DateParam(gDbData->DBType)).replace(compared, QStringLiteral("?"));
}

void BM_StockDetailLedger(benchmark::State &state)
{
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT n.RowKind,%1,CASE WHEN n.RowKind=0 THEN g.QA ELSE g.CA END AS Amount,"
                       "CASE WHEN n.RowKind=0 THEN g.QS ELSE g.CS END AS SumP,NULL AS BillDate,0 AS OrderType FROM"
                       " (SELECT %2,Sum(CASE WHEN BillDate < ? THEN Amount*IOType END) AS QA,"
                       "Sum(CASE WHEN BillDate < ? THEN Amount*CostPrice*IOType END) AS QS,Sum(Amount*IOType) AS CA,"
                       "Sum(Amount*CostPrice*IOType) AS CS FROM v_cjkc WHERE BillDate <= ?%4 GROUP BY %3) g"
                       " CROSS JOIN (SELECT 0 AS RowKind UNION ALL SELECT 2) n"
                       " UNION ALL SELECT 1,%2,Amount*IOType,Amount*CostPrice,BillDate,OrderType FROM v_cjkc"
                       " WHERE BillDate >= ? AND BillDate <= ?%5) x ORDER BY CLCode,Unit,RowKind,BillDate,OrderType");
    const QString keys = QStringLiteral("g.CLCode,g.Unit,g.CLName,g.XHType");
    const QString narrow = sql.arg(keys, kKeys, kGroup, QString(), QString());
    const QVariantList params{text(gStart), text(gStart), text(gEnd), text(gStart), text(gEnd)};
    const QString wideTerms = wideDetail();
    const QString plain = wideTerms.arg(QString(), QString());
    const QString billsFirst = wideTerms.arg(QStringLiteral(" AND BillCode IN (SELECT Code FROM JXC_IOCK WHERE Code<>'' AND BillDate <= :e)"),
                                             QStringLiteral(" AND BillCode IN (SELECT Code FROM JXC_IOCK WHERE Code<>'' AND BillDate >= :s"
                                                            " AND BillDate <= :e)"));
    const mdlRpt::AnalysisBuilder *builder = mdlRpt::FindAnalysis(413);
    double bestRun = 1e9, bestBare = 1e9, bestFirst = 1e9, bestNarrow = 1e9;
    int rows = 0;
    for (auto _ : state) {
        FlexGrid grid;
        std::unique_ptr<Recordset> rs;
        mdlRpt::AnalysisRun run = runOf(413, grid, rs);
        const auto start = std::chrono::steady_clock::now();
        (*builder)(run);
        if (!run.Status.isEmpty())
            qFatal("%s", qPrintable(run.Status));
        bare(run.ResultSql, run.ResultParams);
        const double t = seconds(start);
        rows = gDbData->Scalar(QStringLiteral("SELECT count(*) FROM (%1) x").arg(run.ResultSql)).toInt();
        state.SetIterationTime(t);
        bestRun = std::min(bestRun, t);
        bestBare = std::min(bestBare, bare(positional(plain), boundsOf(plain)));
        bestFirst = std::min(bestFirst, bare(positional(billsFirst), boundsOf(billsFirst)));
        bestNarrow = std::min(bestNarrow, bare(narrow, params));
    }
    report(state, bestRun, bestBare, bestFirst, rows);
    state.counters["vs_bare_narrow"] = bestRun / bestNarrow;
}

BENCHMARK(BM_StockLedger)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StockDetailLedger)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int fillLines = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--fill") == 0) {
            fillLines = std::atoi(argv[i + 1]);
            argv[i] = argv[i + 1] = const_cast<char *>("--benchmark_color=auto");
        }
    }
    bench::SetArgs args;
    if (!bench::ParseSetArgs(argc, argv, "virel-bench-stock", args))
        return 2;
    int benchArgc = int(args.Rest.size());
    benchmark::Initialize(&benchArgc, args.Rest.data());
    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys");
    gDbData = bench::OpenSet(args);
    if (!gDbData || !gDbSys->Open())
        return 1;
    glngDBType = gDbData->DBType;
    if (fillLines > 0)
        fill(fillLines);
    glngSoftID = 14;
    glngUserID = 1;
    const QDateTime first = gDbData->Scalar(QStringLiteral("SELECT min(BillDate) FROM v_cjkc")).toDateTime();
    const QDateTime last = gDbData->Scalar(QStringLiteral("SELECT max(BillDate) FROM v_cjkc")).toDateTime();
    const QDate middle = first.date().addDays(first.date().daysTo(last.date()) / 2);
    gStart = QDateTime(QDate(middle.year(), middle.month(), 1), QTime(0, 0));
    gEnd = QDateTime(gStart.date().addMonths(1).addDays(-1), QTime(23, 59, 59));
    std::fprintf(stderr, "month %s .. %s\n", qPrintable(text(gStart)), qPrintable(text(gEnd)));
    // The server's sorts and hash tables get the room the analyses give themselves and run as
    // uncompiled as theirs (Frame::RoomForGrouping), so the bare statements are measured on the
    // same terms.
    if (gDbData->DBType == DbTool::PostgreSQL) {
        gDbData->Execute(QStringLiteral("SET work_mem = '64MB'"));
        gDbData->Execute(QStringLiteral("SET jit = off"));
    }
    mdlRpt::RegisterStockAnalyses();
    mdlGridEx::InitGridDispFromDB();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDbData.reset();
    gDbSys.reset();
    return 0;
}
