// Posting against its raw bound, measured in one process, on SQLite and on PostgreSQL:
//
//   virel-bench-posting-ratio [--pg CONNINFO] [--bills N] [--saves N] [--large LINES]
//        [--workers N] [--worker-bills N] [--gen-lines N] [--worker-program PATH]
//        [--gen-program PATH] [--only bill,large,workers,gen] [--engines sqlite,pg] [--pg-name TEXT]
//
// CONNINFO is libpq's "key=value" text naming the server (host, port, user, password); the
// program makes its databases there under the names virel_bench_* (replacing them) and drops
// them at the end. Without --pg only SQLite is measured (in a temporary folder); --engines pg leaves
// SQLite out, and --pg-name names the server in the figures (e.g. "PG durable" for a server that
// commits durably).
//
// Every account set starts from the account-set schema with 1,000 goods, one warehouse, 50
// customers and an opening receipt of every goods (1,000 lines and their stock rows). The posting
// runs as the program ships: the operation log on, a log row with every save.
//
//   bill      BillPosting::SaveBill of a new 10-line sales issue (type 41), as the bill window
//             saves it, --bills times (default 200) after 20 unmeasured ones; against it the raw
//             bound: the same rows (header, 10 lines, 10 stock rows moved by the line's quantity
//             with an upsert; header and lines equal to the posting's column for column) written into a second set of the same schema through the engine's
//             own C interface (sqlite3, libpq), each statement prepared once, one transaction per
//             bill. On SQLite a statement per row (no round trips to save); on PostgreSQL three
//             statements: the header, one multi-row line insert and one multi-row stock upsert.
//             The bound leaves out what the posting must still do: the bill number, the checks of
//             stock and rights, the cost step, the partner totals and the log. The two take
//             turns, a tenth of the bills each, so a shared machine's changing load weighs on
//             both alike. On SQLite the bound's connection copies its log back into the file as
//             often as the program's, both logs are emptied before the clock starts, and each side
//             copies back what its log still holds at the end, in its own time (see
//             logCopiedBack). Prints the milliseconds per bill, its round trips to the database and the ratio.
//   large     --saves (default 100) bills saved into a set that already holds --large lines
//             (default 100,000, ten to a bill, over the 50 customers) against the same saves into
//             a set with only its opening stock; once with the stored lines on other goods than
//             the saved bills, once on the same goods. Beside each, the raw bound's bills written
//             into a set filled the same way. Prints the ratio large / empty of both.
//   workers   PostgreSQL only: --workers (default 8) virel-posting-workers processes, each saving
//             --worker-bills (default 50) 10-line purchase receipts and sales issues on 50 shared
//             goods at once, against the raw bound: the same bills (the same random draws) written
//             by as many connections, one thread each, through libpq: header, lines, the stock rows
//             moved by an upsert taken in goods order, the partner's totals, one transaction per
//             bill. The bound leaves out the cost step the workstations take under the per-goods
//             lock for the purchase receipts (half the bills: the moving average read and written
//             per goods), so its rate is an upper bound the posting cannot quite reach.
//             Both clocks start once every workstation or connection is connected and has saved
//             its first bill (the same bill on both sides, not counted); the two sides then take
//             four turns, every other turn the bound first. Prints
//             bills per second of both, the failed saves and the stock rows that differ from their
//             movements afterwards (both must be 0).
//   gen       virel-gen making a set of --gen-lines lines (default 5,000; its posting time, without
//             making the set) against a raw replay of the bills it stored: the same set emptied of
//             its bills, then every stored header, line, stock move and partner total written by
//             hand as above. Prints lines per second of both, and of the posting calls alone.
//
// The worker and generator programs are looked for in ../tests beside this program.

#include "bench_steps.h"
#include "platform/sys/heap_tuning.h"
#include "bills/form/bill_posting.h"
#include "core/account_parms.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/sqlite_wal_gather.h"
#include "platform/db/text_collation.h"
#include "sales_issue_bills.h"

#include "worker_bills.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

using bench::fail;

constexpr int kGoods = 1000;
constexpr int kCustomers = 50;
constexpr int kWarmUp = 20;
// Bound values per multi-row INSERT while filling a set.
constexpr int kInsertParams = 256;
const QString kWarehouse = QStringLiteral("总仓");
const QString kBillDate = QStringLiteral("2024-03-15 08:30:00");

struct Options
{
    QString pg;
    int bills = 200;
    int saves = 100;
    int large = 100000;
    int workers = 8;
    int workerBills = 50;
    int genLines = 5000;
    QString workerProgram;
    QString genProgram;
    QStringList workloads{"bill", "large", "workers", "gen"};
    QStringList engines{"sqlite", "pg"};
    QString pgName = QStringLiteral("PostgreSQL");
};

using benchbills::GoodsCode;
using benchbills::GoodsName;
using benchbills::GoodsPrice;
using benchbills::kLinesPerBill;

QString customerCode(int i) { return QStringLiteral("KH%1").arg(i + 1, 4, 10, QLatin1Char('0')); }
QString customerName(int i) { return QStringLiteral("客户%1").arg(i + 1); }
double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// fail() for a routine that returns seconds.
double failedSeconds(const QString &what)
{
    fail(what);
    return -1;
}

// The databases of one engine: made from the account-set template, dropped again at the end.
class Engine
{
public:
    Engine(const QString &pg, const QString &folder, const QString &pgName = QStringLiteral("PostgreSQL"))
        : mPg(pg), mFolder(folder), mPgName(pgName.toUtf8())
    {
    }
    ~Engine()
    {
        if (mPg.isEmpty() || mMade.isEmpty())
            return;
        DbTool server;
        if (!openServer(server))
            return;
        for (const QString &name : mMade)
            server.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    }
    bool isPg() const { return !mPg.isEmpty(); }
    const char *name() const { return isPg() ? mPgName.constData() : "SQLite"; }

    std::unique_ptr<DbTool> make(const QString &name)
    {
        QString error;
        std::unique_ptr<DbTool> db;
        if (isPg()) {
            DbTool server;
            if (!openServer(server))
                return nullptr;
            const QString full = QStringLiteral("virel_bench_") + name;
            if (!TemplateData::MakePostgres(server, QStringLiteral("acct"), full, true, &error)) {
                fail(full + QStringLiteral(": ") + error);
                return nullptr;
            }
            mMade << full;
            db = DbTool::SameServer(server, full);
        } else {
            const QString path = QDir(mFolder).filePath(name + QStringLiteral(".sys"));
            if (!TemplateData::MakeSqlite(QStringLiteral("acct"), path, &error)) {
                fail(path + QStringLiteral(": ") + error);
                return nullptr;
            }
            db = std::make_unique<DbTool>();
            db->Source = path;
        }
        if (!db->Open()) {
            fail(db->LastError());
            return nullptr;
        }
        return db;
    }

    // The libpq connection text of a database made here.
    QByteArray conninfo(const DbTool &db) const
    {
        QString host = db.Source;
        QString port;
        const int colon = int(host.lastIndexOf(QLatin1Char(':')));
        if (colon > 0) {
            port = host.mid(colon + 1);
            host.truncate(colon);
        }
        QString text = QStringLiteral("dbname=%1").arg(db.DatabaseName);
        if (!host.isEmpty())
            text += QStringLiteral(" host=") + host;
        if (!port.isEmpty())
            text += QStringLiteral(" port=") + port;
        if (!db.User.isEmpty())
            text += QStringLiteral(" user=") + db.User;
        if (!db.Password.isEmpty())
            text += QStringLiteral(" password='%1'").arg(db.Password);
        return text.toUtf8();
    }

