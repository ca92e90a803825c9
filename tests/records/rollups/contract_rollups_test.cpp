// Contract and project roll-ups: settled and open amounts, plans, costs, period settlements,
// progress, receipt and profit sums, project sums, and the copied states, lists and seals.

#include "records/rollups/rollups_fixture.h"

#include <cmath>
#include <vector>

namespace {

// Seeds two projects and three contracts for every test. Contract 1 is the one under test in most
// of them, while its neighbours carry figures that must stay as they are.
class ContractRollups : public RollupTest
{
protected:
    void SetUp() override
    {
        RollupTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO HT_XMB (ID, Code, Name, YearJHExec, YearJHTZ) VALUES (1, 'XM1', '一号工程', 10, 0),"
                            " (2, 'XM2', '二号工程', 0, 0)"));
        // Contracts 1 and 2 belong to project 1, contract 3 to none, and project 2 has no
        // contract. Only contract 1 has a sum, 1000, which is the base of the percentages and open
        // amounts below.
        exec(QStringLiteral("INSERT INTO HTB (ID, Code, XMID, TotalPrice, AuthMoney) VALUES (1, 'HT1', 1, 1000, 0),"
                            " (2, 'HT2', 1, 0, 0), (3, 'HT3', 0, 0, 0)"));
    }

    // The column names go into the SQL text, while the ID is bound. The values come back joined by
    // "|" in the order they are listed.
    QString contract(const char *columns, int id = 1)
    {
        return row(QStringLiteral("SELECT %1 FROM HTB WHERE ID = ?").arg(QLatin1String(columns)), {id});
    }

    const QString contracts = QStringLiteral("SELECT * FROM HTB ORDER BY ID");
};

TEST_P(ContractRollups, SettlementFiguresAgainstTheApprovedOrTheContractSum)
{
    // Contract 1 has settled 100 + 200 = 300, and its later entry supplies the text. The row of
    // contract 2 would show up in the sum if the contract were not filtered.
    exec(QStringLiteral("INSERT INTO HT_YJS (ID, ObjID, JSMoney, JSDate, GCJSQK) VALUES"
                        " (1, 1, 100, '2024-05-01', '一期'), (2, 1, 200, '2024-06-01', '二期'), (3, 2, 50, '2024-07-01', '别的')"));
    struct Case
    {
        double approved;
        const char *expected;
    };
    // An approved sum below 0.1 falls back to the contract sum.
    const Case cases[] = {{0, "300|700|二期"}, {800, "300|500|二期"}, {0.05, "300|700|二期"}, {-5, "300|700|二期"}};
    // With 800 approved, 800 - 300 leaves 500 open. With 0, 0.05 or -5 approved the contract sum
    // counts, and 1000 - 300 leaves 700.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.approved);
        exec(QStringLiteral("UPDATE HTB SET AuthMoney = ? WHERE ID = 1"), {c.approved});
        rollup(QStringLiteral("HT_YJS"), 1, 2, contracts);
        EXPECT_EQ(contract("SumJSMoney, SumWJSMoney, GCJSQK"), QString::fromUtf8(c.expected));
        // Clears the settled sum and text on every contract, so the next roll-up has to rebuild
        // them and cannot pass on what the first one left.
        exec(QStringLiteral("UPDATE HTB SET SumJSMoney = 0, GCJSQK = ''"));
        // Here the contract itself is the saved record, so it has no parent and its ID comes
        // third.
        rollup(QStringLiteral("HTB"), 0, 1, contracts);
        EXPECT_EQ(contract("SumJSMoney, SumWJSMoney, GCJSQK"), QString::fromUtf8(c.expected)) << "saving the contract";
    }
    // The last settlement deleted from a list tab.
    exec(QStringLiteral("UPDATE HTB SET AuthMoney = 0"));
    exec(QStringLiteral("DELETE FROM HT_YJS WHERE ObjID = 1"));
    // The lower-case name has to reach the same rule as HT_YJS. The 0 in place of a saved ID
    // stands for a deletion, so the contract is found by its parent ID alone.
    rollup(QStringLiteral("ht_yjs"), 1, 0, contracts);
    EXPECT_EQ(contract("SumJSMoney, SumWJSMoney, GCJSQK"), QStringLiteral("0|1000|"));
    // Contract 2 still has a settlement of 50, but the loop reset its sum to 0. It would read 50
    // if this roll-up had touched it.
    EXPECT_EQ(contract("SumJSMoney", 2), QStringLiteral("0")) << "another contract changed";
}

TEST_P(ContractRollups, CostIsEveryKindOfCostWhicheverWasSavedLast)
{
    // Contract 1 has costs of 60 + 40, products of 50 and fees of 10 + 20 + 30, together 210,
    // which leaves 1000 - 210 = 790 as profit. The 1000 belongs to contract 2.
    exec(QStringLiteral("INSERT INTO HT_COST (ID, ObjID, CBMoney) VALUES (1, 1, 60), (2, 1, 40), (3, 2, 1000)"));
    exec(QStringLiteral("INSERT INTO HT_PRODUCT (ID, ObjID, SumP) VALUES (1, 1, 50)"));
    exec(QStringLiteral("INSERT INTO HT_CBF (ID, ObjID, RGF, CLF, FBF) VALUES (1, 1, 10, 20, 30)"));
    for (const char *table : {"HT_CBF", "HT_COST", "HT_PRODUCT"}) {
        SCOPED_TRACE(table);
        // Whichever of the three tables was saved, the figures of all three have to come out, not
        // just those of the saved one.
        rollup(QString::fromUtf8(table), 1, 1, contracts);
        EXPECT_EQ(contract("SumRGF, SumCLF, SumFBF, SumCost, LR"), QStringLiteral("10|20|30|210|790"));
    }
    // Fee rows without amounts count 0.
    exec(QStringLiteral("UPDATE HT_CBF SET RGF = NULL, CLF = NULL, FBF = NULL"));
    rollup(QStringLiteral("HT_CBF"), 1, 1, contracts);
    // The fees drop out and 100 + 50 = 150 remains. A null left in the addition would have turned
    // the whole cost null.
    EXPECT_EQ(contract("SumRGF, SumCLF, SumFBF, SumCost"), QStringLiteral("0|0|0|150"));
}

