// The bill window under the offscreen platform on both engines: a sales issue opened from its
// command, its header filled, lines typed and saved through the posting engine exactly as the
// engine posts the same bill; the refusals before a save; a failed save; the states a stored bill
// shows in; deleting, navigating and the audit flags.

#include "bills/linegrid/line_grid.h"
#include "bills/window/bill_window_fixture.h"
#include "testkit/reopened_in_place.h"

#include "bills/engine/order_tables.h"
#include "bills/form/bill_posting.h"
#include "bills/model/bill_document.h"
#include "bills/model/bill_lines.h"
#include "bills/window/list_bill_pages.h"
#include "core/date_presets.h"
#include "goods/goods_lookups.h"
#include "platform/sys/clock.h"
#include "designers/dlg_db_style.h"
#include "shell/designer_target.h"
#include "testkit/when_modal.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// One line for post() to store: goods code, quantity and unit price. A price of 0 keeps the price
// that the goods lookup found. rel and relType name the code and kind of an earlier bill the line
// was made from. Their defaults let a plain line be written as three values.
struct Line
{
    QString goods;
    double qty;
    double price;
    QString rel = {};
    int relType = 0;
};

} // namespace

// Adds two ways in to the base fixture: storing a bill directly through the engine, and opening a
// window on a bill that is already stored. Most tests post the bills they need first, then drive
// the window by its button keys and compare the messages and the tables.
class DlgOrderTest : public BillWindowTest
{
protected:
    // A bill of `type` stored through the posting engine on gDbData, its lines in a grid as the
    // window keeps them.
    static bool post(clsOrder &order, const std::vector<Line> &lines, QString *why = nullptr)
    {
        FlexGrid grid;
        grid.SetCols(2);
        grid.SetFixedRows(1);
        // Row 0 is the fixed heading row, so line i goes to row 1 + i. An empty list leaves only
        // the heading.
        grid.SetRows(1 + int(lines.size()));
        grid.SetColKey(1, QStringLiteral("Amount"));
        for (int i = 0; i < int(lines.size()); ++i) {
            const Line &l = lines[std::size_t(i)];
            auto m = std::make_shared<clsMtl>(mdlMtl::GetMtlFromDBByCode(l.goods, 2, order.Customer));
            m->ID = -1;
            m->SetAmount(l.qty);
            // A price of 0 leaves the one GetMtlFromDBByCode loaded, which is how the tests get
            // the goods' own sale price. A positive price replaces it, as 60.25 does in the state
            // test.
            if (l.price > 0)
                m->UpdatePrice(l.price);
            m->RelBillCode = l.rel;
            m->RelOrderType = l.relType;
            grid.SetRowObject<clsMtl>(1 + i, m);
            // The quantity goes into the Amount cell as well as into the row object, so that the
            // text and the object agree when TidyGridLines reads the grid.
            grid.SetTextMatrix(1 + i, 1, QString::number(l.qty));
            // The sum is added to the caller's order, not to a copy, so the order must come in
            // with a total of 0. Two lines of 2 × 10 and 1 × 5 leave 25 in it, and the order is
            // saved with that total.
            order.TotalPrice += m->SumP();
        }
        return BillPosting::SaveBill(order, 2, mdlMtl::TidyGridLines(grid.Model()), why);
    }

    // Builds a header with the fields its kind needs: 31 receives into 总仓 from a vendor, 41 issues
    // from 总仓 to a customer, 57 moves goods from 总仓 to 分仓. Other kinds get only the code, date and
    // maker, so their tests set the customer or vendor themselves. The date is fixed, so bills
    // made here do not depend on the day of the run.
    static clsOrder header(int type, const QString &code, const QString &billMan = QStringLiteral("Admin"))
    {
        clsOrder o;
        o.SetOrderType(type);
        o.Code = code;
        o.BillDate = QStringLiteral("2026-03-02 09:00:00");
        o.BillMan = billMan;
        if (type == 31) {
            o.InOutType = 1;
            o.InCK = QStringLiteral("总仓");
            o.CustomerCode = QStringLiteral("V001");
            o.Vender = QStringLiteral("供应商甲");
        } else if (type == 41) {
            o.InOutType = -1;
            o.OutCK = QStringLiteral("总仓");
            o.CustomerCode = QStringLiteral("C001");
            o.Customer = QStringLiteral("客户乙");
        } else if (type == 57) {
            // A transfer names both warehouses and no customer. Its direction is that of an issue,
            // -1, although it also brings goods into InCK.
            o.OutCK = QStringLiteral("总仓");
            o.InCK = QStringLiteral("分仓");
            o.InOutType = -1;
        }
        return o;
    }

    // Twenty of each goods received into 总仓 at cost 5 + n.
    static void receive()
    {
        std::vector<Line> lines;
        // The number is padded to two digits, giving G01 to G10. G03, for example, is received as
        // 20 pieces at 8.
        for (int i = 1; i <= 10; ++i)
            lines.push_back({QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), 20, 5.0 + i});
        clsOrder r = header(31, QStringLiteral("R1"));
        QString why;
        // A fatal assertion here returns from receive() only. The calling test is marked as failed
        // but goes on, so its later checks may then fail just because there is no stock.
        ASSERT_TRUE(post(r, lines, &why)) << why.toStdString();
    }

    // What a stored sales issue left in the books: header, lines, stock, cost, the customer.
    static QStringList books(DbTool &on, const QString &code)
    {
        // Only the first two queries are limited to the bill. The stock, cost and customer queries
        // read whole tables, so two account sets compare equal only when everything posted in them
        // is the same. No row ID is selected, and each query that can return several rows is
        // ordered.
        QStringList out;
        out << rows(on, QStringLiteral("SELECT OrderType, Customer, CustomerCode, OutCK, TotalPrice, InOutType, CheckFlag "
                                       "FROM JXC_IOCK WHERE Code = ?"),
                    {code});
        out << rows(on, QStringLiteral("SELECT CLCode, CLName, Amount, OriginPrice, Price, CJPrice, IOType, CKName, CostPrice "
                                       "FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY OrderNo"),
                    {code});
        out << rows(on, QStringLiteral("SELECT CKName, CLCode, Amount FROM JXC_CKCJB ORDER BY CLCode, CKName"));
        out << rows(on, QStringLiteral("SELECT Code, CostPrice FROM Pub_CJB ORDER BY Code"));
        out << rows(on, QStringLiteral("SELECT Code, TotalJE, TotalYSFMoney, TotalWSFMoney FROM Pub_Customer ORDER BY Code"));
        return out;
    }

    // Quantity n of goods n: 1 of G01 up to 10 of G10. Each stays below the 20 that receive() puts
    // in stock, so the lines can be issued without a stock refusal.
    static std::vector<std::pair<QString, double>> tenLines()
    {
        std::vector<std::pair<QString, double>> lines;
        for (int i = 1; i <= 10; ++i)
            lines.emplace_back(QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), i);
        return lines;
    }

    // Opens a bill window the way a menu command does. WinCmdMsg hands back no window here, so the
    // first visible bill window among the top-level widgets is taken. No other bill window may be
    // visible when this is called, or that one could be returned instead. Returns null when none
    // is found.
    dlgOrder *commandWindow(int msgID)
    {
        mdlNav::WinCmdMsg(msgID);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *o = qobject_cast<dlgOrder *>(w); o && o->isVisible()) {
                windows.emplace_back(o);
                // The window is now listed in `windows`, so closing it must not make Qt delete it
                // as well.
                o->setAttribute(Qt::WA_DeleteOnClose, false);
                return o;
            }
        }
        return nullptr;
    }

    // Counts every sales issue in the account set, including those a test has posted itself, so
    // the expected number depends on what was stored before.
    int count41() { return count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE OrderType = 41")); }

    // A window on the stored bill `code` of kind `type`.
    dlgOrder *openStored(const QString &code, int type, int msgID)
    {
        // Only the code and the kind are set: they are enough for the window to find the stored
        // bill and load the rest. The window gets a raw pointer, so the order is moved into
        // `orders` to stay alive after this method returns.
        auto o = std::make_unique<clsOrder>();
        o->Code = code;
        o->SetOrderType(type);
        dlgOrder *w = open(type, msgID, o.get());
        orders.push_back(std::move(o));
        return w;
    }

    // Owns the orders whose raw pointers openStored() gave to windows. Nothing is removed during a
    // test, so a window can go on using its order after later ones are opened.
    std::vector<std::unique_ptr<clsOrder>> orders;
};

