// The bill window at the front desk and the seat board, both engines, run as the hotel edition:
// each operation's set-up, the checkout-kind boxes running nested, the signing panel, the
// caption and keys, and the board's seats, colours, menus and reload.

#include "front_desk_fixture.h"

#include "bills/editing/hotel_bills.h"
#include "bills/model/cls_hotel.h"
#include "bills/window/frm_hotel.h"
#include "bills/window/order_front_desk.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/keyed_toolbar.h"
#include "platform/sys/runtime.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "testkit/pdf_text.h"
#include "testkit/report_templates.h"
#include "testkit/testkit.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

using namespace frontdesk;

TEST_P(FrontDeskWindow, EachOperationSetsUpItsPanels)
{
    struct Case {
        int msgID;
        QString flag;     // lblFlag's text
        bool tree;        // the navigation tree
        bool left;        // the left list
        bool fkType;      // the checkout kinds
        QString ok;       // the OK button's caption
    };
    const Case cases[] = {
        {1162, QStringLiteral("房间号：101"), true, false, false, QStringLiteral("确定")},
        {1163, QStringLiteral("房间号：101"), true, false, false, QStringLiteral("确定")},
        {1165, QStringLiteral("房间号：101"), false, false, false, QStringLiteral("确定")},
        {1166, QStringLiteral("消费金额：0"), false, true, true, QStringLiteral("结账")},
        {1168, QStringLiteral("房间号：101"), false, true, false, QStringLiteral("确定")},
        {1171, QStringLiteral("原房间号：101类型：标准间"), false, false, false, QStringLiteral("确定")},
        {1173, QStringLiteral("房间号：101"), false, false, false, QStringLiteral("确定")},
        {1180, QString(), true, false, false, QStringLiteral("开始结账")},
    };
    const clsHotel room = seat(QStringLiteral("101"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msgID);
        dlgOrder *w = openDesk(room, c.msgID);
        OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
        ASSERT_NE(desk, nullptr);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblFlag"))->text(), c.flag);
        EXPECT_EQ(desk->treeNavigate->isVisible(), c.tree);
        EXPECT_EQ(desk->grdLeft->isVisible(), c.left);
        EXPECT_EQ(desk->frameFkType->isVisible(), c.fkType);
        EXPECT_EQ(w->Button(QStringLiteral("OK"))->text(), c.ok);
        // OK is there to press; no button browses or adds bills in a seat's window.
        EXPECT_TRUE(w->Button(QStringLiteral("OK"))->isVisible());
        for (const char *key : {"Add", "Delete", "First", "Next", "Audit"})
            EXPECT_FALSE(w->Button(QString::fromLatin1(key))->isVisible()) << key;
        EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" 【快捷键 F5增加消费 F7开始结账 F8确定 F9保存 F10打印】")))
            << w->windowTitle().toStdString();
        EXPECT_FALSE(w->findChild<QDateTimeEdit *>(QStringLiteral("dtpDate"))->isVisible());
        EXPECT_TRUE(desk->lblDate->text().startsWith(QStringLiteral("时间:\r")));
        w->close();
    }
}

// The pick list's menu shows and hides its columns, and the next window keeps the choice.
TEST_P(FrontDeskWindow, PickListColumnsAreShownAndHiddenFromItsMenu)
{
    const clsHotel room = seat(QStringLiteral("101"));
    OrderFrontDesk *desk = OrderFrontDesk::Of(*openDesk(room, 1166));
    ASSERT_NE(desk, nullptr);
    QMenu *menu = desk->PickListMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("显示隐藏列"));
    QMenu *columns = menu->actions().first()->menu();
    ASSERT_NE(columns, nullptr);
    QStringList names;
    for (QAction *a : columns->actions())
        names << a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("账单号"), QStringLiteral("客人"), QStringLiteral("消费金额")}));
    columns->actions().at(1)->setChecked(false);
    EXPECT_TRUE(desk->grdLeft->isColumnHidden(2));
    EXPECT_FALSE(desk->grdLeft->isColumnHidden(1));

    OrderFrontDesk *next = OrderFrontDesk::Of(*openDesk(room, 1166));
    EXPECT_TRUE(next->grdLeft->isColumnHidden(2));
    next->PickListMenu()->actions().first()->menu()->actions().at(1)->setChecked(true);
    EXPECT_FALSE(next->grdLeft->isColumnHidden(2));
    EXPECT_FALSE(OrderFrontDesk::Of(*openDesk(room, 1166))->grdLeft->isColumnHidden(2));
}

