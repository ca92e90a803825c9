// The small record routines: field type classes, the detail text of a record, asset quantities,
// approver lists, project equipment and the flow-state checks.

#include "record_ops_fixture.h"

#include "grid/grid_layouts.h"
#include "platform/db/recordset.h"
#include "records/ops/detail_text.h"
#include "records/ops/equip_amount.h"
#include "records/ops/field_types.h"
#include "records/ops/flow_checks.h"

#include <gtest/gtest.h>

namespace {

// Calls small mdlDoc routines with fixed input and compares their results, messages and stored
// rows. The two plain tests work on values alone, while the RecordChecks cases run per engine and
// get their database from RecordOpsTest. Those cases insert rows with exec, pass data() to the
// routine and then look at its return value or read the row back. Grid layouts go in through
// sysExec instead and are cached, so the cache has to be emptied after a change.
TEST(FieldTypes, ClassesByAdoType)
{
    struct Case
    {
        int type;
        int kind;
    };
    // Kind 1 stands for the numeric ADO types, 2 for dates and times, 3 for boolean. Kind 0 takes
    // the rest, so text, GUID (72) and binary (205) share it.
    const Case cases[] = {{2, 1},   {3, 1},   {5, 1},   {6, 1},   {14, 1},  {20, 1},  {131, 1}, {7, 2},  {133, 2},
                          {134, 2}, {135, 2}, {11, 3},  {8, 0},   {129, 0}, {130, 0}, {200, 0}, {201, 0}, {202, 0},
                          {203, 0}, {72, 0},  {205, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(mdlDoc::GetOrderKind(c.type), c.kind);
        EXPECT_EQ(mdlDoc::IsOrderKind1(c.type), c.kind == 1);
        EXPECT_EQ(mdlDoc::IsOrderKind2(c.type), c.kind == 2);
    }
    EXPECT_FALSE(mdlDoc::StrToBool(QString()));
    // Both -1, the way VB stores True, and 1 count as true. The word is matched without regard to
    // case, and 是 is not taken as a yes.
    EXPECT_TRUE(mdlDoc::StrToBool(QStringLiteral("-1")));
    EXPECT_TRUE(mdlDoc::StrToBool(QStringLiteral("1")));
    EXPECT_FALSE(mdlDoc::StrToBool(QStringLiteral("0")));
    EXPECT_TRUE(mdlDoc::StrToBool(QStringLiteral("tRUE")));
    EXPECT_FALSE(mdlDoc::StrToBool(QStringLiteral("False")));
    EXPECT_FALSE(mdlDoc::StrToBool(QStringLiteral("是")));
}

// Names from the second list are appended unless the first list has them, ignoring case. With
// 张三,Admin and 张,admin,王五,王五 the name admin is dropped, 张 is added, and 王五 goes in twice because
// the added names are not compared with each other.
TEST(ApproverLists, MergeAndRightCompareWholeNames)
{
    EXPECT_EQ(mdlDoc::MergeStrList(QString(), QStringLiteral("张三,李四")), QStringLiteral("张三,李四"));
    EXPECT_EQ(mdlDoc::MergeStrList(QStringLiteral("张三"), QString()), QStringLiteral("张三"));
    // "张" is part of "张三" but not the same name.
    EXPECT_EQ(mdlDoc::MergeStrList(QStringLiteral("张三,Admin"), QStringLiteral("张,admin,王五,王五")),
              QStringLiteral("张三,Admin,张,王五,王五"));
    // The user name is a global that other code reads, so it is put back at the end. EXPECT does
    // not leave the function when it fails, so that last line is still reached.
    const QString saved = gstrUserName;
    gstrUserName = QStringLiteral("Ann");
    QString message;
    // An empty approver list lets the user through. Ann matches ann but not Anna, which merely
    // starts with the same letters.
    EXPECT_TRUE(mdlDoc::CheckFlowAuthRight(QString(), message));
    EXPECT_TRUE(mdlDoc::CheckFlowAuthRight(QStringLiteral("Bob,ann"), message));
    EXPECT_FALSE(mdlDoc::CheckFlowAuthRight(QStringLiteral("Anna,Bob"), message));
    EXPECT_EQ(message, QStringLiteral("Ann无审批该流程权限,请联系管理员开通此审批流程权限！"));
    gstrUserName = saved;
}

class RecordChecks : public RecordOpsTest
{
};

TEST_P(RecordChecks, AssetQuantitiesFromTheirMovements)
{
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, AmountDJ, Price) VALUES (1, 'E1', '钻床', 20, 5), (2, 'E2', '车床', 4, 2)"));
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ZCIOType, CWCode, AmountEx) VALUES "
                        "(1, 1, '入库', 'K1', 8), (2, 1, '入库', '', 2), (3, 1, '出库', '', 3), (4, 1, '直接领用', '', 2)"));
    exec(QStringLiteral("INSERT INTO Equip_ZCCZ (ID, ObjID, AmountEx) VALUES (10, 1, 1)"));
    exec(QStringLiteral("INSERT INTO Equip_ZCBG (ID, ObjID, AmountEx) VALUES (11, 1, 2)"));
    const mdlDoc::EquipAmounts a = mdlDoc::CalcEquipSBAmount(data(), 1, 0, 0);
    EXPECT_DOUBLE_EQ(a.AmountIn, 12);
    // 3 from the 出库 row plus 2 from the 直接领用 row.
    EXPECT_DOUBLE_EQ(a.AmountOut, 5);
    EXPECT_DOUBLE_EQ(a.AmountKC, 3);
    const auto rs = data().OpenRecordset(QStringLiteral("SELECT * FROM EquipMent WHERE ID = 1"));
    rs->MoveFirst();
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("AmountIn")), 12);
    // 8 is the amount of the one 入库 row that has a CWCode; the 入库 row with 2 has none.
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("AmountInReal")), 8);
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("AmountKC")), 3);
    // 17 agrees with the registered 20 less the 1 in Equip_ZCCZ and the 2 in Equip_ZCBG. SumP
    // follows as 17 × 5 = 85.
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("Amount")), 17);
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("SumP")), 85);
    // Leaving the disposal row out for its own grid kind writes nothing.
    const mdlDoc::EquipAmounts test = mdlDoc::CalcEquipSBAmount(data(), 1, 5105, 10);
    // 5105 and 10 pick out the Equip_ZCCZ row with ID 10, so its 1 is missing here while the 2
    // from Equip_ZCBG still counts.
    EXPECT_DOUBLE_EQ(test.AmountCZ, 0);
    EXPECT_DOUBLE_EQ(test.AmountBG, 2);
    EXPECT_DOUBLE_EQ(test.AmountKC, 3);
    EXPECT_DOUBLE_EQ(data().Scalar(QStringLiteral("SELECT AmountCZ FROM EquipMent WHERE ID = 1")).toDouble(), 1);
    // An asset without movements keeps its registered quantity.
    mdlDoc::CalcEquipSBAmount(data(), 2, 0, 0);
    // Registered 4 at a price of 2 gives 8.
    EXPECT_DOUBLE_EQ(data().Scalar(QStringLiteral("SELECT SumP FROM EquipMent WHERE ID = 2")).toDouble(), 8);
}

