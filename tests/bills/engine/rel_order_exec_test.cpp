// Executed quantities, settled money and open flags carried back to source bills: sales orders
// behind issues and returns, purchase orders behind receipts, stock bills behind receipts and
// payments, production plans and processing orders behind production bills.

#include "bills/engine/bills_fixture.h"

#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/rel_order_exec.h"
#include "core/program_end.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/ui/dialogs.h"

#include <QDir>

#include <memory>

namespace {

// Builds chains of bills in the database, calls the mdlJxc update functions and checks what they
// write back to the source bills: executed quantities on lines, settled money on stock bills and
// the finished flag on orders. A source is recounted from the lines that name it through
// RelBillCode and RelOrderType, so most tests first insert such lines and then call the update.
// Order matters along a chain: returns are carried to the issue lines first, then issues to the
// order, and the flag is set last from the executed figures. Two global switches and the database
// version change what is counted.
class RelOrderExec : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedTHAutoCalcDD = glngTHAutoCalcDD;
        savedAutoCalcCMtlAmount = glngAutoCalcCMtlAmount;
        // Both switches start off, so a test that needs one turns it on itself and the outcome
        // does not depend on earlier tests.
        glngTHAutoCalcDD = 0;
        glngAutoCalcCMtlAmount = 0;
    }

    void TearDown() override
    {
        glngTHAutoCalcDD = savedTHAutoCalcDD;
        glngAutoCalcCMtlAmount = savedAutoCalcCMtlAmount;
        BillsTest::TearDown();
    }

    void header(const QString &table, const QString &code, int type, const QString &relBillCode = {})
    {
        exec(QStringLiteral("INSERT INTO %1 (ID, Code, OrderType, RelBillCode, FlagF) VALUES (?, ?, ?, ?, 0)").arg(table),
             {++nextID, code, type, relBillCode});
    }

    // One line of a bill, for order, stock, processing and acceptance tables alike. relBill and
    // relType together name the source bill; a relType of 0 means that there is none.
    struct Line
    {
        QString bill;
        QString goods;
        double amount;
        // Direction of the goods: -1 out, 1 in, 0 on lines that move no stock, such as order
        // lines.
        int ioType = 0;
        QString relBill = {};
        int relType = 0;
        // -1 marks a voided line.
        int editFlag = 0;
        // Line money; the return in salesChain() sets it so that the issue's YTMoney has something
        // to collect.
        double sumP = 0;
    };

    void line(const QString &table, const Line &l)
    {
        // AmountExec starts at 0, so any other value read later was written by an update or set by
        // the test.
        exec(QStringLiteral("INSERT INTO %1 (ID, BillCode, CLCode, Amount, AmountExec, IOType, RelBillCode, RelOrderType, "
                            "EditFlag, SumP) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?)")
                 .arg(table),
             {++nextID, l.bill, l.goods, l.amount, l.ioType, l.relBill, l.relType, l.editFlag, l.sumP});
    }

    double number(const QString &sql, const QVariantList &params) { return db().Scalar(sql, params).toDouble(); }

    // Expects a single line per goods code in a bill, as there is no further condition to choose
    // between two.
    double executed(const QString &table, const QString &bill, const QString &goods)
    {
        return number(QStringLiteral("SELECT AmountExec FROM %1 WHERE BillCode = ? AND CLCode = ?").arg(table), {bill, goods});
    }

    // count() serves here to read one integer; the result is the flag itself, not a number of
    // rows.
    int flagF(const QString &table, const QString &code)
    {
        return count(QStringLiteral("SELECT FlagF FROM %1 WHERE Code = ?").arg(table), {code});
    }

    // Sales order SO1 (A 10, B 5), issued by XS1 (A 6, B 5) and returned by TH1 (A 2 of XS1).
    void salesChain()
    {
        header(QStringLiteral("JXC_Order"), QStringLiteral("SO1"), 2);
        line(QStringLiteral("JXC_OrderCJB"), {"SO1", "A", 10});
        line(QStringLiteral("JXC_OrderCJB"), {"SO1", "B", 5});
        header(QStringLiteral("JXC_IOCK"), QStringLiteral("XS1"), 41);
        line(QStringLiteral("JXC_IOCKCJB"), {"XS1", "A", 6, -1, "SO1", 2});
        line(QStringLiteral("JXC_IOCKCJB"), {"XS1", "B", 5, -1, "SO1", 2});
        header(QStringLiteral("JXC_IOCK"), QStringLiteral("TH1"), 42);
        // The return names the issue (type 41) and not the order, so its 2 reach SO1 only by way
        // of XS1's lines. The last values are editFlag 0 and money 24.
        line(QStringLiteral("JXC_IOCKCJB"), {"TH1", "A", 2, 1, "XS1", 41, 0, 24});
    }

    int nextID = 100;
    int savedTHAutoCalcDD = 0;
    int savedAutoCalcCMtlAmount = 0;
};