TEST_P(ContractRollups, PlanItemsFollowTheirEntries)
{
    // Received and open amounts start at 9, a value no calculation here yields, so a row still
    // showing 9 was not touched.
    exec(QStringLiteral("INSERT INTO HT_SFJH (ID, ObjID, SFKName, YSMoney, YiShouMoney, WSFMoney) VALUES"
                        " (1, 1, '预付款', 300, 9, 9), (2, 1, '进度款', 500, 9, 9), (3, 2, '预付款', 100, 9, 9)"));
    // The entry with the highest ID of contract 1 has the oldest date, which tells the latest
    // entry by date from the last one inserted. Its name matches no plan item.
    exec(QStringLiteral("INSERT INTO HT_SFB (ID, ObjID, SFKName, YSMoney, SSMoney, SSDate, GCJSState) VALUES"
                        " (1, 1, '预付款', 300, 100, '2024-05-01', '已收一半'), (2, 1, '预付款', 300, 120, '2024-06-01', '收齐'),"
                        " (3, 1, '其他', 0, 7, '2024-04-01', '旧'), (4, 2, '预付款', 100, 100, '2024-06-01', '别的')"));
    rollup(QStringLiteral("HT_SFB"), 1, 2, QStringLiteral("SELECT * FROM HT_SFJH ORDER BY ID"));
    // The first item received 100 + 120 = 220 of 300. The second has no entry and is open in full,
    // and the item of contract 2 keeps its 9s despite having the same name as the first.
    EXPECT_EQ(rows(QStringLiteral("SELECT YiShouMoney, WSFMoney FROM HT_SFJH ORDER BY ID")),
              QStringLiteral("220|80\n0|500\n9|9"));
    // The contract also counts the entry without a plan item: 100 + 120 + 7 = 227, leaving 773
    // open, or 22.7 percent received.
    EXPECT_EQ(contract("GCJSState, SumYSFMoney, SumWSFMoney, PerYSF"), QStringLiteral("收齐|227|773|22.7"));

    // A plan item saved with a new amount passes it to its entries; without a form nothing changes.
    mdlControl::RollupFields form;
    form.Set(QStringLiteral("SFKName"), QStringLiteral("预付款"));
    // The field name is given in lower case and the amount with its unit, so the form has to find
    // names regardless of case and read 350 out of the text.
    form.Set(QStringLiteral("ysmoney"), QStringLiteral("350元"));
    rollup(QStringLiteral("HT_SFJH"), 1, 1, QStringLiteral("SELECT * FROM HT_SFB ORDER BY ID"), &form);
    // Only entries with the same contract and the same item name take the new amount; the other
    // item keeps 0 and contract 2 keeps 100.
    EXPECT_EQ(rows(QStringLiteral("SELECT YSMoney FROM HT_SFB ORDER BY ID")), QStringLiteral("350\n350\n0\n100"));
    // Gives every entry the same odd amount, so one distinct value of 1 afterwards means that no
    // row was written.
    exec(QStringLiteral("UPDATE HT_SFB SET YSMoney = 1"));
    rollup(QStringLiteral("HT_SFJH"), 1, 0, QStringLiteral("SELECT * FROM HT_SFB ORDER BY ID"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT YSMoney FROM HT_SFB")), QStringLiteral("1"));
}

TEST_P(ContractRollups, ReceiptsCountInWholeFenAndDeletingThemAllRestoresTheContract)
{
    // The plan items add up to 1199.99, not to the contract's 1000, so the contract's open amount
    // cannot be taken from theirs.
    exec(QStringLiteral("INSERT INTO HT_SFJH (ID, ObjID, SFKName, YSMoney, YiShouMoney, WSFMoney) VALUES"
                        " (1, 1, '预付款', 300, 0, 300), (2, 1, '尾款', 699.99, 0, 699.99), (3, 1, '质保金', 200, 0, 200)"));
    // Brings the contract to its computed state before any receipt exists, which is the state the
    // end of the steps is compared with.
    rollup(QStringLiteral("HTB"), 0, 1, contracts);
    const char *figures = "GCJSState, SumYSFMoney, SumWSFMoney, CurMonYSF, PerYSF";
    const QString plans = QStringLiteral("SELECT YiShouMoney, WSFMoney FROM HT_SFJH ORDER BY ID");
    const QString firstContract = contract(figures), firstPlans = rows(plans);
    ASSERT_EQ(firstContract, QStringLiteral("|0|1000|0|0"));

    struct Step
    {
        // The steps build on each other, as each works on the rows the earlier ones left, so their
        // order matters.
        const char *sql;
        const char *contract;
        const char *plans;
    };
    // 300 - 300.01 is -0.01 and 1000 - 1000.00 is 0, not what adding the doubles leaves.
    const Step steps[] = {
        {"INSERT INTO HT_SFB (ID, ObjID, SFKName, SSMoney, SSDate, GCJSState) VALUES (1, 1, '预付款', 300.01, '2025-01-05', '一期')",
         "一期|300.01|699.99|300.01|30.001", "300.01|-0.01\n0|699.99\n0|200"},
        {"INSERT INTO HT_SFB (ID, ObjID, SFKName, SSMoney, SSDate, GCJSState) VALUES (2, 1, '尾款', 300, '2025-01-08', '二期')",
         "二期|600.01|399.99|600.01|60.001", "300.01|-0.01\n300|399.99\n0|200"},
        {"INSERT INTO HT_SFB (ID, ObjID, SFKName, SSMoney, SSDate, GCJSState) VALUES (3, 1, '尾款', 399.99, '2025-01-10', '收齐')",
         "收齐|1000|0|1000|100", "300.01|-0.01\n699.99|0\n0|200"},
        {"DELETE FROM HT_SFB WHERE ID = 3", "二期|600.01|399.99|600.01|60.001", "300.01|-0.01\n300|399.99\n0|200"},
        {"DELETE FROM HT_SFB WHERE ID = 1", "二期|300|700|300|30", "0|300\n300|399.99\n0|200"},
        {"DELETE FROM HT_SFB WHERE ID = 2", "|0|1000|0|0", "0|300\n0|699.99\n0|200"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.sql);
        exec(QString::fromUtf8(step.sql));
        const bool deleted = QByteArray(step.sql).startsWith("DELETE");
        // Inserts pass 1 whatever the new row's ID is, and deletions pass 0. The figures have to
        // come from all rows of the contract either way.
        rollup(QStringLiteral("HT_SFB"), 1, deleted ? 0 : 1, contracts);
        // After the first receipt, 1000 - 300.01 leaves 699.99 open and 30.001 percent is
        // received. The receipts all fall in one month, so the month's figure equals the sum.
        EXPECT_EQ(contract(figures), QString::fromUtf8(step.contract));
        // Receipts go to the plan item of the same name only, and an overpaid item shows a
        // negative open amount instead of stopping at 0.
        EXPECT_EQ(rows(plans), QString::fromUtf8(step.plans));
        if (QByteArray(step.contract).startsWith("收齐")) {
            // Compared in SQL, since a tiny remainder stored in place of 0 could be lost when the
            // value is turned into text.
            EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM HTB WHERE ID = 1 AND SumWSFMoney = 0 AND SumYSFMoney = 1000")),
                      QStringLiteral("1"))
                << "the open amount is not stored as exactly 0";
            EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM HT_SFJH WHERE ID = 2 AND WSFMoney = 0")), QStringLiteral("1"));
        }
    }
    // Comparing with the snapshot shows that nothing is left over from the six steps.
    EXPECT_EQ(contract(figures), firstContract) << "every receipt deleted";
    EXPECT_EQ(rows(plans), firstPlans);

    // A plan item raised from 200 to 250 is open for 250 at once; one named by an entry keeps what
    // it received.
    exec(QStringLiteral("INSERT INTO HT_SFB (ID, ObjID, SFKName, SSMoney, SSDate) VALUES (4, 1, '质保金', 0.1, '2025-01-11'),"
                        " (5, 1, '质保金', 0.2, '2025-01-12')"));
    // The receipts 0.1 and 0.2 add up to slightly more than 0.3 as doubles, so the received amount
    // checked below is exact only when counted in fen.
    rollup(QStringLiteral("HT_SFB"), 1, 5, contracts);
    const struct
    {
        const char *typed;
        const char *open;
    } raises[] = {{"250", "0.3|249.7"}, {"250.4", "0.3|250.1"}, {"200", "0.3|199.7"}};
    for (const auto &raise : raises) {
        SCOPED_TRACE(raise.typed);
        // Row and form get the same amount, so stored plan and typed plan agree when the roll-up
        // runs.
        exec(QStringLiteral("UPDATE HT_SFJH SET YSMoney = ? WHERE ID = 3"), {QString::fromUtf8(raise.typed).toDouble()});
        mdlControl::RollupFields form;
        form.Set(QStringLiteral("SFKName"), QStringLiteral("质保金"));
        form.Set(QStringLiteral("YSMoney"), QString::fromUtf8(raise.typed));
        rollup(QStringLiteral("HT_SFJH"), 1, 3, plans, &form);
        // The received 0.3 stays while the plan moves: 250 - 0.3 = 249.7, 250.4 - 0.3 = 250.1, and
        // back at 200 it is 199.7.
        EXPECT_EQ(row(QStringLiteral("SELECT YiShouMoney, WSFMoney FROM HT_SFJH WHERE ID = 3")), QString::fromUtf8(raise.open));
    }
    // The receipts go without a roll-up of their own, so the plan item still stores 0.3 as
    // received.
    exec(QStringLiteral("DELETE FROM HT_SFB WHERE ID IN (4, 5)"));
    exec(QStringLiteral("UPDATE HT_SFJH SET YSMoney = 250 WHERE ID = 3"));
    mdlControl::RollupFields form;
    form.Set(QStringLiteral("SFKName"), QStringLiteral("质保金"));
    form.Set(QStringLiteral("YSMoney"), QStringLiteral("250"));
    rollup(QStringLiteral("HT_SFJH"), 1, 3, plans, &form);
    // Received is counted again from the entries and not carried over from the item, so it falls
    // to 0 and the full 250 is open.
    EXPECT_EQ(row(QStringLiteral("SELECT YiShouMoney, WSFMoney FROM HT_SFJH WHERE ID = 3")), QStringLiteral("0|250"));
}

TEST_P(ContractRollups, MaterialSupplyKeepsItsFiguresWhenNoRowIsLeft)
{
    // The row with the lower ID has the later date, so taking the kind from the last inserted row
    // would give the wrong one.
    exec(QStringLiteral("INSERT INTO HT_CLGY (ID, ObjID, CLDate, CLGY, SumP) VALUES (1, 1, '2024-05-01', '甲供', 30),"
                        " (2, 1, '2024-03-01', '自购', 20)"));
    rollup(QStringLiteral("HT_CLGY"), 1, 1, contracts);
    EXPECT_EQ(contract("CLGY, SumCLCB"), QStringLiteral("甲供|50"));
    // The rows stay but have nothing to add up. Unlike the fees of the cost test, which then count
    // as 0, this total keeps its earlier value.
    exec(QStringLiteral("UPDATE HT_CLGY SET SumP = NULL"));
    rollup(QStringLiteral("HT_CLGY"), 1, 1, contracts);
    EXPECT_EQ(contract("CLGY, SumCLCB"), QStringLiteral("甲供|50")) << "empty amounts keep the total";
    exec(QStringLiteral("DELETE FROM HT_CLGY"));
    // Unlike settlements and receipts, which fall back to 0 when their last row is deleted, the
    // supply figures stay.
    rollup(QStringLiteral("HT_CLGY"), 1, 0, contracts);
    EXPECT_EQ(contract("CLGY, SumCLCB"), QStringLiteral("甲供|50"));
}

TEST_P(ContractRollups, PeriodSettlementsCarryTheirTotalsForward)
{
    exec(QStringLiteral("INSERT INTO HT_SB (ID, Code, TotalPrice) VALUES (1, 'SB1', 0), (2, 'SB2', 0)"));
    // The values 1, 2, 3 and 4 are the same for each settlement, so those running totals grow by a
    // fixed step and a mixed-up column shows at once.
    const auto settle = [this](int id, int item, double amount, double money, double sumJS) {
        exec(QStringLiteral("INSERT INTO HT_SBJS (ID, ObjID, BQAmount, BQSumP, CQAmount1, CQJE1, JCF, SYKK, SumJS)"
                            " VALUES (?, ?, ?, ?, 1, 2, 3, 4, ?)"),
             {id, item, amount, money, sumJS});
    };
    const QString watch = QStringLiteral("SELECT * FROM HT_SBJS ORDER BY ID");
    // The SQ columns are the totals before a settlement and the QM columns those after it, so each
    // row's opening figures have to repeat the closing ones of the row above.
    const QString totals = QStringLiteral("SELECT SQAmount, SQSumP, SQAmount1, SQSumP1, SQJCF, SQSYKK, SQSumJS, QMAmount,"
                                          " QMSumP, QMAmount1, QMSumP1, QMAmount2, QMJCF, QMSYKK, QMSumJS FROM HT_SBJS"
                                          " WHERE ObjID = 1 ORDER BY ID");
    settle(1, 1, 10, 100, 110);
    rollup(QStringLiteral("HT_SBJS"), 1, 1, watch);
    settle(2, 1, 20, 200, 220);
    rollup(QStringLiteral("HT_SBJS"), 1, 2, watch);
    // A settlement of another item comes in between, which must not enter the totals of item 1
    // although its ID is higher than that of the next one.
    settle(9, 2, 99, 999, 999);
    rollup(QStringLiteral("HT_SBJS"), 2, 9, watch);
    settle(3, 1, 30, 300, 330);
    rollup(QStringLiteral("HT_SBJS"), 1, 3, watch);
    // In the third row 30 is brought forward and 30 added, giving 60, and 330 + 330 gives 660.
    // QMAmount2 stays 0 because its source column is never filled here.
    EXPECT_EQ(rows(totals), QStringLiteral("0|0|0|0|0|0|0|10|100|1|2|0|3|4|110\n"
                                           "10|100|1|2|3|4|110|30|300|2|4|0|6|8|330\n"
                                           "30|300|2|4|6|8|330|60|600|3|6|0|9|12|660"));
    // The item's total is the closing QMSumJS of its last settlement.
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalPrice FROM HT_SB ORDER BY ID")), QStringLiteral("660\n999"));

    // Editing the first settlement moves the totals of the later ones.
    exec(QStringLiteral("UPDATE HT_SBJS SET BQAmount = 15, SumJS = 115 WHERE ID = 1"));
    // Only the first settlement is named as saved, yet the change of 5 has to run through both
    // later rows: closing amounts 15, 35, 65 and sums 115, 335, 665.
    rollup(QStringLiteral("HT_SBJS"), 1, 1, watch);
    EXPECT_EQ(rows(QStringLiteral("SELECT SQAmount, QMAmount, SQSumJS, QMSumJS FROM HT_SBJS WHERE ObjID = 1 ORDER BY ID")),
              QStringLiteral("0|15|0|115\n15|35|115|335\n35|65|335|665"));
    // A deletion recomputes every settlement of the item.
    exec(QStringLiteral("DELETE FROM HT_SBJS WHERE ID = 2"));
    rollup(QStringLiteral("HT_SBJS"), 1, 0, watch);
    // The third settlement now follows the first directly: 15 + 30 = 45 and 115 + 330 = 445.
    EXPECT_EQ(rows(QStringLiteral("SELECT SQAmount, QMAmount, SQSumJS, QMSumJS FROM HT_SBJS WHERE ObjID = 1 ORDER BY ID")),
              QStringLiteral("0|15|0|115\n15|45|115|445"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalPrice FROM HT_SB ORDER BY ID")), QStringLiteral("445\n999"));
}

// The money of period settlements is carried forward in whole fen: amounts that drift when added
// as doubles come out exact, in the closing totals of the last settlement and in the item's total.
TEST_P(ContractRollups, PeriodSettlementMoneyIsCarriedInWholeFen)
{
    // One settlement is stored for each amount, and the same amount goes into six money columns,
    // so one expected total serves them all.
    struct Case
    {
        std::vector<double> amounts;
        double total;
        const char *shown;
    };
    // A thousand times 0.10 is 10000 fen, exactly 100, while adding the doubles ends slightly off.
    // The others cover a negative total, 0.1 + 0.2, and a sum that must be exactly 0.
    const Case cases[] = {{std::vector<double>(1000, 0.10), 100, "100"},
                          {{300, -300.01}, -0.01, "-0.01"},
                          {{0.1, 0.2}, 0.3, "0.3"},
                          {{1000, -300.01, -300, -399.99}, 0, "0"}};
    exec(QStringLiteral("INSERT INTO HT_SB (ID, Code, TotalPrice) VALUES (1, 'SB1', 0)"));
    const char *money[] = {"QMSumP", "QMSumP1", "QMSumP2", "QMJCF", "QMSYKK", "QMSumJS"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case starts with no settlements, so its IDs can begin at 1 again.
        exec(QStringLiteral("DELETE FROM HT_SBJS"));
        int id = 0;
        // All rows are stored before any roll-up, so one call has to carry the totals through the
        // whole chain. Afterwards id is the ID of the last settlement.
        for (const double a : c.amounts)
            exec(QStringLiteral("INSERT INTO HT_SBJS (ID, ObjID, BQAmount, BQSumP, CQJE1, CQJE2, JCF, SYKK, SumJS)"
                                " VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?)"),
                 {++id, a, a, a, a, a, a});
        rollup(QStringLiteral("HT_SBJS"), 1, 0, QStringLiteral("SELECT * FROM HT_SBJS ORDER BY ID"));
        for (const char *column : money) {
            SCOPED_TRACE(column);
            // The equality is tested on the stored value, so a remainder too small to show in text
            // still fails. The message then prints what was stored.
            EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM HT_SBJS WHERE ID = ? AND %1 = ?").arg(QLatin1String(column)),
                          {id, c.total}),
                      QStringLiteral("1"))
                << row(QStringLiteral("SELECT %1 FROM HT_SBJS WHERE ID = ?").arg(QLatin1String(column)), {id}).toStdString();
        }
        // The item's total has to be just as exact, so it is tested as a stored number here and as
        // text below.
        EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM HT_SB WHERE ID = 1 AND TotalPrice = ?"), {c.total}),
                  QStringLiteral("1"));
        EXPECT_EQ(row(QStringLiteral("SELECT TotalPrice FROM HT_SB WHERE ID = 1")), QString::fromUtf8(c.shown));
        // The opening totals of the last settlement are what came before it, the quantity added as stored.
        EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM HT_SBJS WHERE ID = ? AND SQSumJS = ? AND SQAmount = ?"),
                      {id, double(std::llround(c.total * 100) - std::llround(c.amounts.back() * 100)) / 100, double(id - 1)}),
                  QStringLiteral("1"));
    }
}

