// The permissions window driven through its trees, grid, toolbars and commands on an account set
// of each engine: what the grid shows of stored strings and what saving stores, the report ticks,
// the refusals of the user tree, templates and copying a group's rights.

#include "admin_fixture.h"
#include "testkit/latin_captions.h"

#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "testkit/when_modal.h"
#include "users/command_ids.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/password_hash.h"
#include "users/right_check.h"
#include "users/user_rights.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "users_windows/dlg_perm.h"
#include "users_windows/users_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>

namespace {

using testkit::WhenModal;

class PermWindow : public AdminWindowTest
{
protected:
    void SetUp() override
    {
        AdminWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Reports below the shipped groups: 11 under 1, 21 under 2, 12 under 3 and 1201 under 12.
        for (const auto &[id, parent] : {std::pair{11, 1}, {21, 2}, {12, 3}, {1201, 12}}) {
            ASSERT_TRUE(sysDb().Execute(QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide)"
                                                         " VALUES (?, ?, ?, ?, ?, 0)"),
                                          {id, parent, QString::number(id), QStringLiteral("报表%1").arg(id), id}))
                << sysDb().LastError().toStdString();
        }
        gstrRptStrIndex.clear();
        // A second group with one user, and a clerk in the administrators' group.
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (3, '销售组', '!', 0)")));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (8, 'Tom', '', 3)")));
        addUser(7, QStringLiteral("Clerk"));
        mdlSystem::InitUserPerm();
    }
    void TearDown() override
    {
        win.reset();
        AdminWindowTest::TearDown();
    }

    void open() { win = std::make_unique<dlgPerm>(); }
    TreeNode *userNode(int id) { return win->treeUser->Node(QString::number(id) + QLatin1Char('K')); }
    TreeNode *reportNode(int id) { return win->treeRpt->Node(QString::number(id) + QLatin1Char('K')); }
    // Selects and clicks the entry of user `id`.
    void click(int id)
    {
        TreeNode *node = userNode(id);
        ASSERT_TRUE(node) << id;
        win->treeUser->SetSelectedItem(node);
        win->treeUser_NodeClick(node);
    }
    int rowOf(int code) const { return win->grdPage->FindRow(QString::number(code), 2, 0); }
    int colOf(const char *key) const { return win->grdPage->ColIndex(QString::fromLatin1(key)); }
    // A tick as the user sets it: through the grid's editing events.
    void tick(int row, const char *key, bool on)
    {
        FlexGridModel &m = win->grdPage->Model();
        m.setData(m.index(row - win->grdPage->FixedRows(), colOf(key)), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    bool shownTicked(int row, const char *key) const
    {
        return win->grdPage->TextMatrix(row, colOf(key)) == QLatin1String("True");
    }
    QString stored(int holder, int roleID)
    {
        return db().Scalar(QStringLiteral("SELECT PermString FROM Sys_Permission WHERE UserID = ? AND RoleID = ?"),
                           {holder, roleID})
            .toString();
    }
    int rowsOf(int holder)
    {
        return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Permission WHERE UserID = ?"), {holder}).toInt();
    }
    void save() { win->tblSel_ButtonClick(QStringLiteral("Save")); }

    std::unique_ptr<dlgPerm> win;
};

TEST_P(PermWindow, GridShowsStoredStringsAndSavesThemBack)
{
    grant(7, roleOf(1073), QStringLiteral("AAASXXXXXX"));
    grant(7, roleOf(1074), QStringLiteral("AXAXXXXXXA"));
    open();
    EXPECT_EQ(win->windowTitle(), QStringLiteral("用户权限设置"));
    ASSERT_TRUE(userNode(2) && userNode(1) && userNode(3) && userNode(8));
    EXPECT_EQ(userNode(1)->Parent(), userNode(2));
    click(7);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("权限管理[Clerk]"));

    // one row per command of the edition, the select-column row first
    EXPECT_EQ(win->grdPage->TextMatrix(1, 1), QStringLiteral("全选列"));
    const int commands = db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Roles WHERE Code <> 0 AND ParentID IN "
                                                    "(SELECT ID FROM Sys_Roles WHERE ParentID = 14)"))
                             .toInt();
    EXPECT_EQ(win->grdPage->Rows() - 2, commands);

    const int r1073 = rowOf(1073), r1074 = rowOf(1074), r1078 = rowOf(1078);
    ASSERT_GE(r1073, 2);
    EXPECT_TRUE(shownTicked(r1073, "R1"));
    EXPECT_FALSE(shownTicked(r1073, "R4"));
    EXPECT_EQ(win->grdPage->Cell(flex::CellBackColor, r1073, colOf("R4")).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(shownTicked(r1074, "R10"));

    tick(r1073, "R4", true);
    EXPECT_TRUE(shownTicked(r1073, "R4"));
    save();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功保存！"));
    EXPECT_EQ(stored(7, roleOf(1073)), QStringLiteral("AAASXXXXXX")); // the "S" stays
    EXPECT_EQ(stored(7, roleOf(1074)), QStringLiteral("AXAXXXXXXA")); // unchanged as it was
    EXPECT_EQ(stored(7, roleOf(1078)), QStringLiteral("XXXXXXXXXX")); // no row before
    EXPECT_EQ(stored(7, 100014), QStringLiteral("|"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT IsRpt FROM Sys_Permission WHERE UserID = 7 AND RoleID = 100014")).toInt(), 1);
    EXPECT_EQ(rowsOf(7), commands + 1);

    // "浏览" in the select-column row ticks operation 1 of every command; "全选" of a row all of it
    tick(1, "R1", true);
    tick(r1078, "R9", true);
    for (int r = 2; r < win->grdPage->Rows(); ++r)
        ASSERT_TRUE(shownTicked(r, "R1")) << r;
    EXPECT_TRUE(shownTicked(r1078, "R7"));
    save();
    EXPECT_EQ(stored(7, roleOf(1078)), QStringLiteral("AAAAAAAXAA"));
    EXPECT_EQ(stored(7, roleOf(1073)), QStringLiteral("AAASXXXXXX"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Permission WHERE UserID = 7 AND PermString NOT LIKE 'A%'"
                                         " AND RoleID <> 100014"))
                  .toInt(),
              0);
    // a second save updates in place
    EXPECT_EQ(rowsOf(7), commands + 1);

    // reopened, the grid shows what was stored
    open();
    click(7);
    EXPECT_TRUE(shownTicked(rowOf(1078), "R10"));
    EXPECT_FALSE(shownTicked(rowOf(1073), "R4"));
}

TEST_P(PermWindow, ReportTicksPassAlongTheTreeAndSaveAsBarLists)
{
    open();
    click(7);
    ASSERT_TRUE(reportNode(1201));
    // a ticked report ticks its direct children and every ancestor
    reportNode(12)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(reportNode(1201)->Checked());
    EXPECT_TRUE(reportNode(3)->Checked());
    reportNode(1201)->setCheckState(0, Qt::Unchecked);
    save();
    EXPECT_EQ(stored(7, 100014), QStringLiteral("|3|12|"));

    // unticking a group unticks its children only
    reportNode(3)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(reportNode(12)->Checked());
    save();
    EXPECT_EQ(stored(7, 100014), QStringLiteral("|"));

    // the bars delimit the ids: 11 and 21 do not tick report 1
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Permission SET PermString = '|11|21|' WHERE UserID = 7 AND RoleID = 100014")));
    open();
    click(7);
    EXPECT_TRUE(reportNode(11)->Checked());
    EXPECT_TRUE(reportNode(21)->Checked());
    EXPECT_FALSE(reportNode(1)->Checked());
    EXPECT_FALSE(reportNode(2)->Checked());
}

TEST_P(PermWindow, SavingForATemplateTakerIsRefused)
{
    addUser(9, QStringLiteral("模板甲"), 0, 1);
    addUser(10, QStringLiteral("Jim"), 9);
    open();
    click(10);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("权限管理[Jim]-[模板甲]"));
    tick(1, "R1", true);
    save();
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("用户[Jim]是取了权限模板[模板甲]的权限设置，请对[模板甲]进行权限设置，会自动更改该用户的权限！\r"
                             "您也可以去右键选择权限模板选择空模板，不启用权限模板,为该用户单独设置权限！"));
    EXPECT_EQ(rowsOf(10), 0);
    EXPECT_EQ(rowsOf(9), 0);

    // the template itself is marked in the caption
    click(9);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("权限管理[模板甲]-(权限模板)"));
}