TEST_P(RelOrderExec, SalesOrderLinesCarryIssuedLessReturned)
{
    salesChain();
    // The return first sets what was returned against each issue line, then the issue's order
    // is recounted from the issue lines less those returns.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("XS1"), 42, 41, nullptr));
    // On an issue line AmountExec holds what has come back, here TH1's 2 of A. Nothing of B was
    // returned.
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_IOCKCJB"), QStringLiteral("XS1"), QStringLiteral("A")), 2);
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_IOCKCJB"), QStringLiteral("XS1"), QStringLiteral("B")), 0);
    // The money of the return line, its SumP of 24, is gathered on the header of the issue.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT YTMoney FROM JXC_IOCK WHERE Code = ?"), {QStringLiteral("XS1")}), 24);
    // Without "THAutoCalcDD" the order behind the returned issue stays as it was.
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 0);

    // The arguments are the source bill, the type of the bills made from it and the source's own
    // type. A becomes 6 - 2 = 4 and B 5 - 0 = 5; the subtraction relies on the returned amounts
    // written by the call above.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
    ASSERT_TRUE(mdlJxc::UpdateRelOrderFlag(QStringLiteral("SO1"), 2));
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 4);
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("B")), 5);
    // A has 4 of 10 executed, so one open line keeps the order open even though B is complete.
    EXPECT_EQ(flagF(QStringLiteral("JXC_Order"), QStringLiteral("SO1")), 0);

    // Running it again changes nothing: the figures are recounted, not added to.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
    // Adding instead of recounting would give 8 here.
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 4);
}

TEST_P(RelOrderExec, OrderIsFinishedWhenNoLineIsOpenAndReopens)
{
    salesChain();
    // Puts TH1's 2 on the XS1 line before the steps begin, so XS1 counts as 4 in each of them.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("XS1"), 42, 41, nullptr));
    header(QStringLiteral("JXC_IOCK"), QStringLiteral("XS2"), 41);
    line(QStringLiteral("JXC_IOCKCJB"), {"XS2", "a", 6, -1, "SO1", 2}); // codes compare without case

    struct Step
    {
        const char *name;
        const char *sql; // "" for none
        double executedA;
        int flag;
    };
    // The steps share one database and must run in this order. Second step: XS1 gives 4 and XS2
    // gives 6 - 1 = 5, so 9 of 10 are executed and the flag goes back to 0. B stays at 5 of 5
    // throughout, so A alone decides the flag.
    const Step steps[] = {
        {"4 + 6 of 10 issued", "", 10, 1},
        {"a second return reopens the order",
         "INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, RelBillCode, RelOrderType) "
         "VALUES (900, 'TH2', 'A', 1, 1, 'XS2', 41)",
         9, 0},
        {"the return deleted again", "DELETE FROM JXC_IOCKCJB WHERE BillCode = 'TH2'", 10, 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // An empty string means that the step changes no data before the recount.
        if (*s.sql)
            exec(QString::fromUtf8(s.sql));
        // The three calls follow the chain upwards: returns to the issue, issue to the order, then
        // the flag from the order's fresh figures. In another order the last step's effect would
        // be missed.
        ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("XS2"), 42, 41, nullptr));
        ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
        ASSERT_TRUE(mdlJxc::UpdateRelOrderFlag(QStringLiteral("SO1"), 2));
        EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), s.executedA);
        EXPECT_EQ(flagF(QStringLiteral("JXC_Order"), QStringLiteral("SO1")), s.flag);
    }
}

