// A member's stored-value payment, added from the member list's stored-value page: its record
// type lies in the members' range, so its owner is the member, and the member's balance follows.

#include "records/records_fixture.h"

#include "core/globals.h"
#include "records/dialog/record_rollup_hook.h"
#include "records/dialog/record_save_hooks.h"

namespace {

class MemberPayment : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the program joins them: the member's balance follows a saved payment.
        mdlRecords::RegisterRecordRollups();
    }
    void TearDown() override
    {
        mdlRecords::RemoveRecordSaveHook(QStringLiteral("rollups"));
        RecordTest::TearDown();
    }
};

TEST_P(MemberPayment, ThePagesPaymentFormBelongsToTheMemberAndRaisesTheBalance)
{
    auto page = gDbSys->OpenRecordset(QStringLiteral("SELECT GridType, TableName FROM TabPropInfo WHERE TabCaption = '储值记录'"));
    ASSERT_TRUE(page && page->RecordCount() == 1);
    page->MoveFirst();
    const int type = int(page->Number(QStringLiteral("GridType")));
    EXPECT_GE(type, 3001);
    EXPECT_LE(type, 3998);
    EXPECT_NE(type, 3001); // the member list's own layout
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT tblName FROM DBTblList WHERE ID = ?"), {type}).toString(),
              QStringLiteral("Mem_Pay"));
    // The seven columns moved with the layout, and the hidden flow column approvals need.
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = ?"), {type}).toInt(), 8);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT COUNT(*) FROM DBTblList WHERE ID = 2692")).toInt(), 0);

    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name) VALUES (9, 'M009', '王会员')"));
    auto d = open(2, type, QStringLiteral("Mem_Pay"), -1, 9);
    ASSERT_NE(d->Items(), nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("储值记录_增加"));
    EXPECT_TRUE(d->FieldText(QStringLiteral("Code")).startsWith(QStringLiteral("CZ")));
    d->SetFieldText(QStringLiteral("JFValue"), QStringLiteral("500"));
    d->SetFieldText(QStringLiteral("JF"), QStringLiteral("50"));
    ASSERT_TRUE(d->ProcSave(true)) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Mem_Pay")).toInt(), 9);
    EXPECT_EQ(value(QStringLiteral("SELECT TotalJE FROM Member WHERE ID = 9")).toDouble(), 500);
    EXPECT_EQ(value(QStringLiteral("SELECT TotalJF FROM Member WHERE ID = 9")).toDouble(), 50);
}

} // namespace

INSTANTIATE_ENGINES(MemberPayment);
