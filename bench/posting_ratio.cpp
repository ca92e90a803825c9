// Posting against its raw bound, measured in one process, on SQLite and on PostgreSQL:
//
//   virel-bench-posting-ratio [--pg CONNINFO] [--bills N] [--saves N] [--large LINES]
//
// CONNINFO is libpq's "key=value" text naming the server (host, port, user, password); the
// program makes its databases there under the names virel_bench_* (replacing them) and drops
// them at the end. Without --pg only SQLite is measured (in a temporary folder).
//
// Every account set starts from the account-set schema with 1,000 goods, one warehouse, 50
// customers and an opening receipt of every goods (1,000 lines and their stock rows).
//
//   bill      BillPosting::SaveBill of a new 10-line sales issue (type 41), as the bill window
//             saves it, --bills times (default 200) after 20 unmeasured ones; against it the raw
//             bound: the same rows (header, 10 lines, 10 stock rows moved by the line's quantity
//             with an upsert) written into a second set of the same schema through the engine's
//             own C interface (sqlite3, libpq), each statement prepared once, one transaction per
//             bill. Prints the milliseconds per bill and the ratio.
//   large     --saves (default 100) bills saved into a set that already holds --large lines
//             (default 100,000, ten to a bill, over the 50 customers) against the same saves into
//             a set with only its opening stock; once with the stored lines on other goods than
//             the saved bills, once on the same goods. Prints the ratio large / empty.

#include "bills/form/bill_posting.h"
#include "core/account_parms.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/text_collation.h"
#include "sales_issue_bills.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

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

bool fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

// The databases of one engine: made from the account-set template, dropped again at the end.
class Engine
{
public:
    Engine(const QString &pg, const QString &folder) : mPg(pg), mFolder(folder) {}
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
    const char *name() const { return isPg() ? "PostgreSQL" : "SQLite"; }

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

private:
    bool openServer(DbTool &server) const
    {
        server.ApplyConnInfo(mPg);
        server.DatabaseName = QStringLiteral("postgres");
        return server.Open() || fail(QStringLiteral("cannot connect to the server: ") + server.LastError());
    }

    QString mPg;
    QString mFolder;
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
        for (int n = from; n < from + count; ++n) {
            const MtlLines lines = benchbills::Lines([&](int i) { return goodsOf(n, i); });
            clsOrder order = benchbills::SalesIssue(n, kWarehouse, customerCode(0), customerName(0), kBillDate);
            const auto t0 = std::chrono::steady_clock::now();
            QString message;
            if (!BillPosting::SaveBill(order, 2, lines, &message)) {
                fail(QStringLiteral("not saved: ") + message);
                return -1;
            }
            total += seconds(t0);
        }
        return total;
    }

private:
};

// ---- the raw bound ------------------------------------------------------------------------------

// The values of bill n's statements, as texts both C interfaces take.
struct RawBill
{
    std::vector<std::vector<QByteArray>> lines, stock;
    std::vector<QByteArray> header;
};

RawBill rawBill(int n, int &nextLineId, int &nextHeaderId)
{
    RawBill b;
    const QByteArray code = QStringLiteral("XSCK%1").arg(n + 1, 6, 10, QLatin1Char('0')).toUtf8();
    const QByteArray warehouse = kWarehouse.toUtf8();
    double total = 0;
    for (int i = 0; i < kLinesPerBill; ++i) {
        const int g = goodsOf(n, i);
        const double amount = 1 + i % 3;
        const double price = GoodsPrice(g) * 1.3;
        total += amount * price;
        b.lines.push_back({QByteArray::number(nextLineId++), code, QByteArray::number(i + 1), warehouse,
                           GoodsCode(g).toUtf8(), GoodsName(g).toUtf8(), QByteArray::number(amount),
                           QByteArray::number(GoodsPrice(g)), QByteArray::number(price), QByteArray::number(price),
                           QByteArray::number(price), QByteArray::number(amount * price)});
        b.stock.push_back({warehouse, GoodsCode(g).toUtf8(), QByteArray::number(-amount)});
    }
    b.header = {QByteArray::number(nextHeaderId++), code, warehouse, customerCode(0).toUtf8(),
                customerName(0).toUtf8(), kBillDate.toUtf8(), gstrUserName.toUtf8(), QByteArray::number(total)};
    return b;
}

const char *kRawHeader = "INSERT INTO JXC_IOCK (ID, ObjID, OrderType, Code, OutCK, CustomerCode, Customer, InOutType, "
                         "BillDate, BillMan, OrderCaption, Agio, TotalPrice) "
                         "VALUES (%1, 41, 41, %2, %3, %4, %5, -1, %6, %7, '销售出库单', 1, %8)";
const char *kRawLine = "INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, CLName, Unit, Amount, "
                       "CostPrice, OriginPrice, Agio, CJPrice, Price, SumP) "
                       "VALUES (%1, %2, %3, -1, %4, %5, %6, '个', %7, %8, %9, 1, %10, %11, %12)";
const char *kRawStock = "INSERT INTO JXC_CKCJB (CKName, CLCode, Amount, GG) VALUES (%1, %2, %3, '1') "
                        "ON CONFLICT (CLCode, CKName) DO UPDATE SET Amount = JXC_CKCJB.Amount + excluded.Amount";

// The statement text with the engine's placeholders.
QByteArray placeholders(const char *sql, bool pg)
{
    QString s = QString::fromUtf8(sql);
    for (int i = 12; i >= 1; --i)
        s.replace(QStringLiteral("%%1").arg(i), pg ? QStringLiteral("$%1").arg(i) : QStringLiteral("?"));
    return s.toUtf8();
}