TEST_P(RelOrderExec, ReturnRecountsTheOrdersBehindTheReturnedBillOnlyWhenAsked)
{
    for (const int autoCalc : {0, 1}) {
        SCOPED_TRACE(autoCalc);
        // salesChain() inserts the same codes in each round, so the rows of the first round are
        // removed; left in place they would be counted twice.
        exec(QStringLiteral("DELETE FROM JXC_Order"));
        exec(QStringLiteral("DELETE FROM JXC_OrderCJB"));
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        salesChain();
        glngTHAutoCalcDD = autoCalc;
        ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("XS1"), 42, 41, nullptr));
        // With the switch on, the one call for the return also recounts SO1 behind XS1: 6 - 2 = 4
        // of A and 5 of B. With it off, both stay at the inserted 0.
        EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")),
                         autoCalc ? 4 : 0);
        EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("B")),
                         autoCalc ? 5 : 0);
    }
}

TEST_P(RelOrderExec, PurchaseOrderLinesGetTheReceiptDateAndTypes4And7AreLeftAlone)
{
    // The clock stands at half past two, while the expected SJJHDate is midnight: the date is
    // stored without the time of day.
    const vb::FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
    struct Case
    {
        int relType;
        double executedA;  // after a receipt of 3 A
        double executedB;  // B is not on the receipt (it had 7 before)
        bool dated;
        int flag;          // FlagF was 5 before
    };
    // For types 1 and 2 the old 7 is replaced: A by the receipt's 3, B by 0 because no line names
    // it. A has 3 of 5, so the flag goes from 5 to 0. Types 4 and 7 keep both the 7 and the 5.
    const Case cases[] = {
        {1, 3, 0, true, 0},
        {2, 3, 0, false, 0},
        {4, 7, 7, false, 5},
        {7, 7, 7, false, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.relType);
        // A code per type keeps the rows of one case out of the counts of the next.
        const QString po = QStringLiteral("PO%1").arg(c.relType);
        const QString receipt = QStringLiteral("RK%1").arg(c.relType);
        header(QStringLiteral("JXC_Order"), po, c.relType);
        exec(QStringLiteral("UPDATE JXC_Order SET FlagF = 5 WHERE Code = ?"), {po});
        line(QStringLiteral("JXC_OrderCJB"), {po, "A", 5});
        line(QStringLiteral("JXC_OrderCJB"), {po, "B", 9});
        exec(QStringLiteral("UPDATE JXC_OrderCJB SET AmountExec = 7 WHERE BillCode = ?"), {po});
        // No header is inserted for the receipt; the recount works from its line.
        line(QStringLiteral("JXC_IOCKCJB"), {receipt, "A", 3, 1, po, c.relType});

        ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(po, 31, c.relType, nullptr));
        ASSERT_TRUE(mdlJxc::UpdateRelOrderFlag(po, c.relType));
        EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), po, QStringLiteral("A")), c.executedA);
        EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), po, QStringLiteral("B")), c.executedB);
        const int dated = count(QStringLiteral("SELECT count(*) FROM JXC_OrderCJB WHERE BillCode = ? AND SJJHDate = ?"),
                                {po, QStringLiteral("2024-05-06 00:00:00")});
        // When the date is written, it goes to both lines of the order, including B, which the
        // receipt does not contain.
        EXPECT_EQ(dated, c.dated ? 2 : 0);
        EXPECT_EQ(flagF(QStringLiteral("JXC_Order"), po), c.flag);
    }
}

