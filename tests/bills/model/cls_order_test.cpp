/*
 * Exercises how clsOrder moves between its fields and a database row, and how its amounts, type
 * flags and copies behave. Most cases create a small table H, open a Recordset on it and call
 * Serial, with true to load the row into the object and with false to put the object into the row;
 * a save reaches the table once Update has run. Serial works through the columns in the order of
 * the SELECT, so several cases change that order and expect another result. The discount ties the
 * cases together, since reading or assigning it can change TotalSumHK or TotalPrice. The last case
 * repeats the date handling on JXC_Order through BillsTest.
 */
#include "bills/model/cls_order.h"

#include "bills/engine/bills_fixture.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "bills/engine/scratch_table_test.h"
#include "testkit/testkit.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A scratch SQLite file with one header-like table per test; columns are declared as each case
// needs them (TEXT where a case stores texts that are no numbers).
class ClsOrderSerial : public ScratchTableTest
{
protected:
    // Lets a check query the table directly instead of asking the recordset that was just updated.
    QVariant value(const QString &sql) { return db().Scalar(sql); }
};

// Covers the lenient columns, where a load overwrites the field whatever the text holds. The
// number at the start counts and the rest is dropped, so "7abc" gives 7, while "abc" and Null give
// 0. Rounding sends 12.5 down to 12 and 13.5 up to 14, and a leading blank does not stop " -2.5"
// from giving -2.
TEST_F(ClsOrderSerial, WholeNumberColumnsTakeTheLeadingNumberHalvesToEven)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, CheckFlag TEXT, FlagE TEXT, TKType TEXT, "
                        "JSType TEXT, OrderType TEXT)"));
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("12.5"), 12}, {QStringLiteral("13.5"), 14}, {QStringLiteral("7abc"), 7},
        {QStringLiteral("abc"), 0},   {QStringLiteral(" -2.5"), -2}, {QString(), 0},
    };
    int id = 0;
    for (const auto &[text, expected] : cases) {
        ++id;
        // A null QString becomes an invalid QVariant so that the last case stores a database Null
        // instead of a text.
        const QVariant v = text.isNull() ? QVariant() : QVariant(text);
        exec(QStringLiteral("INSERT INTO H VALUES (?, ?, ?, ?, ?, ?)"), {id, v, v, v, v, v});
        auto rs = open(QStringLiteral("SELECT * FROM H WHERE ID = %1").arg(id));
        // The recordset is dereferenced below, so a failed open has to end the test here; an
        // EXPECT would carry on.
        ASSERT_TRUE(rs);
        clsOrder o;
        // 99 is no case's result, so a field that the load skipped would show up, notably where 0
        // is expected.
        o.CheckFlag = o.FlagE = o.TKType = o.JSType = 99;
        o.SetOrderType(99);
        o.Serial(true, *rs);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(o.CheckFlag, expected);
        EXPECT_EQ(o.FlagE, expected);
        EXPECT_EQ(o.TKType, expected);
        EXPECT_EQ(o.JSType, expected);
        EXPECT_EQ(o.OrderType(), expected);
        EXPECT_EQ(o.ID, id);
    }
}

