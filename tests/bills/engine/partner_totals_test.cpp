// Running totals of suppliers, customers and member cards, recounted from the stored bills.

#include "bills/engine/bills_fixture.h"

#include "bills/model/cls_order.h"
#include "bills/engine/partner_totals.h"
#include "fields/member_grades.h"

#include <QDir>

namespace {

// Seeds partners, bills and member data through SQL, runs the recount functions of mdlJxc and
// reads the stored totals back as one slash-joined string. Rows start with marker values (9 for
// partners, 1 for the member), so a row that was left alone can be told from one that was
// recounted. The order object handed to a recount says which partner to recount, while the
// expected figures come from the bills already in the database. The member fixture builds on the
// partner one and adds grades, a member and his sales.
class PartnerTotals : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        gdicMemGrade.Clear(); // grades are cached per run; each test has its own account set
    }

    void TearDown() override
    {
        gdicMemGrade.Clear();
        BillsTest::TearDown();
    }

    void partner(const QString &table, const QString &code, const QString &name)
    {
        // The table name is put into the text because an identifier cannot be bound; code and name
        // are bound, so quotes in them do no harm.
        exec(QStringLiteral("INSERT INTO %1 (ID, Code, Name, TotalJE, TotalYSFMoney, TotalWSFMoney) VALUES (?, ?, ?, 9, 9, 9)")
                 .arg(table),
             {++nextID, code, name});
    }

    struct Bill
    {
        int type;
        double total;
        // Sign of the bill in the partner's total: 1 for goods coming in, -1 for goods going out,
        // 0 for money bills.
        int inOut = 0;
        // -1 marks a voided bill.
        int flagE = 0;
    };

    // A bill of `partnerCode` / `name` in the header table of its type.
    void bill(const Bill &b, const QString &partnerCode, const QString &name)
    {
        // Types above 60 (71 and 81 here) are money bills and go to JXC_SFB, the others to
        // JXC_IOCK.
        const bool money = b.type > 60;
        // The name column depends on the side, but CustomerCode holds the partner code for
        // suppliers too.
        const QString column = b.type == 31 || b.type == 33 || b.type == 71 ? QStringLiteral("Vender")
                                                                             : QStringLiteral("Customer");
        // A braced list is evaluated from left to right, so nextID is raised before the code is
        // built: the row with ID 101 becomes B101.
        exec(QStringLiteral("INSERT INTO %1 (ID, Code, OrderType, CustomerCode, %2, TotalPrice, InOutType, FlagE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(money ? QStringLiteral("JXC_SFB") : QStringLiteral("JXC_IOCK"), column),
             {++nextID, QStringLiteral("B%1").arg(nextID), b.type, partnerCode, name, b.total, b.inOut, b.flagE});
    }

    // TotalJE / TotalYSFMoney / TotalWSFMoney of a partner row.
    QString totals(const QString &table, const QString &code, const QString &name)
    {
        // Looks up by code and name together, because two partners may share a code.
        const auto rs = db().OpenRecordset(
            QStringLiteral("SELECT TotalJE, TotalYSFMoney, TotalWSFMoney FROM %1 WHERE Code = ? AND Name = ?").arg(table),
            {code, name});
        if (!rs || rs->IsEOF())
            return QStringLiteral("no row");
        return QStringLiteral("%1/%2/%3")
            .arg(rs->Number(QStringLiteral("TotalJE")))
            .arg(rs->Number(QStringLiteral("TotalYSFMoney")))
            .arg(rs->Number(QStringLiteral("TotalWSFMoney")));
    }

    static clsOrder order(int type, const QString &code, const QString &vender, const QString &customer)
    {
        clsOrder o;
        o.SetOrderType(type);
        // No stored bill is called X1 (they are B plus a number), so no expected figure can come
        // from this order itself.
        o.Code = QStringLiteral("X1");
        o.CustomerCode = code;
        o.Vender = vender;
        o.Customer = customer;
        return o;
    }

    // The first row gets 101. All helper inserts share the counter, so IDs do not repeat within a
    // test.
    int nextID = 100;
};