INSTANTIATE_ENGINES(DlgOrderTest);

// The books after the window's save are not compared with written-out values but with those of a
// second account set, where the same header and lines go through post(). Any difference in header,
// lines, stock, cost or customer totals shows up in one comparison.
TEST_P(DlgOrderTest, SalesIssueFromItsCommandSavesWhatThePostingEngineSavesAndReopens)
{
    receive();
    ASSERT_TRUE(mdlNav::IsAvailable(1084));
    dlgOrder *w = commandWindow(1084);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售出库单"));
    EXPECT_EQ(w->GetMsgID(), 1084);
    ASSERT_NE(w->Order(), nullptr);
    EXPECT_EQ(w->OperType(), 2);
    // A new bill already shows a code before it is saved.
    EXPECT_FALSE(w->Status().txtCode->text().isEmpty());

    fillHeader(*w);
    EXPECT_EQ(w->Order()->CustomerCode, QStringLiteral("C001"));
    // The contact is not typed as such: it has to be the one kept in the customer's own row, as
    // are the code and the name.
    EXPECT_EQ(field(*w, QStringLiteral("LinkMan"))->Text(), QStringLiteral("王五"));
    EXPECT_EQ(field(*w, QStringLiteral("CustomerCode"))->Text(), QStringLiteral("C001"));
    typeLines(*w, tenLines());
    EXPECT_TRUE(w->Changed());
    // 1×11 + 2×12 + … + 10×20
    EXPECT_EQ(field(*w, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("935"));

    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    EXPECT_EQ(w->mRet, 1);
    EXPECT_FALSE(w->Changed());
    // The code is kept because the twin's books and the reopened window are both looked up by it.
    const QString code = w->Order()->Code;
    EXPECT_EQ(w->Status().txtCode->text(), code);
    const QStringList saved = books(db(), code);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 10);

    // The same bill through the engine on a twin account set.
    clsOrder twinOrder = w->Order()->Clone();
    // An ID of 0 is what a bill has before it is stored. The clone carries the ID the window's
    // save gave it, which means nothing in the twin account set.
    twinOrder.ID = 0;
    // post() adds up the lines again. Left at 935, the clone would be stored with 1870.
    twinOrder.TotalPrice = 0;
    {
        testkit::ScratchDb twin(engine(), QStringLiteral("acct"));
        ASSERT_TRUE(twin.ok()) << twin.error().toStdString();
        // Inside this block gDbData is the twin's connection, so receive() and post() write there.
        // The window's own books were read before the switch, and the bill is reopened only after
        // the block has ended.
        testkit::GlobalConnection on(gDbData, twin.db());
        ASSERT_TRUE(on.ok());
        // The sale price of goods n is 10 + n. These rows, the warehouses and the customer must
        // match the first account set, because books() reads whole tables and because the lines
        // below take their price from here.
        for (int i = 1; i <= 10; ++i)
            ASSERT_TRUE(twin.db().Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, Unit) VALUES (?, ?, ?, ?, '个')"),
                                          {i, QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')),
                                           QStringLiteral("商品G%1").arg(i, 2, 10, QLatin1Char('0')), 10.0 + i}));
        ASSERT_TRUE(twin.db().Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1), (2, '分仓', 2)")));
        ASSERT_TRUE(twin.db().Execute(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name, LinkMan, Phone, CorpAddress) "
                                                     "VALUES (1, 'C001', '客户乙', '王五', '0571-1234', '西湖路1号')")));
        ASSERT_TRUE(twin.db().Execute(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')")));
        receive();
        std::vector<Line> lines;
        // Price 0 lets the engine's side look the price up, so the comparison also proves that the
        // window chose the same price for every line.
        for (const auto &[goods, qty] : tenLines())
            lines.push_back({goods, qty, 0});
        QString why;
        ASSERT_TRUE(post(twinOrder, lines, &why)) << why.toStdString();
        EXPECT_EQ(books(twin.db(), code), saved);
    }

    // Reopened, the bill shows the same lines and totals.
    dlgOrder *again = openStored(code, 41, 1084);
    ASSERT_EQ(again->grdPage->Rows() - again->grdPage->FixedRows(), 10);
    const int c = again->grdPage->ColIndex(u"CLCode"), a = again->grdPage->ColIndex(u"Amount");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(again->grdPage->TextMatrix(again->grdPage->FixedRows() + i, c), tenLines()[std::size_t(i)].first);
        EXPECT_EQ(again->grdPage->TextMatrix(again->grdPage->FixedRows() + i, a).toDouble(), tenLines()[std::size_t(i)].second);
    }
    EXPECT_EQ(field(*again, QStringLiteral("TotalPrice"))->Text(), QStringLiteral("935"));
    EXPECT_EQ(field(*again, QStringLiteral("Customer"))->Text(), QStringLiteral("客户乙"));
    EXPECT_EQ(again->Status().lblFlag->text(), QStringLiteral("未审核"));
    EXPECT_FALSE(again->Changed());
}

// Each case gets a new window and must end with no sales issue in the table. The success message
// must be missing too, and mRet must be 2 where a successful save leaves 1.
TEST_P(DlgOrderTest, RefusedSavesStoreNothing)
{
    receive();
    struct Case
    {
        const char *name;
        // Copied to glngAutoCKTip before the window is opened. The last two cases differ only in
        // this value: the save is refused with the reminder and without it.
        int autoCKTip;
        std::vector<std::pair<QString, double>> lines;
        // Empty when the wording is not fixed by the case. Then it is only checked that something
        // was said and that it was not the success message.
        QString message;
    };
    // The stock cases ask for 30 of G02, of which receive() put in 20, so 10 are short.
    const Case cases[] = {
        {"no lines", 1, {}, QStringLiteral("单据没有数据，将无法保存！")},
        {"quantity 0", 1, {{QStringLiteral("G01"), 0}}, QStringLiteral("商品[G01]数量为0,请输入数量或者删除！")},
        {"more than in stock", 1, {{QStringLiteral("G02"), 30}}, QString()},
        {"more than in stock without the reminder", 0, {{QStringLiteral("G02"), 30}}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        glngAutoCKTip = c.autoCKTip;
        dlgOrder *w = open(41, 1084);
        fillHeader(*w);
        typeLines(*w, c.lines);
        // Messages pile up over the whole test. Counting from here, after the lines are typed,
        // keeps only what the save itself said.
        const qsizetype before = messages().size();
        w->ButtonClick(QStringLiteral("Save"));
        const QStringList said = messages().mid(before);
        ASSERT_FALSE(said.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(said.first(), c.message);
        }
        EXPECT_FALSE(said.contains(QStringLiteral("已经成功保存到数据库中!")));
        EXPECT_EQ(count41(), 0);
        EXPECT_EQ(w->mRet, 2);
    }
    // Both stock refusals said why: negative stock is not allowed.
    EXPECT_GE(messages().filter(QStringLiteral("G02")).size(), 2);
}

// Two refusals of different origin: a payment bill saved with no amount, and an issue that was
// audited after it was posted.
TEST_P(DlgOrderTest, PaymentWithoutAmountAndAuditedBillAreRefused)
{
    dlgOrder *pay = open(71, 1082);
    pay->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("付款金额不能为零！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_Pay")), 0);

    receive();
    clsOrder issued = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(issued, {{QStringLiteral("G01"), 1, 0}}));
    // The audit is written straight into the table, and before the window is opened, so the window
    // meets the bill as already audited when it loads it.
    exec(QStringLiteral("UPDATE JXC_IOCK SET CheckFlag = 1, AuthMan = 'Admin' WHERE Code = 'S1'"));
    dlgOrder *w = openStored(QStringLiteral("S1"), 41, 1084);
    EXPECT_FALSE(w->LinesEditable());
    w->ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(messages().last(), QStringLiteral("单据已经审核过，不能修改!"));
}

