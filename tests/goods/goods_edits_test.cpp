/*
 * Runs the writes of the goods window against a test database and reads back each table they
 * touch. usedGoods() spreads goods A over bill lines, a bill of materials, a price entry and stock
 * rows, so that a change of code has rows to carry along and a deletion has something to stop it.
 * edited() opens a goods row and sets new values in the record set, which SaveMtlRecord then
 * stores. The tests with two workstations rely on the row's Version: a write has to bring the
 * version that is stored now, and the refusal names whoever was in gstrUserName at the save that
 * came first.
 */
#include "goods/goods_edits.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "goods/goods_fixture.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/sys/feedback.h"
#include "testkit/refuse_writes.h"

#include <functional>
#include <memory>

class GoodsEdits : public GoodsTest
{
protected:
    // Goods A in two warehouses, on a line of an executed and of an open stock bill, as a
    // component of P's bill of materials, with a price entry and a stock limit.
    void usedGoods()
    {
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1), (2, '分仓', 2)"));
        addGoods(1, QStringLiteral("A"), {{QStringLiteral("XHType"), QStringLiteral("旧型号")}});
        addGoods(2, QStringLiteral("P"));
        addStockBill(1, QStringLiteral("RK-1"), 21, QStringLiteral("供应商"));
        addStockBill(2, QStringLiteral("RK-2"), 21, QStringLiteral("供应商"));
        // Makes bill 1 the executed one and leaves bill 2 open; a change of code has to reach the
        // lines of both.
        exec(QStringLiteral("UPDATE JXC_IOCK SET FlagE = 1 WHERE ID = 1"));
        addStockLine(1, QStringLiteral("RK-1"), QStringLiteral("A"), 1, 10);
        // The quantities on the two lines, 10 and 4, equal the stock rows inserted below, so the
        // expected stock is the same whether it is carried over or recounted.
        addStockLine(2, QStringLiteral("RK-2"), QStringLiteral("A"), 1, 4, {{QStringLiteral("CKName"), QStringLiteral("分仓")}});
        insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ParentCode"), QStringLiteral("P")},
                                          {QStringLiteral("Code"), QStringLiteral("A")}, {QStringLiteral("Amount"), 2}});
        insert(QStringLiteral("Pub_CJPrice"), {{QStringLiteral("ID"), 1}, {QStringLiteral("Code"), QStringLiteral("A")},
                                               {QStringLiteral("SalePrice"), 9}});
        // This warehouse has only an upper limit and the other only a lower one, so a limit that
        // is lost, swapped or given to the wrong warehouse shows up.
        insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("总仓")}, {QStringLiteral("CLCode"), QStringLiteral("A")},
                                             {QStringLiteral("Amount"), 10}, {QStringLiteral("UpAmount"), 50}});
        insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("分仓")}, {QStringLiteral("CLCode"), QStringLiteral("A")},
                                             {QStringLiteral("Amount"), 4}, {QStringLiteral("DownAmount"), 1}});
    }

    // Opens goods `id` for editing and sets its code.
    std::unique_ptr<Recordset> edited(int id, const QString &code)
    {
        // The form's row and the save run on the program's connection, as in the window.
        auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {id});
        // A fatal ASSERT can only be used in a function returning void, so this has to be an
        // EXPECT.
        EXPECT_TRUE(rs && rs->RecordCount() == 1);
        rs->MoveFirst();
        rs->SetValue(QStringLiteral("Code"), code);
        // The model changes along with the code, so a test can see that bill lines take over the
        // goods' other fields too.
        rs->SetValue(QStringLiteral("XHType"), QStringLiteral("新型号"));
        return rs;
    }

    // Created with the fixture and destroyed with it, so it is in place during SetUp as well as in
    // the test body.
    ui::QuietFeedback quiet;
};

INSTANTIATE_ENGINES(GoodsEdits);

