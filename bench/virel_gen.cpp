// Makes a large account set to measure and test against:
//   virel-gen --sqlite FILE | --pg CONNINFO
//             [--goods N] [--partners N] [--partner-groups N] [--lines N] [--seed S]
// CONNINFO is libpq's "key=value" text (host, port, dbname, user, password); dbname names the
// database to make, which is replaced when it exists. The SQLite file is replaced as well.
//
// The set is made from the account-set schema, then filled in bulk with goods (a few goods
// classes), N suppliers and N customers (spread over --partner-groups customer groups below the
// root group, when given) and four warehouses, then bills are posted through
// BillPosting exactly as the bill window posts them: purchase receipts and returns, sales issues
// and returns, transfers and stocktakings, with edits, deletes and voids of earlier bills mixed
// in, until --lines line rows are stored (a transfer line is stored twice). Everything is drawn
// from one std::mt19937_64 seeded with --seed and every date from a fixed timeline, so the same
// arguments give the same database.
//
// The set allows negative stock, so issues never stop, and costs goods by moving average; edits
// of inbound bills are only made where costing permits them (no later stock bill).
//
// Progress goes to stderr every few seconds, the summary to stdout: the whole run and, beside it,
// the posting alone (the time inside the saves, deletes and voids), each with its lines per second. Exit code 0 on success, 1 when
// a step failed, 2 on bad arguments.

#include "platform/sys/heap_tuning.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/order_numbering.h"
#include "bills/form/bill_posting.h"
#include "bills/model/bill_lines.h"
#include "core/account_parms.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/sys/feedback.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/test_script.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kMaxGoods = 100000;
constexpr int kMaxPartners = 100000;
constexpr int kMaxLines = 1000000;
// Bound parameters per multi-row INSERT. Few enough that the SQLite driver's look-up of each
// parameter's name (which grows with the square of their number) stays cheap, enough to save
// PostgreSQL most round trips.
constexpr int kInsertParams = 256;
// Bills per day of the generated timeline, ten minutes apart from 08:00.
constexpr int kBillsPerDay = 50;
constexpr qint64 kProgressMs = 3000;

const std::array<const char *, 4> kWarehouses{"总仓", "一号仓", "二号仓", "门店仓"};
const std::array<const char *, 8> kGroups{"食品", "饮料", "日用品", "文具", "五金", "电器", "服装", "药品"};
const std::array<const char *, 10> kBrands{"康乐", "金牛", "华丰", "长青", "瑞祥", "万家", "新世纪", "天元", "恒达", "百合"};
const std::array<const char *, 12> kNouns{"矿泉水", "饼干", "毛巾", "洗衣粉", "笔记本", "螺丝刀", "插线板", "衬衫", "感冒灵",
                                          "方便面", "电池", "茶叶"};
const std::array<const char *, 10> kCities{"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安", "苏州"};
const std::array<const char *, 6> kUnits{"个", "瓶", "盒", "箱", "包", "件"};

// The bill kinds the generator posts, with their direction, number prefix and caption as the
// system database's bill kinds give them (the generator opens no system database).
struct Kind
{
    int type;
    int inOut;
    const char *prefix;
    const char *caption;
};
const std::array<Kind, 6> kKinds{{
    {31, 1, "CGSH", "采购收货单"},
    {33, -1, "CGTH", "采购退货单"},
    {41, -1, "XSCK", "销售出库单"},
    {42, 1, "XSTH", "销售退货单"},
    {56, 1, "KCPD", "库存盘点单"},
    {57, 0, "KCDB", "库存调拨单"},
}};

const Kind &kindOf(int type)
{
    for (const Kind &k : kKinds)
        if (k.type == type)
            return k;
    return kKinds[2];
}

struct Options
{
    QString sqlite;
    QString pg;
    int goods = 1000;
    int partners = 50;
    int partnerGroups = 0;
    qint64 lines = 10000;
    quint64 seed = 1;
};

int usage(const char *why = nullptr)
{
    if (why)
        std::fprintf(stderr, "virel-gen: %s\n", why);
    std::fprintf(stderr,
                 "usage: virel-gen (--sqlite FILE | --pg CONNINFO) [--goods N (1..%d)] [--partners N (1..%d)]\n"
                 "                 [--partner-groups N] [--lines N (1..%d)] [--seed S]\n",
                 kMaxGoods, kMaxPartners, kMaxLines);
    return 2;
}