    // The connection text of database `name` on the server, dropped at the end.
    QString pgConninfo(const QString &name)
    {
        if (!mMade.contains(name))
            mMade << name;
        return mPg + QStringLiteral(" dbname=") + name;
    }
    QString sqlitePath(const QString &name) const { return QDir(mFolder).filePath(name + QStringLiteral(".sys")); }

    // An open connection to a database named by pgConninfo or sqlitePath.
    std::unique_ptr<DbTool> open(const QString &target) const
    {
        auto db = std::make_unique<DbTool>();
        if (isPg())
            db->ApplyConnInfo(target);
        else
            db->Source = target;
        if (!db->Open()) {
            fail(db->LastError());
            return nullptr;
        }
        return db;
    }

    // A copy of the database `target` under `name`; "" on a failure.
    QString copy(const QString &target, const QString &name)
    {
        if (!isPg()) {
            const QString path = sqlitePath(name);
            QFile::remove(path);
            return QFile::copy(target, path) ? path : (fail(QStringLiteral("cannot copy ") + target), QString());
        }
        DbTool server;
        if (!openServer(server))
            return {};
        const QString full = QStringLiteral("virel_bench_") + name;
        const QString from = target.section(QStringLiteral("dbname="), -1).trimmed();
        if (!server.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + full)
            || !server.Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(full, from))) {
            fail(server.LastError());
            return {};
        }
        return pgConninfo(full);
    }

private:
    bool openServer(DbTool &server) const
    {
        server.ApplyConnInfo(mPg);
        server.DatabaseName = QStringLiteral("postgres");
        return server.Open() || fail(QStringLiteral("cannot connect to the server: ") + server.LastError());
    }

    QString mPg;
    QString mFolder;
    QByteArray mPgName;
    QStringList mMade;
};

// Inserts rows several to a statement, inside the caller's transaction.
bool insertRows(DbTool &db, const QString &table, const QStringList &columns, int count,
                const std::function<QVariantList(int)> &row)
{
    const QString one =
        QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1Char(',')));
    const int batch = std::max(1, kInsertParams / int(columns.size()));
    for (int from = 0; from < count; from += batch) {
        const int n = std::min(batch, count - from);
        QVariantList params;
        for (int i = 0; i < n; ++i)
            params += row(from + i);
        if (!db.Execute(head + QStringList(n, one).join(QLatin1Char(',')), params))
            return fail(table + QStringLiteral(": ") + db.LastError());
    }
    return true;
}

const QStringList kLineColumns{"ID", "BillCode", "OrderNo", "IOType", "CKName", "CLCode", "CLName", "Unit",
                               "Amount", "CostPrice", "CJPrice", "Price", "SumP"};

// The goods, warehouse, customers and opening stock; with `stored` > 0 also that many lines of
// sales issues, on the half of the goods from `firstGoods` on, as history to save into.
bool fill(DbTool &db, int stored, int firstGoods)
{
    Transaction trans(db);
    if (!trans.IsActive())
        return fail(db.LastError());
    const bool ok =
        db.Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, ?, 1)"), {kWarehouse})
        && insertRows(db, QStringLiteral("Pub_Customer"), {"ID", "Code", "Name", "YHAgio"}, kCustomers,
                      [](int i) { return QVariantList{i + 1, customerCode(i), customerName(i), 1}; })
        && db.Execute(QStringLiteral("INSERT INTO JXC_IOCK (ID, ObjID, OrderType, Code, InCK, InOutType, BillDate, "
                                     "OrderCaption) VALUES (1, 31, 31, 'QC0001', ?, 1, ?, '采购收货单')"),
                      {kWarehouse, kBillDate})
        && db.Execute(QStringLiteral("UPDATE Pub_ParmSet SET Value = '1' WHERE Code IN ('AllowZeroKC', "
                                     "'GoodsPriceCalcType')"))
        && insertRows(db, QStringLiteral("Pub_CJB"), {"ID", "Code", "Name", "Unit", "BuyPrice", "CostPrice", "SalePrice"},
                      kGoods,
                      [](int i) {
                          return QVariantList{i + 1, GoodsCode(i), GoodsName(i), QStringLiteral("个"), GoodsPrice(i),
                                              GoodsPrice(i), GoodsPrice(i) * 1.3};
                      })
        && insertRows(db, QStringLiteral("JXC_IOCKCJB"), kLineColumns, kGoods,
                      [](int i) {
                          return QVariantList{i + 1, QStringLiteral("QC0001"), i + 1, 1, kWarehouse, GoodsCode(i),
                                              GoodsName(i), QStringLiteral("个"), 100000, GoodsPrice(i), GoodsPrice(i),
                                              GoodsPrice(i), 100000 * GoodsPrice(i)};
                      })
        && insertRows(db, QStringLiteral("JXC_CKCJB"), {"CKName", "CLCode", "Amount", "GG"}, kGoods,
                      [](int i) { return QVariantList{kWarehouse, GoodsCode(i), 100000, QStringLiteral("1")}; });
    if (!ok)
        return false;
    const int bills = stored / kLinesPerBill;
    if (bills > 0
        && !insertRows(db, QStringLiteral("JXC_IOCK"),
                       {"ID", "ObjID", "OrderType", "Code", "OutCK", "CustomerCode", "Customer", "InOutType", "BillDate",
                        "OrderCaption", "Agio", "TotalPrice"},
                       bills,
                       [](int b) {
                           return QVariantList{b + 2, 41, 41, QStringLiteral("LS%1").arg(b + 1, 7, 10, QLatin1Char('0')),
                                               kWarehouse, customerCode(b % kCustomers), customerName(b % kCustomers), -1,
                                               kBillDate, QStringLiteral("销售出库单"), 1, 10.0};
                       }))
        return false;
    if (stored > 0
        && !insertRows(db, QStringLiteral("JXC_IOCKCJB"), kLineColumns, bills * kLinesPerBill, [&](int l) {
               const int g = firstGoods + l % (kGoods / 2);
               return QVariantList{kGoods + 1 + l, QStringLiteral("LS%1").arg(l / kLinesPerBill + 1, 7, 10, QLatin1Char('0')),
                                   l % kLinesPerBill + 1, -1, kWarehouse, GoodsCode(g), GoodsName(g),
                                   QStringLiteral("个"), 1, GoodsPrice(g), GoodsPrice(g) * 1.3, GoodsPrice(g) * 1.3,
                                   GoodsPrice(g) * 1.3};
           }))
        return false;
    return trans.Commit() || fail(db.LastError());
}

// The goods of line `i` of bill `n`: bills walk through the first half of the goods.
int goodsOf(int n, int i) { return (n * kLinesPerBill + i) % (kGoods / 2); }

// ---- through the posting ------------------------------------------------------------------------

class Poster
{
public:

    // Makes `db` the account set the posting writes to; giveBack() returns it.
    static void use(std::unique_ptr<DbTool> &db)
    {
        std::swap(gDbData, db);
        mdlSystem::GetDBVer(*gDbData);
        mdlSystem::LoadSysParms();
    }
    static void giveBack(std::unique_ptr<DbTool> &db) { std::swap(gDbData, db); }

    // Saves bills n = from .. from+count-1; the seconds they took, or -1 on a failure.
    double save(int from, int count)
    {
        double total = 0;
        const quint64 trips = gDbData->Statements();
        for (int n = from; n < from + count; ++n) {
            const MtlLines lines = benchbills::Lines([&](int i) { return goodsOf(n, i); });
            clsOrder order = benchbills::SalesIssue(n, kWarehouse, customerCode(0), customerName(0), kBillDate);
            benchbills::GiveTotal(order, lines);
            const auto t0 = std::chrono::steady_clock::now();
            QString message;
            if (!BillPosting::SaveBill(order, 2, lines, &message))
                return failedSeconds(QStringLiteral("not saved: ") + message);
            total += seconds(t0);
        }
        mRoundTrips += gDbData->Statements() - trips;
        mSaved += count;
        return total;
    }
    // Round trips to the database per bill saved so far.
    double roundTrips() const { return mSaved > 0 ? double(mRoundTrips) / mSaved : 0; }

private:
    quint64 mRoundTrips = 0;
    int mSaved = 0;
};

