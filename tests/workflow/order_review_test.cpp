// A purchase request before other people, on both engines: review opinions that only their
// writer changes, and the bill's submission to the example flow and its approval.

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/feedback.h"
#include "testkit/testkit.h"
#include "users/rights_fixture.h"
#include "workflow/auth_step.h"
#include "workflow/order_review.h"

namespace {

class OrderReview : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES (10, 0, '一部')"));
        exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID, AuthGrade) VALUES (11, '张三', 10, 0), (12, '李四', 10, 1)"));
        exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, BillMan, AuthStatus) VALUES (5, 'CGSQ5', '张三', '未提交/未通过')"));
    }
    void exec(const QString &sql)
    {
        ASSERT_TRUE(db().Execute(sql)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
    QString text(const QString &sql) { return db().Scalar(sql).toString(); }
    bool step(const QString &user, int mode, const QString &result, int shown)
    {
        gstrUserName = user;
        return mdlDoc::SaveOrderAuthInfo(db(), sys.db(), mode, 1, QStringLiteral("采购申请单"), 9002, 9, QStringLiteral("JXC_Order"),
                                         5, result, shown, error, say);
    }

    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    ui::QuietFeedback say;
    QString error;
};

TEST_P(OrderReview, OpinionsGoToStoredBillsAndOnlyTheirWriterChangesThem)
{
    mdlDoc::ReviewOpinion opinion;
    gstrUserName = QStringLiteral("张三");
    EXPECT_FALSE(mdlDoc::AddOrderOpinion(db(), QStringLiteral("JXC_Order"), QStringLiteral("CGSQ9"), QStringLiteral("好"), opinion, error));
    EXPECT_EQ(error, QStringLiteral("还未选择单据，不能评审！"));
    EXPECT_FALSE(mdlDoc::AddOrderOpinion(db(), QStringLiteral("JXC_Order"), {}, QStringLiteral("好"), opinion, error));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM JXC_OrderAuth")), QStringLiteral("0"));

    ASSERT_TRUE(mdlDoc::AddOrderOpinion(db(), QStringLiteral("JXC_Order"), QStringLiteral("CGSQ5"), QStringLiteral("价格偏高"), opinion,
                                        error))
        << error.toStdString();
    EXPECT_EQ(opinion.AuthMan, QStringLiteral("张三"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthCont FROM JXC_OrderAuth WHERE BillCode = 'CGSQ5'")), QStringLiteral("价格偏高"));

    // Another reviewer may not change it, neither as the grid shows it nor by a stale grid.
    gstrUserName = QStringLiteral("李四");
    mdlDoc::ReviewOpinion changed;
    EXPECT_FALSE(mdlDoc::EditOrderOpinion(db(), opinion.ID, QStringLiteral("张三"), QStringLiteral("改"), changed, error));
    EXPECT_EQ(error, QStringLiteral("系统评审只能修改自己的评审意见，不能修改其他人评审意见！"));
    EXPECT_FALSE(mdlDoc::EditOrderOpinion(db(), opinion.ID, QStringLiteral("李四"), QStringLiteral("改"), changed, error));
    EXPECT_EQ(error, QStringLiteral("系统评审只能修改自己的评审意见，不能修改其他人评审意见！"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthCont FROM JXC_OrderAuth")), QStringLiteral("价格偏高"));

    gstrUserName = QStringLiteral("张三");
    ASSERT_TRUE(mdlDoc::EditOrderOpinion(db(), opinion.ID, QStringLiteral("张三"), QStringLiteral("价格可以"), changed, error));
    EXPECT_EQ(changed.AuthMan, QStringLiteral("张三"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthCont FROM JXC_OrderAuth")), QStringLiteral("价格可以"));
    // Deleted meanwhile: nothing to change and nothing to say.
    EXPECT_FALSE(mdlDoc::EditOrderOpinion(db(), opinion.ID + 1, QStringLiteral("张三"), QStringLiteral("x"), changed, error));
    EXPECT_TRUE(error.isEmpty());
}

TEST_P(OrderReview, APurchaseRequestIsSubmittedAndPassedThroughTheExampleFlow)
{
    ASSERT_TRUE(step(QStringLiteral("张三"), 0, QStringLiteral("不相干"), -1)) << error.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT FlowID FROM JXC_Order WHERE ID = 5")), QStringLiteral("9002"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthResult FROM OA_AuthStep WHERE DBID = 9 AND ObjID = 5")), QStringLiteral("提交"));
    EXPECT_EQ(text(QStringLiteral("SELECT NextAuthMan FROM OA_FlowAuthList WHERE DBID = 9 AND ObjID = 5")), QStringLiteral("李四,Admin,"));

    // The maker cannot pass it; the leader passes step 1, Admin the last step.
    EXPECT_FALSE(step(QStringLiteral("张三"), 1, mdlDoc::kAuthPass, 0));
    ASSERT_TRUE(step(QStringLiteral("李四"), 1, mdlDoc::kAuthPass, 0)) << error.toStdString();
    ASSERT_TRUE(step(QStringLiteral("Admin"), 1, mdlDoc::kAuthPass, 1)) << error.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM JXC_Order WHERE ID = 5")), QStringLiteral("办理审结"));
    EXPECT_FALSE(text(QStringLiteral("SELECT FlowEDate FROM OA_FlowAuthList WHERE DBID = 9 AND ObjID = 5")).isEmpty());
    // Through its flow, the bill is not submitted again.
    EXPECT_FALSE(step(QStringLiteral("张三"), 0, {}, -1));
    EXPECT_EQ(error, QStringLiteral("当前单据已经通过流程审核，除非下一流程有不通过才能重新发起申请，所有审核流程重新开始！"));
}

} // namespace

INSTANTIATE_ENGINES(OrderReview);
