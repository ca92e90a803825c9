// Auditing with the advance bill it makes, follow-up bills built from a source bill, and saving
// receipts and payments with their settlement lines, on both engines.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/order_store.h"
#include "bills/form/bill_audit.h"
#include "bills/form/bill_posting.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/form/follow_up_bills.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"
#include "platform/sys/clock.h"

#include <memory>
#include <vector>

namespace {

// The fixed clock and the BillDate of each bill from header() both use this moment. kDay must stay
// the same day, because the tests look for kDay at the start of stored dates and for 20260305 in a
// generated bill code.
const QString kDate = QStringLiteral("2026-03-05 09:00:00");
const QString kDay = QStringLiteral("2026-03-05");

// Gives each test two goods, one warehouse W, one supplier and one customer, with the clock held
// at kDate. header() only fills a bill in memory; post() and postFee() store one through the same
// posting calls the tests examine, so a broken save shows up in nearly every test here.
class FollowUpTest : public BillsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure or a skip inside a called function only leaves that function, so both
        // are asked about after the base set-up, and failure again after useSystemDb(). Without
        // these checks the inserts below would run against a database that isn't ready.
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        if (HasFatalFailure())
            return;
        // Both options are kept before they are overwritten, since TearDown() writes these copies
        // back.
        savedZeroKC = glngAllowZeroKC;
        savedAuditSame = glngAuditSame;
        // Tests here post outgoing bills such as SI1 without receiving the goods first, and they
        // do so with this option on.
        glngAllowZeroKC = 1;
        // With this at 1, only the user who audited a bill may reverse the audit. It starts at 0,
        // and AuditRefusalsAndFailure turns it on for its own check.
        glngAuditSame = 0;
        vb::Clock::SetFixed(QDateTime::fromString(kDate, Qt::ISODate));
        int id = 1;
        // The values in braces are evaluated from left to right, so A gets ID 1 and B gets ID 2.
        for (const char *code : {"A", "B"})
            exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (?, ?, ?, 0)"),
                 {id++, QLatin1String(code), QLatin1String(code)});
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1)"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001', '客户乙')"));
    }

    void TearDown() override
    {
        // Puts back the clock and the two options SetUp() changed, and no others. A test that
        // changes another global, such as glngAutoBuildLLD or glngAllowSameMakeOrder, has to
        // restore it itself.
        vb::Clock::Reset();
        glngAllowZeroKC = savedZeroKC;
        glngAuditSame = savedAuditSame;
        BillsTest::TearDown();
    }

    // Builds an unsaved bill whose partner, direction and warehouse follow from its type. BillMan
    // is fixed to Admin whoever the current user is, which the maker check relies on, and
    // OrderCaption becomes for example 单据31, which later turns up in the remarks of follow-up
    // bills.
    static clsOrder header(int type, const QString &code)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.ObjID = type;
        o.Code = code;
        o.BillDate = kDate;
        o.BillMan = QStringLiteral("Admin");
        o.OrderCaption = QStringLiteral("单据%1").arg(type);
        // The listed types deal with the supplier; every other type, including 6, falls to the
        // customer.
        switch (type) {
        case 1: case 31: case 33: case 71:
            o.CustomerCode = QStringLiteral("V001");
            o.Vender = QStringLiteral("供应商甲");
            break;
        default:
            o.CustomerCode = QStringLiteral("C001");
            o.Customer = QStringLiteral("客户乙");
        }
        // Types 31 and 42 bring goods into W and types 41 and 33 take them out. Other types get
        // neither a direction nor a warehouse, so a test that needs one sets it, as FollowUpCases
        // does for its production order.
        if (type == 31 || type == 42) {
            o.InOutType = 1;
            o.InCK = QStringLiteral("W");
        } else if (type == 41 || type == 33) {
            o.InOutType = -1;
            o.OutCK = QStringLiteral("W");
        }
        return o;
    }

    // Makes new line objects on each call, all at price 10 and with ID -1. The list holds shared
    // pointers, so copying it does not copy the lines: a change made through one copy is seen by
    // the other.
    static MtlLines linesOf(std::initializer_list<std::pair<const char *, double>> goods)
    {
        MtlLines lines;
        for (const auto &[code, qty] : goods) {
            auto m = std::make_shared<clsMtl>();
            m->ID = -1;
            m->Code = QLatin1String(code);
            m->name = QLatin1String(code);
            m->SetAmount(qty);
            m->UpdatePrice(10);
            lines.push_back(m);
        }
        return lines;
    }

    // A stored goods bill with lines A 5 and B 3.
    clsOrder post(int type, const QString &code, double advance = 0)
    {
        clsOrder o = header(type, code);
        // This is the amount that an audit turns into an advance bill. At the default of 0 the
        // audit makes none and reports plain success.
        o.YUSFK = advance;
        // Matches the lines below: 5 * 10 + 3 * 10 = 80.
        o.TotalPrice = 80;
        QString message;
        // The 2 stores a new bill; edits in these tests pass 3. ASSERT_TRUE can't be used in a
        // function that returns a value, so a failed save is recorded here and the test carries on
        // with the unsaved bill.
        EXPECT_TRUE(BillPosting::SaveBill(o, 2, linesOf({{"A", 5}, {"B", 3}}), &message)) << message.toStdString();
        return o;
    }

    // A receipt or payment with one settlement line, saved as the bill window saves it.
    bool postFee(int type, const QString &code, const QString &settles, double money, QString *message = nullptr)
    {
        // The outcome is returned instead of checked here, because SettlementLinesFollowTheReceipt
        // also needs a save that fails.
        clsOrder o = header(type, code);
        o.TotalPrice = money;
        return BillPosting::SaveFeeBill(o, 2, settlement(settles, money), message);
    }

    // The lines as the receipt window keeps them: one settlement line paying `money` on `settles`.
    static KeyedLines settlement(const QString &settles, double money)
    {
        // The settled bill's code goes in twice, once among the keyed values and once in the Fee
        // object; the two must agree. The money is only in the keyed values, as text;
        // QString::number keeps six significant digits, enough for the amounts used here.
        KeyedLine line;
        line.Append(QStringLiteral("BCSFMoney"), QString::number(money));
        line.Append(QStringLiteral("RelBillCode"), settles);
        line.Fee = std::make_shared<clsFee>();
        line.Fee->RelBillCode = settles;
        line.Fee->RelOrderType = 41;
        return {line};
    }

    // Counts by OldCode, where an advance made by an audit keeps the order's code. A receipt made
    // with postFee() is not counted, even if its settlement line names the same order.
    int advanceBills(int type, const QString &order)
    {
        return count(QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE OrderType = ? AND OldCode = ?"), {type, order});
    }

private:
    int savedZeroKC = 0, savedAuditSame = 0;
};

