// What posting a bill costs beyond the rows it writes, on a SQLite account set.
//
//   virel-bench-posting [--benchmark_filter=...]
//
// Setup makes two equal account sets in a temporary folder, each with 1,000 goods, one warehouse,
// one customer and an opening receipt of every goods (1,000 stock lines and their stock rows).
// Then, each iteration adding one more bill:
//   BM_SaveSalesIssue10Lines   BillPosting::SaveBill of a new 10-line sales issue (type 41), as the
//                              bill window saves it: number check, header, lines, stock checks and
//                              recounts, partner totals, all in one transaction;
//   BM_BareStatements10Lines   the same rows sent as bare prepared statements: the header INSERT,
//                              10 line INSERTs and 10 stock recounts written with an upsert, in
//                              one transaction. Its counter posting_over_bare is the mean time of
//                              the first benchmark over its own (when both ran).
// The grid of the sales issue is filled outside the measured time.

#include "platform/sys/heap_tuning.h"
#include "bills/form/bill_posting.h"
#include "bills/model/bill_lines.h"
#include "core/account_parms.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "sales_issue_bills.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGoods = 1000;
using benchbills::kLinesPerBill;
const QString kWarehouse = QStringLiteral("总仓");
const QString kCustomerCode = QStringLiteral("KH0001");
const QString kCustomer = QStringLiteral("杭州万家超市");
const QString kBillDate = QStringLiteral("2024-03-15 08:30:00");

std::unique_ptr<QTemporaryDir> gDir;
std::unique_ptr<DbTool> gBare; // the second set, for the bare statements
double gPostingMean = 0;       // seconds per bill of BM_SaveSalesIssue10Lines, once it ran

using benchbills::GoodsCode;
using benchbills::GoodsPrice;

bool run(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    if (db.Execute(sql, params))
        return true;
    std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(db.LastError()));
    return false;
}

// A fresh account set at `path` with the goods, warehouse, customer and opening stock.
std::unique_ptr<DbTool> MakeSet(const QString &path)
{
    QString error;
    if (!TemplateData::MakeSqlite(QStringLiteral("acct"), path, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        return nullptr;
    }
    auto db = std::make_unique<DbTool>();
    db->Source = path;
    if (!db->Open())
        return nullptr;
    Transaction trans(*db);
    bool ok = run(*db, QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, ?, 1)"), {kWarehouse})
              && run(*db, QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name, YHAgio) VALUES (1, ?, ?, 1)"),
                     {kCustomerCode, kCustomer})
              && run(*db, QStringLiteral("INSERT INTO JXC_IOCK (ID, ObjID, OrderType, Code, InCK, InOutType, BillDate, "
                                         "OrderCaption) VALUES (1, 31, 31, 'QC0001', ?, 1, ?, '采购收货单')"),
                     {kWarehouse, kBillDate})
              && run(*db, QStringLiteral("UPDATE Pub_ParmSet SET Value = '1' WHERE Code IN ('AllowZeroKC', "
                                         "'GoodsPriceCalcType')"));
    for (int i = 0; ok && i < kGoods; ++i) {
        const QString code = GoodsCode(i);
        const QString name = QStringLiteral("商品%1").arg(i + 1);
        ok = run(*db, QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, Unit, BuyPrice, CostPrice, SalePrice) "
                                     "VALUES (?, ?, ?, '个', ?, ?, ?)"),
                 {i + 1, code, name, GoodsPrice(i), GoodsPrice(i), GoodsPrice(i) * 1.3})
             && run(*db, QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, "
                                        "CLName, Unit, Amount, CostPrice, CJPrice, Price) "
                                        "VALUES (?, 'QC0001', ?, 1, ?, ?, ?, '个', 1000, ?, ?, ?)"),
                    {i + 1, i + 1, kWarehouse, code, name, GoodsPrice(i), GoodsPrice(i), GoodsPrice(i)})
             && run(*db, QStringLiteral("INSERT INTO JXC_CKCJB (CKName, CLCode, Amount, GG) VALUES (?, ?, 1000, '1')"),
                    {kWarehouse, code});
    }
    if (!ok || !trans.Commit())
        return nullptr;
    return db;
}

MtlLines BillLines(int n)
{
    return benchbills::Lines([n](int i) { return (n * kLinesPerBill + i) % kGoods; });
}

clsOrder SalesIssue(int n)
{
    return benchbills::SalesIssue(n, kWarehouse, kCustomerCode, kCustomer, kBillDate);
}

