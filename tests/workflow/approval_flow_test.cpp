// One approval action at a time, on both engines: submissions, passes and refusals move a record
// through its flow, the checks of the asset types can stop them, a finished flow carries its
// effects over, and a failing write leaves nothing behind.

#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/feedback.h"
#include "records/ops/flow_checks.h"
#include "testkit/second_program.h"
#include "testkit/testkit.h"
#include "users/rights_fixture.h"
#include "workflow/auth_step.h"
#include "workflow/flow_approvers.h"

#include <QDir>
#include <QElapsedTimer>

#include <iostream>

namespace {

// Says nothing aloud; answers every question with the button it is given.
class Answering : public ui::QuietFeedback
{
public:
    // The button pressed on any box that offers a choice. Tests set it to vbCancel to turn down a
    // warning.
    int answer = ui::vbOK;
    // The base class records the text, which last() reads back. The low three bits of the style
    // select the buttons, so an icon flag does not disturb the test: style 65 is 64 + 1, its
    // buttons are 1 (OK and Cancel), and the answer is returned.
    int Message(const QString &text, int style, const QString &title) override
    {
        ui::QuietFeedback::Message(text, style, title);
        return (style & 7) == ui::vbOKOnly ? ui::vbOK : answer;
    }
    QString last() const { return Notices().isEmpty() ? QString() : Notices().last().Text; }
};

// The signed-in user changes from action to action; the fixture puts it back.
class ApprovalFlow : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The second scratch database is a member and was opened before SetUp ran, so its outcome
        // can only be checked here.
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        // A record table with the approval columns that an action fills in. FlowID starts at 0,
        // which the tests read as not yet in a flow.
        exec(QStringLiteral("CREATE TABLE T_Flow (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Title VARCHAR(50), "
                            "BillMan VARCHAR(50), BillDate TIMESTAMP, FlowID INTEGER DEFAULT 0, AuthStepNo VARCHAR(10), "
                            "AuthStepName VARCHAR(50), AuthTime TIMESTAMP, AuthMan VARCHAR(50), AuthResult VARCHAR(50), "
                            "AuthNote VARCHAR(50), AuthStatus VARCHAR(50), NextAuthMan VARCHAR(200), "
                            "AuthEdManList VARCHAR(200), FlowSDate TIMESTAMP, FlowEDate TIMESTAMP)"));
        exec(QStringLiteral("INSERT INTO T_Flow (ID, Code, Title, BillMan, AuthStatus) VALUES (7, 'SQ7', '申请七', '张三', '未提交/未通过')"));
        // 张三 works in group 10 under group 20; 李四 leads group 10, 周八 group 20.
        exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES (10, 20, '一部'), (20, 0, '公司')"));
        // A non-zero AuthGrade marks the leader of the user's group. 张三 has 0 and is the maker of
        // the records in these tests.
        exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID, AuthGrade) VALUES (11, '张三', 10, 0), (12, '李四', 10, 1), "
                            "(13, '周八', 20, 2)"));
        // Flow 1 serves record type 99500 and may be started by everyone. Its first two steps use
        // markers that are resolved to the leaders of the maker's own group and of the group
        // above; 王五 and 赵六 are named outright.
        exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (1, '采购审批', 99500, '[所有人]', 1)"));
        exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES (1, 1, 1, '部门审核', "
                            "'[本级领导]'), (2, 1, 2, '公司审核', '[上级领导],王五'), (3, 1, 3, '总经理', '赵六')"));
    }
    // A failing ASSERT leaves only this helper. The failure is recorded, but the calling test
    // carries on with its next line.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().Execute(sql, values)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
    QString text(const QString &sql, const QVariantList &values = {}) { return db().Scalar(sql, values).toString(); }
    int number(const QString &sql, const QVariantList &values = {}) { return db().Scalar(sql, values).toInt(); }
    // One action by `user` on record 7 of T_Flow in flow 1.
    bool act(const QString &user, const QString &result, const QString &opinion = {}, const QString &extra = {},
             int type = 99500, const QString &table = QStringLiteral("T_Flow"), qint64 id = 7, int shown = -1)
    {
        // The action is carried out as whoever is signed in. The old error is cleared so that a
        // message left by an earlier action cannot satisfy a later check.
        gstrUserName = user;
        error.clear();
        // The result selects the action: empty submits, kAuthPass and kAuthRefuse decide the step,
        // and any other text is an opinion. The value in shown is the step number the user had
        // before him; with -1 the action is not held to one.
        return mdlDoc::SaveAuthInfoOne(db(), sys.db(), QStringLiteral("申请单"), 1, type, table, id, result, opinion, extra,
                                       shown, error, say);
    }
    // The column name is put into the SQL as it stands, so it has to be a literal from the test.
    QString record(const char *column) { return text(QStringLiteral("SELECT %1 FROM T_Flow WHERE ID = 7").arg(QLatin1String(column))); }
    // The history of record 7 as "step:name:man:result:note:next:state" rows, oldest first.
    QStringList history(int type = 99500)
    {
        QStringList rows;
        // Ordering by ID puts the newest row last, which is why the tests look at history().last()
        // after an action.
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM OA_AuthStep WHERE DBID = ? AND ObjID = 7 ORDER BY ID"), {type});
        // MoveFirst is false for an empty set and a null recordset ends the condition early, so
        // both give an empty list.
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            QStringList cells;
            for (const char *c : {"StepNo", "StepName", "AuthMan", "AuthResult", "AuthNote", "NextAuthMan", "AuthStatus"})
                cells << rs->Text(QString::fromLatin1(c));
            rows << cells.join(QLatin1Char(':'));
        }
        return rows;
    }

    // The system database, separate from the one with the records but on the same engine. The
    // asset test keeps the field descriptions of the entry form here.
    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    Answering say;
    QString error;
};

