// The moving average cost with its mends, the later-bill guard and the stock locks. Lines are
// written straight into the line table here, one at a time, and the cost step runs after each, as
// the line save does; the stock rows themselves are the goods subsystem's and are tested with it.

#include "bills/engine/average_cost_fixture.h"

#include "bills/engine/advisory_lock.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/stock_posting.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"

#include <QDeadlineTimer>
#include <QDir>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

struct Line
{
    double amount;
    double cost;
};

class StockPosting : public AverageCostTest
{
protected:
    void SetUp() override
    {
        AverageCostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (1, 'G1', '商品一', 0)"));
    }

    clsOrder order(const QString &code, int type, int inOut)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.Code = code;
        o.InOutType = inOut;
        o.InCK = QStringLiteral("W");
        o.OutCK = QStringLiteral("W");
        const auto found = db().Scalar(QStringLiteral("SELECT ID FROM JXC_IOCK WHERE Code = ?"), {code});
        if (found.isValid()) {
            o.ID = found.toInt();
        } else {
            o.ID = ++lastBillId;
            exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, InOutType, OrderCaption) VALUES (?, ?, ?, ?, ?)"),
                 {o.ID, code, type, inOut, QStringLiteral("单据%1").arg(type)});
        }
        return o;
    }

    // Stores the lines of a bill one at a time, each followed by the cost step (for the
    // cost-carrying types), as the line save posts them.
    void post(clsOrder &o, const std::vector<Line> &lines, const QString &goods = QStringLiteral("G1"))
    {
        for (const Line &l : lines) {
            exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, IOType, CKName, CLCode, Amount, CostPrice)"
                                " VALUES (?, ?, ?, 'W', ?, ?, ?)"),
                 {++lastLineId, o.Code, o.InOutType, goods, l.amount, l.cost});
            const int t = o.OrderType();
            if (t == 31 || t == 33 || t == 53) {
                clsMtl m;
                m.Code = goods;
                m.SetAmount(l.amount);
                m.CostPrice = l.cost;
                ASSERT_TRUE(mdlJxc::CalcMtlCostPrice(o, m)) << o.Code.toStdString();
            }
        }
    }

    // The cost step once the bill's lines of the goods are gone or voided.
    void repost(clsOrder &o, const QString &goods = QStringLiteral("G1"))
    {
        clsMtl m;
        m.Code = goods;
        m.SetAmount(10);
        m.CostPrice = 99;
        ASSERT_TRUE(mdlJxc::CalcMtlCostPrice(o, m));
    }

    void deleteLines(const QString &code) { exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}); }

    void setCost(double c) { exec(QStringLiteral("UPDATE Pub_CJB SET CostPrice = ? WHERE Code = 'G1'"), {c}); }
    int logRows(const QString &bill)
    {
        return count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = ?"), {bill});
    }

    int lastLineId = 0;
};

TEST_P(StockPosting, ScenarioOfOneGoodsUnderAverageCosting)
{
    struct Step
    {
        const char *code;
        int type;
        int inOut;
        Line line;
        double costAfter;
    };
    const Step steps[] = {
        {"RK1", 31, 1, {10, 3}, 3},   // first receipt: the line's own cost
        {"RK2", 31, 1, {5, 6}, 4},    // (30 + 10 x 3) / 15
        {"CK1", 41, -1, {8, 4}, 4},   // issues carry no cost
        {"TH1", 33, -1, {2, 6}, 3.2}, // Q = 7: (-12 + 28) / 5
        {"XT1", 42, 1, {1, 3}, 3.2},  // sales returns neither
        {"PD1", 56, -1, {1, 0}, 3.2}, // nor stocktaking
    };
    for (const Step &s : steps) {
        clsOrder o = order(QString::fromLatin1(s.code), s.type, s.inOut);
        post(o, {s.line});
        EXPECT_DOUBLE_EQ(cost(), s.costAfter) << s.code;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog")), 3); // one row per cost-carrying bill
}

TEST_P(StockPosting, FormulaEdges)
{
    struct Case
    {
        const char *name;
        std::vector<Line> before; // an issue (negative) or an earlier receipt without a log row
        double oldCost;
        int type;
        int inOut;
        std::vector<Line> lines;
        double expected;
    };
    const Case cases[] = {
        // Nothing on hand before an incoming movement: its own unit cost.
        {"negative stock before", {{-5, 0}}, 2, 31, 1, {{10, 3}}, 3.0},
        {"receipt brings stock to 0", {{-5, 0}}, 2, 31, 1, {{5, 3}}, 3.0},
        {"return of all stock", {{4, 5}}, 5, 33, -1, {{4, 9}}, 5.0},
        {"unrounded", {{5, 2}}, 2, 31, 1, {{10, 3}}, 40.0 / 15},
        {"two lines average as one", {{5, 2}}, 2, 31, 1, {{10, 3}, {10, 3}}, 2.8},
        {"production receipt", {{5, 2}}, 2, 53, 1, {{5, 4}}, 3.0},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString goods = QStringLiteral("E%1").arg(++n);
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, CostPrice) VALUES (?, ?, ?)"), {100 + n, goods, c.oldCost});
        clsOrder earlier = order(QStringLiteral("OLD%1").arg(n), 41, 1);
        post(earlier, c.before, goods); // a type without a cost step: stock only
        clsOrder o = order(QStringLiteral("NEW%1").arg(n), c.type, c.inOut);
        post(o, c.lines, goods);
        EXPECT_NEAR(cost(goods), c.expected, 1e-12) << c.name;
    }
}

