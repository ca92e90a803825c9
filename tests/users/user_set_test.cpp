// The simple user list: listing, adding with a hashed password, deleting and changing passwords,
// driven through its buttons on an account set of each engine.

#include "rights_fixture.h"

#include "core/mdl_reg.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/dlg_user_set.h"
#include "users/frm_login.h"
#include "users/password_hash.h"
#include "testkit/when_modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

using testkit::WhenModal;

// Each test puts its rows into the account set through db(), calls open(), and then compares what
// the grid shows with what Sys_Users holds. shown() and rowOf() read the grid, storedPwd() the
// table.
class UserList : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // A skip or a failed assertion in the base SetUp only returns from that function, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlReg::Reset();
    }
    void TearDown() override
    {
        // The list was initialised with *gDbData, so it goes before the base class takes the
        // account set down.
        list.reset();
        mdlReg::Reset();
        RightsTest::TearDown();
    }
    // The list as "name:level", as shown.
    QStringList shown() const
    {
        QStringList rows;
        // Starts below the fixed rows, so the heading is not taken for a user.
        for (int r = list->grdUser->FixedRows(); r < list->grdUser->Rows(); ++r)
            rows << list->grdUser->DisplayText(r, 1) + QLatin1Char(':') + list->grdUser->DisplayText(r, 2);
        return rows;
    }
    // Negative when the name is not in the list, which the delete test relies on.
    int rowOf(const QString &name) const { return list->grdUser->FindRow(name, list->grdUser->FixedRows(), 1); }
    QString storedPwd(const QString &name)
    {
        return db().Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE Name = ?"), {name}).toString();
    }

    // Opens the list on the account set as it now is.
    void open()
    {
        list = std::make_unique<dlgUserSet>();
        list->Init(*gDbData);
    }

    // Null until open() is called, so shown() and rowOf() need open() first.
    std::unique_ptr<dlgUserSet> list;
};

TEST_P(UserList, ListsTheUsersWithTheirLevels)
{
    addUser(7, QStringLiteral("张三"));
    // Gives the second user another level than Admin, so the level column must follow the stored
    // Grade: 1 shows as 浏览用户.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Users SET Grade = 1 WHERE ID = 7")));
    open();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("用户设置"));
    // the administrators' group is no user
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Admin:超级用户"), QStringLiteral("张三:浏览用户")}));
}

TEST_P(UserList, AnAddedUserHasAHashedPasswordAndLogsIn)
{
    open();
    // Set up before the click, because the click does not return until the modal dialog is closed.
    WhenModal<dlgAddUser>([](dlgAddUser *add) {
        // The blanks around the name are deliberate: the checks below expect plain "Tom" in both
        // the list and the table.
        add->txtUserName->setText(QStringLiteral(" Tom "));
        add->txtPwdNew->setText(QStringLiteral("T0m-pw"));
        add->txtPwdCheck->setText(QStringLiteral("T0m-pw"));
        add->cmdOK->click();
    });
    list->cmdAddUser->click();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Admin:超级用户"), QStringLiteral("Tom:超级用户")}));
    EXPECT_TRUE(storedPwd(QStringLiteral("Tom")).startsWith(QStringLiteral("$argon2id$")));
    // The prefix shows only the format. Argon2 hashes are salted, so the password is checked with
    // Verify and not against a fixed string.
    EXPECT_TRUE(PasswordHash::Verify(storedPwd(QStringLiteral("Tom")), QStringLiteral("T0m-pw")));
    // he joins the signed-in administrator's group, so he is a user and not a group
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ParentID FROM Sys_Users WHERE Name = 'Tom'")).toInt(), 2);

    frmLogin login;
    login.cmbUserID->setEditText(QStringLiteral("Tom"));
    login.txtPwd->setText(QStringLiteral("T0m-pw"));
    login.cmdOK->click();
    EXPECT_EQ(login.Modal, 1);

    // opened again, the list reads him back
    dlgUserSet again;
    again.Init(*gDbData);
    EXPECT_GE(again.grdUser->FindRow(QStringLiteral("Tom"), again.grdUser->FixedRows(), 1), again.grdUser->FixedRows());

    // a cancelled add changes nothing
    WhenModal<dlgAddUser>([](dlgAddUser *add) { add->cmdCancel->click(); });
    list->cmdAddUser->click();
    EXPECT_EQ(shown().size(), 2);
}

