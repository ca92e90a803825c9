// The front desk's saves driven through the bill window, both engines, as a user does them:
// the header typed, the tree or the left list picked from, OK or F9, then the rows the save
// wrote read back: bookings, deposits and refunds, merging and splitting, changing room, expenses
// and counter sales.

#include "front_desk_fixture.h"

#include "fields/dlg_input.h"
#include "bills/window/list_bill_pages.h"
#include "goods/goods_lookups.h"
#include "grid/keyed_toolbar.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

static void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

static void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << list.join(QLatin1Char('\n')).toStdString();
}

namespace {

using namespace frontdesk;

class DeskSaves : public FrontDeskWindow
{
protected:
    QString first(const QString &sql, const QVariantList &values = {}) { return testkit::FirstRowText(db(), sql, values); }

    // Opens `code` through the window's OK with `deposit` (and `days` when not 0); the bill number.
    QString openSeat(const QString &code, const QString &deposit = QStringLiteral("0"), const QString &days = {})
    {
        dlgOrder *w = openDesk(seat(code), 1162);
        field(*w, QStringLiteral("YJMoney"))->SetText(deposit);
        if (!days.isEmpty())
            field(*w, QStringLiteral("YZDays"))->SetText(days);
        w->ButtonClick(QStringLiteral("OK"));
        EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
        return seat(code).BillCode;
    }

    static void pressKey(dlgOrder &w, int key)
    {
        OrderFrontDesk::Of(w)->KeyPress(key);
    }
};

// The planned departure of an opening follows what is booked as it is typed: nights from the
// arrival in a hotel room, hours from the start in a KTV room.
TEST_P(DeskSaves, ThePlannedDepartureFollowsTheStayAsItIsTyped)
{
    struct Case {
        int edition;
        QString code;
        qint64 secondsPerUnit;
    };
    const Case cases[] = {{21, QStringLiteral("101"), 86400}, {24, QStringLiteral("V01"), 3600}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edition);
        edition.reset();
        edition.emplace(c.edition);
        ASSERT_TRUE(edition->ok());
        dlgOrder *w = openDesk(seat(c.code), 1162);
        ControlItem *booked = field(*w, QStringLiteral("YZDays"));
        ControlItem *planned = field(*w, QStringLiteral("YDLKDate"));
        ASSERT_TRUE(booked && planned);
        const QDateTime start = vb::CDate(field(*w, QStringLiteral("BeginDate"))->Text());
        for (const int units : {3, 1}) {
            booked->SetText(QString::number(units));
            EXPECT_EQ(planned->Text(), vb::DateTimeText(start.addSecs(units * c.secondsPerUnit))) << units;
        }
        w->close();
    }
}