TEST_P(StockPosting, ResaveKeepsAndDeleteOrVoidRestoresTheCost)
{
    setCost(2);
    clsOrder stock = order(QStringLiteral("CK0"), 41, 1);
    post(stock, {{5, 2}});
    clsOrder rk = order(QStringLiteral("RK1"), 31, 1);
    post(rk, {{10, 3}});
    const double after = cost();
    EXPECT_DOUBLE_EQ(after, 40.0 / 15);

    // Saved again unchanged, twice: delete the lines, append them again.
    for (int i = 0; i < 2; ++i) {
        deleteLines(rk.Code);
        post(rk, {{10, 3}});
        EXPECT_DOUBLE_EQ(cost(), after) << "re-save " << i;
    }
    EXPECT_EQ(logRows(rk.Code), 1);

    // Edited to two lines: averaged from the cost the bill found.
    deleteLines(rk.Code);
    post(rk, {{10, 3}, {10, 3}});
    EXPECT_DOUBLE_EQ(cost(), 2.8);

    struct Undo
    {
        const char *name;
        const char *sql;
    };
    const Undo undos[] = {{"delete", "DELETE FROM JXC_IOCKCJB WHERE BillCode = ?"},
                          {"void", "UPDATE JXC_IOCKCJB SET EditFlag = -1 WHERE BillCode = ?"}};
    for (const Undo &u : undos) {
        deleteLines(rk.Code);
        post(rk, {{10, 3}});
        exec(QString::fromLatin1(u.sql), {rk.Code});
        repost(rk);
        EXPECT_DOUBLE_EQ(cost(), 2) << u.name;
        EXPECT_EQ(logRows(rk.Code), 0) << u.name;
        repost(rk); // posting again changes nothing
        EXPECT_DOUBLE_EQ(cost(), 2) << u.name;
        exec(QStringLiteral("UPDATE JXC_IOCKCJB SET EditFlag = 0 WHERE BillCode = ?"), {rk.Code});
    }
}

TEST_P(StockPosting, UndoingAnOlderBillLeavesTheCostOfLaterOnes)
{
    clsOrder first = order(QStringLiteral("RK1"), 31, 1);
    post(first, {{10, 3}});
    clsOrder second = order(QStringLiteral("RK2"), 31, 1);
    post(second, {{5, 6}});
    ASSERT_DOUBLE_EQ(cost(), 4);

    deleteLines(first.Code);
    repost(first);
    EXPECT_DOUBLE_EQ(cost(), 4) << "an older bill's cost stays built in";
    EXPECT_EQ(logRows(first.Code), 0);

    deleteLines(second.Code);
    repost(second);
    EXPECT_DOUBLE_EQ(cost(), 3) << "the latest bill restores what it found";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog")), 0);
}