TEST_P(PermWindow, UserTreeRefusalsAndAdding)
{
    open();
    struct Case {
        int id;
        QString message;
    };
    for (const Case &c : {Case{1, QStringLiteral("系统管理员不能删除!\r\r")},
                          Case{3, QStringLiteral("不能删除管理员分组,请先删除该分组的用户!\r\r")}}) {
        win->treeUser->SetSelectedItem(userNode(c.id));
        win->tbrTop_ButtonClick(QStringLiteral("DelUser"));
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE ID = ?"), {c.id}).toInt(), 1);
    }

    // an existing name in any case, then a confirmation that differs, then a user added to group 3
    win->treeUser->SetSelectedItem(userNode(3));
    WhenModal<dlgAddUser>([](dlgAddUser *add) {
        add->txtUserName->setText(QStringLiteral("tom"));
        add->txtPwdNew->setText(QStringLiteral("pw-1"));
        add->txtPwdCheck->setText(QStringLiteral("pw-1"));
        add->cmdOK->click();
        add->txtUserName->setText(QStringLiteral("Lucy"));
        add->txtPwdCheck->setText(QStringLiteral("pw-2"));
        add->cmdOK->click();
        add->txtPwdCheck->setText(QStringLiteral("pw-1"));
        add->cmdOK->click();
    });
    win->CmdBars_Execute(1036);
    const QStringList shown = dialogs.messages();
    EXPECT_TRUE(shown.contains(QStringLiteral("用户名tom已经存在，请重新输入！")));
    EXPECT_TRUE(shown.contains(QStringLiteral("校验密码必须和新密码一致！")));
    const int lucy = db().Scalar(QStringLiteral("SELECT ID FROM Sys_Users WHERE Name = 'Lucy'")).toInt();
    ASSERT_GT(lucy, 0);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ParentID FROM Sys_Users WHERE ID = ?"), {lucy}).toInt(), 3);
    EXPECT_TRUE(PasswordHash::Verify(db().Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE ID = ?"), {lucy}).toString(),
                                     QStringLiteral("pw-1")));
    ASSERT_TRUE(userNode(lucy));
    EXPECT_EQ(userNode(lucy)->Parent(), userNode(3));

    // deleting asks first; cancel keeps the row
    win->treeUser->SetSelectedItem(userNode(lucy));
    dialogs.answerMessage(ui::vbCancel);
    win->CmdBars_Execute(1037);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("确实要删除用户：\r\rLucy"));
    EXPECT_TRUE(userNode(lucy));
    dialogs.answerMessage(ui::vbOK);
    win->CmdBars_Execute(1037);
    EXPECT_FALSE(userNode(lucy));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE ID = ?"), {lucy}).toInt(), 0);

    // with nothing selected nothing is added
    win->treeUser->SetSelectedItem(nullptr);
    win->CmdBars_Execute(1036);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要增加的节点！"));
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_P(PermWindow, CopyingAGroupsRightsReplacesTheUsersRows)
{
    grant(3, roleOf(1073), QStringLiteral("AXXXXXXXXX"));
    grant(3, 100014, QStringLiteral("|3|"));
    grant(8, roleOf(1074), QStringLiteral("AAAAAAAXAA"));
    open();
    click(8);
    win->CmdBars_Execute(11);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功复制了权限！"));
    EXPECT_EQ(rowsOf(8), 2);
    EXPECT_EQ(stored(8, roleOf(1073)), QStringLiteral("AXXXXXXXXX"));
    EXPECT_EQ(stored(8, 100014), QStringLiteral("|3|"));
    EXPECT_EQ(stored(8, roleOf(1074)), QString());
    // the grid shows the copy at once
    EXPECT_TRUE(shownTicked(rowOf(1073), "R1"));
    EXPECT_FALSE(shownTicked(rowOf(1074), "R1"));
    // twice gives the same rows
    win->CmdBars_Execute(11);
    EXPECT_EQ(rowsOf(8), 2);

    // a top-level group cannot receive rights
    win->treeUser->SetSelectedItem(userNode(3));
    win->CmdBars_Execute(11);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要授权的用户"));
}

