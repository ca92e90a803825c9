// The bill query window under the offscreen platform: the plain query, the receivables view
// with ticking, typing and building receipts, the menus, attachments, printing refusals and
// the project audit list.

#include "bills/query/bill_query_fixture.h"

#include "bills/query/bill_query_windows.h"
#include "bills/model/cls_mtl.h"
#include "bills/query/dlg_find_order.h"
#include "bills/window/order_sources.h"
#include "bills/settle/project_audit.h"
#include "core/date_presets.h"
#include "core/mdl_reg.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/dlg_input.h"
#include "goods_window/frm_goods.h"
#include "goods_window/goods_windows.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "printing/frm_preview.h"
#include "shell/nav_registry.h"
#include "shell/recorded_object_adds.h"
#include "platform/ui/tree_view.h"
#include "testkit/pdf_text.h"
#include "users/right_check.h"
#include "users/users_globals.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QToolBar>

#include <algorithm>
#include <tuple>

namespace {

// Base of the window tests: it registers the windows the query can open, opens a query window for
// a given command and kind, and reads its grid by column key. Every window it opens stays owned by
// the fixture until TearDown, so tests work with plain references.
class BillQueryWindow : public BillQueryTest
{
protected:
    void SetUp() override
    {
        // The base SetUp can skip or fail, and its return ends only itself. The check after it
        // keeps the windows from being registered on a fixture that was never made ready.
        BillQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterBillQueryWindows();
        // The goods condition's button opens the goods window through the registry.
        RegisterGoodsWindows();
    }
    void TearDown() override
    {
        // The windows go first, while the database and settings of the base fixture still stand;
        // destroying them after the base has torn down would leave them using what is gone.
        finders.clear();
        BillQueryTest::TearDown();
    }

    // The window under command `msgID` (0: the plain query without set-up), shown.
    dlgFindOrder *openFinder(int msgID, int kind = 0)
    {
        auto w = std::make_unique<dlgFindOrder>();
        // Init with the kind comes before the command is set, and the window is shown last, when
        // both are known. With kind 0 Init is left out, which is the case for the plain query and
        // the project audit list.
        if (kind > 0)
            w->Init(nullptr, kind);
        if (msgID == 1473)
            w->InitAuth();
        if (msgID != 0)
            w->SetMsgID(msgID);
        w->show();
        // The vector holds pointers, so the window itself does not move when the vector grows, and
        // a reference from an earlier call stays valid after another window is opened.
        finders.push_back(std::move(w));
        return finders.back().get();
    }

    // The text of a cell by the column's key instead of its position, so the tests hold whatever
    // order the grid's layout gives the columns.
    static QString cell(dlgFindOrder &w, int row, const char16_t *key)
    {
        return w.grdPage->TextMatrix(row, w.grdPage->ColIndex(QStringView(key)));
    }
    static int col(dlgFindOrder &w, const char16_t *key) { return w.grdPage->ColIndex(QStringView(key)); }

    // Today's date by the program's clock with a fixed time, in the text form the bills store. The
    // fixed hour keeps the bills of one test equal in date and time, so their order has to come
    // from something else.
    QString today() const { return vb::Clock::Today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00"); }

    // Owns the opened windows. The line picker test hands over a window here that openFinder did
    // not make.
    std::vector<std::unique_ptr<dlgFindOrder>> finders;
};

// Follows one unpaid issue of 300 through the whole settlement: listed as outstanding, ticked,
// built into a receipt, and listed again with nothing left to collect.
TEST_P(BillQueryWindow, TheReceivablesViewSettlesATickedIssueIntoOneReceipt)
{
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 300,
            {{QStringLiteral("CustomerCode"), QStringLiteral("C001")}});
    dlgFindOrder &w = *openFinder(1404, 41);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("应收管理"));
    EXPECT_FALSE(w.cmbType->isVisibleTo(&w));
    EXPECT_TRUE(w.chkShowWSF->isVisibleTo(&w));
    EXPECT_TRUE(w.Button(QStringLiteral("Build"))->isVisible());
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 1) << messages().join(QLatin1Char('\n')).toStdString();
    const int row = w.grdPage->FixedRows();
    EXPECT_EQ(cell(w, row, u"WSFMoney"), QStringLiteral("300"));
    EXPECT_EQ(cell(w, row, u"SFKFlag"), QStringLiteral("False"));
    EXPECT_FALSE(w.grdPage->ColHidden(col(w, u"SFKFlag")));

    // Ticking fills in the amount to collect from what is outstanding, here all 300, and the total
    // row follows at once without a new query.
    ASSERT_TRUE(w.TypeCell(row, col(w, u"SFKFlag"), QStringLiteral("True")));
    EXPECT_EQ(cell(w, row, u"BCSFMoney"), QStringLiteral("300"));
    EXPECT_EQ(w.grdSum->TextMatrix(0, w.grdSum->ColIndex(u"BCSFMoney")).toDouble(), 300);

    // Both answers are queued before the click, because Build asks its questions while the click
    // is still running. OK confirms the amount of 300; No declines to open the new receipt, so no
    // further window appears.
    dialogs.answerMessage(ui::vbOK);
    dialogs.answerMessage(ui::vbNo);
    w.ButtonClick(QStringLiteral("Build"));
    EXPECT_TRUE(messages().contains(QStringLiteral("本次收款额为:300是否确认收款？"))) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages().contains(QStringLiteral("已经成功生成收款单，是否查看生成的收款单")));
    // One receipt of kind 81 carries the customer of the ticked issue and its amount, and is
    // stored unchecked. The helper gives numbers with four decimals, hence 300.0000.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT OrderType, Customer, TotalPrice, CheckFlag FROM JXC_SFB")),
              QStringList{QStringLiteral("81.0000|客户乙|300.0000|0.0000")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_SFDetail WHERE RelBillCode = 'XS1'")), 1);
    // The list was loaded again: nothing is outstanding and nothing ticked.
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 1);
    // The row number is used again because the settled bill is still listed. Its outstanding
    // amount is now 300 - 300 = 0, while the amount to collect is empty and not "0".
    EXPECT_EQ(cell(w, row, u"WSFMoney"), QStringLiteral("0"));
    EXPECT_EQ(cell(w, row, u"BCSFMoney"), QString());
}