TEST_P(GoodsEdits, CodeChangeCarriesEveryRowAndTheStockWithItsLimits)
{
    usedGoods();
    auto rs = edited(1, QStringLiteral("B"));
    QString message;
    // The record set already holds the new code B, so the old one is passed separately; it is what
    // the rows in the other tables are found by.
    ASSERT_TRUE(mdlMtl::SaveMtlRecord(*gDbData, *rs, QStringLiteral("A"), message)) << message.toStdString();
    // Both lines carry the new code and the new model, the one on the executed bill included.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE CLCode = 'B' AND XHType = '新型号'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE CLCode = 'A'")), 0);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM SC_BOM WHERE ID = 1")), QStringLiteral("B"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM Pub_CJPrice WHERE ID = 1")), QStringLiteral("B"));
    // Expected stock per warehouse after the change. The limits stay with their own warehouse, and
    // a limit that was not set reads as 0.
    struct Case { const char *warehouse; double amount, up, down; } cases[] = {{"总仓", 10, 50, 0}, {"分仓", 4, 0, 1}};
    for (const Case &c : cases) {
        const auto s = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_CKCJB WHERE CLCode = 'B' AND CKName = ?"),
                                          {QString::fromUtf8(c.warehouse)});
        ASSERT_TRUE(s && s->RecordCount() == 1) << c.warehouse;
        s->MoveFirst();
        EXPECT_DOUBLE_EQ(s->Number(QStringLiteral("Amount")), c.amount) << c.warehouse;
        EXPECT_DOUBLE_EQ(s->Number(QStringLiteral("UpAmount")), c.up) << c.warehouse;
        EXPECT_DOUBLE_EQ(s->Number(QStringLiteral("DownAmount")), c.down) << c.warehouse;
    }
    // Stock rows left at the old code would count the same goods twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB WHERE CLCode = 'A'")), 0);
}

// A change of code is logged in its own transaction: with the log on one row saying what the old
// code became, with it off none, and a log that cannot be written leaves the goods at its old code.
TEST_P(GoodsEdits, ACodeChangeIsLoggedWithTheChange)
{
    usedGoods();
    const int autoLog = glngAutoLog;
    struct Case {
        int log;
        bool refuse;
        bool saved;
        // Traced through: A becomes N1 and is logged, N1 becomes N2 without a log row, and the
        // step to N3 is refused, which leaves the goods at N2.
        int rows;
    } cases[] = {{1, false, true, 1}, {0, false, true, 0}, {1, true, false, 0}};
    int n = 0;
    for (const Case &c : cases) {
        glngAutoLog = c.log;
        // The refusal is not lifted again inside the loop, so this case has to stay last: a later
        // one with the log on would fail too.
        if (c.refuse) {
            QString error;
            ASSERT_TRUE(testkit::RefuseWrites(db(), engine(), QStringLiteral("refuse_log"), QStringLiteral("INSERT"),
                                              QStringLiteral("Sys_Log"), QStringLiteral("1 = 1"), &error))
                << error.toStdString();
        }
        // Read from the table because each successful case changes the code that the next one
        // starts from.
        const QString from = scalarText(QStringLiteral("SELECT Code FROM Pub_CJB WHERE ID = 1"));
        const QString to = QStringLiteral("N%1").arg(++n);
        auto rs = edited(1, to);
        QString message;
        EXPECT_EQ(mdlMtl::SaveMtlRecord(*gDbData, *rs, from, message), c.saved) << n << message.toStdString();
        EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM Pub_CJB WHERE ID = 1")), c.saved ? to : from) << n;
        // The two bill lines have to be at the same code as the goods, whether the change was kept
        // or undone.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE CLCode = ?"), {c.saved ? to : from}), 2) << n;
        // The log row is filed under the old code, and its action names the new one.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE BillCode = ? AND Operation = '商品资料' "
                                       "AND Action = ?"),
                        {from, QStringLiteral("变更为 ") + to}),
                  c.rows)
            << n;
    }
    glngAutoLog = autoLog;
}