// The database itself is made to reject one row in the middle of the save. Six lines go in before
// G07, so an empty result shows that the header, those six lines and their stock movements are all
// taken back together.
TEST_P(DlgOrderTest, AFailureAtTheSeventhLineStoresNothing)
{
    receive();
    // Taken after the receipt, so the stock to be found again after the failure is 20 of each
    // goods and not an empty table.
    const QStringList stockBefore = rows(db(), QStringLiteral("SELECT CKName, CLCode, Amount FROM JXC_CKCJB ORDER BY CLCode"));
    // The condition is limited to outgoing lines of G07. The other nine lines can be stored, so
    // the failure comes neither from the header nor from the first line.
    refuse(QStringLiteral("no_g07"), QStringLiteral("INSERT"), QStringLiteral("JXC_IOCKCJB"),
           QStringLiteral("NEW.CLCode = 'G07' AND NEW.IOType < 0"));
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, tenLines());
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("保存失败"))) << messages().last().toStdString();
    EXPECT_FALSE(messages().contains(QStringLiteral("已经成功保存到数据库中!")));
    EXPECT_EQ(count41(), 0);
    // The receipt's own ten lines are still in this table. IOType < 0 leaves them out and counts
    // only lines of an issue.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE IOType < 0")), 0);
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CKName, CLCode, Amount FROM JXC_CKCJB ORDER BY CLCode")), stockBefore);
    // The window keeps the unsaved bill.
    EXPECT_EQ(w->Order()->ID, 0);
    EXPECT_TRUE(w->Changed());
    EXPECT_EQ(w->mRet, 2);
}

// The states are written by SQL or made through the window, and each is read back from a window
// opened afterwards: unpaid, audited and executed, a transfer, and voided.
TEST_P(DlgOrderTest, AStoredBillShowsItsState)
{
    receive();
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE OrderList SET ChildGridType = 9041 WHERE ID = 57")));
    clsOrder a = header(41, QStringLiteral("S1"));
    // 2 × 60.25 = 120.5, the amount the unpaid label must show, without trailing zeros.
    ASSERT_TRUE(post(a, {{QStringLiteral("G01"), 2, 60.25}}));
    clsOrder b = header(41, QStringLiteral("S2"));
    ASSERT_TRUE(post(b, {{QStringLiteral("G02"), 1, 0}}));
    clsOrder t = header(57, QStringLiteral("T1"));
    ASSERT_TRUE(post(t, {{QStringLiteral("G03"), 2, 0}, {QStringLiteral("G04"), 3, 0}}));
    // Both flags are set on one bill, so the label has to join the two states, and the lines are
    // locked.
    exec(QStringLiteral("UPDATE JXC_IOCK SET CheckFlag = 1, FlagE = 1 WHERE Code = 'S2'"));
    const auto show = [&](const QString &code, int type) { return openStored(code, type, type == 57 ? 1094 : 1084); };
    dlgOrder *owing = show(QStringLiteral("S1"), 41);
    EXPECT_EQ(owing->Status().lblSFK->text(), QStringLiteral("未收付款：120.5"));
    EXPECT_TRUE(owing->LinesEditable());
    dlgOrder *done = show(QStringLiteral("S2"), 41);
    EXPECT_EQ(done->Status().lblFlag->text(), QStringLiteral("已审核[已执行]"));
    EXPECT_FALSE(done->LinesEditable());
    // On an audited bill the same button offers to take the audit back.
    EXPECT_EQ(done->Button(QStringLiteral("Audit"))->text(), QStringLiteral("反审"));
    dlgOrder *transfer = show(QStringLiteral("T1"), 57);
    EXPECT_EQ(transfer->grdPage->Rows() - transfer->grdPage->FixedRows(), 2);

    // Voiding: confirmed, the bill stays and shows "作废" in red, locked; stock leaves it out.
    glngDelState = 1;
    // Opened after glngDelState was set to 1: the Delete button then carries the caption for
    // voiding, and clicking it marks the bill instead of removing it.
    dlgOrder *v = show(QStringLiteral("S1"), 41);
    EXPECT_EQ(v->Button(QStringLiteral("Delete"))->text(), QStringLiteral("作废"));
    // The answer is set before the click because the question is asked while ButtonClick is still
    // running.
    dialogs.answerMessage(ui::vbYes);
    v->ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(v->Status().lblFlag->text(), QStringLiteral("作废"));
    EXPECT_TRUE(v->Status().lblFlag->styleSheet().contains(QStringLiteral("red")));
    EXPECT_FALSE(v->LinesEditable());
    // Voided is stored as -1 in FlagE, the column that holds 1 for an executed bill.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE Code = 'S1'")).toInt(), -1);
    // The issue had taken 2 of the 20 received. Voiding puts them back, though the row in JXC_IOCK
    // remains.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G01' AND CKName = '总仓'")).toDouble(), 20.0);
}

// A bill deleted from a list window's bill page is refused as the bill window refuses it, and
// otherwise leaves stock as if it had never been posted.
TEST_P(DlgOrderTest, ABillOfAListPageIsDeletedAsTheBillWindowDeletesIt)
{
    receive();
    clsOrder a = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(a, {{QStringLiteral("G01"), 4, 0}}));
    clsOrder b = header(41, QStringLiteral("S2"));
    ASSERT_TRUE(post(b, {{QStringLiteral("G02"), 1, 0}}));
    exec(QStringLiteral("UPDATE JXC_IOCK SET CheckFlag = 1 WHERE Code = 'S2'"));
    const auto stockG01 = [&] {
        return db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G01' AND CKName = '总仓'")).toDouble();
    };
    // 20 received less the 4 of S1. This proves that the issue did move stock, so that finding 20
    // again later means something.
    ASSERT_EQ(stockG01(), 16.0);

    QString message;
    // An audited bill and a code that does not exist are both refused by a false result, with the
    // reason left in `message`.
    EXPECT_FALSE(mdlJxc::DeletePropBill(41, QStringLiteral("S2"), false, message));
    EXPECT_EQ(message, QStringLiteral("单据【编号=S2】已被审核，无法修改或删除，请先反审！"));
    EXPECT_FALSE(mdlJxc::DeletePropBill(41, QStringLiteral("S9"), false, message));
    EXPECT_TRUE(message.contains(QStringLiteral("不存在")));
    // With true as the third argument the call only tells whether the bill could be deleted: it
    // succeeds, and the bill is still there afterwards. The deletion itself is the same call with
    // false.
    EXPECT_TRUE(mdlJxc::DeletePropBill(41, QStringLiteral("S1"), true, message));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE Code = 'S1'")), 1);

    EXPECT_TRUE(mdlJxc::DeletePropBill(41, QStringLiteral("S1"), false, message)) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE Code = 'S1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = 'S1'")), 0);
    // The 4 pieces go back, 16 + 4 = 20. S2, which was refused, must still be stored.
    EXPECT_EQ(stockG01(), 20.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE Code = 'S2'")), 1);
}

