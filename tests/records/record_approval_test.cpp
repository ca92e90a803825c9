// The record dialog's approval actions on both engines: the maker submits a new record into its
// flow, each step's approver passes it in the dialog opened for approval, adding approvers for the
// next step with "...", until the flow is finished; a refusal sends the record back to its maker.

#include "records/records_fixture.h"

#include "core/account_parms.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/field_clicks.h"
#include "grid/dlg_grid_set.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "records/list_ops/field_pickers.h"
#include "records/ops/approval_list.h"
#include "shell/nav_dispatch.h"
#include "testkit/grid_pointer.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

// Runs `act` on the pop-up menu as soon as it is shown (its own loop delivers the timer).
void whenPopup(const std::function<void(QMenu *)> &act, int rounds = 2000)
{
    // The timer must be armed before the action that opens the menu, because that action returns
    // only once the menu has closed. The lambda holds its own copy of `act`, so the work outlives
    // this call.
    QTimer::singleShot(0, [act, rounds] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            act(menu);
            return;
        }
        // Each miss arms a new timer with one round less: rounds = 2 gives three looks, at 2, 1
        // and 0. After that it stops silently, so the caller has to notice from its own results
        // that `act` never ran.
        if (rounds > 0)
            whenPopup(act, rounds - 1);
    });
}

// Runs `act` on the first record dialog other than `shown` that runs modally; gives up after
// `rounds` turns of the event loop.
void whenModalBesides(const dlgInputEx *shown, const std::function<void(dlgInputEx *)> &act, int rounds)
{
    // `shown` is only compared by address and never read through, while a modal window of another
    // type fails the cast and counts as one more miss.
    QTimer::singleShot(0, [shown, act, rounds] {
        if (auto *d = qobject_cast<dlgInputEx *>(QApplication::activeModalWidget()); d && d != shown) {
            act(d);
            return;
        }
        if (rounds > 0)
            whenModalBesides(shown, act, rounds - 1);
    });
}

