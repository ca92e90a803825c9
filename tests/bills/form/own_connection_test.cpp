// Posting on a connection of the caller's own (a worker thread, an import, a server), on both
// engines: every write and read of a save, an audit, a delete and a void goes to that connection,
// and the program's account-set connection is not used at all. On a server, a connection whose
// session ended before or during a save: the save says the connection is gone rather than
// anything else, stores nothing, and the next save on the same connection connects afresh.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/fz_groups.h"
#include "bills/engine/order_references.h"
#include "bills/engine/order_store.h"
#include "bills/engine/partner_totals.h"
#include "bills/engine/row_lookups.h"
#include "bills/engine/system_db.h"
#include "bills/form/bill_audit.h"
#include "bills/form/bill_posting.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/form/follow_up_bills.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"
#include "core/globals.h"
#include "platform/db/pg_tools.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

const QString kDate = QStringLiteral("2026-03-05 09:00:00");
const QString kDay = QStringLiteral("2026-03-05");

class OwnConnectionTest : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        if (HasFatalFailure())
            return;
        saved = {glngAllowZeroKC, glngGoodsPriceCalcType, glngAutoLog, glngAuditSame};
        // Every check and side effect of a save runs: the stock check, average cost, the log.
        glngAllowZeroKC = 0;
        glngGoodsPriceCalcType = 1;
        glngAutoLog = 1;
        glngAuditSame = 0;
        vb::Clock::SetFixed(QDateTime::fromString(kDate, Qt::ISODate));
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (1, 'A', 'A', 0)"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1)"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001', '客户乙')"));
    }

    void TearDown() override
    {
        vb::Clock::Reset();
        glngAllowZeroKC = saved[0];
        glngGoodsPriceCalcType = saved[1];
        glngAutoLog = saved[2];
        glngAuditSame = saved[3];
        BillsTest::TearDown();
    }

    static clsOrder header(int type, const QString &code)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.ObjID = type;
        o.Code = code;
        o.BillDate = kDate;
        o.BillMan = QStringLiteral("Admin");
        o.OrderCaption = QStringLiteral("单据%1").arg(type);
        if (type == 31) {
            o.CustomerCode = QStringLiteral("V001");
            o.Vender = QStringLiteral("供应商甲");
            o.InOutType = 1;
            o.InCK = QStringLiteral("W");
        } else {
            o.CustomerCode = QStringLiteral("C001");
            o.Customer = QStringLiteral("客户乙");
            if (type == 41) {
                o.InOutType = -1;
                o.OutCK = QStringLiteral("W");
            }
        }
        return o;
    }

    static MtlLines lines(double qty, double price, const QString &source = {})
    {
        auto m = std::make_shared<clsMtl>();
        m->ID = -1;
        m->Code = QStringLiteral("A");
        m->name = QStringLiteral("A");
        m->SetAmount(qty);
        m->UpdatePrice(price);
        m->RelBillCode = source;
        m->RelOrderType = source.isEmpty() ? 0 : 2;
        return {m};
    }

    bool save(DbTool &on, clsOrder &order, int mode, const MtlLines &goods)
    {
        QString message;
        const bool ok = BillPosting::SaveBill(on, order, mode, goods, &message);
        EXPECT_TRUE(ok) << order.Code.toStdString() << ": " << message.toStdString();
        return ok;
    }

    double number(DbTool &on, const QString &sql) { return on.Scalar(sql).toDouble(); }

private:
    std::array<int, 4> saved{};
};

// Dooms the transaction of `on`, which from then on refuses every statement until `outer` ends.
void doom(DbTool &on)
{
    {
        Transaction inner(on);
        inner.Rollback();
    }
    ASSERT_TRUE(on.IsDoomed());
    on.SetLastError({});
}