// ---- the raw bound ------------------------------------------------------------------------------

// The values of bill n's statements, as texts both C interfaces take.
struct RawBill
{
    std::vector<std::vector<QByteArray>> lines, stock;
    std::vector<QByteArray> header;
};

// A number as a text that reads back as the same double: the posting stores the value it
// worked out, to its last bit.
QByteArray number(double v) { return QByteArray::number(v, 'g', 17); }

RawBill rawBill(int n, int &nextLineId, int &nextHeaderId)
{
    RawBill b;
    // The moments the posting gives a new line: its source bill's date and the line's own when
    // it has none, and the day it is due.
    const QDateTime clock = QDateTime::currentDateTime();
    const QByteArray now = clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    const QByteArray today = clock.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray code = QStringLiteral("XSCK%1").arg(n + 1, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray warehouse = kWarehouse.toUtf8();
    double total = 0;
    for (int i = 0; i < kLinesPerBill; ++i) {
        const int g = goodsOf(n, i);
        const double amount = 1 + i % 3;
        const double price = GoodsPrice(g) * 1.3;
        total += amount * price;
        const QByteArray sum = number(amount * price);
        b.lines.push_back({QByteArray::number(nextLineId++), code, QByteArray::number(i + 1), warehouse,
                           GoodsCode(g).toUtf8(), GoodsName(g).toUtf8(), number(amount), number(GoodsPrice(g)),
                           number(price), number(price), number(price), sum, now, now, today, sum});
        b.stock.push_back({warehouse, GoodsCode(g).toUtf8(), QByteArray::number(-amount)});
    }
    b.header = {QByteArray::number(nextHeaderId++), code, warehouse, customerCode(0).toUtf8(),
                customerName(0).toUtf8(), kBillDate.toUtf8(), gstrUserName.toUtf8(), number(total), number(total)};
    return b;
}

// The rows as the posting stores them: every text column the bill window leaves empty holds an
// empty text (a constant of the statement, as the program's own insert has it), the lines carry
// the moments the posting gives them and the sum before discount, the header its total twice.
const char *kRawHeader = "INSERT INTO JXC_IOCK (ID, ObjID, OrderType, Code, OutCK, CustomerCode, Customer, InOutType, "
                         "BillDate, BillMan, OrderCaption, Agio, TotalPrice, TotalSumHK, RelBillCode, InDepartMent, "
                         "OutDepartMent, Vender, LinkMan, LinkCall, CorpAddress, CorpFax, HeadShip, JHAddress, "
                         "JSTypeEx, EmpCode, EmpMan, BGMan, YSMan, OldCode, CheckCode, MoneyType, DDState, Remark, "
                         "SHType, InCK, Branch, SRType, ZCType, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6, "
                         "Custom7, Custom8, Custom9, Custom10, HTCode, ProjName, InAccount, OutAccount, FKMode, SKMode, "
                         "FKTypeT, SKTypeT, TKTypeT, AgioType, ChangeType, InvoiceType, AuthStatus, AuthMan) "
                         "VALUES (%1, 41, 41, %2, %3, %4, %5, -1, %6, %7, '销售出库单', 1, %8, %9, "
                         "'', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                         "'', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                         "'', '', '')";
const char *kRawLine = "INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Unit, Amount, "
                       "CostPrice, OriginPrice, Agio, CJPrice, Price, SumP, RelBillDate, XFDate, XQDate, SumPEx, "
                       "SJJHDate, ParentCode, BarCode, CodeEx, XHType, Color, SizeEx, PinPai, PiHao, SNPre, FCode, "
                       "PosCode, SName, GroupName, RelBillCode, ProductArea, Provide, MoneyType, FZUnit, DefaultCK, "
                       "EmpMan, CusText1, CusText2, CusText3, CusText4, CusText5, Remark, Memos, BillMan, AuthMan) "
                       "VALUES (%1, %2, %3, -1, %4, %5, %6, '个', %7, %8, %9, 1, %10, %11, %12, %13, %14, %15, %16, "
                       "'1901-01-01 00:00:00', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                       "'', '', '', '', '', '', '', '', '', '', '', '')";
const char *kRawStock = "INSERT INTO JXC_CKCJB (CKName, CLCode, Amount, GG) VALUES (%1, %2, %3, '1') "
                        "ON CONFLICT (CLCode, CKName) DO UPDATE SET Amount = JXC_CKCJB.Amount + excluded.Amount";

// The statement text with the engine's placeholders.
QByteArray placeholders(const char *sql, bool pg)
{
    QString s = QString::fromUtf8(sql);
    for (int i = 20; i >= 1; --i)
        s.replace(QStringLiteral("%%1").arg(i), pg ? QStringLiteral("$%1").arg(i) : QStringLiteral("?"));
    return s.toUtf8();
}

// The pages of write-ahead log between two copies back into the file on the program's
// connection `db`, as it sets them when it opens a file.
int checkpointPages(DbTool &db)
{
    return db.Scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt();
}

// A raw SQLite connection set as the program sets its own: the log, its syncing, its scratch
// space, and the log copied back as often (SQLite's default of 1,000 pages would have the bound
// copy its pages back four times as often as the program).
void asShipped(sqlite3 *db, int checkpointPages)
{
    TextCollation::RegisterSqlite(db);
    sqlite3_busy_timeout(db, 15000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA temp_store=FILE", nullptr, nullptr,
                 nullptr);
    sqlite3_wal_autocheckpoint(db, checkpointPages);
}

class RawSqlite
{
public:
    RawSqlite(const QString &path, int checkpointPages)
    {
        // The same file layer as the program's connections, whichever opened first.
        SqliteWalGather::Install();
        if (sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        asShipped(mDb, checkpointPages);
        mOk = prepare(kRawHeader, &mHeader) && prepare(kRawLine, &mLine) && prepare(kRawStock, &mStock);
    }
    ~RawSqlite()
    {
        for (sqlite3_stmt *s : {mHeader, mLine, mStock})
            sqlite3_finalize(s);
        sqlite3_close(mDb);
    }
    bool ok() const { return mOk; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(mDb)); }

    bool write(const RawBill &b)
    {
        bool ok = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (std::size_t i = 0; ok && i < b.lines.size(); ++i)
            ok = run(mLine, b.lines[i]) && run(mStock, b.stock[i]);
        ok = ok && run(mHeader, b.header) && sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return ok;
    }
    // Copies the log back into the file: `mode` PASSIVE or TRUNCATE, as PRAGMA wal_checkpoint.
    bool checkpoint(int mode)
    {
        return sqlite3_wal_checkpoint_v2(mDb, nullptr, mode, nullptr, nullptr) == SQLITE_OK;
    }

private:
    bool prepare(const char *sql, sqlite3_stmt **stmt)
    {
        const QByteArray text = placeholders(sql, false);
        return sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), stmt, nullptr) == SQLITE_OK;
    }
    static bool run(sqlite3_stmt *stmt, const std::vector<QByteArray> &values)
    {
        sqlite3_reset(stmt);
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(stmt, int(i + 1), values[i].constData(), int(values[i].size()), SQLITE_STATIC);
        return sqlite3_step(stmt) == SQLITE_DONE;
    }

    sqlite3 *mDb = nullptr;
    sqlite3_stmt *mHeader = nullptr, *mLine = nullptr, *mStock = nullptr;
    bool mOk = false;
};