// Covers the strict columns, the counterpart of the lenient ones: the whole text must be a number,
// otherwise the field keeps what it held before the load. "7abc" therefore leaves 5 here although
// a lenient column would take 7. Whole-number fields round, so "0.95" gives 1 in FlowID and stays
// 0.95 in Agio.
TEST_F(ClsOrderSerial, StrictColumnsKeepTheFieldOnNullOrNonNumericText)
{
    // ID is plain TEXT here and not a key, because the cases have to store Null, empty and
    // non-numeric text in it as well.
    exec(QStringLiteral("CREATE TABLE H (ID TEXT, JHQX TEXT, SKType TEXT, FKType TEXT, FlowID TEXT, Agio TEXT, "
                        "Cess TEXT, Remark TEXT, CheckFlag TEXT)"));
    struct Case { QVariant text; int whole; double number; };
    const std::vector<Case> cases = {
        {QVariant(), 5, 0.5},                     // Null: kept
        {QStringLiteral(""), 5, 0.5},             // empty text: kept
        {QStringLiteral("7abc"), 5, 0.5},         // not a number as a whole: kept
        {QStringLiteral("12.5"), 12, 12.5},       // halves to even
        {QStringLiteral(" 13.5 "), 14, 13.5},
        {QStringLiteral("0.95"), 1, 0.95},
    };
    for (const Case &c : cases) {
        // Emptying the table leaves one row per case, so the SELECT without a WHERE finds the row
        // just inserted.
        exec(QStringLiteral("DELETE FROM H"));
        exec(QStringLiteral("INSERT INTO H VALUES (?, ?, ?, ?, ?, ?, ?, NULL, NULL)"),
             {c.text, c.text, c.text, c.text, c.text, c.text, c.text});
        auto rs = open(QStringLiteral("SELECT * FROM H"));
        ASSERT_TRUE(rs);
        clsOrder o;
        // These starting values are the results expected for Null, empty text and "7abc"; the
        // remaining cases must replace them.
        o.ID = o.JHQX = o.SKType = o.FKType = o.FlowID = 5;
        o.Agio = o.Cess = 0.5;
        o.Remark = QStringLiteral("old");
        o.CheckFlag = 3;
        o.Serial(true, *rs);
        // Null and empty text both print as an empty trace, so a failure message does not tell
        // those two cases apart.
        SCOPED_TRACE(c.text.toString().toStdString());
        EXPECT_EQ(o.ID, c.whole);
        EXPECT_EQ(o.JHQX, c.whole);
        EXPECT_EQ(o.SKType, c.whole);
        EXPECT_EQ(o.FKType, c.whole);
        EXPECT_EQ(o.FlowID, c.whole);
        EXPECT_DOUBLE_EQ(o.Agio, c.number);
        EXPECT_DOUBLE_EQ(o.Cess, c.number);
        // Null text and Null whole numbers of the lenient kind load as empty and 0.
        EXPECT_EQ(o.Remark, QString());
        // CheckFlag starts at 3, so 0 proves that Null was written over it and not skipped as in
        // the strict columns above.
        EXPECT_EQ(o.CheckFlag, 0);
    }
}

// Remark and Reamrk load into the same field, and so do Agio and YHAgio. Each column overwrites
// what an earlier one set, which makes the result depend on the SELECT list. With Agio 0.9 before
// YHAgio 0.8 the field ends at 0.8, and in the reverse order at 0.9. An empty text wins too:
// Remark read last clears the text that Reamrk had loaded.
TEST_F(ClsOrderSerial, LaterOfTwoColumnsForOneFieldWins)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Remark TEXT, Reamrk TEXT, Agio REAL, "
                        "YHAgio REAL)"));
    exec(QStringLiteral("INSERT INTO H VALUES (1, '', '旧备注', 0.9, 0.8)"));
    struct Case { const char *select; QString remark; double agio; };
    const std::vector<Case> cases = {
        {"Remark, Reamrk, Agio, YHAgio", QStringLiteral("旧备注"), 0.8},
        {"Reamrk, Remark, YHAgio, Agio", QString(), 0.9},
    };
    for (const Case &c : cases) {
        // The single stored row stays the same; the order of the selected columns is the one thing
        // that varies between the cases.
        auto rs = open(QStringLiteral("SELECT ID, %1 FROM H").arg(QLatin1String(c.select)));
        ASSERT_TRUE(rs);
        clsOrder o;
        o.Serial(true, *rs);
        SCOPED_TRACE(c.select);
        EXPECT_EQ(o.Remark, c.remark);
        EXPECT_DOUBLE_EQ(o.Agio, c.agio);
    }
}

