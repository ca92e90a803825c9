// Posting on a connection of the caller's own (a worker thread, an import, a server), on both
// engines: every write and read of a save, an audit, a delete and a void goes to that connection,
// and the program's account-set connection is not used at all.

#include "bills/engine/bills_fixture.h"

#include "bills/form/bill_audit.h"
#include "bills/form/bill_posting.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/clock.h"

#include <array>
#include <memory>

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

TEST_P(OwnConnectionTest, BillsPostOnTheConnectionTheyAreGiven)
{
    auto own = testkit::ConnectAgain(db());
    ASSERT_TRUE(own);
    {
        // The program's connection refuses every statement meanwhile (its transaction is doomed),
        // and says so in its last error: a posting that touched it would fail, or leave that trace.
        Transaction outer(*gDbData);
        ASSERT_TRUE(outer.IsActive());
        {
            Transaction inner(*gDbData);
            inner.Rollback();
        }
        ASSERT_TRUE(gDbData->IsDoomed());
        gDbData->SetLastError({});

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
        FlexGridModel grid;
        grid.SetCols(3);
        grid.SetFixedRows(1);
        grid.SetColKey(1, QStringLiteral("BCSFMoney"));
        grid.SetColKey(2, QStringLiteral("RelBillCode"));
        grid.SetRows(2);
        grid.SetTextMatrix(1, 1, QStringLiteral("20"));
        grid.SetTextMatrix(1, 2, QStringLiteral("I1"));
        auto fee = std::make_shared<clsFee>();
        fee->RelBillCode = QStringLiteral("I1");
        fee->RelOrderType = 41;
        grid.SetRowObject(1, fee);
        ASSERT_TRUE(BillPosting::SaveFeeBill(*own, paid, 2, grid, &message)) << message.toStdString();

        // What was posted is there on the connection that posted it, before anybody else looks.
        EXPECT_DOUBLE_EQ(number(*own, QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'A' AND CKName = 'W'")), 5);
        EXPECT_TRUE(gDbData->IsDoomed());
        EXPECT_EQ(gDbData->LastError(), QString()) << "the program's connection was used";
    }

    // The same account set seen through the program's connection.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code IN ('R1', 'I1', 'I2')")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code IN ('I3', 'I4')")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE Code = 'I2'")), -1);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'A' AND CKName = 'W'")), 5);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT CostPrice FROM Pub_CJB WHERE Code = 'A'")), 3);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'SO1'")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_Order WHERE Code = 'SO1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE OrderType = 81 AND OldCode = 'SO1'")), 1);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'I1'")), 20);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'")), 30);
    EXPECT_DOUBLE_EQ(number(db(), QStringLiteral("SELECT TotalYSFMoney FROM Pub_Customer WHERE Code = 'C001'")), 80);
    EXPECT_GE(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode IN ('R1', 'I1', 'I2', 'I3')")), 4);
}

INSTANTIATE_ENGINES(OwnConnectionTest);

} // namespace