TEST_P(ApprovalFlow, ARecordGoesFromItsSubmissionThroughEveryStepToTheEnd)
{
    // Submitted: the first step's leaders are asked.
    ASSERT_TRUE(act(QStringLiteral("张三"), {})) << error.toStdString();
    // A submission is written as step 0 without an approver's name. 李四 is asked because he leads
    // group 10, where 张三 works, and each name in the list is followed by a comma.
    EXPECT_EQ(history(), QStringList{QStringLiteral("0:发起申请::提交::李四,:")});
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("等待办理"));
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("0"));
    EXPECT_EQ(record("AuthMan"), QStringLiteral("张三"));
    EXPECT_EQ(record("NextAuthMan"), QStringLiteral("李四,"));
    EXPECT_EQ(number(QStringLiteral("SELECT FlowID FROM T_Flow WHERE ID = 7")), 1);
    // Beside the history, a submission makes one to-do row in OA_FlowAuthList, which copies the
    // record's code and title and the caption passed to the action.
    EXPECT_EQ(text(QStringLiteral("SELECT Code FROM OA_FlowAuthList WHERE ObjID = 7 AND DBID = 99500 AND FlowID = 1")),
              QStringLiteral("SQ7"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM OA_FlowAuthList WHERE ObjID = 7")), QStringLiteral("申请七"));
    EXPECT_EQ(text(QStringLiteral("SELECT OrderCaption FROM OA_FlowAuthList WHERE ObjID = 7")), QStringLiteral("申请单"));
    // Kept to show at the end that the to-do row was updated through all the steps and not
    // replaced by a new one.
    const int todo = number(QStringLiteral("SELECT ID FROM OA_FlowAuthList WHERE ObjID = 7"));

    // Submitted again before anyone acted: the new submission replaces the old one.
    ASSERT_TRUE(act(QStringLiteral("张三"), {}));
    EXPECT_EQ(history().size(), 1);

    // Step 1 passes whatever the approver wrote; step 2 asks the upper group's leaders and 王五.
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, QStringLiteral("可以")));
    // The approver wrote 可以, yet the note is the fixed 同意. Group 10 lies under group 20, so the
    // marker for the upper leaders gives 周八, and 王五 follows from the step's own list.
    EXPECT_EQ(history().last(), QStringLiteral("1:部门审核:李四:通过:同意:周八,王五,:审结"));
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("1"));
    EXPECT_EQ(record("AuthEdManList"), QStringLiteral("李四,"));
    EXPECT_FALSE(record("FlowSDate").isEmpty());

    // Extra approvers join the next step's, once each.
    ASSERT_TRUE(act(QStringLiteral("王五"), mdlDoc::kAuthPass, {}, QStringLiteral("钱七,赵六")));
    // 王五's pass alone completes step 2, without 周八. Step 3 brings 赵六, so of the two extra names
    // only 钱七 is new and is added behind him.
    EXPECT_EQ(record("NextAuthMan"), QStringLiteral("赵六,钱七,"));
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("等待办理"));
    EXPECT_TRUE(record("FlowEDate").isEmpty());

    // In the middle of its flow the record cannot be submitted.
    const QStringList before = history();
    // At step 0 a repeated submission replaced the first one. Now two steps have been passed, and
    // submitting again would wipe their history, so it is refused.
    EXPECT_FALSE(act(QStringLiteral("张三"), {}));
    EXPECT_EQ(error, QStringLiteral("记录正在审批流程中，不能重新提交！"));
    EXPECT_EQ(history(), before);
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("2"));

    // The last step finishes the flow.
    ASSERT_TRUE(act(QStringLiteral("赵六"), mdlDoc::kAuthPass));
    EXPECT_EQ(history().last(), QStringLiteral("3:总经理:赵六:通过:同意:,:审结"));
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("办理审结"));
    // With nobody left to ask, the list is a single comma, not an empty string.
    EXPECT_EQ(record("NextAuthMan"), QStringLiteral(","));
    EXPECT_EQ(record("AuthEdManList"), QStringLiteral("李四,王五,赵六,"));
    EXPECT_FALSE(record("FlowEDate").isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM OA_FlowAuthList WHERE ObjID = 7")), 1);
    // The ID is the one noted after the first submission, so the row has lived through the
    // resubmission and three passes.
    EXPECT_EQ(number(QStringLiteral("SELECT ID FROM OA_FlowAuthList WHERE ObjID = 7")), todo);
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM OA_FlowAuthList WHERE ObjID = 7")), QStringLiteral("办理审结"));
    EXPECT_FALSE(text(QStringLiteral("SELECT FlowEDate FROM OA_FlowAuthList WHERE ObjID = 7")).isEmpty());

    // Submitted anew, the finished flow starts over with an empty history.
    ASSERT_TRUE(act(QStringLiteral("张三"), {}));
    // The four earlier rows are gone and the end date is cleared, so the record looks as it did
    // after its first submission.
    EXPECT_EQ(history(), QStringList{QStringLiteral("0:发起申请::提交::李四,:")});
    EXPECT_TRUE(record("FlowEDate").isEmpty());
}