TEST_P(GoodsEdits, AFailureAtTheStockStepLeavesEverythingAtTheOldCode)
{
    usedGoods();
    // The recount reads the stock movements; without them the stock step fails.
    exec(QStringLiteral("ALTER TABLE JXC_CKCJB RENAME TO JXC_CKCJB_Old"));
    // The copy has the rows but only these six columns, and CREATE TABLE AS brings over no keys,
    // constraints or defaults. The same save succeeds on the full table, so the failure comes from
    // the stock step, while the rows can still be counted afterwards.
    exec(QStringLiteral("CREATE TABLE JXC_CKCJB AS SELECT ID, CKName, CLCode, Amount, UpAmount, DownAmount FROM JXC_CKCJB_Old"));
    auto rs = edited(1, QStringLiteral("B"));
    QString message;
    EXPECT_FALSE(mdlMtl::SaveMtlRecord(*gDbData, *rs, QStringLiteral("A"), message));
    EXPECT_FALSE(message.isEmpty());
    // The goods row, bill lines, components, prices and stock all have to be at A again, so the
    // whole change of code must be one transaction.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM Pub_CJB WHERE ID = 1")), QStringLiteral("A"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE CLCode = 'A'")), 2);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM SC_BOM WHERE ID = 1")), QStringLiteral("A"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM Pub_CJPrice WHERE ID = 1")), QStringLiteral("A"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB WHERE CLCode = 'A'")), 2);
}

TEST_P(GoodsEdits, AnExistingCodeIsRefusedAndNothingIsWritten)
{
    addGoods(1, QStringLiteral("X"));
    addGoods(2, QStringLiteral("Y"));
    // No goods has ID -1, so this gives an empty record set with the table's columns, ready for
    // AddNew.
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = -1"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    // Lower case on purpose: the stored code is X, so codes that differ only in case count as the
    // same.
    rs->SetValue(QStringLiteral("Code"), QStringLiteral("x"));
    QString message;
    EXPECT_FALSE(mdlMtl::SaveMtlRecord(*gDbData, *rs, QString(), message));
    EXPECT_EQ(message, QStringLiteral("编码x已经存在，请重新输入!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB")), 2);

    // The same rule for an existing goods: row 2 may not take the code of row 1.
    auto edit = edited(2, QStringLiteral("X"));
    EXPECT_FALSE(mdlMtl::SaveMtlRecord(*gDbData, *edit, QStringLiteral("Y"), message));
    EXPECT_EQ(message, QStringLiteral("编码X已经存在，请重新输入!"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM Pub_CJB WHERE ID = 2")), QStringLiteral("Y"));
}

// Two workstations, each on its own connection, open goods A; the one that opened it before the
// other saved cannot save over that change, and keeps the version it read.
TEST_P(GoodsEdits, AGoodsOpenedBeforeAnotherSaveCannotBeSavedOverIt)
{
    // The refusal message quotes the time of the save that came first, so the clock is fixed to
    // let the whole text be compared.
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    addGoods(1, QStringLiteral("A"));
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    const auto open = [](DbTool &on) {
        auto rs = on.OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = 1"));
        EXPECT_TRUE(rs && rs->RecordCount() == 1);
        rs->MoveFirst();
        return rs;
    };
    auto mine = open(db());
    // Both record sets are read before either is saved, so both start from the same version.
    auto theirs = open(*other);
    QString message;
    // SaveMtlRecord has no parameter for the user; the name in the refusal comes from this global,
    // so it is switched before each workstation's save.
    gstrUserName = QStringLiteral("甲");
    mine->SetValue(QStringLiteral("Name"), QStringLiteral("甲改"));
    ASSERT_TRUE(mdlMtl::SaveMtlRecord(db(), *mine, QStringLiteral("A"), message)) << message.toStdString();

    gstrUserName = QStringLiteral("乙");
    theirs->SetValue(QStringLiteral("Name"), QStringLiteral("乙改"));
    EXPECT_FALSE(mdlMtl::SaveMtlRecord(*other, *theirs, QStringLiteral("A"), message));
    EXPECT_EQ(message, QStringLiteral("记录已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Name FROM Pub_CJB WHERE ID = 1")), QStringLiteral("甲改"));
    // One successful save raised the version from 0 to 1, and the refused one did not touch it.
    EXPECT_EQ(count(QStringLiteral("SELECT Version FROM Pub_CJB WHERE ID = 1")), 1);

    // The row set that saved holds the stored version: its next save goes through.
    mine->SetValue(QStringLiteral("Name"), QStringLiteral("甲再改"));
    ASSERT_TRUE(mdlMtl::SaveMtlRecord(db(), *mine, QStringLiteral("A"), message)) << message.toStdString();
    // The second save went through, so the first must have put version 1 into the open record set;
    // with the 0 it had read, it would have been refused.
    EXPECT_EQ(count(QStringLiteral("SELECT Version FROM Pub_CJB WHERE ID = 1")), 2);
}