class RawSqlite
{
public:
    explicit RawSqlite(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        TextCollation::RegisterSqlite(mDb);
        sqlite3_busy_timeout(mDb, 15000);
        sqlite3_exec(mDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY", nullptr,
                     nullptr, nullptr);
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

class RawPg
{
public:
    explicit RawPg(const QByteArray &conninfo)
    {
        mConn = PQconnectdb(conninfo.constData());
        if (PQstatus(mConn) != CONNECTION_OK)
            return;
        mOk = prepare("h", kRawHeader) && prepare("l", kRawLine) && prepare("s", kRawStock);
    }
    ~RawPg() { PQfinish(mConn); }
    bool ok() const { return mOk; }
    QString error() const { return QString::fromUtf8(PQerrorMessage(mConn)); }

    bool write(const RawBill &b)
    {
        bool ok = command("BEGIN");
        for (std::size_t i = 0; ok && i < b.lines.size(); ++i)
            ok = run("l", b.lines[i]) && run("s", b.stock[i]);
        ok = ok && run("h", b.header) && command("COMMIT");
        if (!ok)
            command("ROLLBACK");
        return ok;
    }

private:
    bool prepare(const char *name, const char *sql)
    {
        PGresult *r = PQprepare(mConn, name, placeholders(sql, true).constData(), 0, nullptr);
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
    bool run(const char *name, const std::vector<QByteArray> &values)
    {
        std::vector<const char *> p;
        for (const QByteArray &v : values)
            p.push_back(v.constData());
        PGresult *r = PQexecPrepared(mConn, name, int(p.size()), p.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }

    PGconn *mConn = nullptr;
    bool mOk = false;
};

// ---- the workloads ------------------------------------------------------------------------------

bool benchBill(Engine &engine, const Options &opt)
{
    auto posting = engine.make(QStringLiteral("posting"));
    auto raw = engine.make(QStringLiteral("raw"));
    if (!posting || !raw || !fill(*posting, 0, 0) || !fill(*raw, 0, 0))
        return false;
    Poster poster;
    Poster::use(posting);
    const double warm = poster.save(0, kWarmUp);
    const double saved = warm < 0 ? -1 : poster.save(kWarmUp, opt.bills);
    Poster::giveBack(posting);
    if (saved < 0)
        return false;

    int nextLine = kGoods + 1;
    int nextHeader = 2;
    std::unique_ptr<RawSqlite> lite;
    std::unique_ptr<RawPg> pg;
    std::function<bool(const RawBill &)> write;
    std::function<QString()> error;
    if (engine.isPg()) {
        const QByteArray info = engine.conninfo(*raw);
        raw.reset();
        pg = std::make_unique<RawPg>(info);
        write = [&](const RawBill &b) { return pg->write(b); };
        error = [&] { return pg->error(); };
        if (!pg->ok())
            return fail(QStringLiteral("raw connection: ") + pg->error());
    } else {
        const QString path = raw->Source;
        raw.reset();
        lite = std::make_unique<RawSqlite>(path);
        write = [&](const RawBill &b) { return lite->write(b); };
        error = [&] { return lite->error(); };
        if (!lite->ok())
            return fail(QStringLiteral("raw connection: ") + lite->error());
    }
    double rawSeconds = 0;
    for (int n = 0; n < kWarmUp + opt.bills; ++n) {
        const RawBill b = rawBill(n, nextLine, nextHeader);
        const auto t0 = std::chrono::steady_clock::now();
        if (!write(b))
            return fail(QStringLiteral("raw bill: ") + error());
        if (n >= kWarmUp)
            rawSeconds += seconds(t0);
    }
    const double perBill = saved * 1000 / opt.bills;
    const double perRaw = rawSeconds * 1000 / opt.bills;
    std::printf("%-10s bill   10-line sales issue %8.3f ms   raw transaction %7.3f ms   ratio %5.2f\n", engine.name(),
                perBill, perRaw, perBill / perRaw);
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
    };
    Set sets[] = {{"empty", 0, 0}, {"large, other goods", opt.large, kGoods / 2}, {"large, same goods", opt.large, 0}};
    for (Set &s : sets) {
        const auto t0 = std::chrono::steady_clock::now();
        auto db = engine.make(QStringLiteral("large"));
        if (!db || !fill(*db, s.stored, s.firstGoods))
            return false;
        const double filled = seconds(t0);
        Poster poster;
        Poster::use(db);
        const bool ok = poster.save(0, kWarmUp) >= 0;
        s.seconds = ok ? poster.save(kWarmUp, opt.saves) : -1;
        Poster::giveBack(db);
        db.reset();
        if (s.seconds < 0)
            return false;
        std::printf("%-10s large  %d saves into %-20s (%7d lines, filled in %5.1f s) %7.3f s\n", engine.name(), opt.saves,
                    s.what, s.stored, filled, s.seconds);
        std::fflush(stdout);
    }
    for (int i = 1; i < 3; ++i)
        std::printf("%-10s large  ratio %s / empty: %5.2f\n", engine.name(), sets[i].what, sets[i].seconds / sets[0].seconds);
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
        else
            return false;
        if (!ok)
            return false;
    }
    return argc % 2 == 1 && o.bills > 0 && o.saves > 0 && o.large >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: virel-bench-posting-ratio [--pg CONNINFO] [--bills N] [--saves N] [--large LINES]\n");
        return 2;
    }
    QTemporaryDir dir;
    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");
    glngAutoLog = 0;

    QStringList servers{QString()}; // SQLite first
    if (!opt.pg.isEmpty())
        servers << opt.pg;
    bool ok = true;
    for (const QString &pg : servers) {
        Engine engine(pg, dir.path());
        ok = benchBill(engine, opt) && benchLarge(engine, opt) && ok;
    }
    gDbData.reset();
    return ok ? 0 : 1;
}