// Two administrators with one user's rights open: the later save is refused as a bill's would be
// and the earlier one is kept; a copy of a group's rights onto the user refuses the saves of
// whoever still shows the rights from before it.
TEST_P(PermWindow, TheLaterOfTwoAdministratorsSavingOnesRightsIsRefused)
{
    grant(7, roleOf(1073), QStringLiteral("XXXXXXXXXX"));
    grant(7, roleOf(1074), QStringLiteral("XXXXXXXXXX"));
    open();
    click(7);
    std::unique_ptr<dlgPerm> first = std::move(win);
    open();
    click(7);
    std::unique_ptr<dlgPerm> second = std::move(win);
    const QString refusedStart = QStringLiteral("记录已被[") + gstrUserName + QStringLiteral("]在[");
    const QString refusedEnd = QStringLiteral("]修改，请重新打开后再修改！");

    win = std::move(first);
    tick(rowOf(1073), "R1", true);
    save();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功保存！"));
    first = std::move(win);

    win = std::move(second);
    tick(rowOf(1074), "R2", true);
    save();
    EXPECT_TRUE(dialogs.lastMessage().startsWith(refusedStart)) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(dialogs.lastMessage().endsWith(refusedEnd)) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(stored(7, roleOf(1073)), QStringLiteral("AXXXXXXXXX"));
    EXPECT_EQ(stored(7, roleOf(1074)), QStringLiteral("XXXXXXXXXX"));
    // Shown afresh, the second administrator's change goes through, over the first's.
    click(8);
    click(7);
    EXPECT_TRUE(shownTicked(rowOf(1073), "R1"));
    tick(rowOf(1074), "R2", true);
    save();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功保存！"));
    EXPECT_EQ(stored(7, roleOf(1073)), QStringLiteral("AXXXXXXXXX"));
    EXPECT_EQ(stored(7, roleOf(1074)), QStringLiteral("XAXXXXXXXX"));
    second = std::move(win);

    // The first administrator, still showing the rights before the second's save, is refused,
    // and so is he after a copy of the group's rights onto the user, until he shows them afresh.
    win = std::move(first);
    tick(rowOf(1078), "R1", true);
    save();
    EXPECT_TRUE(dialogs.lastMessage().endsWith(refusedEnd)) << dialogs.lastMessage().toStdString();
    click(8);
    click(7);
    std::swap(win, second);
    win->CmdBars_Execute(11);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功复制了权限！"));
    std::swap(win, second);
    tick(rowOf(1078), "R1", true);
    save();
    EXPECT_TRUE(dialogs.lastMessage().endsWith(refusedEnd)) << dialogs.lastMessage().toStdString();
    second.reset();
}

