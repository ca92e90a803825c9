// Data scopes: group rights as SQL conditions, the department fallback, the own-bills filter and
// the list of warehouses a user may see.
#include "rights_fixture.h"

#include "users/data_scope.h"
#include "users/user_rights.h"

#include <vector>

namespace {

class DataScope : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(30, QStringLiteral("O'Brien"));
        glngUserID = 30;
        gstrUserName = QStringLiteral("O'Brien");
        glngPermUserID = 30;
        gdicUserPerm.Clear();
    }
    void putPerm(int msgID, const QString &perm)
    {
        clsPerm p;
        p.UserID = 30;
        p.MsgID = msgID;
        p.PermString = perm;
        gdicUserPerm.Set(p.Key(), p);
    }
};

TEST_P(DataScope, GroupRightsBecomeConditions)
{
    grant(30, 102014, QStringLiteral("|1|3|"));
    grant(30, 120014, QStringLiteral("|"));
    grant(30, 110014, QString());
    grant(30, 105020, QStringLiteral("|9|"));
    grant(30, 140014, QStringLiteral("|5|1); DELETE FROM Sys_Users; --|"));

    struct Case
    {
        const char *table;
        const char *field;
        int offset;
        QString condition;
    };
    const std::vector<Case> cases{
        {"JXC_CK", "ID", 0, QStringLiteral("ID In (1,3,0)")},
        {"jxc_ck", "CKID", 0, QStringLiteral("CKID In (1,3,0)")},
        {"Pub_CusGroup", "GroupID", 0, QString()},      // a row that lists nothing: no limit
        {"Pub_Vender", "GroupID", 0, QString()},        // an empty row
        {"Pub_CJB", "GroupID", 0, QString()},           // no row
        {"Pub_CJB", "GroupID", 20, QStringLiteral("GroupID In (9,0)")}, // the caller's offset
        {"Sys_Log", "ID", 0, QString()},                // not a grouped table
        {"HTB", "GroupID", 0, QStringLiteral("GroupID In (5,0)")},      // only whole numbers pass
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mdlSystem::GetDataScopeFilter(QString::fromLatin1(c.table), QString::fromLatin1(c.field), c.offset, 0),
                  c.condition)
            << c.table << " " << c.offset;
    }
}

TEST_P(DataScope, DepartmentLimitsUsersWithoutTheRight)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES"
                                            " (1, 0, '总部'), (4, 1, '销售部'), (7, 4, '销售一组')")));
    gstrUserDept = QStringLiteral("销售一组");

    // with operation 5 of 1811 (or no entry for it): no limit
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("Sys_UGroup"), QStringLiteral("DeptID"), 0, 0), QString());
    putPerm(1811, QStringLiteral("AAAAAAAXAA"));
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("Sys_UGroup"), QStringLiteral("DeptID"), 0, 0), QString());

    putPerm(1811, QStringLiteral("AAAAXAAXAA"));
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("Sys_UGroup"), QStringLiteral("DeptID"), 0, 0),
              QStringLiteral("DeptID In (7,0)"));
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("sys_ugroup"), QStringLiteral("DeptID"), 0, 1),
              QStringLiteral("DeptID In (4,1,7,0)"));
    // other grouped tables are not limited by the department
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("Equipment"), QStringLiteral("GroupID"), 0, 0), QString());

    // stored group rights come first
    grant(30, 150014, QStringLiteral("|4|"));
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("Sys_UGroup"), QStringLiteral("DeptID"), 0, 1),
              QStringLiteral("DeptID In (4,0)"));

    // an unknown department gives no limit
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
    gstrUserDept = QStringLiteral("无此部门");
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("Sys_UGroup"), QStringLiteral("DeptID"), 0, 0), QString());
}

TEST_P(DataScope, OwnBillsWithoutTheAuditRight)
{
    EXPECT_EQ(mdlSystem::GetBillManFilter(1084), QString()); // no entry: allowed
    putPerm(1084, QStringLiteral("AAAAAAAXAA"));
    EXPECT_EQ(mdlSystem::GetBillManFilter(1084), QString());
    putPerm(1084, QStringLiteral("AAAAXAAXAA"));
    const QString filter = mdlSystem::GetBillManFilter(1084);
    EXPECT_EQ(filter, QStringLiteral("billman = 'O''Brien'"));

    // the filter finds exactly his bills
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE BillsProbe (ID INTEGER PRIMARY KEY, billman VARCHAR(50))")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO BillsProbe (ID, billman) VALUES (1, ?), (2, 'Admin')"), {gstrUserName}));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM BillsProbe WHERE ") + filter).toInt(), 1);
}

TEST_P(DataScope, WarehouseListFollowsTheRightsInOrder)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES"
                                            " (1, '总仓', 3), (2, '门店', 1), (3, 'O''Hara仓', 2)")));
    struct Case
    {
        QString rights; // "" for no row
        QString list;
    };
    const std::vector<Case> cases{
        {QString(), QString()},                                  // no row: every warehouse
        {QStringLiteral("|"), QString()},                        // nothing ticked: every warehouse
        {QStringLiteral("|1|3|"), QStringLiteral("'O''Hara仓','总仓'")}, // OrderNo order, quoted
        {QStringLiteral("|2|"), QStringLiteral("'门店'")},
        {QStringLiteral("|8|9|"), QStringLiteral("''")},         // only missing warehouses: none
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
        if (!c.rights.isEmpty())
            grant(30, 102014, c.rights);
        gstrUserCKList = QStringLiteral("stale");
        mdlSystem::InitUserCKList();
        EXPECT_EQ(gstrUserCKList, c.list) << c.rights.toStdString();
        // the list is usable as it stands
        if (!c.list.isEmpty())
            EXPECT_TRUE(db().OpenRecordset(QStringLiteral("SELECT * FROM JXC_CK WHERE Name In (") + c.list + QLatin1Char(')')));
    }

    // rebuilt with the rights at every load
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
    grant(30, 102014, QStringLiteral("|1|3|"));
    mdlSystem::InitUserPerm();
    EXPECT_EQ(gstrUserCKList, QStringLiteral("'O''Hara仓','总仓'"));
    EXPECT_EQ(mdlSystem::GetDataScopeFilter(QStringLiteral("JXC_CK"), QStringLiteral("ID"), 0, 0), QStringLiteral("ID In (1,3,0)"));

    gDbData.reset();
    EXPECT_THROW(mdlSystem::InitUserCKList(), VbError);
}

INSTANTIATE_ENGINES(DataScope);

} // namespace
