// The approval commands of the goods, rental and equipment editions on a fresh account set, with
// the windows registered as the program registers them: the flow list opens on the seeded flows,
// a flow is added with its step and its steps are edited in the record dialog, a purchase request
// submitted and approved in that flow shows in the lists of what the user submitted and approved,
// and the to-do list and the purchase request open.

#include "program_fixture.h"

#include "app/program_registration.h"
#include "core/sys_databases.h"
#include "lists/dlg_customer.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/feedback.h"
#include "records/dialog/dlg_input_ex.h"
#include "shell/nav_dispatch.h"
#include "testkit/when_modal.h"
#include "workflow/auth_step.h"

namespace {

class ApprovalLists : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Start-up reads the system database's version: every definition column counts.
        savedSysVer = glngSysVer;
        glngSysVer = 4;
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<dlgCustomer *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glngSysVer = savedSysVer;
        ProgramTest::TearDown();
    }

    DbTool &db() { return acct.db(); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return db().Scalar(sql, params); }
    int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // The list window command `id` opens.
    static dlgCustomer *openList(const frmMain &main, int id)
    {
        const QSet<QWidget *> before = openWindows(main);
        mdlNav::WinCmdMsg(id);
        QCoreApplication::processEvents();
        for (QWidget *w : openWindows(main) - before) {
            if (auto *list = qobject_cast<dlgCustomer *>(w))
                return list;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
                if (auto *list = qobject_cast<dlgCustomer *>(sub->widget()))
                    return list;
        }
        return nullptr;
    }
    static int rowOf(const FlexGrid &grid, const char *key, const QString &text)
    {
        const int col = grid.ColIndex(QString::fromLatin1(key));
        return col < 0 ? -1 : grid.FindRow(text, grid.FixedRows(), col, false, true);
    }
    static void setCell(FlexGrid &grid, int row, const char *key, const QString &text)
    {
        const int col = grid.ColIndex(QString::fromLatin1(key));
        ASSERT_GE(col, 0) << key;
        grid.SetTextMatrix(row, col, text);
    }
    // Adds a step row to the detail grid of the flow's record dialog (the new row becomes the
    // current one); false when none was added.
    static bool addStep(dlgInputEx &d, int stepNo, const QString &name, const QString &approvers)
    {
        const int before = d.grdPage->Rows();
        d.tbrProp_ButtonClick(QStringLiteral("Add"));
        EXPECT_EQ(d.grdPage->Rows(), before + 1);
        if (d.grdPage->Rows() != before + 1)
            return false;
        const int row = d.grdPage->Row();
        EXPECT_EQ(d.grdPage->TextMatrix(row, d.grdPage->ColIndex(u"Name")), QString());
        setCell(*d.grdPage, row, "StepNo", QString::number(stepNo));
        setCell(*d.grdPage, row, "Name", name);
        setCell(*d.grdPage, row, "AuthManList", approvers);
        return true;
    }
    void record(qint64 flow, qint64 request, const QString &result)
    {
        QString error;
        EXPECT_TRUE(mdlDoc::SaveAuthInfoOne(db(), sys.db(), QStringLiteral("采购申请"), int(flow), 9, QStringLiteral("JXC_Order"),
                                            request, result, {}, {}, -1, error, say))
            << error.toStdString();
    }

    ui::QuietFeedback say;

private:
    int savedSysVer = glngSysVer;
};