// A booking holds the seat until the time its edition keeps bookings: 0.02 day in the
// restaurant edition, 1.2 days in the hotel edition.
TEST_P(DeskSaves, ABookingHoldsTheSeatByEdition)
{
    struct Case {
        int edition;
        QString code, table, held;
    };
    const Case cases[] = {
        {22, QStringLiteral("A01"), QStringLiteral("CY_Table"), QStringLiteral("2026-03-02 10:28:48")},
        {21, QStringLiteral("101"), QStringLiteral("Hotel"), QStringLiteral("2026-03-03 14:48:00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edition);
        edition.reset();
        edition.emplace(c.edition);
        ASSERT_TRUE(edition->ok());
        dlgOrder *w = openDesk(seat(c.code), 1163);
        EXPECT_EQ(field(*w, QStringLiteral("RemainTimes"))->Text(), c.held);
        w->ButtonClick(QStringLiteral("OK"));
        EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(first(QStringLiteral("SELECT RemainTimes, BeginDate, EndDate FROM Hotel_Order WHERE Code = ?"), {c.code}),
                  c.held + QStringLiteral("|2026-03-03 10:00:00|2026-03-04 10:00:00"));
        const QString number = first(QStringLiteral("SELECT BillCode FROM Hotel_Order WHERE Code = ?"), {c.code});
        EXPECT_TRUE(number.startsWith(QStringLiteral("YD20260302"))) << number.toStdString();
        EXPECT_EQ(first(QStringLiteral("SELECT State, BillCode FROM ") + c.table + QStringLiteral(" WHERE Code = ?"), {c.code}),
                  QStringLiteral("2|") + number);
    }
}

// A deposit and its refund are two receipts of the bill; the refund is paid in cash whatever the
// box says, the days added go onto the stay.
TEST_P(DeskSaves, ADepositAndItsRefundAreTwoReceipts)
{
    const QString bill = openSeat(QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("3"));
    ASSERT_FALSE(bill.isEmpty());
    struct Step {
        QString amount, days, mode;
    };
    for (const Step &s : {Step{QStringLiteral("300"), QStringLiteral("2"), QStringLiteral("储值卡扣除")},
                          Step{QStringLiteral("-300"), QStringLiteral("0"), QStringLiteral("储值卡扣除")}}) {
        SCOPED_TRACE(s.amount.toStdString());
        dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1165);
        field(*w, QStringLiteral("YJMoney"))->SetText(s.amount);
        field(*w, QStringLiteral("XZDays"))->SetText(s.days);
        field(*w, QStringLiteral("SKMode"))->SetText(s.mode);
        w->ButtonClick(QStringLiteral("OK"));
        EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    }
    EXPECT_EQ(first(QStringLiteral("SELECT YJMoney, YZDays FROM Hotel_BKKD WHERE BillCode = ?"), {bill}), QStringLiteral("0|5"));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT TotalPrice, SKMode FROM Hotel_YJGL WHERE RelBillCode = ? ORDER BY ID"), {bill}),
              (QStringList{QStringLiteral("300.0000|储值卡扣除"), QStringLiteral("-300.0000|现金")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT BillCode) FROM Hotel_YJGL")), 2);
}

// 102 merged under 101 from the left list, then split off again.
TEST_P(DeskSaves, MergeLinksASeatAndSplitUnlinksIt)
{
    openSeat(QStringLiteral("101"));
    openSeat(QStringLiteral("102"));
    const int mainID = seat(QStringLiteral("101")).ID;

    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1167);
    OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
    ASSERT_EQ(desk->grdLeft->topLevelItemCount(), 1);
    EXPECT_EQ(desk->grdLeft->topLevelItem(0)->text(0), QStringLiteral("102"));
    desk->grdLeft->setCurrentItem(desk->grdLeft->topLevelItem(0));
    desk->cmdSelect_Click(1);
    EXPECT_EQ(desk->grdLeft->topLevelItemCount(), 0);
    dialogs.answerMessage(ui::vbYes);
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(messages().contains(QStringLiteral("合并账单后，主单将负责支付所有子单的消费款项！")));
    EXPECT_EQ(first(QStringLiteral("SELECT ParentID, ParentCode FROM Hotel WHERE Code = '102'")),
              QStringLiteral("%1|101").arg(mainID));
    EXPECT_EQ(first(QStringLiteral("SELECT ParentID, ParentCode FROM Hotel WHERE Code = '101'")), QStringLiteral("0|"));

    w = openDesk(seat(QStringLiteral("101")), 1168);
    desk = OrderFrontDesk::Of(*w);
    ASSERT_EQ(desk->grdLeft->topLevelItemCount(), 1);
    QTreeWidgetItem *group = desk->grdLeft->topLevelItem(0);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(0), QStringLiteral("102"));
    group->child(0)->setSelected(true);
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(first(QStringLiteral("SELECT ParentID, ParentCode FROM Hotel WHERE Code = '102'")), QStringLiteral("0|"));
}