TEST_P(RecordChecks, ProjectEquipmentAndFlowState)
{
    EXPECT_EQ(mdlDoc::GetProjSBIndex(data(), QStringLiteral("一号工地")), QString());
    // Row 3 is an 入库 row of the same project, so asset 5 has to stay out of the list.
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ZCIOType, ProjName, AmountEx) VALUES "
                        "(1, 4, '出库', '一号工地', 1), (2, 9, '出库', '一号工地', 1), (3, 5, '入库', '一号工地', 1)"));
    EXPECT_EQ(mdlDoc::GetProjSBIndex(data(), QStringLiteral("一号工地")), QStringLiteral("4,9"));
    QString message;
    // The result is true with no approval row and with a row at step 1. From step 2 it turns false
    // and message is filled.
    EXPECT_TRUE(mdlDoc::IsFlowAuthDone(data(), 3, 6022, message));
    exec(QStringLiteral("INSERT INTO OA_FlowAuthList (ID, DBID, ObjID, AuthStepNo) VALUES (1, 6022, 3, '1')"));
    EXPECT_TRUE(mdlDoc::IsFlowAuthDone(data(), 3, 6022, message));
    exec(QStringLiteral("UPDATE OA_FlowAuthList SET AuthStepNo = '2'"));
    EXPECT_FALSE(mdlDoc::IsFlowAuthDone(data(), 3, 6022, message));
    EXPECT_EQ(message, QStringLiteral("当前单据已经通过流程审核，除非下一流程有不通过才能重新发起申请，所有审核流程重新开始！"));
    // The statement is compared as text and not run, so spacing and keyword case matter too.
    EXPECT_EQ(mdlDoc::SelectDupRowsSql(QStringLiteral("BarCode"), QStringLiteral("Pub_CJB")),
              QStringLiteral("SELECT * FROM Pub_CJB WHERE BarCode IN (SELECT BarCode FROM Pub_CJB GROUP BY BarCode HAVING COUNT(*) > 1)"));
}