// The goods window's other writes of a goods row, from a line it read before another workstation
// saved the goods: each is refused with that change named, and writes nothing.
TEST_P(GoodsEdits, EveryWriteOfAGoodsShownBeforeAnotherSaveIsRefused)
{
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, Code, Name) VALUES (7, 'G7', '新组')"));
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    using Write = std::function<bool(DbTool &, clsMtl &, QString &)>;
    // Wraps four functions in one signature so that they share the steps below. Audit and default
    // price take the version from the goods object, while move and delete take pairs of ID and
    // version. The order matters: the loop numbers the goods from 1, so the deletion works on
    // goods 4.
    const std::pair<const char *, Write> writes[] = {
        {"audit", [](DbTool &on, clsMtl &g, QString &m) {
             int icon = 0;
             return mdlMtl::AuditMtl(on, g, 1, QStringLiteral("乙"), false, m, icon);
         }},
        {"default price", [](DbTool &on, clsMtl &g, QString &m) { return mdlMtl::SetDftPrice(on, g, 3, 4, m); }},
        {"move to a group", [](DbTool &on, clsMtl &g, QString &m) {
             return mdlMtl::MoveMtlsToGroup(on, {{g.ID, g.Version}}, 7, m);
         }},
        {"delete", [](DbTool &on, clsMtl &g, QString &m) { return mdlMtl::DeleteMtls(on, {{g.ID, g.Version}}, m); }},
    };
    int id = 0;
    for (const auto &[name, write] : writes) {
        SCOPED_TRACE(name);
        ++id;
        // Each write gets a goods of its own, so what one case leaves behind cannot affect the
        // next.
        addGoods(id, QStringLiteral("A%1").arg(id));
        // The second workstation reads the goods as its window does, through the goods view.
        clsMtl theirs;
        auto rs = other->OpenRecordset(QStringLiteral("SELECT * FROM v_Pub_CJB WHERE ID = ?"), {id});
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        rs->MoveFirst();
        // Serial with true fills the object from the row. The version read here goes out of date
        // with the save below.
        theirs.Serial(true, *rs);
        // Ends this connection's read before the other connection writes the same row.
        rs.reset();
        ASSERT_EQ(theirs.ID, id);

        QString message;
        gstrUserName = QStringLiteral("甲");
        auto mine = db().OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {id});
        ASSERT_TRUE(mine && mine->RecordCount() == 1);
        mine->MoveFirst();
        mine->SetValue(QStringLiteral("Name"), QStringLiteral("甲改"));
        // This save raises the stored version to 1 while theirs still holds the earlier one.
        ASSERT_TRUE(mdlMtl::SaveMtlRecord(db(), *mine, QStringLiteral("A%1").arg(id), message)) << message.toStdString();

        gstrUserName = QStringLiteral("乙");
        EXPECT_FALSE(write(*other, theirs, message));
        EXPECT_EQ(message, QStringLiteral("记录已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"));
        const QVariantList key{id};
        // Joins audit flag, group, price and version into one text: 0|0|0|1 means that none of the
        // four writes left a trace and only the first user's save counted. COALESCE is needed
        // because joining a NULL makes the whole text NULL, and the casts keep number formats out
        // of the comparison.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CAST(CheckFlag AS INTEGER) || '|' || CAST(COALESCE(GroupID, 0) AS INTEGER) "
                                            "|| '|' || CAST(COALESCE(SalePrice, 0) AS INTEGER) || '|' || CAST(Version AS INTEGER) "
                                            "FROM Pub_CJB WHERE ID = ?"),
                             key),
                  QStringLiteral("0|0|0|1"));

        // Read again, the same write goes through.
        rs = other->OpenRecordset(QStringLiteral("SELECT * FROM v_Pub_CJB WHERE ID = ?"), {id});
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        rs->MoveFirst();
        theirs.Serial(true, *rs);
        rs.reset();
        EXPECT_TRUE(write(*other, theirs, message)) << message.toStdString();
    }
    // The deletion was the fourth write, and its repeat after reading again did remove the goods.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE ID = 4")), 0);
    // Goods 1 was saved once and then audited, so an audit raises the version as well.
    EXPECT_EQ(count(QStringLiteral("SELECT Version FROM Pub_CJB WHERE ID = 1")), 2);
}

