// The roll-up dispatcher: one rule per table name in any letter case, nothing for other tables,
// member balances and grades, and a failing statement failing the caller's whole save.

#include "records/rollups/rollups_fixture.h"

#include <functional>

namespace {

// Both tests' members start with 9 in the four totals, a figure no case expects, so a total that
// was really recomputed can be told from one left alone. Tests write payments and bills, call
// rollup for a table name and master ID, then compare the member's row as one string joined with
// "|".
class Dispatcher : public RollupTest
{
protected:
    void SetUp() override
    {
        RollupTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, TotalJE, TotalJF, TotalXF, TotalXFCZK) VALUES "
                            "(7, 'M007', '王五', 9, 9, 9, 9), (8, 'M008', '赵六', 9, 9, 9, 9)"));
        exec(QStringLiteral("INSERT INTO Mem_Grade (ID, Name, Data, Agio) VALUES (1, '银卡', 100, 0.95), (2, '金卡', 500, 0.9)"));
    }

public:
    // Row writers the case table calls.
    using RollupTest::exec;

    // Public because the case table's lambdas call it through a Dispatcher reference. They sit in
    // a class that TEST_P derives from Dispatcher, and C++ refuses protected access through a
    // reference to the base.
    void payment(int id, int member, double value, double points)
    {
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, ObjID, JFValue, JF) VALUES (?, ?, ?, ?)"), {id, member, value, points});
    }

    // InOutType is -1 for a sale and 1 for a return. The cases leave points at 0 unless the type
    // is 46 or 47.
    void bill(int id, int member, double total, int inOut, const QString &mode, int type = 41, double points = 0)
    {
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, ObjID, OrderType, TotalPrice, InOutType, SKMode, TotalJF)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, QStringLiteral("B%1").arg(id), member, type, total, inOut, mode, points});
    }

protected:
    // Expected strings follow this column order: four totals, then grade and discount. No grade
    // reads as an empty field with discount 1, hence the "||1" endings.
    QString member(int id = 7)
    {
        return row(QStringLiteral("SELECT TotalJE, TotalJF, TotalXF, TotalXFCZK, MemGrade, YHAgio FROM Member WHERE ID = ?"),
                   {id});
    }

    const QString watch = QStringLiteral("SELECT * FROM Member ORDER BY ID");
};

TEST_P(Dispatcher, MemberBalancesFromPaymentsBillsAndSettlements)
{
    struct Case
    {
        const char *name;
        std::function<void(Dispatcher &)> rows;
        const char *table;
        const char *expected;
    };
    const Case cases[] = {
        {"a stored-value payment", [](Dispatcher &t) { t.payment(1, 7, 1000, 50); }, "Mem_Pay", "1000|50|0|0||1"},
        {"a sale and a return paid from the card",
         [](Dispatcher &t) {
             // Balance: 1000 - 300 + 100 = 800. Spending counts the cash sale too, 300 - 100 + 40
             // = 240, while the card's share is 300 - 100 = 200.
             t.payment(1, 7, 1000, 0);
             t.bill(11, 7, 300, -1, QStringLiteral("储值卡扣除"));
             t.bill(12, 7, 100, 1, QStringLiteral("储值卡扣除"));
             t.bill(13, 7, 40, -1, QStringLiteral("现金"));
         },
         "jxc_iock", "800|0|240|200||1"},
        {"points of type 46 bills add, of type 47 bills subtract; above 100 is 银卡",
         [](Dispatcher &t) {
             // 80 + 30 - 9 = 101, one point above the 银卡 threshold.
             t.payment(1, 7, 0, 80);
             t.bill(11, 7, 0, -1, QStringLiteral("现金"), 46, 30);
             t.bill(12, 7, 0, 1, QStringLiteral("现金"), 47, 9);
         },
         "MEM_PAY", "0|101|0|0|银卡|0.95"},
        {"points equal to a threshold do not reach it", [](Dispatcher &t) { t.payment(1, 7, 0, 500); }, "Mem_Pay",
         "0|500|0|0|银卡|0.95"},
        {"hospitality settlements count by card number",
         [](Dispatcher &t) {
             // Only this case has the table; the loop drops it, so the other cases also show that
             // the rule works without it.
             t.exec(QStringLiteral("CREATE TABLE Hotel_SFB (ID INTEGER NOT NULL PRIMARY KEY, CustomerCode CITEXT COLLATE zhci,"
                                   " SKMode CITEXT COLLATE zhci, TotalPrice DOUBLE PRECISION)"));
             t.exec(QStringLiteral("INSERT INTO Hotel_SFB (ID, CustomerCode, SKMode, TotalPrice) VALUES "
                                   "(1, 'M007', '储值卡扣除', 30), (2, 'M007', '现金', 40), (3, 'M008', '储值卡扣除', 50)"));
             // Only M007's rows count: 100 - 30 = 70 left, 30 + 40 = 70 spent, 30 of it by card.
             t.payment(1, 7, 100, 0);
         },
         "Hotel_SFB", "70|0|70|30||1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Mem_Pay"));
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DROP TABLE IF EXISTS Hotel_SFB"));
        // Totals are not reset, so member 7 enters each case with the previous results, and a rule
        // that added to them instead of recomputing would fail.
        exec(QStringLiteral("UPDATE Member SET MemGrade = '', YHAgio = 1"));
        c.rows(*this);
        rollup(QString::fromUtf8(c.table), 7, 1, watch);
        EXPECT_EQ(member(), QString::fromUtf8(c.expected));
        // In the hospitality case member 8 has a settlement of its own, yet must keep its 9s
        // because the roll-up was asked for member 7.
        EXPECT_EQ(member(8), QStringLiteral("9|9|9|9||1")) << "another member changed";
    }
}