// A list longer than its first page: the first page shows with the total of every bill, the
// rest comes as the list scrolls, each later row with its outstanding amount, every bill once in
// the view's order.
TEST_P(BillQueryWindow, ALongReceivablesListPagesInAndTotalsEveryBill)
{
    // Enough bills that one page cannot hold them; the checks on HasMoreRows below depend on that.
    constexpr int kBills = 450;
    // What each bill should show, with amounts kept as whole hundredths. The sums over 450 bills
    // are then exact, and dividing by 100 happens only where a value is stored or compared.
    struct Bill {
        QString customerCode;
        QString customer;
        int id;
        qint64 totalFen;
        qint64 paidFen;
    };
    QList<Bill> bills;
    qint64 totalFen = 0, openFen = 0;
    // 37 and 450 have no common factor, so the formula gives each ID from 1 to 450 exactly once,
    // in mixed order: i = 1 gives 38, i = 2 gives 75, i = 450 gives 1.
    for (int i = 1; i <= kBills; ++i) {
        // IDs out of the list's order; codes and names repeat, so the order needs the ID.
        const int id = (i * 37) % kBills + 1;
        // ID 38 becomes C3 with 1000 + 38 * 137 = 6206, so 62.06 with nothing paid. ID 3 has 14.11
        // with 5.00 paid, leaving 9.11. The smallest total is 11.37, so a paid part never reaches
        // the whole and every bill stays outstanding.
        const Bill b{QStringLiteral("C%1").arg(id % 7), QStringLiteral("客户%1").arg(id % 7), id, 1000 + id * 137,
                     id % 3 == 0 ? 500 : 0};
        addBill(id, QStringLiteral("XS%1").arg(id, 4, 10, QLatin1Char('0')), 41, b.customer, today(), b.totalFen / 100.0,
                {{QStringLiteral("CustomerCode"), b.customerCode}, {QStringLiteral("YSFMoney"), b.paidFen / 100.0}});
        bills.append(b);
        totalFen += b.totalFen;
        openFen += b.totalFen - b.paidFen;
    }
    // The order expected of the view: customer code, then name, then ID. Code and name both come
    // from the ID modulo 7, so within one customer the ID alone decides.
    std::sort(bills.begin(), bills.end(), [](const Bill &a, const Bill &b) {
        return std::tie(a.customerCode, a.customer, a.id) < std::tie(b.customerCode, b.customer, b.id);
    });

    dlgFindOrder &w = *openFinder(1404, 41);
    w.ButtonClick(QStringLiteral("FindOrder"));
    FlexGrid &g = *w.grdPage;
    const int fixed = g.FixedRows();
    ASSERT_GT(g.LoadedRows(), fixed) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(g.LoadedRows(), fixed + kBills) << "the first page only";
    // LoadedRows counts the fixed rows too, so the upper bound above has to add them; this check
    // then confirms that the list itself knows more is to come.
    EXPECT_TRUE(g.HasMoreRows());
    // Moving to another bill (its attachments shown) reads no more of the list.
    g.SetRow(fixed + 1);
    // Lets any work queued by the change of row run before the next check; without it a read
    // started later would go unnoticed.
    QApplication::processEvents();
    EXPECT_TRUE(g.HasMoreRows());
    const auto total = [&w](const char16_t *key) { return w.grdSum->TextMatrix(0, w.grdSum->ColIndex(QStringView(key))); };
    // Both totals already cover all 450 bills although only the first page is loaded, so they
    // cannot have been added up from the grid's rows.
    EXPECT_EQ(total(u"TotalPrice"), vb::NumText(totalFen / 100.0));
    EXPECT_EQ(total(u"WSFMoney"), vb::NumText(openFen / 100.0));

    // Each turn scrolls to the current end, which moves further down as rows arrive. The limit of
    // kBills turns makes a list that stops growing fail the check below instead of looping for
    // ever.
    for (int turn = 0; turn < kBills && g.HasMoreRows(); ++turn) {
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_FALSE(g.HasMoreRows());
    ASSERT_EQ(g.LoadedRows(), fixed + kBills);
    for (int i = 0; i < kBills; ++i) {
        const Bill &b = bills.at(i);
        const int row = fixed + i;
        SCOPED_TRACE(row);
        // Fatal on a mismatch, since the other checks of the row would compare it with the wrong
        // bill. The number in column 0 runs on from 1 across the pages.
        ASSERT_EQ(cell(w, row, u"Code"), QStringLiteral("XS%1").arg(b.id, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(cell(w, row, u"WSFMoney"), QString::number((b.totalFen - b.paidFen) / 100.0, 'g', 15));
        EXPECT_EQ(cell(w, row, u"SFKFlag"), QStringLiteral("False"));
        EXPECT_EQ(g.TextMatrix(row, 0), QString::number(i + 1));
    }
    // The rows themselves give the same totals; a typed amount on the last row joins them.
    const int lastRow = fixed + kBills - 1;
    // The last row is XS0447, the highest ID in C6: 622.39 less 5.00 paid leaves 617.39
    // outstanding, so typing 1 is within the limit. The other two totals must not change with it.
    ASSERT_TRUE(w.TypeCell(lastRow, col(w, u"BCSFMoney"), QStringLiteral("1")));
    EXPECT_EQ(total(u"TotalPrice"), vb::NumText(totalFen / 100.0));
    EXPECT_EQ(total(u"WSFMoney"), vb::NumText(openFen / 100.0));
    EXPECT_EQ(total(u"BCSFMoney"), QStringLiteral("1"));
}

// The total of a list still paging in comes once its first rows are shown; a query run again
// before it came keeps its own total.
TEST_P(BillQueryWindow, TheTotalOfALongListComesAfterItsFirstRowsAndBelongsToTheLastQuery)
{
    const QDate today = vb::Clock::Today();
    // Three hundred bills of 1 today and one of 7 forty days ago: the long period totals 307 and
    // the period ending thirty days ago only 7, so the total tells which query it belongs to.
    for (int id = 1; id <= 300; ++id)
        addBill(id, QStringLiteral("XS%1").arg(id), 41, QStringLiteral("客户"), today.toString(QStringLiteral("yyyy-MM-dd 10:00:00")), 1);
    addBill(301, QStringLiteral("XS301"), 41, QStringLiteral("客户"), today.addDays(-40).toString(QStringLiteral("yyyy-MM-dd 10:00:00")), 7);
    dlgFindOrder &w = *openFinder(1404, 41);
    const auto total = [&w] { return w.grdSum->TextMatrix(0, w.grdSum->ColIndex(u"TotalPrice")); };
    // Set by hand because the default period starts thirty days back and would leave out the bill
    // of forty days ago.
    w.dtpStart->setDate(today.addDays(-60));
    w.dtpEnd->setDate(today);
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_TRUE(w.grdPage->HasMoreRows());
    EXPECT_EQ(total(), QString()) << "no total before the first rows show";
    // The query itself returns with the first page only; the total is delivered from the event
    // loop. It arrives while more rows are still waiting, so it does not depend on the list being
    // loaded to its end.
    QApplication::processEvents();
    EXPECT_EQ(total(), QStringLiteral("307"));
    EXPECT_TRUE(w.grdPage->HasMoreRows());

    // The long period again, then a short one listed whole before the first one's total came.
    w.ButtonClick(QStringLiteral("FindOrder"));
    // No events are processed between the two queries, so the total of the long period is still on
    // its way when the short one starts. The new period, from sixty to thirty days back, holds
    // just the bill of 7.
    w.dtpEnd->setDate(today.addDays(-30));
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_FALSE(w.grdPage->HasMoreRows());
    // This is the moment a late 307 from the earlier query would arrive and overwrite the total; 7
    // has to stand.
    QApplication::processEvents();
    EXPECT_EQ(total(), QStringLiteral("7"));
}

// The plain query sorts and searches the whole of a long list, not its first page.
TEST_P(BillQueryWindow, SortingAndFindingInALongListSeeEveryBill)
{
    constexpr int kBills = 420;
    // 53 and 420 have no common factor, so the totals are the numbers 1 to 420, each once and out
    // of ID order: bill 1 gets 54, bill 420 gets 1.
    for (int i = 1; i <= kBills; ++i)
        addBill(i, QStringLiteral("XS%1").arg(i), 41, QStringLiteral("客户"), today(), (i * 53) % kBills + 1);
    dlgFindOrder &w = *openFinder(0);
    w.ButtonClick(QStringLiteral("FindOrder"));
    FlexGrid &g = *w.grdPage;
    const int fixed = g.FixedRows();
    ASSERT_TRUE(g.HasMoreRows());
    // Sorting brings in the rows that were not loaded yet; a sort of the first page alone would
    // put its highest total on top and not the highest of the list.
    g.Sort(col(w, u"TotalPrice"), Qt::DescendingOrder);
    ASSERT_EQ(g.LoadedRows(), fixed + kBills);
    // The totals alone would not show a bill listed under the wrong code, so the codes are
    // collected too: 420 different ones means that none is missing or repeated.
    QSet<QString> codes;
    for (int r = fixed; r < g.LoadedRows(); ++r) {
        codes.insert(cell(w, r, u"Code"));
        // With every total from 1 to 420 present once, the first row must show 420, the next 419
        // and the last 1.
        EXPECT_EQ(cell(w, r, u"TotalPrice").toDouble(), kBills - (r - fixed)) << r;
    }
    EXPECT_EQ(codes.size(), kBills);

    // Queried again so that the list is back to a partly loaded state; after the sort every row
    // was in and the search would have proved nothing about paging.
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_TRUE(g.HasMoreRows());
    const int found = g.FindRow(QStringLiteral("XS%1").arg(kBills), -1, col(w, u"Code"));
    ASSERT_GE(found, fixed);
    EXPECT_EQ(cell(w, found, u"Code"), QStringLiteral("XS%1").arg(kBills));
}

// Bills another workstation adds or deletes while the list pages in: every bill that stayed
// shows exactly once, in the order of the bills' dates and IDs.
TEST_P(BillQueryWindow, BillsChangedWhileTheListPagesInNeitherRepeatNorSkipOthers)
{
    constexpr int kBills = 420;
    const QDate today = vb::Clock::Today();
    // Many bills share a date and time, so the ID decides among them.
    const auto date = [&today](int n) {
        // The day goes back by n % 9 and the hour is 8 + n % 3, padded to two digits so that the
        // text sorts as time does. For n = 5 that is five days back at 10:00. n % 9 also fixes n %
        // 3, so there are just nine different times for all the bills.
        return today.addDays(-(n % 9)).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:00:00").arg(8 + n % 3, 2, 10, QLatin1Char('0'));
    };
    // Every fifth bill, 84 in all, is to be deleted during paging; the other 336 must come through
    // untouched. Doomed IDs are kept in ascending order so that they can be taken from both ends.
    QList<int> doomed;
    QList<std::pair<QString, int>> staying;
    for (int id = 1; id <= kBills; ++id) {
        addBill(id, QStringLiteral("XS%1").arg(id), 41, QStringLiteral("客户"), date(id * 5), id);
        if (id % 5 == 0)
            doomed << id;
        else
            staying.append({date(id * 5), id});
    }
    // Pairs compare by date text first and then by ID, which is the order the list is expected to
    // keep.
    std::sort(staying.begin(), staying.end());
    dlgFindOrder &w = *openFinder(0);
    w.ButtonClick(QStringLiteral("FindOrder"));
    FlexGrid &g = *w.grdPage;
    ASSERT_TRUE(g.HasMoreRows()) << messages().join(QLatin1Char('\n')).toStdString();
    // Every turn changes the table between two pages. A deleted row above the page boundary moves
    // later rows up, and an added one moves them down, so a list continued by row count would skip
    // or repeat bills. Stepping by two keeps the new IDs unique.
    for (int added = kBills + 1; g.HasMoreRows(); added += 2) {
        // Takes the lowest and the highest ID still left, so the deletions touch both ends of the
        // ID range. 84 is even, so the pair never runs short halfway.
        for (int i = 0; i < 2 && !doomed.isEmpty(); ++i)
            ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM JXC_IOCK WHERE ID = ?"), {i == 0 ? doomed.takeFirst() : doomed.takeLast()}));
        // The new bills get dates from the same nine times, so they fall among the existing ones
        // and not simply at the end.
        for (int id = added; id < added + 2; ++id)
            addBill(id, QStringLiteral("XS%1").arg(id), 41, QStringLiteral("客户"), date(id * 7), id);
        // Asks the model for the next page directly, so that exactly one fetch follows each
        // change, independent of scrolling and window size.
        g.Model().FetchMoreRows();
    }
    // Repeats are checked for every code, but only the staying bills are compared in order.
    // Whether a deleted or added bill shows depends on whether its place was read before or after
    // the change.
    QSet<QString> seen;
    QStringList shown;
    QSet<QString> stayed;
    for (const auto &bill : staying)
        stayed.insert(QStringLiteral("XS%1").arg(bill.second));
    for (int r = g.FixedRows(); r < g.LoadedRows(); ++r) {
        const QString code = cell(w, r, u"Code");
        EXPECT_FALSE(seen.contains(code)) << code.toStdString() << " shown twice";
        seen.insert(code);
        if (stayed.contains(code))
            shown << code;
    }
    QStringList want;
    for (const auto &bill : staying)
        want << QStringLiteral("XS%1").arg(bill.second);
    EXPECT_EQ(shown, want);
}

// The two limits of typing in the receivables list: an amount may reach what is outstanding but
// not pass it, and a bill with nothing outstanding cannot be ticked. A refused entry leaves the
// cells as they were.
TEST_P(BillQueryWindow, AmountsAboveWhatIsOutstandingAndTicksOnPaidBillsAreRefused)
{
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 100);
    addBill(2, QStringLiteral("XS2"), 41, QStringLiteral("客户乙"), today(), 50, {{QStringLiteral("YSFMoney"), 50.0}});
    dlgFindOrder &w = *openFinder(1404, 41);
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 2);
    const int first = w.grdPage->FixedRows(), paid = first + 1;
    // The rows below are addressed by position, so this makes sure that the fully paid bill, 50 -
    // 50 = 0 outstanding, really is the second one.
    ASSERT_EQ(cell(w, paid, u"Code"), QStringLiteral("XS2"));

    // One hundredth above the 100 outstanding is refused and the cell stays empty; exactly 100 is
    // accepted just below, so the limit itself is allowed.
    EXPECT_FALSE(w.TypeCell(first, col(w, u"BCSFMoney"), QStringLiteral("100.01")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("收付款金额不能大于未收付金额，请重新输入！"));
    EXPECT_EQ(cell(w, first, u"BCSFMoney"), QString());
    EXPECT_TRUE(w.TypeCell(first, col(w, u"BCSFMoney"), QStringLiteral("100")));
    EXPECT_EQ(cell(w, first, u"BCSFMoney"), QStringLiteral("100"));

    EXPECT_FALSE(w.TypeCell(paid, col(w, u"SFKFlag"), QStringLiteral("True")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无未收付款金额不能收付！"));
    EXPECT_EQ(cell(w, paid, u"SFKFlag"), QStringLiteral("False"));
    EXPECT_EQ(cell(w, paid, u"BCSFMoney"), QString());
    // Other columns of the list are not edited.
    EXPECT_FALSE(w.TypeCell(first, col(w, u"TotalPrice"), QStringLiteral("1")));
}

// Comparing the whole message list shows that the warning is the only message: Build stops before
// its question about the amount, which is why no answer is queued here.
TEST_P(BillQueryWindow, BuildingWithoutAnyAmountWarnsAndStoresNothing)
{
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 100);
    dlgFindOrder &w = *openFinder(1404, 41);
    w.ButtonClick(QStringLiteral("FindOrder"));
    w.ButtonClick(QStringLiteral("Build"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请设置需要收款的内容，单击【收付款】列标志进行收付款操作,也可以在【本次收付款金额】直接输入收款 金额")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_SFB")), 0);
}

TEST_P(BillQueryWindow, TheFirstPlainQueryStartsFromItsDefaultsAndNeedsAKind)
{
    dlgFindOrder &w = *openFinder(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("查找订单"));
    EXPECT_EQ(w.cmbAutdit->currentText(), QStringLiteral("所有"));
    EXPECT_EQ(w.cmbUserID->currentText(), QString());
    EXPECT_FALSE(w.chkShowDel->isChecked());
    EXPECT_FALSE(w.chkShowWSF->isVisibleTo(&w));
    // Kind 41 is the choice when none was kept from an earlier query, and the grid layout checked
    // below goes with that kind.
    EXPECT_EQ(w.cmbType->currentData().toInt(), 41);
    EXPECT_EQ(w.dtpEnd->date(), QDate::currentDate());
    EXPECT_EQ(w.dtpStart->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(w.GridType(), 810041);

    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 100);
    // This bill differs from the first only by its FlagE of -1. With chkShowDel unticked it is not
    // listed, so one row is expected out of two bills.
    addBill(2, QStringLiteral("XS2"), 41, QStringLiteral("客户乙"), today(), 100, {{QStringLiteral("FlagE"), -1}});
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 1);
    EXPECT_EQ(cell(w, w.grdPage->FixedRows(), u"Code"), QStringLiteral("XS1"));
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("Order By")));

    // Index -1 leaves the combo box without a kind; the query then asks for one and does not fall
    // back to the last kind used.
    w.cmbType->setCurrentIndex(-1);
    w.ButtonClick(QStringLiteral("FindOrder"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择要查找的订单类型!"));

    // Closing keeps the kind, so the next plain query offers it again.
    w.cmbType->setCurrentIndex(w.cmbType->findData(31));
    w.close();
    // The kind's own number, 31, is stored and not its position in the combo box, so the setting
    // still fits when kinds are hidden or reordered.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("OrderListIndex")).toInt(), 31);
}

TEST_P(BillQueryWindow, MenusDoubleClicksAttachmentsAndPrintingRefusals)
{
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 100);
    dlgFindOrder &w = *openFinder(1404, 41);
    QStringList entries;
    for (const auto &e : w.PopupEntries(0))
        entries << e.first;
    EXPECT_EQ(entries, (QStringList{QStringLiteral("查看"), QStringLiteral("显示隐藏列"), QStringLiteral("生成收款单"),
                                    QStringLiteral("附件管理")}));
    // Before the first query no bill is current, so the attachment command has nothing to attach
    // to and only warns.
    w.WinCmdMsg(1124);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("未选定左边单据内容，无法上传附件"));

    w.ButtonClick(QStringLiteral("FindOrder"));
    const int row = w.grdPage->FixedRows();
    // The double click lands on the column where the amount is typed. There it must not open the
    // bill, so no visible dlgOrder may be found among the top-level windows; the row still becomes
    // the current bill.
    w.grdPage->Select(row, col(w, u"BCSFMoney"));
    w.grdPage_DblClick();
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == QStringLiteral("dlgOrder") && top->isVisible());
    EXPECT_EQ(w.CurID(), 1);

    w.ButtonMenuClick(QStringLiteral("PrintSel"));
    // Cutting the grid down to its fixed rows leaves no bill to choose, so the print command that
    // follows has to ask for one.
    w.grdPage->SetRows(w.grdPage->FixedRows());
    w.ButtonMenuClick(QStringLiteral("PrintSel"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选中要打印的单据！"));
}

TEST_P(BillQueryWindow, TheProjectAuditListBlocksSettlementUntilItsDocumentsAreApproved)
{
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, Name, GCType) VALUES (1, 'P1', '项目一', '管线'), (2, 'P2', '项目二', '土建')"));
    // All three documents need approval. Project P2 below gets only "验收单" approved and P1 nothing
    // at all, so P1 is stopped by the first document in the list.
    exec(QStringLiteral("INSERT INTO HT_AUTHTemp (ID, OrderType, OrderCaption, NeedAuth) VALUES"
                        " (1, 1, '验收单', 1), (2, 2, '罐清洗', 1), (3, 3, '管线表', 1)"));
    exec(QStringLiteral("INSERT INTO HT_Auth (ID, OrderType, ObjID, HTCode, AuthResult, TableName, OrderID) VALUES"
                        " (1, 1, 2, 'P2', '同意', 'HTB', 2)"));
    dlgFindOrder &w = *openFinder(1473);
    EXPECT_TRUE(w.frameHT->isVisibleTo(&w));
    EXPECT_FALSE(w.tbrTop->isVisibleTo(&w));
    QStringList entries;
    for (const auto &e : w.PopupEntries(0))
        entries << e.first;
    EXPECT_EQ(entries.last(), QStringLiteral("审核"));

    // A pipeline project whose "验收单" is not approved: refused, nothing written. The chooser
    // hands the project back through SetControlText.
    testkit::WhenModal<QDialog>([](QDialog *d) { d->accept(); });
    // The chooser is modal and this call returns only once it is closed, so the handler that
    // accepts it had to be set up beforehand.
    w.cmdSelHT_Click();
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("项目一"));
    w.cmdAudid_Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("[验收单]还有未审核的项目，请先审核完毕再进行项目结算！"));
    // COALESCE turns a state never set into an empty text, so the check passes for NULL and for ''
    // alike: settlement has left the project alone.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COALESCE(WGState, '') FROM HTB WHERE ID = 1")), QString());

    // Project two: "验收单" approved, its unapproved "罐清洗" blocks a project of another type.
    const std::vector<BillQuery::AuthRow> twoRows{{1, QStringLiteral("验收单"), QStringLiteral("同意")},
                                                  {1, QStringLiteral("罐清洗"), QString()},
                                                  {1, QStringLiteral("管线表"), QString()}};
    // The approved "验收单" is passed over and the next open document counts for the project's type:
    // "罐清洗" holds up "土建", while for "管线" it is skipped and "管线表" is the one returned.
    EXPECT_EQ(BillQuery::FirstUnapproved(twoRows, QStringLiteral("土建")), QStringLiteral("罐清洗"));
    EXPECT_EQ(BillQuery::FirstUnapproved(twoRows, QStringLiteral("管线")), QStringLiteral("管线表"));
    // The same rule with just the other type's document open: "管线表" does not hold up "土建", and
    // below "罐清洗" does not hold up "管线". An empty result means that nothing blocks.
    EXPECT_EQ(BillQuery::FirstUnapproved({twoRows[0], {1, QStringLiteral("管线表"), QString()}}, QStringLiteral("土建")),
              QString());
    EXPECT_EQ(BillQuery::FirstUnapproved({twoRows[0], {1, QStringLiteral("罐清洗"), QString()}}, QStringLiteral("管线")),
              QString());
    // A row whose first field is 0 needs no approval, so it does not block even though its result
    // is empty.
    EXPECT_EQ(BillQuery::FirstUnapproved({{0, QStringLiteral("验收单"), QString()}}, QStringLiteral("土建")), QString());

    QString why;
    // The first argument must be a plain table name. Anything more is refused before a result is
    // recorded, and the reason comes back through `why`.
    EXPECT_FALSE(BillQuery::ReviewDocument(QStringLiteral("HTB; DROP TABLE HTB"), 2, 1, QStringLiteral("同意"),
                                           QStringLiteral("Admin"), QStringLiteral("2026-04-01 10:00:00"), &why));
    EXPECT_FALSE(why.isEmpty());
    // The 2 is the ID of the record in HTB and the 1 that of its row in HT_Auth. The result and
    // the name are written to both, so the audit list and the record agree; the earlier "同意" is
    // replaced.
    EXPECT_TRUE(BillQuery::ReviewDocument(QStringLiteral("HTB"), 2, 1, QStringLiteral("不同意"), QStringLiteral("Admin"),
                                          QStringLiteral("2026-04-01 10:00:00"), &why));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT AuthResult, AuthMan FROM HT_Auth WHERE ID = 1")),
              QStringList{QStringLiteral("不同意|Admin")});
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT AuthResult, AuthMan FROM HTB WHERE ID = 2")),
              QStringList{QStringLiteral("不同意|Admin")});
    // The project is found by its code, not its ID. The approvals are not looked at here: "验收单"
    // was just set to "不同意" and the release still succeeds, so a caller has to check them first.
    EXPECT_TRUE(BillQuery::ReleaseProject(QStringLiteral("P2")));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT WGState FROM HTB WHERE ID = 2")), QStringLiteral("完工"));
}