TEST_P(PermWindow, TemplatesAreMarkedAndChosen)
{
    open();
    click(7);
    win->CmdBars_Execute(12);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功设置权限模板,其他用户可以选择该用户作为权限模板！"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT IsTemp FROM Sys_Users WHERE ID = 7")).toInt(), 1);

    click(8);
    WhenModal<QDialog>([](QDialog *input) {
        auto *combo = input->findChild<QComboBox *>(QStringLiteral("cmbEdit"));
        if (combo)
            combo->setCurrentIndex(combo->findText(QStringLiteral("Clerk")));
        input->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    win->CmdBars_Execute(14);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT UserAuthID FROM Sys_Users WHERE ID = 8")).toInt(), 7);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("权限管理[Tom]-[Clerk]"));
}

TEST_P(PermWindow, OwnRightsApplyAtOnceAndOnlyAdministratorsSave)
{
    ASSERT_FALSE(mdlSystem::IsOperDenied(1074, 1));
    open();
    click(1);
    tick(rowOf(1074), "R1", false);
    save();
    EXPECT_EQ(stored(1, roleOf(1074)).left(1), QStringLiteral("X"));
    EXPECT_TRUE(mdlSystem::IsOperDenied(1074, 1)); // without a new login

    // the clerk holds no administration rights: his save is refused and writes nothing
    glngUserID = 7;
    gstrUserName = QStringLiteral("Clerk");
    mdlSystem::InitUserPerm();
    open();
    click(8);
    save();
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("用户Clerk没有对该操作的权限")));
    EXPECT_EQ(rowsOf(8), 0);
}