TEST_P(StockPosting, NothingChangesWithoutCostingOrWithoutGoods)
{
    glngGoodsPriceCalcType = 0;
    setCost(7);
    clsOrder rk = order(QStringLiteral("RK1"), 31, 1);
    post(rk, {{10, 3}});
    EXPECT_DOUBLE_EQ(cost(), 7);
    deleteLines(rk.Code);
    repost(rk);
    EXPECT_DOUBLE_EQ(cost(), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog")), 0);

    // Goods without a master row: the stock posting is not held up, no cost is kept.
    glngGoodsPriceCalcType = 2;
    clsOrder other = order(QStringLiteral("RK2"), 31, 1);
    post(other, {{10, 3}}, QStringLiteral("NOGOODS"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog")), 0);
    EXPECT_TRUE(home.log().contains(QStringLiteral("CalcMtlCostPrice"))) << home.log().toStdString();
}

TEST_P(StockPosting, GuardRefusesEditsOnceLaterStockBillsExist)
{
    clsOrder rk = order(QStringLiteral("RK1"), 31, 1);
    const QString sentence =
        QStringLiteral("采用加权平均价计算方法，后面有相关的出入库单号，请先删除后面的出入库单号，才能修改本单的商品出入信息！");
    QString text = QStringLiteral("old");
    EXPECT_FALSE(mdlJxc::IsHasNextOrder(rk, text)) << "no later bill";
    EXPECT_TRUE(text.isEmpty());

    order(QStringLiteral("CK9"), 41, -1); // any later stock bill counts
    struct Case
    {
        int calcType;
        int type;
        int inOut;
        bool refused;
    };
    const Case cases[] = {
        {1, 31, 1, true}, {2, 53, 1, true}, {0, 31, 1, false}, {1, 1, 1, false}, {1, 41, -1, false},
    };
    for (const Case &c : cases) {
        glngGoodsPriceCalcType = c.calcType;
        clsOrder o;
        o.SetOrderType(c.type);
        o.ID = rk.ID;
        o.InOutType = c.inOut;
        EXPECT_EQ(mdlJxc::IsHasNextOrder(o, text), c.refused) << c.calcType << "/" << c.type;
        EXPECT_EQ(text, c.refused ? QStringLiteral("单据41:CK9\r") + sentence : QString()) << c.type;
    }
}

// The posting runs the cost step once per goods of the bill; the cost and the log row it leaves
// are, to the last bit, those left by the step run after each line of the goods in turn. Each case
// posts the same bills twice side by side: goods A<n> line by line, goods B<n> all lines at once.
TEST_P(StockPosting, GoodsPostedOnceEqualTheirLinesPostedOneByOne)
{
    struct Save
    {
        std::vector<Line> lines;
        bool voided = false; // the bill's lines voided, then posted again
    };
    struct Case
    {
        const char *name;
        int type;
        int inOut;
        double oldCost;
        std::vector<Line> history; // earlier stock of the goods, from bills without a cost step
        std::vector<Save> saves;   // the bill saved, saved again, …
        bool kept;                 // stock rows kept by the caller (their sum is the stock on hand)
        bool oldLogRow;            // a log row from before movements were kept
    };
    const Case cases[] = {
        {"three lines of a receipt", 31, 1, 2.3, {{7, 2.3}}, {{{{3, 3.1}, {5, 2.9}, {1, 7.7}}}}, false, false},
        // Each run after the first takes the movement out again and puts it back, which moves
        // this average by its last bit: the second and third runs leave 2.2769230769230764.
        {"an average the runs after the first move", 31, 1, 2.3, {{7, 2.3}}, {{{{1, 4.4}, {2, 2.6}, {3, 1.3}}}}, false,
         false},
        {"saved again changed, then voided", 31, 1, 1.7, {{11, 1.7}},
         {{{{3, 3.1}, {5, 2.9}}}, {{{3, 3.3}, {4, 2.1}, {9, 0.7}}}, {{{3, 3.3}, {4, 2.1}, {9, 0.7}}, true}}, false, false},
        {"return of several lines", 33, -1, 4.1, {{13, 4.1}}, {{{{2, 5.3}, {3, 1.9}}}, {{{2, 5.3}, {1, 1.9}}}}, false, false},
        {"production receipt", 53, 1, 0.9, {{6, 0.9}}, {{{{1, 1.3}, {2, 1.1}, {4, 3.7}}}}, false, false},
        {"onto negative stock", 31, 1, 5, {{-4, 0}}, {{{{2, 3.3}, {3, 6.1}}}}, false, false},
        {"return of all stock", 33, -1, 2.2, {{5, 2.2}}, {{{{2, 9}, {3, 1}}}}, false, false},
        {"stock rows kept", 31, 1, 2.7, {{3, 2.7}}, {{{{3, 3.1}, {5, 2.9}}}, {{{3, 3.1}, {6, 2.3}}}}, true, false},
        {"log row without movement", 31, 1, 3.9, {{8, 3.9}}, {{{{1, 4.4}, {2, 2.6}, {3, 1.3}}}}, false, true},
    };

    struct Posted
    {
        double cost;
        int rows;
        double before, after, quantity, value;
        int type;
        bool operator==(const Posted &) const = default;
    };
    const auto posted = [&](const QString &goods, const QString &bill) {
        Posted p{cost(goods), count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE CLCode = ?"), {goods}), 0, 0, 0, 0, 0};
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT CostBefore, CostAfter, MoveQty, MoveValue, OrderType"
                                                          " FROM JXC_CostLog WHERE CLCode = ? AND BillCode = ?"),
                                           {goods, bill});
        if (rs && !rs->IsEOF())
            p = {p.cost, p.rows, rs->Number(QStringLiteral("CostBefore")), rs->Number(QStringLiteral("CostAfter")),
                 rs->Number(QStringLiteral("MoveQty")), rs->Number(QStringLiteral("MoveValue")),
                 int(rs->Number(QStringLiteral("OrderType")))};
        return p;
    };

    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        struct Side
        {
            QString goods;
            clsOrder bill;
        };
        std::vector<Side> sides;
        for (const char *prefix : {"A", "B"}) {
            const QString goods = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
            exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, CostPrice) VALUES (?, ?, ?)"),
                 {(prefix[0] == 'A' ? 100 : 200) + n, goods, c.oldCost});
            clsOrder earlier = order(QStringLiteral("H") + goods, 41, 1);
            for (const Line &l : c.history)
                exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, IOType, CKName, CLCode, Amount, CostPrice)"
                                    " VALUES (?, ?, 1, 'W', ?, ?, ?)"),
                     {++lastLineId, earlier.Code, goods, l.amount, l.cost});
            clsOrder bill = order(QStringLiteral("P") + goods, c.type, c.inOut);
            if (c.oldLogRow)
                exec(QStringLiteral("INSERT INTO JXC_CostLog (CLCode, BillCode, OrderType, CostBefore, CostAfter)"
                                    " VALUES (?, ?, ?, ?, ?)"),
                     {goods, bill.Code, c.type, c.oldCost - 0.3, c.oldCost});
            sides.push_back({goods, bill});
        }

        for (const Save &save : c.saves) {
            // The bill's lines stored anew for both goods; lines alternate the letter case of the
            // goods code, as a user may type it.
            MtlLines lines[2];
            for (std::size_t k = 0; k < sides.size(); ++k) {
                Side &side = sides[k];
                deleteLines(side.bill.Code);
                for (std::size_t i = 0; i < save.lines.size(); ++i) {
                    const Line &l = save.lines[i];
                    const QString code = i % 2 ? side.goods.toLower() : side.goods;
                    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, IOType, CKName, CLCode, Amount, CostPrice,"
                                        " EditFlag) VALUES (?, ?, ?, 'W', ?, ?, ?, ?)"),
                         {++lastLineId, side.bill.Code, c.inOut, code, l.amount, l.cost, save.voided ? -1 : 0});
                    auto m = std::make_shared<clsMtl>();
                    m->Code = code;
                    m->CKName = QStringLiteral("W");
                    m->SetAmount(l.amount);
                    m->CostPrice = l.cost;
                    lines[k].push_back(m);
                }
                if (c.kept) {
                    clsMtl probe;
                    probe.Code = side.goods;
                    mdlMtl::UpdateCKKCRow(db(), QStringLiteral("W"), probe);
                }
            }
            const auto stock = c.kept ? mdlJxc::StockUpdate::Kept : mdlJxc::StockUpdate::ByCaller;
            for (const auto &m : lines[0]) {
                QString error;
                ASSERT_TRUE(mdlJxc::UpdateMtlStock(db(), sides[0].bill, *m, &error, stock)) << error.toStdString();
            }
            QString error;
            ASSERT_TRUE(mdlJxc::UpdateLinesStock(db(), sides[1].bill, lines[1], &error, stock)) << error.toStdString();

            const Posted one = posted(sides[0].goods, sides[0].bill.Code);
            const Posted all = posted(sides[1].goods, sides[1].bill.Code);
            EXPECT_TRUE(one == all) << "cost " << one.cost << " / " << all.cost << ", log rows " << one.rows << " / "
                                    << all.rows << ", after " << one.after << " / " << all.after;
            EXPECT_EQ(one.rows, save.voided ? 0 : 1);
        }
    }
}