TEST_P(RelOrderExec, LineByLineCountsDirectionAndLeavesVoidedLinesOutAboveVersion10)
{
    header(QStringLiteral("JXC_Order"), QStringLiteral("SO1"), 2);
    line(QStringLiteral("JXC_OrderCJB"), {"SO1", "A", 20});
    line(QStringLiteral("JXC_IOCKCJB"), {"XS1", "A", 9, -1, "SO1", 2});
    line(QStringLiteral("JXC_IOCKCJB"), {"XS2", "A", 3, -1, "SO1", 2, -1}); // a voided issue
    // Unlike TH1 in salesChain(), this return names the order directly, so its direction sign is
    // what takes it off.
    line(QStringLiteral("JXC_IOCKCJB"), {"TH1", "A", 2, 1, "SO1", 2});       // a return naming the order

    clsOrder issue;
    issue.SetOrderType(41);
    clsMtl l;
    // Goods code, source code and source type are all that is set on this line; the amounts come
    // from the stored lines.
    l.Code = QStringLiteral("A");
    l.RelBillCode = QStringLiteral("SO1");
    struct Case
    {
        int dbVer;
        int relType;
        double expected;
    };
    // Types 4 and 7 never receive the figure; a line made from no bill (type 0) names nothing.
    const Case cases[] = {{15, 2, 7}, {10, 2, 10}, {15, 4, 99}, {15, 0, 99}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dbVer << "/" << c.relType);
        // 99 differs from every figure that a recount can give here, so it shows that nothing was
        // written.
        exec(QStringLiteral("UPDATE JXC_OrderCJB SET AmountExec = 99"));
        glngDBVer = c.dbVer;
        l.RelOrderType = c.relType;
        ASSERT_TRUE(mdlJxc::UpdateRelOrderByMtl(issue, l));
        EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), c.expected);
    }
}

