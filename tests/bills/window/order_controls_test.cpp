/*
 * Checks the copying between a bill's header fields and its clsOrder record, in both directions.
 * Most tests register Qt widgets under field names in a ControlItems, run
 * OrderControls::SaveControls or LoadControls, and then compare the record, the widgets, the
 * scripted messages and the focus. The lookups behind the fields go through the global gDbData,
 * which OrderHeaderControls swaps for a scratch database during a test, while OrderControlRates
 * works on the account-set template. Tests that loop over cases build a new layout and record per
 * case but share the form and the message list, so they compare only messages added since a count
 * taken before the call.
 */
#include "bills/window/order_controls.h"

#include "bills/model/cls_order.h"
#include "bills/engine/bills_fixture.h"
#include "fields/cmb_lists.h"

#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/db/dbtool.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// One entry of a list field: the text the user sees, and the code that combo() stores as the
// entry's item data.
struct Entry
{
    QString text;
    int data;
};

// A bill window's header fields over a scratch account set (gDbData) holding the few rows the
// lookups of the header read.
class OrderHeaderControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.ok()) << scratch.error().toStdString();
        // ID 5 is 金卡 in both Mem_Grade and Pub_TypeDetail, but at 0.88 in the first and 0.85 in
        // the second. The rate that comes out therefore tells which table a field's lookup has
        // read.
        for (const char *sql : {
                 "CREATE TABLE Pub_TypeDetail (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER DEFAULT 0, Name TEXT, "
                 "OrderNo INTEGER DEFAULT 0, InOutType INTEGER DEFAULT 0, Agio REAL)",
                 "CREATE TABLE RS_Employee (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Name TEXT)",
                 "CREATE TABLE Pub_Vender (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Name TEXT)",
                 "CREATE TABLE Pub_Customer (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Name TEXT)",
                 "CREATE TABLE Mem_Grade (ID INTEGER NOT NULL PRIMARY KEY, Name TEXT, Agio REAL)",
                 "INSERT INTO Mem_Grade (ID, Name, Agio) VALUES (5, '金卡', 0.88)",
                 "INSERT INTO Pub_TypeDetail (ID, Name, Agio) VALUES (5, '金卡', 0.85)",
                 "INSERT INTO RS_Employee VALUES (2, 'E02', '张三')",
                 "INSERT INTO RS_Employee VALUES (3, 'E03', '李四')",
                 "INSERT INTO Pub_Vender VALUES (1, 'V01', '供应商甲')",
                 "INSERT INTO Pub_Customer VALUES (1, 'C01', '客户甲')",
             })
            ASSERT_TRUE(scratch.db().Execute(QString::fromUtf8(sql))) << scratch.db().LastError().toStdString();
        // The previous connection is parked in savedDb and the code under test gets a DbTool of
        // its own on the scratch database, so it finds the rows inserted above.
        savedDb = std::move(gDbData);
        gDbData = testkit::ConnectAgain(scratch.db());
        ASSERT_TRUE(gDbData);
        // Saving a billman field writes this name into the record, which AmountsAndBillMakerOnSave
        // relies on.
        savedUser = std::exchange(gstrUserName, QStringLiteral("王五"));
        // Qt gives keyboard focus only to visible widgets of the active window, and several tests
        // ask the form which field was focused.
        form.show();
        QApplication::setActiveWindow(&form);
    }
    void TearDown() override
    {
        // The move assignment also closes the test's own connection, and does so before the
        // fixture's members, the scratch database among them, are destroyed.
        gDbData = std::move(savedDb);
        gstrUserName = savedUser;
    }

    // Registers a widget under a field name, after giving it a unique object name (f1, f2 and so
    // on). The returned item lets the caller set flags such as IsLoadList.
    ControlItem *add(QWidget *w, const QString &field)
    {
        w->setObjectName(QStringLiteral("f%1").arg(++serial));
        w->show(); // made after the form was shown
        return items->Add(w, {}, field);
    }
    QLineEdit *text(const QString &field, const QString &value = {})
    {
        auto *t = new QLineEdit(&form);
        t->setText(value);
        add(t, field);
        return t;
    }
    // A list field as the bill window makes it (editable, filled already) with `current` chosen.
    QComboBox *combo(const QString &field, const std::vector<Entry> &entries, int current = -1)
    {
        auto *c = new QComboBox(&form);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        for (const Entry &e : entries)
            c->addItem(e.text, e.data);
        // Qt selects the first entry by itself when one is added to an empty combo box, so -1 has
        // to be set after filling to leave nothing chosen.
        c->setCurrentIndex(current);
        // The flag marks the list as filled already. Where it is left unset, loading fills the
        // list and sets it, as StoredCodeWithoutEntryKeepsTheFreshListsFirstEntry shows.
        add(c, field)->IsLoadList = true;
        return c;
    }
    QDateEdit *date(const QString &field)
    {
        auto *d = new QDateEdit(&form);
        add(d, field);
        return d;
    }

    testkit::ScratchDb scratch{testkit::SQLite};
    QWidget form;
    ControlItems *items = new ControlItems(&form);
    // Stands in for the user at message boxes and keeps their texts. The list grows through the
    // whole test, hence the mid(before) in the loops.
    ui::ScriptedDialogs dialogs;
    clsOrder order;