TEST_P(StockPosting, LockStockTakesOneLockPerGoodsAndPerPairOnTheServer)
{
    Transaction trans(*gDbData);
    ASSERT_TRUE(trans.IsActive());
    const QList<QPair<QString, QString>> pairs{{QStringLiteral("g2"), QStringLiteral("B")},
                                               {QStringLiteral("G1"), QStringLiteral("a ")},
                                               {QStringLiteral("G2"), QStringLiteral("b")},
                                               {QStringLiteral("g1"), QStringLiteral("A")},
                                               {QStringLiteral("G1"), QString()}};
    ASSERT_TRUE(mdlJxc::LockStock(*gDbData, pairs));
    if (engine() != testkit::PostgreSQL)
        return; // the write transaction is the lock there
    std::set<qint64> expected;
    for (const char *name : {"goods:g1", "goods:g2", "stock:g1\x1f" "a", "stock:g1\x1f", "stock:g2\x1f" "b"})
        expected.insert(mdlJxc::AdvisoryKey(QString::fromLatin1(name)));
    std::set<qint64> held;
    const auto rs = gDbData->OpenRecordset(
        QStringLiteral("SELECT classid, objid FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1"
                       " AND pid = pg_backend_pid()"));
    ASSERT_TRUE(rs);
    for (; !rs->IsEOF(); rs->MoveNext())
        held.insert(qint64((quint64(rs->Value(QStringLiteral("classid")).toLongLong()) << 32)
                           | quint64(rs->Value(QStringLiteral("objid")).toLongLong())));
    EXPECT_EQ(held, expected);
}