// One window goes through the three outcomes in turn: the question answered No, a deletion after
// which the next bill is shown, and the deletion of the last bill.
TEST_P(DlgOrderTest, DeleteAsksThenRemovesTheBillAndShowsTheNext)
{
    receive();
    clsOrder a = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(a, {{QStringLiteral("G01"), 4, 0}}));
    clsOrder b = header(41, QStringLiteral("S2"));
    ASSERT_TRUE(post(b, {{QStringLiteral("G02"), 1, 0}}));
    // An audit entry belonging to S1, put in by hand to show that deleting the bill also clears
    // the rows that refer to its code.
    exec(QStringLiteral("INSERT INTO JXC_OrderAuth (ID, BillCode, AuthMan) VALUES (1, 'S1', 'Admin')"));
    dlgOrder *w = openStored(QStringLiteral("S1"), 41, 1084);

    dialogs.answerMessage(ui::vbNo);
    w->ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(messages().last(), QStringLiteral("确实要删除单据【编号=S1】的单据吗？"));
    EXPECT_EQ(count41(), 2);

    dialogs.answerMessage(ui::vbYes);
    w->ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE Code = 'S1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = 'S1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_OrderAuth WHERE BillCode = 'S1'")), 0);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G01' AND CKName = '总仓'")).toDouble(), 20.0);
    ASSERT_NE(w->Order(), nullptr);
    // The window does not stay empty after a deletion: S2 takes the place of S1 in both the order
    // object and the code box.
    EXPECT_EQ(w->Order()->Code, QStringLiteral("S2"));
    EXPECT_EQ(w->Status().txtCode->text(), QStringLiteral("S2"));

    // The last bill deleted: nothing is left to show.
    dialogs.answerMessage(ui::vbYes);
    w->ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(count41(), 0);
    EXPECT_EQ(messages().last(), QStringLiteral("已经是最后项了"));
}

TEST_P(DlgOrderTest, AnExecutedBillIsDeletedOnlyAfterItsExecutionIsTakenBack)
{
    receive();
    clsOrder o = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(o, {{QStringLiteral("G01"), 2, 0}}));
    // Only the execution flag is set and the bill is not audited, so the refusal can come only
    // from the execution.
    exec(QStringLiteral("UPDATE JXC_IOCK SET FlagE = 1 WHERE Code = 'S1'"));
    dlgOrder *w = openStored(QStringLiteral("S1"), 41, 1084);
    // Yes is ready as the answer, so if the window merely asked, the bill would be deleted and the
    // count below would be 0.
    dialogs.answerMessage(ui::vbYes);
    w->ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(messages().last(), QStringLiteral("该单据已经执行，无法修改或删除，请先反执行！\n"));
    EXPECT_EQ(count41(), 1);
}

// Under average costing a receipt followed by another stock bill keeps its lines: the save stores
// the header, says the lines were not stored, and the grid shows the lines as stored.
TEST_P(DlgOrderTest, ASaveBehindALaterStockBillStoresTheHeaderAndShowsTheStoredLines)
{
    receive();
    clsOrder later = header(31, QStringLiteral("R2"));
    // One more G01 after R1 brings the stock to 21 and puts a later stock bill behind R1, which is
    // what holds its lines fast.
    ASSERT_TRUE(post(later, {{QStringLiteral("G01"), 1, 6}}));
    const int savedCalcType = glngGoodsPriceCalcType;
    glngGoodsPriceCalcType = 1;
    dlgOrder *w = openStored(QStringLiteral("R1"), 31, 1083);
    FlexGrid &g = *w->grdPage;
    const int amount = g.ColIndex(u"Amount");
    ASSERT_GT(amount, 0);
    // R1 holds 20 of G01. Had the 25 been stored, the line would read 25 and the stock 26.
    w->TypeCell(g.FixedRows(), amount, QStringLiteral("25"));
    w->ButtonClick(QStringLiteral("Save"));
    glngGoodsPriceCalcType = savedCalcType;
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("已保存主表部分内容，商品出入库信息无法保存！\n")))
        << messages().last().toStdString();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("R2")));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_IOCKCJB WHERE BillCode = 'R1' AND CLCode = 'G01'")).toDouble(), 20.0);
    // 20 from R1 and 1 from R2: the typed quantity has not reached the stock.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G01' AND CKName = '总仓'")).toDouble(), 21.0);
    // The grid has dropped the typed 25 and shows the stored quantity again, so the user does not
    // go on working with a figure that was never saved.
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), amount).toDouble(), 20.0);
    EXPECT_EQ(g.Rows() - g.FixedRows(), 10);
}

TEST_P(DlgOrderTest, AReferencedOrderCannotBeDeleted)
{
    clsOrder po = header(1, QStringLiteral("PO1"));
    // header() fills in no vendor for kind 1, so the order gets it here.
    po.CustomerCode = QStringLiteral("V001");
    po.Vender = QStringLiteral("供应商甲");
    ASSERT_TRUE(post(po, {{QStringLiteral("G01"), 5, 6}}));
    clsOrder r = header(31, QStringLiteral("R9"));
    r.OrderCaption = QStringLiteral("采购收货单"); // as a saved receipt names its kind
    // The last two values tie the receipt's line to order PO1 of kind 1. That link is what the
    // deletion finds, and the message lists the receipt by its caption and code.
    ASSERT_TRUE(post(r, {{QStringLiteral("G01"), 5, 6, QStringLiteral("PO1"), 1}}));
    dlgOrder *w = openStored(QStringLiteral("PO1"), 1, 1221);
    w->ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(messages().last(), QStringLiteral("该单据已被引用，无法修改或删除！\n采购收货单:R9\r"
                                                "请先删除引用该单据的单据号，然后再试着修改或者删除本单据！"));
    // Purchase orders are stored in JXC_Order, not in JXC_IOCK with the stock bills.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_Order WHERE Code = 'PO1'")), 1);
}