// Fixture with record type 99540 on the table T_Apply and one flow of two steps, the first passed
// by an ordinary user and the second by Admin. The acting user is the global gstrUserName, so a
// test plays several people by changing it before it opens a dialog.
class RecordApproval : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is asked for
        // here before the statements below touch the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Taken before a test can call RegisterFieldPickers, so that TearDown can put back the
        // pickers that were there.
        savedPickers = mdlControl::Pickers();
        // The third name is the beginning of the second. That pair shows whether a name is looked
        // up in an approver list as a whole name or merely as a piece of text.
        exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID) VALUES (41, '李四', 0), (42, '王五', 0), (43, '王', 0)"));
        // Apart from the first few columns, these hold the approval's state on the record itself.
        // AuthStepNo is text, which is why the tests compare it with "1" or "0" as strings.
        exec(QStringLiteral("CREATE TABLE T_Apply (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "GroupID INTEGER DEFAULT 0, BillMan VARCHAR(50), BillDate TIMESTAMP, FlowID INTEGER DEFAULT 0, "
                            "AuthStepNo VARCHAR(10), AuthStepName VARCHAR(50), AuthTime TIMESTAMP, AuthDate TIMESTAMP, "
                            "AuthMan VARCHAR(50), AuthResult VARCHAR(50), AuthNote VARCHAR(50), AuthStatus VARCHAR(50), "
                            "NextAuthMan VARCHAR(200), AuthEdManList VARCHAR(200), FlowSDate TIMESTAMP, FlowEDate TIMESTAMP)"));
        // NeedAuth = 1 is what makes this type one with approval. The flow below is tied to it by
        // DBID, which repeats the type number.
        defineType(99540, QStringLiteral("T_Apply"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
                   QStringLiteral("NeedAuth"), QStringLiteral("1"));
        exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (1, '费用审批', 99540, 'Admin', 1)"));
        // ObjID points to the flow and StepNo gives the order. The two steps have different
        // approvers, so passing the record takes a change of user between them.
        exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES "
                            "(1, 1, 1, '部门审核', '李四'), (2, 1, 2, '总经理', 'Admin')"));
    }
    void TearDown() override
    {
        // Both the pickers and the user name are global and would otherwise carry over into the
        // next test.
        mdlControl::Pickers() = savedPickers;
        gstrUserName = QStringLiteral("Admin");
        RecordTest::TearDown();
    }
    // A new record submitted by its maker; its ID.
    qint64 submitNew(const QString &code)
    {
        // The fixture's flow lets only Admin start it, so the maker is Admin. The name stays set
        // after the return, and a test that goes on as someone else must change it.
        gstrUserName = QStringLiteral("Admin");
        auto d = open(2, 99540, QStringLiteral("T_Apply"));
        // The checks in here are EXPECT because an ASSERT cannot be used in a function that
        // returns a value. Callers therefore test the returned ID themselves before they go on.
        QAction *submit = d->TopButton(QStringLiteral("BatchSubmit"));
        EXPECT_TRUE(submit->isVisible());
        EXPECT_TRUE(submit->isEnabled());
        EXPECT_EQ(submit->text(), QStringLiteral("提交"));
        d->SetFieldText(QStringLiteral("Code"), code);
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("差旅费"));
        // Submitting also saves: the dialog closes with mRet 1 and the row can be read back by its
        // code, so each call in a test needs a code of its own.
        d->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->mRet, 1);
        return value(QStringLiteral("SELECT ID FROM T_Apply WHERE Code = ?"), {code}).toLongLong();
    }
    // Opens record `id` for approval by `user` and records `result`.
    std::unique_ptr<dlgInputEx> approve(const QString &user, qint64 id, const QString &result)
    {
        // The user is switched before the dialog opens and is not switched back, so the caller
        // continues as this approver.
        gstrUserName = user;
        // Mode 5 opens the record for approval, whereas 2 adds and 3 edits. The dialog is handed
        // back so that a caller can still ask whether it closed; if the result is dropped, it is
        // destroyed at the end of that statement.
        auto d = open(5, 99540, QStringLiteral("T_Apply"), id);
        choose(*d, result);
        d->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
        return d;
    }
    // Picks `result` in the result box as the user does (the list may not offer it yet).
    static void choose(dlgInputEx &d, const QString &result)
    {
        // Adding the text only when it is missing avoids a duplicate entry and ensures that the
        // lookup below finds an index.
        if (d.cmbAuthResult->findText(result) < 0)
            d.cmbAuthResult->addItem(result);
        const int i = d.cmbAuthResult->findText(result);
        d.cmbAuthResult->setCurrentIndex(i);
        // Qt sends `activated` only for a choice made by the user, not for setCurrentIndex, so it
        // is emitted by hand to run what the dialog does on a choice, such as filling in the note.
        emit d.cmbAuthResult->activated(i);
    }
    QString column(const char *name, qint64 id)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the ID
        // is bound. The result is always a string, also for numbers and dates.
        return value(QStringLiteral("SELECT %1 FROM T_Apply WHERE ID = ?").arg(QLatin1String(name)), {id}).toString();
    }
    // The submission has a row of its own: 1 after submitting, and 3 once both steps have been
    // passed.
    int steps(qint64 id) { return value(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep WHERE ObjID = ?"), {id}).toInt(); }

    mdlControl::FieldPickers savedPickers;
};

TEST_P(RecordApproval, ARecordIsSubmittedPassedStepByStepAndFinished)
{
    const qint64 id = submitNew(QStringLiteral("FY01"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("等待办理"));
    // The stored list ends with a comma after its last name, whereas the dialog's text box shows
    // the same kind of list without one.
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("李四,"));
    EXPECT_EQ(column("FlowID", id), QStringLiteral("1"));
    EXPECT_EQ(steps(id), 1);

    // Not an approver of the step, or no result chosen: nothing is recorded.
    approve(QStringLiteral("Admin"), id, QStringLiteral("通过"));
    // Admin approves step 2 only, and the record is still at step 1, so the right is judged by the
    // current step and not by the flow as a whole.
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Admin无审批该流程权限,请联系管理员开通此审批流程权限！"));
    gstrUserName = QStringLiteral("李四");
    auto empty = open(5, 99540, QStringLiteral("T_Apply"), id);
    empty->cmbAuthResult->setCurrentIndex(-1);
    empty->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择审核意见！"));
    EXPECT_TRUE(empty->isVisible());
    // Still just the submission's row: neither the wrong approver nor the missing result has added
    // one.
    EXPECT_EQ(steps(id), 1);

    // 李四 passes step 1 and adds 王五 to the last step's approvers through "...".
    gstrUserName = QStringLiteral("李四");
    auto first = open(5, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(first->lblStepNo->text(), QStringLiteral("部门审核"));
    // While step 1 is being decided, this box already shows the approvers of step 2, and it is
    // this list that "..." extends.
    EXPECT_EQ(first->txtNextAuthManList->text(), QStringLiteral("Admin"));
    EXPECT_TRUE(first->cmdSelAuth->isVisibleTo(first.get()));
    // The user list opens as a picker; each user handed back joins the list once, by whole name.
    RegisterFieldPickers();
    // Armed before the click, since click() returns only when the picker has closed.
    testkit::WhenModal<dlgCustomer>([](dlgCustomer *users) {
        EXPECT_EQ(users->mlngIsMulInsert, 1);
        // One name comes twice, Admin is in the list already, and the last name is the beginning
        // of the first. Starting from one entry, the four attempts must leave three, with the
        // short name kept beside the longer one.
        for (const char16_t *name : {u"王五", u"王五", u"Admin", u"王"}) {
            const int row = users->grdPage->FindRow(QString::fromUtf16(name), users->grdPage->FixedRows(),
                                                    users->grdPage->ColIndex(u"Name"), false, true);
            if (row < 0)
                continue; // handed back already: it has left the list
            users->grdPage->SetRow(row);
            users->ProcSelInsert(0);
        }
        // The users were handed over by ProcSelInsert one by one, so rejecting the picker loses
        // nothing and only lets click() return.
        users->reject();
    });
    first->cmdSelAuth->click();
    EXPECT_EQ(first->txtNextAuthManList->text(), QStringLiteral("Admin,王五,王"));
    choose(*first, QStringLiteral("通过"));
    EXPECT_EQ(first->cmbAuthNote->text(), QStringLiteral("同意"));
    first->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("1"));
    // The names added in the dialog are stored with this record as its next approvers; the flow's
    // own step still names Admin alone.
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("Admin,王五,王,"));
    EXPECT_EQ(column("AuthEdManList", id), QStringLiteral("李四,"));

    // The last step: the button reads "审核" and the pass finishes the flow.
    gstrUserName = QStringLiteral("Admin");
    auto last = open(5, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(last->TopButton(QStringLiteral("BatchSubmit"))->text(), QStringLiteral("审核"));
    EXPECT_EQ(last->lblAuthManListNext->text(), QStringLiteral("终审"));
    EXPECT_FALSE(last->cmdSelAuth->isVisibleTo(last.get()));
    // This dialog was opened only to read its labels. It is dropped without a decision before
    // approve() opens the same record again.
    last.reset();
    approve(QStringLiteral("Admin"), id, QStringLiteral("通过"));
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("办理审结"));
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("2"));
    EXPECT_FALSE(column("FlowEDate", id).isEmpty());
    // Submission, step 1 and step 2 make three rows.
    EXPECT_EQ(steps(id), 3);

    // The maker sees the finished flow: nothing is left to submit.
    auto done = open(3, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(done->lblStepNo->text(), QStringLiteral("审批状态提示："));
    EXPECT_FALSE(done->TopButton(QStringLiteral("BatchSubmit"))->isVisible());
}