TEST_P(ApprovalFlow, ARefusalSendsTheRecordBackToItsMakerAndAnOpinionMovesNothing)
{
    ASSERT_TRUE(act(QStringLiteral("张三"), {}));
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass));
    ASSERT_TRUE(act(QStringLiteral("王五"), mdlDoc::kAuthRefuse, {}, QStringLiteral("钱七")));
    // The row names the step that refused but carries step number 0, and the maker becomes the
    // next man. The extra approver 钱七 is ignored, since no next step is asked.
    EXPECT_EQ(history().last(), QStringLiteral("0:公司审核:王五:未通过:不同意:张三,:未通过"));
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("0"));
    EXPECT_EQ(record("NextAuthMan"), QStringLiteral("张三,"));
    // Sent back, it may be submitted again.
    QString message;
    EXPECT_TRUE(mdlDoc::IsFlowAuthDone(db(), 7, 99500, message));

    // An opinion adds its history row and the record's opinion; state and step stay.
    ASSERT_TRUE(act(QStringLiteral("王五"), QStringLiteral("再议"), QStringLiteral("补材料")));
    // An opinion leaves the approver's cell empty and puts its own words into the result. The step
    // number and the next man are copied from where the record stands.
    EXPECT_EQ(history().last(), QStringLiteral("0:公司审核::再议:补材料:张三,:"));
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("0"));
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(record("AuthNote"), QStringLiteral("补材料"));
    // The record takes over the note of the opinion but not its result, so the refusal remains
    // readable.
    EXPECT_EQ(record("AuthResult"), QStringLiteral("未通过"));

    // A refusal with an opinion keeps it.
    ASSERT_TRUE(act(QStringLiteral("张三"), {}));
    // Here the words are kept, unlike with a pass. The fixed text 不同意 is used only when a refusal
    // comes without an opinion, as in the first part of this test.
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthRefuse, QStringLiteral("金额不对")));
    EXPECT_EQ(record("AuthNote"), QStringLiteral("金额不对"));
    EXPECT_EQ(record("AuthStepName"), QStringLiteral("部门审核"));
}

TEST_P(ApprovalFlow, NothingIsWrittenWithoutAFlowForAMissingRecordOrWhenAWriteFails)
{
    gstrUserName = QStringLiteral("张三");
    // Called directly because act() is tied to flow 1, and this case needs flow 0, meaning none
    // chosen.
    EXPECT_FALSE(mdlDoc::SaveAuthInfoOne(db(), sys.db(), {}, 0, 99500, QStringLiteral("T_Flow"), 7, {}, {}, {}, -1, error, say));
    EXPECT_EQ(error, QStringLiteral("还未选定审核流程!"));
    // There is no record 8 in T_Flow.
    EXPECT_FALSE(act(QStringLiteral("张三"), {}, {}, {}, 99500, QStringLiteral("T_Flow"), 8));
    EXPECT_FALSE(error.isEmpty());
    // A table name that is more than a name must be turned down. The checks further down still
    // read T_Flow, so the second statement was not carried out.
    EXPECT_FALSE(act(QStringLiteral("张三"), {}, {}, {}, 99500, QStringLiteral("T_Flow; DROP TABLE T_Flow")));
    EXPECT_FALSE(error.isEmpty());

    // The to-do row is refused: the history row and the record's columns go back too.
    if (engine() == 0) {
        // Engine 0 takes the trigger body in place; the other engine needs a function that the
        // trigger calls. Both raise an error on the insert, which comes in the middle of the
        // submission.
        exec(QStringLiteral("CREATE TRIGGER todo_refuse BEFORE INSERT ON OA_FlowAuthList BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION todo_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER todo_refuse BEFORE INSERT ON OA_FlowAuthList FOR EACH ROW EXECUTE FUNCTION todo_refuse()"));
    }
    EXPECT_FALSE(act(QStringLiteral("张三"), {}));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(history().isEmpty());
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("未提交/未通过"));
    // FlowID is back at its default 0. The submission is one unit, so a refused to-do row undoes
    // what was written before it.
    EXPECT_EQ(number(QStringLiteral("SELECT FlowID FROM T_Flow WHERE ID = 7")), 0);
}

