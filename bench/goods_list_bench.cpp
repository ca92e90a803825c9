// Opening the goods window's list against a bare read of the same rows, on a large account set.
//
//   virel-gen --sqlite SET --goods 100000 --lines 1
//   virel-bench-goods-list (--sqlite SET | --pg CONNINFO) [--benchmark_filter=...]
//
// Each pair runs one statement of the goods window's list (built by the window's own query
// builder) and reads every row:
//   BM_ListRoot / BM_BareRoot       the list on the top group: every goods, ordered by code;
//   BM_ListNameSearch / ..._Bare    a name search ("名称" contains "矿泉水", one of the generator's nouns).
// The List benchmarks load the goods grid as the window does (every cell of every row written);
// the Bare ones step a QSqlQuery through the rows reading every column. The counter
// list_over_bare of each List benchmark is its mean time over its Bare partner's (which runs
// first); the goods window's bound is 3.

#include "platform/sys/heap_tuning.h"
#include "bench_set.h"
#include "goods/goods_list_query.h"
#include "bills/linegrid/goods_rows.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid_model.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

std::unique_ptr<DbTool> gSet;
std::map<std::string, double> gBareMean; // seconds per read of each bare benchmark

mdlMtl::GoodsListQuery query(bool search)
{
    mdlMtl::GoodsListParts parts;
    parts.SortSql = QStringLiteral("Order By Code");
    if (search) {
        mdlMtl::GoodsSearch s;
        s.FieldKey = QStringLiteral("Name");
        s.FindType = 1;
        s.ValueText = QStringLiteral("矿泉水");
        parts.Condition = mdlMtl::GetSearchSql(s);
    }
    return mdlMtl::BuildGoodsListSql(parts);
}

// The goods list's columns, as the goods layout lays them out.
void layOut(FlexGridModel &grid)
{
    const char *keys[] = {"", "Code", "Name", "SName", "GG", "Unit", "SalePrice", "CostPrice", "GroupID", "XHType",
                          "BarCode", "MtlType", "GroupName", "BuyPrice", "Remark", "BillDate", "ID"};
    const int n = int(sizeof keys / sizeof *keys);
    grid.SetCols(n);
    grid.SetFixedRows(1);
    grid.SetRows(1);
    for (int c = 0; c < n; ++c)
        grid.SetColKey(c, QString::fromLatin1(keys[c]));
}

void list(benchmark::State &state, bool search, const char *bare)
{
    const auto q = query(search);
    FlexGridModel grid;
    layOut(grid);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!mdlMtl::LoadMtlListToGrid(grid, *gSet, q.Sql, q.Params))
            state.SkipWithError("the list did not load");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = grid.Rows() - grid.FixedRows();
    if (gBareMean.count(bare) && state.iterations() > 0)
        state.counters["list_over_bare"] = total / double(state.iterations()) / gBareMean[bare];
}

void bareRead(benchmark::State &state, bool search, const char *name)
{
    const auto q = query(search);
    double total = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QSqlQuery sql(gSet->Database());
        sql.setForwardOnly(true);
        sql.prepare(q.Sql);
        for (const QVariant &v : q.Params)
            sql.addBindValue(v);
        if (!sql.exec())
            state.SkipWithError("the bare read failed");
        rows = 0;
        while (sql.next()) {
            const int n = sql.record().count();
            for (int c = 0; c < n; ++c)
                benchmark::DoNotOptimize(sql.value(c));
            ++rows;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = double(rows);
    if (state.iterations() > 0)
        gBareMean[name] = total / double(state.iterations());
}

void BM_BareRoot(benchmark::State &state) { bareRead(state, false, "root"); }
void BM_ListRoot(benchmark::State &state) { list(state, false, "root"); }
void BM_BareNameSearch(benchmark::State &state) { bareRead(state, true, "search"); }
void BM_ListNameSearch(benchmark::State &state) { list(state, true, "search"); }

BENCHMARK(BM_BareRoot)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ListRoot)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareNameSearch)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ListNameSearch)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    bench::SetArgs args;
    if (!bench::ParseSetArgs(argc, argv, "virel-bench-goods-list", args))
        return 2;
    std::vector<char *> &rest = args.Rest;
    gSet = bench::OpenSet(args);
    if (!gSet)
        return 1;
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gSet.reset();
    return 0;
}