TEST_P(RecordApproval, ARefusalReturnsTheRecordToItsMakerWhoMaySubmitItAgain)
{
    const qint64 id = submitNew(QStringLiteral("FY02"));
    ASSERT_GT(id, 0);
    auto refused = approve(QStringLiteral("李四"), id, QStringLiteral("未通过"));
    EXPECT_FALSE(refused->isVisible());
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("未提交/未通过"));
    // The step goes back to 0, the number a submission is recorded under, and the maker becomes
    // the one the record waits for.
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("0"));
    EXPECT_EQ(column("AuthNote", id), QStringLiteral("不同意"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("Admin,"));

    // approve() left the refusing user set, so the maker has to be put back before the dialog
    // opens.
    gstrUserName = QStringLiteral("Admin");
    auto maker = open(3, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(maker->lblStepNo->text(), QStringLiteral("完善数据"));
    EXPECT_TRUE(maker->cmbFlow->isEnabled());
    EXPECT_TRUE(maker->TopButton(QStringLiteral("BatchSubmit"))->isEnabled());
    // Without a chosen flow nothing is saved or submitted.
    maker->cmbFlow->setCurrentIndex(-1);
    maker->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("还未选定流程!"));
    EXPECT_TRUE(maker->isVisible());
    // Selected without emitting `activated`: the submission goes by the box's current entry.
    maker->cmbFlow->setCurrentIndex(0);
    maker->SetFieldText(QStringLiteral("Name"), QStringLiteral("差旅费（补票）"));
    maker->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_FALSE(maker->isVisible());
    // Submitting again stores the edited fields too, so the maker need not save first.
    EXPECT_EQ(column("Name", id), QStringLiteral("差旅费（补票）"));
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("等待办理"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("李四,"));
}