TEST_P(DlgOrderTest, NavigationStepsThroughTheKindAndSkipsOthersBillsWithOnlySeeMe)
{
    dlgOrder *w = open(41, 1084);
    // With no bill stored, First and Last report that there are no records, while Pre says the
    // first one has been reached already.
    const struct
    {
        const char *key;
        const char *message;
    } empty[] = {{"First", "数据库中不存在记录！"}, {"Pre", "已经是最前项了"}, {"Last", "数据库中不存在记录！"}};
    for (const auto &step : empty) {
        w->ButtonClick(QLatin1String(step.key));
        EXPECT_EQ(messages().last(), QString::fromUtf8(step.message)) << step.key;
    }
    // A new bill has nothing after it.
    const qsizetype before = messages().size();
    w->ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(messages().size(), before);

    receive();
    // The makers alternate: S1 and S3 belong to the current user, S2 and S4 to someone else. A
    // step that respects the maker must therefore jump over a bill each time.
    for (const auto &[code, man] : {std::pair{"S1", "Admin"}, {"S2", "Other"}, {"S3", "Admin"}, {"S4", "Other"}}) {
        clsOrder o = header(41, QLatin1String(code), QLatin1String(man));
        ASSERT_TRUE(post(o, {{QStringLiteral("G01"), 1, 0}}));
    }
    // No restriction is set yet, so Last reaches S4, which belongs to the other user.
    w->ButtonClick(QStringLiteral("Last"));
    EXPECT_EQ(w->Status().txtCode->text(), QStringLiteral("S4"));
    w->ButtonClick(QStringLiteral("Pre"));
    EXPECT_EQ(w->Status().txtCode->text(), QStringLiteral("S3"));
    // 3 on a stored bill reached by navigation, where a window on a new bill had 2.
    EXPECT_EQ(w->OperType(), 3);

    // Without the audit right the user steps through his own bills only.
    glngOnlySeeMe = 1;
    // The N in the fifth place takes the audit right away. From here First gives S1, Next skips S2
    // and gives S3, and another Next finds only S4, which is not his, so the end is reported.
    setUserPerm(1084, QStringLiteral("AAAANAAA"));
    w->ButtonClick(QStringLiteral("First"));
    EXPECT_EQ(w->Status().txtCode->text(), QStringLiteral("S1"));
    w->ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(w->Status().txtCode->text(), QStringLiteral("S3"));
    w->ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(messages().last(), QStringLiteral("已经是最后项了"));
    w->ButtonClick(QStringLiteral("Last"));
    EXPECT_EQ(w->Status().txtCode->text(), QStringLiteral("S3"));
}

// Leaving a changed bill asks whether to save it. Yes starts a save, and when that is refused the
// navigation must stop too, or the typed bill would be lost by moving to S1.
TEST_P(DlgOrderTest, AChangedBillWhoseSaveIsRefusedKeepsTheWindowOnIt)
{
    receive();
    clsOrder o = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(o, {{QStringLiteral("G01"), 1, 0}}));
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, {{QStringLiteral("G01"), 0}}); // a line without quantity is refused
    ASSERT_TRUE(w->Changed());
    dialogs.answerMessage(ui::vbYes);
    w->ButtonClick(QStringLiteral("First"));
    EXPECT_TRUE(messages().contains(QStringLiteral("单据已经改变，是否保存新单据?")));
    EXPECT_EQ(w->Order()->ID, 0);
    EXPECT_NE(w->Status().txtCode->text(), QStringLiteral("S1"));
}

TEST_P(DlgOrderTest, AuditAndItsRefusalsAndTheAdvanceBillHook)
{
    // A new, unsaved bill cannot be audited, and the window says so.
    dlgOrder *w = open(41, 1084);
    w->ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messages().last(), QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！"));

    receive();
    clsOrder o = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(o, {{QStringLiteral("G01"), 1, 0}}));
    // The window leaves its empty new bill for S1. The rest of the test works on S1 in this same
    // window.
    w->ButtonClick(QStringLiteral("First"));
    w->ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messages().last(), QStringLiteral("单据审核成功！"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CheckFlag FROM JXC_IOCK WHERE Code = 'S1'")).toInt(), 1);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT AuthMan FROM JXC_IOCK WHERE Code = 'S1'")), QStringLiteral("Admin"));
    EXPECT_EQ(w->Status().lblFlag->text(), QStringLiteral("已审核"));
    EXPECT_FALSE(w->LinesEditable());
    EXPECT_EQ(w->Button(QStringLiteral("Audit"))->text(), QStringLiteral("反审"));
    // Called directly because the button, now that the bill is audited, would take the audit back.
    // Only this way can the refusal of a second audit be reached.
    w->ProcAudit(1);
    EXPECT_EQ(messages().last(), QStringLiteral("已经审核不能再审核！"));
    w->ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messages().last(), QStringLiteral("单据反审核成功！"));
    EXPECT_TRUE(w->LinesEditable());

    // An order with an advance gets its receipt bill in the audit's transaction.
    clsOrder so = header(2, QStringLiteral("SO1"));
    so.CustomerCode = QStringLiteral("C001");
    so.Customer = QStringLiteral("客户乙");
    // The advance of 300 makes the audit create a receipt bill of kind 81 in JXC_SFB, linked to
    // the order by OldCode and with 300 as its total.
    so.YUSFK = 300;
    ASSERT_TRUE(post(so, {{QStringLiteral("G01"), 1, 0}}));
    dlgOrder *order = openStored(QStringLiteral("SO1"), 2, 1083);
    order->ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messages().last(), QStringLiteral("单据审核成功,自动产生了一张预收付款单，请注意查看！"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT TotalPrice FROM JXC_SFB WHERE OrderType = 81 AND OldCode = 'SO1'")).toDouble(),
              300.0);

    // A flag write that fails keeps the flags the bill had.
    refuse(QStringLiteral("no_exec"), QStringLiteral("UPDATE"), QStringLiteral("JXC_IOCK"), QStringLiteral("NEW.FlagE = 1"));
    // This window still shows S1, whose audit was taken back above. The refused update must leave
    // the order object and the label as they were, not only the table.
    w->ProcExec(1);
    EXPECT_EQ(messages().last(), QStringLiteral("无法完成此操作"));
    EXPECT_EQ(w->Order()->FlagE, 0);
    EXPECT_EQ(w->Status().lblFlag->text(), QStringLiteral("未审核"));
}

TEST_P(DlgOrderTest, HeaderFieldsAreLaidOutFromTheKindsRows)
{
    // A kind made up for this test, so that the measurements are known and do not depend on the
    // seeded kinds. It works as order type 41, with a label of 1000, a field of 1500 and a gap of
    // 100.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "INSERT INTO OrderList (ID, OrderType, Name, Caption, BusinessType, SoftID, InOutType, GridType, ChildGridType, "
        "RelGridType, PreCode, Format, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) "
        "VALUES (990, 41, '样式', '样式', 2, 14, -1, 0, 0, 0, 'YS', 'yyyymmdd', 300, 1500, 1000, 100, 60)")));
    // Col counts labels and fields alike, so two columns make one pair. Only 客户 is marked as
    // required, which is what puts the star before its caption below.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "INSERT INTO OrderField (ID, ObjID, Code, Title, Style, Row, Col, RowCount, ColCount, \"NotNull\") VALUES "
        "(99001, 990, 'Customer', '客户', 0, 1, 2, 1, 1, 1), (99002, 990, 'LinkMan', '联系人', 0, 1, 4, 1, 1, 0), "
        "(99003, 990, 'LinkCall', '电话', 0, 1, 6, 1, 1, 0), (99004, 990, 'Remark', '备注', 0, 2, 3, 1, 1, 0)")));
    dlgOrder *w = open(990, 1084);
    ASSERT_NE(w->CtrlItems(), nullptr);
    QStringList placed;
    for (ControlItem *label : w->CtrlItems()->Labels()) {
        auto *caption = qobject_cast<QLabel *>(label->mCtrl.data());
        placed << (caption ? caption->text() : QString()) + QLatin1Char('@') + QString::number(label->TwipsRect.left());
    }
    // A pair takes 1000 + 1500 + 100 = 2600, so one column is a step of 1300. From column 2 at
    // 120, column 4 is at 2720, column 6 at 5320, and column 3, in the second row, at 1420.
    EXPECT_EQ(placed, (QStringList{QStringLiteral("*客户@120"), QStringLiteral("联系人@2720"), QStringLiteral("电话@5320"),
                                   QStringLiteral("备注@1420")}));

    // Typing in a header field changes the bill.
    EXPECT_FALSE(w->Changed());
    field(*w, QStringLiteral("Remark"))->txtBox->setText(QStringLiteral("加急"));
    EXPECT_TRUE(w->Changed());
}

