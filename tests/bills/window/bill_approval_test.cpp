// A purchase request before other people through its window, on both engines: submitted to the
// example flow, approved step by step in windows opened for the step (also from the to-do list),
// locked once its flow has finished; review opinions that only their writer changes; and the
// refusals that leave everything as it was.

#include "bills/window/bill_window_fixture.h"

#include "bills/window/order_approval.h"
#include "fields/dlg_input.h"
#include "lists/dlg_customer.h"
#include "lists/list_windows.h"
#include "shell/nav_dispatch.h"
#include "testkit/grid_pointer.h"
#include "testkit/when_modal.h"
#include "workflow/auth_step.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Drives purchase requests through submission, approval, review and locking, and checks each
// outcome in the window and in the stored rows. A test first stores a request, then opens it by
// its code, either plainly to submit it or for a step to approve it. Buttons that ask for input
// open a modal dialog inside trigger(), so the answer has to be prepared before the button is
// triggered. The flow's progress is read from JXC_Order, where AuthStepNo and AuthStatus move on
// with each approval.
class BillApproval : public BillWindowTest
{
protected:
    // Numbers come back as text too, which is why counts and step numbers are compared with
    // strings such as "1".
    QString text(const QString &sql, const QVariantList &values = {}) { return db().Scalar(sql, values).toString(); }

    // A purchase request with one line, stored through its window; its code.
    QString storedRequest()
    {
        dlgOrder *w = open(9, 1611);
        typeLines(*w, {{QStringLiteral("G01"), 2}});
        w->ButtonClick(QStringLiteral("Save"));
        // An ID above 0 shows that the save stored the bill. EXPECT is used because ASSERT can
        // only stand in a function that returns void.
        EXPECT_GT(w->Order()->ID, 0) << messages().join(QLatin1Char('|')).toStdString();
        const QString code = w->Order()->Code;
        w->close();
        return code;
    }

    // The window opened on the stored request for one approval step.
    dlgOrder *openForStep(const QString &code)
    {
        auto order = std::make_shared<clsOrder>();
        order->Code = code;
        // OperType 5 is what sets this order apart from those the tests open plainly: the same
        // button then reads 审批 and asks for a result instead of a flow.
        order->OperType = 5;
        kept.push_back(order);
        return open(9, 1611, order.get());
    }

    // The input dialog answered with `answer`: a flow's name chosen, or a text typed; "" cancels.
    static void answerInput(const QString &answer)
    {
        // The handler runs after this function has returned, so it holds its own copy of the
        // answer.
        testkit::WhenModal<dlgInput>([answer](dlgInput *d) {
            if (answer.isEmpty()) {
                d->cmdCancel_Click();
                return;
            }
            // A text found in the list is chosen by its index, as a flow must be; any other text,
            // such as a review opinion, is typed into the box.
            const int i = d->cmbEdit->findText(answer);
            if (i >= 0)
                d->cmbEdit->setCurrentIndex(i);
            else
                d->cmbEdit->setEditText(answer);
            d->cmdOK_Click();
        });
    }

    static QAction *review(dlgOrder &w)
    {
        // The review command is no button of its own but an entry in the menu of the Audit button,
        // found by its object name.
        QMenu *menu = w.Button(QStringLiteral("Audit"))->menu();
        return menu ? menu->findChild<QAction *>(QStringLiteral("auth")) : nullptr;
    }