// A row of the project-audit list opens the record it audits, by its table and ID, to edit; a
// row naming no proper table opens nothing.
TEST_P(BillQueryWindow, AProjectAuditRowOpensTheRecordItAudits)
{
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, Name, GCType) VALUES (1, 'P1', '项目一', '管线')"));
    exec(QStringLiteral("INSERT INTO HT_AUTHTemp (ID, OrderType, OrderCaption, NeedAuth) VALUES"
                        " (1, 1, '验收单', 1), (2, 2, '罐清洗', 1)"));
    // Both rows belong to project P1 and point at record 1; they differ in the table they name.
    // ObjID 7 appears nowhere else in the data, so it can be recognised in the call that opens the
    // record.
    exec(QStringLiteral("INSERT INTO HT_Auth (ID, OrderType, ObjID, HTCode, AuthResult, TableName, OrderID) VALUES"
                        " (1, 1, 7, 'P1', '同意', 'HTB', 1), (2, 2, 7, 'P1', '', 'HTB; DROP TABLE HTB', 1)"));
    // Collects the requests to open a record so that their arguments can be checked. It is created
    // before the query window so that it is in place for every request the window makes.
    RecordedObjectAdds adds;
    QList<mdlNav::ObjectAddArgs> &opened = adds.opened;
    dlgFindOrder &w = *openFinder(1473);
    testkit::WhenModal<QDialog>([](QDialog *d) { d->accept(); });
    w.cmdSelHT_Click();
    FlexGrid &g = *w.grdPage;
    const int caption = col(w, u"OrderCaption");
    // Finds a row by its document caption, since the test does not rely on the order of the audit
    // list; -1 when no row has it.
    const auto rowOf = [&](const QString &text) {
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.TextMatrix(r, caption) == text)
                return r;
        return -1;
    };
    const struct
    {
        const char *caption;
        bool opens;
    } cases[] = {{"验收单", true}, {"罐清洗", false}};
    for (const auto &c : cases) {
        // Emptied for each case, so the size checked below counts only what this row opened.
        opened.clear();
        const int row = rowOf(QString::fromUtf8(c.caption));
        ASSERT_GE(row, 0) << c.caption;
        g.SetRow(row);
        w.ProcSeeOrder();
        // Fatal, because the checks that follow read the first entry, which exists only if
        // something was opened.
        ASSERT_EQ(opened.size(), c.opens ? 1 : 0) << c.caption;
        if (!c.opens)
            continue;
        EXPECT_EQ(opened[0].OperType, 3);
        EXPECT_EQ(opened[0].RecordID, 1);
        EXPECT_EQ(opened[0].Table, QStringLiteral("HTB"));
        EXPECT_EQ(opened[0].GridKind, 1);
        // The parent is the row's ObjID, 7, and the permission is checked under the command of the
        // query window itself, not under one of the opened record.
        EXPECT_EQ(opened[0].ParentID, 7);
        EXPECT_EQ(opened[0].PermID, 1473);
    }
}