// A main seat typed in the header of a merge takes the bills; No to the question, or a code no
// seat has, writes nothing.
TEST_P(DeskSaves, AMergeHonoursTheMainSeatTypedInTheHeader)
{
    openSeat(QStringLiteral("101"));
    openSeat(QStringLiteral("102"));
    openSeat(QStringLiteral("103"));
    const struct {
        const char *typed;
        int answer;
        const char *parent; // ParentCode of 102 afterwards
    } cases[] = {{"103", ui::vbNo, ""}, {"909", ui::vbYes, ""}, {"103", ui::vbYes, "103"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1167);
        OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
        QTreeWidgetItem *item = nullptr;
        for (int i = 0; i < desk->grdLeft->topLevelItemCount(); ++i)
            if (desk->grdLeft->topLevelItem(i)->text(0) == QStringLiteral("102"))
                item = desk->grdLeft->topLevelItem(i);
        ASSERT_NE(item, nullptr);
        desk->grdLeft->setCurrentItem(item);
        desk->cmdSelect_Click(1);
        field(*w, QStringLiteral("Code"))->SetText(QString::fromUtf8(c.typed));
        dialogs.answerMessage(c.answer);
        w->ButtonClick(QStringLiteral("OK"));
        EXPECT_EQ(first(QStringLiteral("SELECT ParentCode FROM Hotel WHERE Code = '102'")), QString::fromUtf8(c.parent));
        if (w->isVisible())
            w->close();
    }
    EXPECT_TRUE(messages().contains(QStringLiteral("房间号909 不存在，请重新输入！"))) << messages().join(u'\n').toStdString();
}

// Changing room refuses the same room and a room not free, writing nothing; a room of the same
// type takes the bill without a new room-fee line.
TEST_P(DeskSaves, ChangingRoomRefusesWhatItCannotTakeAndMovesTheBill)
{
    const QString bill = openSeat(QStringLiteral("101"));
    exec(QStringLiteral("UPDATE Hotel SET State = 2, BillCode = 'YD1' WHERE Code = '102'"));
    const QStringList before = rows(db(), QStringLiteral("SELECT Code, State, BillCode FROM Hotel ORDER BY ID"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1171);
    struct Case {
        QString code, refusal;
    };
    for (const Case &c : {Case{QStringLiteral("101"), QStringLiteral("新房间号跟原房间号相同！")},
                          Case{QStringLiteral("102"), QStringLiteral("新房间是非可供状态，请选择可供的房间！")}}) {
        SCOPED_TRACE(c.code.toStdString());
        field(*w, QStringLiteral("Code"))->SetText(c.code);
        w->ButtonClick(QStringLiteral("OK"));
        EXPECT_EQ(messages().value(messages().size() - 1), c.refusal);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rows(db(), QStringLiteral("SELECT Code, State, BillCode FROM Hotel ORDER BY ID")), before);
    }
    field(*w, QStringLiteral("Code"))->SetText(QStringLiteral("103"));
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(first(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '103'")), QStringLiteral("1|") + bill);
    EXPECT_EQ(first(QStringLiteral("SELECT State, BillCode FROM Hotel WHERE Code = '101'")), QStringLiteral("0|"));
    EXPECT_EQ(first(QStringLiteral("SELECT Code FROM Hotel_BKKD WHERE BillCode = ?"), {bill}), QStringLiteral("103"));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLName FROM Hotel_XFMX WHERE BillCode = ?"), {bill}),
              QStringList{QStringLiteral("主房间费")});
}

// An expense saved with F9 and saved again after a change keeps one row and one set of lines.
TEST_P(DeskSaves, AnExpenseSavedTwiceKeepsOneRow)
{
    dlgOrder *w = openDesk(clsHotel(), 1194);
    field(*w, QStringLiteral("TotalPrice"))->SetText(QStringLiteral("50"));
    FlexGrid &g = *w->grdPage;
    const int name = g.ColIndex(u"FeeName"), money = g.ColIndex(u"BCSFMoney");
    ASSERT_GE(name, 0);
    ASSERT_GE(money, 0);
    w->TypeCell(g.FixedRows(), name, QStringLiteral("水电费"));
    w->TypeCell(g.FixedRows(), money, QStringLiteral("50"));
    pressKey(*w, Qt::Key_F9);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_SFB")), 1) << messages().join(u'\n').toStdString();
    field(*w, QStringLiteral("TotalPrice"))->SetText(QStringLiteral("60"));
    w->TypeCell(g.FixedRows(), money, QStringLiteral("60"));
    pressKey(*w, Qt::Key_F9);
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT TotalPrice, OrderCaption FROM Hotel_SFB")),
              QStringList{QStringLiteral("60.0000|费用开支")});
    const QString number = first(QStringLiteral("SELECT BillCode FROM Hotel_SFB"));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT FeeName, BCSFMoney FROM JXC_SFDetail WHERE BillCode = ?"), {number}),
              QStringList{QStringLiteral("水电费|60.0000")});
}