TEST_P(UserList, DeletingRefusesTheAdministratorAndTheSignedInUser)
{
    addUser(7, QStringLiteral("Clerk"));
    addUser(8, QStringLiteral("Temp"));
    // With Clerk signed in, Admin's refusal below can only come from his being the administrator,
    // not from his being the current user.
    glngUserID = 7;
    gstrUserName = QStringLiteral("Clerk");
    open();

    // Row 0 is the heading, so no user is selected.
    list->grdUser->SetRow(0);
    list->cmdDelUser->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选中删除的用户！"));

    struct Case {
        QString name;
        int answer; // the answer to the question, 0 when none is asked
        QString message;
        bool deleted;
    };
    // The order matters for Temp: the cancelled delete must come first, as the confirmed one
    // leaves no row to select.
    const std::vector<Case> cases{
        {QStringLiteral("Admin"), 0, QStringLiteral("系统管理员不能删除!"), false},
        {QStringLiteral("Clerk"), 0, QStringLiteral("当前登录的用户不能删除!"), false},
        {QStringLiteral("Temp"), ui::vbCancel, QStringLiteral("确实要删除用户：\r\rTemp"), false},
        {QStringLiteral("Temp"), ui::vbOK, QStringLiteral("确实要删除用户：\r\rTemp"), true},
    };
    for (const Case &c : cases) {
        const int row = rowOf(c.name);
        // Stops the test here, as a negative row must not reach Select.
        ASSERT_GE(row, 1) << c.name.toStdString();
        list->grdUser->Select(row, 1);
        // The answer has to be waiting before the click, since the question is asked during it.
        if (c.answer != 0)
            dialogs.answerMessage(c.answer);
        list->cmdDelUser->click();
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        const int stored = db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE Name = ?"), {c.name}).toInt();
        EXPECT_EQ(stored, c.deleted ? 0 : 1) << c.name.toStdString();
        // Table and grid are checked apart, since a delete could reach one and miss the other:
        // after vbOK the count is 0 and rowOf is negative, after vbCancel the count is 1 and the
        // row is found.
        EXPECT_EQ(rowOf(c.name) < 0, c.deleted) << c.name.toStdString();
    }
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_P(UserList, PasswordChangeAsksForTheOldPassword)
{
    addUser(7, QStringLiteral("Clerk"));
    // Stores a real hash, so that the dialog has a known old password to check against.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Users SET Pwd = ? WHERE ID = 7"), {PasswordHash::Hash(QStringLiteral("old"))}));
    open();

    list->grdUser->SetRow(0);
    list->cmdEditPwd->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("还未选择用户，请选择用户！"));

    QString asked;
    WhenModal<dlgPwd>([&asked](dlgPwd *pwd) {
        asked = pwd->mstrUserName + QLatin1Char('/') + QString::number(pwd->mlngPermType);
        pwd->txtPwdOld->setText(QStringLiteral("old"));
        pwd->txtPwdNew->setText(QStringLiteral("new-pw"));
        pwd->txtPwdCheck->setText(QStringLiteral("new-pw"));
        pwd->cmdOK->click();
    });
    list->grdUser->Select(rowOf(QStringLiteral("Clerk")), 1);
    list->cmdEditPwd->click();
    // The name must be that of the selected row. Type 0 goes with asking for the old password; the
    // permissions window opens the same dialog with type 1 and needs none. Had no dialog opened,
    // the string would still be empty and fail here.
    EXPECT_EQ(asked, QStringLiteral("Clerk/0"));
    EXPECT_TRUE(PasswordHash::Verify(storedPwd(QStringLiteral("Clerk")), QStringLiteral("new-pw")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("修改密码成功！"));
}

// TEST_P bodies run only once instantiated; without this line none of the tests above would run on
// any engine.
INSTANTIATE_ENGINES(UserList);

} // namespace
