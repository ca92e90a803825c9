// The front desk's consumption save (its lines, their stock lines and the goods' stock rows) of a
// bill of many goods lines, on goods without history and again on goods with a long history,
// against a bare-SQL bound doing the same reads and writes in one transaction.
//
//   virel-bench-desk-stock [--lines N] [--goods N] [--history N] [--rounds N] [--pg CONNINFO]
//
// --lines (default 200) consumption lines spread over --goods (default 10) goods, --history
// (default 100000) stock lines per goods added before the second measurement, --rounds
// (default 5) measured saves of each after one unmeasured. The account set is a copy of the
// SQLite template, or with --pg a database virel_bench_desk made from the template on that server
// (libpq "key=value" text) and dropped at the end. Prints per size the best milliseconds of the
// save and of its bound, their ratio (lower is better) and the round trips of each.

#include "bench_steps.h"
#include "window_program.h"

#include "bills/editing/hotel_bills.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using bench::ms;
using bench::fail;
using bench::exec;

using Clock = std::chrono::steady_clock;
const QString kBill = QStringLiteral("KD000001");
const QString kWarehouse = QStringLiteral("总仓");

QString goodsCode(int i) { return QStringLiteral("SP%1").arg(i + 1, 3, 10, QLatin1Char('0')); }

bool seed(int goods)
{
    for (int i = 0; i < goods; ++i)
        if (!exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, CostPrice, Unit, MtlType) VALUES (?, ?, ?, ?, ?, '瓶', 0)"),
                  {i + 1, goodsCode(i), QStringLiteral("饮料%1").arg(i + 1), 12.0 + i, 4.0 + i})
            || !exec(QStringLiteral("INSERT INTO JXC_CKCJB (ID, CLCode, CKName, Amount, GG) VALUES (?, ?, ?, 0, '1')"),
                     {i + 1, goodsCode(i), kWarehouse}))
            return false;
    return exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, ?, 1)"), {kWarehouse})
           && exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code) VALUES (1, ?, 'V01')"), {kBill});
}

// `perGoods` receipt lines of 1 for every goods under one stock bill, and the stock rows moved by
// them, as the posting would leave them.
bool addHistory(int goods, int perGoods)
{
    if (perGoods <= 0)
        return true;
    const int first = gDbData->Scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM JXC_IOCKCJB")).toInt();
    if (!exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, Code, InOutType, InCK, BillDate, CheckFlag, FlagE)"
                             " VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM JXC_IOCK), 31, 'RK000001', 1, ?, '2026-01-02 09:00:00', 1, 0)"),
              {kWarehouse}))
        return false;
    if (!gDbData->BeginTrans())
        return fail(gDbData->LastError());
    for (int i = 0; i < goods; ++i)
        if (!exec(QStringLiteral("WITH RECURSIVE N(K) AS (SELECT 0 UNION ALL SELECT K + 1 FROM N WHERE K + 1 < ?)"
                                 " INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Amount, Price, SumP, EditFlag)"
                                 " SELECT ? + K, 'RK000001', K + 1, 1, ?, ?, ?, 1, 4, 4, 0 FROM N"),
                  {perGoods, first + i * perGoods, kWarehouse, goodsCode(i), QStringLiteral("饮料%1").arg(i + 1)})
            || !exec(QStringLiteral("UPDATE JXC_CKCJB SET Amount = Amount + ? WHERE CLCode = ? AND CKName = ?"),
                     {perGoods, goodsCode(i), kWarehouse}))
            return false;
    if (!gDbData->CommitTrans())
        return fail(gDbData->LastError());
    if (gDbData->DBType == DbTool::PostgreSQL)
        return exec(QStringLiteral("ANALYZE JXC_IOCKCJB")) && exec(QStringLiteral("ANALYZE JXC_CKCJB"));
    return exec(QStringLiteral("ANALYZE"));
}

MtlLines billLines(int lines, int goods, double quantity)
{
    MtlLines out;
    for (int i = 0; i < lines; ++i) {
        auto m = std::make_shared<clsMtl>();
        m->Code = goodsCode(i % goods);
        m->name = QStringLiteral("饮料%1").arg(i % goods + 1);
        m->Unit = QStringLiteral("瓶");
        m->MtlType = 0;
        m->SetAmount(quantity);
        m->SetOriginPrice(12.0 + i % goods);
        m->SetAgio(1);
        out.push_back(std::move(m));
    }
    return out;
}

struct Round
{
    double ms = 0;
    quint64 statements = 0;
};