TEST_P(BillQueryWindow, AsTheLinePickerOfABillWindowItHandsTheChosenLinesBack)
{
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 30);
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, CLCode, CLName, Unit, Amount, Price) VALUES"
                        " (11, 'XS1', 1, 'G01', '商品G01', '个', 2, 7.5), (12, 'XS1', 2, 'G02', '商品G02', '个', 3, 4)"));
    dlgOrder *bill = open(41, 1084);
    // The bill window creates and shows the picker itself, so it did not come from openFinder and
    // has to be looked up among the top-level windows.
    bill->Sources().tbrRelOper_ButtonMenuClick(QStringLiteral("preorder"));
    dlgFindOrder *picker = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<dlgFindOrder *>(top); f && f->isVisible())
            picker = f;
    ASSERT_NE(picker, nullptr);
    // The fixture takes over the picker, so TearDown deletes it together with the other windows.
    finders.emplace_back(picker);
    dlgFindOrder &w = *picker;
    // As a picker the window has its own source and layout, and the kind and the Build button are
    // gone, since the bill window has already decided what is to be picked.
    EXPECT_EQ(w.PickMode(), 1);
    EXPECT_EQ(w.Table(), QStringLiteral("v_cjSale"));
    EXPECT_EQ(w.GridType(), 319);
    EXPECT_FALSE(w.cmbType->isVisibleTo(&w));
    EXPECT_FALSE(w.Button(QStringLiteral("Build"))->isVisible());
    QStringList entries;
    for (const auto &e : w.PopupEntries(0))
        entries << e.first;
    EXPECT_EQ(entries, (QStringList{QStringLiteral("插入"), QStringLiteral("查看"), QStringLiteral("显示隐藏列")}));

    w.ButtonClick(QStringLiteral("FindOrder"));
    // Two rows for a single bill: the picker lists bill lines, one for G01 and one for G02.
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 2) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("v_cjSale")));
    const int first = w.grdPage->FixedRows();
    // Reads the bill's grid anew at each call as "code|quantity|price". Rows without a goods
    // object are passed over, so an empty entry line does not count.
    const auto billLines = [bill] {
        FlexGrid &g = *bill->grdPage;
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (auto m = g.RowObject<clsMtl>(r))
                out << QStringLiteral("%1|%2|%3").arg(m->Code).arg(m->Amount()).arg(m->OriginPrice());
        return out;
    };
    // A double click takes the goods at the listed price; "插入" every selected line with its
    // quantity too.
    w.grdPage->Select(first, 1);
    w.grdPage_DblClick();
    EXPECT_EQ(billLines(), QStringList{QStringLiteral("G01|0|7.5")});
    w.grdPage->Select(first, 1, first + 1, 1);
    w.PopupCommand(7);
    // The inserted lines are added after the one already there. G01 appears twice, with quantity 0
    // from the double click and 2 from its listed line, so equal goods are not merged.
    EXPECT_EQ(billLines(), (QStringList{QStringLiteral("G01|0|7.5"), QStringLiteral("G01|2|7.5"), QStringLiteral("G02|3|4")}));

    // Closing ends the picker use: the next plain query is no picker.
    w.close();
    EXPECT_EQ(w.PickMode(), 0);
}