TEST_P(DlgOrderTest, EveryBillCommandOpensItsWindow)
{
    // The front desk's kinds (they name tables of their own) open in the desk's mode.
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT ID, Caption FROM OrderList WHERE COALESCE(TableName, '') = '' ORDER BY ID"));
    ASSERT_TRUE(rs);
    int opened = 0;
    // The loop reads the kinds from the table itself, so a kind added there is checked without a
    // change here. The trace names the kind that failed.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int kind = int(rs->Number(QStringLiteral("ID")));
        SCOPED_TRACE(kind);
        dlgOrder *w = open(kind, 0);
        EXPECT_EQ(w->windowTitle(), rs->Text(QStringLiteral("Caption")));
        EXPECT_NE(w->Order(), nullptr);
        EXPECT_EQ(w->Order()->OrderType(), kind);
        ++opened;
    }
    // A query that returned nothing would let the loop pass without opening a window. The lower
    // bound rules that out.
    EXPECT_GE(opened, 40);
}

// The same window tries three edits: a line without quantity, then the quantity filled in but the
// customer emptied, then both right. The line count stays at 1 until the third, which stores the
// added line as the second one.
TEST_P(DlgOrderTest, EditingAStoredBillRunsTheChecksOfASave)
{
    receive();
    clsOrder o = header(41, QStringLiteral("S1"));
    ASSERT_TRUE(post(o, {{QStringLiteral("G01"), 2, 0}}));
    dlgOrder *w = openStored(QStringLiteral("S1"), 41, 1084);
    ASSERT_NE(field(*w, QStringLiteral("OutCK")), nullptr);
    // The line is added below the stored G01, which is why its quantity is corrected one row after
    // the first data row further down.
    typeLines(*w, {{QStringLiteral("G02"), 0}});
    w->ButtonClick(QStringLiteral("Edit"));
    EXPECT_EQ(messages().last(), QStringLiteral("商品[G02]数量为0,请输入数量或者删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = 'S1'")), 1);

    // A required header field left empty stops the edit as well.
    w->TypeCell(w->grdPage->FixedRows() + 1, w->grdPage->ColIndex(u"Amount"), QStringLiteral("3"));
    field(*w, QStringLiteral("Customer"))->SetText(QString());
    w->ButtonClick(QStringLiteral("Edit"));
    EXPECT_NE(messages().last(), QStringLiteral("保存或修改单据成功！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = 'S1'")), 1);

    field(*w, QStringLiteral("Customer"))->SetText(QStringLiteral("客户乙"));
    w->ButtonClick(QStringLiteral("Edit"));
    EXPECT_EQ(messages().last(), QStringLiteral("保存或修改单据成功！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE BillCode = 'S1'")), 2);
    // 20 received less the 3 typed into the added line.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G02' AND CKName = '总仓'")).toDouble(), 17.0);
}

// One piece at 80 becomes two, so the total goes from 80 to 160. The label must follow in the
// window that made the edit, without the bill being opened again.
TEST_P(DlgOrderTest, AnEditOfTheTotalShowsTheNewUnpaidAmountAtOnce)
{
    clsOrder r = header(31, QStringLiteral("R2"));
    ASSERT_TRUE(post(r, {{QStringLiteral("G01"), 1, 80}}));
    dlgOrder *w = openStored(QStringLiteral("R2"), 31, 1083);
    EXPECT_EQ(w->Status().lblSFK->text(), QStringLiteral("未收付款：80"));
    w->TypeCell(w->grdPage->FixedRows(), w->grdPage->ColIndex(u"Amount"), QStringLiteral("2"));
    w->ButtonClick(QStringLiteral("Edit"));
    ASSERT_EQ(messages().last(), QStringLiteral("保存或修改单据成功！"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT TotalPrice FROM JXC_IOCK WHERE Code = 'R2'")).toDouble(), 160.0);
    EXPECT_EQ(w->Status().lblSFK->text(), QStringLiteral("未收付款：160"));
}

// Two windows on one bill, as on two workstations: once one has saved or audited it, the other,
// still showing the bill as it was, cannot save over it (nor turn the audit back by saving).
TEST_P(DlgOrderTest, AWindowShowingAnOlderBillCannotSaveOverIt)
{
    receive();
    // The refusal quotes the time of the other user's change. A fixed clock makes that text
    // predictable.
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    struct Case
    {
        const char *name;
        bool audit;
        // The lines expected in the table after the refused save, as code and quantity with four
        // decimals. They are what the first window left, so the G02 quantity stays 1 although the
        // second window typed 4.
        QStringList lines;
    };
    const Case cases[] = {
        {"saved with a changed quantity and a line more", false,
         {QStringLiteral("G01|5.0000"), QStringLiteral("G02|1.0000"), QStringLiteral("G03|1.0000")}},
        {"audited", true, {QStringLiteral("G01|2.0000"), QStringLiteral("G02|1.0000")}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QStringLiteral("S%1").arg(++n);
        clsOrder o = header(41, code);
        ASSERT_TRUE(post(o, {{QStringLiteral("G01"), 2, 0}, {QStringLiteral("G02"), 1, 0}}));
        dlgOrder *first = openStored(code, 41, 1084);
        // Both windows must be opened before either changes the bill, or the second would load the
        // new state and its save would be allowed.
        dlgOrder *stale = openStored(code, 41, 1084);
        const int amount = first->grdPage->ColIndex(u"Amount");
        const int row = first->grdPage->FixedRows();

        // The name is recorded with the change. It is switched before the second window saves, so
        // the message proves that it names the one who changed the bill and not the one now
        // saving.
        gstrUserName = QStringLiteral("甲");
        if (c.audit) {
            first->ButtonClick(QStringLiteral("Audit"));
            ASSERT_EQ(messages().last(), QStringLiteral("单据审核成功！"));
        } else {
            first->TypeCell(row, amount, QStringLiteral("5"));
            typeLines(*first, {{QStringLiteral("G03"), 1}});
            first->ButtonClick(QStringLiteral("Edit"));
            ASSERT_EQ(messages().last(), QStringLiteral("保存或修改单据成功！"));
        }

        gstrUserName = QStringLiteral("乙");
        EXPECT_EQ(stale->Status().lblFlag->text(), QStringLiteral("未审核"));
        stale->TypeCell(row + 1, amount, QStringLiteral("4"));
        stale->ButtonClick(QStringLiteral("Edit"));
        EXPECT_EQ(messages().last(), QStringLiteral("保存失败\n单据已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"));
        EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY OrderNo"), {code}),
                  c.lines);
        // The second window still holds the bill as not audited. Writing that back would clear the
        // flag, so the audited case checks that it is still 1.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CheckFlag FROM JXC_IOCK WHERE Code = ?"), {code}).toInt(), c.audit ? 1 : 0);
    }
}

// Purchase order PO1 is turned into a receipt from the menu, twice. The first time must store the
// receipt and open it in a window. The second must only report the receipt that exists.
TEST_P(DlgOrderTest, TheOperationsMenuOpensTheFollowUpBillItsBuilderStored)
{
    clsOrder po = header(1, QStringLiteral("PO1"));
    ASSERT_TRUE(post(po, {{QStringLiteral("G01"), 5, 6}}));
    dlgOrder *w = openStored(QStringLiteral("PO1"), 1, 1221);
    QMenu *menu = w->Button(QStringLiteral("Oper"))->menu();
    ASSERT_NE(menu, nullptr);
    // The menu entry is found by its object name, which does not change with its caption.
    QAction *make = menu->findChild<QAction *>(QStringLiteral("buildcgrkd"));
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->text(), QStringLiteral("生成采购收货单"));

    make->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("已经成功生成[采购收货单]，还有部分信息未完善，请继续完善并保存"));
    dlgOrder *opened = nullptr;
    // The new window is told from the one it came from by being another visible bill window whose
    // order already has an ID, which shows that the receipt was stored before it was opened.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *o = qobject_cast<dlgOrder *>(top); o && o != w && o->isVisible() && o->Order() && o->Order()->ID != 0)
            opened = o;
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->OrderTypeOfKind(), 31);
    EXPECT_EQ(opened->GetMsgID(), mdlSystem::GetObjIDByOrderType(31));
    EXPECT_EQ(opened->Order()->OldCode, QStringLiteral("PO1"));
    EXPECT_EQ(opened->Document().LineCount(), 1);
    EXPECT_EQ(opened->OperType(), 0);
    // The follow-up window belongs to the window it was made from.
    EXPECT_EQ(opened->parentWidget(), w);

    make->trigger();
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("该单据已经生成了[采购收货单:") + opened->Order()->Code))
        << messages().last().toStdString();
    // Still one receipt, so the second click stored nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE OrderType = 31")), 1);
}