TEST_P(FollowUpTest, AuditOfASalesOrderMakesOneAdvanceReceipt)
{
    // The order asks for 300 in advance and the receipt made by hand adds 50, so the two can be
    // told apart by amount in the totals below.
    clsOrder so = post(2, QStringLiteral("SO1"), 300);
    // A receipt of the order made by hand, which no audit may touch.
    ASSERT_TRUE(postFee(81, QStringLiteral("HAND1"), QStringLiteral("SO1"), 50));

    BillPosting::AuditResult r = BillPosting::Audit(so, 1, kDay);
    ASSERT_TRUE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("单据审核成功,自动产生了一张预收付款单，请注意查看！"));
    EXPECT_EQ(r.Notice.Style, ui::vbExclamation);
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_Order WHERE Code = 'SO1'")), 1);
    // Stays at 1 although HAND1 settles the same order, because HAND1 does not carry SO1 in
    // OldCode. The code of the new bill is then taken from the result and used in the queries that
    // follow.
    ASSERT_EQ(advanceBills(81, QStringLiteral("SO1")), 1);
    const QString code = r.AdvanceCode;
    EXPECT_EQ(scalarText(QStringLiteral("SELECT OrderCaption FROM JXC_SFB WHERE Code = ?"), {code}), QStringLiteral("销售收款单"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_SFB WHERE Code = ?"), {code}),
              QStringLiteral("销售订单[SO1]转预收款"));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalPrice FROM JXC_SFB WHERE Code = ?"), {code}).toDouble(), 300);
    // Only the order is audited; the advance bill it produced is stored unaudited.
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_SFB WHERE Code = ?"), {code}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = ? AND RelBillCode = 'SO1'"
                                   " AND BCSFMoney = 300"),
                    {code}),
              1);
    EXPECT_TRUE(scalarText(QStringLiteral("SELECT RelBillDate FROM JXC_SFDetail WHERE BillCode = ?"), {code})
                    .startsWith(kDay));

    // Reverse, audit again: still one advance bill, counted once; the hand-made receipt stays.
    r = BillPosting::Audit(so, 0, kDay);
    ASSERT_TRUE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("单据反审核成功！"));
    // The second audit must not leave two advances behind. The checks below expect two bills of
    // type 81 in all, HAND1 and one advance, with one settlement line each, and a customer total
    // of 50 + 300 = 350. An advance counted twice would give 650.
    r = BillPosting::Audit(so, 1, kDay);
    ASSERT_TRUE(r.Done);
    EXPECT_EQ(advanceBills(81, QStringLiteral("SO1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE OrderType = 81")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE RelBillCode = 'SO1'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE Code = 'HAND1'")), 1);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalYSFMoney FROM Pub_Customer WHERE Code = 'C001'")).toDouble(),
                     350);
}

