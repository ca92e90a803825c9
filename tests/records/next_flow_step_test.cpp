// The next step of an approval flow: the routine on the record table's latest step, and the
// approval record of an equipment bill (record type 6085), which a new record fills with it.

#include "records_fixture.h"

#include "records/rules/next_flow_step.h"

namespace {

class NextFlowStep : public RecordTest
{
protected:
    void step(int id, int objID, const QVariant &no, const QString &result)
    {
        exec(QStringLiteral("INSERT INTO EQUIP_DBAUTH (ID, ObjID, FlowCurNo, AuthResult) VALUES (?, ?, ?, ?)"),
             {id, objID, no, result});
    }
    void sayShot(QWidget &w, const char *name)
    {
        // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name));
    }
};

TEST_P(NextFlowStep, TheStepAfterTheLatestOrTheSameAgain)
{
    step(1, 11, 1, QStringLiteral("通过"));
    step(2, 11, 2, QStringLiteral("通过"));
    step(3, 12, 1, QStringLiteral("通过"));
    step(4, 12, 2, QStringLiteral("未通过"));
    step(5, 13, 3, QStringLiteral("通过"));
    step(6, 14, QVariant(QMetaType(QMetaType::Int)), QString());
    const struct {
        int objID;
        int flow;
        int step;
        const char *name;
    } cases[] = {
        {10, 1, 1, "部门审核"},      // no rows yet
        {11, 1, 3, "主管领导审批"},  // step 2 passed
        {12, 1, 2, "设备科审核"},    // step 2 not passed: again
        {13, 1, 4, ""},              // past the last step
        {14, 1, 0, ""},              // an empty step reads as 0, which no flow has
        {10, 6085, 1, ""},           // a flow without steps
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.objID);
        int no = -1;
        EXPECT_EQ(mdlSystem::GetNextFlowStep(*gDbData, c.flow, c.objID, QStringLiteral("EQUIP_DBAUTH"), no),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(no, c.step);
    }
    EXPECT_EQ(home.log(), QString());

    int no = -1;
    EXPECT_EQ(mdlSystem::GetNextFlowStep(*gDbData, 1, 10, QStringLiteral("EQUIP_DBAUTH; DELETE FROM HTB"), no), QString());
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlSystemGetNextFlowStep"))) << home.log().toStdString();
}

TEST_P(NextFlowStep, ANewApprovalRecordTakesTheNextStepUntilTheFlowIsDone)
{
    exec(QStringLiteral("INSERT INTO Equip_DBM (ID, Code, Name) VALUES (5, 'DB001', '调拨单')"));
    auto d = open(2, 6085, QStringLiteral("EQUIP_DBAUTH"), -1, 5);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->FieldText(QStringLiteral("FlowCurNo")), QStringLiteral("1"));
    EXPECT_EQ(d->FieldText(QStringLiteral("FlowCurStep")), QStringLiteral("部门审核"));
    sayShot(*d, "approval_record.png");
    d->SetFieldText(QStringLiteral("AuthResult"), QStringLiteral("通过"));
    ASSERT_TRUE(d->ProcSave(true));
    EXPECT_EQ(value(QStringLiteral("SELECT FlowCurNo FROM EQUIP_DBAUTH WHERE ObjID = 5")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FlowCurStep FROM EQUIP_DBAUTH WHERE ObjID = 5")).toString(), QStringLiteral("部门审核"));
    d->close();

    // A copy of the passed step is the next step.
    auto copy = open(8, 6085, QStringLiteral("EQUIP_DBAUTH"), value(QStringLiteral("SELECT ID FROM EQUIP_DBAUTH")).toLongLong(), 5);
    EXPECT_EQ(copy->FieldText(QStringLiteral("FlowCurNo")), QStringLiteral("2"));
    EXPECT_EQ(copy->FieldText(QStringLiteral("FlowCurStep")), QStringLiteral("设备科审核"));
    copy->close();

    // Every step passed: the dialog says so, closes and stores nothing.
    step(101, 5, 2, QStringLiteral("通过"));
    step(102, 5, 3, QStringLiteral("通过"));
    const int rows = count(QStringLiteral("EQUIP_DBAUTH"));
    auto done = open(2, 6085, QStringLiteral("EQUIP_DBAUTH"), -1, 5);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经审核完毕，无需再审核！"));
    EXPECT_FALSE(done->isVisible());
    EXPECT_EQ(done->mRet, 2); // not saved
    EXPECT_EQ(count(QStringLiteral("EQUIP_DBAUTH")), rows);
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_ENGINES(NextFlowStep);

} // namespace