// A counter sale: a drink from the goods tree, paid, OK: one bill, its line, one settled settlement.
TEST_P(DeskSaves, ACounterSaleIsOneBillItsLinesAndOneSettlement)
{
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (901, 0, '01', '酒水', 0)"));
    exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901 WHERE Code = 'G01'"));
    dlgOrder *w = openDesk(clsHotel(), 1180);
    take(*OrderFrontDesk::Of(*w), QStringLiteral("01|酒水"));
    field(*w, QStringLiteral("BKZFMoney"))->SetText(QStringLiteral("30"));
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD")), 1);
    const QString bill = first(QStringLiteral("SELECT BillCode FROM Hotel_BKKD"));
    EXPECT_TRUE(bill.startsWith(QStringLiteral("WM20260302"))) << bill.toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode, Amount, SumP FROM Hotel_XFMX WHERE BillCode = ?"), {bill}),
              QStringList{QStringLiteral("G01|1.0000|11.0000")});
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT BillCode, JSState, SKMode, TotalPrice FROM Hotel_SFB")),
              QStringList{bill + QStringLiteral("|已结账|现金|11.0000")});
}

// A fresh set has goods before any goods group: the tree's root of all goods lists them, and a
// sale takes one from it.
TEST_P(DeskSaves, AFreshSetsGoodsAreTakenFromTheRootOfAllGoods)
{
    exec(QStringLiteral("DELETE FROM Pub_CJGroup"));
    dlgOrder *w = openDesk(clsHotel(), 1180);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    ASSERT_EQ(desk.treeNavigate->topLevelItemCount(), 1);
    EXPECT_TRUE(desk.treeNavigate->topLevelItem(0)->isExpanded());
    EXPECT_EQ(desk.treeNavigate->topLevelItem(0)->childCount(), count(QStringLiteral("SELECT count(*) FROM Pub_CJB")));
    take(desk, QStringLiteral("所有商品"));
    field(*w, QStringLiteral("BKZFMoney"))->SetText(QStringLiteral("100"));
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode FROM Hotel_XFMX")),
              QStringList{first(QStringLiteral("SELECT Code FROM Pub_CJB ORDER BY Code"))});
}