// A posting that finds one of its locks held elsewhere waits for that one while holding none of
// the others it asks for, so postings that want only those go ahead; once the holder lets go it
// holds them all, each in the mode asked for. After its rounds of such waits (none here, for the
// second case) it queues for them in order instead, holding those before the one it waits for.
TEST_P(StockPosting, PostingLocksWaitHoldingNoneOfTheOthers)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "the locks are the server's";
    const qint64 a = mdlJxc::AdvisoryKey(QStringLiteral("goods:a"));
    const qint64 b = mdlJxc::AdvisoryKey(QStringLiteral("goods:b"));
    const qint64 c = mdlJxc::AdvisoryKey(QStringLiteral("goods:c"));
    struct Case
    {
        const char *name;
        std::function<bool(DbTool &)> take;
        bool firstHeldWhileWaiting;
    };
    const Case cases[] = {
        {"posting", [&](DbTool &db) { return mdlJxc::AdvisoryLocks(db, {a, b, c}, {a}); }, false},
        {"queued at once",
         [&](DbTool &db) {
             return db.Execute(QStringLiteral("SELECT JXC_PostingLocks(CAST(? AS BIGINT[]), CAST(? AS BOOLEAN[]), 0)"),
                               {QStringLiteral("{%1,%2,%3}").arg(a).arg(b).arg(c), QStringLiteral("{t,f,f}")});
         },
         true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto holder = testkit::ConnectAgain(db());
        auto waiter = testkit::ConnectAgain(db());
        auto passer = testkit::ConnectAgain(db());
        ASSERT_TRUE(holder && waiter && passer);
        const int waiterPid = waiter->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        ASSERT_TRUE(holder->BeginTrans());
        ASSERT_TRUE(holder->Execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {b}));

        // A wait that never ends fails the test instead of holding it.
        ASSERT_TRUE(waiter->Execute(QStringLiteral("SET lock_timeout = '20s'")));
        ASSERT_TRUE(waiter->BeginTrans());
        std::future<bool> taken = std::async(std::launch::async, [&] { return k.take(*waiter); });
        const QDeadlineTimer deadline(30000);
        bool waiting = false;
        while (!waiting && !deadline.hasExpired())
            waiting = passer->Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {waiterPid})
                          .toInt() > 0;
        ASSERT_TRUE(waiting) << "the locks never waited";
        // Meanwhile the goods after the held one are free to take alone, and so is the one before
        // unless the locks queue in order.
        ASSERT_TRUE(passer->BeginTrans());
        const auto free = [&](qint64 key) {
            return passer->Scalar(QStringLiteral("SELECT CASE WHEN pg_try_advisory_xact_lock(?) THEN 1 ELSE 0 END"), {key}).toInt() == 1;
        };
        EXPECT_EQ(free(a), !k.firstHeldWhileWaiting);
        EXPECT_TRUE(free(c));
        passer->RollbackTrans();
        holder->RollbackTrans();
        ASSERT_TRUE(taken.get()) << waiter->LastError().toStdString();

        std::map<qint64, QString> modes;
        const auto rs = passer->OpenRecordset(
            QStringLiteral("SELECT CAST((CAST(classid AS BIGINT) << 32) | CAST(objid AS BIGINT) AS TEXT) AS K, mode"
                           " FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1 AND pid = ?"),
            {waiterPid});
        ASSERT_TRUE(rs);
        for (; !rs->IsEOF(); rs->MoveNext())
            modes[rs->Text(QStringLiteral("K")).toLongLong()] = rs->Text(QStringLiteral("mode"));
        EXPECT_EQ(modes, (std::map<qint64, QString>{{a, QStringLiteral("ShareLock")}, {b, QStringLiteral("ExclusiveLock")},
                                                   {c, QStringLiteral("ExclusiveLock")}}));
        waiter->RollbackTrans();
    }
}