void BM_SaveSalesIssue10Lines(benchmark::State &state)
{
    static int n = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const MtlLines lines = BillLines(n);
        clsOrder order = SalesIssue(n);
        benchbills::GiveTotal(order, lines);
        ++n;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        QString message;
        if (!BillPosting::SaveBill(order, 2, lines, &message)) {
            state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + message));
            break;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (state.iterations() > 0)
        gPostingMean = total / double(state.iterations());
    state.counters["lines"] = kLinesPerBill;
}

void BM_BareStatements10Lines(benchmark::State &state)
{
    DbTool &db = *gBare;
    QSqlQuery header(db.Database()), line(db.Database()), recount(db.Database());
    const bool prepared =
        header.prepare(QStringLiteral("INSERT INTO JXC_IOCK (ID, ObjID, OrderType, Code, OutCK, CustomerCode, Customer, "
                                      "InOutType, BillDate, BillMan, OrderCaption, Agio, TotalPrice) "
                                      "VALUES (?, 41, 41, ?, ?, ?, ?, -1, ?, ?, '销售出库单', 1, ?)"))
        && line.prepare(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, "
                                       "Unit, Amount, CostPrice, OriginPrice, Agio, CJPrice, Price, SumP) "
                                       "VALUES (?, ?, ?, -1, ?, ?, ?, '个', ?, ?, ?, 1, ?, ?, ?)"))
        && recount.prepare(QStringLiteral("INSERT INTO JXC_CKCJB (CKName, CLCode, Amount, GG) "
                                          "SELECT ?, ?, COALESCE(Sum(Amount*IOType), 0), '1' FROM v_cjkc "
                                          "WHERE CKName = ? AND CLCode = ? "
                                          "ON CONFLICT (CLCode, CKName) DO UPDATE SET Amount = excluded.Amount, GG = '1'"));
    if (!prepared) {
        state.SkipWithError("cannot prepare the statements");
        return;
    }
    static int n = 0;
    static int nextHeaderId = 2;
    static int nextLineId = kGoods + 1;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const QString code = QStringLiteral("XSCK%1").arg(n + 1, 6, 10, QLatin1Char('0'));
        Transaction trans(db);
        bool ok = trans.IsActive();
        double total = 0;
        for (int i = 0; ok && i < kLinesPerBill; ++i) {
            const int g = (n * kLinesPerBill + i) % kGoods;
            const double amount = 1 + i % 3;
            const double price = GoodsPrice(g) * 1.3;
            total += amount * price;
            for (const QVariant &v : QVariantList{nextLineId++, code, i + 1, kWarehouse, GoodsCode(g),
                                                  QStringLiteral("商品%1").arg(g + 1), amount, GoodsPrice(g), price,
                                                  price, price, amount * price})
                line.addBindValue(v);
            ok = line.exec();
            recount.addBindValue(kWarehouse);
            recount.addBindValue(GoodsCode(g));
            recount.addBindValue(kWarehouse);
            recount.addBindValue(GoodsCode(g));
            ok = ok && recount.exec();
        }
        for (const QVariant &v :
             QVariantList{nextHeaderId++, code, kWarehouse, kCustomerCode, kCustomer, kBillDate, gstrUserName, total})
            header.addBindValue(v);
        ok = ok && header.exec() && trans.Commit();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
        if (!ok) {
            state.SkipWithError(qPrintable(QStringLiteral("bare statements failed: ") + line.lastError().text() +
                                           recount.lastError().text() + header.lastError().text()));
            break;
        }
    }
    state.counters["lines"] = kLinesPerBill;
    if (gPostingMean > 0 && seconds > 0)
        state.counters["posting_over_bare"] = gPostingMean / (seconds / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_SaveSalesIssue10Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStatements10Lines)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    gDir = std::make_unique<QTemporaryDir>();
    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");
    // As the program ships ("AutoLog" 1): every save writes its operation-log row.
    glngAutoLog = 1;
    gDbData = MakeSet(QDir(gDir->path()).filePath(QStringLiteral("posting.sys")));
    gBare = MakeSet(QDir(gDir->path()).filePath(QStringLiteral("bare.sys")));
    if (!gDbData || !gBare) {
        std::fprintf(stderr, "cannot prepare the account sets\n");
        return 1;
    }
    mdlSystem::GetDBVer(*gDbData);
    mdlSystem::LoadSysParms();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gBare.reset();
    gDbData.reset();
    gDir.reset();
    return 0;
}