TEST_P(PermWindow, EveryCommandOfTheDispatcherHasARow)
{
    open();
    click(7);
    // The base edition's tree: the front desk's lists and the asset lists' jobs are no command of it.
    for (const int id : CommandIds::DispatcherIds()) {
        if (!CommandIds::IsEditionOwn(id))
            EXPECT_GE(rowOf(id), 2) << id;
        else
            EXPECT_LT(rowOf(id), 0) << id;
    }
    EXPECT_LT(rowOf(100014), 0); // the report-rights role is no command
}

TEST_P(PermWindow, TheModesChooseTreeAndButtons)
{
    const auto shownButton = [this](const char *key) {
        return win->tbrTop->findChild<QAction *>(QString::fromLatin1(key))->isVisible();
    };
    open();
    EXPECT_TRUE(shownButton("AddUser") && shownButton("DelUser") && shownButton("EditPwd"));
    EXPECT_FALSE(shownButton("AddPerm") || shownButton("DelPerm") || shownButton("UserSet"));
    win->chkUserPermGorup->click();
    EXPECT_EQ(glngUsePermGroup, 1);
    win->reject(); // closing stores the mode
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code = 'UsePermGroup'")).toString(), QStringLiteral("1"));

    open();
    EXPECT_EQ(win->treeUser->Tag.toString(), QStringLiteral("Sys_PermGroup"));
    ASSERT_TRUE(userNode(1));
    EXPECT_EQ(userNode(1)->Text(), QStringLiteral("管理员组"));
    EXPECT_TRUE(shownButton("AddPerm") && shownButton("DelPerm") && shownButton("UserSet"));
    EXPECT_FALSE(shownButton("AddUser") || shownButton("EditPwd"));
    glngUsePermGroup = 0;
}

TEST_P(PermWindow, GroupRightsModeTicksAndStoresGroups)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_UGroup")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Code, Name, OrderNo) VALUES"
                                            " (1, 0, '01', '总部', 1), (2, 1, '0101', '销售部', 1), (3, 0, '02', '分店', 2)")));
    open();
    win->SetGroupSet(QStringLiteral("Sys_UGroup"));
    EXPECT_EQ(win->mlngGroupPermID, 150000);
    EXPECT_EQ(win->Label1->text(), QStringLiteral("分组权限设置，如果一个分组都没没有选中则代表有所有分组查看的权限"));
    EXPECT_FALSE(win->grdPage->isVisibleTo(win.get()));
    ASSERT_TRUE(reportNode(2));
    click(7);
    reportNode(2)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(reportNode(1)->Checked());
    save();
    EXPECT_EQ(stored(7, 150014), QStringLiteral("|1|2|"));

    // a group entry of the user tree loads and stores nothing
    click(3);
    EXPECT_TRUE(reportNode(2)->Checked());
    save();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要授权的用户"));
    EXPECT_EQ(rowsOf(3), 0);
}

