// Building the signed-in user's rights table: defaults of the command tree, the key holder's own
// strings over them, the report entry, nested groups, templates and the administrator's seed.
#include "rights_fixture.h"

#include "users/command_ids.h"
#include "users/dlg_add_user.h"
#include "users/right_check.h"
#include "users/user_rights.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

using UserRights = RightsTest;

// Logs `userID` in as far as the rights are concerned.
void loadRightsOf(int userID, const QString &name)
{
    glngUserID = userID;
    gstrUserName = name;
    mdlSystem::InitUserPerm();
}

TEST_P(UserRights, AdministratorHoldsEveryCommand)
{
    loadRightsOf(1, QStringLiteral("Admin"));
    EXPECT_EQ(glngPermUserID, 1);
    for (const int id : CommandIds::RoleCommandIds()) {
        if (CommandIds::IsEditionOwn(id)) {
            // Another edition's command: refused in this one, to the administrator too.
            EXPECT_FALSE(mdlSystem::IsEditionCommand(id)) << id;
            EXPECT_TRUE(mdlSystem::IsOperDenied(id, 1)) << id;
            continue;
        }
        for (const int oper : {1, 2, 3, 4, 5, 6, 7, 10})
            EXPECT_FALSE(mdlSystem::IsOperDenied(id, oper)) << id << " operation " << oper;
        EXPECT_TRUE(mdlSystem::IsOperDenied(id, 8)) << id;
    }
    // the report-rights entry exists and lists the reports of the edition's tree
    const clsPerm *rpt = gdicUserPerm.Item(QStringLiteral("1K100014"));
    ASSERT_NE(rpt, nullptr);
    EXPECT_TRUE(rpt->PermString.startsWith(QLatin1Char('|')));
    EXPECT_TRUE(rpt->IsValidRpt(9406));
    EXPECT_TRUE(rpt->IsValidRpt(73));
    EXPECT_FALSE(rpt->IsValidRpt(12345));
    // Besides the report rights, a refusing entry for the unit generation of the asset lists, a
    // command of the rental and equipment editions only.
    EXPECT_EQ(gdicUserPerm.Count(), qsizetype(CommandIds::RoleCommandIds().size()) + 2);
    for (const int id : {1467, 1468, 1829})
        EXPECT_FALSE(mdlSystem::IsEditionCommand(id)) << id;
    EXPECT_EQ(gstrUserCKList, QStringList());
}

TEST_P(UserRights, NewUserHasTheDefaultsThatRefuse)
{
    addUser(30, QStringLiteral("新用户"));
    loadRightsOf(30, QStringLiteral("新用户"));
    EXPECT_EQ(glngPermUserID, 30);
    for (const int id : CommandIds::RoleCommandIds()) {
        if (CommandIds::IsEditionOwn(id))
            continue;
        const clsPerm *p = gdicUserPerm.Item(clsPerm::KeyOf(30, id));
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->PermString, QStringLiteral("XXXXXXXXXX")) << id;
        EXPECT_EQ(p->RoleID.toInt(), roleOf(id)) << id;
        EXPECT_TRUE(mdlSystem::IsOperDenied(id, 1)) << id;
    }
    EXPECT_FALSE(mdlSystem::IsOperDenied(99999, 1)); // not in the tree: allowed
    EXPECT_EQ(gdicUserPerm.Item(QStringLiteral("30K100014")), nullptr);
}

TEST_P(UserRights, OwnStringsReplaceDefaultsAndOthersDoNot)
{
    addUser(30, QStringLiteral("甲"));
    addUser(31, QStringLiteral("乙"));
    grant(30, roleOf(1084), QStringLiteral("AXAXAXAXXX"));
    grant(31, roleOf(1085), QStringLiteral("AAAAAAAXAA"));
    grant(30, 100014, QStringLiteral("|12|15|"));
    loadRightsOf(30, QStringLiteral("甲"));

    struct Case
    {
        int id, oper;
        bool denied;
    };
    for (const Case c : {Case{1084, 1, false}, Case{1084, 2, true}, Case{1084, 7, false}, Case{1085, 1, true},
                         Case{1073, 1, true}}) {
        EXPECT_EQ(mdlSystem::IsOperDenied(c.id, c.oper), c.denied) << c.id << " " << c.oper;
    }
    EXPECT_TRUE(mdlSystem::CheckRptPerm(12));
    EXPECT_FALSE(mdlSystem::CheckRptPerm(1));

    // the same table again
    const QStringList before = [] {
        QStringList l;
        for (const auto &e : gdicUserPerm)
            l << e.key + QLatin1Char('=') + e.value.PermString;
        return l;
    }();
    mdlSystem::InitUserPerm();
    QStringList after;
    for (const auto &e : gdicUserPerm)
        after << e.key + QLatin1Char('=') + e.value.PermString;
    EXPECT_EQ(after, before);
}