bool programRound(int lines, int goods, double quantity, Round &out)
{
    MtlLines bill = billLines(lines, goods, quantity);
    clsHotel room;
    room.Code = QStringLiteral("V01");
    room.BillCode = kBill;
    const quint64 before = gDbData->Statements();
    const Clock::time_point start = Clock::now();
    const QString error = mdlHotel::SaveXFMX(*gDbData, bill, 1, room);
    out.ms = ms(start, Clock::now());
    out.statements = gDbData->Statements() - before;
    return error.isEmpty() || fail(QStringLiteral("save: ") + error);
}

// The same reads and writes sent bare: the bill's lines replaced (rows of values, a chunk per
// statement), its stock lines rewritten from them in one statement with their header, each goods'
// stock row moved by what the bill's lines move now less what they moved (both read), and the
// totals summed from the stored lines.
bool boundRound(int lines, int goods, double quantity, Round &out)
{
    const MtlLines bill = billLines(lines, goods, quantity);
    const bool server = gDbData->DBType == DbTool::PostgreSQL;
    const quint64 before = gDbData->Statements();
    const Clock::time_point start = Clock::now();
    if (!gDbData->BeginTrans())
        return fail(gDbData->LastError());
    const int firstLine = gDbData->Scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM Hotel_XFMX")).toInt();
    if (!exec(QStringLiteral("DELETE FROM Hotel_XFMX WHERE BillCode = ?"), {kBill}))
        return false;
    constexpr int kChunk = 100;
    double total = 0;
    for (int from = 0; from < lines; from += kChunk) {
        QStringList rows;
        QVariantList params;
        for (int i = from; i < std::min(lines, from + kChunk); ++i) {
            const clsMtl &m = *bill[std::size_t(i)];
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 0)");
            params << firstLine + i << kBill << i + 1 << m.Code << m.name << m.Unit << m.Amount() << m.OriginPrice()
                   << m.CJPrice() << m.Price() << m.SumP() << kWarehouse;
            total += m.SumP();
        }
        if (!exec(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, OrderNo, CLCode, CLName, Unit, Amount, OriginPrice, CJPrice,"
                                 " Price, SumP, IsRoom, MtlType, CKName, PrintFlag) VALUES ")
                      + rows.join(QStringLiteral(", ")),
                  params))
            return false;
    }
    // What the bill's stock lines move per goods before and after: the rows move by the difference.
    const auto moves = [](QHash<QString, double> &into) {
        return gDbData->ReadValues(QStringLiteral("SELECT CLCode, SUM(Amount*IOType) FROM JXC_IOCKCJB WHERE BillCode = ?"
                                                  " AND COALESCE(EditFlag, 0) <> -1 GROUP BY CLCode, CKName"),
                                   {kBill}, [&into](const DbRow &r) {
                                       into[r.value(0).toString()] += r.value(1).toDouble();
                                       return true;
                                   })
               || fail(gDbData->LastError());
    };
    QHash<QString, double> moved, after;
    if (!moves(moved))
        return false;
    if (!exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = ? AND RelOrderType = 2103"), {kBill})
        || !exec(QStringLiteral("DELETE FROM JXC_IOCK WHERE Code = ? AND OrderType = 2103"), {kBill}))
        return false;
    const int firstStock = gDbData->Scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM JXC_IOCKCJB")).toInt();
    if (!exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Unit, Amount,"
                             " OriginPrice, Agio, CJPrice, Price, SumP, CostPrice, RelBillCode, RelOrderType, XFDate, BillMan, EditFlag)"
                             " SELECT CAST(? AS INTEGER) + X.OrderNo - 1, X.BillCode, X.OrderNo, -1, X.CKName, X.CLCode, X.CLName,"
                             " G.Unit, X.Amount, X.OriginPrice, X.Agio, X.CJPrice, X.Price, X.SumP, G.CostPrice, X.BillCode, 2103, %1,"
                             " CAST(? AS CITEXT), 0 FROM Hotel_XFMX AS X JOIN Pub_CJB AS G ON G.Code = X.CLCode WHERE X.BillCode = ?")
                  .arg(server ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?")),
              {firstStock, QStringLiteral("2026-03-02 12:00:00"), gstrUserName, kBill})
        || !exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, Code, RelBillCode, OrderCaption, InOutType, OutCK, TotalPrice,"
                                " BillMan, BillDate, CheckFlag, FlagE) VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM JXC_IOCK), 2103, ?, ?,"
                                " '消费', -1, ?, ?, ?, ?, 1, 0)"),
                 {kBill, kBill, kWarehouse, total, gstrUserName, QStringLiteral("2026-03-02 12:00:00")}))
        return false;
    if (!moves(after))
        return false;
    for (int i = 0; i < goods; ++i)
        if (!exec(QStringLiteral("UPDATE JXC_CKCJB SET Amount = Amount + ?, GG = '1' WHERE CLCode = ? AND CKName = ?"),
                  {after.value(goodsCode(i)) - moved.value(goodsCode(i)), goodsCode(i), kWarehouse}))
            return false;
    // The totals as the stored lines give them.
    const QVariant sum = gDbData->Scalar(QStringLiteral("SELECT SUM(SumP) FROM Hotel_XFMX WHERE BillCode = ?"), {kBill});
    if (!exec(QStringLiteral("UPDATE Hotel_BKKD SET TotalSumHK = ?, TotalPrice = ? WHERE BillCode = ?"),
              {sum.toDouble(), sum.toDouble(), kBill}))
        return false;
    if (!gDbData->CommitTrans())
        return fail(gDbData->LastError());
    out.ms = ms(start, Clock::now());
    out.statements = gDbData->Statements() - before;
    return true;
}

