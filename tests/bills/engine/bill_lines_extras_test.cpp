// Fee, settlement and voucher lines stored from their keyed lines, per-unit codes, approval steps,
// reference checks and the operations menu, on both engines; and the metadata every bill kind's
// window reads.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/fee_lines.h"
#include "bills/engine/order_detail_grid.h"
#include "bills/engine/order_oper_menu.h"
#include "bills/engine/order_references.h"
#include "bills/engine/order_tables.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

#include <QSet>

#include <memory>

namespace {

// Calls the mdlJxc line functions against a scratch account set and checks what they leave, by
// plain SQL or through the matching load function. lines() turns small tables of texts into the
// KeyedLines that SaveFee and SaveCWDetail take; other tests seed rows with exec() and identify
// the bill through a clsOrder. Steps inside a test build on each other, since each save meets the
// rows the previous one left, so their order matters. The operations menu needs no database and is
// a plain TEST; the rest run through INSTANTIATE_ENGINES.
class BillLinesExtrasTest : public BillsTest
{
protected:
    // Lines with the given keys, one per list of texts.
    static KeyedLines lines(const QStringList &keys, const QList<QStringList> &rows)
    {
        KeyedLines out;
        for (const QStringList &texts : rows) {
            KeyedLine line;
            // The keys set the width of each line: a row with fewer texts than keys gets empty
            // texts for the rest, because value() returns an empty string past the end.
            for (int c = 0; c < keys.size(); ++c)
                line.Append(keys.at(c), texts.value(c));
            out.push_back(line);
        }
        return out;
    }
};

// Values become column values by the column's type; the fee line decides its own columns.
TEST_P(BillLinesExtrasTest, FeeLinesFromTheirValues)
{
    // The clock stands still during the save, so the day that replaces an unreadable date is
    // known: "no date" must come out as 2026-03-05.
    vb::Clock::SetFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    // An earlier line of the same bill; the count of 2 after the save proves it was replaced and
    // not added to.
    exec(QStringLiteral("INSERT INTO JXC_SFDetail (ID, BillCode, Remark) VALUES (1, 'F1', 'old')"));
    // The first row mixes a number with a trailing unit, a key that is no column of the table and
    // a FeeName that the fee object contradicts. The save must still succeed.
    KeyedLines fees = lines({QStringLiteral("BCSFMoney"), QStringLiteral("RelBillDate"), QStringLiteral("Remark"),
                             QStringLiteral("NoSuchColumn"), QStringLiteral("FeeName")},
                            {{QStringLiteral("12.5元"), QStringLiteral("2026-01-02"), QStringLiteral("甲"),
                              QStringLiteral("x"), QStringLiteral("typed")},
                             {QStringLiteral("1,200"), QStringLiteral("no date"), QString(), QString(), QString()},
                             // Blank and carrying no fee line: not stored.
                             {QString(), QStringLiteral("  "), QString(), QString(), QString()}});
    auto fee = std::make_shared<clsFee>();
    fee->FeeType = QStringLiteral("运费");
    fee->FeeName = QStringLiteral("快递");
    // Only the first line carries a fee object. Its FeeName wins over the keyed "typed", and its
    // FeeType is stored although no key names that column.
    fees[0].Fee = fee;

    ASSERT_TRUE(mdlJxc::SaveFee(QStringLiteral("F1"), fees, 61, QStringLiteral("JXC_SFDetail")));
    vb::Clock::Reset();
    // The save writes the bill's number back into the caller's fee object, which is shared with
    // the keyed line.
    EXPECT_EQ(fee->BillCode, QStringLiteral("F1"));
    // Three lines go in and two are stored: the blank one is dropped, and so is the old row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = 'F1'")), 2);
    const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_SFDetail WHERE BillCode = 'F1' ORDER BY ID"));
    ASSERT_TRUE(rs && rs->RecordCount() == 2);
    rs->MoveFirst();
    // Only the step between IDs is checked, not where they start, so the first one is remembered
    // for comparison.
    const int firstId = rs->Value(QStringLiteral("ID")).toInt();
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("BCSFMoney")), 12.5);
    EXPECT_TRUE(rs->Text(QStringLiteral("RelBillDate")).startsWith(QStringLiteral("2026-01-02")));
    EXPECT_EQ(rs->Text(QStringLiteral("Remark")), QStringLiteral("甲"));
    EXPECT_EQ(rs->Text(QStringLiteral("FeeType")), QStringLiteral("运费"));
    EXPECT_EQ(rs->Text(QStringLiteral("FeeName")), QStringLiteral("快递"));
    rs->MoveNext();
    EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), firstId + 1);
    // Reading a number stops at the first character that does not belong to it: "1,200" gives 1,
    // just as "12.5元" gives 12.5. Digit grouping is not understood.
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("BCSFMoney")), 1);
    EXPECT_TRUE(rs->Text(QStringLiteral("RelBillDate")).startsWith(QStringLiteral("2026-03-05")));

    // A blank line that carries a fee line is stored.
    fees[2].Fee = std::make_shared<clsFee>();
    // Saving the same lines again replaces the two stored before, so the count becomes 3 and not
    // 5.
    ASSERT_TRUE(mdlJxc::SaveFee(QStringLiteral("F1"), fees, 61, QStringLiteral("JXC_SFDetail")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = 'F1'")), 3);

    // A single fee line replaces every line of the bill.
    clsFee one;
    one.BCSFMoney = 7;
    ASSERT_TRUE(mdlJxc::AddFee(QStringLiteral("F1"), one, 61, QStringLiteral("JXC_SFDetail")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = 'F1'")), 1);
    EXPECT_EQ(one.BillCode, QStringLiteral("F1"));
    // AddFee hands the new row's ID back in the object; finding the amount 7 under that ID shows
    // it is the stored one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE ID = ? AND BCSFMoney = 7"), {one.ID}), 1);

    // A table name that is no plain name stores nothing.
    EXPECT_FALSE(mdlJxc::SaveFee(QStringLiteral("F1"), fees, 61, QStringLiteral("JXC_SFDetail; DROP TABLE Pub_CJB")));
    // The line left by AddFee is still there, so a refused table name must not cost the bill its
    // existing lines.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_SFDetail WHERE BillCode = 'F1'")), 1);
}

// Differs from fee lines in one rule: a wholly blank voucher line is stored too, so three lines in
// give three rows.
TEST_P(BillLinesExtrasTest, VoucherLinesKeepEveryLine)
{
    const KeyedLines voucher =
        lines({QStringLiteral("Remark"), QStringLiteral("DebitMoney"), QStringLiteral("CreditMoney")},
              {{QStringLiteral("购入"), QStringLiteral("100"), QString()},
               {QStringLiteral("付款"), QString(), QStringLiteral("100")},
               {QString(), QString(), QString()}});
    ASSERT_TRUE(mdlJxc::SaveCWDetail(QStringLiteral("PZ1"), voucher, 5101, QStringLiteral("CW_CertDetail")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CW_CertDetail WHERE BillCode = 'PZ1'")), 3);
    // Debit 100 less credit 100 gives 0. Sum skips NULL, so this holds whether a blank amount is
    // stored as 0 or as NULL.
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Sum(DebitMoney) - Sum(CreditMoney) FROM CW_CertDetail"
                                                " WHERE BillCode = 'PZ1'"))
                         .toDouble(),
                     0);
}

// Saving replaces the codes of one bill as a whole, and loading returns them in the order they
// were given.
TEST_P(BillLinesExtrasTest, PerUnitCodesRoundTrip)
{
    clsOrder order;
    order.SetOrderType(41);
    order.Code = QStringLiteral("I1");
    // I1 has a code that the save must remove; I2 belongs to another bill and must survive it.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJBAnti (BillCode, CLCode, AntiCode, Amount) VALUES ('I1', 'OLD', 'X', 1),"
                        " ('I2', 'B', 'Y', 1)"));
    // Both rows share goods and bar code and differ in AntiCode, so merging rows by goods would
    // lose one.
    const mdlJxc::AntiCodeRows codes{{QStringLiteral("A"), QStringLiteral("690"), QStringLiteral("FW-1"), 2},
                                     {QStringLiteral("A"), QStringLiteral("690"), QStringLiteral("FW-2"), 1.5}};
    ASSERT_TRUE(mdlJxc::SaveDetail(codes, order));

    mdlJxc::AntiCodeRows loaded;
    ASSERT_TRUE(mdlJxc::LoadDetail(order, loaded));
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].CLCode, QStringLiteral("A"));
    EXPECT_EQ(loaded[0].BarCode, QStringLiteral("690"));
    EXPECT_EQ(loaded[0].AntiCode, QStringLiteral("FW-1"));
    EXPECT_DOUBLE_EQ(loaded[1].Amount, 1.5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJBAnti WHERE BillCode = 'I2'")), 1);

    // No rows: the bill's codes go.
    ASSERT_TRUE(mdlJxc::SaveDetail(mdlJxc::AntiCodeRows{}, order));
    // The list still holds two rows from the first load, so an empty result also shows that
    // loading clears what it is given.
    ASSERT_TRUE(mdlJxc::LoadDetail(order, loaded));
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_P(BillLinesExtrasTest, ApprovalStepsInStepOrder)
{
    // A step belongs to the bill when DBID, FlowID and ObjID match the number passed in, FlowID 2
    // and ID 5. Row 3 has ObjID 6 and must stay out; row 2 is inserted before row 1, so the
    // expected order comes from the ID.
    clsOrder order;
    order.SetOrderType(9);
    order.Code = QStringLiteral("SQ1");
    order.ID = 5;
    order.FlowID = 2;
    // The steps recorded now carry their opinion in AuthNote; an older row only in AuthCont.
    exec(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, FlowID, ObjID, AuthMan, AuthCont, AuthNote, AuthResult) VALUES"
                        " (2, 90009, 2, 5, '李四', '', '同意', '通过'), (1, 90009, 2, 5, '张三', '请批', NULL, ''),"
                        " (3, 90009, 2, 6, '王五', '', '', '')"));
    mdlJxc::AuthSteps steps;
    ASSERT_TRUE(mdlJxc::LoadOrderAuth(90009, order, steps));
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].AuthMan, QStringLiteral("张三"));
    EXPECT_EQ(steps[1].AuthMan, QStringLiteral("李四"));
    // Both opinions arrive in AuthCont: a filled AuthNote is used, and with a NULL one the row's
    // own AuthCont stands.
    EXPECT_EQ(steps[0].AuthCont, QStringLiteral("请批"));
    EXPECT_EQ(steps[1].AuthCont, QStringLiteral("同意"));
    EXPECT_EQ(steps[1].AuthResult, QStringLiteral("通过"));
}