// Loading YHMoney acts like assigning the discount. TotalSumHK (100) and TotalPrice (80) come
// earlier in the table, so the 25 that follows turns the total into 100 - 25 = 75 and the stored
// 80 is lost. The sum before discount stays at 100.
TEST_F(ClsOrderSerial, TextColumnsLoadAndTheDiscountColumnRecomputesTheTotal)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, TKTypeT TEXT, DHDate TEXT, ObjID INTEGER, "
                        "JSTypeEx TEXT, TotalSumHK REAL, TotalPrice REAL, YHMoney REAL, Custom10 TEXT)"));
    exec(QStringLiteral("INSERT INTO H VALUES (3, '退还货款', '2024-03-15', 8, '现款结算', 100, 80, 25, 'x')"));
    auto rs = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(rs);
    clsOrder o;
    // ObjID and JSTypeEx get values that differ from the row's 8 and its text, so a load that
    // touched them would be noticed.
    o.ObjID = 41;
    o.JSTypeEx = QStringLiteral("往来结算");
    o.Serial(true, *rs);
    EXPECT_EQ(o.TKTypeT, QStringLiteral("退还货款"));
    EXPECT_EQ(o.DHDate, QStringLiteral("2024-03-15"));
    EXPECT_EQ(o.Custom10, QStringLiteral("x"));
    // Never read back: the bill kind and the settlement text belong to the window.
    EXPECT_EQ(o.ObjID, 41);
    EXPECT_EQ(o.JSTypeEx, QStringLiteral("往来结算"));
    EXPECT_DOUBLE_EQ(o.TotalSumHK, 100);
    EXPECT_DOUBLE_EQ(o.TotalPrice, 75);
}

// Saving leaves out the key and the two old spellings: the row keeps ID 7 though the object holds
// 99, and Reamrk and YHAgio keep their stored values while Remark and Agio take the new ones.
// ObjID and JSTypeEx go one way, since they are written here but ignored on load.
TEST_F(ClsOrderSerial, SaveWritesTheRecordButNeverIdOrTheOldColumns)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Reamrk TEXT, Remark TEXT, "
                        "YHAgio REAL, Agio REAL, ObjID INTEGER, JSTypeEx TEXT, OrderType INTEGER, FlagE INTEGER, "
                        "TotalPrice REAL, Custom1 TEXT)"));
    exec(QStringLiteral("INSERT INTO H VALUES (7, 'A', 'r', 'r', 0.5, 0.5, 0, '', 0, 0, 0, NULL)"));
    auto rs = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(rs);
    clsOrder o;
    o.ID = 99;
    o.Code = QStringLiteral("XS0001");
    o.Remark = QStringLiteral("新");
    o.Agio = 0.9;
    o.ObjID = 12;
    o.JSTypeEx = QStringLiteral("现款结算");
    o.SetOrderType(2);
    o.FlagE = -1;
    o.TotalPrice = 12.34;
    o.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    auto back = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Value(QStringLiteral("ID")).toInt(), 7);
    EXPECT_EQ(back->Text(QStringLiteral("Code")), QStringLiteral("XS0001"));
    EXPECT_EQ(back->Text(QStringLiteral("Reamrk")), QStringLiteral("r"));
    EXPECT_EQ(back->Text(QStringLiteral("Remark")), QStringLiteral("新"));
    EXPECT_DOUBLE_EQ(back->Number(QStringLiteral("YHAgio")), 0.5);
    EXPECT_DOUBLE_EQ(back->Number(QStringLiteral("Agio")), 0.9);
    EXPECT_EQ(back->Value(QStringLiteral("ObjID")).toInt(), 12);
    EXPECT_EQ(back->Text(QStringLiteral("JSTypeEx")), QStringLiteral("现款结算"));
    EXPECT_EQ(back->Value(QStringLiteral("OrderType")).toInt(), 2);
    EXPECT_EQ(back->Value(QStringLiteral("FlagE")).toInt(), -1);
    EXPECT_DOUBLE_EQ(back->Number(QStringLiteral("TotalPrice")), 12.34);
    // Empty text is stored as empty text, not as Null.
    EXPECT_TRUE(value(QStringLiteral("SELECT Custom1 = '' FROM H")).toBool());
}