TEST_P(FrontDeskWindow, OpeningListsTheSeatAndFreeSeatsOfTheTree)
{
    exec(QStringLiteral("UPDATE Hotel SET State = 1 WHERE Code = '102'"));
    dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1162);
    OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
    // the seat itself is the first line, at its day price and a deposit of one day
    const int code = w->grdPage->ColIndex(u"Code");
    ASSERT_GE(code, 0);
    EXPECT_EQ(w->grdPage->TextMatrix(w->grdPage->FixedRows(), code), QStringLiteral("101"));
    EXPECT_EQ(desk->Working().Price, 268);
    EXPECT_EQ(desk->Working().YJMoney, 200);
    // in the hotel edition no follow-on box, the print box always
    EXPECT_FALSE(desk->chkRelOper->isVisible());
    EXPECT_TRUE(desk->chkPrintOrder->isVisible());
    // the first group lists its free seats by code only; the open 102 is left out
    QTreeWidgetItem *group = desk->treeNavigate->topLevelItem(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(0), QStringLiteral("标准间"));
    group->setExpanded(true);
    QStringList seats;
    for (int i = 0; i < group->childCount(); ++i)
        seats << group->child(i)->text(0);
    EXPECT_EQ(seats, (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    // expanding again adds nothing; a seat already in the grid is refused
    group->setExpanded(false);
    group->setExpanded(true);
    EXPECT_EQ(group->childCount(), 2);
    desk->treeNavigate->setCurrentItem(group->child(0));
    desk->treeNavigate_DblClick();
    EXPECT_EQ(messages().value(messages().size() - 1), QStringLiteral("该房间已经选择！"));
    desk->treeNavigate->setCurrentItem(group->child(1));
    desk->treeNavigate_DblClick();
    EXPECT_EQ(w->grdPage->TextMatrix(w->grdPage->FixedRows() + 1, code), QStringLiteral("103"));
}

// Each operation's header fields stand whole inside the header and clear of the panels around
// them: the consumption bar, the left tree or list, the desk row and the lines grid.
TEST_P(FrontDeskWindow, HeaderFieldsStandClearOfTheBarsTreeAndGrid)
{
    const clsHotel room = seat(QStringLiteral("101"));
    for (const int msgID : {1162, 1163, 1164, 1166}) {
        SCOPED_TRACE(msgID);
        // As the window stands once shown, before any event is handled.
        dlgOrder *w = openDesk(room, msgID);
        const auto inWindow = [w](const QWidget *c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
        const QWidget *frame = w->frameLine;
        std::vector<const QWidget *> around;
        for (const char *name : {"tbrProp", "frameLeft", "frameDesk", "grdPage", "tbrPrint"})
            if (const auto *c = w->findChild<QWidget *>(QString::fromLatin1(name)); c && c->isVisibleTo(w))
                around.push_back(c);
        EXPECT_GE(around.size(), 3u);
        int fields = 0;
        for (const QWidget *c : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisibleTo(frame) || c->geometry().isEmpty())
                continue;
            ++fields;
            const std::string name = c->objectName().toStdString();
            EXPECT_TRUE(frame->rect().contains(c->geometry())) << name << " cut off by the header";
            for (const QWidget *other : around)
                EXPECT_FALSE(inWindow(c).intersects(inWindow(other)))
                    << name << " under " << other->objectName().toStdString();
        }
        EXPECT_GE(fields, 4);
        w->close();
    }
}

// The paid amount starts at the amount due, selected; a deposit above the bill leaves it at 0 and
// shows the change.
TEST_P(FrontDeskWindow, PaidAmountStartsAtTheAmountDue)
{
    struct Case {
        double total, deposit;
        QString paid, change;
    };
    for (const Case &c : {Case{120, 0, QStringLiteral("120"), QStringLiteral("0")},
                          Case{120, 150, QStringLiteral("0"), QStringLiteral("30")}}) {
        SCOPED_TRACE(c.deposit);
        clsHotel sale;
        sale.TotalPrice = c.total;
        sale.YJMoney = c.deposit;
        dlgOrder *w = openDesk(sale, 1180);
        ControlItem *paid = field(*w, QStringLiteral("BKZFMoney"));
        ASSERT_NE(paid, nullptr);
        EXPECT_EQ(paid->Text(), c.paid);
        ASSERT_NE(paid->txtBox, nullptr);
        EXPECT_EQ(paid->txtBox->selectedText(), c.paid);
        EXPECT_EQ(field(*w, QStringLiteral("ZLMoney"))->Text(), c.change);
        w->close();
    }
}

// The checkout of a bill of 500 with a deposit of 200: the boxes clicked in order, then what the
// record, the on-account box and the deposit box show.
TEST_P(FrontDeskWindow, CheckoutBoxesRunNested)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, bool>> clicks;
        QString gz;          // txtGZMoney
        bool gzShown;
        QString state;       // JSState
        bool refund, refundEnabled;
        double due, paid, change;
    };
    const Case cases[] = {
        {"on account", {{1, true}}, QStringLiteral("300"), true, QStringLiteral("挂账"), false, true, 0, 0, 0},
        {"on account then free", {{1, true}, {2, true}}, QStringLiteral("0"), false, QStringLiteral("免费"), true, true, 0, 0, 0},
        {"on account undone", {{1, true}, {1, false}}, QStringLiteral("0"), false, QString(), false, false, 300, 300, 0},
        {"free then cancelled", {{2, true}, {3, true}}, QString(), false, QStringLiteral("退单"), true, true, 0, 0, 0},
        {"signing undone keeps on account", {{1, true}, {0, true}, {0, false}}, QStringLiteral("300"), true,
         QStringLiteral("挂账"), false, true, 0, 0, 0},
        {"signing alone", {{0, true}}, QString(), false, QString(), false, false, 300, 0, -300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsHotel room = seat(QStringLiteral("101"));
        dlgOrder *w = openDesk(room, 1166);
        OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
        desk->Working().TotalPrice = 500;
        desk->Working().YJMoney = 200;
        for (const auto &[box, on] : c.clicks)
            desk->chkFkType[size_t(box)]->setChecked(on);
        if (!c.gz.isEmpty()) {
            EXPECT_EQ(desk->txtGZMoney->text(), c.gz);
        }
        EXPECT_EQ(desk->FrameGZ->isVisible(), c.gzShown);
        EXPECT_EQ(desk->Working().JSState, c.state);
        EXPECT_EQ(desk->chkFkType[4]->isChecked(), c.refund);
        EXPECT_EQ(desk->chkFkType[4]->isEnabled(), c.refundEnabled);
        EXPECT_DOUBLE_EQ(desk->Working().SSMoney(), c.due);
        EXPECT_DOUBLE_EQ(desk->Working().BKZFMoney, c.paid);
        EXPECT_DOUBLE_EQ(desk->Working().GetZLMoney(), c.change);
        w->close();
    }
}