TEST_P(FollowUpTest, AdvancePaymentOfAPurchaseOrder)
{
    clsOrder po = post(1, QStringLiteral("PO1"), 120);
    const BillPosting::AuditResult r = BillPosting::Audit(po, 1, kDay);
    ASSERT_TRUE(r.Done);
    // The queries below find the advance bill by this code, so there is no point in going on
    // without it.
    ASSERT_FALSE(r.AdvanceCode.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT FKType FROM JXC_SFB WHERE Code = ?"), {r.AdvanceCode}), 1);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT OrderCaption FROM JXC_SFB WHERE Code = ?"), {r.AdvanceCode}),
              QStringLiteral("采购付款单"));
    // The purchase remark carries a date where the sales remark carries the order's code. BillDate
    // and the fixed clock are both kDate, so this check can't tell which of them was used.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_SFB WHERE Code = ?"), {r.AdvanceCode}),
              QStringLiteral("采购订单[") + kDate + QStringLiteral("]转预付款"));
    EXPECT_TRUE(scalarText(QStringLiteral("SELECT RelBillDate FROM JXC_SFDetail WHERE BillCode = ?"), {r.AdvanceCode})
                    .startsWith(kDay));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalYSFMoney FROM Pub_Vender WHERE Code = 'V001'")).toDouble(), 120);
}