TEST_P(ContractRollups, ProgressAndReceiptWindowsRunFromMidnightToTheEndOfToday)
{
    // The clock stands at 2025-01-15 10:00.
    exec(QStringLiteral("INSERT INTO HT_JDGL (ID, ObjID, JDDate, SDate, EDate, GCState, CurExec, PerExec, CurCont, LJCont,"
                        " JDMemo) VALUES"
                        " (1, 1, '2024-12-31 23:59:59', '2024-11-01', NULL, '施工', 1, 10, 1, 1, '开工'),"
                        " (2, 1, '2025-01-01 00:00:00', '2024-12-01', NULL, '施工', 10, 20, 2, 3, '二'),"
                        " (3, 1, '2025-01-15 18:00:00', NULL, '2025-01-15', '竣工', 100, 90, 3, 6, '三'),"
                        " (4, 1, '2025-01-16 00:00:00', NULL, NULL, '验收', 1000, 100, 4, 10, '四'),"
                        " (5, 2, '2025-01-02', NULL, NULL, '施工', 20000, 0, 0, 0, '')"));
    // The three receipts lie in the year before, at the first moment of the month and at the first
    // moment of tomorrow, so each end of the window is tested.
    exec(QStringLiteral("INSERT INTO HT_SFB (ID, ObjID, SSMoney, SSDate) VALUES (1, 1, 5, '2024-01-01 00:00:00'),"
                        " (2, 1, 50, '2025-01-01 00:00:00'), (3, 1, 500, '2025-01-16 00:00:00')"));
    rollup(QStringLiteral("HT_JDGL"), 1, 4, contracts);
    // The sum takes all four entries, 1 + 10 + 100 + 1000. Month and year take 10 + 100: the entry
    // one second before the new year and the one at tomorrow's midnight are out, while 18:00 today
    // counts although it is later than the clock.
    EXPECT_EQ(contract("SumExec, CurMonExec, CurYearExec"), QStringLiteral("1111|110|110"));
    // The latest entry gives state and amounts; the completion date only from a "竣工" entry; the
    // start and memo from the earliest start.
    EXPECT_EQ(contract("PerExec, GCState, CurCont, CurExec, SumCont, WGDate, KGDate, JDMemo"),
              QStringLiteral("100|验收|4|1000|10||2024-11-01|开工"));
    exec(QStringLiteral("DELETE FROM HT_JDGL WHERE ID = 4"));
    rollup(QStringLiteral("HT_JDGL"), 1, 0, contracts);
    // With the fourth entry gone the "竣工" entry is the latest, so its end date becomes the
    // completion date that was empty before.
    EXPECT_EQ(contract("GCState, CurExec, WGDate"), QStringLiteral("竣工|100|2025-01-15"));

    rollup(QStringLiteral("HT_SFB"), 1, 2, contracts);
    // All receipts count for the sum, 5 + 50 + 500 = 555, which leaves 445 of 1000 open. Only the
    // 50 lies inside the month and the year.
    EXPECT_EQ(contract("SumYSFMoney, SumWSFMoney, CurMonYSF, CurYearYSF, PerYSF"), QStringLiteral("555|445|50|50|55.5"));

    // The project's sums in ten-thousands over its two contracts; its year plan gives the share.
    exec(QStringLiteral("UPDATE HTB SET SumExec = 30000, CurYearExec = 30000 WHERE ID = 2"));
    // No row of this table exists here; contract 1 as the parent is enough to find the project
    // whose sums are renewed.
    rollup(QStringLiteral("HT_FPGL"), 1, 7, QStringLiteral("SELECT * FROM HT_XMB ORDER BY ID"));
    // Contract 1 stands at 111 after the deletion, so 30111 becomes 3.0111. The year's 110 + 30000
    // becomes 3.011, which is 30.11 percent of the planned 10.
    EXPECT_EQ(row(QStringLiteral("SELECT SumExec, YearSJExec, SumYSF, PerYearExec, PerYearTZ FROM HT_XMB WHERE ID = 1")),
              QStringLiteral("3.0111|3.011|0.0555|30.11|0"));
}