TEST_P(BillQueryWindow, OnlyAnAdministratorHidesKindsAndAttachmentsNeedTheKindsEditRight)
{
    dlgFindOrder &w = *openFinder(0);
    // The hidden kinds as stored in the system database, read again at each call so that the state
    // before and after a refused attempt can be compared.
    const auto hidden = [] { return rows(*gDbSys, QStringLiteral("SELECT ID FROM OrderList WHERE IsHide <> 0 ORDER BY ID")); };
    int firstID = 0;
    // Ticks the first kind and clears all others, so exactly one hidden kind is expected whatever
    // was set before. The item carries the kind's ID as its user data; firstID stays 0 if the
    // dialog never opens.
    testkit::WhenModal<dlgInput>([&firstID](dlgInput *d) {
        for (int i = 0; i < d->lstBox->count(); ++i)
            d->lstBox->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
        firstID = d->lstBox->item(0)->data(Qt::UserRole).toInt();
        d->cmdOK_Click();
    });
    w.ButtonMenuClick(QStringLiteral("SetOrderList"));
    ASSERT_GT(firstID, 0) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hidden(), QStringList{QString::number(firstID) + QStringLiteral(".0000")});

    // Without the administrator's right the list is not even offered.
    setUserPerm(1073, QStringLiteral("X"));
    bool offered = false;
    // (One try only, so that no waiting answer is left for a later dialog.)
    testkit::WhenModal<dlgInput>(
        [&offered](dlgInput *d) {
            offered = true;
            d->cmdCancel_Click();
        },
        0);
    w.ButtonMenuClick(QStringLiteral("SetOrderList"));
    // Gives the single try its chance to run. Had the list been offered, the handler would have
    // set the flag and cancelled the dialog.
    QCoreApplication::processEvents();
    EXPECT_FALSE(offered);
    EXPECT_EQ(hidden(), QStringList{QString::number(firstID) + QStringLiteral(".0000")});
    // Drops the restricted rights, so that the attachment part below starts without them and sets
    // just the one it is about.
    gdicUserPerm.Clear();

    // Adding or deleting attachments needs operation 3 on the kind's command.
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 100);
    w.cmbType->setCurrentIndex(w.cmbType->findData(41));
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 1);
    w.grdPage->Select(w.grdPage->FixedRows(), 1);
    ASSERT_EQ(w.CurID(), 1);
    // The N in third place takes away operation 3 and leaves the others granted, so the refusals
    // below can come only from that one right.
    setUserPerm(mdlSystem::GetObjIDByOrderType(41), QStringLiteral("AANAAAAAA"));
    const int before = int(messages().size());
    // Adding and deleting must each give one message, hence two more than before. Counting them
    // catches a command that does nothing without saying so, and the table is checked to be still
    // empty.
    w.WinCmdMsg(1124);
    w.WinCmdMsg(1126);
    EXPECT_EQ(int(messages().size()), before + 2) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKFJ")), 0);
}

