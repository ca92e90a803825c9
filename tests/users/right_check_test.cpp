// The right check against the rights table, its refusal messages, and the lookups that read the
// account set: the key holder, another user's right, stored and group-rights strings, base ids.
#include "rights_fixture.h"

#include "platform/ui/dialogs.h"
#include "users/cls_prop.h"
#include "users/right_check.h"

#include <vector>

namespace {

const QString kHint = QStringLiteral("您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");

// The rights table and the user it belongs to, put back afterwards; dialogs by script.
class RightCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPerms = gdicUserPerm;
        savedHolder = glngPermUserID;
        savedName = gstrUserName;
        savedSoft = glngSoftID;
        gdicUserPerm.Clear();
        glngPermUserID = 5;
        gstrUserName = QStringLiteral("张三");
        glngSoftID = 14;
    }
    void TearDown() override
    {
        gdicUserPerm = savedPerms;
        glngPermUserID = savedHolder;
        gstrUserName = savedName;
        glngSoftID = savedSoft;
    }
    static void put(int holder, int msgID, const QString &perm)
    {
        clsPerm p;
        p.UserID = holder;
        p.MsgID = msgID;
        p.PermString = perm;
        gdicUserPerm.Set(p.Key(), p);
    }

    ui::ScriptedDialogs dialogs;

private:
    vb::OrderedDict<clsPerm> savedPerms;
    int savedHolder = 0;
    QString savedName;
    int savedSoft = 0;
};

TEST_F(RightCheck, CommandsWithoutEntryAreAllowed)
{
    for (int oper = 1; oper <= 10; ++oper)
        EXPECT_FALSE(mdlSystem::IsOperDenied(1084, oper)) << oper;
    // an entry of another holder does not count
    put(1, 1084, QStringLiteral("XXXXXXXXXX"));
    EXPECT_FALSE(mdlSystem::IsOperDenied(1084, 1));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RightCheck, EntryDecidesEachOperation)
{
    put(5, 1084, QStringLiteral("AXAXAXAXXX"));
    put(5, 1085, QStringLiteral("AAAAAAAAA"));
    for (int oper = 1; oper <= 10; ++oper) {
        const bool allowed = oper == 1 || oper == 3 || oper == 5 || oper == 7;
        EXPECT_EQ(mdlSystem::IsOperDenied(1084, oper), !allowed) << oper;
    }
    EXPECT_FALSE(mdlSystem::IsOperDenied(1085, 9));
    EXPECT_TRUE(mdlSystem::IsOperDenied(1085, 10)); // past the end of nine letters
}

TEST_F(RightCheck, RefusalShowsTheMessageOnce)
{
    put(5, 1084, QStringLiteral("AXXXXXXXXX"));
    EXPECT_FALSE(mdlSystem::IsOperDeniedMsg(1084, 1));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    EXPECT_TRUE(mdlSystem::IsOperDeniedMsg(1084, 2));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ui::ShownDialog &box = dialogs.shown().front();
    EXPECT_EQ(box.prompt, QStringLiteral("用户张三没有对该操作的权限，请联系管理员为您开通权限！") + QStringLiteral("\r\r") + kHint);
    EXPECT_EQ(box.icon, ui::vbExclamation);
    EXPECT_EQ(box.buttons, ui::vbOKOnly);
    EXPECT_EQ(box.title, gstrAppTitle);
}

TEST_F(RightCheck, ReportsNeedTheReportEntry)
{
    const QString refusal = QStringLiteral("用户张三没有对该报表查询的权限，请联系管理员为您开通权限！") + QStringLiteral("\r\r") + kHint;

    // no report-rights entry: no report at all
    EXPECT_FALSE(mdlSystem::CheckRptPerm(12));
    EXPECT_EQ(dialogs.lastMessage(), refusal);
    EXPECT_EQ(dialogs.shown().back().icon, ui::vbExclamation);

    put(5, 100014, QStringLiteral("|12|15|"));
    const int before = int(dialogs.shown().size());
    EXPECT_TRUE(mdlSystem::CheckRptPerm(12));
    EXPECT_TRUE(mdlSystem::CheckRptPerm(15));
    EXPECT_EQ(dialogs.shown().size(), before);
    EXPECT_FALSE(mdlSystem::CheckRptPerm(1));
    EXPECT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_EQ(dialogs.lastMessage(), refusal);

    // the entry of another edition does not count
    glngSoftID = 15;
    EXPECT_FALSE(mdlSystem::CheckRptPerm(12));
}