TEST_P(ApprovalFlow, LeaderMarkersResolveForTheMaker)
{
    QString name;
    // The maker passed in decides the result: 张三 is in group 10, whose parent is group 20, led by
    // 周八. The name of the step comes back through the pointer, which the calls below leave out.
    EXPECT_EQ(mdlDoc::GetStepAuthManList(db(), 1, 2, QStringLiteral("张三"), &name), QStringLiteral("周八,王五"));
    EXPECT_EQ(name, QStringLiteral("公司审核"));
    // 周八's group has no parent: the leaders of group 0, of whom there are none.
    exec(QStringLiteral("UPDATE OA_FlowStep SET AuthManList = '[上级领导],[本级领导]' WHERE ID = 2"));
    // The first marker resolves to nothing, but its comma stays, so callers have to cope with an
    // empty name in the list. 周八 leads his own group and so stands for the second marker himself.
    EXPECT_EQ(mdlDoc::GetStepAuthManList(db(), 1, 2, QStringLiteral("周八")), QStringLiteral(",周八"));
    // Someone who is no user keeps the markers.
    EXPECT_EQ(mdlDoc::GetStepAuthManList(db(), 1, 2, QStringLiteral("外人")), QStringLiteral("[上级领导],[本级领导]"));
    // Flow 1 has no step 9, and the answer is an empty string.
    EXPECT_EQ(mdlDoc::GetStepAuthManList(db(), 1, 9, QStringLiteral("张三")), QString());
}

TEST_P(ApprovalFlow, AssetChecksCanStopAStepAndAFinishedFlowCarriesItsEffects)
{
    // The flow now serves type 5101 and keeps only its first step, so a single pass by 李四 is
    // already the final one.
    exec(QStringLiteral("UPDATE OA_FlowList SET DBID = 5101"));
    exec(QStringLiteral("DELETE FROM OA_FlowStep WHERE StepNo > 1"));
    // 3 x 10 = 30, but the amount says 31. The registered quantity AmountDJ starts at 0 and shows
    // later whether the final pass took effect.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, Amount, Price, SumP, AmountDJ, BillMan) "
                        "VALUES (7, 'E7', '车床', 3, 10, 31, 0, '张三')"));
    // The amount differs from quantity × price: warned, and cancelled.
    say.answer = ui::vbCancel;
    // Cancelling the warning ends the submission before anything is written.
    EXPECT_FALSE(act(QStringLiteral("张三"), {}, {}, {}, 5101, QStringLiteral("EquipMent")));
    EXPECT_TRUE(say.last().startsWith(QStringLiteral("数量 * 单价 <> 金额 ,相差太大"))) << say.last().toStdString();
    EXPECT_TRUE(history(5101).isEmpty());
    say.answer = ui::vbOK;
    // The same figures go through once the warning is answered with OK, so the difference is a
    // question to the user and not a ban.
    ASSERT_TRUE(act(QStringLiteral("张三"), {}, {}, {}, 5101, QStringLiteral("EquipMent"))) << error.toStdString();

    // The final pass wants every field of the entry form filled; this form has two.
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("DELETE FROM DBTblField WHERE ObjID = 5101")));
    // The insert above gave neither field a value. The message names only 型号, and once its row is
    // deleted the pass succeeds with Remark2 still unfilled.
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Row, Col) VALUES "
                                                "(99001, 5101, 5101, 'Model', '型号', 'Model', 1, 1), "
                                                "(99002, 5101, 5101, 'Remark2', '备注二', 'Remark2', 1, 2)")))
        << sys.db().LastError().toStdString();
    EXPECT_FALSE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 5101, QStringLiteral("EquipMent")));
    EXPECT_EQ(say.last(), QStringLiteral("资产编码[E7]名称[车床]  \r型号,\r等字段不能为空，不能通过终审，请完善这些字段信息，再重新审批通过！"));
    // The check runs before the effects, so the refused pass has registered nothing.
    EXPECT_EQ(number(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = 7")), 0);
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("DELETE FROM DBTblField WHERE ID = 99001")));
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 5101, QStringLiteral("EquipMent"))) << error.toStdString();
    // The final pass has copied the quantity 3 from Amount.
    EXPECT_EQ(number(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = 7")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM EquipMent WHERE ID = 7")), QStringLiteral("办理审结"));

    // An issue of asset detail rows needs a quantity and a receiving warehouse.
    say.Clear();
    // This table has only two of the approval columns that T_Flow has, and neither a code nor a
    // title. Actions on it must still work, so columns that do not exist have to be left out of
    // the writes.
    exec(QStringLiteral("CREATE TABLE T_Issue (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER, BillMan VARCHAR(20), "
                        "AmountEx DOUBLE PRECISION, InCK VARCHAR(20), OutCK VARCHAR(20), LYType VARCHAR(20), Address VARCHAR(20), "
                        "MXList VARCHAR(50), AuthStatus VARCHAR(20), NextAuthMan VARCHAR(50))"));
    // MXList names the detail rows to move, here 3 and 5 behind a leading comma. The quantity is 0
    // and the receiving warehouse is empty, which breaks two rules at once.
    exec(QStringLiteral("INSERT INTO T_Issue (ID, ObjID, BillMan, AmountEx, InCK, OutCK, LYType, Address, MXList) "
                        "VALUES (7, 9, '张三', 0, '', '', '领用', '', ',3,5')"));
    exec(QStringLiteral("UPDATE OA_FlowList SET DBID = 5303"));
    EXPECT_FALSE(act(QStringLiteral("张三"), {}, {}, {}, 5303, QStringLiteral("T_Issue")));
    // Both complaints arrive in one message, so the user learns everything that is missing from a
    // single attempt.
    EXPECT_EQ(say.last(), QStringLiteral("出库数量必须大于0！ \r不能提交审核，请完善这些字段信息，再重新提交审批！"
                                         "做出库时候，转入仓库等字段不能为空！ \r不能提交审核，请完善这些字段信息，再重新提交审批！"));
    exec(QStringLiteral("UPDATE T_Issue SET AmountEx = 2, InCK = '二库', Address = '二楼'"));
    // Row 4 belongs to the same asset but is not listed, and row 6 belongs to another asset. Both
    // are there to show that the move touches no more than the list.
    exec(QStringLiteral("INSERT INTO Equip_MX (ID, ObjID, DBState, CKName) VALUES (3, 9, '', '一库'), (4, 9, '', '一库'), "
                        "(5, 9, '', '一库'), (6, 8, '', '一库')"));
    ASSERT_TRUE(act(QStringLiteral("张三"), {}, {}, {}, 5303, QStringLiteral("T_Issue"))) << error.toStdString();
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 5303, QStringLiteral("T_Issue"))) << error.toStdString();
    QStringList moved;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT ID, CKName, Address, LYType, DBState FROM Equip_MX ORDER BY ID"));
    for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        moved << rs->Text(QStringLiteral("ID")) + rs->Text(QStringLiteral("CKName")) + rs->Text(QStringLiteral("Address"))
                     + rs->Text(QStringLiteral("LYType")) + rs->Text(QStringLiteral("DBState"));
    // Rows 3 and 5 have taken over the warehouse, address and issue type of the record and are
    // marked as done. Rows 4 and 6 still show their old warehouse and nothing else.
    EXPECT_EQ(moved, (QStringList{QStringLiteral("3二库二楼领用完成"), QStringLiteral("4一库"), QStringLiteral("5二库二楼领用完成"),
                                  QStringLiteral("6一库")}));
}