// The dates follow two rules on save. An empty BillDate takes the current time, both in the object
// and in the row, replacing even a date already stored there. The other empty dates leave their
// columns alone, so DHDate and AuthDate keep their 2020 values, while the filled JHDate is
// written.
TEST_F(ClsOrderSerial, SaveFillsAnEmptyBillDateAndKeepsStoredDatesOfEmptyFields)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, BillDate TEXT, DHDate TEXT, AuthDate TEXT, "
                        "JHDate TEXT)"));
    exec(QStringLiteral("INSERT INTO H VALUES (1, '2020-01-01 00:00:00', '2020-02-02', '2020-03-03', '2020-04-04')"));
    // The clock is pinned before the save because Serial puts the current time into BillDate, and
    // the checks compare it to the second.
    vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5)));
    auto rs = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(rs);
    clsOrder o;
    o.JHDate = QStringLiteral("2024-04-01");
    o.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(o.BillDate, QStringLiteral("2024-03-15 08:30:05"));
    EXPECT_EQ(value(QStringLiteral("SELECT BillDate FROM H")).toString(), QStringLiteral("2024-03-15 08:30:05"));
    EXPECT_EQ(value(QStringLiteral("SELECT DHDate FROM H")).toString(), QStringLiteral("2020-02-02"));
    EXPECT_EQ(value(QStringLiteral("SELECT AuthDate FROM H")).toString(), QStringLiteral("2020-03-03"));
    EXPECT_EQ(value(QStringLiteral("SELECT JHDate FROM H")).toString(), QStringLiteral("2024-04-01"));
}

// Saving YHMoney reads the discount, and that read fills an empty TotalSumHK from TotalPrice. If
// YHMoney comes first, TotalSumHK is already 90 when its own column is written. If TotalSumHK
// comes first, its 0 is stored before the fill happens. The discount is 0 in both orders, so
// anyone reordering the SELECT list changes the stored sum without seeing it in YHMoney.
TEST_F(ClsOrderSerial, SavedTotalBeforeDiscountDependsOnTheDiscountColumnComingFirst)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, YHMoney REAL, TotalSumHK REAL, "
                        "TotalPrice REAL)"));
    exec(QStringLiteral("INSERT INTO H VALUES (1, 5, 5, 5)"));
    struct Case { const char *select; double stored; };
    // The second case starts from the 90 stored by the first, so its 0 shows that the column was
    // really written.
    const std::vector<Case> cases = {{"YHMoney, TotalSumHK", 90}, {"TotalSumHK, YHMoney", 0}};
    for (const Case &c : cases) {
        auto rs = open(QStringLiteral("SELECT ID, %1, TotalPrice FROM H").arg(QLatin1String(c.select)));
        ASSERT_TRUE(rs);
        clsOrder o;
        o.TotalPrice = 90;
        o.Serial(false, *rs);
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        SCOPED_TRACE(c.select);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT TotalSumHK FROM H")).toDouble(), c.stored);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YHMoney FROM H")).toDouble(), 0);
    }
}

// One unsuitable value must not cost the whole save: "XS-1" does not fit the INTEGER column, which
// keeps its 5, while Customer is stored and Update still succeeds. SQLite by itself would accept
// text in such a column, so the refusal happens before the value reaches it.
TEST_F(ClsOrderSerial, ValueTheColumnRefusesLeavesThatColumnAndTheRestIsStored)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Code INTEGER, Customer TEXT)"));
    exec(QStringLiteral("INSERT INTO H VALUES (1, 5, '')"));
    auto rs = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(rs);
    clsOrder o;
    o.Code = QStringLiteral("XS-1");
    o.Customer = QStringLiteral("甲公司");
    o.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT Code FROM H")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT Customer FROM H")).toString(), QStringLiteral("甲公司"));
}