TEST_P(PartnerTotals, SupplierAndCustomerTotalsFromTheirBills)
{
    // The apostrophe would end a string literal early if the recount pasted the name into its SQL.
    const QString vender = QStringLiteral("O'Neil 供应");
    const QString customer = QStringLiteral("华东客户");
    partner(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), vender);
    partner(QStringLiteral("Pub_Customer"), QStringLiteral("C1"), customer);
    // Supplier: 100 received less 30 sent back is 70, 50 is paid and 20 stays open.
    for (const Bill &b : {Bill{31, 100, 1}, Bill{33, 30, -1}, Bill{71, 50}})
        bill(b, QStringLiteral("V1"), vender);
    // Customer: 200 issued less 20 returned is 180, 150 is received and 30 stays open. The stored
    // signs are the reverse of the supplier side, yet the total comes out positive.
    for (const Bill &b : {Bill{41, 200, -1}, Bill{42, 20, 1}, Bill{81, 150}})
        bill(b, QStringLiteral("C1"), customer);

    struct Case
    {
        int type;
        const char *vender;   // the supplier's totals afterwards
        const char *customer; // the customer's
    };
    // Every bill type of a side recounts that side only; orders, transfers and the rest nothing.
    const Case cases[] = {
        {1, "9/9/9", "9/9/9"},       {2, "9/9/9", "9/9/9"},       {24, "9/9/9", "9/9/9"},
        {33, "70/50/20", "9/9/9"},   {48, "70/50/20", "180/150/30"}, {31, "70/50/20", "180/150/30"},
    };
    // The cases build on each other: the supplier's 70/50/20 from type 33 is still expected in the
    // later rows, so their order matters.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(order(c.type, c.type < 40 ? QStringLiteral("V1") : QStringLiteral("C1"),
                                                       vender, customer)));
        EXPECT_EQ(totals(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), vender), QString::fromUtf8(c.vender));
        EXPECT_EQ(totals(QStringLiteral("Pub_Customer"), QStringLiteral("C1"), customer), QString::fromUtf8(c.customer));
    }
    // The money side triggers the same recount.
    exec(QStringLiteral("UPDATE Pub_Customer SET TotalJE = 0"));
    ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(order(81, QStringLiteral("C1"), QString(), customer)));
    EXPECT_EQ(totals(QStringLiteral("Pub_Customer"), QStringLiteral("C1"), customer), QStringLiteral("180/150/30"));
}

TEST_P(PartnerTotals, VoidedBillsDropOutAboveVersion10)
{
    partner(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), QStringLiteral("甲"));
    for (const Bill &b : {Bill{31, 100, 1}, Bill{33, 30, -1}, Bill{71, 50}, Bill{31, 40, 1, -1}, Bill{71, 5, 0, -1}})
        bill(b, QStringLiteral("V1"), QStringLiteral("甲"));
    struct Case
    {
        int dbVer;
        const char *totals;
    };
    // Version 15 leaves out the voided 40 and 5. Version 10 counts them: 100 - 30 + 40 = 110, 50 +
    // 5 = 55 paid, 55 open.
    for (const Case &c : {Case{15, "70/50/20"}, Case{10, "110/55/55"}}) {
        SCOPED_TRACE(c.dbVer);
        glngDBVer = c.dbVer;
        ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(order(31, QStringLiteral("V1"), QStringLiteral("甲"), QString())));
        EXPECT_EQ(totals(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), QStringLiteral("甲")),
                  QString::fromUtf8(c.totals));
    }
}

TEST_P(PartnerTotals, PartnersSharingACodeAreKeptApart)
{
    partner(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), QStringLiteral("甲"));
    partner(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), QStringLiteral("乙"));
    bill({31, 100, 1}, QStringLiteral("V1"), QStringLiteral("甲"));
    bill({31, 7, 1}, QStringLiteral("V1"), QStringLiteral("乙"));
    ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(order(31, QStringLiteral("V1"), QStringLiteral("甲"), QString())));
    // There is no payment, so the whole 100 is open. The other partner's 7 must not be added.
    EXPECT_EQ(totals(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), QStringLiteral("甲")), QStringLiteral("100/0/100"));
    EXPECT_EQ(totals(QStringLiteral("Pub_Vender"), QStringLiteral("V1"), QStringLiteral("乙")), QStringLiteral("9/9/9"));
    // A bill whose partner name matches no row updates nothing.
    ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(order(31, QStringLiteral("V1"), QStringLiteral("丙"), QString())));
    // 甲 stands at 100 by now, so the one row still at 9 is 乙.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Pub_Vender WHERE TotalJE = 9")), 1);
}