TEST_P(BillQueryWindow, AGoodsCodeConditionIsPickedInTheGoodsWindow)
{
    // The extra condition has to be stored before the window opens and reads its fields. HasButton
    // = 1 gives it a button beside its input box.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO OrderField (ID, ObjID, OrderType, Code, Title, Field, Style, Row, Col,"
                                               " RowCount, ColCount, HasButton, Name) VALUES"
                                               " (99001, 41, 41, 'CLCode', '商品编码', 'CLCode', 0, 9, 2, 1, 1, 1, '商品编码')")));
    dlgFindOrder &w = *openFinder(0);
    w.cmdSql->click();
    ASSERT_NE(w.CtrlItems(), nullptr);
    ControlItem *button = nullptr, *box = nullptr;
    // The button and the box carry the same field name, so the control type tells them apart. The
    // name is compared without regard to case.
    for (ControlItem *item : w.CtrlItems()->Items()) {
        if (item->FieldName.compare(QLatin1String("CLCode"), Qt::CaseInsensitive) != 0)
            continue;
        (item->ControlType == CtrlType::Button ? button : box) = item;
    }
    ASSERT_NE(button, nullptr);
    ASSERT_NE(box, nullptr);
    // Set up before the button is pressed, because the goods window is modal. It is closed at the
    // end even if G03 was not found, otherwise the call would never return and the test would
    // hang.
    testkit::WhenModal<frmGoods>([](frmGoods *goods) {
        goods->treeGroup_NodeClick(goods->treeGroup->Node(QStringLiteral("1K")));
        if (goods->FindGridRow(*goods->grdPage, QStringLiteral("Code"), QStringLiteral("G03")))
            goods->grdPage_DblClick();
        goods->close();
    });
    // Stands for a press of the button. The signal returns only after the goods window has closed,
    // so the box can be read straight away.
    emit w.CtrlItems()->Click(button);
    EXPECT_EQ(box->Text(), QStringLiteral("G03"));
}