// A desk bill deleted from a bill list goes with its lines and the stock they moved; while its
// room still holds it, it is refused and stays whole.
TEST_P(DeskSaves, ABillDeletedFromABillListTakesItsStockAlong)
{
    exec(QStringLiteral("DELETE FROM Pub_CJGroup"));
    const QString bill = openSeat(QStringLiteral("101"));
    const QString goods = first(QStringLiteral("SELECT Code FROM Pub_CJB ORDER BY Code"));
    const auto stock = [&] {
        return first(QStringLiteral("SELECT Coalesce(Sum(Amount), 0) FROM JXC_CKCJB WHERE CLCode = ?"), {goods}).toDouble();
    };
    const double before = stock();
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1164);
    take(*OrderFrontDesk::Of(*w), QStringLiteral("所有商品"));
    pressKey(*w, Qt::Key_F9);
    ASSERT_GT(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {bill}), 0)
        << messages().join(u'\n').toStdString();
    ASSERT_DOUBLE_EQ(stock(), before - 1);

    QString message;
    EXPECT_FALSE(mdlJxc::DeletePropBill(2103, bill, false, message));
    EXPECT_EQ(message, QStringLiteral("单据【编号=%1】的101还在消费中，请在前台结账或退单！").arg(bill));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_XFMX WHERE BillCode = ?"), {bill}), 2);

    exec(QStringLiteral("UPDATE Hotel SET State = 0, BillCode = '' WHERE Code = '101'"));
    ASSERT_TRUE(mdlJxc::DeletePropBill(2103, bill, false, message)) << message.toStdString();
    EXPECT_DOUBLE_EQ(stock(), before);
    for (const char *table : {"Hotel_BKKD", "Hotel_XFMX", "JXC_IOCKCJB"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE BillCode = ?").arg(QLatin1String(table)), {bill}), 0) << table;
}

// The header's total, the amount due and the money paid follow the lines as they are added,
// changed, discounted and deleted; money typed by the user stays and the change follows it.
TEST_P(DeskSaves, ACounterSalesTotalFollowsItsLines)
{
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (901, 0, '01', '酒水', 0)"));
    exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901 WHERE Code = 'G01'"));
    dlgOrder *w = openDesk(clsHotel(), 1180);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    FlexGrid &g = *w->grdPage;
    const int amount = g.ColIndex(u"Amount");
    ASSERT_GT(amount, 0);
    const auto money = [&] {
        return QStringList{field(*w, QStringLiteral("TotalPrice"))->Text(), field(*w, QStringLiteral("BKZFMoney"))->Text(),
                           field(*w, QStringLiteral("ZLMoney"))->Text()};
    };
    const struct {
        const char *step;
        std::function<void()> run;
        QStringList shown;  // total, paid, change
    } steps[] = {
        {"one line", [&] { take(desk, QStringLiteral("01|酒水")); }, {"11", "11", "0"}},
        {"a second line", [&] { take(desk, QStringLiteral("01|酒水")); }, {"22", "22", "0"}},
        {"three of the first", [&] { w->TypeCell(g.FixedRows(), amount, QStringLiteral("3")); }, {"44", "44", "0"}},
        {"the first deleted",
         [&] {
             g.Select(g.FixedRows(), 1);
             dialogs.answerMessage(ui::vbYes);
             w->ProcAddDelMtl(4);
         },
         {"11", "11", "0"}},
        {"30 paid", [&] { field(*w, QStringLiteral("BKZFMoney"))->SetText(QStringLiteral("30")); }, {"11", "30", "0"}},
        {"another line after the payment", [&] { take(desk, QStringLiteral("01|酒水")); }, {"22", "30", "8"}},
        {"a goods from the goods window",
         [&] {
             // A seat's bill is not the editor's: the goods window's goods starts at its cost price.
             exec(QStringLiteral("UPDATE Pub_CJB SET CostPrice = 5 WHERE Code = 'G01'"));
             clsMtl goods = mdlMtl::GetMtlFromDBByCode(QStringLiteral("G01"), 2, {});
             goods.SetAmount(1);
             w->InsertMtl(goods);
         },
         {"27", "30", "3"}},
        {"the last line (a drink at 11) half off",
         [&] {
             g.Select(g.Rows() - 1, 1);
             dialogs.answerInput(QStringLiteral("0.5"));
             w->LineCommands().CmdExecute(20);
         },
         {"21.5", "30", "8.5"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        // The grid announces its changes once per turn of the event loop, as it does for the user.
        QCoreApplication::processEvents();
        EXPECT_EQ(money(), s.shown);
    }
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT JSState, TotalPrice FROM Hotel_SFB")),
              QStringList{QStringLiteral("已结账|21.5000")});
}

// A technician service from the goods tree opens the technician picker; the technician chosen
// there comes back through the bill window and adds his line, his leave time in the remark.
TEST_P(DeskSaves, ATechnicianPickedForAServiceAddsHisLine)
{
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (902, 0, '02', '服务', 0)"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, MtlType, SalePrice, GroupID) VALUES (50, 'MASS', '按摩', 1, 100, 902)"));
    dlgOrder *w = openDesk(clsHotel(), 1180);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    // The picker waits for its choice: here it is closed at once and the choice handed back. The
    // timer goes with the test, so it closes nothing of a later one.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(0);
    take(desk, QStringLiteral("02|服务"));
    EXPECT_EQ(desk.Lines().LineCount(), 0);
    QMetaObject::invokeMethod(w, "InsertMtlEx", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("T02")),
                              Q_ARG(QString, QStringLiteral("技师2")), Q_ARG(QString, QStringLiteral("2")));
    ASSERT_EQ(desk.Lines().LineCount(), 1);
    const auto line = desk.Lines().Line(0);
    EXPECT_EQ(QStringList({line->Code, line->CodeEx, line->CusText2}).join(u'|'), QStringLiteral("MASS|T02|技师2"));
    EXPECT_DOUBLE_EQ(line->Amount(), 1);
    EXPECT_TRUE(desk.Working().Remark.startsWith(QStringLiteral("技师:T02预离:"))) << desk.Working().Remark.toStdString();
}