private:
    // Holds what gDbData owned before the test until TearDown hands it back.
    std::unique_ptr<DbTool> savedDb;
    QString savedUser;
    int serial = 0;

protected:
    // Numbers the widgets that test bodies create without add(). It is protected because each test
    // body is a class derived from the fixture, whereas serial is used by add() alone.
    int serialCase = 0;
};

// The fields are visited in the order they were added. Remark is taken over, the empty Customer
// refuses, and nothing behind it is read.
TEST_F(OrderHeaderControls, FirstRefusingFieldEndsTheWalkWithItsMessageAndFocus)
{
    text(QStringLiteral("Remark"), QStringLiteral("备注"));
    QLineEdit *customer = text(QStringLiteral("Customer"));
    // A second empty field behind the refusing one: the exact comparison with a single message
    // shows that the walk did not go on to it.
    text(QStringLiteral("InCK"));
    text(QStringLiteral("LinkMan"), QStringLiteral("联系人"));
    EXPECT_FALSE(OrderControls::SaveControls(order, *items));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请选择客户！")});
    EXPECT_EQ(form.focusWidget(), customer);
    EXPECT_EQ(order.Remark, QStringLiteral("备注")); // read before the refusal, kept
    EXPECT_EQ(order.LinkMan, QString());            // never reached
}

// TKType 1 marks the refund. An empty account field passes with 0 and is refused with 1, and the
// message names the receiving or the paying account according to the field.
TEST_F(OrderHeaderControls, EmptyAccountIsRefusedOnlyForARefund)
{
    // The field names are written in differing case on purpose, inaccount beside OutAccount, since
    // they are matched without regard to case.
    struct Case { const char *field; int tkType; bool accepted; const char *message; };
    const std::vector<Case> cases = {
        {"inaccount", 0, true, ""},
        {"inaccount", 1, false, "请选择收款帐户！"},
        {"OutAccount", 1, false, "请选择付款帐户！"},
        {"OutAccount", 0, true, ""},
    };
    for (const Case &c : cases) {
        ControlItems layout(&form);
        auto *t = new QLineEdit(&form);
        t->setObjectName(QStringLiteral("acc%1").arg(++serialCase));
        t->show();
        layout.Add(t, {}, QString::fromLatin1(c.field));
        clsOrder o;
        // Both accounts start with a value, so an empty one afterwards proves that the field's
        // empty text was written before the check refused it.
        o.InAccount = o.OutAccount = QStringLiteral("现金");
        o.TKType = c.tkType;
        const int before = int(dialogs.messages().size());
        SCOPED_TRACE(testing::Message() << c.field << " " << c.tkType);
        EXPECT_EQ(OrderControls::SaveControls(o, layout), c.accepted);
        EXPECT_EQ(dialogs.messages().mid(before),
                  c.accepted ? QStringList() : QStringList{QString::fromUtf8(c.message)});
        // The emptied account stays in the record even when refused.
        EXPECT_EQ(QString::fromLatin1(c.field).compare(QLatin1String("inaccount"), Qt::CaseInsensitive) == 0
                      ? o.InAccount : o.OutAccount,
                  QString());
    }
}