// The bill query's printing, on the templates the program ships, installed as the run command
// installs them.
class BillQueryPrinting : public BillQueryWindow
{
protected:
    void SetUp() override
    {
        // The base comes first, so that the temporary home folder is ready. The report folder is a
        // global setting; its old value is kept and put back in TearDown, or later tests would
        // look for templates in a folder that is gone.
        BillQueryWindow::SetUp();
        savedRpt = gstrDftPathRpt;
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
    }
    void TearDown() override
    {
        // Removes the fake printers even when a test ended before `printed` could do it.
        gPrint().SetSource(nullptr);
        gstrDftPathRpt = savedRpt;
        BillQueryWindow::TearDown();
    }
    // The shipped template `name` of the bill folder, installed; its path.
    QString install(const QString &name)
    {
        const QString tab = QDir(gstrDftPathRpt).filePath(QStringLiteral("单据/") + name);
        // Copying does not create folders, so the target folder is made first. It does not
        // overwrite either: installing the same template twice in one test fails.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(tab).absolutePath()));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VIREL_DATA_SOURCE "/report/单据/") + name, tab));
        return tab;
    }
    // The print entry `menu` run, the preview it opens on `tab` printed: the text of the printed
    // pages ("" when no preview opened or nothing was printed).
    QString printed(dlgFindOrder &w, const QString &menu, const QString &tab)
    {
        // The output is named after the menu entry, so two different entries in one test do not
        // write to the same file.
        const QString pdf = home.filePath(menu + QStringLiteral(".pdf"));
        gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
        w.ButtonMenuClick(menu);
        frmPreview *preview = nullptr;
        // Matching the template's path as well as the type keeps a preview of another template
        // from being taken for the one just opened.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<frmPreview *>(top); p && p->isVisible() && p->FileName() == tab)
                preview = p;
        if (!preview) {
            // The function returns a value, so a fatal assertion cannot be used here; the failure
            // is recorded and an empty text returned, which makes the caller's checks fail with
            // the last message shown.
            ADD_FAILURE() << "no preview: " << dialogs.lastMessage().toStdString();
            return {};
        }
        // The preview finishes loading through the event loop, so it is checked and printed only
        // after the pending events have run.
        QCoreApplication::processEvents();
        EXPECT_TRUE(preview->Loaded());
        preview->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
        gPrint().SetSource(nullptr);
        preview->close();
        EXPECT_TRUE(QFileInfo::exists(pdf)) << dialogs.lastMessage().toStdString();
        return QFileInfo::exists(pdf) ? testkit::PdfText(pdf) : QString();
    }
    int previewsShown() const
    {
        int n = 0;
        // Adds 1 for each visible preview and 0 for any other window. Closed previews that still
        // exist are not counted.
        for (QWidget *top : QApplication::topLevelWidgets())
            n += qobject_cast<frmPreview *>(top) && top->isVisible();
        return n;
    }