// The effects of a final pass belong to the same unit of work as the pass. If the effect fails,
// the record must go on waiting for its approver as though nobody had acted.
TEST_P(ApprovalFlow, AFinalPassWhoseEffectFailsWritesNothing)
{
    exec(QStringLiteral("UPDATE OA_FlowList SET DBID = 5101"));
    exec(QStringLiteral("DELETE FROM OA_FlowStep WHERE StepNo > 1"));
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("DELETE FROM DBTblField WHERE ObjID = 5101")));
    // 7 x 2 = 14 agrees with the amount, so no warning comes up, and with the field descriptions
    // deleted no field is required either.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, Amount, Price, SumP, AmountDJ, BillMan) "
                        "VALUES (7, 'E7', '车床', 7, 2, 14, 0, '张三')"));
    ASSERT_TRUE(act(QStringLiteral("张三"), {}, {}, {}, 5101, QStringLiteral("EquipMent"))) << error.toStdString();
    // What the final pass would change: the history, the record's approval columns and its to-do row.
    const auto state = [this] {
        return history(5101).join(QLatin1Char('|')) + QLatin1Char('/')
               + text(QStringLiteral("SELECT AuthStatus || ';' || AuthStepNo || ';' || NextAuthMan || ';' || COALESCE(AuthEdManList, '') "
                                     "|| ';' || AmountDJ FROM EquipMent WHERE ID = 7"))
               + QLatin1Char('/')
               + text(QStringLiteral("SELECT AuthStatus || ';' || AuthStepNo || ';' || NextAuthMan || ';' || "
                                     "COALESCE(CAST(FlowEDate AS VARCHAR(30)), 'null') FROM OA_FlowAuthList WHERE ObjID = 7"));
    };
    const QString before = state();
    // Makes sure the snapshot really holds the waiting state. Two empty strings would also be
    // equal below.
    ASSERT_TRUE(before.contains(QStringLiteral("等待办理"))) << before.toStdString();

    // The effect of the asset's final pass (its registered quantity) is refused by the database.
    if (engine() == 0) {
        // The trigger watches only the column AmountDJ, so it is the effect that fails and not the
        // update of the approval columns.
        exec(QStringLiteral("CREATE TRIGGER effect_refuse BEFORE UPDATE OF AmountDJ ON EquipMent BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION effect_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER effect_refuse BEFORE UPDATE OF AmountDJ ON EquipMent FOR EACH ROW EXECUTE FUNCTION effect_refuse()"));
    }
    EXPECT_FALSE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 5101, QStringLiteral("EquipMent")));
    // The text raised by the trigger has to reach the caller, which shows that the pass failed for
    // this reason and not at an earlier check.
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(state(), before);

    // One engine drops a trigger by its name alone, the other also needs the table.
    exec(engine() == 0 ? QStringLiteral("DROP TRIGGER effect_refuse") : QStringLiteral("DROP TRIGGER effect_refuse ON EquipMent"));
    // The same pass succeeds once the trigger is gone, so the failed attempt left nothing that
    // blocks a repeat.
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 5101, QStringLiteral("EquipMent"))) << error.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = 7")), 7);
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM OA_FlowAuthList WHERE ObjID = 7")), QStringLiteral("办理审结"));
}