TEST_P(UserRights, TemplateUsersTakeTheTemplatesRows)
{
    addUser(40, QStringLiteral("模板"), 0, 1);
    addUser(41, QStringLiteral("丙"), 40);
    grant(40, roleOf(1084), QStringLiteral("AXXXXXXXXX"));
    grant(41, roleOf(1084), QStringLiteral("AAAAAAAXAA")); // his own row is not read
    grant(40, 100014, QStringLiteral("|3|"));
    loadRightsOf(41, QStringLiteral("丙"));
    EXPECT_EQ(glngPermUserID, 40);
    EXPECT_FALSE(mdlSystem::IsOperDenied(1084, 1));
    EXPECT_TRUE(mdlSystem::IsOperDenied(1084, 2));
    EXPECT_NE(gdicUserPerm.Item(QStringLiteral("40K1084")), nullptr);
    EXPECT_EQ(gdicUserPerm.Item(QStringLiteral("41K1084")), nullptr);
    EXPECT_TRUE(mdlSystem::CheckRptPerm(3));

    // a change of the template reaches him at the next load
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = 'AAXXXXXXXX' WHERE UserID = 40 AND RoleID = ?"),
                             {roleOf(1084)}));
    mdlSystem::InitUserPerm();
    EXPECT_FALSE(mdlSystem::IsOperDenied(1084, 2));
}

// Adds a user below `parent` as the permissions window does; answers the new user's ID.
int addThroughDialog(int parent, const QString &name)
{
    dlgAddUser dialog;
    dialog.Init(parent);
    dialog.txtUserName->setText(name);
    dialog.txtPwdNew->setText(QStringLiteral("pw"));
    dialog.txtPwdCheck->setText(QStringLiteral("pw"));
    dialog.cmdOK->click();
    return dialog.ModalResult == 1 ? dialog.mlngUserID : 0;
}

TEST_P(UserRights, UserAddedToTheAdministratorsGroupTakesItsRights)
{
    const int id = addThroughDialog(2, QStringLiteral("店员"));
    ASSERT_NE(id, 0) << dialogs.lastMessage().toStdString();
    loadRightsOf(id, QStringLiteral("店员"));
    // The bills of each kind: purchase and sales orders, receipt, issue, returns, material issue,
    // receipt and payment of money.
    for (const int bill : {1221, 1083, 1056, 1084, 1080, 1086, 1090, 1085})
        EXPECT_FALSE(mdlSystem::IsOperDenied(bill, 1)) << bill;
    // Whatever the group may open, he may open.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT R.Code, P.PermString FROM Sys_Permission AS P"
                                                " INNER JOIN Sys_Roles AS R ON R.ID = P.RoleID"
                                                " WHERE P.UserID = 2 AND R.Code <> 0"));
    ASSERT_TRUE(rs);
    int allowed = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int code = rs->Value(QStringLiteral("Code")).toInt();
        if (!rs->Text(QStringLiteral("PermString")).startsWith(QLatin1Char('A')) || !mdlSystem::IsEditionCommand(code))
            continue;
        ++allowed;
        EXPECT_FALSE(mdlSystem::IsOperDenied(code, 1)) << code;
    }
    EXPECT_GT(allowed, 100);
    EXPECT_TRUE(mdlSystem::CheckRptPerm(73));
}

TEST_P(UserRights, UserAddedBelowATemplateTakesTheTemplate)
{
    addUser(40, QStringLiteral("模板"), 0, 1);
    grant(40, roleOf(1084), QStringLiteral("AXXXXXXXXX"));
    addUser(41, QStringLiteral("丙"), 40);
    for (const int parent : {40, 41}) {
        const QString name = QStringLiteral("新%1").arg(parent);
        const int id = addThroughDialog(parent, name);
        ASSERT_NE(id, 0) << dialogs.lastMessage().toStdString();
        loadRightsOf(id, name);
        EXPECT_EQ(glngPermUserID, 40) << parent;
        EXPECT_FALSE(mdlSystem::IsOperDenied(1084, 1)) << parent;
        EXPECT_TRUE(mdlSystem::IsOperDenied(1084, 2)) << parent;
    }
}