// The PostgreSQL bound sends a bill in three statements: the header, one multi-row insert of its
// lines and one multi-row upsert of its stock rows (the goods of one bill are distinct), so the
// bound pays three round trips where a statement per row would pay 21.
class RawPg
{
public:
    explicit RawPg(const QByteArray &conninfo)
    {
        mConn = PQconnectdb(conninfo.constData());
        if (PQstatus(mConn) != CONNECTION_OK)
            return;
        mOk = prepare("h", placeholders(kRawHeader, true));
    }
    ~RawPg() { PQfinish(mConn); }
    bool ok() const { return mOk; }
    QString error() const { return QString::fromUtf8(PQerrorMessage(mConn)); }

    bool write(const RawBill &b)
    {
        const int rows = int(b.lines.size());
        bool ok = rows > 0 && prepared(rows) && command("BEGIN") && run("h", {b.header});
        ok = ok && run(QByteArray("l") + QByteArray::number(rows), b.lines)
             && run(QByteArray("s") + QByteArray::number(rows), b.stock) && command("COMMIT");
        if (!ok)
            command("ROLLBACK");
        return ok;
    }

private:
    // The line insert and the stock upsert for `rows` rows, prepared on first use.
    bool prepared(int rows)
    {
        if (mPrepared.count(rows) != 0)
            return true;
        const QString line = QString::fromUtf8(kRawLine);
        const QString stock = QString::fromUtf8(kRawStock);
        const auto multi = [rows](const QString &sql, int columns) {
            // "... VALUES (%1, ...) tail" -> "... VALUES ($1, ...), ($n+1, ...) tail"
            const int open = int(sql.indexOf(QStringLiteral("VALUES (")) + 7);
            const int close = int(sql.indexOf(QLatin1Char(')'), open));
            const QString tuple = sql.mid(open, close - open + 1);
            QStringList tuples;
            for (int r = 0; r < rows; ++r) {
                QString t = tuple;
                for (int c = columns; c >= 1; --c)
                    t.replace(QStringLiteral("%%1").arg(c), QStringLiteral("$%1").arg(r * columns + c));
                tuples << t;
            }
            return (sql.left(open) + tuples.join(QStringLiteral(", ")) + sql.mid(close + 1)).toUtf8();
        };
        if (!prepare(QByteArray("l") + QByteArray::number(rows), multi(line, 16))
            || !prepare(QByteArray("s") + QByteArray::number(rows), multi(stock, 3)))
            return false;
        mPrepared.insert(rows);
        return true;
    }
    bool prepare(const QByteArray &name, const QByteArray &sql)
    {
        PGresult *r = PQprepare(mConn, name.constData(), sql.constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }
    bool command(const char *sql)
    {
        PGresult *r = PQexec(mConn, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }
    bool run(const QByteArray &name, const std::vector<std::vector<QByteArray>> &rows)
    {
        std::vector<const char *> p;
        for (const auto &row : rows)
            for (const QByteArray &v : row)
                p.push_back(v.constData());
        PGresult *r = PQexecPrepared(mConn, name.constData(), int(p.size()), p.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }

    PGconn *mConn = nullptr;
    std::set<int> mPrepared;
    bool mOk = false;
};

// ---- the workloads ------------------------------------------------------------------------------

// Writes bills as the raw bound writes them into the set a DbTool held, whose connection gives
// way to one of the engine's own C interface; bills, lines and headers are numbered on from those
// given.
class RawWriter
{
public:
    RawWriter(int nextLine, int nextHeader) : mNextLine(nextLine), mNextHeader(nextHeader) {}

    // False (said) when the connection cannot be made.
    bool open(Engine &engine, std::unique_ptr<DbTool> db)
    {
        if (engine.isPg()) {
            const QByteArray info = engine.conninfo(*db);
            db.reset();
            mPg = std::make_unique<RawPg>(info);
            return mPg->ok() || fail(QStringLiteral("raw connection: ") + mPg->error());
        }
        const QString path = db->Source;
        const int pages = checkpointPages(*db);
        db.reset();
        mLite = std::make_unique<RawSqlite>(path, pages);
        return mLite->ok() || fail(QStringLiteral("raw connection: ") + mLite->error());
    }
    // Writes the next `count` bills; the seconds they took, or -1 on a failure.
    double write(int count)
    {
        double total = 0;
        for (int i = 0; i < count; ++i, ++mNext) {
            const RawBill b = rawBill(mNext, mNextLine, mNextHeader);
            const auto t0 = std::chrono::steady_clock::now();
            if (!(mPg ? mPg->write(b) : mLite->write(b)))
                return failedSeconds(QStringLiteral("raw bill: ") + (mPg ? mPg->error() : mLite->error()));
            total += seconds(t0);
        }
        return total;
    }
    // SQLite: copies the log back into the file (see logCopiedBack); the seconds it took, or -1.
    double copyBack(bool restart)
    {
        if (!mLite)
            return 0;
        const auto t0 = std::chrono::steady_clock::now();
        if (!mLite->checkpoint(restart ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE))
            return failedSeconds(QStringLiteral("raw checkpoint: ") + mLite->error());
        return seconds(t0);
    }

private:
    std::unique_ptr<RawSqlite> mLite;
    std::unique_ptr<RawPg> mPg;
    int mNext = 0;
    int mNextLine;
    int mNextHeader;
};

// Writes bills 0 .. kWarmUp+count-1 as the raw bound writes them into the set `db` holds; lines
// and headers are numbered from the IDs given. The seconds of the last `count` bills, or -1 on a
// failure.
double rawSaves(Engine &engine, std::unique_ptr<DbTool> db, int count, int nextLine, int nextHeader)
{
    RawWriter raw(nextLine, nextHeader);
    if (!raw.open(engine, std::move(db)) || raw.write(kWarmUp) < 0)
        return -1;
    return raw.write(count);
}

// SQLite: copies the program's log back into its file, as the bound's copyBack; the seconds it
// took, or -1.
//
// A SQLite commit only appends its pages to the log; they are copied back into the file, and the
// file synced, each time the log has grown by the connection's checkpoint pages. That is a save's
// cost as much as its commit, but it falls on a few saves: the program's copy came once in about
// 190 bills, the bound's (fewer pages a bill) once in about 250, so a run of 200 bills held one
// of the program's and none of the bound's, or one of each, by where the warm-up left the logs.
// Both logs are therefore emptied before the clock starts (restart) and copied back once more at
// the end, in each side's own time, so each side pays for copying back the pages it wrote while
// timed, at any number of bills. The program's connection lets go of its kept statements before a
// statement such as this one, which no save sends: each side saves one more bill, untimed, after
// the restart, so that the first timed save does not prepare its statements again (the pages of
// that bill are then copied back at the end with the rest, on both sides alike).
double logCopiedBack(bool restart)
{
    const auto t0 = std::chrono::steady_clock::now();
    const QVariant busy = gDbData->Scalar(restart ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")
                                                  : QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    if (!busy.isValid() || busy.toInt() != 0)
        return failedSeconds(QStringLiteral("checkpoint: ") + gDbData->LastError());
    return seconds(t0);
}

// The posting and its bound take turns, a slice of bills each, so a change in the load of a
// shared machine weighs on both alike.
bool benchBill(Engine &engine, const Options &opt)
{
    auto posting = engine.make(QStringLiteral("posting"));
    auto raw = engine.make(QStringLiteral("raw"));
    if (!posting || !raw || !fill(*posting, 0, 0) || !fill(*raw, 0, 0))
        return false;
    RawWriter writer(kGoods + 1, 2);
    if (!writer.open(engine, std::move(raw)))
        return false;
    Poster poster;
    Poster::use(posting);
    constexpr int kSlices = 10;
    double saved = poster.save(0, kWarmUp) < 0 || writer.write(kWarmUp) < 0 ? -1 : 0;
    // The bills before the timed ones.
    int first = kWarmUp;
    if (!engine.isPg() && saved >= 0) {
        saved = logCopiedBack(true) < 0 || writer.copyBack(true) < 0 || poster.save(first, 1) < 0 || writer.write(1) < 0
                    ? -1
                    : 0;
        ++first;
    }
    double rawSeconds = 0;
    for (int slice = 0; slice < kSlices && saved >= 0; ++slice) {
        const int from = first + opt.bills * slice / kSlices;
        const int count = first + opt.bills * (slice + 1) / kSlices - from;
        const double s = poster.save(from, count);
        const double r = s < 0 ? -1 : writer.write(count);
        saved = s < 0 || r < 0 ? -1 : saved + s;
        rawSeconds += r;
    }
    if (!engine.isPg() && saved >= 0) {
        const double s = logCopiedBack(false);
        const double r = s < 0 ? -1 : writer.copyBack(false);
        saved = s < 0 || r < 0 ? -1 : saved + s;
        rawSeconds += r;
    }
    Poster::giveBack(posting);
    if (saved < 0)
        return false;
    const double perBill = saved * 1000 / opt.bills;
    const double perRaw = rawSeconds * 1000 / opt.bills;
    std::printf("%-10s bill   10-line sales issue %8.3f ms (%4.1f round trips)   raw %s %7.3f ms   ratio %5.2f\n",
                engine.name(), perBill, poster.roundTrips(), engine.isPg() ? "batched transaction" : "transaction",
                perRaw, perBill / perRaw);
    std::fflush(stdout);
    return true;
}

bool benchLarge(Engine &engine, const Options &opt)
{
    struct Set
    {
        const char *what;
        int stored;
        int firstGoods;
        double seconds = 0;
        double raw = 0;
    };
    // The raw bound of each set shows what the storage itself adds as the set grows: the same
    // rows cost more once their goods' index entries spread over more pages.
    Set sets[] = {{"empty", 0, 0}, {"large, other goods", opt.large, kGoods / 2}, {"large, same goods", opt.large, 0}};
    for (Set &s : sets) {
        const auto t0 = std::chrono::steady_clock::now();
        auto db = engine.make(QStringLiteral("large"));
        if (!db || !fill(*db, s.stored, s.firstGoods))
            return false;
        const double filled = seconds(t0);
        // The raw bound writes into a copy of the filled set, made while nothing is connected.
        const QString target =
            engine.isPg() ? engine.pgConninfo(QStringLiteral("virel_bench_large")) : db->Source;
        db.reset();
        const QString rawTarget = engine.copy(target, QStringLiteral("large_raw"));
        auto raw = rawTarget.isEmpty() ? nullptr : engine.open(rawTarget);
        db = engine.open(target);
        if (!raw || !db)
            return false;
        Poster poster;
        Poster::use(db);
        const bool ok = poster.save(0, kWarmUp) >= 0;
        s.seconds = ok ? poster.save(kWarmUp, opt.saves) : -1;
        Poster::giveBack(db);
        db.reset();
        if (s.seconds < 0)
            return false;
        const int bills = s.stored / kLinesPerBill;
        s.raw = rawSaves(engine, std::move(raw), opt.saves, kGoods + 1 + bills * kLinesPerBill, bills + 2);
        if (s.raw < 0)
            return false;
        std::printf("%-10s large  %d saves into %-20s (%7d lines, filled in %5.1f s) %7.3f s   raw %7.3f s\n",
                    engine.name(), opt.saves, s.what, s.stored, filled, s.seconds, s.raw);
        std::fflush(stdout);
    }
    for (int i = 1; i < 3; ++i)
        std::printf("%-10s large  ratio %s / empty: %5.2f   raw %5.2f\n", engine.name(), sets[i].what,
                    sets[i].seconds / sets[0].seconds, sets[i].raw / sets[0].raw);
    return true;
}

// ---- whole bills written by hand: the bound of the workers and of the generator -----------------

// A bill as the raw bounds write it, every value as text (a null QByteArray is SQL NULL): the
// header, the lines, the stock moves sorted by goods and warehouse (so concurrent writers lock the
// stock rows in one order) and the partner's totals.
struct BookBill
{
    std::vector<QByteArray> header;
    std::vector<std::vector<QByteArray>> lines;
    std::vector<std::vector<QByteArray>> stock; // warehouse, goods, signed quantity
    int partnerSide = 0;                        // 0 none, 1 supplier, 2 customer
    std::vector<QByteArray> partner;            // delta, delta, code, name
};

const char *kBookHeader = "INSERT INTO JXC_IOCK (ID, ObjID, OrderType, Code, InCK, OutCK, CustomerCode, Vender, Customer, "
                          "InOutType, BillDate, BillMan, TotalPrice, FlagE) "
                          "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)";
const char *kBookLine = "INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Amount, "
                        "CostPrice, Price, SumP, EditFlag) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)";
const char *kBookVender = "UPDATE Pub_Vender SET TotalJE = COALESCE(TotalJE, 0) + %1, "
                          "TotalWSFMoney = COALESCE(TotalWSFMoney, 0) + %2 WHERE Code = %3 AND Name = %4";
const char *kBookCustomer = "UPDATE Pub_Customer SET TotalJE = COALESCE(TotalJE, 0) + %1, "
                            "TotalWSFMoney = COALESCE(TotalWSFMoney, 0) + %2 WHERE Code = %3 AND Name = %4";

void sortStock(BookBill &b)
{
    std::sort(b.stock.begin(), b.stock.end(), [](const auto &x, const auto &y) {
        return std::make_pair(x[1].toLower(), x[0].toLower()) < std::make_pair(y[1].toLower(), y[0].toLower());
    });
}

// One connection writing BookBills through the engine's C interface, each statement prepared once
// and one transaction per bill.
class RawBooks
{
public:
    // A SQLite file set as the program sets its files (checkpointPages, see asShipped), or with
    // `pg` a libpq connection text.
    RawBooks(const QByteArray &target, bool pg, int checkpointPages = 0) : mPg(pg)
    {
        if (pg) {
            mConn = PQconnectdb(target.constData());
            if (PQstatus(mConn) != CONNECTION_OK)
                return;
        } else {
            SqliteWalGather::Install();
            if (sqlite3_open_v2(target.constData(), &mLite, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                return;
            asShipped(mLite, checkpointPages);
        }
        mOk = prepare(0, kBookHeader) && prepare(1, kBookLine) && prepare(2, kRawStock) && prepare(3, kBookVender)
              && prepare(4, kBookCustomer);
    }
    ~RawBooks()
    {
        for (sqlite3_stmt *s : mStmts)
            sqlite3_finalize(s);
        sqlite3_close(mLite);
        PQfinish(mConn);
    }
    RawBooks(const RawBooks &) = delete;
    RawBooks &operator=(const RawBooks &) = delete;

    bool ok() const { return mOk; }
    QString error() const
    {
        return QString::fromUtf8(mPg ? PQerrorMessage(mConn) : sqlite3_errmsg(mLite));
    }

    bool write(const BookBill &b)
    {
        bool ok = command(mPg ? "BEGIN" : "BEGIN IMMEDIATE") && run(0, b.header);
        for (std::size_t i = 0; ok && i < b.lines.size(); ++i)
            ok = run(1, b.lines[i]);
        for (std::size_t i = 0; ok && i < b.stock.size(); ++i)
            ok = run(2, b.stock[i]);
        if (ok && b.partnerSide != 0)
            ok = run(b.partnerSide == 1 ? 3 : 4, b.partner);
        ok = ok && command("COMMIT");
        if (!ok)
            command("ROLLBACK");
        return ok;
    }

private:
    bool prepare(int i, const char *sql)
    {
        const QByteArray text = placeholders(sql, mPg);
        if (!mPg)
            return sqlite3_prepare_v2(mLite, text.constData(), int(text.size()), &mStmts[std::size_t(i)], nullptr)
                   == SQLITE_OK;
        PGresult *r = PQprepare(mConn, QByteArray::number(i).constData(), text.constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }
    bool command(const char *sql)
    {
        if (!mPg)
            return sqlite3_exec(mLite, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        PGresult *r = PQexec(mConn, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }
    bool run(int i, const std::vector<QByteArray> &values)
    {
        if (!mPg) {
            sqlite3_stmt *stmt = mStmts[std::size_t(i)];
            sqlite3_reset(stmt);
            for (std::size_t k = 0; k < values.size(); ++k) {
                if (values[k].isNull())
                    sqlite3_bind_null(stmt, int(k + 1));
                else
                    sqlite3_bind_text(stmt, int(k + 1), values[k].constData(), int(values[k].size()), SQLITE_STATIC);
            }
            return sqlite3_step(stmt) == SQLITE_DONE;
        }
        std::vector<const char *> p;
        for (const QByteArray &v : values)
            p.push_back(v.isNull() ? nullptr : v.constData());
        PGresult *r = PQexecPrepared(mConn, QByteArray::number(i).constData(), int(p.size()), p.data(), nullptr,
                                     nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }

    bool mPg;
    bool mOk = false;
    sqlite3 *mLite = nullptr;
    PGconn *mConn = nullptr;
    std::array<sqlite3_stmt *, 5> mStmts{};
};

// Stock rows that differ from the sum of their movements, and movements without their one row.
qint64 stockOffMovements(DbTool &db)
{
    return db.Scalar(QStringLiteral("SELECT count(*) FROM JXC_CKCJB K WHERE abs(K.Amount - COALESCE((SELECT "
                                    "Sum(V.Amount * V.IOType) FROM v_cjkc V WHERE V.CKName = K.CKName AND "
                                    "V.CLCode = K.CLCode), 0)) > 0.000001"))
               .toLongLong()
           + db.Scalar(QStringLiteral("SELECT count(*) FROM (SELECT CKName, CLCode FROM v_cjkc GROUP BY CKName, CLCode) P"
                                      " WHERE (SELECT count(*) FROM JXC_CKCJB K WHERE K.CKName = P.CKName"
                                      " AND K.CLCode = P.CLCode) <> 1"))
                 .toLongLong();
}

QString siblingProgram(const QString &given, const char *name)
{
    return given.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tests/") + QLatin1String(name))
                           : given;
}

// ---- 8 workstations on 50 shared goods ----------------------------------------------------------

constexpr int kWorkerGoods = 50;
constexpr int kWorkerPartners = 3;
// Bills each workstation, and each of the bound's connections, saves before the clock runs: a
// workstation's first save reads its tables' columns and prepares its statements, which the
// bound's connections do when they prepare theirs before the clock.
constexpr int kWorkerWarmUp = 1;
// Turns each side takes (see benchWorkers).
constexpr int kWorkerTurns = 4;

// What virel-posting-workers expects: goods G001..G050, warehouses W1 and W2, suppliers V1..V3
// and customers C1..C3.
bool fillWorkers(DbTool &db)
{
    Transaction trans(db);
    const bool ok =
        trans.IsActive()
        && db.Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W1', 1), (2, 'W2', 2)"))
        && insertRows(db, QStringLiteral("Pub_CJB"), {"ID", "Code", "Name", "CostPrice"}, kWorkerGoods,
                      [](int i) { return QVariantList{i + 1, workerbills::GoodsCode(i + 1), workerbills::GoodsCode(i + 1), 0}; })
        && insertRows(db, QStringLiteral("Pub_Vender"), {"ID", "Code", "Name"}, kWorkerPartners,
                      [](int i) { return QVariantList{i + 1, QStringLiteral("V%1").arg(i + 1), QStringLiteral("supplier %1").arg(i + 1)}; })
        && insertRows(db, QStringLiteral("Pub_Customer"), {"ID", "Code", "Name"}, kWorkerPartners,
                      [](int i) { return QVariantList{i + 1, QStringLiteral("C%1").arg(i + 1), QStringLiteral("customer %1").arg(i + 1)}; });
    return (ok && trans.Commit()) || fail(QStringLiteral("workers set: ") + db.LastError());
}

// Bill n of worker k as the raw bound writes it (the worker program saves the same bill).
BookBill workerBill(int k, int n, const workerbills::Bill &d)
{
    BookBill b;
    const QByteArray code = QStringLiteral("W%1-%2").arg(k + 1).arg(n + 1).toUtf8();
    const int type = d.receipt ? 31 : 41;
    const int sign = d.receipt ? 1 : -1;
    const QByteArray w = d.warehouse.toUtf8();
    double total = 0;
    for (std::size_t r = 0; r < d.lines.size(); ++r) {
        const workerbills::Line &l = d.lines[r];
        const QByteArray goods = workerbills::GoodsCode(l.goods).toUtf8();
        total += double(l.amount) * l.price;
        b.lines.push_back({QByteArray::number(k * 10000000 + n * 100 + int(r) + 1), code, QByteArray::number(int(r) + 1),
                           QByteArray::number(sign), w, goods, goods, QByteArray::number(l.amount),
                           QByteArray::number(l.price), QByteArray::number(l.price),
                           QByteArray::number(double(l.amount) * l.price), "0"});
        b.stock.push_back({w, goods, QByteArray::number(sign * l.amount)});
    }
    const QByteArray partnerCode = (d.receipt ? QStringLiteral("V%1") : QStringLiteral("C%1")).arg(d.partner).toUtf8();
    const QByteArray partnerName =
        (d.receipt ? QStringLiteral("supplier %1") : QStringLiteral("customer %1")).arg(d.partner).toUtf8();
    b.header = {QByteArray::number(k * 100000 + n + 1), QByteArray::number(type), QByteArray::number(type), code,
                d.receipt ? w : QByteArray(""), d.receipt ? QByteArray("") : w, partnerCode,
                d.receipt ? partnerName : QByteArray(""), d.receipt ? QByteArray("") : partnerName,
                QByteArray::number(sign), "2026-03-02 09:00:00", gstrUserName.toUtf8(), QByteArray::number(total), "0"};
    b.partnerSide = d.receipt ? 1 : 2;
    b.partner = {QByteArray::number(total), QByteArray::number(total), partnerCode, partnerName};
    sortStock(b);
    return b;
}

bool benchWorkers(Engine &engine, const Options &opt)
{
    const QString program = siblingProgram(opt.workerProgram, "virel-posting-workers");
    if (!QFileInfo::exists(program)) {
        std::fprintf(stderr, "workers: %s is missing, workload skipped\n", qPrintable(program));
        return true;
    }
    auto posting = engine.make(QStringLiteral("workers"));
    auto raw = engine.make(QStringLiteral("workers_raw"));
    if (!posting || !raw || !fillWorkers(*posting) || !fillWorkers(*raw))
        return false;
    const int perWorker = kWorkerWarmUp + opt.workerBills;
    const int turns = std::min(kWorkerTurns, opt.workerBills);
    const auto turnStart = [&](int turn) { return workerbills::TurnStart(perWorker, kWorkerWarmUp, turns, turn); };

    // The workstations, one process each, all started, connected and warmed up before the clock
    // runs, as the raw bound's connections are made before its clock: each says READY and waits
    // for the word, and again before each later turn.
    std::vector<std::unique_ptr<QProcess>> workers;
    const QString conninfo = QString::fromUtf8(engine.conninfo(*posting));
    for (int k = 0; k < opt.workers; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, {QStringLiteral("--pg"), conninfo, QStringLiteral("--bills"), QString::number(perWorker),
                           QStringLiteral("--prefix"), QStringLiteral("W%1").arg(k + 1), QStringLiteral("--seed"),
                           QString::number(k + 1), QStringLiteral("--goods"), QString::number(kWorkerGoods),
                           QStringLiteral("--partners"), QString::number(kWorkerPartners),
                           QStringLiteral("--wait-for-go"), QStringLiteral("--warm-up"),
                           QString::number(kWorkerWarmUp), QStringLiteral("--turns"), QString::number(turns)});
        workers.push_back(std::move(p));
    }
    // A workstation that failed is counted once and left out of the turns after.
    int failed = 0;
    std::vector<bool> gone(workers.size(), false);
    const auto lose = [&](std::size_t k) {
        if (!gone[k]) {
            gone[k] = true;
            ++failed;
        }
    };
    const auto awaitReady = [&] {
        for (std::size_t k = 0; k < workers.size(); ++k) {
            QProcess &p = *workers[k];
            while (!gone[k] && !p.canReadLine() && p.state() != QProcess::NotRunning)
                p.waitForReadyRead(-1);
            if (!gone[k] && (!p.canReadLine() || p.readLine().trimmed() != "READY"))
                lose(k);
        }
    };
    awaitReady();

    // The raw bound: the same bills, a thread and a connection per workstation, each connection's
    // first bills written before its clock as the workstations saved theirs.
    const QByteArray rawInfo = engine.conninfo(*raw);
    std::vector<std::vector<BookBill>> bills(std::size_t(opt.workers));
    for (int k = 0; k < opt.workers; ++k) {
        std::mt19937 random(unsigned(k + 1));
        for (int n = 0; n < perWorker; ++n)
            bills[std::size_t(k)].push_back(
                workerBill(k, n, workerbills::DrawBill(random, kWorkerGoods, kLinesPerBill, kWorkerPartners)));
    }
    std::vector<std::unique_ptr<RawBooks>> writers;
    for (int k = 0; k < opt.workers; ++k) {
        writers.push_back(std::make_unique<RawBooks>(rawInfo, true));
        if (!writers.back()->ok())
            return fail(QStringLiteral("raw connection: ") + writers.back()->error());
    }
    std::atomic<int> rawFailed{0};
    const auto writeRaw = [&](int from, int to) {
        std::vector<std::thread> threads;
        for (int k = 0; k < opt.workers; ++k)
            threads.emplace_back([&, k] {
                for (int n = from; n < to; ++n)
                    if (!writers[std::size_t(k)]->write(bills[std::size_t(k)][std::size_t(n)]))
                        ++rawFailed;
            });
        for (std::thread &t : threads)
            t.join();
    };
    writeRaw(0, kWorkerWarmUp);

    // The two sides take turns, every other turn the bound first, so that a shared machine's
    // changing load weighs on both alike.
    double postingSeconds = 0;
    double rawSeconds = 0;
    const auto postingTurn = [&](int turn) {
        const auto t0 = std::chrono::steady_clock::now();
        // Without an event loop a process's input is written only while it is waited for.
        for (std::size_t k = 0; k < workers.size(); ++k) {
            if (!gone[k]) {
                workers[k]->write("GO\n");
                workers[k]->waitForBytesWritten(-1);
            }
        }
        if (turn + 1 < turns) {
            awaitReady();
        } else {
            for (std::size_t k = 0; k < workers.size(); ++k) {
                QProcess &p = *workers[k];
                p.waitForFinished(-1);
                if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                    lose(k);
            }
        }
        postingSeconds += seconds(t0);
    };
    const auto rawTurn = [&](int turn) {
        const auto t1 = std::chrono::steady_clock::now();
        writeRaw(turnStart(turn), turnStart(turn + 1));
        rawSeconds += seconds(t1);
    };
    for (int turn = 0; turn < turns; ++turn) {
        if (turn % 2 == 0) {
            postingTurn(turn);
            rawTurn(turn);
        } else {
            rawTurn(turn);
            postingTurn(turn);
        }
    }
    const qint64 postingOff = stockOffMovements(*posting);
    writers.clear();
    const qint64 rawOff = stockOffMovements(*raw);

    const int total = opt.workers * opt.workerBills;
    const double postingRate = total / postingSeconds;
    const double rawRate = total / rawSeconds;
    std::printf("%-10s workers %d workstations, %d bills on %d goods: posting %7.1f bills/s (%d failed, %lld stock rows "
                "off)   raw sorted locks, no cost step %7.1f bills/s (%d failed, %lld off)   posting/raw %5.1f%%\n",
                engine.name(), opt.workers, total, kWorkerGoods, postingRate, failed, postingOff, rawRate,
                rawFailed.load(), rawOff, 100 * postingRate / rawRate);
    std::fflush(stdout);
    return failed == 0 && postingOff == 0 && rawFailed == 0 && rawOff == 0;
}

// ---- the generator against a raw replay of what it stored ---------------------------------------

// The bills stored in `db`, in the order they were added, as the raw replay writes them.
std::vector<BookBill> storedBills(DbTool &db, qint64 &lines)
{
    std::vector<BookBill> bills;
    std::map<QString, std::size_t> byCode;
    const auto text = [](const Recordset &rs, const char *column) {
        const QVariant v = rs.Value(QLatin1String(column));
        return v.isNull() ? QByteArray() : rs.Text(QLatin1String(column)).toUtf8();
    };
    auto h = db.OpenRecordset(QStringLiteral("SELECT ID, ObjID, OrderType, Code, InCK, OutCK, CustomerCode, Vender, "
                                             "Customer, InOutType, BillDate, BillMan, TotalPrice, FlagE FROM JXC_IOCK ORDER BY ID"));
    for (bool more = h && h->MoveFirst(); more && !h->IsEOF(); more = h->MoveNext()) {
        BookBill b;
        for (const char *c : {"ID", "ObjID", "OrderType", "Code", "InCK", "OutCK", "CustomerCode", "Vender", "Customer",
                              "InOutType", "BillDate", "BillMan", "TotalPrice", "FlagE"})
            b.header.push_back(text(*h, c));
        const QDateTime date = h->Value(QStringLiteral("BillDate")).toDateTime();
        if (date.isValid())
            b.header[10] = date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const int type = int(h->Number(QStringLiteral("OrderType")));
        const bool counts = h->Number(QStringLiteral("FlagE")) > -1;
        const double share = h->Number(QStringLiteral("TotalPrice")) * h->Number(QStringLiteral("InOutType"));
        if (counts && (type == 31 || type == 33)) {
            b.partnerSide = 1;
            b.partner = {QByteArray::number(share), QByteArray::number(share), text(*h, "CustomerCode"), text(*h, "Vender")};
        } else if (counts && (type == 41 || type == 42)) {
            b.partnerSide = 2;
            b.partner = {QByteArray::number(-share), QByteArray::number(-share), text(*h, "CustomerCode"),
                         text(*h, "Customer")};
        }
        byCode[h->Text(QStringLiteral("Code")).toLower()] = bills.size();
        bills.push_back(std::move(b));
    }
    auto l = db.OpenRecordset(QStringLiteral("SELECT ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Amount, "
                                             "CostPrice, Price, SumP, EditFlag FROM JXC_IOCKCJB ORDER BY ID"));
    lines = 0;
    for (bool more = l && l->MoveFirst(); more && !l->IsEOF(); more = l->MoveNext()) {
        const auto it = byCode.find(l->Text(QStringLiteral("BillCode")).toLower());
        if (it == byCode.end())
            continue;
        BookBill &b = bills[it->second];
        std::vector<QByteArray> line;
        for (const char *c : {"ID", "BillCode", "OrderNo", "IOType", "CKName", "CLCode", "CLName", "Amount", "CostPrice",
                              "Price", "SumP", "EditFlag"})
            line.push_back(text(*l, c));
        if (l->Number(QStringLiteral("EditFlag")) != -1)
            b.stock.push_back({line[4], line[5],
                               QByteArray::number(l->Number(QStringLiteral("Amount")) * l->Number(QStringLiteral("IOType")))});
        b.lines.push_back(std::move(line));
        ++lines;
    }
    for (BookBill &b : bills)
        sortStock(b);
    return bills;
}

bool benchGenerator(Engine &engine, const Options &opt)
{
    const QString program = siblingProgram(opt.genProgram, "virel-gen");
    if (!QFileInfo::exists(program)) {
        std::fprintf(stderr, "generator: %s is missing, workload skipped\n", qPrintable(program));
        return true;
    }
    const QString target = engine.isPg() ? engine.pgConninfo(QStringLiteral("virel_bench_gen"))
                                         : engine.sqlitePath(QStringLiteral("gen"));
    QProcess gen;
    gen.start(program, {engine.isPg() ? QStringLiteral("--pg") : QStringLiteral("--sqlite"), target,
                        QStringLiteral("--lines"), QString::number(opt.genLines), QStringLiteral("--seed"),
                        QStringLiteral("1")});
    gen.waitForFinished(-1);
    const QString out = QString::fromUtf8(gen.readAllStandardOutput());
    const QString err = QString::fromUtf8(gen.readAllStandardError());
    if (gen.exitStatus() != QProcess::NormalExit || gen.exitCode() != 0)
        return fail(QStringLiteral("virel-gen failed: ") + err);
    // The posting time: the whole run less the making of the set and its goods and partners.
    const QRegularExpression ready(QStringLiteral("account set ready .* after ([0-9.]+) s"));
    const QRegularExpression done(QStringLiteral("virel-gen: [0-9]+ bills, [0-9]+ lines, ([0-9.]+) seconds"));
    const auto r = ready.match(err);
    const auto d = done.match(out);
    if (!r.hasMatch() || !d.hasMatch())
        return fail(QStringLiteral("virel-gen said: ") + out + err);
    const double postingSeconds = d.captured(1).toDouble() - r.captured(1).toDouble();
    // The time inside the posting calls alone, without drawing the bills.
    const QRegularExpression alone(QStringLiteral("posting alone \\([^)]*\\) ([0-9.]+) s"));
    const auto a = alone.match(out);
    const double aloneSeconds = a.hasMatch() ? a.captured(1).toDouble() : 0;

    // The replay: the generated set without its bills, then its stored bills written by hand.
    std::unique_ptr<DbTool> source = engine.open(target);
    if (!source)
        return false;
    qint64 lines = 0;
    const std::vector<BookBill> bills = storedBills(*source, lines);
    source.reset();
    const QString replayTarget = engine.copy(target, QStringLiteral("gen_replay"));
    std::unique_ptr<DbTool> replay = replayTarget.isEmpty() ? nullptr : engine.open(replayTarget);
    if (!replay)
        return false;
    for (const char *table : {"JXC_IOCK", "JXC_IOCKCJB", "JXC_CKCJB", "JXC_CostLog"})
        if (!replay->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return fail(replay->LastError());
    if (!replay->Execute(QStringLiteral("UPDATE Pub_Vender SET TotalJE = 0, TotalWSFMoney = 0"))
        || !replay->Execute(QStringLiteral("UPDATE Pub_Customer SET TotalJE = 0, TotalWSFMoney = 0")))
        return fail(replay->LastError());
    const QByteArray rawTarget = engine.isPg() ? engine.conninfo(*replay) : replay->Source.toUtf8();
    const int pages = engine.isPg() ? 0 : checkpointPages(*replay);
    replay.reset();
    RawBooks writer(rawTarget, engine.isPg(), pages);
    if (!writer.ok())
        return fail(QStringLiteral("raw connection: ") + writer.error());
    const auto t0 = std::chrono::steady_clock::now();
    for (const BookBill &b : bills)
        if (!writer.write(b))
            return fail(QStringLiteral("raw replay: ") + writer.error());
    const double rawSeconds = seconds(t0);
    std::printf("%-10s gen    %lld lines: generator %7.0f lines/s (posting alone %7.0f)   raw replay %7.0f lines/s"
                "   ratio %5.2f\n",
                engine.name(), lines, lines / postingSeconds, aloneSeconds > 0 ? lines / aloneSeconds : 0.0,
                lines / rawSeconds, postingSeconds / rawSeconds);
    std::fflush(stdout);
    return true;
}

bool parse(int argc, char **argv, Options &o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const QString v = QString::fromLocal8Bit(argv[i + 1]);
        bool ok = true;
        if (a == QLatin1String("--pg"))
            o.pg = v;
        else if (a == QLatin1String("--bills"))
            o.bills = v.toInt(&ok);
        else if (a == QLatin1String("--saves"))
            o.saves = v.toInt(&ok);
        else if (a == QLatin1String("--large"))
            o.large = v.toInt(&ok);
        else if (a == QLatin1String("--workers"))
            o.workers = v.toInt(&ok);
        else if (a == QLatin1String("--worker-bills"))
            o.workerBills = v.toInt(&ok);
        else if (a == QLatin1String("--gen-lines"))
            o.genLines = v.toInt(&ok);
        else if (a == QLatin1String("--worker-program"))
            o.workerProgram = v;
        else if (a == QLatin1String("--gen-program"))
            o.genProgram = v;
        else if (a == QLatin1String("--only"))
            o.workloads = v.split(QLatin1Char(','));
        else if (a == QLatin1String("--engines"))
            o.engines = v.split(QLatin1Char(','));
        else if (a == QLatin1String("--pg-name"))
            o.pgName = v;
        else
            return false;
        if (!ok)
            return false;
    }
    return argc % 2 == 1 && o.bills > 0 && o.saves > 0 && o.large >= 0 && o.workers > 0 && o.workerBills > 0
           && o.genLines > 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: virel-bench-posting-ratio [--pg CONNINFO] [--bills N] [--saves N] [--large LINES]\n"
                             "         [--workers N] [--worker-bills N] [--gen-lines N] [--worker-program PATH]\n"
                             "         [--gen-program PATH] [--only bill,large,workers,gen] [--engines sqlite,pg]\n"
                             "         [--pg-name TEXT]\n");
        return 2;
    }
    QTemporaryDir dir;
    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");
    // As the program ships ("AutoLog" 1): every save writes its operation-log row.
    glngAutoLog = 1;

    QStringList servers; // SQLite first
    if (opt.engines.contains(QLatin1String("sqlite")))
        servers << QString();
    if (!opt.pg.isEmpty() && opt.engines.contains(QLatin1String("pg")))
        servers << opt.pg;
    bool ok = true;
    for (const QString &pg : servers) {
        Engine engine(pg, dir.path(), opt.pgName);
        const auto wanted = [&](const char *w) { return opt.workloads.contains(QLatin1String(w)); };
        ok = (!wanted("bill") || benchBill(engine, opt)) && ok;
        ok = (!wanted("large") || benchLarge(engine, opt)) && ok;
        ok = (!wanted("workers") || !engine.isPg() || benchWorkers(engine, opt)) && ok;
        ok = (!wanted("gen") || benchGenerator(engine, opt)) && ok;
    }
    gDbData.reset();
    return ok ? 0 : 1;
}