// What the audit says, and that a refusal or a failure leaves the bill as it was.
TEST_P(FollowUpTest, AuditRefusalsAndFailure)
{
    clsOrder issue = post(41, QStringLiteral("SI1"));
    // This bill is never saved, so the audit has nothing stored to work on and must ask for a
    // saved bill first.
    clsOrder unsaved = header(41, QStringLiteral("SI9"));
    BillPosting::AuditResult r = BillPosting::Audit(unsaved, 1, kDay);
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！"));

    r = BillPosting::Audit(issue, 1, kDay);
    EXPECT_TRUE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("单据审核成功！"));
    // The auditor's name is taken from the current user, who is Admin at this point. The refusal
    // further down quotes this name.
    EXPECT_EQ(issue.AuthMan, QStringLiteral("Admin"));
    r = BillPosting::Audit(issue, 1, kDay);
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("已经审核不能再审核！"));

    // Switched on only after Admin has audited SI1, so that the attempt by Other to reverse it is
    // refused. TearDown() puts the option back.
    glngAuditSame = 1;
    gstrUserName = QStringLiteral("Other");
    r = BillPosting::Audit(issue, 0, kDay);
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("系统设置了单据审核和反审核必须是同一个人！该单据被[Admin]审核，请联系[Admin反审]"));
    EXPECT_EQ(issue.CheckFlag, 1);

    // The advance cannot be stored: the audit is not written either, and the bill keeps its flags.
    gstrUserName = QStringLiteral("Admin");
    clsOrder so = post(2, QStringLiteral("SO2"), 300);
    // With the detail table out of the way the audit fails while storing the advance's settlement
    // line. The table gets its name back before anything is checked, since the queries below and
    // later work need it.
    exec(QStringLiteral("ALTER TABLE JXC_SFDetail RENAME TO JXC_SFDetail_Gone"));
    r = BillPosting::Audit(so, 1, kDay);
    exec(QStringLiteral("ALTER TABLE JXC_SFDetail_Gone RENAME TO JXC_SFDetail"));
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.Notice.Text, QStringLiteral("无法完成此操作"));
    EXPECT_EQ(so.CheckFlag, 0);
    EXPECT_TRUE(so.AuthMan.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_Order WHERE Code = 'SO2'")), 0);
    // No receipt or payment is saved in this test, so a single row here would be the head of the
    // advance left behind by the failed audit.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFB")), 0);
}

// "AllowSameMakeOrder" off keeps a bill's maker from auditing it; another user, or the option on,
// audits it.
TEST_P(FollowUpTest, MakerAuditsOnlyWhenTheOptionAllowsIt)
{
    // The other tests audit bills made by Admin as Admin, so leaving this option at 0 would make
    // their audits fail. The checks inside the loop are non-fatal, so a wrong result still reaches
    // the restoring lines at the end.
    const int savedSame = glngAllowSameMakeOrder;
    const QString savedUser = gstrUserName;
    struct Case {
        int allowSame;
        const char *user;
        bool done;
    };
    // With the option at 0, Admin is refused on a bill made by Admin while Other may audit it;
    // with the option at 1, Admin may as well.
    const Case cases[] = {{0, "Admin", false}, {0, "Other", true}, {1, "Admin", true}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "AllowSameMakeOrder " << c.allowSame << ", user " << c.user);
        // Each case audits its own new bill, SO1 to SO3, so an audit in one case cannot decide the
        // next.
        const QString code = QStringLiteral("SO%1").arg(++n);
        clsOrder bill = post(2, code);
        glngAllowSameMakeOrder = c.allowSame;
        gstrUserName = QLatin1String(c.user);
        const BillPosting::AuditResult r = BillPosting::Audit(bill, 1, kDay);
        EXPECT_EQ(r.Done, c.done);
        EXPECT_EQ(bill.CheckFlag, c.done ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_Order WHERE Code = ?"), {code}), c.done ? 1 : 0);
        if (c.done) {
            EXPECT_EQ(bill.AuthMan, QLatin1String(c.user));
        } else {
            EXPECT_EQ(r.Notice.Text, QStringLiteral("系统设置了单据制单和审核不能是同一个人！该单据由[Admin]制单，请由其他人审核"));
            EXPECT_TRUE(bill.AuthMan.isEmpty());
        }
    }
    glngAllowSameMakeOrder = savedSame;
    gstrUserName = savedUser;
}