TEST_P(Dispatcher, PointsBelowEveryThresholdGiveTheNewMemberGrade)
{
    payment(1, 7, 0, 101);
    rollup(QStringLiteral("Mem_Pay"), 7, 1, watch);
    EXPECT_EQ(member(), QStringLiteral("0|101|0|0|银卡|0.95"));
    // Exactly 100 is not above the 银卡 threshold, so the grade given a moment ago must be taken
    // away again and the discount return to 1.
    exec(QStringLiteral("UPDATE Mem_Pay SET JF = 100"));
    rollup(QStringLiteral("Mem_Pay"), 7, 1, watch);
    EXPECT_EQ(member(), QStringLiteral("0|100|0|0||1"));
}

TEST_P(Dispatcher, UnknownTablesAndMissingMastersChangeNothing)
{
    // With this payment stored, a member rule run by mistake would turn the 9s into 1000 and 50
    // and show up in the comparison.
    payment(1, 7, 1000, 50);
    const QString before = rows(watch);
    for (const char *table : {"Pub_Customer", "HT_SBZL", "ht_sbzl", ""})
        rollup(QString::fromUtf8(table), 7, 1, watch);
    // Here the table has a rule but no member 99 exists.
    rollup(QStringLiteral("Mem_Pay"), 99, 1, watch);
    EXPECT_EQ(rows(watch), before);
}

TEST_P(Dispatcher, ANameInAnyCaseChoosesTheSameRule)
{
    payment(1, 7, 1000, 50);
    for (const char *table : {"mem_pay", "Mem_Pay", "MEM_PAY"}) {
        SCOPED_TRACE(table);
        // Without this reset, a spelling that found no rule would still pass on the 1000 left by
        // the previous one.
        exec(QStringLiteral("UPDATE Member SET TotalJE = 0"));
        rollup(QString::fromUtf8(table), 7, 1, watch);
        EXPECT_EQ(member(), QStringLiteral("1000|50|0|0||1"));
    }
}

TEST_P(Dispatcher, AFailingStatementRollsTheCallersSaveBack)
{
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, TotalPrice) VALUES (1, 'HT1', 1000)"));
    if (engine() == testkit::SQLite) {
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON HTB BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        // This engine's triggers need a separate function, whereas SQLite takes the body inline.
        // It needs no RETURN since it raises first.
        exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"
                            " LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON HTB FOR EACH ROW EXECUTE FUNCTION refuse()"));
    }
    QString error;
    {
        // The block ends without a commit, so leaving it must undo the insert as well as the
        // refused update.
        Transaction save(data());
        ASSERT_TRUE(data().Execute(QStringLiteral("INSERT INTO HT_YJS (ID, ObjID, JSMoney) VALUES (5, 1, 300)")));
        // Called directly, not through rollup, so that it runs inside the transaction opened here.
        // Master 1 is the HTB row, 5 the new HT_YJS record.
        EXPECT_FALSE(mdlControl::UpdateRelTableData(data(), nullptr, QStringLiteral("HT_YJS"), 1, 5, now, &error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM HT_YJS")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SumJSMoney FROM HTB")), QStringLiteral("0"));
}

} // namespace

INSTANTIATE_ENGINES(Dispatcher);