// Records every column it is handed.
class RecordingExtension : public OrderExtension
{
public:
    // Notes the column name with the direction, such as "PlanQty:load", and changes neither the
    // column index nor the record.
    void SerialRsField(int &column, Recordset &rs, bool load) override
    {
        seen << rs.FieldName(column) + (load ? QStringLiteral(":load") : QStringLiteral(":save"));
    }
    void SerialCtrlItem(ControlItem &, bool) override {}
    QStringList seen;
};

// PlanQty matches no field, so the order passes over it in both directions, and whether it goes
// further depends on the extension flags set by the order type. The first part runs without an
// extension attached, the second with a recording one.
TEST_F(ClsOrderSerial, UnknownColumnIsNeitherReadNorWrittenAndOnlyExtensionsSeeIt)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, PlanQty TEXT)"));
    exec(QStringLiteral("INSERT INTO H VALUES (1, 'A', 'keep')"));
    // 41 raises no flag, 4702 raises HasSCD and 5101 raises HasCW. With no extension attached, a
    // raised flag must still leave the column untouched.
    for (const int type : {41, 4702, 5101}) {
        auto rs = open(QStringLiteral("SELECT * FROM H"));
        ASSERT_TRUE(rs);
        clsOrder o;
        o.SetOrderType(type);
        o.Serial(true, *rs);
        o.Code = QStringLiteral("B");
        o.Serial(false, *rs);
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT PlanQty FROM H")).toString(), QStringLiteral("keep")) << type;
    }
    // An attached extension is asked for the unknown column only, and only while its flag is up.
    auto ext = std::make_shared<RecordingExtension>();
    auto rs = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(rs);
    clsOrder o;
    // One recorder serves both slots, so its list shows the calls of both in sequence.
    o.mcSCD = ext;
    o.mCW = ext;
    o.Serial(true, *rs);
    // Both extensions are attached, but a new order has neither flag up, so nothing was passed on.
    EXPECT_TRUE(ext->seen.isEmpty());
    o.SetOrderType(4701);
    o.Serial(true, *rs);
    // 5101 raises HasCW while HasSCD stays up from 4701. The save therefore reaches both slots and
    // records PlanQty twice, after the single entry from the load.
    o.SetOrderType(5101);
    o.Serial(false, *rs);
    EXPECT_EQ(ext->seen, (QStringList{QStringLiteral("PlanQty:load"), QStringLiteral("PlanQty:save"),
                                      QStringLiteral("PlanQty:save")}));
}