TEST_P(DlgOrderTest, ExitOnAChangedBillAsksToSaveDiscardOrStay)
{
    receive();
    const QString question = QStringLiteral("单据已经改变，是否保存当前单据?");
    // In the last case the user says Yes, but quantity 0 makes the save refuse, so the window has
    // to stay open just as for Cancel.
    const struct {
        const char *name;
        double quantity; // 0 makes the save refuse the line
        int answer;
        bool closed;
        int stored;
    } cases[] = {
        {"save", 1, ui::vbYes, true, 1},
        {"discard", 1, ui::vbNo, true, 0},
        {"stay", 1, ui::vbCancel, false, 0},
        {"a refused save stays", 0, ui::vbYes, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The save case leaves an issue behind that would spoil the counts of the next cases. The
        // receipt is kept. These statements do not put stock back, but only 1 of the 20 pieces is
        // used.
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE IOType < 0"));
        exec(QStringLiteral("DELETE FROM JXC_IOCK WHERE OrderType = 41"));
        dlgOrder *w = open(41, 1084);
        fillHeader(*w);
        typeLines(*w, {{QStringLiteral("G01"), c.quantity}});
        ASSERT_TRUE(w->Changed());
        const qsizetype before = messages().size();
        dialogs.answerMessage(c.answer);
        w->ButtonClick(QStringLiteral("Exit"));
        const QStringList said = messages().mid(before);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said.first(), question);
        // The window object outlives its closing, so being hidden is the sign that it closed.
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(count41(), c.stored);
        if (c.quantity == 0) {
            // The refusal is said, and discarding then leaves the window.
            EXPECT_TRUE(said.contains(QStringLiteral("商品[G01]数量为0,请输入数量或者删除！"))) << said.join(u'|').toStdString();
            dialogs.answerMessage(ui::vbNo);
            w->ButtonClick(QStringLiteral("Exit"));
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(count41(), 0);
        }
    }
    // A bill that has not changed closes without the question.
    dlgOrder *w = open(41, 1084);
    // The earlier windows asked the same question in this test, so only messages after this point
    // are searched for it.
    const qsizetype before = messages().size();
    w->ButtonClick(QStringLiteral("Exit"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(messages().mid(before).contains(question));
}

TEST_P(DlgOrderTest, ReopenedTenTimesTheWindowStaysWhereItWasLeft)
{
    // The first function opens the window and the second closes it. The closed window is also
    // dropped from `windows`, so that each opening starts without the one before it.
    testkit::ExpectReopenedInPlace([this] { return open(41, 1084); },
                                   [this](QWidget &w) {
                                       EXPECT_TRUE(w.close());
                                       windows.clear();
                                   });
}

// Debit and credit are typed on two separate lines, 100 each, so only the sums over the whole
// voucher balance and neither line does by itself.
TEST_P(DlgOrderTest, ABalancedVoucherIsStoredWithItsLines)
{
    dlgOrder *w = open(5101, 0);
    const int debit = w->grdPage->ColIndex(u"DebitMoney"), credit = w->grdPage->ColIndex(u"CreditMoney");
    ASSERT_GT(debit, 0);
    ASSERT_GT(credit, 0);
    w->TypeCell(w->grdPage->FixedRows(), debit, QStringLiteral("100"));
    w->TypeCell(w->grdPage->FixedRows() + 1, credit, QStringLiteral("100"));
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_GT(w->Order()->ID, 0) << messages().join(QLatin1Char('|')).toStdString();
    // The table for voucher lines is asked for by kind, so the test does not depend on its name.
    const QString table = mdlJxc::GetOrderDetailTable(5101);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BillCode = ?").arg(table), {w->Order()->Code}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(DebitMoney) FROM %1 WHERE BillCode = ?").arg(table), {w->Order()->Code}),
              100);
}

TEST_P(DlgOrderTest, AVoucherWhoseDebitAndCreditDifferIsRefused)
{
    // A voucher grid of three columns in place of the seeded one.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM GridDisp WHERE GridType = 95101")));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM GridList WHERE GridType = 95101")));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows) "
                                               "VALUES (95101, 'CW_PZMX', '凭证明细', 300, 1)")));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType) VALUES "
        "(95101, 1, 'Remark', '摘要', '摘要', 2000, 8), (95101, 2, 'DebitMoney', '借方', '借方', 1200, 5), "
        "(95101, 3, 'CreditMoney', '贷方', '贷方', 1200, 5)")));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE OrderList SET ChildGridType = 95101 WHERE ID = 5101")));
    // The grid descriptions are held in memory, so they are read again after the rows above were
    // changed. This has to happen before the window is opened.
    mdlGridEx::InitGridDispFromDB();
    dlgOrder *w = open(5101, 0);
    const int debit = w->grdPage->ColIndex(u"DebitMoney"), credit = w->grdPage->ColIndex(u"CreditMoney");
    ASSERT_GT(debit, 0);
    w->TypeCell(w->grdPage->FixedRows(), debit, QStringLiteral("100"));
    // 100 against 90 leaves a difference of 10. The save must refuse, and the voucher keeps the ID
    // 0 of a bill not stored.
    w->TypeCell(w->grdPage->FixedRows() + 1, credit, QStringLiteral("90"));
    w->ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(messages().last(), QStringLiteral("借贷不平衡，请重新输入借方或者贷方金额！"));
    EXPECT_EQ(w->Order()->ID, 0);
}