TEST_P(ApprovalFlow, AFinishedRecordMarksTheBillItNamesAsAudited)
{
    exec(QStringLiteral("UPDATE OA_FlowList SET DBID = 5107"));
    exec(QStringLiteral("DELETE FROM OA_FlowStep WHERE StepNo > 1"));
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, CheckFlag) VALUES (40, 'XS40', 0), (41, 'XS41', 0)"));
    // Record 41 names bill 40 through ObjID. Both start with CheckFlag 0, so the test can tell
    // which of them the pass marks.
    exec(QStringLiteral("UPDATE JXC_IOCK SET ObjID = 40, BillMan = '张三' WHERE ID = 41"));
    ASSERT_TRUE(act(QStringLiteral("张三"), {}, {}, {}, 5107, QStringLiteral("JXC_IOCK"), 41)) << error.toStdString();
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 5107, QStringLiteral("JXC_IOCK"), 41)) << error.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM JXC_IOCK WHERE ID = 40")), 1);
    // The record that went through the flow keeps its own flag at 0; only the bill it refers to is
    // marked.
    EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM JXC_IOCK WHERE ID = 41")), 0);
}

TEST_P(ApprovalFlow, OnlyTheApproversOfTheWaitingStepActAndAStaleStepWritesNothing)
{
    const QString noRight = QStringLiteral("无审批该流程权限,请联系管理员开通此审批流程权限！");
    // Not yet submitted: nobody may pass or refuse it.
    EXPECT_FALSE(act(QStringLiteral("李四"), mdlDoc::kAuthPass));
    // Before the submission no one is being asked, so even the later approver of step 1 is
    // refused.
    EXPECT_EQ(error, QStringLiteral("李四") + noRight);
    ASSERT_TRUE(act(QStringLiteral("张三"), {}));

    struct Case {
        const char *user;
        QString result;
        bool allowed;
    };
    // Step 1 waits for 李四 only (the leader of 张三's group); the maker, a stranger and a name that
    // is only part of an approver's are refused, an opinion is anybody's.
    for (const Case &c : {Case{"张三", mdlDoc::kAuthPass, false}, Case{"李", mdlDoc::kAuthRefuse, false},
                          Case{"王五", mdlDoc::kAuthPass, false}, Case{"赵六", QStringLiteral("已阅"), true}}) {
        SCOPED_TRACE(c.user);
        // The row count is taken anew for each case, because the opinion in the last one adds a
        // row.
        const int rows = history().size();
        EXPECT_EQ(act(QString::fromUtf8(c.user), c.result), c.allowed);
        EXPECT_EQ(history().size(), rows + (c.allowed ? 1 : 0));
        if (!c.allowed) {
            EXPECT_EQ(error, QString::fromUtf8(c.user) + noRight);
        }
    }
    // Neither the three refused actions nor the opinion has moved the record.
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("0"));

    // 李四 saw step 0; 王五 acts on what he saw before 李四's pass: refused, nothing written.
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass, {}, {}, 99500, QStringLiteral("T_Flow"), 7, 0));
    const QStringList before = history();
    // After 李四's pass 王五 is one of those asked, so his name alone would let him act. What stops
    // him is the step 0 he saw, while the record is now at step 1.
    EXPECT_FALSE(act(QStringLiteral("王五"), mdlDoc::kAuthPass, {}, {}, 99500, QStringLiteral("T_Flow"), 7, 0));
    EXPECT_EQ(error, QStringLiteral("记录的审批步骤刚被其他用户改变，请重新打开后再办理！"));
    EXPECT_EQ(history(), before);
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("1"));

    // A refused record waits for its maker; he cannot pass it himself.
    ASSERT_TRUE(act(QStringLiteral("王五"), mdlDoc::kAuthRefuse, {}, {}, 99500, QStringLiteral("T_Flow"), 7, 1));
    EXPECT_EQ(record("NextAuthMan"), QStringLiteral("张三,"));
    // The maker is listed as the next man after a refusal, but that entitles him to submit again
    // and not to approve.
    EXPECT_FALSE(act(QStringLiteral("张三"), mdlDoc::kAuthPass));
    EXPECT_EQ(error, QStringLiteral("张三") + noRight);
}