TEST_P(ApprovalLists, AFlowIsDefinedAndWhatWasSubmittedAndApprovedIsListed)
{
    testkit::EditionRun run(edition());
    ASSERT_TRUE(run.ok());
    RegisterProgramWindows();
    frmMain main;
    main.OpenFile();
    ASSERT_TRUE(main.mblnLoggedIn);
    for (const int id : {1431, 1432, 1434, 1435, 1611})
        EXPECT_TRUE(mdlNav::IsAvailable(id)) << id;

    // The flows, the two seeded ones among them.
    dlgCustomer *flows = openList(main, 1432);
    ASSERT_TRUE(flows);
    EXPECT_GE(rowOf(*flows->grdPage, "Code", QStringLiteral("LC001")), 0);
    EXPECT_GE(rowOf(*flows->grdPage, "Code", QStringLiteral("LC002")), 0);

    // A flow of purchase requests with one step, added from the list.
    bool added = false;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        d->SetFieldText(QStringLiteral("Code"), QStringLiteral("LC101"));
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("请购审批"));
        d->SetFieldText(QStringLiteral("DBID"), QStringLiteral("9"));
        d->SetFieldText(QStringLiteral("UserListPerm"), QStringLiteral("Admin"));
        if (addStep(*d, 1, QStringLiteral("主管审批"), QStringLiteral("Admin")))
            d->tbrTop_ButtonClick(QStringLiteral("OK"));
        added = !d->isVisible();
        if (!added)
            d->close();
    });
    flows->tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_TRUE(added) << dialogs.lastMessage().toStdString();
    const qint64 flow = value(QStringLiteral("SELECT ID FROM OA_FlowList WHERE Code = 'LC101'")).toLongLong();
    ASSERT_GT(flow, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OA_FlowList WHERE ID = ? AND DBID = 9 AND Name = '请购审批' "
                                   "AND UserListPerm = 'Admin'"),
                    {flow}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OA_FlowStep WHERE ObjID = ? AND StepNo = 1 AND Name = '主管审批' "
                                   "AND AuthManList = 'Admin'"),
                    {flow}),
              1);
    const int row = rowOf(*flows->grdPage, "Code", QStringLiteral("LC101"));
    ASSERT_GE(row, 0);

    // Its steps edited: the first one renamed, a second one added.
    flows->grdPage->SetRow(row);
    bool edited = false;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        const int step = rowOf(*d->grdPage, "Name", QStringLiteral("主管审批"));
        EXPECT_GE(step, 0);
        if (step >= 0)
            setCell(*d->grdPage, step, "Name", QStringLiteral("部门审批"));
        if (step >= 0 && addStep(*d, 2, QStringLiteral("经理审批"), QStringLiteral("Admin")))
            d->tbrTop_ButtonClick(QStringLiteral("OK"));
        edited = !d->isVisible();
        if (!edited)
            d->close();
    });
    flows->tbrTop_ButtonClick(QStringLiteral("Edit"));
    ASSERT_TRUE(edited) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OA_FlowStep WHERE ObjID = ?"), {flow}), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM OA_FlowStep WHERE ObjID = ? AND StepNo = 1"), {flow}).toString(),
              QStringLiteral("部门审批"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM OA_FlowStep WHERE ObjID = ? AND StepNo = 2"), {flow}).toString(),
              QStringLiteral("经理审批"));

    // A purchase request submitted in the new flow and passed through both its steps.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO JXC_Order (ID, OrderType, Code, BillMan, BillDate, AuthStatus) "
                                            "VALUES (501, 9, 'QG0501', 'Admin', '2025-03-10 00:00:00', '未提交/未通过')")));
    record(flow, 501, {});
    record(flow, 501, mdlDoc::kAuthPass);
    record(flow, 501, mdlDoc::kAuthPass);
    EXPECT_EQ(value(QStringLiteral("SELECT AuthStatus FROM JXC_Order WHERE ID = 501")).toString(), QStringLiteral("办理审结"));

    for (const int id : {1434, 1435}) {
        SCOPED_TRACE(id);
        dlgCustomer *list = openList(main, id);
        ASSERT_TRUE(list);
        EXPECT_GE(rowOf(*list->grdPage, "Code", QStringLiteral("QG0501")), 0);
        list->close();
    }
    // Nothing waits any more; the to-do list opens all the same, and so does a purchase request.
    dlgCustomer *waiting = openList(main, 1431);
    ASSERT_TRUE(waiting);
    EXPECT_LT(rowOf(*waiting->grdPage, "Code", QStringLiteral("QG0501")), 0);
    waiting->close();
    const QSet<QWidget *> before = openWindows(main);
    mdlNav::WinCmdMsg(1611);
    QCoreApplication::processEvents();
    EXPECT_FALSE((openWindows(main) - before).isEmpty());
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_TEST_SUITE_P(Editions, ApprovalLists,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(14, 89, 95)),
                         ProgramTest::EngineAndEdition);

} // namespace