TEST(GroupPermID, BaseIdsOfTheGroupedTables)
{
    struct Case
    {
        const char *table;
        int base;
    };
    const std::vector<Case> cases{
        {"jxc_ck", 102000},       {"JXC_CK", 102000},       {"Pub_CJGroup", 105000}, {"pub_cjb", 105000},
        {"pub_vengroup", 110000}, {"Pub_Vender", 110000},   {"pub_cusgroup", 120000}, {"Pub_Customer", 120000},
        {"equip_group", 150000},  {"equipment", 150000},    {"Sys_UGroup", 150000},  {"ht_group", 140000},
        {"HTB", 140000},          {"rs_empgroup", 170000},  {"rs_employee", 170000}, {"hotel_group", 310000},
        {"hotel", 310000},        {"cy_group", 320000},     {"cy_table", 320000},    {"yl_spgroup", 2740000},
        {"yl_sp", 2740000},       {"ht_filegroup", 330000}, {"rs_dagroup", 370000},  {"rs_dab", 370000},
        {"oa_flowgroup", 380000}, {"Sys_Users", 0},         {"", 0},                 {"jxc_ck ", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::GetGroupPermID(QString::fromLatin1(c.table)), c.base) << c.table;
}

TEST(PropPermID, GridTabsAndEditionNumbers)
{
    const int savedSoft = glngSoftID;
    struct Case
    {
        int edition, id, gridType, controlType, expected;
    };
    const std::vector<Case> cases{
        {14, 3, 4088, 5, 14088}, {14, 3, 4088, 6, 14088}, {14, 3, 4088, 1, 0}, {14, 3, 0, 5, 10000},
        {82, 7, 4088, 1, 200782},  {38, 7, 4088, 5, 200738},
    };
    for (const Case &c : cases) {
        glngSoftID = c.edition;
        clsProp prop;
        prop.ID = c.id;
        prop.GridType = c.gridType;
        prop.ControlType = c.controlType;
        EXPECT_EQ(mdlSystem::GetPropPermID(prop), c.expected) << c.edition << " " << c.controlType;
    }
    glngSoftID = savedSoft;
}

// ---- on the account set ----

using RightCheckDb = RightsTest;

TEST_P(RightCheckDb, KeyHolderByMode)
{
    addUser(20, QStringLiteral("模板甲"), 0, 1);
    addUser(21, QStringLiteral("李四"), 20);
    addUser(22, QStringLiteral("王五"), 0, 0, 3);
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_PermGroup (ID, ParentID, Name) VALUES (3, 0, '仓管组')")));

    struct Case
    {
        int dbVer, permGroup, user, holder, isTemp;
        QString name;
    };
    const std::vector<Case> cases{
        {15, 0, 21, 20, 0, QStringLiteral("模板甲")}, // takes the template
        {15, 0, 20, 20, 1, QString()},               // the template itself
        {15, 0, 22, 22, 0, QString()},               // PermID does not count in the ordinary mode
        {15, 0, 99, 99, -1, QString()},              // no such user
        {15, 1, 22, 3, -1, QStringLiteral("仓管组")}, // permission-group mode
        {15, 1, 21, 21, -1, QString()},              // no permission group
        {13, 0, 21, 21, -1, QString()},              // old account sets: everyone holds his own
        {13, 1, 22, 22, -1, QString()},
    };
    for (const Case &c : cases) {
        glngDBVer = c.dbVer;
        glngUsePermGroup = c.permGroup;
        int isTemp = -1;
        QString name;
        EXPECT_EQ(mdlSystem::GetPermUserID(c.user, &isTemp, &name), c.holder) << c.user << " mode " << c.permGroup;
        EXPECT_EQ(isTemp, c.isTemp) << c.user;
        EXPECT_EQ(name, c.name) << c.user;
    }
}

TEST_P(RightCheckDb, KeyHolderFallsBackWhenColumnsAreMissing)
{
    addUser(21, QStringLiteral("李四"), 20);
    ASSERT_TRUE(db().Execute(QStringLiteral("DROP TABLE Sys_PermGroup")));
    glngUsePermGroup = 1;
    EXPECT_EQ(mdlSystem::GetPermUserID(21), 21);
    gDbData.reset();
    glngUsePermGroup = 0;
    EXPECT_EQ(mdlSystem::GetPermUserID(21), 21);
}

TEST_P(RightCheckDb, AnotherUsersRightIsReadFromTheAccountSet)
{
    addUser(20, QStringLiteral("模板甲"), 0, 1);
    addUser(21, QStringLiteral("李四"), 20);
    addUser(23, QStringLiteral("赵六"));
    grant(20, roleOf(1084), QStringLiteral("AAXXXXXXXX"));
    grant(23, roleOf(1084), QStringLiteral("XXXXAXXXXX"));

    struct Case
    {
        int user, code, oper;
        bool allowed;
    };
    const std::vector<Case> cases{
        {1, 1073, 1, true},   {1, 1249, 10, true}, {1, 1249, 8, false}, // Admin, seeded
        {21, 1084, 2, true},  {21, 1084, 3, false},                       // through the template
        {23, 1084, 5, true},  {23, 1084, 1, false},
        {23, 1085, 1, false}, // no row: refused here, unlike the rights table
        {1, 99999, 1, false}, // no such command
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::IsValidUserOper(c.user, c.code, c.oper), c.allowed) << c.user << " " << c.code << " " << c.oper;

    gDbData.reset();
    EXPECT_FALSE(mdlSystem::IsValidUserOper(1, 1073, 1));
}

TEST_P(RightCheckDb, StoredAndGroupRightsStrings)
{
    glngPermUserID = 23;
    grant(23, 102014, QStringLiteral("|1|3|"));
    grant(23, 120014, QString());
    grant(23, 105020, QStringLiteral("|7|"));

    EXPECT_EQ(mdlSystem::GetPermString(23, 102014), QStringLiteral("|1|3|"));
    EXPECT_EQ(mdlSystem::GetPermString(23, 120014), QStringLiteral("all")); // empty string
    EXPECT_EQ(mdlSystem::GetPermString(23, 110014), QStringLiteral("all")); // no row

    EXPECT_EQ(mdlSystem::GetObjPermString(102000), QStringLiteral("1,3"));
    EXPECT_EQ(mdlSystem::GetObjPermString(102000, 0), QStringLiteral("1,3"));
    EXPECT_EQ(mdlSystem::GetObjPermString(105000, 20), QStringLiteral("7")); // the caller's offset
    EXPECT_EQ(mdlSystem::GetObjPermString(110000), QStringLiteral("all"));
    EXPECT_EQ(mdlSystem::GetObjPermString(0), QString()); // no group rights for the table

    gDbData.reset();
    EXPECT_THROW(mdlSystem::GetPermString(23, 102014), VbError);
    EXPECT_EQ(mdlSystem::GetObjPermString(0), QString());
}

INSTANTIATE_ENGINES(RightCheckDb);

} // namespace