// A member card typed at the desk brings the guest's address and phone, and its discount prices
// the goods lines but not the room.
TEST_P(DeskSaves, AMemberCardFillsTheGuestAndPricesTheGoods)
{
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (901, 0, '01', '酒水', 0)"));
    exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901 WHERE Code = 'G01'"));
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, HomeAddress, Phone, YHAgio) VALUES (1, 'VIP1', '王五', '长江路1号', "
                        "'13800000000', 0.8)"));
    openSeat(QStringLiteral("101"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1164);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    take(desk, QStringLiteral("01|酒水"));
    ASSERT_EQ(desk.Lines().LineCount(), 2);
    ASSERT_TRUE(desk.UpdateByCustomerCode(QStringLiteral("VIP1")));
    EXPECT_EQ(QStringList({desk.Working().Customer, desk.Working().CusAddress, desk.Working().Tel}).join(u'|'),
              QStringLiteral("王五|长江路1号|13800000000"));
    EXPECT_DOUBLE_EQ(desk.Lines().Line(0)->SumP(), 268);
    EXPECT_NEAR(desk.Lines().Line(1)->SumP(), 8.8, 1e-9);
    // A goods taken afterwards comes at the card's discount too.
    take(desk, QStringLiteral("01|酒水"));
    ASSERT_EQ(desk.Lines().LineCount(), 3);
    EXPECT_NEAR(desk.Lines().Line(2)->SumP(), 8.8, 1e-9);
}

// The checkout of a main room with a room joined to it: choosing the joined room's bill on the
// left shows only its lines, the main room (with its joined room) all of them.
TEST_P(DeskSaves, TheCheckoutsLeftListChoosesTheLinesShown)
{
    const QString main = openSeat(QStringLiteral("101"));
    const QString joined = openSeat(QStringLiteral("102"));
    exec(QStringLiteral("UPDATE Hotel SET ParentID = (SELECT ID FROM Hotel WHERE Code = '101'), ParentCode = '101' WHERE Code = '102'"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1166);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    FlexGrid &g = *w->grdPage;
    ASSERT_EQ(desk.Lines().LineCount(), 2);
    const auto shown = [&] {
        QStringList bills;
        for (int i = 0; i < desk.Lines().LineCount(); ++i)
            if (!g.RowHidden(g.FixedRows() + i))
                bills << desk.Lines().Line(i)->BillCode;
        return bills;
    };
    QTreeWidgetItem *top = desk.grdLeft->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->childCount(), 1);
    desk.grdLeft->setCurrentItem(top->child(0));
    EXPECT_EQ(shown(), QStringList{joined});
    desk.grdLeft->setCurrentItem(top);
    EXPECT_EQ(shown(), (QStringList{main, joined}));
}

