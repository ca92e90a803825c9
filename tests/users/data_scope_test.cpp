// Data scopes: group rights as SQL conditions, the department fallback, the own-bills filter and
// the list of warehouses a user may see.
#include "rights_fixture.h"

#include "users/data_scope.h"
#include "users/user_rights.h"

#include <vector>

namespace {

// The condition as "<text> [values]", e.g. " and ID IN (?,?,?) [1,3,0]"; "" for no condition.
QString shown(const SqlCondition &c)
{
    if (c.IsEmpty() && c.Values.isEmpty())
        return {};
    QStringList values;
    for (const QVariant &v : c.Values)
        values << v.toString();
    return c.Text + QStringLiteral(" [") + values.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString scope(const char *table, const char *field, int offset = 0, int withParents = 0)
{
    return shown(mdlSystem::GetDataScope(QString::fromLatin1(table), QString::fromLatin1(field), offset, withParents));
}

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
        {"JXC_CK", "ID", 0, QStringLiteral(" and ID IN (?,?,?) [1,3,0]")},
        {"jxc_ck", "CKID", 0, QStringLiteral(" and CKID IN (?,?,?) [1,3,0]")},
        {"Pub_CusGroup", "GroupID", 0, QString()},      // a row that lists nothing: no limit
        {"Pub_Vender", "GroupID", 0, QString()},        // an empty row
        {"Pub_CJB", "GroupID", 0, QString()},           // no row
        {"Pub_CJB", "GroupID", 20, QStringLiteral(" and GroupID IN (?,?) [9,0]")}, // the caller's offset
        {"Sys_Log", "ID", 0, QString()},                // not a grouped table
        {"HTB", "GroupID", 0, QStringLiteral(" and GroupID IN (?,?) [5,0]")}, // only whole numbers pass
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scope(c.table, c.field, c.offset), c.condition) << c.table << " " << c.offset;
    }
}

TEST_P(DataScope, DepartmentLimitsUsersWithoutTheRight)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_UGroup")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES"
                                            " (1, 0, '总部'), (4, 1, '销售部'), (7, 4, '销售一组')")));
    gstrUserDept = QStringLiteral("销售一组");

    // with operation 5 of 1811 (or no entry for it): no limit
    EXPECT_EQ(scope("Sys_UGroup", "DeptID"), QString());
    putPerm(1811, QStringLiteral("AAAAAAAXAA"));
    EXPECT_EQ(scope("Sys_UGroup", "DeptID"), QString());

    putPerm(1811, QStringLiteral("AAAAXAAXAA"));
    EXPECT_EQ(scope("Sys_UGroup", "DeptID"),
              QStringLiteral(" and DeptID IN (?,?) [7,0]"));
    EXPECT_EQ(scope("sys_ugroup", "DeptID", 0, 1),
              QStringLiteral(" and DeptID IN (?,?,?,?) [4,1,7,0]"));
    // other grouped tables are not limited by the department
    EXPECT_EQ(scope("Equipment", "GroupID"), QString());

    // stored group rights come first
    grant(30, 150014, QStringLiteral("|4|"));
    EXPECT_EQ(scope("Sys_UGroup", "DeptID", 0, 1),
              QStringLiteral(" and DeptID IN (?,?) [4,0]"));

    // an unknown department gives no limit
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
    gstrUserDept = QStringLiteral("无此部门");
    EXPECT_EQ(scope("Sys_UGroup", "DeptID"), QString());
}

TEST_P(DataScope, OwnBillsWithoutTheAuditRight)
{
    EXPECT_EQ(shown(mdlSystem::GetBillManFilter(1084)), QString()); // no entry: allowed
    putPerm(1084, QStringLiteral("AAAAAAAXAA"));
    EXPECT_EQ(shown(mdlSystem::GetBillManFilter(1084)), QString());
    putPerm(1084, QStringLiteral("AAAAXAAXAA"));
    const SqlCondition filter = mdlSystem::GetBillManFilter(1084);
    EXPECT_EQ(shown(filter), QStringLiteral(" and billman = ? [O'Brien]")); // the name is bound

    // the filter finds exactly his bills
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE BillsProbe (ID INTEGER PRIMARY KEY, billman VARCHAR(50))")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO BillsProbe (ID, billman) VALUES (1, ?), (2, 'Admin')"), {gstrUserName}));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM BillsProbe WHERE 1=1") + filter.Text, filter.Values).toInt(), 1);
}

// The bound scope still filters, and a right that holds SQL text cannot widen it.
TEST_P(DataScope, ScopeFiltersRowsWhateverTheRightHolds)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE GroupsProbe (ID INTEGER PRIMARY KEY, GroupID INTEGER)")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO GroupsProbe (ID, GroupID) VALUES (1, 1), (2, 3), (3, 5), (4, 0)")));
    struct Case
    {
        QString rights;
        int rows; // rows of GroupsProbe the scope lets through
    };
    const std::vector<Case> cases{
        {QStringLiteral("|1|3|"), 3},               // groups 1 and 3, and the rows without a group
        {QStringLiteral("|5) OR (1=1|"), 1},        // not a whole number: allows only group 0
        {QStringLiteral("|3|1') OR ('1'='1|"), 2},  // the whole number stays, the rest goes
        {QStringLiteral("|x|"), 1},                 // nothing but text: only group 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights.toStdString());
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
        grant(30, 102014, c.rights);
        const SqlCondition scope = mdlSystem::GetDataScope(QStringLiteral("JXC_CK"), QStringLiteral("GroupID"));
        ASSERT_FALSE(scope.IsEmpty());
        EXPECT_FALSE(scope.Text.contains(QLatin1Char('\'')));
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM GroupsProbe WHERE 1=1") + scope.Text, scope.Values).toInt(), c.rows);
    }
    // a column that is no name is refused before anything runs
    EXPECT_THROW(mdlSystem::GetDataScope(QStringLiteral("JXC_CK"), QStringLiteral("GroupID) OR (1=1")), VbError);
}

TEST_P(DataScope, WarehouseListFollowsTheRightsInOrder)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES"
                                            " (1, '总仓', 3), (2, '门店', 1), (3, 'O''Hara仓', 2)")));
    struct Case
    {
        QString rights; // "" for no row
        QStringList list;
    };
    const std::vector<Case> cases{
        {QString(), {}},                                                          // no row: every warehouse
        {QStringLiteral("|"), {}},                                                // nothing ticked: every warehouse
        {QStringLiteral("|1|3|"), {QStringLiteral("O'Hara仓"), QStringLiteral("总仓")}}, // OrderNo order
        {QStringLiteral("|2|"), {QStringLiteral("门店")}},
        {QStringLiteral("|8|9|"), {QString()}}, // only missing warehouses: one empty name, none match
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
        if (!c.rights.isEmpty())
            grant(30, 102014, c.rights);
        gstrUserCKList = QStringList{QStringLiteral("stale")};
        mdlSystem::InitUserCKList();
        EXPECT_EQ(gstrUserCKList, c.list) << c.rights.toStdString();
    }

    // rebuilt with the rights at every load
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Permission WHERE UserID = 30")));
    grant(30, 102014, QStringLiteral("|1|3|"));
    mdlSystem::InitUserPerm();
    EXPECT_EQ(gstrUserCKList, (QStringList{QStringLiteral("O'Hara仓"), QStringLiteral("总仓")}));

    gDbData.reset();
    EXPECT_THROW(mdlSystem::InitUserCKList(), VbError);
}

INSTANTIATE_ENGINES(DataScope);

} // namespace