// Saves a filled order into a new row and loads it into a fresh object. The amounts have to agree
// for this to work: saving stores the discount 200 - 180.5 = 19.5, and loading it after TotalSumHK
// recomputes the total as 200 - 19.5 = 180.5, the value it had.
TEST_F(ClsOrderSerial, SavedRecordLoadsBackTheSame)
{
    exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Customer TEXT, CustomerCode TEXT, "
                        "InCK TEXT, OutCK TEXT, SKType INTEGER, JHQX INTEGER, Agio REAL, Cess REAL, TotalSumHK REAL, "
                        "TotalPrice REAL, YHMoney REAL, YSFMoney REAL, BillDate TEXT, DHDate TEXT, FlowID INTEGER, "
                        "AuthStatus TEXT, OrderType INTEGER, Custom7 TEXT)"));
    auto rs = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(rs);
    clsOrder o;
    o.Code = QStringLiteral("XS202403150701");
    // The apostrophe would end a quoted literal if the text were pasted into SQL, so it has to
    // come back intact.
    o.Customer = QStringLiteral("客户'甲");
    o.CustomerCode = QStringLiteral("C01");
    o.InCK = QStringLiteral("总仓");
    o.SKType = 2;
    o.JHQX = 30;
    o.Agio = 0.95;
    o.Cess = 17;
    o.TotalSumHK = 200;
    o.TotalPrice = 180.5;
    o.YSFMoney = 50;
    o.BillDate = QStringLiteral("2024-03-15 09:00:00");
    o.DHDate = QStringLiteral("2024-03-20");
    o.FlowID = 4;
    o.AuthStatus = QStringLiteral("等待办理");
    o.SetOrderType(2);
    o.Custom7 = QStringLiteral("七");
    rs->AddNew();
    // Serial does not write ID, so a new row gets its key from the caller.
    rs->SetValue(QStringLiteral("ID"), 1);
    o.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

    auto back = open(QStringLiteral("SELECT * FROM H"));
    ASSERT_TRUE(back);
    clsOrder l;
    l.Serial(true, *back);
    EXPECT_EQ(l.ID, 1);
    EXPECT_EQ(l.Code, o.Code);
    EXPECT_EQ(l.Customer, o.Customer);
    EXPECT_EQ(l.CustomerCode, o.CustomerCode);
    EXPECT_EQ(l.InCK, o.InCK);
    // OutCK was never assigned, and the empty text written for it comes back as an empty field.
    EXPECT_EQ(l.OutCK, QString());
    EXPECT_EQ(l.SKType, 2);
    EXPECT_EQ(l.JHQX, 30);
    EXPECT_DOUBLE_EQ(l.Agio, 0.95);
    EXPECT_DOUBLE_EQ(l.Cess, 17);
    EXPECT_DOUBLE_EQ(l.TotalSumHK, 200);
    EXPECT_DOUBLE_EQ(l.TotalPrice, 180.5);
    EXPECT_DOUBLE_EQ(l.YHMoney(), 19.5);
    EXPECT_DOUBLE_EQ(l.YSFMoney, 50);
    EXPECT_EQ(l.BillDate, o.BillDate);
    EXPECT_EQ(l.DHDate, o.DHDate);
    EXPECT_EQ(l.FlowID, 4);
    EXPECT_EQ(l.AuthStatus, o.AuthStatus);
    EXPECT_EQ(l.OrderType(), 2);
    EXPECT_EQ(l.Custom7, o.Custom7);
}

// ---- amounts, bill type and copies -------------------------------------------------------

TEST(ClsOrderAmounts, DiscountReadFillsTheTotalBeforeDiscount)
{
    // The discount is the distance between the two amounts, without a sign, rounded to cents with
    // halves going to the even digit: 100.125 - 100 gives 0.12, and 90 against 100 gives 10. When
    // TotalSumHK is 0 the read first copies TotalPrice into it, so the discount is 0 and the
    // object has changed.
    struct Case { double sumHK, price, discount, sumAfter; };
    const std::vector<Case> cases = {
        {0, 100, 0, 100},
        {100.125, 100, 0.12, 100.125},
        {90, 100, 10, 90},
        {0, 90, 0, 90},
    };
    for (const Case &c : cases) {
        clsOrder o;
        o.TotalSumHK = c.sumHK;
        o.TotalPrice = c.price;
        SCOPED_TRACE(testing::Message() << c.sumHK << " " << c.price);
        EXPECT_DOUBLE_EQ(o.YHMoney(), c.discount);
        EXPECT_DOUBLE_EQ(o.TotalSumHK, c.sumAfter);
    }
}

TEST(ClsOrderAmounts, DiscountAssignmentMovesTheTotal)
{
    // Which amount moves depends on TotalSumHK. While it is 0, the total stands and the sum is
    // built from it, 90 + 10 = 100. Once it is set, the sum stands and the total is derived, 120 -
    // 10 = 110, whatever TotalPrice held before.
    struct Case { double sumHK, price, assigned, sumAfter, priceAfter; };
    const std::vector<Case> cases = {
        {0, 90, 10, 100, 90},
        {120, 90, 10, 120, 110},
        {90, 90, 10, 90, 80},
    };
    for (const Case &c : cases) {
        clsOrder o;
        o.TotalSumHK = c.sumHK;
        o.TotalPrice = c.price;
        o.SetYHMoney(c.assigned);
        SCOPED_TRACE(testing::Message() << c.sumHK << " " << c.price);
        EXPECT_DOUBLE_EQ(o.TotalSumHK, c.sumAfter);
        EXPECT_DOUBLE_EQ(o.TotalPrice, c.priceAfter);
    }
    // Reading first fills TotalSumHK, so the same assignment then lowers the total instead.
    clsOrder o;
    o.TotalPrice = 90;
    // This read is the step that matters: it sets TotalSumHK to 90, so the assignment below takes
    // the other branch and gives 90 - 10 = 80.
    EXPECT_DOUBLE_EQ(o.YHMoney(), 0);
    o.SetYHMoney(10);
    EXPECT_DOUBLE_EQ(o.TotalSumHK, 90);
    EXPECT_DOUBLE_EQ(o.TotalPrice, 80);
}