TEST_P(RelOrderExec, SettledMoneyOfStockBillsFromEveryFeeLine)
{
    header(QStringLiteral("JXC_IOCK"), QStringLiteral("XS1"), 41);
    line(QStringLiteral("JXC_IOCKCJB"), {"XS1", "A", 1, -1});
    header(QStringLiteral("JXC_Order"), QStringLiteral("SO1"), 2);
    // A marker, to show later that the order's money is left alone although fee line SK3 names the
    // order.
    exec(QStringLiteral("UPDATE JXC_Order SET YSFMoney = 9"));
    const QVariantList fees[] = {
        {1, QStringLiteral("SK1"), QStringLiteral("XS1"), 100.5, 0},
        {2, QStringLiteral("SK2"), QStringLiteral("XS1"), 50, -1}, // a voided receipt
        {3, QStringLiteral("SK3"), QStringLiteral("SO1"), 70, 0},
    };
    for (const auto &f : fees)
        exec(QStringLiteral("INSERT INTO JXC_SFDetail (ID, BillCode, RelBillCode, BCSFMoney, EditFlag) VALUES (?, ?, ?, ?, ?)"),
             f);
    // The apostrophe checks that the remark reaches the database as a value and not as part of the
    // SQL text.
    const QString remark = QStringLiteral("O'Neil 已收");

    struct Case
    {
        int dbVer;
        int autoCalc;
        double settled;
        bool remarked;
    };
    // Version 15 settles 100.5; version 10 also takes the voided 50, which makes 150.5. The last
    // case differs from the first by the switch alone, which adds the remark to the lines and
    // leaves the money as it is.
    const Case cases[] = {{15, 0, 100.5, false}, {10, 0, 150.5, false}, {15, 1, 100.5, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dbVer << "/" << c.autoCalc);
        // Cleared before each case, so a remark found afterwards was written by that case.
        exec(QStringLiteral("UPDATE JXC_IOCKCJB SET Remark = '', Memos = ''"));
        glngDBVer = c.dbVer;
        glngAutoCalcCMtlAmount = c.autoCalc;
        ASSERT_TRUE(mdlJxc::UpdateRelOrderByFee(QStringLiteral("XS1"), 81, 41, remark));
        ASSERT_TRUE(mdlJxc::UpdateRelOrderByFee(QStringLiteral("SO1"), 81, 2, QString()));
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = ?"), {QStringLiteral("XS1")}),
                         c.settled);
        // Orders receive no money figure.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT YSFMoney FROM JXC_Order WHERE Code = ?"), {QStringLiteral("SO1")}), 9);
        // With the switch on, the same text goes into both Remark and Memos of the stock bill's
        // lines.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCKCJB WHERE BillCode = 'XS1'")),
                  c.remarked ? remark : QString());
        EXPECT_EQ(scalarText(QStringLiteral("SELECT Memos FROM JXC_IOCKCJB WHERE BillCode = 'XS1'")),
                  c.remarked ? remark : QString());
    }
    // The settled-money column exists here, so the old-database message of the next test must not
    // appear.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(RelOrderExec, OldDatabaseWithoutSettledMoneyEndsTheProgram)
{
    header(QStringLiteral("JXC_IOCK"), QStringLiteral("XS1"), 41);
    exec(QStringLiteral("ALTER TABLE JXC_IOCK DROP COLUMN YSFMoney"));
    // The column is dropped behind the back of the data layer, so any table layout it still
    // remembers has to be discarded first.
    gDbData->ForgetSchema();
    // Ending the program arrives as an exception, which lets the test go on and look at the
    // message and the transaction.
    EXPECT_THROW(mdlJxc::UpdateRelOrderByFee(QStringLiteral("XS1"), 81, 41, QString()), ProgramEnd);
    // A fatal check, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).icon, ui::vbExclamation);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到您使用的是旧版本数据库，请重启软件后做升级数据库操作，"
                                                    "或者联系软件开发商升级为最新数据库版本！"));
    // The program ends from inside the update, so no transaction may be left open behind it.
    EXPECT_FALSE(gDbData->InTransaction());
    // A source bill that is not a stock bill never looks at the column.
    EXPECT_TRUE(mdlJxc::UpdateRelOrderByFee(QStringLiteral("SO1"), 81, 2, QString()));
}

TEST_P(RelOrderExec, SourcesOfADeletedBillAreRecountedWithoutIt)
{
    salesChain();
    header(QStringLiteral("JXC_IOCK"), QStringLiteral("XS2"), 41);
    line(QStringLiteral("JXC_IOCKCJB"), {"XS2", "A", 4, -1, "SO1", 2});
    // TH1 has not been carried to XS1 yet, so the full 6 count: 6 + 4 = 10 of A. With B at 5 of 5
    // the order is finished.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
    ASSERT_TRUE(mdlJxc::UpdateRelOrderFlag(QStringLiteral("SO1"), 2));
    ASSERT_EQ(flagF(QStringLiteral("JXC_Order"), QStringLiteral("SO1")), 1);

    // XS2 is deleted: its stored lines are gone, its grid still shows them.
    exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = 'XS2'"));
    clsOrder issue;
    issue.SetOrderType(41);
    issue.Code = QStringLiteral("XS2");
    // Stands for the grid line of the deleted bill. It does not add to the figure; it tells the
    // update which order to recount.
    auto l = std::make_shared<clsMtl>();
    l->Code = QStringLiteral("A");
    l->RelBillCode = QStringLiteral("SO1");
    l->RelOrderType = 2;
    // a line made from no bill, and an empty entry
    ASSERT_TRUE(mdlJxc::UpdateRelOrderInfo(issue, {l, std::make_shared<clsMtl>(), nullptr}, {}));
    // The delete path counts Amount x IOType of what still names the order: the issue line's 6,
    // returns against the issue not subtracted.
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 6);
    // One call did both steps: after the recount to 6 of 10 it also reopened the order.
    EXPECT_EQ(flagF(QStringLiteral("JXC_Order"), QStringLiteral("SO1")), 0);

    // A deleted receipt: the settled stock bill's money from the remaining fee lines.
    exec(QStringLiteral("UPDATE JXC_IOCK SET YSFMoney = 80 WHERE Code = 'XS1'"));
    exec(QStringLiteral("INSERT INTO JXC_SFDetail (ID, BillCode, RelBillCode, BCSFMoney) VALUES (1, 'SK1', 'XS1', 30)"));
    clsOrder receipt;
    receipt.SetOrderType(81);
    auto f = std::make_shared<clsFee>();
    f->RelBillCode = QStringLiteral("XS1");
    f->RelOrderType = 41;
    // 80 was the figure before the deletion. The remaining fee line gives 30, so the old value is
    // replaced and not reduced. The null entry in the list is passed over.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderInfo(receipt, {}, {f, nullptr}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'XS1'"), {}), 30);
}