TEST_F(OrderHeaderControls, WarehouseAndAccountRulesOfBillTypes)
{
    struct Case
    {
        int type;
        int inOut;
        QString inck, outck; // field texts; a null text means no such field
        bool accepted;
        QString message, inAfter, outAfter;
    };
    const QString A = QStringLiteral("总仓"), B = QStringLiteral("分仓");
    // Kind 57 refuses equal warehouses. Kind 58 has only the receiving field and copies it, so
    // OutCK goes from 旧 to 总仓. Kind 55 uses one field for both directions: with -1 the text 总仓
    // moves to OutCK and InCK is emptied, with 1 it stays in InCK and OutCK is emptied. Kind 62
    // compares accounts, and two empty ones count as equal.
    const std::vector<Case> cases = {
        {57, 0, A, A, false, QStringLiteral("调入仓库同调出仓库相同，请重新选择！"), A, A},
        {57, 0, A, B, true, {}, A, B},
        {58, 0, A, QString(), true, {}, A, A},
        {55, -1, A, QString(), true, {}, QStringLiteral(""), A},
        {55, 1, A, QString(), true, {}, A, QStringLiteral("")},
        {62, 0, QString(), QString(), false, QStringLiteral("转入帐户跟转出帐户不能相同，请重新选择！"), {}, {}},
    };
    for (const Case &c : cases) {
        ControlItems layout(&form);
        auto field = [&](const QString &name, const QString &value) {
            auto *t = new QLineEdit(value, &form);
            t->setObjectName(QStringLiteral("w%1").arg(++serialCase));
            t->show();
            layout.Add(t, {}, name);
            return t;
        };
        if (!c.inck.isNull())
            field(QStringLiteral("inck"), c.inck);
        if (!c.outck.isNull())
            field(QStringLiteral("outck"), c.outck);
        // Both accounts stay empty. The only message expected is the one about equal accounts, so
        // being empty is not what gets this bill refused.
        if (c.type == 62) {
            field(QStringLiteral("inaccount"), {});
            field(QStringLiteral("outaccount"), {});
        }
        // Gives the focus to a widget outside the layout, so that a rule moving the focus to one
        // of the fields would be noticed.
        auto *elsewhere = new QLineEdit(&form);
        elsewhere->show();
        elsewhere->setFocus();
        clsOrder o;
        o.SetOrderType(c.type);
        o.InOutType = c.inOut;
        // A stale value that the rules of kinds 55 and 58 must overwrite, as those layouts have no
        // outck field to do it.
        o.OutCK = QStringLiteral("旧");
        const int before = int(dialogs.messages().size());
        SCOPED_TRACE(testing::Message() << c.type << " " << c.inOut);
        EXPECT_EQ(OrderControls::SaveControls(o, layout), c.accepted);
        EXPECT_EQ(dialogs.messages().mid(before), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Kind 62 has no warehouse field in its layout, so its InCK and OutCK say nothing about
        // the rule.
        if (c.type != 62) {
            EXPECT_EQ(o.InCK, c.inAfter);
            EXPECT_EQ(o.OutCK, c.outAfter);
        }
        EXPECT_EQ(form.focusWidget(), elsewhere); // the type rules move no focus
    }
}

// Saving with InOutType -1 moves the field's text to OutCK and leaves InCK empty, so loading must
// take the inck field's text from OutCK, or the field would come up blank.
TEST_F(OrderHeaderControls, OutboundInOutBillShowsItsWarehouseInTheReceivingField)
{
    QLineEdit *inck = text(QStringLiteral("inck"), QStringLiteral("总仓"));
    order.SetOrderType(55);
    order.InOutType = -1;
    ASSERT_TRUE(OrderControls::SaveControls(order, *items));
    // Emptied so that the text checked below can only come from the load.
    inck->clear();
    OrderControls::LoadControls(order, *items);
    EXPECT_EQ(inck->text(), QStringLiteral("总仓"));
}

TEST_F(OrderHeaderControls, StockTransferOfKind47ClearsTheTotal)
{
    // The field offers 88, so a total of 0 afterwards can only come from the rule for kind 47.
    text(QStringLiteral("totalprice"), QStringLiteral("88"));
    order.SetOrderType(47);
    EXPECT_TRUE(OrderControls::SaveControls(order, *items));
    EXPECT_DOUBLE_EQ(order.TotalPrice, 0);
}

// Each coded field has a message of its own, and unlike the type rules these refusals move the
// focus to the field concerned.
TEST_F(OrderHeaderControls, CodedListWithoutChoiceIsRefused)
{
    struct Case { const char *field; const char *message; };
    const std::vector<Case> cases = {
        {"sktype", "请选择收款类型"}, {"fktype", "请选择付款类型"}, {"tktype", "请选择退款类型"},
        {"jstype", "请选择结算类型"}, {"changetype", "请选择变动类型"},
    };
    for (const Case &c : cases) {
        ControlItems layout(&form);
        auto *cmb = new QComboBox(&form);
        cmb->setEditable(true);
        cmb->addItem(QStringLiteral("甲"), 1);
        // Undoes the automatic choice of the first entry. With 甲 still chosen the field would have
        // a code to save.
        cmb->setCurrentIndex(-1);
        cmb->setObjectName(QStringLiteral("k%1").arg(++serialCase));
        cmb->show();
        layout.Add(cmb, {}, QString::fromLatin1(c.field))->IsLoadList = true;
        clsOrder o;
        const int before = int(dialogs.messages().size());
        EXPECT_FALSE(OrderControls::SaveControls(o, layout)) << c.field;
        EXPECT_EQ(dialogs.messages().mid(before), QStringList{QString::fromUtf8(c.message)}) << c.field;
        EXPECT_EQ(form.focusWidget(), cmb) << c.field;
    }
}

TEST_F(OrderHeaderControls, CodedListsShowAndReadTheEntryCodes)
{
    // All four lists start on their first entry and must end on the second, so a field that
    // loading passes over shows up as index 0. In the inouttype list the codes are 1 and -1, which
    // tells a search by code from the use of the code as an index.
    QComboBox *js = combo(QStringLiteral("jstype"), {{QStringLiteral("往来结算"), 0}, {QStringLiteral("现款结算"), 1}}, 0);
    QComboBox *io = combo(QStringLiteral("inouttype"), {{QStringLiteral("入仓类"), 1}, {QStringLiteral("出仓类"), -1}}, 0);
    QComboBox *zz = combo(QStringLiteral("zzcxtype"), {{QStringLiteral("组装单"), 0}, {QStringLiteral("拆卸单"), 1}}, 0);
    QComboBox *ch = combo(QStringLiteral("changetype"), {{QStringLiteral("盘盈"), 7}, {QStringLiteral("盘亏"), 8}}, 0);
    order.JSType = 1;
    order.InOutType = -1;
    // No entry has the code 5, yet the second entry is shown, and saving then reads that entry's
    // code 1.
    order.ZZCXType = 5;
    // The change type is kept as text and found by it; the codes 7 and 8 do not reach the record.
    order.ChangeType = QStringLiteral("盘亏");
    OrderControls::LoadControls(order, *items);
    EXPECT_EQ(js->currentIndex(), 1);
    EXPECT_EQ(io->currentIndex(), 1);
    EXPECT_EQ(zz->currentIndex(), 1);
    EXPECT_EQ(ch->currentIndex(), 1);

    clsOrder read;
    ASSERT_TRUE(OrderControls::SaveControls(read, *items));
    EXPECT_EQ(read.JSType, 1);
    EXPECT_EQ(read.JSTypeEx, QStringLiteral("现款结算"));
    EXPECT_EQ(read.InOutType, -1);
    EXPECT_EQ(read.ZZCXType, 1);
    EXPECT_EQ(read.ChangeType, QStringLiteral("盘亏"));
}

// The list starts empty and without IsLoadList, so LoadControls fills it first. The stored 5
// matches no entry, and the choice stays on index 0, where filling an empty combo box puts it.
TEST_F(OrderHeaderControls, StoredCodeWithoutEntryKeepsTheFreshListsFirstEntry)
{
    auto *cmb = new QComboBox(&form);
    cmb->setEditable(true);
    add(cmb, QStringLiteral("SKType"));
    order.SKType = 5;
    EXPECT_TRUE(OrderControls::LoadControls(order, *items));
    ASSERT_GT(cmb->count(), 0);
    EXPECT_TRUE(items->GetItem(QStringLiteral("sktype"))->IsLoadList);
    EXPECT_EQ(cmb->currentIndex(), 0);
    ASSERT_TRUE(OrderControls::SaveControls(order, *items));
    // Saving takes the code of the entry shown, which replaces the stored 5.
    EXPECT_EQ(order.SKType, cmb->itemData(0).toInt());
}

// The chosen entry's item data is the ID looked up in Pub_TypeDetail: 5 gives 0.85, while 99 has
// no row and gives the full rate 1. With nothing chosen the old name stays, but the rate still
// becomes 1.
TEST_F(OrderHeaderControls, DiscountTypeTakesItsRateFromTheDictionaryEntry)
{
    struct Case { int current; QString agioTypeAfter; double agio; };
    const std::vector<Case> cases = {
        {-1, QStringLiteral("旧"), 1},       // nothing chosen
        {0, QStringLiteral("金卡"), 0.85},   // the entry's row
        {1, QStringLiteral("无此项"), 1},    // no row for the entry
    };
    for (const Case &c : cases) {
        ControlItems layout(&form);
        auto *cmb = new QComboBox(&form);
        cmb->setEditable(true);
        cmb->addItem(QStringLiteral("金卡"), 5);
        cmb->addItem(QStringLiteral("无此项"), 99);
        cmb->setCurrentIndex(c.current);
        cmb->setObjectName(QStringLiteral("a%1").arg(++serialCase));
        layout.Add(cmb, {}, QStringLiteral("agiotype"));
        clsOrder o;
        o.AgioType = QStringLiteral("旧");
        // Differs from every expected rate, so a rate left unwritten fails in each case.
        o.Agio = 0.5;
        EXPECT_TRUE(OrderControls::SaveControls(o, layout));
        EXPECT_EQ(o.AgioType, c.agioTypeAfter) << c.current;
        EXPECT_DOUBLE_EQ(o.Agio, c.agio) << c.current;
    }
}

// Loading finds the grade by its name, takes that entry's code 5 to Mem_Grade and gets 0.88, which
// goes into the record and from there into the YHAgio field.
TEST_F(OrderHeaderControls, MemberGradeSetsTheRateAndLocksBothFields)
{
    QComboBox *grade = combo(QStringLiteral("memgrade"), {{QStringLiteral("普通"), 4}, {QStringLiteral("金卡"), 5}}, 0);
    QLineEdit *rate = text(QStringLiteral("YHAgio"));
    order.MemGrade = QStringLiteral("金卡");
    OrderControls::LoadControls(order, *items);
    EXPECT_EQ(grade->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(order.Agio, 0.88);
    EXPECT_EQ(rate->text(), QStringLiteral("0.88"));
    EXPECT_FALSE(rate->isEnabled());
    EXPECT_FALSE(grade->isEnabled());
}

TEST_F(OrderHeaderControls, PeopleAndPartnersTakeTheirCodes)
{
    // The second entry, 李四, carries the ID 3, whose employee row has the code E03.
    combo(QStringLiteral("empman"), {{QStringLiteral("张三"), 2}, {QStringLiteral("李四"), 3}}, 1);
    text(QStringLiteral("vender"), QStringLiteral("供应商甲"));
    text(QStringLiteral("customer"), QStringLiteral("客户甲"));
    ASSERT_TRUE(OrderControls::SaveControls(order, *items));
    EXPECT_EQ(order.EmpMan, QStringLiteral("李四"));
    EXPECT_EQ(order.EmpCode, QStringLiteral("E03"));
    EXPECT_EQ(order.Vender, QStringLiteral("供应商甲"));
    EXPECT_EQ(order.Customer, QStringLiteral("客户甲"));
    EXPECT_EQ(order.CustomerCode, QStringLiteral("V01")); // the supplier's code came first

    // Without a supplier field the customer's own code C01 is taken. The employee is a plain text
    // field this time, so the name 张三 alone has to lead to E02.
    ControlItems layout(&form);
    auto *man = new QLineEdit(QStringLiteral("张三"), &form);
    man->setObjectName(QStringLiteral("man"));
    layout.Add(man, {}, QStringLiteral("EmpMan"));
    auto *cus = new QLineEdit(QStringLiteral("客户甲"), &form);
    cus->setObjectName(QStringLiteral("cus"));
    layout.Add(cus, {}, QStringLiteral("Customer"));
    clsOrder o;
    // A code already in the record must give way to the one looked up.
    o.EmpCode = QStringLiteral("X");
    ASSERT_TRUE(OrderControls::SaveControls(o, layout));
    EXPECT_EQ(o.EmpCode, QStringLiteral("E02"));
    EXPECT_EQ(o.CustomerCode, QStringLiteral("C01"));
}

TEST_F(OrderHeaderControls, AmountsAndBillMakerOnSave)
{
    // The amounts treat bad input differently: text that is no number leaves TotalPrice at 90 and
    // an empty field leaves TotalSumHK at 120, but an empty yusfk sets YUSFK to 0.
    text(QStringLiteral("totalprice"), QStringLiteral("12abc"));
    text(QStringLiteral("totalsumhk"), QString());
    text(QStringLiteral("yusfk"), QString());
    // Only the leading number counts, so 30元 is read as 30. The time limit is a whole number and
    // loses its fraction, 14.5 becoming 14.
    text(QStringLiteral("realsfmoney"), QStringLiteral("30元"));
    text(QStringLiteral("sfktimelimit"), QStringLiteral("14.5"));
    text(QStringLiteral("yhmoney"), QStringLiteral("10"));
    order.TotalPrice = 90;
    order.TotalSumHK = 120;
    order.YUSFK = 5;
    order.BillMan = QStringLiteral("Admin");
    ASSERT_TRUE(OrderControls::SaveControls(order, *items));
    EXPECT_DOUBLE_EQ(order.TotalSumHK, 120);
    EXPECT_DOUBLE_EQ(order.TotalPrice, 110); // letters left 90, the discount then gave 120 - 10
    EXPECT_DOUBLE_EQ(order.YUSFK, 0);
    EXPECT_DOUBLE_EQ(order.RealSFMoney, 30);
    EXPECT_EQ(order.SFKTimeLimit, 14);
    EXPECT_EQ(order.BillMan, QStringLiteral("Admin")); // no billman field in this layout

    // Once the layout has a billman field, saving stores the current user's name there instead of
    // the field's text.
    text(QStringLiteral("billman"), QStringLiteral("别人"));
    ASSERT_TRUE(OrderControls::SaveControls(order, *items));
    EXPECT_EQ(order.BillMan, QStringLiteral("王五"));
}

TEST_F(OrderHeaderControls, LoadShowsNumbersTextsAndDates)
{
    QLineEdit *total = text(QStringLiteral("TotalPrice"));
    QLineEdit *discount = text(QStringLiteral("yhmoney"));
    QLineEdit *remark = text(QStringLiteral("remark"));
    // The bill number is neither shown nor read back: this text survives the load, and order.Code
    // survives the save.
    QLineEdit *code = text(QStringLiteral("code"), QStringLiteral("窗口的"));
    QLineEdit *unknown = text(QStringLiteral("nosuchcolumn"), QStringLiteral("原样"));
    QDateEdit *due = date(QStringLiteral("sfkdate"));
    QDateEdit *arrive = date(QStringLiteral("dhdate"));
    auto *button = new QPushButton(&form);
    add(button, QStringLiteral("customer")); // buttons are passed over, so no customer check
    order.TotalPrice = 1234.5;
    // The discount field is derived on loading as 1300 - 1234.5 = 65.5.
    order.TotalSumHK = 1300;
    order.Remark = QStringLiteral("备注");
    order.Code = QStringLiteral("XS1");
    // The sfkdate field shows JHDate, but only on the way to the window; saving leaves JHDate
    // alone.
    order.JHDate = QStringLiteral("2024-03-20");
    // The flag chooses the direction: true shows the record in the fields, false reads the fields
    // back.
    EXPECT_TRUE(OrderControls::SerilaControl(order, true, *items));
    EXPECT_EQ(total->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(discount->text(), QStringLiteral("65.5"));
    EXPECT_EQ(remark->text(), QStringLiteral("备注"));
    EXPECT_EQ(code->text(), QStringLiteral("窗口的"));
    EXPECT_EQ(unknown->text(), QStringLiteral("原样"));
    EXPECT_EQ(due->date(), QDate(2024, 3, 20));

    arrive->setDate(QDate(2024, 4, 2));
    remark->setText(QStringLiteral("改"));
    // No field of this layout carries Custom1, so saving must leave it as it is.
    order.Custom1 = QStringLiteral("不动");
    EXPECT_TRUE(OrderControls::SerilaControl(order, false, *items));
    EXPECT_EQ(order.DHDate, QStringLiteral("2024-04-02"));
    EXPECT_EQ(order.JHDate, QStringLiteral("2024-03-20")); // sfkdate is not read back
    EXPECT_EQ(order.Remark, QStringLiteral("改"));
    EXPECT_EQ(order.Code, QStringLiteral("XS1"));
    EXPECT_EQ(order.Custom1, QStringLiteral("不动"));
}

// The rates of the discount-type and member-grade lists on the account-set template, with the
// lists filled as the bill window fills them.
class OrderControlRates : public BillsTest
{
protected:
    // Fills the list from the database by its field name before registering it, then marks it as
    // filled. Rows a test wants in the list must therefore be inserted before this call.
    QComboBox *list(ControlItems &layout, const QString &field)
    {
        auto *cmb = new QComboBox(&form);
        cmb->setEditable(true);
        cmb->setObjectName(field);
        mdlSystem::LoadCmbList(cmb, field);
        layout.Add(cmb, {}, field)->IsLoadList = true;
        return cmb;
    }
    QWidget form;
};

TEST_P(OrderControlRates, DiscountTypeReadsTheRateOfItsDictionaryEntry)
{
    // List 20 holds the discount types; an entry added without a rate is at full price.
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Agio) VALUES (901, 20, '九五折', 1, 0.95)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (902, 20, '原价', 2)"));
    struct Case { QString text; double agio; };
    const std::vector<Case> cases = {{QStringLiteral("九五折"), 0.95}, {QStringLiteral("原价"), 1}};
    for (const Case &c : cases) {
        ControlItems layout(&form);
        QComboBox *cmb = list(layout, QStringLiteral("agiotype"));
        // findText answers -1 for a missing entry, which would quietly turn the case into one with
        // nothing chosen.
        ASSERT_GE(cmb->findText(c.text), 0) << c.text.toStdString();
        cmb->setCurrentIndex(cmb->findText(c.text));
        clsOrder o;
        o.Agio = 0.5;
        EXPECT_TRUE(OrderControls::SaveControls(o, layout));
        EXPECT_EQ(o.AgioType, c.text);
        EXPECT_DOUBLE_EQ(o.Agio, c.agio) << c.text.toStdString();
    }
}

TEST_P(OrderControlRates, MemberGradeReadsTheRateOfItsGrade)
{
    // Grade IDs that are also IDs of unrelated dictionary entries of the template.
    exec(QStringLiteral("INSERT INTO Mem_Grade (ID, Name, Data, Agio, OrderNo) VALUES (2, '银卡', 100, 0.9, 1)"));
    exec(QStringLiteral("INSERT INTO Mem_Grade (ID, Name, Data, Agio, OrderNo) VALUES (3, '8.5折卡', 500, 0.85, 2)"));
    struct Case { QString grade; bool dropRow; double agio; };
    // The last case deletes its row from the database that all cases share, so it has to stay
    // last. With the row gone, 8.5折卡 yields 8.5, read from its name.
    const std::vector<Case> cases = {
        {QStringLiteral("银卡"), false, 0.9},
        {QStringLiteral("8.5折卡"), false, 0.85},
        {QStringLiteral("8.5折卡"), true, 8.5}, // the grade is gone: the number its name begins with
    };
    for (const Case &c : cases) {
        ControlItems layout(&form);
        // The list is filled while both grades still exist; the deletion comes after it, so the
        // entry is still there to be chosen when its row is not.
        QComboBox *cmb = list(layout, QStringLiteral("memgrade"));
        ASSERT_EQ(cmb->count(), 2);
        if (c.dropRow)
            exec(QStringLiteral("DELETE FROM Mem_Grade WHERE Name = ?"), {c.grade});
        clsOrder o;
        o.MemGrade = c.grade;
        OrderControls::LoadControls(o, layout);
        EXPECT_EQ(cmb->currentText(), c.grade);
        EXPECT_DOUBLE_EQ(o.Agio, c.agio) << c.grade.toStdString() << " " << c.dropRow;
    }
}

INSTANTIATE_ENGINES(OrderControlRates);

} // namespace

// Covers the mdlJxc entry points, which take pointers, with items first and the bill second. No
// database is set up, and a plain text field such as Remark needs none.
TEST(OrderHeaderFields, HeaderFieldsShowTheBillAndReadItBack)
{
    ui::ScriptedDialogs dialogs;
    QWidget form;
    auto *items = new ControlItems(&form);
    auto *remark = new QLineEdit(&form);
    remark->setObjectName(QStringLiteral("fRemark"));
    items->Add(remark, {}, QStringLiteral("Remark"));
    form.show();

    clsOrder order;
    order.Remark = QStringLiteral("加急");
    mdlJxc::LoadOrderControls(items, &order);
    EXPECT_EQ(remark->text(), QStringLiteral("加急"));
    remark->setText(QStringLiteral("不急"));
    EXPECT_TRUE(mdlJxc::SerialOrderControlsSave(items, &order));
    EXPECT_EQ(order.Remark, QStringLiteral("不急"));

    // Either one missing: nothing happens, and the save answers false.
    mdlJxc::LoadOrderControls(nullptr, &order);
    mdlJxc::LoadOrderControls(items, nullptr);
    EXPECT_FALSE(mdlJxc::SerialOrderControlsSave(nullptr, &order));
    EXPECT_FALSE(mdlJxc::SerialOrderControlsSave(items, nullptr));
    EXPECT_EQ(order.Remark, QStringLiteral("不急"));
}