// Which tables are searched for a reference depends on the type of the bill being checked, so the
// seeded rows include references that must not count.
TEST_P(BillLinesExtrasTest, ReferenceChecks)
{
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, OrderCaption) VALUES"
                        " (1, 'I1', 41, '销售出库单'), (2, 'R1', 31, '采购收货单')"));
    // R1 names both PO1 and I1, yet the answer expected for I1 mentions only the receipt SK1.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, RelBillCode) VALUES (1, 'R1', 'A', 'PO1'),"
                        " (2, 'R1', 'A', 'I1')"));
    exec(QStringLiteral("INSERT INTO JXC_SFB (ID, Code, OrderType, OrderCaption) VALUES (1, 'SK1', 81, '销售收款单')"));
    exec(QStringLiteral("INSERT INTO JXC_SFDetail (ID, BillCode, RelBillCode) VALUES (1, 'SK1', 'I1'), (2, 'SK1', 'SO1')"));
    const QString ask = QStringLiteral("请先删除引用该单据的单据号，然后再试着修改或者删除本单据！");
    // PO1 is found in the stock lines and its text ends with the request to delete the referring
    // bill first; I1 is found in the settlement lines and gets no such request. SO1 is named only
    // by a settlement line, which does not count for type 2. I9 is named nowhere.
    const struct
    {
        int type;
        const char *code;
        bool referred;
        QString text;
    } cases[] = {
        {41, "I1", true, QStringLiteral("销售收款单:SK1")},
        {1, "PO1", true, QStringLiteral("采购收货单:R1\r") + ask},
        {2, "SO1", false, QString()},
        {41, "I9", false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        clsOrder order;
        order.SetOrderType(c.type);
        order.Code = QLatin1String(c.code);
        // Starts filled to show that the text is overwritten in every case, and emptied when
        // nothing refers to the bill.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(mdlJxc::IsHasYY(order, text), c.referred);
        EXPECT_EQ(text, c.text);
    }
}