// Two programs pass the same waiting step at the same moment, each as one of its approvers and
// each having seen the record just submitted: both are held at the step's lock until both are
// there, then exactly one pass is recorded and the other is told the step changed. Twenty rounds,
// so that either may come first.
TEST_P(ApprovalFlow, TwoProgramsPassingOneStepAtOnceRecordExactlyOnePass)
{
    if (GetParam() != testkit::PostgreSQL)
        GTEST_SKIP() << "a set file is written by one connection at a time from the start of its transaction";
    // The same test body runs in the first program and in the two it starts. A role that is not
    // empty marks a started one and is also the name of the user it acts for.
    if (!testkit::SecondProgramRole().isEmpty()) {
        // The locations come in the order in which the first program passes them below: records
        // first, then system. The actions go to those databases, not to the ones of this program's
        // own fixture.
        const QStringList at = testkit::SecondProgramDatabases();
        auto data = testkit::ConnectTo(db(), at.value(0));
        auto system = testkit::ConnectTo(sys.db(), at.value(1));
        ASSERT_TRUE(data && system);
        gstrUserName = testkit::SecondProgramRole();
        testkit::Tell(QStringLiteral("READY"));
        // Each GO stands for one round; any other word, such as the END sent at the end, finishes
        // the loop.
        while (testkit::Hear() == QLatin1String("GO")) {
            // Step 0 is passed as the step seen. Whoever gets the lock second finds the record at
            // step 1 and is turned away.
            const bool passed = mdlDoc::SaveAuthInfoOne(*data, *system, QStringLiteral("申请单"), 1, 99500, QStringLiteral("T_Flow"),
                                                        7, mdlDoc::kAuthPass, {}, {}, 0, error, say);
            testkit::Tell(QStringLiteral("RESULT ") + (passed ? QStringLiteral("passed") : error));
        }
        // A started program must not run on into the part that starts programs and judges the
        // rounds.
        return;
    }
    // Step 1 waits for 李四 (the leader of 张三's group) and 王五.
    exec(QStringLiteral("UPDATE OA_FlowStep SET AuthManList = '[本级领导],王五' WHERE StepNo = 1"));
    testkit::SecondProgram li(QStringLiteral("李四"), {mScratch->location(), sys.location()});
    testkit::SecondProgram wang(QStringLiteral("王五"), {mScratch->location(), sys.location()});
    ASSERT_TRUE(li.waitFor(QStringLiteral("READY"))) << li.output().toStdString();
    ASSERT_TRUE(wang.waitFor(QStringLiteral("READY"))) << wang.output().toStdString();
    const QString stale = QStringLiteral("记录的审批步骤刚被其他用户改变，请重新打开后再办理！");
    // Counts the advisory locks being waited for. The view covers the whole server, so the query
    // is limited to the current database to keep tests running elsewhere out of the count.
    const QString waiting = QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted"
                                           " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())");
    QStringList winners;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        // The record as never submitted, then submitted afresh.
        exec(QStringLiteral("DELETE FROM OA_AuthStep"));
        exec(QStringLiteral("DELETE FROM OA_FlowAuthList"));
        exec(QStringLiteral("UPDATE T_Flow SET FlowID = 0, AuthStepNo = NULL, AuthStatus = '未提交/未通过', NextAuthMan = NULL, "
                            "AuthEdManList = NULL WHERE ID = 7"));
        ASSERT_TRUE(act(QStringLiteral("张三"), {})) << error.toStdString();
        ASSERT_EQ(record("NextAuthMan"), QStringLiteral("李四,王五,"));
        {
            // This program takes the lock a step's writer takes first and holds it until both others wait for it.
            auto holder = testkit::ConnectAgain(db());
            ASSERT_TRUE(holder);
            Transaction hold(*holder);
            ASSERT_TRUE(hold.IsActive());
            // Called for the lock it takes, so the new ID is not used. The lock lasts until the
            // transaction ends at the close of this block, and that lets both programs go at once.
            mdlIndex::GetNewID(*holder, QStringLiteral("OA_AuthStep"));
            li.send(QStringLiteral("GO"));
            wang.send(QStringLiteral("GO"));
            QElapsedTimer clock;
            clock.start();
            // Waits until both programs are queued at the lock. The limit of 120000 ms turns a
            // program that never arrives into a failure instead of an endless loop.
            while (db().Scalar(waiting).toInt() < 2)
                ASSERT_LT(clock.elapsed(), 120000) << "the two programs never both waited for the step";
        }
        const auto first = li.waitFor(QStringLiteral("RESULT "));
        const auto second = wang.waitFor(QStringLiteral("RESULT "));
        ASSERT_TRUE(first && second) << li.output().toStdString() << wang.output().toStdString();
        // Either program may win, but two passes, two refusals or any other error text fail the
        // round.
        ASSERT_TRUE((*first == QLatin1String("passed") && *second == stale) || (*first == stale && *second == QLatin1String("passed")))
            << first->toStdString() << " / " << second->toStdString();
        const QString winner = *first == QLatin1String("passed") ? QStringLiteral("李四") : QStringLiteral("王五");
        winners << winner;
        // The loser wrote nothing: one history row of step 1, the winner's.
        EXPECT_EQ(history(), (QStringList{QStringLiteral("0:发起申请::提交::李四,王五,:"),
                                          QStringLiteral("1:部门审核:") + winner + QStringLiteral(":通过:同意:周八,王五,:审结")}));
        EXPECT_EQ(record("AuthStepNo"), QStringLiteral("1"));
        // A single name shows that the loser did not add himself to the list of those who have
        // acted.
        EXPECT_EQ(record("AuthEdManList"), winner + QLatin1Char(','));
    }
    li.send(QStringLiteral("END"));
    wang.send(QStringLiteral("END"));
    EXPECT_TRUE(li.finish() && wang.finish());
    // Who wins is left to chance and not checked; the list is printed so that a run shows how the
    // rounds went.
    std::cout << "first to pass, round by round: " << winners.join(QLatin1Char(' ')).toStdString() << '\n';
}

