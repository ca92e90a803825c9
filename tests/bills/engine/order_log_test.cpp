/*
 * Checks that a log row is stored only while glngAutoLog is on, and what it then holds. A clsOrder
 * and a plain struct with the same two fields go through the same AddLogInfo call, and the fixture
 * reads Sys_Log back as joined text so that whole rows can be compared. The table is read once
 * with the switch at 0 and once with it at 1, in that order, so a row stored too early would show
 * up in both checks.
 */
#include "bills/engine/bills_fixture.h"

#include "bills/model/cls_order.h"
#include "bills/engine/order_log.h"

namespace {

// Another kind of record with a number and a caption, as the hospitality bill is.
struct RoomBill
{
    // These two fields are all that AddLogInfo can take from a record of this type.
    QString Code;
    QString OrderCaption;
};

class OrderLog : public BillsTest
{
protected:
    // Every log row as "BillCode|Operation|Action|LoginUserName|FlagO", oldest first.
    QStringList rows()
    {
        QStringList out;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log ORDER BY ID"));
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << QStringList{rs->Text(QStringLiteral("BillCode")), rs->Text(QStringLiteral("Operation")),
                               rs->Text(QStringLiteral("Action")), rs->Text(QStringLiteral("LoginUserName")),
                               rs->Text(QStringLiteral("FlagO"))}
                       .join(QLatin1Char('|'));
        return out;
    }
};

TEST_P(OrderLog, RowCarriesNumberAndCaptionOnlyWhileAutoLogIsOn)
{
    clsOrder order;
    order.SetOrderType(31);
    order.Code = QStringLiteral("CGSH01");
    order.OrderCaption = QStringLiteral("采购收货单");
    const RoomBill room{QStringLiteral("KF01"), QStringLiteral("客房单")};

    // With the switch off the call returns false, which here means not logged and is no error.
    glngAutoLog = 0;
    EXPECT_FALSE(mdlJxc::AddLogInfo(order, QStringLiteral("增加操作")));
    EXPECT_FALSE(mdlJxc::AddLogInfo(room, QStringLiteral("修改操作")));
    EXPECT_TRUE(rows().isEmpty());

    glngAutoLog = 1;
    EXPECT_TRUE(mdlJxc::AddLogInfo(order, QStringLiteral("增加操作")));
    EXPECT_TRUE(mdlJxc::AddLogInfo(room, QStringLiteral("修改房价:原房价(100) 新房价(120)")));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("CGSH01|采购收货单|增加操作|Admin|1"),
                                   QStringLiteral("KF01|客房单|修改房价:原房价(100) 新房价(120)|Admin|1")}));
    EXPECT_EQ(order.Code, QStringLiteral("CGSH01")); // handed back unchanged
}

INSTANTIATE_ENGINES(OrderLog);

} // namespace