// The checkout's left list shows each bill at what the checkout charges it: the main room's bill
// with the top-up to its minimum consumption, and the amounts add up to the amount due.
TEST_P(DeskSaves, TheCheckoutsLeftListShowsTheTopUpToTheMinimum)
{
    openSeat(QStringLiteral("101"));
    openSeat(QStringLiteral("102"));
    exec(QStringLiteral("UPDATE Hotel SET ParentID = (SELECT ID FROM Hotel WHERE Code = '101'), ParentCode = '101' WHERE Code = '102'"));
    exec(QStringLiteral("UPDATE Hotel SET MinConsume = 1000 WHERE Code = '101'"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1166);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    QTreeWidgetItem *top = desk.grdLeft->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->text(3), QStringLiteral("732.00"));
    EXPECT_EQ(top->child(0)->text(3), QStringLiteral("268.00"));
    EXPECT_DOUBLE_EQ(desk.Working().TotalPrice, 1000);
}

// The on-account box takes an amount up to the bill's total and nothing else; the amount paid at
// the desk follows it.
TEST_P(DeskSaves, TheOnAccountBoxRefusesASignAndMoreThanTheTotal)
{
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1166);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    desk.Working().TotalPrice = 500;
    desk.Working().YJMoney = 200;
    desk.chkFkType[1]->setChecked(true);
    ASSERT_EQ(desk.txtGZMoney->text(), QStringLiteral("300"));
    for (const char *refused : {"-", "-5", "600", "3a"}) {
        desk.txtGZMoney->setText(QString::fromUtf8(refused));
        EXPECT_EQ(desk.txtGZMoney->text(), QStringLiteral("300")) << refused;
    }
    desk.txtGZMoney->setText(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(desk.Working().GZMoney, 100);
    EXPECT_EQ(field(*w, QStringLiteral("BKZFMoney"))->Text(), QStringLiteral("200"));
}

// "<<" in an opening gives the chosen seats back; the seat the window was opened for stays.
TEST_P(DeskSaves, GivingBackSeatsOfAnOpening)
{
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1162);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    QTreeWidgetItem *group = desk.treeNavigate->topLevelItem(0);
    ASSERT_NE(group, nullptr);
    group->setExpanded(true);
    ASSERT_GE(group->childCount(), 2);
    desk.treeNavigate->setCurrentItem(group->child(1));
    desk.treeNavigate_DblClick();
    ASSERT_EQ(desk.Lines().SeatCodes(), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    FlexGrid &g = *w->grdPage;
    g.Select(g.FixedRows(), 1, g.FixedRows() + 1, 1);
    desk.cmdSelect_Click(1);
    EXPECT_EQ(desk.Lines().SeatCodes(), QStringList{QStringLiteral("101")});
}

// An opening saved and then corrected in the same window: OK keeps the one bill and writes the
// corrected guest.
TEST_P(DeskSaves, ACorrectedCheckInSaves)
{
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1162);
    field(*w, QStringLiteral("Customer"))->SetText(QStringLiteral("张"));
    pressKey(*w, Qt::Key_F9);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM Hotel_BKKD")), 1) << messages().join(u'\n').toStdString();
    field(*w, QStringLiteral("Customer"))->SetText(QStringLiteral("张三"));
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(w->isVisible()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Code, Customer, RZState FROM Hotel_BKKD")), QStringList{QStringLiteral("101|张三|正在消费")});
}