TEST_P(OwnConnectionTest, BillsPostOnTheConnectionTheyAreGiven)
{
    auto own = testkit::ConnectAgain(db());
    ASSERT_TRUE(own);
    // The bill kinds (numbering, captions) come from a system connection of the poster's own.
    auto ownSys = testkit::ConnectAgain(*gDbSys);
    ASSERT_TRUE(ownSys);
    const mdlJxc::SystemDbPairing pairing(*own, *ownSys);
    const QString issueCaption = ownSys->Scalar(QStringLiteral("SELECT Caption FROM OrderList WHERE ID = 51")).toString();
    ASSERT_FALSE(issueCaption.isEmpty());
    exec(QStringLiteral("INSERT INTO FZ_ColorGroup (ID, Code, Name, OrderNo) VALUES (1, 'G1', '基本色', 1)"));
    exec(QStringLiteral("INSERT INTO FZ_Color (ID, Code, Name, OrderNo) VALUES (5, 'R', '红', 1)"));
    exec(QStringLiteral("INSERT INTO FZ_ColorRel (ObjID, ID) VALUES (1, 5)"));
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name) VALUES (7, 'M007', '会员丙')"));
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, Code, JFValue, JF) VALUES (1, 7, 'M007', 100, 10)"));
    {
        // The program's connections refuse every statement meanwhile (their transactions are
        // doomed), and say so in their last error: a posting or lookup that touched them would
        // fail, or leave that trace.
        Transaction outer(*gDbData);
        ASSERT_TRUE(outer.IsActive());
        doom(*gDbData);
        Transaction outerSys(*gDbSys);
        ASSERT_TRUE(outerSys.IsActive());
        doom(*gDbSys);
        if (HasFatalFailure())
            return;

        clsOrder receipt = header(31, QStringLiteral("R1"));
        receipt.TotalPrice = 30;
        ASSERT_TRUE(save(*own, receipt, 2, lines(10, 3)));
        clsOrder order = header(2, QStringLiteral("SO1"));
        order.TotalPrice = 60;
        order.YUSFK = 60;
        ASSERT_TRUE(save(*own, order, 2, lines(6, 10)));
        const BillPosting::AuditResult audit = BillPosting::Audit(*own, order, 1, kDay);
        ASSERT_TRUE(audit.Done) << audit.Notice.Text.toStdString();
        ASSERT_FALSE(audit.AdvanceCode.isEmpty());

        // An issue from the order, edited, then one more issue voided and one deleted.
        clsOrder issue = header(41, QStringLiteral("I1"));
        ASSERT_TRUE(save(*own, issue, 2, lines(4, 10, QStringLiteral("SO1"))));
        ASSERT_TRUE(save(*own, issue, 3, lines(5, 10, QStringLiteral("SO1"))));
        clsOrder voided = header(41, QStringLiteral("I2"));
        ASSERT_TRUE(save(*own, voided, 2, lines(1, 10)));
        ASSERT_TRUE(BillPosting::VoidBill(*own, voided));
        clsOrder deleted = header(41, QStringLiteral("I3"));
        ASSERT_TRUE(save(*own, deleted, 2, lines(2, 10)));
        ASSERT_TRUE(BillPosting::DeleteBill(*own, deleted));
        // More than the stock without the bill is refused on this connection too.
        clsOrder tooMuch = header(41, QStringLiteral("I4"));
        QString message;
        EXPECT_FALSE(BillPosting::SaveBill(*own, tooMuch, 2, lines(6, 10), &message));

        // A receipt settling the issue.
        clsOrder paid = header(81, QStringLiteral("SK1"));
        paid.TotalPrice = 20;
        KeyedLine settles;
        settles.Append(QStringLiteral("BCSFMoney"), QStringLiteral("20"));
        settles.Append(QStringLiteral("RelBillCode"), QStringLiteral("I1"));
        settles.Fee = std::make_shared<clsFee>();
        settles.Fee->RelBillCode = QStringLiteral("I1");
        settles.Fee->RelOrderType = 41;
        ASSERT_TRUE(BillPosting::SaveFeeBill(*own, paid, 2, KeyedLines{settles}, &message)) << message.toStdString();

        // A new bill under a number already taken gets the next one of its kind.
        clsOrder again = header(31, QStringLiteral("R1"));
        again.TotalPrice = 3;
        ASSERT_TRUE(save(*own, again, 2, lines(1, 3)));
        EXPECT_NE(again.Code, QStringLiteral("R1"));
        EXPECT_FALSE(again.Code.isEmpty());

        // A material issue from the goods used, numbered and captioned as its kind says.
        auto used = std::make_shared<clsMtl>();
        used->Code = QStringLiteral("A");
        used->SetAmount(1);
        used->CostPrice = 3;
        const mdlJxc::RelOrderResult made = mdlJxc::CalcLYAvgPrice(*own, MtlLines{used});
        ASSERT_TRUE(made.Built) << made.Notice.Text.toStdString();
        EXPECT_EQ(made.Order.OrderCaption, issueCaption);

        // The lookups the windows and the import share.
        QString referrer;
        EXPECT_TRUE(mdlJxc::IsHasYY(*own, order, referrer));
        EXPECT_TRUE(referrer.contains(QStringLiteral("I1"))) << referrer.toStdString();
        EXPECT_EQ(mdlJxc::GetValueByName(*own, 1, QStringLiteral("Pub_Vender"), QStringLiteral("Code")).toString(),
                  QStringLiteral("V001"));
        EXPECT_EQ(mdlJxc::GetValueByNameEx(*own, QStringLiteral("客户乙"), QStringLiteral("Pub_Customer"),
                                           QStringLiteral("Code"))
                      .toString(),
                  QStringLiteral("C001"));
        const auto byName = mdlJxc::GetRsByName(*own, QStringLiteral("供应商甲"), QStringLiteral("Pub_Vender"));
        ASSERT_TRUE(byName);
        EXPECT_EQ(byName->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(mdlJxc::GetSumByObjID(*own, QStringLiteral("Mem_Pay"), 7, QStringLiteral("JFValue"), {}), 100);
        mdlJxc::FZGroupDic colours;
        QString colourList;
        mdlJxc::InitFZGroupDic(*own, QStringLiteral("Color"), colours, colourList);
        EXPECT_EQ(colourList, QStringLiteral("#1;基本色"));
        ASSERT_TRUE(colours.Exists(QStringLiteral("1K")));
        EXPECT_EQ(colours.Item(QStringLiteral("1K"))->Count(), 1);
        ASSERT_TRUE(mdlJxc::UpdateMemberTotals(*own, QStringLiteral("Mem_Pay"), 7, QStringLiteral("M007")));
        int kind = 0, softId = 0, inOut = 0, relGrid = 0;
        QString caption, preCode, format, parentPath, rptFile;
        mdlJxc::InitOrderInfo(*ownSys, 51, kind, caption, softId, inOut, preCode, format, relGrid, parentPath, rptFile);
        EXPECT_EQ(caption, issueCaption);

        // What was posted is there on the connection that posted it, before anybody else looks: the
        // second receipt's unit (the material issue names no warehouse, so it takes none from W).
        EXPECT_DOUBLE_EQ(number(*own, QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'A' AND CKName = 'W'")), 6);
        EXPECT_TRUE(gDbData->IsDoomed());
        EXPECT_EQ(gDbData->LastError(), QString()) << "the program's connection was used";
        EXPECT_TRUE(gDbSys->IsDoomed());
        EXPECT_EQ(gDbSys->LastError(), QString()) << "the program's system connection was used";
    }

    // The same account set seen through the program's connection.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code IN ('R1', 'I1', 'I2')")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE OrderType = 31")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE OrderType = 51")), 1);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT TotalJE FROM Member WHERE ID = 7")), 100);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code IN ('I3', 'I4')")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE Code = 'I2'")), -1);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'A' AND CKName = 'W'")), 6);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT CostPrice FROM Pub_CJB WHERE Code = 'A'")), 3);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'SO1'")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_Order WHERE Code = 'SO1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE OrderType = 81 AND OldCode = 'SO1'")), 1);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'I1'")), 20);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'")), 33);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT TotalYSFMoney FROM Pub_Customer WHERE Code = 'C001'")), 80);
    EXPECT_GE(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode IN ('R1', 'I1', 'I2', 'I3')")), 4);
}

// What is stored, read on a connection of the test's own: bills, lines and the stock of A in W.
QString books(DbTool &on)
{
    return QStringLiteral("%1 bills, %2 lines, %3 on hand")
        .arg(on.Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCK")).toInt())
        .arg(on.Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")).toInt())
        .arg(on.Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = 'W' AND CLCode = 'A'")).toDouble());
}

int sessionOf(DbTool &on)
{
    return on.Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
}

// Ends session `pid` from the server's maintenance connection `server` and waits until it has gone.
void endSession(DbTool &server, int pid)
{
    ASSERT_TRUE(server.Scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool())
        << server.LastError().toStdString();
}

TEST_P(OwnConnectionTest, ASaveOnAnEndedSessionSaysSoAndTheNextSaveConnectsAfresh)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server's sessions end";
    const auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    const QString set = PgTools::QuoteIdent(db().DatabaseName);
    clsOrder stocked = header(31, QStringLiteral("R0"));
    ASSERT_TRUE(save(*gDbData, stocked, 2, lines(10, 3)));
    const struct {
        const char *name;
        int type;
        // The server turns new sessions away for one more save.
        bool refusedOnce;
    } cases[] = {
        {"receipt", 31, false},
        {"issue, stock checked first", 41, false},
        {"issue, server still turning sessions away", 41, true},
    };
    const QString lost = QStringLiteral("单据保存失败：") + DbTool::LostConnectionText();
    int failures = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = books(db());
        endSession(*server, sessionOf(*gDbData));
        if (c.refusedOnce)
            ASSERT_TRUE(server->Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(set)));
        clsOrder order = header(c.type, QStringLiteral("L%1").arg(c.type));
        const MtlLines goods = lines(2, 5);
        for (int refused = c.refusedOnce ? 2 : 1; refused > 0; --refused) {
            QString message;
            EXPECT_FALSE(BillPosting::SaveBill(*gDbData, order, 2, goods, &message));
            EXPECT_EQ(message, lost);
            EXPECT_TRUE(gDbData->ConnectionLost());
            EXPECT_EQ(books(db()), before);
            ++failures;
        }
        if (c.refusedOnce)
            ASSERT_TRUE(server->Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(set)));
        ASSERT_TRUE(save(*gDbData, order, 2, goods));
        EXPECT_FALSE(gDbData->ConnectionLost());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {order.Code}), 1);
        EXPECT_NE(books(db()), before);
    }
    // Each failed save is logged with what went wrong.
    EXPECT_EQ(home.log().count(DbTool::LostConnectionText()), failures) << home.log().toStdString();
}