TEST_P(ApprovalFlow, ASubmissionNeedsAFlowTheMakerMayStartWithAnApproverAtItsFirstStep)
{
    // The flow may now be started by two others, so 张三 is stopped before the question of approvers
    // comes up.
    exec(QStringLiteral("UPDATE OA_FlowList SET UserListPerm = '李四,王五'"));
    EXPECT_FALSE(act(QStringLiteral("张三"), {}));
    EXPECT_EQ(error, QStringLiteral("用户张三无发起流程权限，请联系管理员开通"));
    exec(QStringLiteral("UPDATE OA_FlowList SET UserListPerm = '张三'"));
    // The first step names only the leaders of a group that has none.
    exec(QStringLiteral("UPDATE Sys_Users SET AuthGrade = 0"));
    EXPECT_FALSE(act(QStringLiteral("张三"), {}));
    EXPECT_EQ(error, QStringLiteral("流程的第一步没有审核人，不能提交！"));
    EXPECT_TRUE(history().isEmpty());
    exec(QStringLiteral("UPDATE OA_FlowStep SET AuthManList = '[本级领导],王五' WHERE StepNo = 1"));
    EXPECT_TRUE(act(QStringLiteral("张三"), {})) << error.toStdString();
    // One named approver is enough, even though the marker beside him still gives no name.
    EXPECT_TRUE(record("NextAuthMan").contains(QStringLiteral("王五,"))) << record("NextAuthMan").toStdString();
}

TEST_P(ApprovalFlow, AnOpinionOnAFinishedRecordLeavesItFinished)
{
    // With one step left, 李四's pass finishes the flow.
    exec(QStringLiteral("DELETE FROM OA_FlowStep WHERE StepNo > 1"));
    ASSERT_TRUE(act(QStringLiteral("张三"), {}));
    ASSERT_TRUE(act(QStringLiteral("李四"), mdlDoc::kAuthPass));
    // Both end dates are noted, the record's and the to-do row's, since an opinion could stamp
    // either of them anew.
    const QString ended = record("FlowEDate");
    const QString todoEnded = text(QStringLiteral("SELECT FlowEDate FROM OA_FlowAuthList WHERE ObjID = 7"));
    ASSERT_FALSE(ended.isEmpty());
    // 王五 is not an approver of this shortened flow, and the flow is over. An opinion is accepted
    // in spite of both.
    ASSERT_TRUE(act(QStringLiteral("王五"), QStringLiteral("已阅"), QStringLiteral("知悉")));
    EXPECT_EQ(record("AuthStatus"), QStringLiteral("办理审结"));
    EXPECT_EQ(record("AuthStepNo"), QStringLiteral("1"));
    EXPECT_EQ(record("FlowEDate"), ended);
    EXPECT_EQ(record("AuthNote"), QStringLiteral("知悉"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM OA_FlowAuthList WHERE ObjID = 7")), QStringLiteral("办理审结"));
    EXPECT_EQ(text(QStringLiteral("SELECT FlowEDate FROM OA_FlowAuthList WHERE ObjID = 7")), todoEnded);
    // The opinion is filed under the last step, number 1, and the list of next men keeps its
    // single comma, so nobody is asked again.
    EXPECT_EQ(history().last(), QStringLiteral("1:部门审核::已阅:知悉:,:"));
}

} // namespace

// A parameterised test does not run until it is instantiated. This line runs the tests above on
// each engine; the one with two programs skips itself where the engine is not PostgreSQL.
INSTANTIATE_ENGINES(ApprovalFlow);
