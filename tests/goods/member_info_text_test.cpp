// The member line of a member bill.
#include "goods_fixture.h"

#include "bills/model/cls_order.h"
#include "goods/member_info_text.h"

namespace {

using MemberInfoText = GoodsTest;

TEST_P(MemberInfoText, OnlyMemberBillsGetTheLine)
{
    auto rs = db().OpenRecordset(QStringLiteral("SELECT 'VIP' AS MemGrade, 100 AS TotalJE, NULL AS TotalJF"));
    ASSERT_TRUE(rs);
    clsOrder header;
    header.Customer = QStringLiteral("张三");
    header.MemGrade = QStringLiteral("旧");
    // 45 and 48 lie just outside the member types 46 and 47. They give no text and leave MemGrade
    // alone.
    for (int type : {45, 48}) {
        header.SetOrderType(type);
        EXPECT_EQ(mdlSystem::GetMemInfoText(header, *rs), QString());
        EXPECT_EQ(header.MemGrade, QStringLiteral("旧"));
    }
    header.SetOrderType(46);
    // The null TotalJF leaves nothing after its label.
    EXPECT_EQ(mdlSystem::GetMemInfoText(header, *rs), QStringLiteral("客户：张三 等级:VIP 可用金额:100 可用积分:"));
    EXPECT_EQ(header.MemGrade, QStringLiteral("VIP"));
    auto bare = db().OpenRecordset(QStringLiteral("SELECT 1 AS TotalJE"));
    header.SetOrderType(47);
    // Type 47 does read the recordset, so the missing MemGrade and TotalJF columns raise an error
    // instead of giving blanks.
    EXPECT_THROW(mdlSystem::GetMemInfoText(header, *bare), VbError);
}

INSTANTIATE_ENGINES(MemberInfoText);

} // namespace