TEST_P(OwnConnectionTest, ASessionEndedWhileTheSaveWaitsForTheStockStoresNothing)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server's sessions end";
    clsOrder stocked = header(31, QStringLiteral("R0"));
    ASSERT_TRUE(save(*gDbData, stocked, 2, lines(10, 3)));
    const int pid = sessionOf(*gDbData);
    const QString before = books(db());
    // Another session holds the stock table until the save waits for it, then ends the save's
    // session and lets go.
    std::promise<QString> holding;
    std::future<QString> held = holding.get_future();
    bool ended = false;
    std::thread holder([&] {
        const auto other = testkit::ConnectAgain(db());
        if (!other || !other->BeginTrans() || !other->Execute(QStringLiteral("LOCK TABLE JXC_CKCJB IN EXCLUSIVE MODE"))) {
            holding.set_value(other ? other->LastError() : QStringLiteral("no connection"));
            return;
        }
        holding.set_value({});
        const QDeadlineTimer deadline(30000);
        bool waiting = false;
        while (!waiting && !deadline.hasExpired())
            waiting = other->Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {pid})
                          .toInt() > 0;
        if (waiting)
            ended = other->Scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool();
        other->RollbackTrans();
    });
    const QString lockError = held.get();
    clsOrder order = header(41, QStringLiteral("I1"));
    const MtlLines goods = lines(2, 5);
    QString message;
    const bool stored = lockError.isEmpty() && BillPosting::SaveBill(*gDbData, order, 2, goods, &message);
    holder.join();
    ASSERT_TRUE(lockError.isEmpty()) << lockError.toStdString();
    ASSERT_TRUE(ended) << "the save never waited for the stock";
    EXPECT_FALSE(stored);
    EXPECT_EQ(message, QStringLiteral("单据保存失败：") + DbTool::LostConnectionText());
    EXPECT_EQ(books(db()), before);

    ASSERT_TRUE(save(*gDbData, order, 2, goods));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'I1'")), 1);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'A' AND CKName = 'W'")), 8);
}