bool parseArgs(const QStringList &args, Options &o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            return false;
        const QString v = args[++i];
        bool ok = true;
        if (a == QLatin1String("--sqlite"))
            o.sqlite = v;
        else if (a == QLatin1String("--pg"))
            o.pg = v;
        else if (a == QLatin1String("--goods"))
            o.goods = v.toInt(&ok);
        else if (a == QLatin1String("--partners"))
            o.partners = v.toInt(&ok);
        else if (a == QLatin1String("--partner-groups"))
            o.partnerGroups = v.toInt(&ok);
        else if (a == QLatin1String("--lines"))
            o.lines = v.toLongLong(&ok);
        else if (a == QLatin1String("--seed"))
            o.seed = v.toULongLong(&ok);
        else
            return false;
        if (!ok)
            return false;
    }
    return o.sqlite.isEmpty() != o.pg.isEmpty() && o.goods >= 1 && o.goods <= kMaxGoods && o.partners >= 1
           && o.partners <= kMaxPartners && o.partnerGroups >= 0 && o.partnerGroups <= kMaxPartners && o.lines >= 1
           && o.lines <= kMaxLines;
}

// One line of a generated bill, enough to build its goods line again for an edit, delete or void.
struct GenLine
{
    int goods = 0;      // index into the goods
    double qty = 0;     // the stored quantity (a stocktake: counted minus book)
    double price = 0;   // deal price
    double counted = 0; // stocktake only
    double book = 0;    // stocktake only
};

struct GenBill
{
    int id = 0;
    QString code;
    int type = 0;
    int partner = 0; // index of the supplier or customer
    int inCK = -1;   // warehouse indexes, -1 none
    int outCK = -1;
    QDateTime when;
    int livePos = -1; // position in the live list; -1 once deleted or voided
    int version = 0;  // the stored bill's version, which an edit, delete or void must name
    std::vector<GenLine> lines;
};

struct Goods
{
    QString code;
    QString name;
    QString unit;
    QString barCode;
    QString model; // model and size (XHType)
    int groupId = 0;
    double buyPrice = 0;
    double salePrice = 0;
};

struct Partner
{
    QString code;
    QString name;
};

// The posting calls, as the summary counts their statements.
enum class Op { Add, Edit, Delete, Void, Count };

class Generator
{
public:
    explicit Generator(const Options &o)
        : mOpt(o)
        , mRng(o.seed)
    {
        ui::SetFeedback(&mSaid);
    }
    ~Generator() { ui::SetFeedback(nullptr); }
    Generator(const Generator &) = delete;
    Generator &operator=(const Generator &) = delete;

