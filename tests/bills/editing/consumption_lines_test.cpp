// Returning and giving away consumption lines: the refusals, the negative twin of a return and a
// gift that stays a stored line for the next store.

#include "bills/editing/consumption_lines.h"
#include "bills/editing/hotel_bills.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

namespace {

// Both prices are set to the same value, so a line starts with no price difference. Each test then
// changes just the fields its case depends on.
clsMtl line(double amount, double price)
{
    clsMtl l;
    l.Code = QStringLiteral("G1");
    l.name = QStringLiteral("啤酒");
    l.SetAmount(amount);
    l.SetOriginPrice(price);
    l.SetCJPrice(price);
    return l;
}

TEST(ConsumptionReturn, MarksTheLineAndAddsItsNegativeTwinOnce)
{
    clsMtl l = line(3, 10);
    l.MtlType = 1;
    // The check has to come before ReturnLine, which marks l in place; after that the same check
    // refuses.
    ASSERT_TRUE(mdlConsumption::CheckReturn(l, QStringLiteral("101")).Allowed());
    const clsMtl twin = mdlConsumption::ReturnLine(l, 0);
    EXPECT_EQ(l.Remark, QStringLiteral("已退单"));
    EXPECT_EQ(l.TDFlag, 1);
    EXPECT_EQ(l.StopJS, 1);
    EXPECT_DOUBLE_EQ(twin.Amount(), -3);
    EXPECT_EQ(twin.Remark, QStringLiteral("退单"));
    EXPECT_EQ(twin.TDFlag, 1);
    EXPECT_EQ(twin.StopJS, 1);
    EXPECT_FALSE(twin.IsSaved);
    EXPECT_DOUBLE_EQ(twin.Agio(), 1);
    // The twin keeps the price and negates the amount, so 3 at 10 gives 30, the twin gives -30 and
    // the pair adds up to nothing.
    EXPECT_DOUBLE_EQ(l.SumP() + twin.SumP(), 0);

    const QString again = QStringLiteral("消费退单不能重复退单！");
    // Both halves of the pair carry the return mark, so neither can be returned again and the
    // amount cannot be reversed twice.
    EXPECT_EQ(mdlConsumption::CheckReturn(l, QStringLiteral("101")).Refusal, again);
    EXPECT_EQ(mdlConsumption::CheckReturn(twin, QStringLiteral("101")).Refusal, again);
    EXPECT_EQ(mdlConsumption::CheckGift(twin, QStringLiteral("101")).Refusal, QStringLiteral("消费退单不能再赠单！"));
}

TEST(ConsumptionReturn, RoomLinesOfTheOwnRoomStayAndOthersAskWhy)
{
    clsMtl room = line(1, 268);
    room.IsRoom = 1;
    room.Code = QStringLiteral("101");
    EXPECT_EQ(mdlConsumption::CheckReturn(room, QStringLiteral("101")).Refusal, QStringLiteral("已经开单的房间不能删除也不能退单！"));
    EXPECT_EQ(mdlConsumption::CheckGift(room, QStringLiteral("101")).Refusal, QStringLiteral("已经开单的房间不能删除也不能赠单！"));
    // The same line passes once the own room is 102, because its code 101 no longer matches. The
    // check then also supplies the prompt and a default reason, which differs between return and
    // gift.
    const mdlConsumption::LineCheck other = mdlConsumption::CheckReturn(room, QStringLiteral("102"));
    EXPECT_TRUE(other.Allowed());
    EXPECT_EQ(other.ReasonPrompt, QStringLiteral("请输入退房原因！"));
    EXPECT_EQ(other.ReasonDefault, QStringLiteral("更换房间"));
    EXPECT_EQ(mdlConsumption::CheckGift(room, QStringLiteral("102")).ReasonDefault, QStringLiteral("更换"));
    mdlConsumption::StopForReason(room, other.ReasonDefault);
    // ReturnLine runs after the reason is recorded, and its remark is the one left on the line.
    mdlConsumption::ReturnLine(room, 0.9);
    EXPECT_EQ(room.StopJS, 1);
    EXPECT_EQ(room.Remark, QStringLiteral("已退单"));
}

// At the front desk the own room is the seat's, whatever the header holds; elsewhere the header's.
TEST(ConsumptionReturn, TheOwnRoomIsTheDesksSeat)
{
    const QString v01 = QStringLiteral("V01");
    const QString lower = QStringLiteral("v01");
    // A null seat means the header decides. A seat wins even over header X1, lower-case v01 still
    // matches V01, and with neither the own code is empty and matches no room line.
    const struct {
        const QString *seat;
        const char *header;
        bool refused;
    } cases[] = {
        {&v01, "", true}, {&v01, "X1", true}, {nullptr, "V01", true}, {&lower, "", true}, {nullptr, "", false},
    };
    clsMtl room = line(1, 120);
    room.IsRoom = 1;
    room.Code = v01;
    for (const auto &c : cases) {
        const QString own = mdlConsumption::OwnRoomCode(c.seat, QString::fromUtf8(c.header));
        SCOPED_TRACE(own.toStdString());
        EXPECT_EQ(!mdlConsumption::CheckReturn(room, own).Allowed(), c.refused);
        EXPECT_EQ(!mdlConsumption::CheckGift(room, own).Allowed(), c.refused);
    }
    EXPECT_EQ(mdlConsumption::CheckReturn(room, mdlConsumption::OwnRoomCode(&v01, QString())).Refusal,
              QStringLiteral("已经开单的房间不能删除也不能退单！"));
}

// The gift test saves through a real database, so it runs per engine; the return tests above work
// on lines in memory alone.
class ConsumptionGift : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
};

TEST_P(ConsumptionGift, AGiftedStoredLineIsFreeAndStaysPrinted)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code) VALUES (1, 'B1', 'V01')")));
    auto gifted = std::make_shared<clsMtl>(line(1, 50));
    // The line poses as already stored, though no row 4 is inserted here; the PrintFlag query
    // below relies on SaveXFMX writing it.
    gifted->ID = 4;
    gifted->IsSaved = true;
    mdlConsumption::GiftLine(*gifted);
    EXPECT_DOUBLE_EQ(gifted->CJPrice(), 0);
    EXPECT_DOUBLE_EQ(gifted->SumP(), 0);
    EXPECT_EQ(gifted->Remark, QStringLiteral("赠"));
    EXPECT_TRUE(gifted->IsSaved);

    clsHotel room;
    room.BillCode = QStringLiteral("B1");
    MtlLines lines{gifted};
    // An empty result means the save succeeded.
    EXPECT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room), QString());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT PrintFlag FROM Hotel_XFMX WHERE ID = 4")).toInt(), 1);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalPrice FROM Hotel_BKKD WHERE BillCode = 'B1'")).toDouble(), 0);
}

INSTANTIATE_ENGINES(ConsumptionGift);

} // namespace