TEST(OrderOperMenu, ItemsTargetsAndStates)
{
    const mdlJxc::OrderOperMenu purchase = mdlJxc::InitOrderOperMenu(1);
    EXPECT_TRUE(purchase.Visible);
    ASSERT_EQ(purchase.Items.size(), 1u);
    EXPECT_EQ(purchase.Items[0].Caption, QStringLiteral("生成采购收货单"));
    EXPECT_EQ(mdlJxc::OrderOperTarget(purchase.Items[0].Key), 31);
    // A target of 0 means the key generates no bill, as with FinishWork below, so the first item
    // of these menus must give another number.
    for (int type : {2, 6, 31, 41}) {
        const mdlJxc::OrderOperMenu menu = mdlJxc::InitOrderOperMenu(type);
        ASSERT_TRUE(menu.Visible) << type;
        EXPECT_NE(mdlJxc::OrderOperTarget(menu.Items[0].Key), 0) << type;
    }
    EXPECT_EQ(mdlJxc::InitOrderOperMenu(6).Items.size(), 2u);
    EXPECT_FALSE(mdlJxc::InitOrderOperMenu(81).Visible);
    EXPECT_EQ(mdlJxc::OrderOperTarget(QStringLiteral("BuildXSTHD")), 42);
    EXPECT_EQ(mdlJxc::OrderOperTarget(QStringLiteral("FinishWork")), 0);

    // The menu is built afresh for each state, so nothing enabled or disabled in one pass carries
    // over into the next.
    for (int finished : {0, 1}) {
        mdlJxc::OrderOperMenu menu = mdlJxc::InitOrderOperMenu(4702);
        ASSERT_EQ(menu.Items.size(), 7u);
        mdlJxc::EnableOrderOperMenu(menu, 4702, finished);
        for (const auto &item : menu.Items) {
            bool expected = true;
            // With finished at 1 these four go off and UnFinishWork comes on; at 0 it is the
            // reverse. Other items stay enabled in both states.
            if (item.Key == u"BuildLLD" || item.Key == u"BuildTLD" || item.Key == u"BuildYSD" || item.Key == u"FinishWork")
                expected = finished == 0;
            else if (item.Key == u"UnFinishWork")
                expected = finished == 1;
            EXPECT_EQ(item.Enabled, expected) << item.Key.toStdString() << finished;
        }
    }
}