// The new room's button of a change of room offers the free rooms; the one chosen fills the field.
TEST_P(DeskSaves, TheChangeOfRoomsButtonOffersTheFreeRooms)
{
    openSeat(QStringLiteral("101"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1171);
    ControlItem *button = nullptr;
    for (ControlItem *item : w->CtrlItems()->Items())
        if (item->ControlType == CtrlType::Button && item->FieldName.compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0)
            button = item;
    ASSERT_TRUE(button && button->cmdButton);
    QStringList offered;
    QTimer chooser;
    chooser.setSingleShot(true);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<dlgInput *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (int i = 0; i < dialog->cmbEdit->count(); ++i)
            offered << dialog->cmbEdit->itemText(i);
        dialog->cmbEdit->setCurrentIndex(1);
        dialog->cmdOK_Click();
    });
    chooser.start(0);
    button->cmdButton->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201"), QStringLiteral("202"),
                                    QStringLiteral("203")}));
    EXPECT_EQ(field(*w, QStringLiteral("Code"))->Text(), QStringLiteral("103"));
    EXPECT_EQ(messages(), QStringList{});
}

// A goods code typed into a new consumption line brings that goods at its price.
TEST_P(DeskSaves, AGoodsCodeTypedIntoANewLineBringsTheGoods)
{
    dlgOrder *w = openDesk(clsHotel(), 1180);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    FlexGrid &g = *w->grdPage;
    const int code = g.ColIndex(u"Code");
    ASSERT_GT(code, 0);
    w->TypeCell(g.FixedRows(), code, QStringLiteral("G02"));
    ASSERT_EQ(desk.Lines().LineCount(), 1) << messages().join(u'\n').toStdString();
    EXPECT_EQ(desk.Lines().Line(0)->Code, QStringLiteral("G02"));
    EXPECT_DOUBLE_EQ(desk.Lines().Line(0)->SumP(), 12);
    EXPECT_EQ(field(*w, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("12"));
    // A code no goods has is refused and adds nothing.
    w->TypeCell(g.FixedRows() + 1, code, QStringLiteral("ZZZ"));
    EXPECT_EQ(messages().value(messages().size() - 1), QStringLiteral("编号ZZZ不存在，请重新输入!"));
    desk.TakeShownLines();
    EXPECT_EQ(desk.Lines().LineCount(), 1);
}

INSTANTIATE_ENGINES(DeskSaves);

} // namespace

// Adding consumption: the bar's return button serves the stored lines, its delete button the
// lines not stored yet, as the cursor moves from line to line.
TEST_P(DeskSaves, TheConsumptionBarFollowsTheLineUnderTheCursor)
{
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (901, 0, '01', '酒水', 0)"));
    exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901 WHERE Code = 'G01'"));
    openSeat(QStringLiteral("101"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1164);
    OrderFrontDesk &desk = *OrderFrontDesk::Of(*w);
    take(desk, QStringLiteral("01|酒水"));
    FlexGrid &g = *w->grdPage;
    int stored = -1, fresh = -1;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (const auto line = g.RowObject<clsMtl>(r))
            (line->IsSaved ? stored : fresh) = r;
    ASSERT_GE(stored, 0);
    ASSERT_GE(fresh, 0);
    QAction *returns = mdlGridEx::KeyedButton(w->LineCommands().tbrProp, "AddLike");
    QAction *removes = mdlGridEx::KeyedButton(w->LineCommands().tbrProp, "Delete");
    ASSERT_NE(returns, nullptr);
    ASSERT_NE(removes, nullptr);
    const int col = g.ColIndex(u"Amount") >= 0 ? g.ColIndex(u"Amount") : 1;
    g.Select(fresh, col);
    EXPECT_FALSE(returns->isEnabled());
    EXPECT_TRUE(removes->isEnabled());
    g.Select(stored, col);
    EXPECT_TRUE(returns->isEnabled());
    EXPECT_FALSE(removes->isEnabled());
    g.Select(fresh, col);
    EXPECT_FALSE(returns->isEnabled());
    EXPECT_TRUE(removes->isEnabled());
}