TEST(AdvisoryKey, IsSixtyFourBitFnv1aOfTheUtf8Text)
{
    EXPECT_EQ(quint64(mdlJxc::AdvisoryKey(QString())), 0xcbf29ce484222325ULL);
    EXPECT_EQ(quint64(mdlJxc::AdvisoryKey(QStringLiteral("a"))), 0xaf63dc4c8601ec8cULL);
    EXPECT_NE(mdlJxc::AdvisoryKey(QStringLiteral("goods:x")), mdlJxc::AdvisoryKey(QStringLiteral("stock:x\x1f")));
}

// The warehouses a line of each bill type recounts: the type's own choice, then the line's
// warehouse when it is another one (an assembly stores its lines at the receiving warehouse).
TEST(StockWarehouses, ByBillTypeAndTheLinesOwnWarehouse)
{
    struct Case { int type; int zz; const char *line; QStringList expected; };
    const QString I = QStringLiteral("I"), O = QStringLiteral("O"), L = QStringLiteral("L");
    const std::vector<Case> cases = {
        {31, 0, "", {I}},         {33, 0, "", {O}},       {35, 0, "", {I}},       {36, 0, "", {I}},
        {42, 0, "", {I}},         {52, 0, "", {I}},       {53, 0, "", {I}},       {56, 0, "", {I}},
        {41, 0, "", {O}},         {43, 0, "", {O}},       {44, 0, "", {O}},       {46, 0, "", {O}},
        {51, 0, "", {O}},         {57, 0, "O", {I, O}},   {58, 0, "I", {I}},      {58, 1, "I", {O, I}},
        {55, 0, "", {I, O}},      {31, 0, " i ", {I}},    {41, 0, "L", {O, L}},   {58, 1, " L ", {O, L}},
        {55, 0, "o", {I, O}},     {4701, 0, "I", {I, O}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.zz) + "/" + c.line);
        clsOrder o;
        o.SetOrderType(c.type);
        o.InCK = I;
        o.OutCK = O;
        o.ZZCXType = c.zz;
        clsMtl m;
        m.CKName = QLatin1String(c.line);
        EXPECT_EQ(mdlJxc::StockWarehouses(o, m), c.expected);
    }
    // The type's warehouse stands even when empty; an empty one of the other types is left out.
    clsOrder o;
    o.SetOrderType(41);
    clsMtl m;
    EXPECT_EQ(mdlJxc::StockWarehouses(o, m), QStringList{QString()});
    o.SetOrderType(55);
    o.InCK = I;
    EXPECT_EQ(mdlJxc::StockWarehouses(o, m), QStringList{I});
}

} // namespace

INSTANTIATE_ENGINES(StockPosting);