// Every bill kind of the edition finds its header fields, laid out, and its line columns; the
// columns of fee, settlement and voucher lines are columns of the kind's line table, so a save
// stores every one of them.
TEST_P(BillLinesExtrasTest, EveryBillKindHasItsHeaderAndLines)
{
    // Must come before gDbSys is dereferenced: it connects a scratch system database there, and
    // the fixture's TearDown puts the former one back.
    useSystemDb();
    DbTool &sysDb = *gDbSys;
    // The front desk's kinds name tables of their own (TableName) and are tested with the desk.
    const auto kinds = sysDb.OpenRecordset(QStringLiteral("SELECT ID, OrderType, ChildGridType FROM OrderList"
                                                          " WHERE COALESCE(TableName, '') = '' ORDER BY ID"));
    ASSERT_TRUE(kinds);
    // A lower bound, so that the loop below cannot pass by finding few or no kinds.
    ASSERT_GE(kinds->RecordCount(), 40);
    for (bool more = kinds->MoveFirst(); more && !kinds->IsEOF(); more = kinds->MoveNext()) {
        const int id = kinds->Value(QStringLiteral("ID")).toInt();
        const int type = kinds->Value(QStringLiteral("OrderType")).toInt();
        const int child = kinds->Value(QStringLiteral("ChildGridType")).toInt();
        SCOPED_TRACE(id);
        const auto fields = sysDb.OpenRecordset(QStringLiteral("Select * From OrderListField  Where ObjID=? Order By Row,Col"),
                                                {id});
        ASSERT_TRUE(fields) << sysDb.LastError().toStdString();
        // Fatal because the sizes are read from the first row next; they are checked on that row
        // alone.
        ASSERT_GE(fields->RecordCount(), 1);
        fields->MoveFirst();
        EXPECT_GT(fields->Number(QStringLiteral("lblWidth")), 0);
        EXPECT_GT(fields->Number(QStringLiteral("ColWidth")), 0);
        EXPECT_GT(fields->Number(QStringLiteral("RowHeight")), 0);
        int multiLine = 0;
        for (bool f = true; f && !fields->IsEOF(); f = fields->MoveNext()) {
            // Counts the fields two or more rows high; a kind may have at most three.
            multiLine += fields->Number(QStringLiteral("RowCount")) >= 2 ? 1 : 0;
            // The window shows the number and the date in boxes of its own.
            const QString code = fields->Text(QStringLiteral("Code"));
            EXPECT_TRUE(code != QLatin1String("Code") && code != QLatin1String("BillDate")) << code.toStdString();
        }
        EXPECT_LE(multiLine, 3);

        const QString lineTable = mdlJxc::GetOrderDetailTable(type);
        // Holds both ways: a kind with a line grid needs a line table, and a kind without one must
        // not name any.
        EXPECT_EQ(child != 0, !lineTable.isEmpty());
        if (child == 0)
            continue;
        const auto columns = sysDb.OpenRecordset(QStringLiteral("SELECT Key FROM GridDisp WHERE GridType = ? ORDER BY OrderNo"),
                                                 {child});
        ASSERT_TRUE(columns);
        EXPECT_GE(columns->RecordCount(), 3);
        // Types below 61 and 4701 to 4704 are not held to the rule that each grid column is a
        // table column. Type 41 stops here, while 81 goes on.
        if (type < 61 || (type >= 4701 && type <= 4704))
            continue;
        // Both sides are lowered before comparing, because PostgreSQL folds unquoted names to
        // lower case while the grid keys keep their capitals.
        QSet<QString> tableColumns;
        for (const QString &c : db().Columns(lineTable))
            tableColumns.insert(c.toLower());
        for (bool c = columns->MoveFirst(); c && !columns->IsEOF(); c = columns->MoveNext())
            EXPECT_TRUE(tableColumns.contains(columns->Text(QStringLiteral("Key")).toLower()))
                << columns->Text(QStringLiteral("Key")).toStdString() << " in " << lineTable.toStdString();
    }
    // The side grid of review opinions also keys each opinion by its ID and time.
    for (const auto &[side, count] : {std::pair{90, 5}, std::pair{92, 7}})
        EXPECT_EQ(sysDb.Scalar(QStringLiteral("SELECT count(*) FROM GridDisp WHERE GridType = ?"), {side}).toInt(), count);
}

// The TEST_P bodies run only through this line, which supplies the engines; the plain TEST does
// not depend on it.
INSTANTIATE_ENGINES(BillLinesExtrasTest);

} // namespace