    QString savedRpt;
};

TEST_P(BillQueryPrinting, ABillTemplateListsThroughTheListTemplateAndTheGroupPrintRefusesIt)
{
    const QString tab = install(QStringLiteral("销售出库单.tab"));
    // The name set here is expected in the heading of the printed list, which shows that the
    // template is filled from the system settings and not only from the bills.
    exec(QStringLiteral("UPDATE Sys_Info SET Cont = '某某商行' WHERE Code = 'Name'"));
    addBill(1, QStringLiteral("XS1"), 41, QStringLiteral("客户乙"), today(), 300);
    dlgFindOrder &w = *openFinder(0);
    EXPECT_EQ(w.cmbFile->currentText(), QStringLiteral("销售出库单.tab"));
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 1);

    // The bill template is a master-detail one: the group print refuses it and opens nothing.
    const int shownBefore = previewsShown();
    // The refusal comes before any preview is made: the number of visible previews has to stay the
    // same.
    w.ButtonMenuClick(QStringLiteral("PrintAll"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到该报表为主从报表，套打只能打印分组报表形式报表！"));
    EXPECT_EQ(previewsShown(), shownBefore);

    // The bill's own template prints one bill: the list print goes through the list template.
    const QString list = install(QStringLiteral("单据列表.tab"));
    // The bill template is still the one chosen in cmbFile, yet the preview is looked up under the
    // list template's path, so a preview opened on the chosen template would not be accepted.
    const QString text = printed(w, QStringLiteral("PrintList"), list);
    EXPECT_TRUE(text.contains(QStringLiteral("某某商行"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("单据列表"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("XS1"))) << text.toStdString();
}

// "打印所有" over three listed bills previews one list, a row per bill with its partner and
// total, summed, under the period of the query.
TEST_P(BillQueryPrinting, TheListPrintShowsOneRowPerListedBill)
{
    install(QStringLiteral("销售出库单.tab"));
    const QString list = install(QStringLiteral("单据列表.tab"));
    // Totals of 100, 200 and 300 give the 600 looked for in the printed text, an amount no single
    // bill has.
    for (int i = 1; i <= 3; ++i)
        addBill(i, QStringLiteral("XS%1").arg(i), 41, QStringLiteral("客户%1").arg(i), today(), 100 * i);
    dlgFindOrder &w = *openFinder(0);
    w.ButtonClick(QStringLiteral("FindOrder"));
    ASSERT_EQ(w.grdPage->Rows(), w.grdPage->FixedRows() + 3);
    const int before = previewsShown();
    const QString text = printed(w, QStringLiteral("PrintList"), list);
    // The title appears once for all three bills; one print per bill would repeat it. Each bill
    // number also appears exactly once.
    EXPECT_EQ(text.count(QStringLiteral("单据列表")), 1) << text.toStdString();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(text.count(QStringLiteral("XS%1").arg(i)), 1) << i << " in " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("客户%1").arg(i))) << i << " in " << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("600"))) << "the total of the three: " << text.toStdString();
    // The period of the query ends with the last second of its end date. Only the first ten
    // characters of today() are used, the date without its 10:00:00.
    EXPECT_TRUE(text.contains(today().left(10) + QStringLiteral(" 23:59:59")))
        << text.toStdString();
    EXPECT_EQ(previewsShown(), before);
}

// The grouped template shipped beside a kind's own: "套打选中" previews the lines of the chosen
// bills together, headed by their numbers.
TEST_P(BillQueryPrinting, TheGroupPrintPrintsTheChosenBillsThroughTheGroupedTemplate)
{
    const QString tab = install(QStringLiteral("单据套打.tab"));
    // Each bill gets one line with quantity i at price 10, which matches its total of 10 * i. The
    // goods name ends in the bill's number, so the printed text shows which bills' lines were
    // included.
    for (int i = 1; i <= 3; ++i) {
        addBill(i, QStringLiteral("XS%1").arg(i), 41, QStringLiteral("客户乙"), today(), 10 * i);
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, CLCode, CLName, Amount, Price, IOType) "
                            "VALUES (?, ?, 1, ?, ?, ?, 10, -1)"),
             {i, QStringLiteral("XS%1").arg(i), QStringLiteral("G0%1").arg(i), QStringLiteral("商品甲%1").arg(i), i});
    }
    dlgFindOrder &w = *openFinder(0);
    const int grouped = w.cmbFile->findText(QStringLiteral("单据套打.tab"));
    ASSERT_GE(grouped, 0) << "the kind offers the grouped template";
    w.cmbFile->setCurrentIndex(grouped);
    // Setting the index in code does not send the signal a user's choice sends, so it is sent by
    // hand for the window to take over the template.
    emit w.cmbFile->activated(grouped);
    w.ButtonClick(QStringLiteral("FindOrder"));
    FlexGrid &g = *w.grdPage;
    ASSERT_EQ(g.Rows(), g.FixedRows() + 3);
    // The first two rows chosen; the third bill stays out of the print.
    const int code = col(w, u"Code");
    // The block covers the first two rows in one column; what counts for the print is the rows it
    // touches.
    g.Select(g.FixedRows(), code, g.FixedRows() + 1, code);
    ASSERT_EQ(g.SelectedRows(), 2);
    // Takes the goods name from the bill number in the row, XS2 giving "商品甲2", so the expected
    // texts are right in whatever order the three bills are listed.
    const auto goodsOf = [&](int row) { return QStringLiteral("商品甲") + g.TextMatrix(row, code).mid(2); };
    const QStringList expected{g.TextMatrix(g.FixedRows(), code), g.TextMatrix(g.FixedRows() + 1, code),
                               goodsOf(g.FixedRows()), goodsOf(g.FixedRows() + 1)};
    const QString left = goodsOf(g.FixedRows() + 2);

    const QString text = printed(w, QStringLiteral("PrintSel"), tab);
    for (const QString &t : expected)
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << " in " << text.toStdString();
    // The name of the third bill's goods must be missing; without this check a print of all listed
    // bills would pass as well.
    EXPECT_FALSE(text.contains(left)) << text.toStdString();
}

// Runs the printing tests once for each database engine. The tests of the base class are not
// repeated here, since a test belongs to the class it names and each class needs its own line.
INSTANTIATE_ENGINES(BillQueryPrinting);

INSTANTIATE_ENGINES(BillQueryWindow);

} // namespace