TEST_P(GoodsEdits, DeletingAUsedGoodsDeletesNothingAndNamesTheUse)
{
    usedGoods();
    addGoods(3, QStringLiteral("C"));
    addGoods(4, QStringLiteral("S"));
    // Stock without any bill or component list, so that the stock alone has to prevent the
    // deletion.
    insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("总仓")}, {QStringLiteral("CLCode"), QStringLiteral("S")},
                                         {QStringLiteral("Amount"), 3}});
    // A is also a component and in stock, but the bill lines are what has to be named. P is used
    // only as the parent of a component list, and that counts as well.
    struct Case { int id; const char *use; } cases[] = {{1, "单据明细"}, {2, "物料清单"}, {4, "库存"}};
    for (const Case &c : cases) {
        QString message;
        // The unused goods 3 comes first in each list and must survive too: one goods in use stops
        // the whole deletion. Version 0 is right here because these goods have not been saved
        // since they were added.
        EXPECT_FALSE(mdlMtl::DeleteMtls(db(), {{3, 0}, {c.id, 0}}, message)) << c.id;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.use))) << message.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB")), 4) << c.id;
    }
}

TEST_P(GoodsEdits, DeletingAnUnusedGoodsTakesItsPicturesPricesAndEmptyStockRows)
{
    addGoods(1, QStringLiteral("A"));
    addGoods(2, QStringLiteral("B"));
    insert(QStringLiteral("Pub_CJImg"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ObjID"), 1}});
    // A picture whose ObjID is 0 belongs to no stored goods. The pair with ID 0 below would take
    // it along if pictures were deleted by ID without a check.
    insert(QStringLiteral("Pub_CJImg"), {{QStringLiteral("ID"), 2}, {QStringLiteral("ObjID"), 0}});
    insert(QStringLiteral("Pub_CJPrice"), {{QStringLiteral("ID"), 1}, {QStringLiteral("Code"), QStringLiteral("A")}});
    // A limit alone does not count as use: with an amount of 0 this row does not stop the deletion
    // and is removed with the goods.
    insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("总仓")}, {QStringLiteral("CLCode"), QStringLiteral("A")},
                                         {QStringLiteral("Amount"), 0}, {QStringLiteral("UpAmount"), 5}});
    QString message;
    // A row without a stored goods (ID 0) deletes nothing more than its own.
    ASSERT_TRUE(mdlMtl::DeleteMtls(db(), {{1, 0}, {0, 0}}, message)) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB")), 1);
    // The picture with ObjID 0 is the one that is left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJImg")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJPrice")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB")), 0);
}