// The designer as the bill window sees it: it keeps how it was set up and, when told to answer
// OK, retitles the kind's 联系人 field as the user would have.
class RetitlingDesigner : public QWidget, public DesignerTarget
{
public:
    // Static because the bill window creates the designer itself and the test never holds the
    // object. For the same reason the calls have to be cleared before each case.
    static inline QStringList calls;
    // What Ret() reports to the bill window: 1 stands for OK, and the test uses 2 for a designer
    // left without OK.
    static inline int answer = 1;
    using QWidget::QWidget;
    void Init(int orderKind, int softID, const QString &rptTable) override
    {
        calls << QStringLiteral("Init(%1,%2,%3)").arg(orderKind).arg(softID).arg(rptTable);
        if (answer == 1)
            gDbSys->Execute(QStringLiteral("UPDATE OrderField SET Title = '联络人' WHERE ObjID = ? AND Code = 'LinkMan'"),
                            {orderKind});
    }
    // The other ways of setting up a designer are only noted by name. If the bill window used one
    // of them, the list would no longer be the single Init the test expects.
    void InitEx(int, int, const QString &) override { calls << QStringLiteral("InitEx"); }
    void SetGroupType(int, int, const QString &) override { calls << QStringLiteral("SetGroupType"); }
    int Ret() const override { return answer; }
    int GetSelObj() const override { return 0; }
};

TEST_P(DlgOrderTest, DesignOpensTheDesignerOnTheKindAndRebuildsTheHeaderAfterOK)
{
    RetitlingDesigner::calls.clear();
    // The bill window finds its designer by this name, so registering a replacement is enough for
    // the Design button to open it.
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new RetitlingDesigner(owner); });
    const auto labels = [](dlgOrder &w) {
        QStringList texts;
        for (ControlItem *label : w.CtrlItems()->Labels())
            if (auto *caption = qobject_cast<QLabel *>(label->mCtrl.data()))
                texts << caption->text();
        return texts;
    };
    struct Case
    {
        int answer;
        bool retitled;
    };
    // The answer without OK has to come first. Answering OK changes the title stored for kind 1,
    // and a window opened after that would no longer show 联系人 before the click.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        RetitlingDesigner::calls.clear();
        RetitlingDesigner::answer = c.answer;
        dlgOrder *w = open(1, 1221);
        ASSERT_TRUE(w->Button(QStringLiteral("Design"))->isVisible());
        ASSERT_TRUE(labels(*w).contains(QStringLiteral("联系人")));
        w->ButtonClick(QStringLiteral("Design"));
        EXPECT_EQ(RetitlingDesigner::calls, QStringList{QStringLiteral("Init(1,1,OrderDftRpt)")});
        EXPECT_EQ(labels(*w).contains(QStringLiteral("联络人")), c.retitled) << "answer " << c.answer;
    }
    mdlNav::UnregisterWindow(QStringLiteral("dlgDBStyle"));
}

// The real designer, keeping the answer it ended with for the test to read.
class AnsweringDesigner : public dlgDBStyle
{
public:
    static inline int lastRet = -1;
    using dlgDBStyle::dlgDBStyle;
    // The result is saved while the designer is being destroyed, because the object may be gone by
    // the time the click returns to the test.
    ~AnsweringDesigner() override { lastRet = mRet; }
};

TEST_P(DlgOrderTest, DesignOpensTheDesignerOnTheKindAndOnlyTheAdministratorGetsIn)
{
    QTemporaryDir reports;
    const QString savedRpt = gstrDftPathRpt;
    // The report path is pointed at a temporary folder while the real designer runs and is set
    // back at the end.
    gstrDftPathRpt = reports.path();
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new AnsweringDesigner(owner); });
    dlgOrder *w = open(1, 1221);
    ASSERT_TRUE(w->Button(QStringLiteral("Design"))->isVisible());
    QString title, category;
    int shownKind = 0;
    QStringList layout;
    // Arranged before the click, because the designer is modal and ButtonClick does not return
    // until it is closed. The function therefore reads all it needs and then closes the designer
    // itself.
    testkit::WhenModal<dlgDBStyle>([&](dlgDBStyle *s) {
        title = s->windowTitle();
        category = s->cmbType->currentText();
        shownKind = s->GetSelObj();
        const FlexGrid &f = *s->grdField;
        layout << QString::number(f.Cols()) << f.TextMatrix(1, 1) << f.TextMatrix(2, 5);
        s->tbrToolBar_ButtonClick(QStringLiteral("Close"));
    });
    w->ButtonClick(QStringLiteral("Design"));
    EXPECT_EQ(title, QStringLiteral("数据字段设置"));
    EXPECT_EQ(category, QStringLiteral("进货管理"));
    EXPECT_EQ(shownKind, 1);
    // Three pairs: 交货日期 first in row 1, 联系人 in the third pair of row 2.
    EXPECT_EQ(layout, (QStringList{"7", "交货日期", "联系人"}));
    EXPECT_EQ(AnsweringDesigner::lastRet, 2);

    // Without the permissions window the designer refuses once and the bill stays as it was.
    const int before = int(messages().size());
    // With every right of 1249 taken away, the user no longer counts as an administrator for the
    // designer.
    setUserPerm(1249, QStringLiteral("NNNNNNNN"));
    w->ButtonClick(QStringLiteral("Design"));
    ASSERT_EQ(int(messages().size()), before + 1);
    EXPECT_EQ(messages().last(), QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"));
    EXPECT_FALSE(w->Changed());
    // It was 2 after the first designer. The 0 shows that a second one was created and went away
    // without ever giving a result.
    EXPECT_EQ(AnsweringDesigner::lastRet, 0);
    EXPECT_EQ(w->mRet, 2);
    w->ButtonClick(QStringLiteral("Set"));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！")));
    mdlNav::UnregisterWindow(QStringLiteral("dlgDBStyle"));
    gstrDftPathRpt = savedRpt;
}

TEST_P(DlgOrderTest, KeysFocusTheBarcodeBoxEditTheQuantityAndPrint)
{
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    typeLines(*w, {{QStringLiteral("G01"), 2}});
    // The key event goes straight to the window, so the result does not depend on which control
    // has the focus at that moment.
    const auto press = [w](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(w, &event);
    };
    w->activateWindow();
    QLineEdit *barcode = w->Sources().txtBarCode;
    // The text is only there to be cleared: an empty box after F3 is the visible sign that the key
    // was handled.
    barcode->setText(QStringLiteral("690123"));
    press(Qt::Key_F3);
    EXPECT_TRUE(barcode->text().isEmpty());

    FlexGrid &g = *w->grdPage;
    g.SetRow(g.FixedRows());
    // The cursor starts in another column, so that finding it in Amount afterwards can only be the
    // work of F4.
    g.SetCol(g.ColIndex(u"CLCode"));
    press(Qt::Key_F4);
    EXPECT_EQ(g.Col(), g.ColIndex(u"Amount"));
    EXPECT_TRUE(g.IsEditing());
    g.setFocus();

    // A changed bill asks before it prints; No neither saves nor prints.
    const qsizetype before = messages().size();
    dialogs.answerMessage(ui::vbNo);
    press(Qt::Key_F10);
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据已经改变，需先保存修改才能打印，是否保存当前单据?"));
    EXPECT_EQ(w->Order()->ID, 0);
    // Ctrl+P prints as it stands: an unsaved bill is refused by the print itself.
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("当前单据还未保存到数据库中")));
    // One message from F10 and one from Ctrl+P: the second key brings only the refusal and does
    // not ask about saving first.
    EXPECT_EQ(messages().size(), before + 2);
}