    // The list's row showing bill `code` current, the pointer resting on its code as a double
    // click leaves it; -1 when no row shows it.
    static int pointAtBill(dlgCustomer &list, const QString &code)
    {
        FlexGrid &grid = *list.grdPage;
        const int codeCol = grid.ColIndex(u"Code");
        int row = -1;
        // Without a Code column the loop does not run and the result is -1. If several rows showed
        // the code, the last one would win.
        for (int r = grid.FixedRows(); codeCol >= 0 && r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, codeCol) == code)
                row = r;
        if (row < 0)
            return -1;
        // -1 also comes back when the pointer could not be put on the cell, so callers need only
        // one check before they double click.
        return testkit::PointAtCell(grid, row, codeCol) ? row : -1;
    }

    // The list of what waits for the signed-in user, opened by its command; null when none shows.
    static dlgCustomer *openWaitingList()
    {
        RegisterListWindows();
        RegisterBillWindows();
        if (!mdlNav::IsAvailable(1431))
            return nullptr;
        mdlNav::WinCmdMsg(1431);
        QCoreApplication::processEvents();
        dlgCustomer *list = nullptr;
        // The command hands back no window, so the list is looked up among the top-level widgets;
        // hidden ones are passed over.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<dlgCustomer *>(top); l && l->isVisible())
                list = l;
        return list;
    }

    // open() is given a bare pointer, so the orders are owned here and outlive the test body's
    // local variables.
    std::vector<std::shared_ptr<clsOrder>> kept;
};