TEST_P(FrontDeskWindow, SigningLowersTheAmountDue)
{
    struct Case {
        QString typed;
        double due;
    };
    for (const Case &c : {Case{QStringLiteral("100"), 200}, Case{QStringLiteral("12abc"), 288}, Case{QString(), 300}}) {
        SCOPED_TRACE(c.typed.toStdString());
        dlgOrder *w = openDesk(seat(QStringLiteral("101")), 1166);
        OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
        desk->Working().TotalPrice = 500;
        desk->Working().YJMoney = 200;
        desk->chkFkType[0]->setChecked(true);
        EXPECT_TRUE(desk->frameQD->isVisible());
        // the signed-in administrator, whose password is empty
        desk->txtQDMoney->setText(c.typed);
        desk->cmdOK->click();
        EXPECT_FALSE(desk->frameQD->isVisible());
        EXPECT_DOUBLE_EQ(desk->Working().SSMoney(), c.due);
        EXPECT_DOUBLE_EQ(desk->Working().BKZFMoney, 0);
        w->close();
    }
}

TEST_P(FrontDeskWindow, BoardShowsSeatsByGroupAndOffersWhatTheStateAllows)
{
    exec(QStringLiteral("UPDATE Hotel SET State = 4 WHERE Code = '203'"));
    frmHotel board;
    board.show();
    ASSERT_EQ(board.tabGroups->count(), 2);
    EXPECT_EQ(board.tabGroups->tabText(0), QStringLiteral("标准间"));
    EXPECT_EQ(board.tabGroups->tabText(1), QStringLiteral("豪华间"));
    QListWidgetItem *free = board.ItemOf(QStringLiteral("101"));
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->text().contains(QStringLiteral("101")));
    EXPECT_FALSE(free->toolTip().isEmpty());
    EXPECT_NE(free->background().color(), board.ItemOf(QStringLiteral("203"))->background().color());

    const auto captions = [&board](const QString &code) {
        QStringList out;
        for (QAction *a : board.SeatMenu(*board.Seat(code))->actions())
            out << a->text();
        return out;
    };
    EXPECT_EQ(captions(QStringLiteral("101")), (QStringList{QStringLiteral("宾客开单"), QStringLiteral("宾客预定")}));
    EXPECT_EQ(captions(QStringLiteral("203")), QStringList{QStringLiteral("（维修，无可用操作）")});

    // a seat opened elsewhere shows after the reload, with the operations of an open bill
    exec(QStringLiteral("UPDATE Hotel SET State = 1, BillCode = 'B101' WHERE Code = '101'"));
    board.LoadMainRs();
    EXPECT_EQ(board.Seat(QStringLiteral("101"))->State, 1);
    EXPECT_EQ(captions(QStringLiteral("101")).size(), 7);
    EXPECT_EQ(captions(QStringLiteral("101")).value(2), QStringLiteral("宾客结账"));

    // a ready operation runs on a double click on a seat that allows it
    board.SetOperation(1163);
    EXPECT_TRUE(board.lblState->text().startsWith(QStringLiteral("当前操作：宾客预定")));
    const auto before = QApplication::topLevelWidgets().size();
    emit board.ItemOf(QStringLiteral("102"))->listWidget()->itemDoubleClicked(board.ItemOf(QStringLiteral("102")));
    dlgOrder *opened = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<dlgOrder *>(top); w && w->isVisible())
            opened = w;
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(QApplication::topLevelWidgets().size(), before);
    EXPECT_EQ(opened->GetMsgID(), 1163);
    EXPECT_EQ(OrderFrontDesk::Of(*opened)->Caller().Code, QStringLiteral("102"));
    opened->close();
}