TEST_P(FollowUpTest, ReceiptFromAPurchaseOrderOnceOnly)
{
    clsOrder po = post(1, QStringLiteral("PO1"));
    MtlLines lines = linesOf({{"A", 5}, {"B", 3}});
    // A marker value: if the builder reset the ID for the new bill on the caller's own line
    // objects, the 7 would be gone in the check below.
    lines[0]->ID = 7;
    mdlJxc::RelOrderResult r = mdlJxc::BuildRelOrder(po, 31, lines, kDay);
    ASSERT_TRUE(r.Built) << r.Notice.Text.toStdString();
    EXPECT_EQ(r.Notice.Text, QStringLiteral("已经成功生成[采购收货单]，还有部分信息未完善，请继续完善并保存"));
    EXPECT_EQ(r.Open, mdlJxc::RelOrderResult::Window::Modeless);
    // The source's lines are the caller's and stay as they were.
    EXPECT_EQ(lines[0]->ID, 7);
    EXPECT_TRUE(lines[0]->RelBillCode.isEmpty());

    const QString code = r.Order.Code;
    EXPECT_TRUE(code.startsWith(QStringLiteral("CGSH20260305"))) << code.toStdString();
    EXPECT_EQ(scalarText(QStringLiteral("SELECT OldCode FROM JXC_IOCK WHERE Code = ?"), {code}), QStringLiteral("PO1"));
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_IOCK WHERE Code = ?"), {code}), 0);
    // The remark is put together from the order's caption 单据1, its code and its date.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {code}),
              QStringLiteral("单据1[PO1在") + kDate + QStringLiteral("]产生"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND RelBillCode = 'PO1'"
                                   " AND RelOrderType = 1"),
                    {code}),
              2);
    // The order's lines are executed by the receipt.
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'PO1'"
                                                " AND CLCode = 'A'"))
                         .toDouble(),
                     5);

    // Asked again: refused, naming the receipt; nothing deleted, nothing added.
    r = mdlJxc::BuildRelOrder(1, QStringLiteral("PO1"), 31, kDay);
    // The other overload is given only the order's type and code, so the refusal has to come from
    // what is stored. The counts below confirm that the first receipt and its two lines are still
    // the only ones.
    EXPECT_FALSE(r.Built);
    EXPECT_TRUE(r.Notice.Text.contains(QStringLiteral("采购收货单:") + code)) << r.Notice.Text.toStdString();
    EXPECT_FALSE(r.Notice.Text.contains(QStringLiteral("成功")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), 2);
}