TEST_P(ContractRollups, ProjectSumsAndProjectFields)
{
    exec(QStringLiteral("UPDATE HTB SET SumExec = 20000 WHERE ID = 1"));
    exec(QStringLiteral("UPDATE HTB SET SumExec = 30000 WHERE ID = 2"));
    // The quote in the name must arrive in the contracts unchanged. The sums and shares are
    // planted so that a recomputed value can be told from one that was kept.
    exec(QStringLiteral("UPDATE HT_XMB SET Name = 'A''B', HTCust1 = '甲方', XMVal2 = 7, SumExec = 9, PerYearExec = 42,"
                        " PerYearTZ = 43 WHERE ID = 1"));
    exec(QStringLiteral("UPDATE HT_XMB SET SumExec = 9, MonthExec = 9, PerYearExec = 44 WHERE ID = 2"));
    const QString watch = QStringLiteral("SELECT * FROM HT_XMB ORDER BY ID");
    rollup(QStringLiteral("HT_XMB"), 0, 1, watch);
    // Both contracts of project 1 take over the fields, while contract 3 has no project and stays
    // empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT XMName, HTCust1, XMVal2 FROM HTB ORDER BY ID")),
              QStringLiteral("A'B|甲方|7\nA'B|甲方|7\n||0"));
    // 20000 + 30000 gives 5 in ten-thousands. The execution share becomes 0 because a plan of 10
    // exists and nothing was done this year; the other plan is 0, so its 43 stays.
    EXPECT_EQ(row(QStringLiteral("SELECT SumExec, PerYearExec, PerYearTZ FROM HT_XMB WHERE ID = 1")),
              QStringLiteral("5|0|43"));
    // A project without contracts: sums 0, no plan keeps its share.
    rollup(QStringLiteral("HT_XMB"), 0, 2, watch);
    // The planted 9s give way to 0, so sums over no contracts are written as 0 and not skipped.
    // The plan is 0, so the share of 44 stays.
    EXPECT_EQ(row(QStringLiteral("SELECT SumExec, MonthExec, MonthYSF, YearSJExec, YearSJTZ, SumYSF, PerYearExec FROM HT_XMB"
                                 " WHERE ID = 2")),
              QStringLiteral("0|0|0|0|0|0|44"));
    // Nothing saved (a deletion from a list tab) writes no empty name.
    rollup(QStringLiteral("HT_XMB"), 0, 0, contracts);
    EXPECT_EQ(contract("XMName"), QStringLiteral("A'B"));
}