TEST(ClsOrderAmounts, ChangeAndUnpaidAmount)
{
    clsOrder o;
    o.BKZFMoney = 100;
    o.SSMoney = 87.655; // 12.345 to cents, the half to the even digit
    EXPECT_DOUBLE_EQ(o.GetZLMoney(), 12.34);
    o.SSMoney = 110;
    // A received amount above the payment gives a negative result; it is not cut off at 0.
    EXPECT_DOUBLE_EQ(o.GetZLMoney(), -10);

    o.TotalPrice = 100;
    o.YSFMoney = 30;
    o.YTMoney = 5;
    o.YUSFK = 20;
    // The unpaid amount takes all three deductions from the total: 100 - 30 - 5 - 20 = 45.
    EXPECT_DOUBLE_EQ(o.WSFMoney(), 45);
}

// SetOrderType raises HasSCD for 4701 to 4704 and HasCW for 5101, and the neighbours 4700 and 4705
// mark the edges of the range. A later type does not lower a flag: 4702 followed by 41 leaves the
// type at 41 with HasSCD still up, and 5101 followed by 4703 ends with both flags up.
TEST(ClsOrderType, ExtensionFlagsFollowTheFirstProductionOrVoucherType)
{
    struct Case { std::vector<int> types; bool scd, cw; };
    const std::vector<Case> cases = {
        {{41}, false, false},   {{4700}, false, false}, {{4701}, true, false}, {{4704}, true, false},
        {{4705}, false, false}, {{5101}, false, true},  {{4702, 41}, true, false},
        {{5101, 4703, 2}, true, true},
    };
    for (const Case &c : cases) {
        clsOrder o;
        for (const int t : c.types)
            o.SetOrderType(t);
        SCOPED_TRACE(testing::Message() << c.types.front());
        EXPECT_EQ(o.OrderType(), c.types.back());
        EXPECT_EQ(o.HasSCD, c.scd);
        EXPECT_EQ(o.HasCW, c.cw);
    }
}