// The other follow-ups: warehouses, direction, remark, message and window by case.
TEST_P(FollowUpTest, FollowUpCases)
{
    post(31, QStringLiteral("R1"));
    post(41, QStringLiteral("I1"));
    // header() sets no warehouse for type 6, and the follow-ups below expect W to be carried over
    // from this bill.
    clsOrder production = header(6, QStringLiteral("P1"));
    production.InCK = QStringLiteral("W");
    ASSERT_TRUE(BillPosting::SaveBill(production, 2, linesOf({{"A", 2}})));

    struct Case
    {
        int source;
        const char *code;
        int target;
        const char *inCK;
        const char *outCK;
        int inOut;
        const char *remark;
        const char *notice;
        mdlJxc::RelOrderResult::Window open;
    };
    // In the first two rows the follow-up runs against its source: R1 came into W, so its return
    // leaves W with direction -1, and I1 is the mirror case. The rows share one database, and R1
    // and P1 each serve as source for two different targets.
    const Case cases[] = {
        {31, "R1", 33, "", "W", -1, "单据31[2026-03-05 09:00:00]产生", "", mdlJxc::RelOrderResult::Window::Modeless},
        {41, "I1", 42, "W", "", 1, "单据41[2026-03-05 09:00:00]产生", "", mdlJxc::RelOrderResult::Window::Modeless},
        {31, "R1", 51, "", "W", -1, "直拨领用单由采购入库单[R1]产生", "", mdlJxc::RelOrderResult::Window::None},
        {6, "P1", 51, "", "W", -1, "直拨领用单由采购入库单[P1]产生",
         "已经成功生成领料单，还有领料仓，领料部门，领料人等信息还未完善，请继续完善", mdlJxc::RelOrderResult::Window::Modal},
        {6, "P1", 1, "", "W", 1, "生产订单[P1]采购订单", "已经成功生成采购订单，还有供应商信息未完善，请继续完善",
         mdlJxc::RelOrderResult::Window::Modal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.target));
        const mdlJxc::RelOrderResult r = mdlJxc::BuildRelOrder(c.source, QLatin1String(c.code), c.target, kDay);
        ASSERT_TRUE(r.Built) << r.Notice.Text.toStdString();
        EXPECT_EQ(r.Order.InCK, QLatin1String(c.inCK));
        EXPECT_EQ(r.Order.OutCK, QLatin1String(c.outCK));
        EXPECT_EQ(r.Order.InOutType, c.inOut);
        EXPECT_EQ(r.Notice.Text, QString::fromUtf8(c.notice));
        EXPECT_EQ(r.Open, c.open);
        // Purchase orders are stored in JXC_Order, while the other targets in the table are stock
        // bills in JXC_IOCK.
        const QString table = c.target == 1 ? QStringLiteral("JXC_Order") : QStringLiteral("JXC_IOCK");
        EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM %1 WHERE Code = ?").arg(table), {r.Order.Code}),
                  QString::fromUtf8(c.remark));
        EXPECT_EQ(scalarText(QStringLiteral("SELECT OldCode FROM %1 WHERE Code = ?").arg(table), {r.Order.Code}),
                  QLatin1String(c.code));
        // Comparing with the count of all the bill's lines makes the check fail if even one line
        // has another warehouse or lacks the link to its source. An order's lines are not in
        // JXC_IOCKCJB, so for target 1 this would compare nothing.
        if (c.target != 1) {
            // Stock lines of a return or issue are stored for the warehouse the goods moved through.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND CKName = 'W'"
                                           " AND RelBillCode = ?"),
                            {r.Order.Code, QLatin1String(c.code)}),
                      count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {r.Order.Code}));
        }
    }
    // A return is built once; a pair that builds nothing says nothing.
    EXPECT_FALSE(mdlJxc::BuildRelOrder(31, QStringLiteral("R1"), 33, kDay).Built);
    const mdlJxc::RelOrderResult none = mdlJxc::BuildRelOrder(41, QStringLiteral("I1"), 31, kDay);
    EXPECT_FALSE(none.Built);
    EXPECT_TRUE(none.Notice.Text.isEmpty());
    // A production order whose lines are all taken gives no material issue.
    exec(QStringLiteral("UPDATE JXC_Order SET FlagF = 1 WHERE Code = 'P1'"));
    // An issue was already built from P1 in the table above, yet the expected answer is the one
    // for an order that is used up.
    EXPECT_EQ(mdlJxc::BuildRelOrder(6, QStringLiteral("P1"), 51, kDay).Notice.Text,
              QStringLiteral("已经引用完毕，不能再生成领料出库单！"));
}

// A receipt into a department issues its goods with its save, once.
TEST_P(FollowUpTest, ReceiptIssuesItsGoodsWhenTheSetAsks)
{
    const int saved = glngAutoBuildLLD;
    glngAutoBuildLLD = 1;
    clsOrder receipt = header(31, QStringLiteral("R1"));
    // The department is what triggers the issue; R2 below is the same kind of receipt without one.
    receipt.InDepartMent = QStringLiteral("车间");
    QString message;
    ASSERT_TRUE(BillPosting::SaveBill(receipt, 2, linesOf({{"A", 5}}), &message)) << message.toStdString();
    // Editing the receipt from 5 to 4 neither makes a second issue nor changes the first, which
    // still holds 5 in the last check.
    ASSERT_TRUE(BillPosting::SaveBill(receipt, 3, linesOf({{"A", 4}}), &message)) << message.toStdString();
    // Without a department nothing is issued.
    clsOrder plain = header(31, QStringLiteral("R2"));
    ASSERT_TRUE(BillPosting::SaveBill(plain, 2, linesOf({{"A", 1}}), &message)) << message.toStdString();
    glngAutoBuildLLD = saved;

    // Counts every issue in the database, so it would also catch one made by the edit of R1 or by
    // the save of R2.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE OrderType = 51")), 1);
    const QString issue = scalarText(QStringLiteral("SELECT Code FROM JXC_IOCK WHERE OrderType = 51 AND OldCode = 'R1'"));
    ASSERT_FALSE(issue.isEmpty());
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {issue}),
              QStringLiteral("直拨领用单由采购入库单[R1]产生"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT OutCK FROM JXC_IOCK WHERE Code = ?"), {issue}), QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_IOCKCJB WHERE BillCode = ? AND CKName = 'W'"
                                                " AND IOType = -1"),
                                 {issue})
                         .toDouble(),
                     5);
}