// A guest's stay from the board: 101 opened with a deposit of 200, a drink added, "开始结账" goes
// on to the checkout, paid in cash with the bill printed; the board shows 101 free again.
TEST_P(FrontDeskWindow, GuestStaysAndChecksOutFromTheBoard)
{
    const QString savedRpt = gstrDftPathRpt;
    gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
    ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
    const QString pdf = home.filePath(QStringLiteral("checkout.pdf"));
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (901, 0, '01', '酒水', 0)"));
    exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901 WHERE Code = 'G01'"));
    mdlReg::SaveRegSetting(QStringLiteral("chkRelOper1166"), 1);

    frmHotel board;
    board.show();
    // opening: the deposit of one day is offered, OK saves and closes
    frmHotel::OpenOperation(*board.Seat(QStringLiteral("101")), 1162);
    dlgOrder *w = openDeskWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(field(*w, QStringLiteral("YJMoney"))->Text(), QStringLiteral("200"));
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_EQ(openDeskWindow(), nullptr) << messages().join(u'\n').toStdString();
    board.LoadMainRs();
    ASSERT_EQ(board.Seat(QStringLiteral("101"))->State, 1);
    EXPECT_EQ(board.Seat(QStringLiteral("101"))->YJMoney, 200);

    // consumption: a drink from the goods tree, then "开始结账"
    frmHotel::OpenOperation(*board.Seat(QStringLiteral("101")), 1164);
    w = openDeskWindow();
    ASSERT_NE(w, nullptr);
    OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
    // the consumption bar: a stored line is returned, not deleted; its delete button is off,
    // and the delete command itself still refuses it
    auto *lineBar = w->findChild<QToolBar *>(QStringLiteral("tbrProp"));
    ASSERT_NE(lineBar, nullptr);
    EXPECT_TRUE(lineBar->isVisible());
    EXPECT_EQ(mdlGridEx::KeyedButton(lineBar, "AddLike")->text(), QStringLiteral("消费退单"));
    w->grdPage->SetRow(w->grdPage->FixedRows());
    w->grdPage->SetIsSelected(w->grdPage->FixedRows(), true);
    EXPECT_FALSE(mdlGridEx::KeyedButton(lineBar, "Delete")->isEnabled());
    EXPECT_TRUE(mdlGridEx::KeyedButton(lineBar, "AddLike")->isEnabled());
    w->LineCommands().tbrProp_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(messages().value(messages().size() - 1), QStringLiteral("已经保存的消费信息不能删除，请选择消费退单！"));
    const auto found = desk->treeNavigate->findItems(QStringLiteral("01|酒水"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *drinks = found.first();
    drinks->setExpanded(true);
    ASSERT_GE(drinks->childCount(), 1);
    desk->treeNavigate->setCurrentItem(drinks->child(0));
    desk->treeNavigate_DblClick();
    QAction *jz = w->findChild<QToolBar *>(QStringLiteral("tbrTop1"))->findChild<QAction *>(QStringLiteral("JZ"));
    ASSERT_NE(jz, nullptr);
    jz->trigger();

    // checkout: the bill's group and lines, paid in cash, printed
    w = openDeskWindow();
    ASSERT_NE(w, nullptr) << messages().join(u'\n').toStdString();
    desk = OrderFrontDesk::Of(*w);
    EXPECT_EQ(w->GetMsgID(), 1166);
    ASSERT_EQ(desk->grdLeft->topLevelItemCount(), 1);
    EXPECT_EQ(desk->grdLeft->topLevelItem(0)->text(0), QStringLiteral("101"));
    const double due = desk->Working().SSMoney();
    // the room's day and the drink
    const QString total = vb::NumText(desk->Working().TotalPrice);
    EXPECT_EQ(total, QStringLiteral("279"));
    EXPECT_EQ(field(*w, QStringLiteral("BKZFMoney"))->Text(), vb::NumText(due));
    field(*w, QStringLiteral("SKMode"))->SetText(QStringLiteral("现金"));
    w->ButtonClick(QStringLiteral("OK"));
    EXPECT_EQ(openDeskWindow(), nullptr) << messages().join(u'\n').toStdString();

    board.LoadMainRs();
    EXPECT_EQ(board.Seat(QStringLiteral("101"))->GetStrState(), QStringLiteral("可供"));
    EXPECT_TRUE(board.ItemOf(QStringLiteral("101"))->text().contains(QStringLiteral("101")));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT JSState, SKMode FROM Hotel_SFB")),
              QStringList{QStringLiteral("已结账|现金")});
    ASSERT_TRUE(QFileInfo::exists(pdf)) << messages().join(u'\n').toStdString();
    const QString text = testkit::PdfText(pdf);
    for (const QString &shown : {QStringLiteral("宾客结账单"), QStringLiteral("101"), QStringLiteral("主房间费"),
                                 QStringLiteral("商品G01"), total})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    gPrint().SetSource(nullptr);
    gstrDftPathRpt = savedRpt;
}

// What the checkout refuses on OK, with nothing written and the window left open for a change.
TEST_P(FrontDeskWindow, CheckoutRefusalsWriteNothing)
{
    frmHotel::OpenOperation(seat(QStringLiteral("101")), 1162);
    dlgOrder *w = openDeskWindow();
    ASSERT_NE(w, nullptr);
    w->ButtonClick(QStringLiteral("OK"));
    ASSERT_EQ(openDeskWindow(), nullptr) << messages().join(u'\n').toStdString();

    struct Case {
        const char *name;
        std::function<void(dlgOrder &, OrderFrontDesk &)> enter;
        QString refusal;
    };
    const Case cases[] = {
        {"free without remark", [](dlgOrder &, OrderFrontDesk &d) { d.chkFkType[2]->setChecked(true); },
         QStringLiteral("请在备注处输入免费或退单的原因!")},
        {"nothing on account",
         [](dlgOrder &, OrderFrontDesk &d) {
             d.chkFkType[1]->setChecked(true);
             d.txtGZMoney->setText(QStringLiteral("0"));
         },
         QStringLiteral("挂账金额必须大于0，否则没必要挂账操作!")},
        {"underpaid", [](dlgOrder &win, OrderFrontDesk &) { field(win, QStringLiteral("BKZFMoney"))->SetText(QStringLiteral("10")); },
         QStringLiteral("付款金额不足!")},
        {"card without number",
         [](dlgOrder &win, OrderFrontDesk &) { field(win, QStringLiteral("SKMode"))->SetText(QStringLiteral("储值卡扣除")); },
         QStringLiteral("储值卡扣除时，卡号不能为空！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmHotel board;
        frmHotel::OpenOperation(*board.Seat(QStringLiteral("101")), 1166);
        w = openDeskWindow();
        ASSERT_NE(w, nullptr);
        c.enter(*w, *OrderFrontDesk::Of(*w));
        w->ButtonClick(QStringLiteral("OK"));
        EXPECT_EQ(messages().value(messages().size() - 1), c.refusal);
        EXPECT_EQ(openDeskWindow(), w);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hotel_SFB")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT State FROM Hotel WHERE Code = '101'")), 1);
        w->close();
    }
}

INSTANTIATE_ENGINES(FrontDeskWindow);

} // namespace