TEST_P(PermWindow, PasswordsAndTheOrderOfEntries)
{
    open();
    win->treeUser->SetSelectedItem(nullptr);
    win->tbrTop_ButtonClick(QStringLiteral("EditPwd"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选择用户 ！"));

    // an administrator sets a password without the old one
    int type = -1;
    WhenModal<dlgPwd>([&type](dlgPwd *pwd) {
        type = pwd->mlngPermType;
        pwd->txtPwdNew->setText(QStringLiteral("clerk-pw"));
        pwd->txtPwdCheck->setText(QStringLiteral("clerk-pw"));
        pwd->cmdOK->click();
    });
    win->treeUser->SetSelectedItem(userNode(7));
    win->tbrTop_ButtonClick(QStringLiteral("EditPwd"));
    EXPECT_EQ(type, 1);
    const QString hash = db().Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE ID = 7")).toString();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PasswordHash::Verify(hash, QStringLiteral("clerk-pw")));

    // moving an entry down among its siblings stores the order
    TreeNode *admin = userNode(1);
    ASSERT_TRUE(admin->Next() || admin->Previous());
    const bool adminFirst = admin->Previous() == nullptr;
    win->treeUser->SetSelectedItem(admin);
    win->CmdBars_Execute(adminFirst ? 1042 : 1041);
    EXPECT_EQ(userNode(1)->Previous() == nullptr, !adminFirst);
    const int adminOrder = db().Scalar(QStringLiteral("SELECT OrderNo FROM Sys_Users WHERE ID = 1")).toInt();
    const int clerkOrder = db().Scalar(QStringLiteral("SELECT OrderNo FROM Sys_Users WHERE ID = 7")).toInt();
    EXPECT_EQ(adminOrder < clerkOrder, !adminFirst);
}

TEST_P(PermWindow, UserSettingsOpenThePermissionsWindowForAdministratorsOnly)
{
    RegisterPermWindows();
    EXPECT_EQ(mdlNav::UserSettingsWindow(), QStringLiteral("dlgPerm"));
    std::unique_ptr<QWidget> admin(mdlNav::NewWindow(QStringLiteral("dlgPerm"), nullptr));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->windowTitle(), QStringLiteral("用户权限设置"));

    glngUserID = 7;
    gstrUserName = QStringLiteral("Clerk");
    mdlSystem::InitUserPerm();
    EXPECT_EQ(mdlNav::NewWindow(QStringLiteral("dlgPerm"), nullptr), nullptr);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("用户Clerk没有对该操作的权限")));
    mdlNav::ClearRegistry();
}

// The window's captions and the headings of its grid are Chinese.
TEST_P(PermWindow, NoCaptionIsInLatinLetters)
{
    open();
    win->show();
    EXPECT_EQ(win->grdPage->TextMatrix(0, win->grdPage->ColIndex(u"ID")), QStringLiteral("编号"));
    EXPECT_EQ(testkit::LatinCaptions(*win), QStringList());
    // No report name is cut short: the tree is as wide as its longest name.
    QFontMetrics metrics(win->treeRpt->font());
    for (QTreeWidgetItemIterator it(win->treeRpt); *it; ++it) {
        const QRect text = win->treeRpt->visualItemRect(*it);
        if (!text.isEmpty())
            EXPECT_LE(text.left() + metrics.horizontalAdvance((*it)->text(0)), win->treeRpt->viewport()->width())
                << (*it)->text(0).toStdString();
    }
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        win->grab().save(dir + QStringLiteral("/permissions.png"));
}

INSTANTIATE_ENGINES(PermWindow);

} // namespace
