// The user list of the permissions window (definition 534) on both engines: users are added
// through the add-user dialog with a hashed password in the chosen department, an existing
// user's password is changed through the password dialog (never the record dialog), and
// deleting spares the administrator and the signed-in user.

#include "lists_fixture.h"

#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/feedback.h"
#include "testkit/when_modal.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/password_hash.h"

#include <QLineEdit>

namespace {

class UserList : public ListTest
{
protected:
    int rowOf(dlgCustomer &list, const QString &name)
    {
        const int col = list.grdPage->ColIndex(u"Name");
        for (int r = list.grdPage->FixedRows(); r < list.grdPage->Rows(); ++r)
            if (list.grdPage->TextMatrix(r, col) == name)
                return r;
        return -1;
    }
};

TEST_P(UserList, UsersAreAddedChangedAndDeletedThroughTheUserDialogs)
{
    exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Code, Name, OrderNo) VALUES (5, 0, '05', '销售部', 5)"));
    int recordDialogs = 0;
    mdlNav::Services services = mdlNav::GetServices();
    services.ObjectAddEdit = [&](const mdlNav::ObjectAddArgs &) { return ++recordDialogs, 2; };
    mdlNav::SetServices(services);
    dlgCustomer list;
    list.InitEx(534, QStringLiteral("DBTblList"), nullptr);
    list.SetShowNav(true);
    list.show();
    list.mCurGroupIndex = 5;

    // Added: name and password in the add-user dialog, the department from the list.
    testkit::WhenModal<dlgAddUser>([](dlgAddUser *d) {
        d->txtUserName->setText(QStringLiteral("张三"));
        d->txtPwdNew->setText(QStringLiteral("s3cret"));
        d->txtPwdCheck->setText(QStringLiteral("s3cret"));
        d->cmdOK_Click();
    });
    list.WinCmdMsg(1134);
    auto rs = data().OpenRecordset(QStringLiteral("SELECT ID, Pwd, GroupID FROM Sys_Users WHERE Name = '张三'"));
    ASSERT_TRUE(rs && !rs->IsEOF());
    const qint64 id = qint64(rs->Number(QStringLiteral("ID")));
    EXPECT_EQ(rs->Number(QStringLiteral("GroupID")), 5);
    EXPECT_TRUE(PasswordHash::Verify(rs->Text(QStringLiteral("Pwd")), QStringLiteral("s3cret")));
    const int row = rowOf(list, QStringLiteral("张三"));
    ASSERT_GE(row, 0) << "the list shows the new user";
    EXPECT_LT(list.grdPage->ColIndex(u"Pwd"), 0);

    // Edited (a double-click, or the edit command): the password dialog on that user.
    QString editing;
    testkit::WhenModal<dlgPwd>([&](dlgPwd *d) {
        editing = d->mstrUserName;
        d->reject();
    });
    list.grdPage->SetRow(row);
    list.grdPage_DblClick();
    EXPECT_EQ(editing, QStringLiteral("张三"));
    EXPECT_EQ(recordDialogs, 0) << "users never go through the record dialog";

    // The whole list again, the administrator among the users.
    list.mCurGroupIndex = 0;
    list.LoadData();
    // Deleted: the administrator and the signed-in user are refused, others after a question.
    const struct
    {
        const char *name;
        const char *refusal; // nullptr: deleted
    } cases[] = {{"Admin", "系统管理员不能删除!"}, {"张三", nullptr}};
    for (const auto &c : cases) {
        const int r = rowOf(list, QString::fromUtf8(c.name));
        ASSERT_GE(r, 0) << c.name;
        list.grdPage->SetRow(r);
        list.grdPage->Select(r, 1);
        dialogs.answerMessage(ui::vbOK);
        list.WinCmdMsg(1137);
        const int left = data().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE Name = ?"),
                                       {QString::fromUtf8(c.name)}).toInt();
        if (c.refusal) {
            EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.refusal));
            EXPECT_EQ(left, 1) << c.name;
        } else {
            EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("确实要删除用户：\r\r张三"));
            EXPECT_EQ(left, 0) << c.name;
            EXPECT_LT(rowOf(list, QStringLiteral("张三")), 0);
        }
    }
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE ID = ?"), {id}).toInt(), 0);
}

INSTANTIATE_ENGINES(UserList);

} // namespace