TEST_P(GoodsEdits, StockLimitsAreNumbersForEverySelectedGoodsAndViewingWritesNothing)
{
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1), (2, '分仓', 2)"));
    for (int i = 1; i <= 3; ++i)
        addGoods(i, QStringLiteral("G%1").arg(i));
    const auto rows = mdlMtl::ReadStockRows(db(), QStringLiteral("G1"));
    // One row per warehouse, although no stock is stored for G1 yet; the amounts read as 0.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).CKName, QStringLiteral("总仓"));
    EXPECT_DOUBLE_EQ(rows.at(1).Amount, 0);
    // Reading the rows must not create the missing stock records.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB")), 0);
    SqlCondition scope;
    // The condition applies to the warehouse's ID, so only warehouse 2 remains; no warehouse has
    // ID 0.
    scope.Add(QStringLiteral("ID IN (?,?)"), {2, 0});
    const auto scoped = mdlMtl::ReadStockRows(db(), QStringLiteral("G1"), scope);
    ASSERT_EQ(scoped.size(), 1);
    EXPECT_EQ(scoped.at(0).CKName, QStringLiteral("分仓"));

    // Only the number at the start counts, after any blanks: " 7kg" gives 7, and text without a
    // leading number gives 0.
    struct Case { const char *typed; double stored; } cases[] = {{"abc", 0}, {"2.50", 2.5}, {" 7kg", 7}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(mdlMtl::LimitValue(QString::fromUtf8(c.typed)), c.stored) << c.typed;

    QString message;
    // G2 already has a stock row while G1 and G3 have none, so the call below has to update one
    // row and insert two.
    insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("总仓")}, {QStringLiteral("CLCode"), QStringLiteral("G2")},
                                         {QStringLiteral("Amount"), 6}, {QStringLiteral("DownAmount"), 1}});
    ASSERT_TRUE(mdlMtl::SetStockLimit(db(), QStringLiteral("总仓"), {QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")},
                                      QStringLiteral("UpAmount"), 20, message));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB WHERE CKName = '总仓' AND UpAmount = 20")), 3);
    // Setting the upper limit must leave the amount and the lower limit of an existing row alone.
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G2'")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT DownAmount FROM JXC_CKCJB WHERE CLCode = 'G2'")).toDouble(), 1);
    // Only limits can be set this way; the stock amount is refused as a column even though it
    // exists in the same table.
    EXPECT_FALSE(mdlMtl::SetStockLimit(db(), QStringLiteral("总仓"), {QStringLiteral("G1")}, QStringLiteral("Amount"), 1, message));
}

TEST_P(GoodsEdits, APriceCellTakesANumberOrIsRefused)
{
    insert(QStringLiteral("Pub_CJPrice"), {{QStringLiteral("ID"), 1}, {QStringLiteral("Code"), QStringLiteral("A")},
                                           {QStringLiteral("SalePrice"), 3}});
    QString message;
    // Unlike LimitValue, a price has to be a number from start to end: "12abc" is refused rather
    // than stored as 12, and the old price of 3 stays.
    EXPECT_FALSE(mdlMtl::SetPriceCell(db(), 1, QStringLiteral("SalePrice"), QStringLiteral("12abc"), true, message));
    EXPECT_EQ(message, QStringLiteral("请输入数字！"));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT SalePrice FROM Pub_CJPrice")).toDouble(), 3);
    EXPECT_TRUE(mdlMtl::SetPriceCell(db(), 1, QStringLiteral("SalePrice"), QStringLiteral("12.5"), true, message));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT SalePrice FROM Pub_CJPrice")).toDouble(), 12.5);
    // With false the cell is text and is stored as typed, including the quote mark.
    EXPECT_TRUE(mdlMtl::SetPriceCell(db(), 1, QStringLiteral("Name"), QStringLiteral("批发价'"), false, message));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Name FROM Pub_CJPrice")), QStringLiteral("批发价'"));
    // A column name cannot be bound like a value, so a name that is not one of the known columns
    // has to be refused before any SQL is built from it.
    EXPECT_FALSE(mdlMtl::SetPriceCell(db(), 1, QStringLiteral("Nope = 1; --"), QStringLiteral("1"), true, message));
}