TEST_P(RecordApproval, TheMakersRecordWaitsForItsLeaderAndEndsInTheFinishedView)
{
    // 张三 works in a group led by 李四; the first step asks the maker's leaders and 王五.
    exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES (901, 0, '一部')"));
    // Maker and leader share group 901 and differ in AuthGrade, 0 against 1. With that, the
    // placeholder in the first step's approver list resolves to the leader.
    exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID, AuthGrade) VALUES (44, '张三', 901, 0)"));
    exec(QStringLiteral("UPDATE Sys_Users SET GroupID = 901, AuthGrade = 1 WHERE Name = '李四'"));
    // The fixture's flow admits Admin only, so without this the new maker could not start it.
    exec(QStringLiteral("UPDATE OA_FlowList SET UserListPerm = '[所有人]' WHERE ID = 1"));
    exec(QStringLiteral("UPDATE OA_FlowStep SET AuthManList = '[本级领导],王五' WHERE StepNo = 1"));

    gstrUserName = QStringLiteral("张三");
    auto d = open(2, 99540, QStringLiteral("T_Apply"));
    EXPECT_EQ(d->lblStepNo->text(), QStringLiteral("完善数据"));
    EXPECT_EQ(d->TopButton(QStringLiteral("OK"))->text(), QStringLiteral("保存"));
    EXPECT_TRUE(d->TopButton(QStringLiteral("OK"))->isEnabled());
    QAction *submit = d->TopButton(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(submit->text(), QStringLiteral("提交"));
    EXPECT_TRUE(submit->isVisible() && submit->isEnabled());
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("FY05"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("办公用品"));
    d->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_FALSE(d->isVisible()) << dialogs.lastMessage().toStdString();
    const qint64 id = value(QStringLiteral("SELECT ID FROM T_Apply WHERE Code = 'FY05'")).toLongLong();
    ASSERT_GT(id, 0);
    // The parts are joined into one string to check the row at once. A NULL in `||` makes the
    // whole result NULL, hence the COALESCE: the submission's row has no approver, which shows as
    // two colons in a row.
    EXPECT_EQ(value(QStringLiteral("SELECT StepNo || ':' || StepName || ':' || AuthResult || ':' || COALESCE(AuthMan, '') || ':' || "
                                   "NextAuthMan FROM OA_AuthStep WHERE ObjID = ?"),
                    {id})
                  .toString(),
              QStringLiteral("0:发起申请:提交::李四,王五,"));
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("等待办理"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("李四,王五,"));
    // %1 takes either a count or a column, so the same row can be checked as open now, with
    // FlowEDate null, and as finished at the end.
    const QString todo = QStringLiteral("SELECT %1 FROM OA_FlowAuthList WHERE DBID = 99540 AND ObjID = ?");
    EXPECT_EQ(value(todo.arg(QStringLiteral("COUNT(*)")), {id}).toInt(), 1);
    EXPECT_TRUE(value(todo.arg(QStringLiteral("FlowEDate")), {id}).isNull());

    // 李四 finds it among what waits for him and passes it.
    gstrUserName = QStringLiteral("李四");
    ASSERT_TRUE(mdlNav::IsAvailable(1431));
    mdlNav::WinCmdMsg(1431);
    QCoreApplication::processEvents();
    dlgCustomer *waiting = nullptr;
    // The command does not hand back the window it opens, so the list is looked for among the
    // visible top-level windows.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = qobject_cast<dlgCustomer *>(top); list && list->isVisible())
            waiting = list;
    ASSERT_NE(waiting, nullptr);
    const int codeCol = waiting->grdPage->ColIndex(u"Code");
    const int row = waiting->grdPage->FindRow(QStringLiteral("FY05"), waiting->grdPage->FixedRows(), codeCol, false, true);
    ASSERT_GE(row, 0);
    // A double-click on the record's row opens it in the record dialog at its approval step.
    ASSERT_TRUE(testkit::PointAtCell(*waiting->grdPage, row, codeCol));
    int oper = 0;
    qint64 opened = 0;
    // Both variables are captured by reference, which holds because grdPage_DblClick returns only
    // after the dialog has closed. If no dialog came, they would stay 0 and the checks below would
    // fail.
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        oper = d->OperType();
        opened = d->RecordID();
        choose(*d, QStringLiteral("通过"));
        d->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    });
    waiting->grdPage_DblClick();
    EXPECT_EQ(oper, 5);
    EXPECT_EQ(opened, id);
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("1")) << dialogs.lastMessage().toStdString();
    // Handled, it leaves what waits for him.
    EXPECT_LT(waiting->grdPage->FindRow(QStringLiteral("FY05"), waiting->grdPage->FixedRows(), codeCol, false, true), 0);
    waiting->close();

    // The last step reads "终审" and "审核"; its pass finishes the flow.
    gstrUserName = QStringLiteral("Admin");
    auto last = open(5, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(last->lblAuthManListNext->text(), QStringLiteral("终审"));
    EXPECT_EQ(last->TopButton(QStringLiteral("BatchSubmit"))->text(), QStringLiteral("审核"));
    choose(*last, QStringLiteral("通过"));
    last->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_FALSE(last->isVisible()) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(column("FlowEDate", id).isEmpty());
    EXPECT_FALSE(value(todo.arg(QStringLiteral("FlowEDate")), {id}).isNull());

    gstrUserName = QStringLiteral("张三");
    auto done = open(3, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(done->lblStepNo->text(), QStringLiteral("审批状态提示："));
    EXPECT_EQ(done->lblAuthing->text(), QStringLiteral("已经审核通过,请点击取消或者关闭按钮退出审核界面"));
    EXPECT_TRUE(done->lblAuthing->isVisibleTo(done.get()));
    EXPECT_TRUE(done->TopButton(QStringLiteral("Print"))->isVisible());
    EXPECT_FALSE(done->TopButton(QStringLiteral("BatchSubmit"))->isVisible());
}

TEST_P(RecordApproval, TheHistoryGridOffersItsColumnSettingsOnly)
{
    const qint64 id = submitNew(QStringLiteral("FY03"));
    ASSERT_GT(id, 0);
    auto d = open(3, 99540, QStringLiteral("T_Apply"), id);
    // The one row below the header is the submission.
    ASSERT_EQ(d->grdAuth->Rows() - d->grdAuth->FixedRows(), 1);
    QStringList entries;
    int kind = 0;
    // Both watchers are set before the right-click, because the menu and the settings dialog it
    // leads to run inside that single emit.
    testkit::WhenModal<dlgGridSet>([&kind](dlgGridSet *set) {
        kind = set->cmbGrid->currentData().toInt();
        set->reject();
    });
    whenPopup([&entries](QMenu *menu) {
        for (QAction *a : menu->actions())
            entries << a->text();
        // Making the entry active and sending Return chooses it as the keyboard would, which also
        // closes the menu. With no entries, value(0) gives a null pointer instead of reading past
        // the end.
        menu->setActiveAction(menu->actions().value(0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    emit d->grdAuth->MouseDown(Qt::RightButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(entries, QStringList{QStringLiteral("显示隐藏列")});
    // `kind` starts at 0, so this value also shows that the settings dialog was really opened.
    EXPECT_EQ(kind, 95);
}

TEST_P(RecordApproval, ADetailRowIsAddedUnderTheDialogsOwnCommand)
{
    exec(QStringLiteral("CREATE TABLE T_ApplyD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, Name VARCHAR(50))"));
    gridKind(99542, {"ID", "Name"});
    defineType(99542, QStringLiteral("T_ApplyD"), {}, {QStringLiteral("Name:0")});
    // This type shares T_Apply with 99540 but adds a detail table and the detail's own type,
    // 99542, whose layout is defined above.
    defineType(99541, QStringLiteral("T_Apply"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
               QStringLiteral("NeedAuth, TableSub, GridTypeC"), QStringLiteral("1, 'T_ApplyD', 99542"));
    exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (2, '明细审批', 99541, 'Admin', 1)"));
    exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES (3, 2, 1, '部门审核', '李四')"));
    // No row has the ID -1, so the recordset is empty but still carries the table's columns for
    // the new record.
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM T_Apply WHERE ID = -1"));
    ASSERT_TRUE(rs);
    dlgInputEx d;
    // Init is called directly so that its last argument can make 4242 the dialog's command, the
    // one whose permission string the loop changes.
    d.Init(2, 99541, 0, nullptr, rs.get(), {}, nullptr, {}, 4242);
    d.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.tbrProp->isEnabled());

    // The user may use the command but not add with it: the detail form does not open.
    struct Case {
        const char *perm;
        int opened;
    };
    // The two strings differ only in their second place, which holds the right to add: X there
    // refuses, A allows.
    for (const Case c : {Case{"AXAAAAAAAA", 0}, Case{"AAAAAAAAAA", 1}}) {
        SCOPED_TRACE(c.perm);
        perm(4242, QString::fromLatin1(c.perm));
        // Shared because the watcher's timer may still be pending when control leaves the block
        // that armed it; its copy keeps the counter alive.
        const auto opened = std::make_shared<int>(0);
        // The expected form counts 1 and any other record dialog 100, so a wrong window cannot
        // pass for the right one. A refusal gets only 20 rounds, fewer than the 30 turns below, so
        // its watcher should run out before the next case opens a form.
        whenModalBesides(&d, [opened](dlgInputEx *detail) {
            *opened += detail->windowTitle().startsWith(QStringLiteral("测试记录")) ? 1 : 100;
            detail->reject();
        }, c.opened ? 2000 : 20);
        const qsizetype said = dialogs.messages().size();
        d.tbrProp_ButtonClick(QStringLiteral("AddNew"));
        for (int i = 0; i < 30; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(*opened, c.opened);
        if (c.opened == 0) {
            // The count is compared first, since the last message alone could be left over from
            // before the click.
            EXPECT_TRUE(dialogs.messages().size() > said && dialogs.lastMessage().contains(QStringLiteral("没有对该操作的权限")))
                << dialogs.lastMessage().toStdString();
        }
    }
}

TEST_P(RecordApproval, AFinishedRecordKeepsItsStrictlyControlledFields)
{
    // The parameter's name ends with the record type, and its value lists field names, each closed
    // by a bar. Only Name is listed, so Code must stay editable in both cases.
    ASSERT_TRUE(mdlSystem::SetParm(QStringLiteral("fieldstrict99540"), QStringLiteral("Name|")));
    // Written straight into the table to get the two states without running a flow: 8 is still to
    // be submitted and 9 is finished.
    exec(QStringLiteral("INSERT INTO T_Apply (ID, Code, Name, BillMan, FlowID, AuthStatus) VALUES "
                        "(8, 'FY08', '差旅费', 'Admin', 1, '未提交/未通过'), (9, 'FY09', '差旅费', 'Admin', 1, '办理审结')"));
    struct Case {
        qint64 id;
        bool nameEnabled;
    };
    for (const Case c : {Case{8, true}, Case{9, false}}) {
        SCOPED_TRACE(c.id);
        auto d = open(3, 99540, QStringLiteral("T_Apply"), c.id);
        ASSERT_NE(d->Field(QStringLiteral("Name")), nullptr);
        EXPECT_EQ(d->Field(QStringLiteral("Name"))->Enabled(), c.nameEnabled);
        EXPECT_TRUE(d->Field(QStringLiteral("Code"))->Enabled());
        EXPECT_EQ(d->lblStepNo->text(), c.nameEnabled ? QStringLiteral("完善数据") : QStringLiteral("审批状态提示："));
    }
}

TEST_P(RecordApproval, ANewFlowIsSavedWithItsStepsAndReopenedWithThem)
{
    // A flow is itself a record, of type 8164, edited in the same dialog with its steps as rows of
    // the detail grid.
    auto d = open(2, 8164, QStringLiteral("OA_FlowList"));
    ASSERT_TRUE(d->isVisible());
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("LC101"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("费用报销审批"));
    d->SetFieldText(QStringLiteral("DBID"), QStringLiteral("99540"));
    d->SetFieldText(QStringLiteral("UserListPerm"), QStringLiteral("[所有人]"));
    FlexGrid &g = *d->grdPage;
    const QStringList keys{QStringLiteral("StepNo"), QStringLiteral("Name"), QStringLiteral("AuthManList")};
    const QList<QStringList> steps{{QStringLiteral("1"), QStringLiteral("部门审核"), QStringLiteral("[本级领导],Admin")},
                                   {QStringLiteral("2"), QStringLiteral("经理审批"), QStringLiteral("Admin")}};
    // The fixed header rows count towards the total, so two steps need FixedRows() + 2 rows, and
    // the first step goes into row FixedRows().
    g.SetRows(g.FixedRows() + int(steps.size()));
    for (int r = 0; r < steps.size(); ++r)
        for (int k = 0; k < keys.size(); ++k)
            g.SetTextMatrix(g.FixedRows() + r, g.ColIndex(keys.at(k)), steps.at(r).at(k));
    d->tbrTop_ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(d->isVisible()) << dialogs.lastMessage().toStdString();
    const qint64 id = value(QStringLiteral("SELECT ID FROM OA_FlowList WHERE Code = 'LC101'")).toLongLong();
    ASSERT_GT(id, 0);

    auto again = open(3, 8164, QStringLiteral("OA_FlowList"), id);
    FlexGrid &shown = *again->grdPage;
    QList<QStringList> rows;
    for (int r = shown.FixedRows(); r < shown.Rows(); ++r) {
        QStringList cells;
        for (const QString &key : keys)
            cells << shown.TextMatrix(r, shown.ColIndex(key));
        // The reopened grid may show blank rows, which are left out. The filled ones must match in
        // content and in order.
        if (!cells.join(QString()).isEmpty())
            rows << cells;
    }
    EXPECT_EQ(rows, steps);
    // The flow is one the maker may start now.
    EXPECT_EQ(mdlDoc::GetFlowMaxStepNo(*gDbData, int(id)), 2);
}

// An asset saved with its approval page: the dialog says that the flow chosen is not kept, and
// the record is saved without it: no flow, no step, still to be submitted.
TEST_P(RecordApproval, AnAssetSavedBeforeItsSubmissionKeepsNoFlow)
{
    defineType(5101, QStringLiteral("T_Apply"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
               QStringLiteral("NeedAuth"), QStringLiteral("1"));
    // The fixture has already used flow 1 and steps 1 and 2, so this flow takes 2 and its step 3.
    exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (2, '资产审批', 5101, 'Admin', 1)"));
    exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES (3, 2, 1, '资产审核', '李四')"));
    auto d = open(2, 5101, QStringLiteral("T_Apply"));
    ASSERT_TRUE(d->cmbFlow->isEnabled());
    ASSERT_GE(d->cmbFlow->findData(2), 0);
    d->cmbFlow->setCurrentIndex(d->cmbFlow->findData(2));
    // Sent by hand as in choose(), so that the dialog treats the flow as picked by the user.
    emit d->cmbFlow->activated(d->cmbFlow->currentIndex());
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("ZC001"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("发电机"));
    // OK saves without submitting, unlike BatchSubmit.
    d->tbrTop_ButtonClick(QStringLiteral("OK"));
    // The whole list is compared, so this notice must be the only message shown.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("注意：流程选择不能保存！")});
    const qint64 id = value(QStringLiteral("SELECT ID FROM T_Apply WHERE Code = 'ZC001'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(value(QStringLiteral("SELECT FlowID FROM T_Apply WHERE ID = ?"), {id}).toInt(), 0);
    EXPECT_EQ(steps(id), 0);
}

} // namespace

// TEST_P only defines the tests; they run through this line, once for each engine it supplies.
INSTANTIATE_ENGINES(RecordApproval);