    int run()
    {
        QElapsedTimer clock;
        clock.start();
        if (!makeSet() || !fillMasters())
            return 1;
        std::fprintf(stderr, "virel-gen: account set ready (%d goods, %d suppliers, %d customers) after %.1f s\n",
                     int(mGoods.size()), int(mVenders.size()), int(mCustomers.size()), clock.elapsed() / 1000.0);
        if (!postBills(clock))
            return 1;
        vb::Clock::Reset();
        const qint64 bills = gDbData->Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCK")).toLongLong();
        const qint64 lines = gDbData->Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")).toLongLong();
        const double whole = clock.elapsed() / 1000.0;
        const double posting = mPostingNs / 1e9;
        std::printf("virel-gen: %lld bills, %lld lines, %.1f seconds\n", bills, lines, whole);
        // The whole run includes making the set, drawing the bills and reading book stock for the
        // stocktakes; the posting alone is the time spent inside the saves, deletes and voids.
        std::printf("  whole run %.1f s, %.0f lines/s; posting alone (inside SaveBill, DeleteBill, VoidBill) "
                    "%.1f s, %.0f lines/s\n",
                    whole, whole > 0 ? lines / whole : 0.0, posting, posting > 0 ? lines / posting : 0.0);
        std::printf("  new bills %d (receipts %d, purchase returns %d, issues %d, sales returns %d, transfers %d, "
                    "stocktakes %d); edits %d, deletes %d, voids %d; messages shown %d\n",
                    mAdded, mAddedByType[31], mAddedByType[33], mAddedByType[41], mAddedByType[42],
                    mAddedByType[57], mAddedByType[56], mEdits, mDeletes, mVoids,
                    int(mSaid.Notices().size()));
        // Each statement is a round trip on a server.
        std::printf("  per call: new bill %.1f statements %.3f ms, edit %.1f %.3f ms, delete %.1f %.3f ms, void %.1f %.3f ms\n",
                    perCall(Op::Add, mAdded), msPerCall(Op::Add, mAdded), perCall(Op::Edit, mEdits),
                    msPerCall(Op::Edit, mEdits), perCall(Op::Delete, mDeletes), msPerCall(Op::Delete, mDeletes),
                    perCall(Op::Void, mVoids), msPerCall(Op::Void, mVoids));
        // The statements per call by bill type: a transfer posts in two passes, a stocktake
        // reads the book before it is drawn (outside the call).
        std::printf("  statements per call by type (new / edit):");
        for (const auto &[type, added] : mAddedByType) {
            const int edits = mEditsByType.count(type) ? mEditsByType.at(type) : 0;
            std::printf(" %d %.1f / %.1f;", type, added > 0 ? double(mAddedStatements[type]) / added : 0.0,
                        edits > 0 ? double(mEditStatements[type]) / edits : 0.0);
        }
        std::printf("\n");
        if (lines != mStored) {
            std::fprintf(stderr, "virel-gen: %lld line rows stored, %lld expected\n", lines, mStored);
            return 1;
        }
        return 0;
    }

private:
    // ---- random draws -------------------------------------------------------------------------
    int draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }
    // A price in cents between lo and hi (inclusive), as a number of yuan.
    double cents(int lo, int hi) { return draw(lo, hi) / 100.0; }

    // ---- the database ---------------------------------------------------------------------------
    bool makeSet()
    {
        auto db = std::make_unique<DbTool>();
        QString error;
        if (!mOpt.sqlite.isEmpty()) {
            if (!TemplateData::MakeSqlite(QStringLiteral("acct"), mOpt.sqlite, &error))
                return fail(QStringLiteral("cannot make %1: %2").arg(mOpt.sqlite, error));
            db->DBType = DbTool::SQLite;
            db->Source = mOpt.sqlite;
        } else {
            DbTool server;
            server.ApplyConnInfo(mOpt.pg);
            const QString name = server.DatabaseName;
            if (name.isEmpty())
                return fail(QStringLiteral("the connection text names no dbname"));
            server.DatabaseName = QStringLiteral("postgres");
            if (!server.Open())
                return fail(QStringLiteral("cannot connect to the server: ") + server.LastError());
            if (!TemplateData::MakePostgres(server, QStringLiteral("acct"), name, true, &error))
                return fail(QStringLiteral("cannot make %1: %2").arg(name, error));
            db = DbTool::SameServer(server, name);
        }
        if (!db->Open())
            return fail(QStringLiteral("cannot open the account set: ") + db->LastError());
        // The file is locked and unlocked around every save, as on a workstation that shares it.
        gDbData = std::move(db);
        mdlSystem::GetDBVer(*gDbData);
        // Negative stock allowed, so issues never stop; moving-average costing, so receipts and
        // purchase returns carry the cost step.
        if (!mdlSystem::SetParm(QStringLiteral("AllowZeroKC"), QStringLiteral("1"))
            || !mdlSystem::SetParm(QStringLiteral("GoodsPriceCalcType"), QStringLiteral("1")))
            return fail(QStringLiteral("cannot set the account-set options: ") + gDbData->LastError());
        mdlSystem::LoadSysParms();
        // As the program ships ("AutoLog" 1): every save, delete and void writes its log row.
        glngAutoLog = 1;
        return true;
    }

    // Inserts `count` rows, several to a statement, inside the caller's transaction.
    bool insertRows(const QString &table, const QStringList &columns, int count,
                    const std::function<QVariantList(int)> &row)
    {
        const QString one = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                            + QLatin1Char(')');
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1Char(',')));
        const int batch = std::max(1, kInsertParams / int(columns.size()));
        for (int from = 0; from < count; from += batch) {
            const int n = std::min(batch, count - from);
            QVariantList params;
            params.reserve(n * int(columns.size()));
            for (int i = 0; i < n; ++i)
                params += row(from + i);
            if (!gDbData->Execute(head + QStringList(n, one).join(QLatin1Char(',')), params))
                return fail(QStringLiteral("%1: %2").arg(table, gDbData->LastError()));
        }
        return true;
    }

    bool fillMasters()
    {
        DbTool &db = *gDbData;
        Transaction trans(db);
        if (!trans.IsActive())
            return fail(db.LastError());
        const QVariant made = vb::DateTimeText(start());

        if (!insertRows(QStringLiteral("JXC_CK"), {"ID", "Name", "OrderNo"}, int(kWarehouses.size()),
                        [](int i) { return QVariantList{i + 1, QString::fromUtf8(kWarehouses[i]), i + 1}; }))
            return false;
        // The classes go below the top class "所有" (ID 1) that a new account set starts with.
        if (!insertRows(QStringLiteral("Pub_CJGroup"), {"ID", "ParentID", "Code", "Name", "OrderNo"}, int(kGroups.size()),
                        [](int i) {
                            return QVariantList{i + 2, 1, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                                QString::fromUtf8(kGroups[i]), i};
                        }))
            return false;

        mGoods.reserve(mOpt.goods);
        for (int i = 0; i < mOpt.goods; ++i) {
            Goods g;
            g.code = QStringLiteral("SP%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            g.name = QString::fromUtf8(kBrands[draw(0, int(kBrands.size()) - 1)])
                     + QString::fromUtf8(kNouns[draw(0, int(kNouns.size()) - 1)]);
            g.unit = QString::fromUtf8(kUnits[draw(0, int(kUnits.size()) - 1)]);
            g.barCode = QStringLiteral("69%1").arg(qint64(draw(0, 99999)) * 100000 + i, 11, 10, QLatin1Char('0'));
            g.model = QStringLiteral("%1型").arg(draw(1, 99));
            g.groupId = draw(2, int(kGroups.size()) + 1);
            g.buyPrice = cents(100, 20000);
            g.salePrice = vb::Round(g.buyPrice * draw(110, 160) / 100.0, 2);
            mGoods.push_back(g);
        }
        if (!insertRows(QStringLiteral("Pub_CJB"),
                        {"ID", "Code", "Name", "SName", "BarCode", "GroupID", "MtlType", "XHType", "Unit", "BuyPrice",
                         "CostPrice", "SalePrice", "AgioFlag", "BillMan", "BillDate", "CheckFlag"},
                        mOpt.goods, [&](int i) {
                            const Goods &g = mGoods[i];
                            return QVariantList{i + 1, g.code, g.name, g.name, g.barCode, g.groupId, 0, g.model, g.unit,
                                                g.buyPrice, g.buyPrice, g.salePrice, 1, gstrUserName, made, 0};
                        }))
            return false;

        auto partners = [&](const char *codePrefix, const char *suffix, std::vector<Partner> &into) {
            for (int i = 0; i < mOpt.partners; ++i) {
                Partner p;
                p.code = QStringLiteral("%1%2").arg(QString::fromLatin1(codePrefix)).arg(i + 1, 4, 10, QLatin1Char('0'));
                p.name = QString::fromUtf8(kCities[draw(0, int(kCities.size()) - 1)])
                         + QString::fromUtf8(kBrands[draw(0, int(kBrands.size()) - 1)]) + QString::fromUtf8(suffix)
                         + QString::number(i + 1);
                into.push_back(p);
            }
        };
        partners("GYS", "商贸有限公司", mVenders);
        partners("KH", "超市", mCustomers);
        if (!insertRows(QStringLiteral("Pub_Vender"), {"ID", "Code", "Name", "SName", "LinkMan", "CorpTel"}, mOpt.partners,
                        [&](int i) {
                            return QVariantList{i + 1, mVenders[i].code, mVenders[i].name, mVenders[i].name,
                                                QStringLiteral("王经理"),
                                                QStringLiteral("0571-8%1").arg(i + 1, 7, 10, QLatin1Char('0'))};
                        }))
            return false;
        if (!insertRows(QStringLiteral("Pub_Customer"), {"ID", "Code", "Name", "SName", "LinkMan", "Phone", "YHAgio"},
                        mOpt.partners, [&](int i) {
                            return QVariantList{i + 1, mCustomers[i].code, mCustomers[i].name, mCustomers[i].name,
                                                QStringLiteral("李店长"),
                                                QStringLiteral("139%1").arg(i + 1, 8, 10, QLatin1Char('0')), 1.0};
                        }))
            return false;
        // Customer groups below the template's root group 1, IDs from 101 on.
        if (mOpt.partnerGroups > 0) {
            if (!insertRows(QStringLiteral("Pub_CusGroup"), {"ID", "ParentID", "Code", "Name", "OrderNo"}, mOpt.partnerGroups,
                            [&](int i) {
                                return QVariantList{101 + i, 1, QStringLiteral("G%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                                    QStringLiteral("客户分组%1").arg(i + 1), i + 1};
                            }))
                return false;
            if (!db.Execute(QStringLiteral("UPDATE Pub_Customer SET GroupID = 101 + ID % ?"), {mOpt.partnerGroups}))
                return fail(db.LastError());
        }
        if (!trans.Commit())
            return fail(db.LastError());
        return true;
    }

    // ---- the timeline -----------------------------------------------------------------------------
    static QDateTime start() { return QDateTime(QDate(2020, 1, 1), QTime(8, 0)); }
    // The moment of operation n: kBillsPerDay a day, ten minutes apart.
    static QDateTime momentOf(qint64 n)
    {
        return start().addDays(n / kBillsPerDay).addSecs((n % kBillsPerDay) * 600);
    }

    // ---- bills ----------------------------------------------------------------------------------
    static qint64 rowsOf(const GenBill &b) { return qint64(b.lines.size()) * (b.type == 57 ? 2 : 1); }

    clsOrder header(const GenBill &b, int operType) const
    {
        const Kind &k = kindOf(b.type);
        clsOrder o;
        o.SetOrderType(b.type);
        o.ObjID = b.type;
        o.ID = b.id;
        o.Code = b.code;
        o.Version = b.version;
        o.OperType = operType;
        o.InOutType = k.inOut;
        o.OrderCaption = QString::fromUtf8(k.caption);
        o.BillDate = vb::DateTimeText(b.when);
        o.BillMan = gstrUserName;
        o.EmpMan = gstrUserName;
        o.Agio = 1;
        o.AuthStatus = QStringLiteral("未提交/未通过");
        if (b.inCK >= 0)
            o.InCK = QString::fromUtf8(kWarehouses[b.inCK]);
        if (b.outCK >= 0)
            o.OutCK = QString::fromUtf8(kWarehouses[b.outCK]);
        if (b.type == 31 || b.type == 33) {
            o.CustomerCode = mVenders[b.partner].code;
            o.Vender = mVenders[b.partner].name;
        } else if (b.type == 41 || b.type == 42) {
            o.CustomerCode = mCustomers[b.partner].code;
            o.Customer = mCustomers[b.partner].name;
        }
        double total = 0;
        for (const GenLine &l : b.lines)
            total += l.qty * l.price;
        o.TotalPrice = vb::Round(total, 2);
        o.TotalSumHK = o.TotalPrice;
        o.RealSFMoney = o.TotalPrice;
        return o;
    }

    // The goods lines of the bill as the bill window hands them over: tidied, so a line of
    // quantity 0 (a stocktake without difference) is left out.
    void fillLines(const GenBill &b)
    {
        mLines.clear();
        for (int i = 0; i < int(b.lines.size()); ++i) {
            const GenLine &l = b.lines[i];
            const Goods &g = mGoods[l.goods];
            auto m = std::make_shared<clsMtl>();
            m->ID = -(i + 1); // not stored yet: the save gives it an ID
            m->Code = g.code;
            m->name = g.name;
            m->sName = g.name;
            m->Unit = g.unit;
            m->BarCode = g.barCode;
            m->XHType = g.model;
            m->GroupID = g.groupId;
            m->BuyPrice = g.buyPrice;
            m->SalePrice = g.salePrice;
            m->CostPrice = g.buyPrice;
            m->SetCJPrice(l.price);
            m->SetAmount(l.qty);
            if (b.type == 56) {
                m->PDAmount = l.counted;
                m->QMAmount = l.book;
            }
            if (m->Amount() != 0)
                mLines.push_back(std::move(m));
        }
    }

    double bookStock(int warehouse, int goods)
    {
        const auto known = mBook.find(goods);
        if (known != mBook.end())
            return known->second;
        return gDbData
            ->Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = ? AND CLCode = ?"),
                     {QString::fromUtf8(kWarehouses[warehouse]), mGoods[goods].code})
            .toDouble();
    }

    // The book stock of all goods of a new stocktake in one read (one round trip on a server
    // instead of one a line); goods without a stock row stand at 0, as bookStock gives them.
    bool readBook(int warehouse, const std::vector<int> &goods)
    {
        mBook.clear();
        if (goods.empty())
            return true;
        QVariantList params{QString::fromUtf8(kWarehouses[warehouse])};
        QStringList marks;
        QHash<QString, int> byCode;
        for (int g : goods) {
            params << mGoods[g].code;
            marks << QStringLiteral("?");
            byCode.insert(mGoods[g].code, g);
            mBook[g] = 0;
        }
        return gDbData->ReadValues(
            QStringLiteral("SELECT CLCode, Amount FROM JXC_CKCJB WHERE CKName = ? AND CLCode IN (%1)")
                .arg(marks.join(QLatin1Char(','))),
            params, [&](const DbRow &row) {
                const auto it = byCode.constFind(row.value(0).toString());
                if (it != byCode.constEnd())
                    mBook[*it] = row.value(1).toDouble();
                return true;
            });
    }

    // Receipts bring more than issues take and returns are small, so most stock stays positive
    // and the average costs stay plausible; some stock still goes negative.
    int drawQty(int type)
    {
        switch (type) {
        case 31: return draw(5, 50);
        case 33: return draw(1, 10);
        case 42: return draw(1, 5);
        default: return draw(1, 20);
        }
    }

    // A line of goods `goods` for a bill of `type`, quantity and price drawn.
    GenLine drawLine(const GenBill &b, int goods)
    {
        GenLine l;
        l.goods = goods;
        const Goods &g = mGoods[goods];
        switch (b.type) {
        case 31:
        case 33:
            l.price = vb::Round(g.buyPrice * draw(90, 110) / 100.0, 2);
            break;
        case 41:
        case 42:
            l.price = vb::Round(g.salePrice * draw(90, 105) / 100.0, 2);
            break;
        default:
            l.price = g.buyPrice;
            break;
        }
        if (b.type == 56) {
            l.book = bookStock(b.inCK, goods);
            // Counted a little off the book figure, never equal to it (a zero line is dropped).
            int delta = draw(-3, 3);
            if (delta == 0)
                delta = 1;
            l.counted = std::max(0.0, l.book + delta);
            if (l.counted == l.book)
                l.counted = l.book + 1;
            l.qty = l.counted - l.book;
        } else {
            l.qty = drawQty(b.type);
        }
        return l;
    }

    // Distinct goods for up to n lines.
    std::vector<int> drawGoods(int n)
    {
        std::vector<int> picked;
        n = std::min(n, int(mGoods.size()));
        while (int(picked.size()) < n) {
            const int g = draw(0, int(mGoods.size()) - 1);
            if (std::find(picked.begin(), picked.end(), g) == picked.end())
                picked.push_back(g);
        }
        return picked;
    }

    bool addBill(int type, qint64 op)
    {
        GenBill b;
        b.type = type;
        b.when = momentOf(op);
        const Kind &k = kindOf(type);
        const int nWh = int(kWarehouses.size());
        if (type == 57) {
            b.outCK = draw(0, nWh - 1);
            b.inCK = (b.outCK + draw(1, nWh - 1)) % nWh;
        } else if (k.inOut == 1) {
            b.inCK = draw(0, nWh - 1);
        } else {
            b.outCK = draw(0, nWh - 1);
        }
        if (type == 31 || type == 33)
            b.partner = draw(0, int(mVenders.size()) - 1);
        else if (type == 41 || type == 42)
            b.partner = draw(0, int(mCustomers.size()) - 1);

        const qint64 room = mOpt.lines - mStored;
        int n = draw(1, 19);
        n = int(std::min<qint64>(n, type == 57 ? room / 2 : room));
        const std::vector<int> picked = drawGoods(n);
        if (type == 56 && !readBook(b.inCK, picked))
            return fail(QStringLiteral("reading the book stock: ") + gDbData->LastError());
        for (int g : picked)
            b.lines.push_back(drawLine(b, g));
        mBook.clear();

        // The numbers stored are all this run's own: whether one is taken is known here, and the
        // save checks it again under its lock.
        b.code = mdlSystem::GetOrderCode(type, QString::fromLatin1(k.prefix), QStringLiteral("yyyymmdd"),
                                         vb::DateText(b.when.date()),
                                         [this](const QString &code) { return mCodes.contains(code.toLower()); });
        if (b.code.isEmpty())
            return fail(QStringLiteral("no bill number for type %1").arg(type));
        fillLines(b);
        clsOrder order = header(b, 2);
        QString message;
        const quint64 sent = gDbData->Statements();
        if (!timed(Op::Add, [&] { return BillPosting::SaveBill(order, 2, mLines, &message); }))
            return fail(QStringLiteral("saving %1 %2: %3").arg(QString::fromUtf8(k.caption), b.code, message));
        b.id = order.ID;
        b.code = order.Code;
        mCodes.insert(b.code.toLower());
        mStored += rowsOf(b);
        b.livePos = int(mLive.size());
        mLive.push_back(int(mBills.size()));
        mInTable.emplace(b.id, int(mBills.size()));
        mBills.push_back(std::move(b));
        ++mAdded;
        ++mAddedByType[type];
        mAddedStatements[type] += gDbData->Statements() - sent;
        return true;
    }

    // Under moving-average costing an inbound bill takes new lines only while no later stock bill
    // exists; any other bill can be edited at any time.
    bool editable(const GenBill &b) const
    {
        return kindOf(b.type).inOut != 1 || mInTable.rbegin()->first == b.id;
    }

    // A live bill for an edit (editable only), delete or void; -1 when none was found.
    int pickLive(bool forEdit)
    {
        if (mLive.empty())
            return -1;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int idx = mLive[draw(0, int(mLive.size()) - 1)];
            if (!forEdit || editable(mBills[idx]))
                return idx;
        }
        return -1;
    }

    void dropLive(GenBill &b)
    {
        const int pos = b.livePos;
        const int last = mLive.back();
        mLive[pos] = last;
        mBills[last].livePos = pos;
        mLive.pop_back();
        b.livePos = -1;
    }

    bool editBill(int idx)
    {
        GenBill &b = mBills[idx];
        const qint64 before = rowsOf(b);
        const qint64 perLine = b.type == 57 ? 2 : 1;
        std::vector<GenLine> lines = b.lines;
        for (GenLine &l : lines) {
            if (draw(0, 99) < 30) {
                if (b.type == 56) {
                    l.counted = l.counted + draw(1, 3);
                    l.qty = l.counted - l.book;
                } else {
                    l.qty = drawQty(b.type);
                }
            }
        }
        if (lines.size() > 1 && draw(0, 99) < 25)
            lines.pop_back();
        if (draw(0, 99) < 25 && mStored - before + qint64(lines.size() + 1) * perLine <= mOpt.lines) {
            const int g = draw(0, int(mGoods.size()) - 1);
            const bool taken = std::any_of(lines.begin(), lines.end(), [g](const GenLine &l) { return l.goods == g; });
            if (b.type != 56 || !taken)
                lines.push_back(drawLine(b, g));
        }
        GenBill edited = b;
        edited.lines = std::move(lines);
        fillLines(edited);
        clsOrder order = header(edited, 3);
        QString message;
        const quint64 sent = gDbData->Statements();
        if (!timed(Op::Edit, [&] { return BillPosting::SaveBill(order, 3, mLines, &message); }))
            return fail(QStringLiteral("editing %1: %2").arg(b.code, message));
        mStored += rowsOf(edited) - before;
        b.lines = std::move(edited.lines);
        b.version = order.Version;
        ++mEdits;
        ++mEditsByType[b.type];
        mEditStatements[b.type] += gDbData->Statements() - sent;
        return true;
    }

    bool deleteBill(int idx)
    {
        GenBill &b = mBills[idx];
        fillLines(b);
        clsOrder order = header(b, 4);
        QString message;
        if (!timed(Op::Delete, [&] { return BillPosting::DeleteBill(order, &message); }))
            return fail(QStringLiteral("deleting %1: %2").arg(b.code, message));
        mStored -= rowsOf(b);
        dropLive(b);
        mInTable.erase(b.id);
        mCodes.remove(b.code.toLower());
        b.lines.clear();
        b.lines.shrink_to_fit();
        ++mDeletes;
        return true;
    }

    bool voidBill(int idx)
    {
        GenBill &b = mBills[idx];
        fillLines(b);
        clsOrder order = header(b, 9);
        QString message;
        if (!timed(Op::Void, [&] { return BillPosting::VoidBill(order, &message); }))
            return fail(QStringLiteral("voiding %1: %2").arg(b.code, message));
        dropLive(b);
        b.lines.clear(); // its rows stay stored (marked void) and are counted as such
        b.lines.shrink_to_fit();
        ++mVoids;
        return true;
    }

    bool postBills(const QElapsedTimer &clock)
    {
        qint64 lastReport = clock.elapsed();
        for (qint64 op = 0; mStored < mOpt.lines; ++op) {
            vb::Clock::SetFixed(momentOf(op));
            const int roll = draw(0, 99);
            const qint64 room = mOpt.lines - mStored;
            int type = 0;
            if (roll < 28)
                type = 41;
            else if (roll < 50)
                type = 31;
            else if (roll < 56)
                type = 33;
            else if (roll < 62)
                type = 42;
            else if (roll < 70)
                type = room >= 2 ? 57 : 41;
            else if (roll < 74)
                type = 56;

            bool ok = true;
            if (type == 0) {
                const int idx = pickLive(roll < 86);
                if (idx < 0)
                    ok = addBill(31, op);
                else if (roll < 86)
                    ok = editBill(idx);
                else if (roll < 93)
                    ok = deleteBill(idx);
                else
                    ok = voidBill(idx);
            } else {
                ok = addBill(type, op);
            }
            if (!ok)
                return false;
            if (clock.elapsed() - lastReport >= kProgressMs) {
                lastReport = clock.elapsed();
                std::fprintf(stderr, "virel-gen: %d bills posted, %lld of %lld lines, %.0f s\n", mAdded, mStored,
                             mOpt.lines, lastReport / 1000.0);
            }
        }
        return true;
    }

    // Runs one posting call of kind `kind` and adds its time to the posting total and the
    // statements it sent to its kind's count.
    template <class Call>
    bool timed(Op kind, Call &&call)
    {
        const quint64 before = gDbData->Statements();
        QElapsedTimer t;
        t.start();
        const bool ok = call();
        const qint64 took = t.nsecsElapsed();
        mPostingNs += took;
        mKindNs[std::size_t(kind)] += took;
        mStatements[std::size_t(kind)] += gDbData->Statements() - before;
        return ok;
    }

    // Statements and milliseconds per call of kind `kind` (0 when there was none), for the summary.
    double perCall(Op kind, int calls) const
    {
        return calls > 0 ? double(mStatements[std::size_t(kind)]) / calls : 0.0;
    }
    double msPerCall(Op kind, int calls) const { return calls > 0 ? mKindNs[std::size_t(kind)] / 1e6 / calls : 0.0; }

    bool fail(const QString &text)
    {
        std::fprintf(stderr, "virel-gen: %s\n", qPrintable(text));
        for (const ui::Notice &m : mSaid.Notices())
            std::fprintf(stderr, "  message shown: %s\n", qPrintable(m.Text));
        return false;
    }

    Options mOpt;
    std::mt19937_64 mRng;
    // What a posting has to say is kept for the report; nothing waits for a click.
    ui::QuietFeedback mSaid;
    MtlLines mLines;
    std::vector<Goods> mGoods;
    std::vector<Partner> mVenders;
    std::vector<Partner> mCustomers;
    std::vector<GenBill> mBills;
    std::vector<int> mLive;       // bills neither deleted nor voided
    std::map<int, int> mInTable;  // header ID -> bill, for every header row still stored
    std::map<int, double> mBook;
    QSet<QString> mCodes;         // the numbers of the header rows still stored, in lower case  // book stock of the goods of the stocktake being drawn
    qint64 mStored = 0;           // line rows in the line table
    qint64 mPostingNs = 0;        // time inside the posting calls
    std::array<quint64, std::size_t(Op::Count)> mStatements{}; // statements sent, per kind of call
    std::array<qint64, std::size_t(Op::Count)> mKindNs{};      // time inside the calls, per kind
    int mAdded = 0, mEdits = 0, mDeletes = 0, mVoids = 0;
    std::map<int, int> mAddedByType;
    std::map<int, quint64> mAddedStatements; // statements of the new bills, per bill type
    std::map<int, int> mEditsByType;
    std::map<int, quint64> mEditStatements;  // statements of the edits, per bill type
};

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    // The bill lines travel in a grid, which is a widget; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    Options options;
    if (!parseArgs(app.arguments(), options))
        return usage();

    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");

    int rc = Generator(options).run();
    gDbData.reset();
    return rc;
}