TEST_P(GoodsEdits, SyncWritesEveryLineOfEachGoodsInOneGo)
{
    usedGoods();
    auto a = std::make_shared<clsMtl>();
    a->Code = QStringLiteral("A");
    a->name = QStringLiteral("新名");
    a->Unit = QStringLiteral("箱");
    // A line without a code goes into the same call; it must neither fail the sync nor keep A from
    // being written.
    auto empty = std::make_shared<clsMtl>();
    QString message;
    ASSERT_TRUE(mdlMtl::SyncMtlIO(db(), {a, empty}, true, message));
    EXPECT_EQ(message, QStringLiteral("同步完成!"));
    // One goods object updates both bill lines, since usedGoods() put A on two bills.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE Unit = '箱'")), 2);
    ASSERT_TRUE(mdlMtl::SyncMtlIO(db(), {a}, false, message));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE CLName = '新名'")), 2);
}

// Takes one goods through audit, a repeated audit, a refused reverse and an accepted one. The same
// object is used throughout, so AuditMtl has to leave the newly stored version in it; otherwise
// the reverse would be refused as out of date.
TEST_P(GoodsEdits, AuditAndItsReverse)
{
    addGoods(1, QStringLiteral("A"));
    clsMtl line;
    line.ID = 1;
    line.Code = QStringLiteral("A");
    QString message;
    int icon = 0;
    ASSERT_TRUE(mdlMtl::AuditMtl(db(), line, 1, QStringLiteral("甲"), true, message, icon));
    EXPECT_EQ(message, QStringLiteral("单据审核成功！"));
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM Pub_CJB WHERE ID = 1")), 1);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT AuthMan FROM Pub_CJB WHERE ID = 1")), QStringLiteral("甲"));
    // Auditing twice is refused by state, even for the same user.
    EXPECT_FALSE(mdlMtl::AuditMtl(db(), line, 1, QStringLiteral("甲"), true, message, icon));
    EXPECT_EQ(message, QStringLiteral("已经审核不能再审核！"));
    // The 0 asks for the reverse, and true demands that the same person does it. The first user
    // made the audit, so the second is turned away and the flag stays 1.
    EXPECT_FALSE(mdlMtl::AuditMtl(db(), line, 0, QStringLiteral("乙"), true, message, icon));
    EXPECT_EQ(message, QStringLiteral("系统设置了单据审核和反审核必须是同一个人！该单据被[甲]审核，请联系[甲反审]"));
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM Pub_CJB WHERE ID = 1")), 1);
    // The same request with false lifts that rule, and a different user may reverse the audit.
    ASSERT_TRUE(mdlMtl::AuditMtl(db(), line, 0, QStringLiteral("乙"), false, message, icon));
    EXPECT_EQ(message, QStringLiteral("单据反审核成功！"));
    EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM Pub_CJB WHERE ID = 1")), 0);
    // The reverse also clears the auditor in the caller's object, not only in the table.
    EXPECT_TRUE(line.AuthMan.isEmpty());
    // Never given the ID of a stored goods, so there is nothing to audit and the user is asked to
    // choose or save one first.
    clsMtl unsaved;
    EXPECT_FALSE(mdlMtl::AuditMtl(db(), unsaved, 1, QStringLiteral("甲"), false, message, icon));
    EXPECT_EQ(message, QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！"));
}