TEST_P(RelOrderExec, ProductionFiguresFollowAcceptanceAndIssues)
{
    // Plan JH1 put into processing by JG1 (10) and JG2 (5).
    header(QStringLiteral("SC_JHD"), QStringLiteral("JH1"), 4701);
    header(QStringLiteral("SC_JGD"), QStringLiteral("JG1"), 4702, QStringLiteral("JH1"));
    header(QStringLiteral("SC_JGD"), QStringLiteral("JG2"), 4702, QStringLiteral("JH1"));
    exec(QStringLiteral("UPDATE SC_JGD SET JGAmount = CASE WHEN Code = 'JG1' THEN 10 ELSE 5 END"));
    clsOrder processing;
    // For a processing order the plan is found through the order object handed in, whose
    // RelBillCode names JH1.
    processing.SetOrderType(4702);
    processing.RelBillCode = QStringLiteral("JH1");
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("JH1"), 4702, 0, &processing));
    // Both processing orders name the plan, so their JGAmount is added up: 10 + 5 = 15.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT YXDAmount FROM SC_JHD WHERE Code = 'JH1'"), {}), 15);
    // Without the order object the same call cannot do its work and reports failure.
    EXPECT_FALSE(mdlJxc::UpdateRelOrderExec(QStringLiteral("JH1"), 4702, 0, nullptr));

    // Product P with components C1 (2 a unit) and C2 (3 a unit); product Q has no bill of materials.
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (1, 'C1', 'c1'), (2, 'C2', 'c2')"));
    exec(QStringLiteral("INSERT INTO SC_BOM (ID, ParentCode, Code, Amount, OrderNo) VALUES (1, 'P', 'C1', 2, 1), (2, 'P', 'C2', 3, 2)"));
    // The needs of JG1 for 10 P: 10 x 2 = 20 of C1 and 10 x 3 = 30 of C2.
    line(QStringLiteral("SC_JGDetail"), {"JG1", "C1", 20});
    line(QStringLiteral("SC_JGDetail"), {"JG1", "C2", 30});

    // Material issue from the processing order: what was issued per component.
    line(QStringLiteral("JXC_IOCKCJB"), {"LL1", "C1", 12, -1, "JG1", 4702});
    line(QStringLiteral("JXC_IOCKCJB"), {"LL2", "C1", 8, -1, "JG1", 4702});
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("JG1"), 51, 4702, nullptr));
    // The two issues of C1 add up to 12 + 8 = 20 as a positive figure, although their lines carry
    // direction -1. C2 was not issued and gets 0.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT LYAmount FROM SC_JGDetail WHERE BillCode = 'JG1' AND CLCode = 'C1'"), {}), 20);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT LYAmount FROM SC_JGDetail WHERE BillCode = 'JG1' AND CLCode = 'C2'"), {}), 0);

    // Acceptance YS1 of JG1: P accepted 10, scrapped 1, then Q (no bill of materials) 4.
    clsOrder acceptance;
    acceptance.SetOrderType(4704);
    acceptance.Code = QStringLiteral("YS1");
    // The plain amount stays 0; accepted and scrapped quantities have columns of their own, which
    // line() does not fill, so the next statement sets them.
    line(QStringLiteral("SC_YSDetail"), {"YS1", "P", 0, 0, "JG1", 4702});
    exec(QStringLiteral("UPDATE SC_YSDetail SET YSAmount = 10, FPAmount = 1 WHERE CLCode = 'P'"));
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("JG1"), 4704, 4702, &acceptance));
    // Reads accepted and scrapped quantity as a pair. A missing row gives -1 for both, which no
    // expected pair contains.
    const auto figures = [&](const QString &sql) {
        const auto rs = db().OpenRecordset(sql);
        return rs && !rs->IsEOF()
                   ? std::make_pair(rs->Number(QStringLiteral("SYAmount")), rs->Number(QStringLiteral("FPAmount")))
                   : std::make_pair(-1.0, -1.0);
    };
    // The header takes the product figures as they are, with 10 accepted and 1 scrapped kept
    // apart.
    EXPECT_EQ(figures(QStringLiteral("SELECT SYAmount, FPAmount FROM SC_JGD WHERE Code = 'JG1'")), std::make_pair(10.0, 1.0));
    // Components count the scrapped product as used as well: (10 + 1) x 2 = 22, of which 1 x 2 = 2
    // went into scrap. For C2 the factor is 3, giving 33 and 3.
    EXPECT_EQ(figures(QStringLiteral("SELECT SYAmount, FPAmount FROM SC_JGDetail WHERE CLCode = 'C1'")),
              std::make_pair(22.0, 2.0));
    EXPECT_EQ(figures(QStringLiteral("SELECT SYAmount, FPAmount FROM SC_JGDetail WHERE CLCode = 'C2'")),
              std::make_pair(33.0, 3.0));

    // A product without a bill of materials ends the update: the lines after it change nothing.
    exec(QStringLiteral("DELETE FROM SC_YSDetail"));
    // Q is inserted before P on purpose: the update has to meet the product without components
    // first.
    line(QStringLiteral("SC_YSDetail"), {"YS1", "Q", 0, 0, "JG1", 4702});
    line(QStringLiteral("SC_YSDetail"), {"YS1", "P", 0, 0, "JG1", 4702});
    exec(QStringLiteral("UPDATE SC_YSDetail SET YSAmount = CASE WHEN CLCode = 'Q' THEN 4 ELSE 6 END, FPAmount = 0"));
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("JG1"), 4704, 4702, &acceptance));
    // Q's 4 still reach the header before the update stops, and the call reports success.
    EXPECT_EQ(figures(QStringLiteral("SELECT SYAmount, FPAmount FROM SC_JGD WHERE Code = 'JG1'")), std::make_pair(4.0, 0.0));
    // These are the figures of the first acceptance. Had P's line been reached, C1 would read 6 x
    // 2 = 12 and 0.
    EXPECT_EQ(figures(QStringLiteral("SELECT SYAmount, FPAmount FROM SC_JGDetail WHERE CLCode = 'C1'")),
              std::make_pair(22.0, 2.0));
}