// The stock row of every goods as its lines count it: the save must leave them so.
bool stockAgrees()
{
    const QVariant off = gDbData->Scalar(QStringLiteral(
        "SELECT COUNT(*) FROM JXC_CKCJB AS K WHERE ABS(K.Amount - COALESCE((SELECT SUM(J.Amount*J.IOType) FROM JXC_IOCKCJB AS J"
        " WHERE J.CLCode = K.CLCode AND J.CKName = K.CKName AND COALESCE(J.EditFlag, 0) <> -1), 0)) > 0.0001"));
    return off.toInt() == 0 || fail(QStringLiteral("%1 stock rows off their lines").arg(off.toInt()));
}

bool measure(const char *size, int lines, int goods, int rounds)
{
    Round bestSave{1e12, 0}, bestBound{1e12, 0};
    double quantity = 0;
    for (int r = 0; r <= rounds; ++r) {
        Round p, b;
        // The program's save and the bound alternate on the same bill, each moving the stock.
        const double q1 = 1 + (2 * r) % 3, q2 = 1 + (2 * r + 1) % 3;
        if (!programRound(lines, goods, q1, p) || !boundRound(lines, goods, q2, b))
            return false;
        quantity = q2;
        if (r == 0)
            continue;
        if (p.ms < bestSave.ms)
            bestSave = p;
        if (b.ms < bestBound.ms)
            bestBound = b;
    }
    // The last bound left the rows as the program would: one more save must find them so.
    Round last;
    if (!programRound(lines, goods, quantity, last) || !stockAgrees())
        return false;
    std::printf("  %s: save %.1f ms (%llu round trips), bound %.1f ms (%llu), ratio %.2f\n", size, bestSave.ms,
                static_cast<unsigned long long>(bestSave.statements), bestBound.ms,
                static_cast<unsigned long long>(bestBound.statements), bestSave.ms / bestBound.ms);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lines = 200, goods = 10, history = 100000, rounds = 5;
    QString pg;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc)
            lines = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--goods") == 0 && i + 1 < argc)
            goods = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--history") == 0 && i + 1 < argc)
            history = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            pg = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--lines N] [--goods N] [--history N] [--rounds N] [--pg CONNINFO]\n", argv[0]);
            return 2;
        }
    }
    goods = std::min(goods, lines);
    QTemporaryDir home;
    qputenv("VIREL_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Log"));
    const QString pgName = QStringLiteral("virel_bench_desk");
    std::unique_ptr<DbTool> server;
    if (const QString error = bench::MakeAccountSet(pg, home, pgName, server); !error.isEmpty()) {
        fail(error);
        return 1;
    }
    if (!gDbData->Open()) {
        fail(QStringLiteral("cannot open the account set"));
        return 1;
    }
    gstrUserName = QStringLiteral("Admin");
    gstrDftCK = kWarehouse;
    glngAllowZeroKC = 1;
    std::printf("%s, desk consumption of %d lines over %d goods, best of %d rounds\n",
                pg.isEmpty() ? "SQLite" : "PostgreSQL", lines, goods, rounds);
    const bool ok = seed(goods) && measure("no stock history", lines, goods, rounds) && addHistory(goods, history)
                    && measure(qPrintable(QStringLiteral("%1 stock lines per goods").arg(history)), lines, goods, rounds);
    gDbData.reset();
    if (server)
        server->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + pgName);
    return ok ? 0 : 1;
}
