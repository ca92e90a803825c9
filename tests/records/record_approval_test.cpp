// The record dialog's approval actions on both engines: the maker submits a new record into its
// flow, each step's approver passes it in the dialog opened for approval, adding approvers for the
// next step with "...", until the flow is finished; a refusal sends the record back to its maker.

#include "records/records_fixture.h"

#include "core/globals.h"
#include "fields/field_clicks.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "records/list_ops/field_pickers.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class RecordApproval : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedPickers = mdlControl::Pickers();
        exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID) VALUES (41, '李四', 0), (42, '王五', 0), (43, '王', 0)"));
        exec(QStringLiteral("CREATE TABLE T_Apply (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "GroupID INTEGER DEFAULT 0, BillMan VARCHAR(50), BillDate TIMESTAMP, FlowID INTEGER DEFAULT 0, "
                            "AuthStepNo VARCHAR(10), AuthStepName VARCHAR(50), AuthTime TIMESTAMP, AuthDate TIMESTAMP, "
                            "AuthMan VARCHAR(50), AuthResult VARCHAR(50), AuthNote VARCHAR(50), AuthStatus VARCHAR(50), "
                            "NextAuthMan VARCHAR(200), AuthEdManList VARCHAR(200), FlowSDate TIMESTAMP, FlowEDate TIMESTAMP)"));
        defineType(99540, QStringLiteral("T_Apply"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
                   QStringLiteral("NeedAuth"), QStringLiteral("1"));
        exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (1, '费用审批', 99540, 'Admin', 1)"));
        exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES "
                            "(1, 1, 1, '部门审核', '李四'), (2, 1, 2, '总经理', 'Admin')"));
    }
    void TearDown() override
    {
        mdlControl::Pickers() = savedPickers;
        gstrUserName = QStringLiteral("Admin");
        RecordTest::TearDown();
    }
    // A new record submitted by its maker; its ID.
    qint64 submitNew(const QString &code)
    {
        gstrUserName = QStringLiteral("Admin");
        auto d = open(2, 99540, QStringLiteral("T_Apply"));
        QAction *submit = d->TopButton(QStringLiteral("BatchSubmit"));
        EXPECT_TRUE(submit->isVisible());
        EXPECT_TRUE(submit->isEnabled());
        EXPECT_EQ(submit->text(), QStringLiteral("提交"));
        d->SetFieldText(QStringLiteral("Code"), code);
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("差旅费"));
        d->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->mRet, 1);
        return value(QStringLiteral("SELECT ID FROM T_Apply WHERE Code = ?"), {code}).toLongLong();
    }
    // Opens record `id` for approval by `user` and records `result`.
    std::unique_ptr<dlgInputEx> approve(const QString &user, qint64 id, const QString &result)
    {
        gstrUserName = user;
        auto d = open(5, 99540, QStringLiteral("T_Apply"), id);
        choose(*d, result);
        d->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
        return d;
    }
    // Picks `result` in the result box as the user does (the list may not offer it yet).
    static void choose(dlgInputEx &d, const QString &result)
    {
        if (d.cmbAuthResult->findText(result) < 0)
            d.cmbAuthResult->addItem(result);
        const int i = d.cmbAuthResult->findText(result);
        d.cmbAuthResult->setCurrentIndex(i);
        emit d.cmbAuthResult->activated(i);
    }
    QString column(const char *name, qint64 id)
    {
        return value(QStringLiteral("SELECT %1 FROM T_Apply WHERE ID = ?").arg(QLatin1String(name)), {id}).toString();
    }
    int steps(qint64 id) { return value(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep WHERE ObjID = ?"), {id}).toInt(); }

    mdlControl::FieldPickers savedPickers;
};

TEST_P(RecordApproval, ARecordIsSubmittedPassedStepByStepAndFinished)
{
    const qint64 id = submitNew(QStringLiteral("FY01"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("等待办理"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("李四,"));
    EXPECT_EQ(column("FlowID", id), QStringLiteral("1"));
    EXPECT_EQ(steps(id), 1);

    // Not an approver of the step, or no result chosen: nothing is recorded.
    approve(QStringLiteral("Admin"), id, QStringLiteral("通过"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Admin无审批该流程权限,请联系管理员开通此审批流程权限！"));
    gstrUserName = QStringLiteral("李四");
    auto empty = open(5, 99540, QStringLiteral("T_Apply"), id);
    empty->cmbAuthResult->setCurrentIndex(-1);
    empty->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择审核意见！"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(steps(id), 1);

    // 李四 passes step 1 and adds 王五 to the last step's approvers through "...".
    gstrUserName = QStringLiteral("李四");
    auto first = open(5, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(first->lblStepNo->text(), QStringLiteral("部门审核"));
    EXPECT_EQ(first->txtNextAuthManList->text(), QStringLiteral("Admin"));
    EXPECT_TRUE(first->cmdSelAuth->isVisibleTo(first.get()));
    // The user list opens as a picker; each user handed back joins the list once, by whole name.
    RegisterFieldPickers();
    testkit::WhenModal<dlgCustomer>([](dlgCustomer *users) {
        EXPECT_EQ(users->mlngIsMulInsert, 1);
        for (const char16_t *name : {u"王五", u"王五", u"Admin", u"王"}) {
            const int row = users->grdPage->FindRow(QString::fromUtf16(name), users->grdPage->FixedRows(),
                                                    users->grdPage->ColIndex(u"Name"), false, true);
            if (row < 0)
                continue; // handed back already: it has left the list
            users->grdPage->SetRow(row);
            users->ProcSelInsert(0);
        }
        users->reject();
    });
    first->cmdSelAuth->click();
    EXPECT_EQ(first->txtNextAuthManList->text(), QStringLiteral("Admin,王五,王"));
    choose(*first, QStringLiteral("通过"));
    EXPECT_EQ(first->cmbAuthNote->text(), QStringLiteral("同意"));
    first->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("1"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("Admin,王五,王,"));
    EXPECT_EQ(column("AuthEdManList", id), QStringLiteral("李四,"));

    // The last step: the button reads "审核" and the pass finishes the flow.
    gstrUserName = QStringLiteral("Admin");
    auto last = open(5, 99540, QStringLiteral("T_Apply"), id);
    EXPECT_EQ(last->TopButton(QStringLiteral("BatchSubmit"))->text(), QStringLiteral("审核"));
    EXPECT_EQ(last->lblAuthManListNext->text(), QStringLiteral("终审"));
    EXPECT_FALSE(last->cmdSelAuth->isVisibleTo(last.get()));
    last.reset();
    approve(QStringLiteral("Admin"), id, QStringLiteral("通过"));
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("办理审结"));
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("2"));
    EXPECT_FALSE(column("FlowEDate", id).isEmpty());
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
    EXPECT_EQ(column("AuthStepNo", id), QStringLiteral("0"));
    EXPECT_EQ(column("AuthNote", id), QStringLiteral("不同意"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("Admin,"));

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
    maker->cmbFlow->setCurrentIndex(0);
    maker->SetFieldText(QStringLiteral("Name"), QStringLiteral("差旅费（补票）"));
    maker->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_FALSE(maker->isVisible());
    EXPECT_EQ(column("Name", id), QStringLiteral("差旅费（补票）"));
    EXPECT_EQ(column("AuthStatus", id), QStringLiteral("等待办理"));
    EXPECT_EQ(column("NextAuthMan", id), QStringLiteral("李四,"));
}

} // namespace

INSTANTIATE_ENGINES(RecordApproval);