TEST_P(RelOrderExec, AFailureRollsBackTheCallersTransaction)
{
    salesChain();
    header(QStringLiteral("JXC_Order"), QStringLiteral("SO2"), 2);
    line(QStringLiteral("JXC_OrderCJB"), {"SO2", "A", 10});
    line(QStringLiteral("JXC_IOCKCJB"), {"XS9", "A", 3, -1, "SO2", 2});
    // Every write of SO2's finished flag fails from now on.
    if (engine() == testkit::SQLite) {
        exec(QStringLiteral("CREATE TRIGGER t_refuse BEFORE UPDATE OF FlagF ON JXC_Order WHEN OLD.Code = 'SO2' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION f_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                            "LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER t_refuse BEFORE UPDATE OF FlagF ON JXC_Order FOR EACH ROW WHEN (OLD.Code = 'SO2') "
                            "EXECUTE FUNCTION f_refuse()"));
    }
    {
        // The block ends the life of the transaction object before the checks below read the
        // database again.
        Transaction save(*gDbData);
        ASSERT_TRUE(save.IsActive());
        ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
        ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO2"), 41, 2, nullptr));
        // The failed flag update spoils the whole outer transaction, not just its own work, so the
        // Commit that follows must return false.
        EXPECT_FALSE(mdlJxc::UpdateRelOrderFlag(QStringLiteral("SO2"), 2));
        EXPECT_FALSE(save.Commit());
    }
    // Both recounts had succeeded inside the transaction (6 for SO1, 3 for SO2); 0 shows that they
    // were undone together with the failed step.
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 0);
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO2"), QStringLiteral("A")), 0);
    // The failure is reported by return value and log entry, not by an exception, so the log must
    // name the function.
    EXPECT_TRUE(home.log().contains(QStringLiteral("UpdateRelOrderFlag"))) << home.log().toStdString();

    // On its own the same failure leaves what the earlier calls committed.
    ASSERT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
    EXPECT_FALSE(mdlJxc::UpdateRelOrderFlag(QStringLiteral("SO2"), 2));
    // With no outer transaction each call stands alone: SO1 keeps its 6 although the next call
    // failed. XS1's return has not been carried over, so nothing is subtracted.
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 6);
}