TEST_P(RecordChecks, DetailTextSplitsAfterNineteenColumns)
{
    const int kind = 9901;
    QStringList select;
    for (int i = 1; i <= 25; ++i) {
        const QString key = QStringLiteral("F%1").arg(i);
        sysExec(QStringLiteral("INSERT INTO GridDisp (GridType, Key, Caption, OrderNo, IsHidden) VALUES (?, ?, ?, ?, 0)"),
                {kind, key, QStringLiteral("列%1").arg(i), i});
        // F5 is NULL on purpose: its line must still appear, with the caption and nothing after
        // the colon.
        select << (i == 5 ? QStringLiteral("NULL AS %1").arg(key) : QStringLiteral("'v%1' AS %2").arg(i).arg(key));
    }
    select << QStringLiteral("'g' AS GroupName");
    const auto rs = data().OpenRecordset(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")));
    ASSERT_TRUE(rs);
    rs->MoveFirst();
    auto lines = [&]() {
        // The layout is cached by grid kind. Without this the later calls would still see the keys
        // from before the UPDATE statements.
        mdlGridEx::gcolGridDisp().clear();
        mdlDoc::DetailText text;
        EXPECT_TRUE(mdlDoc::FillDetailInfo(rs.get(), kind, text));
        return std::make_pair(text.First.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                              text.Second.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    };
    const auto [first, second] = lines();
    EXPECT_EQ(first.size(), 19);
    EXPECT_EQ(second.size(), 5); // 20 to 24; the last is not shown
    EXPECT_EQ(second.last(), QStringLiteral("列24: v24"));
    EXPECT_TRUE(first.contains(QStringLiteral("列5: ")));
    // Only the lower-case spelling "groupname" is left out.
    sysExec(QStringLiteral("UPDATE GridDisp SET Key = 'groupname' WHERE GridType = ? AND OrderNo = 3"), {kind});
    // The dropped column leaves a gap: 19 − 1 = 18, and column 20 does not move up from the second
    // text.
    EXPECT_EQ(lines().first.size(), 18);
    sysExec(QStringLiteral("UPDATE GridDisp SET Key = 'GroupName' WHERE GridType = ? AND OrderNo = 3"), {kind});
    EXPECT_TRUE(lines().first.contains(QStringLiteral("列3: g")));
}

INSTANTIATE_ENGINES(RecordChecks);

} // namespace