// Clone copies a chosen set of fields and leaves the others at their defaults. The source has a
// non-default value in every field checked here, so a dropped field can be told from a copied one.
// A new field in clsOrder needs a decision about which group it belongs to.
TEST(ClsOrderClone, CopyIsUnauditedUnprintedAndUnpaid)
{
    clsOrder o;
    o.ID = 17;
    o.ObjID = 3;
    o.Code = QStringLiteral("XS0017");
    o.RelBillCode = QStringLiteral("DD01");
    o.Customer = QStringLiteral("甲");
    o.CorpAddress = QStringLiteral("地址");
    o.CheckFlag = 1;
    o.FlagE = 2;
    o.FlagY = 1;
    o.YSFMoney = 30;
    o.YTMoney = 5;
    o.TotalSumHK = 120;
    o.TotalPrice = 100;
    o.Agio = 0.9;
    o.MemGrade = QStringLiteral("金卡");
    o.HasRelOrder = true;
    o.FlowID = 3;
    o.AuthStatus = QStringLiteral("办理审结");
    o.OperType = 3;
    o.Custom5 = QStringLiteral("五");
    o.Custom6 = QStringLiteral("六");
    o.Custom10 = QStringLiteral("十");
    o.SetOrderType(4702);
    o.HasCW = true;
    // With TotalSumHK at 120 this assignment gives 120 - 20 = 100, so TotalPrice keeps its value
    // and the source carries a real discount.
    o.SetYHMoney(20);

    const clsOrder c = o.Clone();
    // ID and Code are carried over, so the copy still bears the source's identity until the caller
    // changes it.
    EXPECT_EQ(c.ID, 17);
    EXPECT_EQ(c.ObjID, 3);
    EXPECT_EQ(c.Code, o.Code);
    EXPECT_EQ(c.Customer, o.Customer);
    EXPECT_DOUBLE_EQ(c.TotalPrice, 100);
    EXPECT_DOUBLE_EQ(c.Agio, 0.9);
    EXPECT_EQ(c.MemGrade, o.MemGrade);
    EXPECT_TRUE(c.HasRelOrder);
    EXPECT_EQ(c.Custom5, o.Custom5);
    EXPECT_EQ(c.OrderType(), 4702);
    EXPECT_TRUE(c.HasSCD);
    EXPECT_FALSE(c.HasCW); // the flags follow the copied type, not the source's flags

    EXPECT_EQ(c.RelBillCode, QString());
    EXPECT_EQ(c.CorpAddress, QString());
    EXPECT_EQ(c.CheckFlag, 0);
    EXPECT_EQ(c.FlagE, 0);
    EXPECT_EQ(c.FlagY, 0);
    EXPECT_DOUBLE_EQ(c.YSFMoney, 0);
    EXPECT_DOUBLE_EQ(c.YTMoney, 0);
    EXPECT_EQ(c.FlowID, 0);
    EXPECT_EQ(c.AuthStatus, QString());
    EXPECT_EQ(c.OperType, 0);
    // The custom texts are split: Custom5 above is copied, whereas Custom6 and Custom10 are not.
    EXPECT_EQ(c.Custom6, QString());
    EXPECT_EQ(c.Custom10, QString());
    EXPECT_DOUBLE_EQ(c.TotalSumHK, 0);

    // The discount is not carried over: TotalSumHK starts at 0 in the copy, so the first read
    // fills it with the total of 100 and returns 0. A second copy is used because that read
    // changes the object.
    clsOrder copy = o.Clone();
    EXPECT_DOUBLE_EQ(copy.YHMoney(), 0);
    EXPECT_DOUBLE_EQ(copy.TotalSumHK, 100);
}

// Header dates on the account-set template's bill table, where the date columns are typed.
using ClsOrderDates = BillsTest;

// The four date fields hold free text and the columns are typed, so both separators and
// single-digit months and days have to be understood on the way in. A text without a time is
// stored as midnight.
TEST_P(ClsOrderDates, DatesInEitherSpellingAreStored)
{
    struct Case { QString text; QDateTime stored; };
    const std::vector<Case> cases = {
        {QStringLiteral("2024-3-5"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {QStringLiteral("2024/3/5 10:00"), QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
    };
    int id = 0;
    for (const Case &c : cases) {
        // The condition is never true, so the recordset has the table's columns but no rows, which
        // is enough for AddNew.
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_Order WHERE 1 = 2"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->AddNew();
        ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), ++id));
        clsOrder o;
        o.Code = QStringLiteral("D%1").arg(id);
        o.BillDate = o.DHDate = o.AuthDate = o.JHDate = c.text;
        o.Serial(false, *rs);
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

        auto back = db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_Order WHERE ID = ?"), {id});
        // The check for a row comes after the check for a recordset, because the && stops before
        // IsEOF is called on a failed open.
        ASSERT_TRUE(back && !back->IsEOF());
        for (const char *column : {"BillDate", "DHDate", "AuthDate", "JHDate"})
            EXPECT_EQ(back->Value(QString::fromLatin1(column)).toDateTime(), c.stored)
                << column << " " << c.text.toStdString();
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so this line is what
// makes the date case run.
INSTANTIATE_ENGINES(ClsOrderDates);

} // namespace