TEST_P(UserRights, NestedGroupsAndRepeatedCommands)
{
    // 14 > 1414 (the last group) > 9001 > 9002 > command 7001; and command 1084 a second time,
    // deeper down and read after its first row
    const int role1084 = roleOf(1084);
    ASSERT_TRUE(db().Execute(QStringLiteral(
        "INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES"
        " (9001, 1414, 0, 'g1', 'XXXXXXXXXX', 90), (9002, 9001, 0, 'g2', 'XXXXXXXXXX', 1),"
        " (9003, 9002, 7001, 'deep', 'AXXXXXXXXX', 1), (9004, 9002, 1084, 'again', 'AAAAAAAAAA', 2)")));
    addUser(30, QStringLiteral("甲"));
    grant(30, 9003, QStringLiteral("AAXXXXXXXX"));
    loadRightsOf(30, QStringLiteral("甲"));

    const clsPerm *deep = gdicUserPerm.Item(QStringLiteral("30K7001"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->PermString, QStringLiteral("AAXXXXXXXX")); // overlaid three levels down
    const clsPerm *first = gdicUserPerm.Item(QStringLiteral("30K1084"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RoleID.toInt(), role1084); // the first row of the command wins ...
    EXPECT_TRUE(mdlSystem::IsOperDenied(1084, 1));

    grant(30, 9004, QStringLiteral("AXXXXXXXXX")); // ... and takes the strings of either row
    mdlSystem::InitUserPerm();
    EXPECT_FALSE(mdlSystem::IsOperDenied(1084, 1));
}

TEST_P(UserRights, RoleIndexChoosesTheOfferedCommands)
{
    ASSERT_TRUE(db().Execute(QStringLiteral(
        "INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES"
        " (15, 0, 0, 'other edition', 'XXXXXXXXXX', 2), (9101, 15, 7002, 'other', 'XXXXXXXXXX', 1)")));
    addUser(30, QStringLiteral("甲"));

    loadRightsOf(30, QStringLiteral("甲"));
    EXPECT_TRUE(mdlSystem::IsOperDenied(7002, 1)); // not offered by edition 14
    EXPECT_FALSE(mdlSystem::IsEditionCommand(7002));
    EXPECT_TRUE(mdlSystem::IsOperDenied(1084, 1));
    EXPECT_TRUE(mdlSystem::IsEditionCommand(1084));

    gstrRoleStrIndex.clear(); // every role
    mdlSystem::InitUserPerm();
    EXPECT_TRUE(mdlSystem::IsOperDenied(7002, 1));
    EXPECT_TRUE(mdlSystem::IsEditionCommand(7002));
    EXPECT_TRUE(mdlSystem::IsOperDenied(1084, 1));

    gstrRoleStrIndex = QStringLiteral("14, 15");
    mdlSystem::InitUserPerm();
    EXPECT_TRUE(mdlSystem::IsOperDenied(7002, 1));
}

TEST_P(UserRights, GroupRightsEntryOfOneUser)
{
    addUser(30, QStringLiteral("甲"));
    grant(30, 120014, QStringLiteral("|4|"));
    loadRightsOf(1, QStringLiteral("Admin"));
    const qsizetype count = gdicUserPerm.Count();

    mdlSystem::InitUserRptPerm(120000, 30);
    const clsPerm *p = gdicUserPerm.Item(QStringLiteral("30K120014"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PermString, QStringLiteral("|4|"));
    EXPECT_EQ(p->UserID, 30);
    EXPECT_EQ(p->MsgID, 120014);
    EXPECT_EQ(gdicUserPerm.Count(), count + 1);

    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = '|4|5|' WHERE UserID = 30 AND RoleID = 120014")));
    mdlSystem::InitUserRptPerm(120000, 30);
    EXPECT_EQ(gdicUserPerm.Item(QStringLiteral("30K120014"))->PermString, QStringLiteral("|4|5|"));
    EXPECT_EQ(gdicUserPerm.Count(), count + 1);

    mdlSystem::InitUserRptPerm(110000, 30); // no row: nothing added
    EXPECT_EQ(gdicUserPerm.Item(QStringLiteral("30K110014")), nullptr);
}

TEST_P(UserRights, WithoutTheTablesTheTableStaysEmpty)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("DROP TABLE Sys_Roles")));
    addUser(30, QStringLiteral("甲"));
    loadRightsOf(30, QStringLiteral("甲"));
    EXPECT_EQ(gdicUserPerm.Count(), 0);
    EXPECT_FALSE(mdlSystem::IsOperDenied(1084, 1));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // loading errors are only logged
}

INSTANTIATE_ENGINES(UserRights);

} // namespace