class MemberTotals : public PartnerTotals
{
protected:
    void SetUp() override
    {
        PartnerTotals::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Data is the points threshold of a grade and Agio the discount rate that ends up in the
        // member's YHAgio.
        exec(QStringLiteral("INSERT INTO Mem_Grade (ID, Name, Data, Agio) VALUES (1, '金卡', 5000, 0.9), "
                            "(2, '银卡', 1000, 0.95), (3, '普通', 0, 1)"));
        // MemGrade and YHAgio are not given; an untouched member reads back with an empty grade
        // and a rate of 1.
        exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, TotalJE, TotalJF, TotalXF, TotalXFCZK) "
                            "VALUES (7, 'M007', '会员', 1, 1, 1, 1)"));
        // Sales paid from the card 120 and in cash 80; points given 30 (type 46) and taken 5 (47).
        const QVariantList bills[] = {
            {1, 41, 120, -1, QStringLiteral("储值卡扣除"), 0},
            {2, 41, 80, -1, QStringLiteral("现金"), 0},
            {3, 46, 0, 0, QString(), 30},
            {4, 47, 0, 0, QString(), 5},
        };
        for (const auto &b : bills)
            exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, TotalPrice, InOutType, SKMode, TotalJF, ObjID) "
                                "VALUES (?, ?, ?, ?, ?, ?, 7)"),
                 b);
    }

    void payments(double points)
    {
        // Member 7 has paid in 300 + 200 = 500. The 999 row belongs to member 8 and would show up
        // at once if the recount did not filter by ObjID.
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, JFValue, JF) VALUES (1, 7, 300, ?), (2, 7, 200, 0), (3, 8, 999, 999)"),
             {points});
    }

    // TotalJE / TotalJF / TotalXF / TotalXFCZK / MemGrade / YHAgio of member 7.
    QString member()
    {
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Member WHERE ID = 7"));
        if (!rs || rs->IsEOF())
            return QStringLiteral("no row");
        QStringList parts;
        for (const char *c : {"TotalJE", "TotalJF", "TotalXF", "TotalXFCZK"})
            parts << QString::number(rs->Number(QLatin1String(c)));
        parts << rs->Text(QStringLiteral("MemGrade")) << QString::number(rs->Number(QStringLiteral("YHAgio")));
        return parts.join(u'/');
    }
};

TEST_P(MemberTotals, BalancePointsConsumptionAndGrade)
{
    // Balance is 500 - 120 = 380 in each case. Points are 1175 + 25 = 1200, 5970 + 25 = 5995 and
    // 975 + 25 = 1000; the last equals the silver threshold without passing it, so the grade falls
    // back to 普通.
    struct Case
    {
        double paymentPoints;
        const char *expected;
    };
    // Points: payments' JF + 30 given - 5 taken; grades need more than their threshold.
    const Case cases[] = {
        {1175, "380/1200/200/120/银卡/0.95"},
        {5970, "380/5995/200/120/金卡/0.9"},
        {975, "380/1000/200/120/普通/1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paymentPoints);
        // payments() inserts fixed IDs, so the rows of the previous case have to go first.
        exec(QStringLiteral("DELETE FROM Mem_Pay"));
        payments(c.paymentPoints);
        ASSERT_TRUE(mdlJxc::UpdateMemberTotals(QStringLiteral("Mem_Pay"), 7, QStringLiteral("M007")));
        EXPECT_EQ(member(), QString::fromUtf8(c.expected));
    }
}

TEST_P(MemberTotals, MissingPaymentsAndNoSettlementsCountNothing)
{
    // The lower-case name is matched as well. With no payments the balance is 0 - 120 and the
    // points are 30 - 5.
    ASSERT_TRUE(mdlJxc::UpdateMemberTotals(QStringLiteral("jxc_iock"), 7, QStringLiteral("M007")));
    EXPECT_EQ(member(), QStringLiteral("-120/25/200/120/普通/1"));

    // Every hospitality settlement of the card is consumption; the card-paid one is card spending
    // and comes off the balance; another card's counts nothing.
    exec(QStringLiteral("INSERT INTO Hotel_SFB (ID, CustomerCode, SKMode, TotalPrice) VALUES "
                        "(1, 'M007', '储值卡扣除', 30), (2, 'M007', '现金', 40), (3, 'M008', '储值卡扣除', 50)"));
    // Consumption is 200 + 30 + 40 = 270, card spending 120 + 30 = 150 and the balance -150.
    // Settlements are tied to the member by card code, not by ObjID.
    ASSERT_TRUE(mdlJxc::UpdateMemberTotals(QStringLiteral("HOTEL_SFB"), 7, QStringLiteral("M007")));
    EXPECT_EQ(member(), QStringLiteral("-150/25/270/150/普通/1"));
}

TEST_P(MemberTotals, OtherTablesRecountNothing)
{
    // Gives the recount 500 to find, so unchanged markers prove that it did not run.
    payments(0);
    ASSERT_TRUE(mdlJxc::UpdateMemberTotals(QStringLiteral("Member"), 7, QStringLiteral("M007")));
    EXPECT_EQ(member(), QStringLiteral("1/1/1/1//1"));
}

INSTANTIATE_ENGINES(PartnerTotals);
// A derived fixture is a test suite of its own and needs its own instantiation.
INSTANTIATE_ENGINES(MemberTotals);

} // namespace