// The goods used become one material issue at their average cost.
TEST_P(FollowUpTest, MaterialIssueFromAGoodsUsageReport)
{
    // The lines come with price 10, but the issue must be valued at cost: 4 * 2.5 + 3 * 1 = 13.
    // The sum over Price is 13 as well, which shows that the cost replaced the price; at 10 each
    // it would be 70.
    MtlLines used = linesOf({{"A", 4}, {"B", 3}});
    used[0]->CostPrice = 2.5;
    used[1]->CostPrice = 1;
    const mdlJxc::RelOrderResult r = mdlJxc::CalcLYAvgPrice(used);
    ASSERT_TRUE(r.Built) << r.Notice.Text.toStdString();
    EXPECT_EQ(r.Order.OrderType(), 51);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {r.Order.Code}),
              QStringLiteral("由货品领用产生"));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Sum(Amount * CostPrice) FROM JXC_IOCKCJB WHERE BillCode = ?"),
                                 {r.Order.Code})
                         .toDouble(),
                     13);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Sum(Amount * Price) FROM JXC_IOCKCJB WHERE BillCode = ?"),
                                 {r.Order.Code})
                         .toDouble(),
                     13);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND IOType = -1"), {r.Order.Code}),
              2);
}

TEST_P(FollowUpTest, SettlementLinesFollowTheReceipt)
{
    post(41, QStringLiteral("I1"));
    post(41, QStringLiteral("I2"));
    ASSERT_TRUE(postFee(81, QStringLiteral("SK1"), QStringLiteral("I1"), 30));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'I1'")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalYSFMoney FROM Pub_Customer WHERE Code = 'C001'")).toDouble(),
                     30);

    // The edit settles I2 instead: I1 loses what it was paid.
    clsOrder sk = header(81, QStringLiteral("SK1"));
    // header() knows only the fixed fields, so the stored receipt is read into the bill before it
    // is edited.
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(mdlJxc::GetOrderInfo(sk, 81, rs));
    sk.TotalPrice = 45;
    QString message;
    // Replacing the settlement takes the old 30 off both I1 and the customer before the new 45
    // counts: the customer ends at 45, not 75, and SK1 keeps a single detail line.
    ASSERT_TRUE(BillPosting::SaveFeeBill(sk, 3, settlement(QStringLiteral("I2"), 45), &message))
        << message.toStdString();
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'I1'")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'I2'")).toDouble(), 45);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalYSFMoney FROM Pub_Customer WHERE Code = 'C001'")).toDouble(),
                     45);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = 'SK1'")), 1);

    // A save that fails stores nothing: the bill and its lines stay as they were.
    exec(QStringLiteral("ALTER TABLE Pub_Customer RENAME TO Pub_Customer_Gone"));
    // The save has to update the customer's total, which fails while the table is renamed. The
    // result is kept in a variable so that the table is back under its name before any check runs.
    const bool saved = postFee(81, QStringLiteral("SK2"), QStringLiteral("I1"), 10, &message);
    exec(QStringLiteral("ALTER TABLE Pub_Customer_Gone RENAME TO Pub_Customer"));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(message.startsWith(QStringLiteral("单据保存失败：")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE Code = 'SK2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = 'SK2'")), 0);
    // I1 was at 0 after the edit moved the payment to I2; a settlement left half done would show
    // 10 here.
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'I1'")).toDouble(), 0);
}

// Tests written with TEST_P run only for the parameters given to them, so without this line none
// of the tests above would run.
INSTANTIATE_ENGINES(FollowUpTest);

} // namespace