TEST_P(BillApproval, ARequestIsSubmittedApprovedStepByStepAndThenLocked)
{
    const QString code = storedRequest();
    dlgOrder *w = open(9, 1611, nullptr);
    ASSERT_TRUE(w->Button(QStringLiteral("Auth"))->isVisible());
    EXPECT_EQ(w->Button(QStringLiteral("Auth"))->text(), QStringLiteral("提交"));
    w->close();

    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    kept.push_back(order);
    w = open(9, 1611, order.get());
    QString asked;
    // Capturing by reference is fine here: the dialog opens and closes within the trigger() below,
    // while `asked` is still in scope.
    testkit::WhenModal<dlgInput>([&asked](dlgInput *d) {
        asked = d->windowTitle();
        d->cmbEdit->setCurrentIndex(d->cmbEdit->findText(QStringLiteral("采购申请审批")));
        d->cmdOK_Click();
    });
    w->Button(QStringLiteral("Auth"))->trigger();
    EXPECT_EQ(asked, QStringLiteral("请选择审核流程"));
    // A successful submission closes the window by itself and leaves 1 in mRet; a refused one
    // keeps it open, as the next test shows.
    EXPECT_FALSE(w->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->mRet, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT FlowID FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("9002"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("等待办理"));
    const QString id = text(QStringLiteral("SELECT ID FROM JXC_Order WHERE Code = ?"), {code});
    // Submitting is itself recorded as a step, and the scalar query joins its name and result into
    // one text to compare.
    EXPECT_EQ(text(QStringLiteral("SELECT StepName || ':' || AuthResult FROM OA_AuthStep WHERE DBID = 9 AND ObjID = ?"), {id}),
              QStringLiteral("发起申请:提交"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM OA_FlowAuthList WHERE DBID = 9 AND FlowID = 9002 AND ObjID = ?"), {id}),
              QStringLiteral("1"));

    // Admin approves both steps, each in a window opened for it.
    for (const QString step : {QStringLiteral("1"), QStringLiteral("2")}) {
        dlgOrder *s = openForStep(code);
        EXPECT_EQ(s->Button(QStringLiteral("Auth"))->text(), QStringLiteral("审批"));
        answerInput(mdlDoc::kAuthPass);
        s->Button(QStringLiteral("Auth"))->trigger();
        EXPECT_FALSE(s->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
        // AuthStepNo holds the number of the last approved step: 0 after submission, then 1 and 2.
        // With the second approval the status turns from 等待办理 to 办理审结.
        EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM JXC_Order WHERE Code = ?"), {code}), step);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("办理审结"));

    // Finished, the bill is locked: no typing, no submission, and neither save nor delete stores.
    dlgOrder *done = open(9, 1611, order.get());
    EXPECT_FALSE(done->LinesEditable());
    EXPECT_FALSE(done->Button(QStringLiteral("Auth"))->isEnabled());
    for (const char *key : {"Save", "Delete"}) {
        done->ButtonClick(QLatin1String(key));
        EXPECT_EQ(messages().last(), QStringLiteral("该单据已经审批完成，无法修改或删除！")) << key;
    }
    // The row is still there after the refused delete, so the message was not shown beside a
    // deletion that went ahead.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("1"));
}

TEST_P(BillApproval, RefusedActionsChangeNothing)
{
    dlgOrder *fresh = open(9, 1611);
    // A missing menu entry has to stop the test here, since the next line dereferences it.
    ASSERT_NE(review(*fresh), nullptr);
    review(*fresh)->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("还未选择单据，不能评审！"));
    fresh->close();

    const QString code = storedRequest();
    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    kept.push_back(order);
    dlgOrder *w = open(9, 1611, order.get());
    struct Case
    {
        const char *answer; // "" cancels the flow dialog
        bool unselect;
        const char *message;
    };
    // The first case cancels and expects silence; the second clears the selection, presses OK and
    // expects the message. Both must leave the window open and no row in OA_FlowAuthList.
    for (const Case c : {Case{"", false, nullptr}, Case{"采购申请审批", true, "还未选定审核流程!"}}) {
        // The count taken beforehand proves the silent case: after a cancel no message may have
        // been added.
        const qsizetype before = messages().size();
        testkit::WhenModal<dlgInput>([c](dlgInput *d) {
            if (!*c.answer) {
                d->cmdCancel_Click();
                return;
            }
            if (c.unselect)
                d->cmbEdit->setCurrentIndex(-1);
            d->cmdOK_Click();
        });
        w->Button(QStringLiteral("Auth"))->trigger();
        EXPECT_TRUE(w->isVisible());
        if (c.message)
            EXPECT_EQ(messages().last(), QString::fromUtf8(c.message));
        else
            EXPECT_EQ(messages().size(), before);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM OA_FlowAuthList WHERE ObjID = ?"), {w->Order()->ID}), QStringLiteral("0"));
    }

    // Submitted, an approver who gives no result records nothing.
    answerInput(QStringLiteral("采购申请审批"));
    // The window that has just been refused twice is used again, so this also shows that a refusal
    // does not get in the way of a later submission.
    w->Button(QStringLiteral("Auth"))->trigger();
    ASSERT_EQ(text(QStringLiteral("SELECT AuthStatus FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("等待办理"));
    dlgOrder *s = openForStep(code);
    // answerInput cannot be used here, because an empty answer makes it cancel; this case needs OK
    // pressed on an empty text.
    testkit::WhenModal<dlgInput>([](dlgInput *d) {
        d->cmbEdit->setEditText(QString());
        d->cmdOK_Click();
    });
    s->Button(QStringLiteral("Auth"))->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("请选择审核意见！"));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("0"));
}

TEST_P(BillApproval, OpinionsAreAddedAndOnlyTheirWriterChangesThem)
{
    const QString code = storedRequest();
    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    kept.push_back(order);
    dlgOrder *w = open(9, 1611, order.get());
    FlexGrid &grid = *w->Codes().grdDetail;
    answerInput(QStringLiteral("价格偏高"));
    review(*w)->trigger();
    // The rows below are read by index, so the test stops unless exactly one opinion was added.
    ASSERT_EQ(grid.Rows(), grid.FixedRows() + 1);
    const int row = grid.FixedRows();
    EXPECT_EQ(grid.TextMatrix(row, grid.ColIndex(u"AuthMan")), QStringLiteral("Admin"));
    EXPECT_EQ(grid.TextMatrix(row, grid.ColIndex(u"AuthCont")), QStringLiteral("价格偏高"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthCont FROM JXC_OrderAuth WHERE BillCode = ?"), {code}), QStringLiteral("价格偏高"));

    // Its writer changes it from the pane's menu; another reviewer's row is refused.
    grid.SetRow(row);
    answerInput(QStringLiteral("价格可以"));
    // Command 1125 works on the grid's current row, which is why the row is selected first.
    w->Codes().DetailCmdExecute(1125);
    EXPECT_EQ(grid.TextMatrix(row, grid.ColIndex(u"AuthCont")), QStringLiteral("价格可以"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthCont FROM JXC_OrderAuth WHERE BillCode = ?"), {code}), QStringLiteral("价格可以"));
    // Only the cell in the grid gets another name; the stored row is untouched. No dialog answer
    // is prepared for the next command, as the refusal has to come before any input is asked for.
    grid.SetTextMatrix(row, grid.ColIndex(u"AuthMan"), QStringLiteral("李四"));
    w->Codes().DetailCmdExecute(1125);
    EXPECT_EQ(messages().last(), QStringLiteral("系统评审只能修改自己的评审意见，不能修改其他人评审意见！"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthCont FROM JXC_OrderAuth WHERE BillCode = ?"), {code}), QStringLiteral("价格可以"));
}

TEST_P(BillApproval, ADoubleClickOnAWaitingBillOpensItForItsStep)
{
    const QString code = storedRequest();
    const qint64 id = db().Scalar(QStringLiteral("SELECT ID FROM JXC_Order WHERE Code = ?"), {code}).toLongLong();
    QString error;
    // Submits the request to flow 9002 directly, without a window, so that it is already waiting
    // when the list is opened.
    ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(db(), gDbSys ? *gDbSys : db(), QStringLiteral("采购申请单"), 9002, 9, QStringLiteral("JXC_Order"),
                                        id, {}, {}, {}, -1, error))
        << error.toStdString();
    dlgCustomer *list = openWaitingList();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(pointAtBill(*list, code), 0);

    QString shown;
    int mode = -1;
    // The double click runs the bill window modally, so this handler works inside
    // grdPage_DblClick() and its references to the locals stay valid.
    testkit::WhenModal<dlgOrder>([&](dlgOrder *w) {
        shown = w->Order() ? w->Order()->Code : QString();
        mode = OrderApproval::Of(*w)->AuthMode();
        // Prepared here and not earlier, because the input dialog opens on top of the bill window
        // that this handler is already serving.
        answerInput(mdlDoc::kAuthPass);
        w->Button(QStringLiteral("Auth"))->trigger();
    });
    list->grdPage_DblClick();
    EXPECT_EQ(shown, code);
    // The mode started at -1, so 1 can only have come from the opened window: the list opened it
    // for its approval step.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("1"))
        << messages().join(QLatin1Char('|')).toStdString();
    list->close();
    QCoreApplication::processEvents();
}

TEST_P(BillApproval, ADoubleClickOnABillListRowOpensTheBillAfterTheOpenRight)
{
    const QString code = storedRequest();
    // Edition 14 ships no list of bills: the request kind's list reads the bills' header table.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE OrderList SET tblName = 'JXC_Order', GridType = 810000 WHERE ID = 9")));
    RegisterListWindows();
    RegisterBillWindows();
    dlgCustomer list;
    // The list is described by row 9 of OrderList, so the update above has to be in place before
    // this call.
    list.InitEx(9, QStringLiteral("OrderList"), nullptr);
    list.SetShowNav(false);
    list.show();
    QCoreApplication::processEvents();
    ASSERT_GE(pointAtBill(list, code), 0);

    QString shown;
    testkit::WhenModal<dlgOrder>([&shown](dlgOrder *w) {
        shown = w->Order() ? w->Order()->Code : QString();
        EXPECT_EQ(w->KindID(), 9);
        // The double click returns only once the modal window is closed.
        w->close();
    });
    list.grdPage_DblClick();
    EXPECT_EQ(shown, code);

    // Without the open right of the kind nothing opens; the rights service says why.
    setUserPerm(1611, QStringLiteral("NNNNNNNN"));
    // The counter is shared with the handler because no window is expected: the handler may still
    // be waiting when the test body ends, and a reference to a local would then dangle.
    const auto opened = std::make_shared<int>(0);
    testkit::WhenModal<dlgOrder>([opened](dlgOrder *w) {
        ++*opened;
        w->close();
    }, 20);
    list.grdPage_DblClick();
    // Gives a window that opened wrongly the chance to appear and be counted; checking at once
    // could pass too early.
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(*opened, 0);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("没有对该操作的权限"))) << messages().last().toStdString();
    list.close();
}

TEST_P(BillApproval, AListOpenBesideTheWindowShowsTheSubmittedBill)
{
    const QString code = storedRequest();
    dlgCustomer *list = openWaitingList();
    ASSERT_NE(list, nullptr);
    // Looks into the grid anew on each call, so the same check serves before and after the
    // submission.
    const auto shows = [list, &code] {
        return list->grdPage->FindRow(code, list->grdPage->FixedRows(), list->grdPage->ColIndex(u"Code"), false, true) >= 0;
    };
    EXPECT_FALSE(shows());

    // The window was opened from elsewhere; Admin is among the first step's approvers.
    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    kept.push_back(order);
    dlgOrder *w = open(9, 1611, order.get());
    answerInput(QStringLiteral("采购申请审批"));
    w->Button(QStringLiteral("Auth"))->trigger();
    ASSERT_FALSE(w->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
    // The test does not reload the list in between; the submission alone has to bring the new row
    // into it.
    EXPECT_TRUE(shows());
    list->close();
    QCoreApplication::processEvents();
}

TEST_P(BillApproval, TheAuditorShowsOnlyOnAnAuditedBill)
{
    const QString code = storedRequest();
    // The last approver is kept where an audit keeps its auditor.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE JXC_Order SET AuthMan = '李四', AuthDate = '2026-05-01 10:00:00' WHERE Code = ?"),
                             {code}));
    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    kept.push_back(order);
    dlgOrder *w = open(9, 1611, order.get());
    auto *auditor = w->findChild<QLineEdit *>(QStringLiteral("txtAuthMan"));
    auto *audited = w->findChild<QLineEdit *>(QStringLiteral("txtAuthDate"));
    ASSERT_TRUE(auditor && audited);
    // Both boxes stay empty although AuthMan and AuthDate are filled in the row: a stored approver
    // alone does not make the bill an audited one.
    EXPECT_EQ(auditor->text(), QString());
    EXPECT_EQ(audited->text(), QString());
    w->ButtonClick(QStringLiteral("Audit"));
    ASSERT_EQ(text(QStringLiteral("SELECT CheckFlag FROM JXC_Order WHERE Code = ?"), {code}), QStringLiteral("1"))
        << messages().join(QLatin1Char('|')).toStdString();
    // The audit shows the signed-in user in place of the 李四 stored before.
    EXPECT_EQ(auditor->text(), QStringLiteral("Admin"));
    EXPECT_FALSE(audited->text().isEmpty());
    w->close();
    // A second window shows that the auditor comes back with the stored bill and was not merely
    // left in the first window's box.
    dlgOrder *again = open(9, 1611, order.get());
    EXPECT_EQ(again->findChild<QLineEdit *>(QStringLiteral("txtAuthMan"))->text(), QStringLiteral("Admin"));
}

TEST_P(BillApproval, TheOpinionGridShowsTheTimeBesideItsWriter)
{
    const QString code = storedRequest();
    auto order = std::make_shared<clsOrder>();
    order->Code = code;
    kept.push_back(order);
    dlgOrder *w = open(9, 1611, order.get());
    FlexGrid &grid = *w->Codes().grdDetail;
    QStringList shown;
    // Collects the visible columns that have a key, from left to right, so hidden columns between
    // them do not disturb the order being checked.
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.ColHidden(c) && !grid.ColKey(c).isEmpty())
            shown << grid.ColKey(c);
    // mid() returns a shorter list when there are fewer than three columns, so the comparison
    // fails cleanly and prints what was shown.
    EXPECT_EQ(shown.mid(0, 3), (QStringList{QStringLiteral("AuthMan"), QStringLiteral("AuthDate"), QStringLiteral("AuthTime")}))
        << shown.join(QLatin1Char(',')).toStdString();
}

} // namespace

// The TEST_P bodies above run only through this instantiation, once for each engine.
INSTANTIATE_ENGINES(BillApproval);