TEST_P(ContractRollups, ReceiptsPaymentRequestsAndProfit)
{
    // The approved sum of 0.05 is above 0 but below 0.1, which is where the profit rule and the
    // settlement rule pick different sums.
    exec(QStringLiteral("UPDATE HTB SET AuthMoney = 0.05, TotalPrice = 1000, FBF = 200, CLF = 0, SumCost = 0.02,"
                        " PerYFCLF = 33 WHERE ID = 1"));
    exec(QStringLiteral("INSERT INTO HT_SKB (ID, ObjID, SSMoney) VALUES (1, 1, 0.01), (2, 2, 99)"));
    exec(QStringLiteral("INSERT INTO HT_FKB (ID, ObjID, FKFBF, FKCLF, FKMoneySQ, FKMoneySJ, FlagE, AuthStatus) VALUES"
                        " (1, 1, 40, 10, 60, 0, 1, '办理审结'),"  // executed and approved
                        " (2, 1, 100, 100, 250, 0, 0, '办理审结'),"  // approved, not executed
                        " (3, 1, 500, 500, 999, 0, 1, '审批中')"));  // executed, not approved
    rollup(QStringLiteral("HT_FKB"), 1, 1, contracts);
    // Open is 0.05 - 0.01 = 0.04. Requested counts the approved requests, 60 + 250, and paid only
    // the executed one among them, 40 + 10. Then 200 - 40 leaves 160 and 0 - 10 gives -10; 40 of
    // 200 is 20 percent, and with a CLF of 0 the old 33 stays.
    EXPECT_EQ(contract("SumYSMoney, SumWSMoney, SumFKMoneySQ, SumFKMoneySJ, SumYFFBF, SumYFCLF, SumWFFBF, SumWFCLF,"
                       " PerYFFBF, PerYFCLF"),
              QStringLiteral("0.01|0.04|310|50|40|10|160|-10|20|33"));
    // The roll-up also writes the paid amount back to the requests: 40 + 10 for the executed and
    // approved one, 0 for the other two.
    EXPECT_EQ(rows(QStringLiteral("SELECT FKMoneySJ FROM HT_FKB ORDER BY ID")), QStringLiteral("50\n0\n0"));
    // Profit against the approved sum above 0, margin in percent of it.
    const QString profit = contract("LR, LRL");
    const QStringList parts = profit.split(u'|');
    ASSERT_EQ(parts.size(), 2) << profit.toStdString();
    // A tolerance is used because 0.05 - 0.02 is not exactly 0.03 as a double; the margin is 0.03
    // of 0.05, or 60 percent.
    EXPECT_NEAR(parts[0].toDouble(), 0.03, 1e-12);
    EXPECT_NEAR(parts[1].toDouble(), 60, 1e-9);
    // The receipt figures of the same contract use the contract sum.
    exec(QStringLiteral("INSERT INTO HT_SFB (ID, ObjID, SSMoney, SSDate) VALUES (1, 1, 100, '2024-01-01')"));
    rollup(QStringLiteral("HT_SFB"), 1, 1, contracts);
    // Here 0.05 is below the limit of 0.1, so 1000 is the base: 900 open and 10 percent received.
    EXPECT_EQ(contract("SumWSFMoney, PerYSF"), QStringLiteral("900|10"));
    // Both sums 0: the loss is the cost and the margin 0.
    exec(QStringLiteral("UPDATE HTB SET AuthMoney = 0, TotalPrice = 0, SumCost = 25 WHERE ID = 1"));
    rollup(QStringLiteral("HT_SKB"), 1, 1, contracts);
    // A margin against a sum of 0 would divide by zero, so 0 is expected for it while the profit
    // still shows the cost as a loss.
    EXPECT_EQ(contract("LR, LRL"), QStringLiteral("-25|0"));
}