// Bill types without tables of their own (60 has none, a plan, 4701, no lines) have nothing to
// bring up to date: each call says so in the log and ends as done, and the caller's save goes on.
TEST_P(RelOrderExec, ATypeWithoutTablesEndsAsDone)
{
    salesChain();
    {
        Transaction save(*gDbData);
        ASSERT_TRUE(save.IsActive());
        // Type 60 is tried in both places, as the source's type here and as the type of the bills
        // made from it in the next call.
        EXPECT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 60, nullptr));
        EXPECT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 60, 2, nullptr));
        EXPECT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("JH1"), 4701, 0, nullptr));
        clsOrder issue;
        issue.SetOrderType(41);
        clsMtl l;
        l.Code = QStringLiteral("A");
        l.RelBillCode = QStringLiteral("SO1");
        l.RelOrderType = 4701;
        EXPECT_TRUE(mdlJxc::UpdateRelOrderByMtl(issue, l));
        // An ordinary recount in the same transaction, to show that the calls with nothing to do
        // have not spoiled it.
        EXPECT_TRUE(mdlJxc::UpdateRelOrderExec(QStringLiteral("SO1"), 41, 2, nullptr));
        // Here Commit must succeed, in contrast to the test before, where a real failure makes it
        // return false.
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_DOUBLE_EQ(executed(QStringLiteral("JXC_OrderCJB"), QStringLiteral("SO1"), QStringLiteral("A")), 6);
    EXPECT_EQ(home.log().count(QStringLiteral("没有对应的数据表")), 3) << home.log().toStdString();
    // The blank after the number is part of the text, so a longer type number starting with 60
    // would not match.
    EXPECT_TRUE(home.log().contains(QStringLiteral("单据类型 60 "))) << home.log().toStdString();
    EXPECT_TRUE(home.log().contains(QStringLiteral("单据类型 4701 "))) << home.log().toStdString();
}

INSTANTIATE_ENGINES(RelOrderExec);

} // namespace