TEST_P(OwnConnectionTest, AfterASessionEndedAtAnyPointOfASaveTheNextSaveWorks)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server's sessions end";
    const auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    clsOrder stocked = header(31, QStringLiteral("R0"));
    ASSERT_TRUE(save(*gDbData, stocked, 2, lines(100, 3)));
    // How long a save takes: the session is ended at twenty points spread over it, from the
    // first statement to just after the commit.
    QElapsedTimer timing;
    timing.start();
    clsOrder measured = header(41, QStringLiteral("M0"));
    ASSERT_TRUE(save(*gDbData, measured, 2, lines(1, 5)));
    const qint64 span = std::max<qint64>(timing.nsecsElapsed(), 2'000'000);
    constexpr int kTries = 20;
    const QString lost = QStringLiteral("单据保存失败：") + DbTool::LostConnectionText();
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE(i);
        const int pid = sessionOf(*gDbData);
        ASSERT_GT(pid, 0);
        const int bills = count(QStringLiteral("SELECT count(*) FROM JXC_IOCK"));
        // Every other time the connection is cut under the driver instead, as a server that
        // crashed leaves it: without a word from the server.
        const int socket = testkit::ConnectionSocket(*gDbData);
        ASSERT_GE(socket, 0);
        std::thread killer([&, pid, socket] {
            std::this_thread::sleep_for(std::chrono::nanoseconds(span * i / kTries));
            if (i % 2 == 0)
                server->Scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid});
            else
                testkit::CutConnection(socket);
        });
        clsOrder order = header(41, QStringLiteral("K%1").arg(i));
        QString message;
        const bool stored = BillPosting::SaveBill(*gDbData, order, 2, lines(1, 5), &message);
        killer.join();
        // Ended before it committed: nothing of it is stored and it says the connection is gone.
        // Ended while the commit was on its way, the server may have stored it whole.
        const int after = count(QStringLiteral("SELECT count(*) FROM JXC_IOCK"));
        if (!stored) {
            EXPECT_TRUE(gDbData->ConnectionLost());
            EXPECT_EQ(message, lost);
            EXPECT_LE(after, bills + 1);
        } else {
            EXPECT_EQ(after, bills + 1);
        }
        // Ended after it committed, before anything else was sent: the next save is the first to
        // find the connection gone, says so, and the one after it connects afresh.
        clsOrder next = header(41, QStringLiteral("N%1").arg(i));
        message.clear();
        if (!BillPosting::SaveBill(*gDbData, next, 2, lines(1, 5), &message)) {
            EXPECT_TRUE(stored);
            EXPECT_EQ(message, lost);
            EXPECT_TRUE(gDbData->ConnectionLost());
            ASSERT_TRUE(save(*gDbData, next, 2, lines(1, 5)));
        }
        EXPECT_FALSE(gDbData->ConnectionLost());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")), after + 1);
    }
}

INSTANTIATE_ENGINES(OwnConnectionTest);

} // namespace