TEST_P(ContractRollups, AnExecutedPaymentRequestRecomputesItsContract)
{
    exec(QStringLiteral("UPDATE HTB SET FBF = 100 WHERE ID = 1"));
    exec(QStringLiteral("INSERT INTO HT_FKB (ID, ObjID, FKFBF, FKCLF, FKMoneySQ, FlagE, AuthStatus) VALUES"
                        " (1, 1, 25, 5, 30, 1, '办理审结')"));
    QString error;
    {
        // The function is called directly inside a transaction held by the caller. Its writes are
        // read only after the commit.
        Transaction execution(data());
        ASSERT_TRUE(mdlControl::UpdateHTLR(data(), 1, QStringLiteral("ht_fkb"), 1, &error)) << error.toStdString();
        ASSERT_TRUE(execution.Commit());
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT FKMoneySJ FROM HT_FKB")), QStringLiteral("30"));
    // Of the 100 planned, 25 is paid, so 75 is open and 25 percent done. Without costs the profit
    // is the whole contract sum of 1000.
    EXPECT_EQ(contract("SumFKMoneySJ, SumWFFBF, PerYFFBF, LR"), QStringLiteral("30|75|25|1000"));
}

TEST_P(ContractRollups, CopiedStatesListsAndSigners)
{
    // The codes are stored out of order to show that the list is sorted, and the A of contract 2
    // must not appear a second time.
    exec(QStringLiteral("INSERT INTO HT_ZLZW (ID, ObjID, ZLCode) VALUES (1, 1, 'B'), (2, 1, 'A'), (3, 1, 'C'), (4, 2, 'A')"));
    exec(QStringLiteral("INSERT INTO HT_SCS (ID, ObjID, EmpMan1) VALUES (1, 1, 'A')"));
    // The newer entry has the lower ID, so its values win by date and not by order of insertion.
    exec(QStringLiteral("INSERT INTO HT_JSGL (ID, ObjID, BookinDate, CusVal1, CusVal2) VALUES"
                        " (1, 1, '2024-05-01', '新', '值'), (2, 1, '2024-01-01', '旧', NULL)"));
    // The second row has no date and must not replace the date of the first.
    exec(QStringLiteral("INSERT INTO HT_CBG (ID, ObjID, BGDate) VALUES (1, 1, '2024-05-01'), (2, 1, NULL)"));
    exec(QStringLiteral("INSERT INTO HT_GD (ID, ObjID, GDCode, GDDate) VALUES (1, 1, 'GD9', '2024-06-01 08:30:00')"));
    struct Case
    {
        const char *table;
        const char *columns;
        const char *expected;
    };
    // Only one signer is filled in, yet the list keeps its empty places, so a name's position
    // still tells which signer it is. The last case shows that the time of day is copied too.
    const Case cases[] = {
        {"HT_ZLZW", "ZLList", "A,B,C"},
        {"ht_scs", "AuthManList", "A||||||"},
        {"HT_JSGL", "CusVal1, CusVal2", "新|值"},
        {"HT_CBG", "BGDate", "2024-05-01"},
        {"HT_GD", "GDCode, GDDate", "GD9|2024-06-01 08:30:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        rollup(QString::fromUtf8(c.table), 1, 1, contracts);
        EXPECT_EQ(contract(c.columns), QString::fromUtf8(c.expected));
    }
    // With every row gone the copies stay.
    for (const char *table : {"HT_ZLZW", "HT_SCS", "HT_JSGL", "HT_CBG", "HT_GD"}) {
        exec(QStringLiteral("DELETE FROM %1 WHERE ObjID = 1").arg(QLatin1String(table)));
        // With the rows gone, a roll-up that copied without checking for a row would blank the
        // contract's fields.
        rollup(QString::fromUtf8(table), 1, 0, contracts);
    }
    // Seven bars follow the A: six belong to the signer list itself and one separates the columns.
    EXPECT_EQ(contract("ZLList, AuthManList, CusVal1, BGDate, GDCode"), QStringLiteral("A,B,C|A|||||||新|2024-05-01|GD9"));
}

TEST_P(ContractRollups, CompletionNeedsSevenApprovedSettlements)
{
    // Six settlements are approved and the seventh is sent back, so there are enough rows but one
    // approval too few.
    for (int i = 1; i <= 7; ++i)
        exec(QStringLiteral("INSERT INTO HT_XMJS (ID, ObjID, AuthResult) VALUES (?, 1, ?)"),
             {i, i < 7 ? QStringLiteral("通过") : QStringLiteral("退回")});
    rollup(QStringLiteral("HT_XMJS"), 1, 7, contracts);
    EXPECT_EQ(contract("WGState"), QStringLiteral(""));
    exec(QStringLiteral("UPDATE HT_XMJS SET AuthResult = '通过' WHERE ID = 7"));
    rollup(QStringLiteral("HT_XMJS"), 1, 7, contracts);
    // The state appears only once the seventh approval is stored, although the roll-up call is the
    // same as before.
    EXPECT_EQ(contract("WGState"), QStringLiteral("完工"));
}

TEST_P(ContractRollups, SealsAreLentAndReturnedByTheirMovements)
{
    // S01 is the seal being moved. S02 is already lent out, and the third has an empty code, so a
    // movement without a code would hit it if codes were compared unchecked.
    exec(QStringLiteral("INSERT INTO HT_YZB (ID, Code, YZState, ProjName, DepartMent) VALUES (1, 'S01', '正常', '', ''),"
                        " (2, 'S02', '借出', '旧工程', '旧部门'), (3, '', '借出', 'x', 'y')"));
    struct Case
    {
        const char *direction;
        const char *state; // null: the form has no such field
        const char *expected;
    };
    const Case cases[] = {
        {"出库", "已完成", "借出|一号工程|工程部|2025-01-10|李四"},
        {"出库", "审批中", "借出|一号工程|工程部|2025-01-10|李四"},
        {"出库", nullptr, "借出|一号工程|工程部|2025-01-10|李四"},
        {"入库", "已完成", "正常|||2025-01-10|李四"},
    };
    const QString seals = QStringLiteral("SELECT * FROM HT_YZB ORDER BY ID");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.direction) + (c.state ? c.state : "-"));
        // A new form for each case, so a JCState set by the case before cannot remain in the one
        // that leaves it out.
        mdlControl::RollupFields form;
        form.Set(QStringLiteral("ZCIOType"), QString::fromUtf8(c.direction));
        form.Set(QStringLiteral("YZCode"), QStringLiteral("S01"));
        form.Set(QStringLiteral("DepartMent"), QStringLiteral("工程部"));
        if (c.state)
            form.Set(QStringLiteral("JCState"), QString::fromUtf8(c.state));
        form.Set(QStringLiteral("JCDate"), QStringLiteral("2025-01-10"));
        form.Set(QStringLiteral("LYMan"), QStringLiteral("李四"));
        form.Set(QStringLiteral("ProjName"), QStringLiteral("一号工程"));
        rollup(QStringLiteral("HT_FJ_YZSP"), 0, 5, seals, &form);
        // Lending sets state, project and department whatever the approval state is, even without
        // that field. The return, run on the seal just lent, empties project and department but
        // still writes date and person.
        EXPECT_EQ(row(QStringLiteral("SELECT YZState, ProjName, DepartMent, JCDate, LYMan FROM HT_YZB WHERE ID = 1")),
                  QString::fromUtf8(c.expected));
    }
    // Without a form, or without a seal code, no seal changes.
    const QString before = rows(seals);
    rollup(QStringLiteral("HT_FJ_YZSP"), 0, 0, seals);
    mdlControl::RollupFields noCode;
    noCode.Set(QStringLiteral("ZCIOType"), QStringLiteral("入库"));
    // An unguarded return would match the seal with the empty code and turn its "借出" into "正常".
    rollup(QStringLiteral("HT_FJ_YZSP"), 0, 5, seals, &noCode);
    // All columns of all seals are compared, so a change to any of the three would show.
    EXPECT_EQ(rows(seals), before);
}

} // namespace

INSTANTIATE_ENGINES(ContractRollups);
