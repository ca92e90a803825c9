/*
 * Edits what a user or permission group may do: ticks in a grid for commands and in a tree for
 * reports or, after SetGroupSet, ticks for the groups of one table. Form_Load fills the trees, a
 * click in the user tree loads the stored strings, and a save turns ticks back into strings. The
 * rights version read at load goes along with the save, so a load has to come first.
 * glngUsePermGroup decides which table the user tree lists, and mlngGroupSet which of the two load
 * and save paths runs.
 */
#include "users_windows/dlg_perm.h"

#include "core/account_parms.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "fields/dlg_input.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "fields/trees/tree_search.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/wait_cursor.h"
#include "shell/nav_registry.h"
#include "shell/list_target.h"
#include "users/cls_perm.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/perm_store.h"
#include "users/right_check.h"
#include "users/user_rights.h"
#include "users/users_globals.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("用户权限设置");
// Tick cells hold these texts. Only True counts as ticked, so False and an empty cell read the
// same in ticked.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// Columns are found by key, but the edit handlers also count on their order: column 2 is the
// all-operations tick and columns 3 to the last are single operations, so a new tick column
// belongs after column 2.
struct GridCol
{
    const char *key;
    const char16_t *caption;
    int width; // twips
};
// The permission grid as designed: the command id, its name, the all-operations tick and one
// tick column per operation; "R<n>" shows and sets character n of the permission string.
constexpr GridCol kGridCols[] = {
    {"ID", u"编号", 732},  {"Name", u"功能", 1440}, {"R9", u"全选", 792},  {"R1", u"浏览", 612},
    {"R2", u"新增", 600},   {"R3", u"修改", 600},    {"R4", u"删除", 600},  {"R5", u"审核", 600},
    {"R6", u"执行", 600},   {"R7", u"打印", 600},    {"R10", u"严管", 624},
};

// The name Admin gives 权限管理[Admin].
QString holderCaption(const QString &name)
{
    return QStringLiteral("权限管理[") + name + QLatin1Char(']');
}

} // namespace

dlgPerm::dlgPerm(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("dlgPerm"));
    setWindowTitle(kCaption);
    // Form_Load reads this only in group mode, and SetGroupSet puts the wanted table here before
    // it loads again.
    mstrGroupTable = QStringLiteral("Anly_");
    // The widgets have to exist before Form_Load, which clears and fills them.
    buildLayout();
    Form_Load();
}

dlgPerm::~dlgPerm() = default;

void dlgPerm::buildLayout()
{
    // The handler gets a button's key, not its caption, so the keys have to match those tested in
    // tbrTop_ButtonClick.
    tbrTop = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop"),
                                         {{u"增加用户", "AddUser"}, {u"增加权限", "AddPerm"}, {u"删除权限组", "DelPerm"},
                                          {u"删除用户", "DelUser"}, {u"修改密码", "EditPwd"}, {u"用户设置", "UserSet"},
                                          {u"取消", "Cancel"}, {u"", nullptr}, {u"设置", "Set"}, {u"退出", "Exit"}},
                                         [this](const QString &key) { tbrTop_ButtonClick(key); });
    // Form_Load shows AddPerm, DelPerm and UserSet in permission-group mode; Cancel, Set and Exit
    // stay hidden.
    for (const char *hidden : {"AddPerm", "DelPerm", "UserSet", "Cancel", "Set", "Exit"})
        mdlGridEx::KeyedButton(tbrTop, hidden)->setVisible(false);

    treeUser = new TreeView(this);
    treeUser->setObjectName(QStringLiteral("treeUser"));
    treeUser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeUser, &TreeView::customContextMenuRequested, this, [this] { ShowPopupMenu(0); });
    connect(treeUser, &TreeView::NodeClick, this, &dlgPerm::treeUser_NodeClick);
    // Loads below the expanded node, where Form_Load passes a null node to load from the top.
    connect(treeUser, &TreeView::Expand, this, [this](TreeNode *node) {
        if (!gDbData)
            return;
        bool showCode = false;
        mdlIndex::LoadIndex(*treeUser, *gDbData, node, 0, showCode, QString());
    });

    tblSel = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tblSel"),
                                         {{u"全选", "SelAll"}, {u"全清", "UnSelAll"}, {u"反选", "UnSel"}, {u"", nullptr},
                                          {u"保存", "Save"}, {u"退出", "Exit"}},
                                         [this](const QString &key) { tblSel_ButtonClick(key); });
    chkUserPermGorup = new QCheckBox(QStringLiteral("采用权限授权模式"), tblSel);
    chkUserPermGorup->setObjectName(QStringLiteral("chkUserPermGorup"));
    tblSel->addSeparator();
    tblSel->addWidget(chkUserPermGorup);
    // clicked fires for the user's clicks but not for setChecked, so Form_Load can show the
    // current mode without writing it back. The new value reaches the account set in Form_Unload.
    connect(chkUserPermGorup, &QCheckBox::clicked, this, [this](bool on) { glngUsePermGroup = on ? 1 : 0; });

    Label1 = new QLabel(QStringLiteral("报表查询权限设置"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    treeRpt = new TreeView(this);
    treeRpt->setObjectName(QStringLiteral("treeRpt"));
    treeRpt->SetCheckboxes(true);
    connect(treeRpt, &TreeView::NodeCheck, this, &dlgPerm::treeRpt_NodeCheck);

    Label2 = new QLabel(QStringLiteral("功能权限设置"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    treeRole = new TreeView(this);
    treeRole->setObjectName(QStringLiteral("treeRole"));
    treeRole->SetCheckboxes(true);
    connect(treeRole, &TreeView::NodeCheck, this, &dlgPerm::treeRole_NodeCheck);
    connect(treeRole, &TreeView::NodeClick, this, &dlgPerm::treeRole_NodeClick);
    connect(treeRole, &TreeView::Expand, this, &dlgPerm::treeRole_Expand);

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetCols(int(std::size(kGridCols)));
    // Row 0 holds the headings and column 0 the command ids. With a single row the grid starts
    // without commands.
    grdPage->SetFixedRows(1);
    grdPage->SetFixedCols(1);
    grdPage->SetRows(1);
    for (int c = 0; c < int(std::size(kGridCols)); ++c) {
        grdPage->SetColKey(c, QString::fromLatin1(kGridCols[c].key));
        grdPage->SetTextMatrix(0, c, QString::fromUtf16(kGridCols[c].caption));
        grdPage->SetColWidth(c, kGridCols[c].width);
        // Keys starting with R are tick columns. tickColumns and grdPage_BeforeEdit use the same
        // test, so a column of another kind needs a key with a different first letter.
        if (kGridCols[c].key[0] == 'R')
            grdPage->SetColDataType(c, flex::TypeBoolean);
    }
    grdPage->SetEditable(flex::EditKeyboardMouse);
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPage, &FlexGrid::customContextMenuRequested, this, [this] { ShowPopupMenu(1); });
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgPerm::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::AfterEdit, this, &dlgPerm::grdPage_AfterEdit);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(tbrTop);
    leftLayout->addWidget(treeUser, 1);

    auto *middle = new QWidget(this);
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(Label1);
    middleLayout->addWidget(treeRpt, 1);

    // Label2, the role tree and the grid share one parent widget, so Form_Load can hide them
    // together in group mode.
    mRightColumn = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(mRightColumn);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(Label2);
    auto *roleAndGrid = new QSplitter(Qt::Vertical, mRightColumn);
    roleAndGrid->addWidget(treeRole);
    roleAndGrid->addWidget(grdPage);
    roleAndGrid->setStretchFactor(0, 1);
    roleAndGrid->setStretchFactor(1, 2);
    rightLayout->addWidget(roleAndGrid, 1);

    auto *panes = new QSplitter(Qt::Horizontal, this);
    panes->addWidget(middle);
    panes->addWidget(mRightColumn);
    panes->setStretchFactor(0, 1);
    panes->setStretchFactor(1, 3);
    panes->setSizes({190, 600});
    auto *rightSide = new QWidget(this);
    auto *rightSideLayout = new QVBoxLayout(rightSide);
    rightSideLayout->setContentsMargins(0, 0, 0, 0);
    rightSideLayout->addWidget(tblSel);
    rightSideLayout->addWidget(panes, 1);

    mSplit = new QSplitter(Qt::Horizontal, this);
    mSplit->addWidget(left);
    mSplit->addWidget(rightSide);
    mSplit->setStretchFactor(0, 1);
    mSplit->setStretchFactor(1, 4);
    // The left column is as wide as its toolbar, so none of its buttons folds away.
    left->setMinimumWidth(tbrTop->sizeHint().width());
    mSplit->setSizes({tbrTop->sizeHint().width(), 800});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(mSplit);
    // Wider than the 13236 x 8520 twips of the design, so every tick column shows beside the trees.
    resize(1060, 600);
}

// Switches the window to the group rights of one table. The constructor has already run Form_Load
// in the ordinary mode, so the table, the base ID and the flag are set first and the load is then
// repeated.
void dlgPerm::SetGroupSet(const QString &strGroupName)
{
    mstrGroupTable = strGroupName;
    mlngGroupPermID = mdlSystem::GetGroupPermID(strGroupName);
    mlngGroupSet = 1;
    Form_Load();
}

// Brings the window to its opening state. It can run again on a filled window, which is why the
// trees and the grid are emptied first; without an account set it stops there.
void dlgPerm::Form_Load()
{
    ui::WaitCursor wait;
    mdlReg::LoadFormPos(this);
    mlngCurRoleID = glngSoftID;
    // -1 stands for no user loaded, so the first click in the user tree differs from the current
    // ID and loads its rights.
    mlngCurUserID = -1;
    mlngSelUserID = -1;
    mstrCurUserName.clear();
    setWindowTitle(kCaption);
    chkUserPermGorup->setChecked(glngUsePermGroup == 1);
    treeUser->Clear();
    treeRole->Clear();
    treeRpt->Clear();
    // Cutting back to the fixed rows drops the commands and keeps the headings.
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbData)
        return;
    bool showCode = false;

    const bool permGroups = glngUsePermGroup == 1;
    // The Tag names the table behind the tree. It is set before loading because LoadIndex is given
    // no table name, and UserDel later deletes from the same table.
    treeUser->Tag = permGroups ? QStringLiteral("Sys_PermGroup") : QStringLiteral("Sys_Users");
    mdlGridEx::KeyedButton(tbrTop, "AddPerm")->setVisible(permGroups);
    mdlGridEx::KeyedButton(tbrTop, "DelPerm")->setVisible(permGroups);
    mdlGridEx::KeyedButton(tbrTop, "UserSet")->setVisible(permGroups);
    mdlGridEx::KeyedButton(tbrTop, "AddUser")->setVisible(!permGroups);
    mdlGridEx::KeyedButton(tbrTop, "DelUser")->setVisible(!permGroups);
    mdlGridEx::KeyedButton(tbrTop, "EditPwd")->setVisible(!permGroups);
    mdlIndex::LoadIndex(*treeUser, *gDbData, nullptr, 0, showCode, QString());
    mdlIndex::ExpandNode(*treeUser);

    treeRole->Tag = QStringLiteral("Sys_Roles");
    // LoadPerm works from the same role index, so a change of index has to reach both the tree and
    // the grid.
    mdlIndex::LoadIndex(*treeRole, *gDbData, nullptr, 0, showCode, gstrRoleStrIndex);
    mdlIndex::ExpandNode(*treeRole);

    // In group mode the report tree is reused for the groups of mstrGroupTable. Commands have no
    // part in it, so the right column is hidden.
    if (mlngGroupSet == 1) {
        Label1->setText(QStringLiteral("分组权限设置，如果一个分组都没没有选中则代表有所有分组查看的权限"));
        treeRpt->Tag = mstrGroupTable;
        mdlIndex::LoadIndexAll(*treeRpt, *gDbData, nullptr, 0, false, QString());
        mRightColumn->setVisible(false);
        Label2->setVisible(false);
    } else {
        Label1->setText(QStringLiteral("报表查询权限设置"));
        // Shown again explicitly, because an earlier load in group mode may have hidden it.
        mRightColumn->setVisible(true);
        Label2->setVisible(true);
        // The report list comes from gDbSys, a connection of its own, and the tree stays empty
        // when that is not open.
        if (gDbSys) {
            treeRpt->Tag = QStringLiteral("AnlyList");
            mdlIndex::LoadIndexAll(*treeRpt, *gDbSys, nullptr, 0, false, gstrRptStrIndex);
            mdlIndex::ExpandNode(*treeRpt);
        }
    }
    // The tree's pane is as wide as its longest name needs (within reason), so no report name is
    // cut short.
    treeRpt->resizeColumnToContents(0);
    // Column, both frame edges, the scroll bar and 4 spare pixels: a column of 300 with a frame of
    // 1 and a bar of 17 needs 323. A column of 500 would need 523 and is held at 420.
    const int needed = treeRpt->columnWidth(0) + 2 * treeRpt->frameWidth()
                       + treeRpt->verticalScrollBar()->sizeHint().width() + 4;
    treeRpt->setMinimumWidth(std::min(needed, 420));
    // Set only at the end of a full load, so Form_Unload saves neither position nor mode for a
    // window that never got its data.
    mLoaded = true;
}

// accept, reject and the window's close button all end in done, so the closing work is hooked in
// once, here, before the dialog hides.
void dlgPerm::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void dlgPerm::Form_Unload()
{
    if (!mLoaded)
        return;
    mdlReg::SaveFormPos(this);
    // Group mode lasts for one showing; the next Form_Load opens the ordinary rights unless
    // SetGroupSet runs again.
    mlngGroupSet = 0;
    if (gDbData)
        mdlSystem::SetParm(QStringLiteral("UsePermGroup"), QString::number(glngUsePermGroup));
}

// Sys_PermGroup or Sys_Users, as Form_Load chose it; empty until a load has found an account set.
QString dlgPerm::tableOfUserTree() const
{
    return treeUser->Tag.toString();
}

// Operation 1 has to be allowed for both commands, 1073 and 1249; one denial is enough to show the
// refusal and return false. The callers ask before they write anything, and they test gDbData
// first, so no refusal appears when no account set is open.
bool dlgPerm::mayAdminister() const
{
    if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
        ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation, gstrAppTitle);
        return false;
    }
    return true;
}

// ---- user tree ------------------------------------------------------------------------------

void dlgPerm::tbrTop_ButtonClick(const QString &key)
{
    // Keys are compared in lower case, so AddUser is tested as adduser. A key without a branch
    // does nothing.
    const QString k = key.toLower();
    if (k == QLatin1String("adduser")) {
        ProcUserAdd(0);
    } else if (k == QLatin1String("addperm")) {
        if (gDbData)
            mdlIndex::IndexAdd(*treeUser, *gDbData, 0);
    } else if (k == QLatin1String("delperm")) {
        if (gDbData)
            mdlIndex::IndexDelete(*treeUser, *gDbData, QString(), true, false);
    } else if (k == QLatin1String("deluser")) {
        UserDel(*treeUser);
    } else if (k == QLatin1String("editpwd")) {
        EditPwd();
    } else if (k == QLatin1String("userset")) {
        OpenUserList();
    } else if (k == QLatin1String("exit")) {
        close();
    }
}

// addType 1 puts the user at the top of the tree with parent 0, any other value below the selected
// node. A node has to be selected in both cases.
void dlgPerm::ProcUserAdd(int addType)
{
    TreeNode *selected = treeUser->SelectedItem();
    if (!selected) {
        ui::MsgBox(QStringLiteral("请选定要增加的节点！"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (!gDbData)
        return;
    const qint64 parentID = addType == 1 ? 0 : mdlIndex::NodeID(selected);
    dlgAddUser add(this);
    add.Init(int(parentID));
    add.exec();
    if (add.ModalResult != 1)
        return;
    // The dialog reports an addition even when writing failed; the tree shows only a stored row.
    if (gDbData->Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users WHERE ID = ?"), {add.mlngUserID}).toInt() == 0) {
        ui::MsgBox(QStringLiteral("用户") + add.mstrUserName + QStringLiteral("没有保存成功，请重试！"), ui::vbExclamation,
                   gstrAppTitle);
        return;
    }
    // The node key is the ID followed by K, so user 17 gets 17K.
    const QString key = QString::number(add.mlngUserID) + QLatin1Char('K');
    TreeNode *node = addType == 1 ? treeUser->Add(nullptr, TreeView::tvwLast, key, add.mstrUserName, 1, 2)
                                  : treeUser->Add(selected, TreeView::tvwChild, key, add.mstrUserName, 1, 2);
    // The Tag holds the depth: 1 at the top, otherwise the parent's plus one, so a child of a node
    // at depth 2 gets 3. UserDel refuses nodes whose Tag is 0.
    node->Tag = addType == 1 ? 1 : int(selected->Tag.toDouble()) + 1;
}

// Deletes the selected row from the table named in the tree's Tag, so it serves users and
// permission groups alike. The node is removed only after the database has succeeded; on failure
// the tree still matches the table.
void dlgPerm::UserDel(TreeView &tree)
{
    TreeNode *node = tree.SelectedItem();
    if (!node || !gDbData)
        return;
    // An empty Tag converts to 0 and is refused as well. A node with children has to be emptied
    // first.
    if (int(node->Tag.toDouble()) == 0 || node->Children() > 0) {
        ui::MsgBox(QStringLiteral("不能删除管理员分组,请先删除该分组的用户!\r\r"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (node->Text() == QLatin1String("Admin")) {
        ui::MsgBox(QStringLiteral("系统管理员不能删除!\r\r"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (ui::MsgBox(QStringLiteral("确实要删除用户：\r\r") + node->Text(), ui::vbOKCancel | ui::vbQuestion, gstrAppTitle)
        != ui::vbOK)
        return;
    const qint64 id = mdlIndex::NodeID(node);
    QString error;
    if (!mdlPerm::DeleteTreeRow(*gDbData, tree.Tag.toString(), id, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("UserDel"), node->Text(), 0, error);
        ui::MsgBox(QStringLiteral("删除失败：") + error, ui::vbExclamation, gstrAppTitle);
        return;
    }
    // The grid still holds the deleted user's rights, so it is emptied, and -1 makes the next
    // click in the tree load again.
    if (id == mlngCurUserID) {
        mlngCurUserID = mlngSelUserID = -1;
        grdPage->SetRows(grdPage->FixedRows());
    }
    tree.Remove(node);
}

void dlgPerm::EditPwd()
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node) {
        ui::MsgBox(QStringLiteral("请选择用户 ！"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (!gDbData)
        return;
    dlgPwd pwd(this);
    // The password dialog is told the user by the name shown in the tree, not by ID.
    pwd.Init(*gDbData, node->Text(), 1);
    pwd.exec();
}

void dlgPerm::OpenUserList()
{
    // The list window is created by its registered name, so this code does not need its class;
    // null means there is no window to show.
    QWidget *list = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), this);
    if (!list) {
        ui::MsgBox(QStringLiteral("用户列表窗口尚不可用！"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    // Only a window that implements ListTarget is set up, and that happens before it is shown.
    if (auto *target = mdlNav::As<ListTarget>(list)) {
        target->InitEx(534, QStringLiteral("DBTblList"), nullptr);
        target->SetShowProp(false);
        target->SetShowNav(true);
    }
    mdlNav::ShowWindow(list, true);
}

// Loads the rights of the clicked user or group. Another click on the same node returns early, so
// ticks not yet saved stay as they are.
void dlgPerm::treeUser_NodeClick(TreeNode *node)
{
    if (!node)
        return;
    const int id = int(mdlIndex::NodeID(node));
    if (id == mlngCurUserID)
        return;
    mlngCurUserID = mlngSelUserID = id;
    mstrCurUserName = node->Text();
    // Kept apart from the window title, because LoadPerm appends the template's name to the title
    // and reloadGrid needs the plain caption to start over.
    mBaseCaption = holderCaption(mstrCurUserName);
    setWindowTitle(mBaseCaption);
    if (mlngGroupSet == 1) {
        LoadUserGroupPerm();
    } else {
        grdPage->SetRows(grdPage->FixedRows());
        LoadPerm();
    }
}

// Sets IsGroup on the rows of nodes that have children in the tree. Nodes count from 1, and the
// first failed update is logged and ends the run.
void dlgPerm::ExpandNode(TreeView &tree)
{
    if (!gDbData)
        return;
    for (int i = 1; i <= tree.Count(); ++i) {
        TreeNode *node = tree.Node(i);
        if (node->Children() > 0
            && !gDbData->Execute(QStringLiteral("UPDATE Sys_Users SET IsGroup = 1 WHERE ID = ?"), {mdlIndex::NodeID(node)})) {
            mdlFile::WriteErrLog(QStringLiteral("mdlIndex"), QStringLiteral("ExpandNode"), QString(), 0, gDbData->LastError());
            return;
        }
    }
}

// ---- pop-up menus and commands ------------------------------------------------------------------

void dlgPerm::ShowPopupMenu(int menuType)
{
    // menuType 0 is the menu of the user tree, 1 that of the grid.
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Popup"));
    // The action carries the command ID as its data, which is what CmdBars_Execute switches on, so
    // a caption may differ by mode, as it does for 1036.
    const auto add = [&popup](int id, const QString &caption) { popup.addAction(caption)->setData(id); };
    if (menuType == 0) {
        const bool permGroups = glngUsePermGroup == 1;
        add(1035, QStringLiteral("增加分组"));
        add(1036, permGroups ? QStringLiteral("增加角色组") : QStringLiteral("增加用户"));
        add(1037, QStringLiteral("删除"));
        add(1038, QStringLiteral("重命名"));
        add(1041, QStringLiteral("上移"));
        add(1042, QStringLiteral("下移"));
        if (!permGroups) {
            // The template and copy commands: the refusal of a save sends the user here.
            popup.addSeparator();
            add(11, QStringLiteral("复制分组权限到该用户"));
            add(12, QStringLiteral("设为权限模板"));
            add(13, QStringLiteral("取消权限模板"));
            add(14, QStringLiteral("选择权限模板"));
        }
    } else if (menuType == 1) {
        add(5, QStringLiteral("全选"));
        add(6, QStringLiteral("全清"));
        add(7, QStringLiteral("选中选定行"));
        add(8, QStringLiteral("全清选定行"));
    }
    // exec returns null when the menu is dismissed, and then no command runs.
    if (QAction *chosen = popup.exec(QCursor::pos()))
        CmdBars_Execute(chosen->data().toInt());
}

// Runs a menu command by its ID. 1035 and 1036 depend on the mode: with permission groups they add
// a row through mdlIndex, otherwise they open the add-user dialog for the top level or for the
// selected node.
void dlgPerm::CmdBars_Execute(int id)
{
    const bool permGroups = glngUsePermGroup == 1;
    switch (id) {
    case 5: SelectPerm(QStringLiteral("selall")); break;
    case 6: SelectPerm(QStringLiteral("unselall")); break;
    case 7: SelectPerm(QStringLiteral("selrow")); break;
    case 8: SelectPerm(QStringLiteral("unselrow")); break;
    case 9: ExpandNode(*treeUser); break;
    case 11: ProcPermCopyPaste(); break;
    case 12: ProcPermTemp(1, 0); break;
    case 13: ProcPermTemp(0, 0); break;
    case 14: ProcPermTemp(0, 1); break;
    case 1035:
        if (permGroups) {
            if (gDbData)
                mdlIndex::IndexAdd(*treeUser, *gDbData, 0);
        } else {
            ProcUserAdd(1);
        }
        break;
    case 1036:
        if (permGroups) {
            if (gDbData)
                mdlIndex::IndexAdd(*treeUser, *gDbData, 1);
        } else {
            ProcUserAdd(0);
        }
        break;
    case 1037: UserDel(*treeUser); break;
    case 1038:
        if (gDbData)
            mdlIndex::IndexReName(*treeUser, *gDbData, QString());
        break;
    case 1041:
    case 1042:
        if (gDbData)
            mdlIndex::IndexMoveEx(*treeUser, *gDbData, id == 1041 ? 0 : 1);
        break;
    default: break;
    }
}

// ---- the permission grid ------------------------------------------------------------------------

std::vector<std::pair<int, int>> dlgPerm::tickColumns() const
{
    // Pairs of grid column and character number, taken from the keys: R9 in column 2 gives (2, 9),
    // R1 in column 3 gives (3, 1) and R10 in column 10 gives (10, 10). The two mostly differ, so
    // callers use the first for cells and the second for the permission string.
    std::vector<std::pair<int, int>> cols;
    for (int c = 0; c < grdPage->Cols(); ++c) {
        const QString key = grdPage->ColKey(c);
        if (key.startsWith(QLatin1Char('R')))
            cols.emplace_back(c, key.mid(1).toInt());
    }
    return cols;
}

bool dlgPerm::ticked(int row, int col) const
{
    return grdPage->TextMatrix(row, col) == kTrue;
}

void dlgPerm::setTick(int row, int col, bool on)
{
    grdPage->SetTextMatrix(row, col, on ? kTrue : kFalse);
}

// The ID under which the rights of a node are stored. In permission-group mode that is the node's
// own ID and the out values stay untouched, so callers initialise what they read. Otherwise
// GetPermUserID decides, and the result differs from the node's ID when the user takes a
// template's rights.
int dlgPerm::holderOf(TreeNode *node, QString *templateName, int *isTemp) const
{
    const int id = int(mdlIndex::NodeID(node));
    if (glngUsePermGroup == 1)
        return id;
    return mdlSystem::GetPermUserID(id, isTemp, templateName);
}

// Appends one command. The row's object carries what the grid does not show, the role ID and the
// full permission string, for LoadPerm and SavePermission. The tick cells stay empty until a
// stored string or an edit fills them.
void dlgPerm::addCommandRow(int code, const QString &name, int roleID, const QString &permString, int holder)
{
    // The row count before growing is the index of the new row: with 2 rows present the command
    // goes into row 2.
    const int row = grdPage->Rows();
    grdPage->SetRows(row + 1);
    grdPage->SetTextMatrix(row, 0, QString::number(code));
    grdPage->SetTextMatrix(row, grdPage->ColIndex(u"Name"), name);
    auto perm = std::make_shared<clsPerm>();
    perm->UserID = holder;
    perm->RoleID = QString::number(roleID);
    perm->PermString = permString;
    perm->MsgID = code;
    grdPage->SetRowObject(row, perm);
}

// Adds the commands below one role, depth first: a row with Code 0 is a group, and its children
// are listed in its place. A group that cannot be read is logged and the groups around it still
// load.
void dlgPerm::LoadPermByRoleID(int parentID, int holder)
{
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT ID, Code, Name, PermString FROM Sys_Roles WHERE ParentID = ? ORDER BY OrderNo"),
                                     {parentID});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadPermByRoleID"), QString::number(parentID), 0, gDbData->LastError());
        return;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int code = int(rs->Number(QStringLiteral("Code")));
        const int roleID = int(rs->Number(QStringLiteral("ID")));
        // 100000 plus the edition is the report-rights row, edited in the report tree instead; for
        // edition 3 that is 100003.
        if (code == 0)
            LoadPermByRoleID(roleID, holder);
        else if (code != glngSoftID + 100000)
            addCommandRow(code, rs->Text(QStringLiteral("Name")), roleID, rs->Text(QStringLiteral("PermString")), holder);
    }
}

// The steps depend on their order: the holder and its version, one row per command with the role's
// default string, the stored strings over those, and last the report ticks. The title is only
// appended to, so a new selection sets the plain caption first.
void dlgPerm::LoadPerm()
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node || !gDbData)
        return;
    ui::WaitCursor wait;
    QString templateName;
    int isTemp = 0;
    const int holder = holderOf(node, &templateName, &isTemp);
    // A holder other than the node means that a template's rights are on show, and the title names
    // it. isTemp 1 means that this user is a template himself.
    if (glngUsePermGroup != 1) {
        if (holder != mdlIndex::NodeID(node))
            setWindowTitle(windowTitle() + QStringLiteral("-[") + templateName + QLatin1Char(']'));
        if (isTemp == 1)
            setWindowTitle(windowTitle() + QStringLiteral("-(权限模板)"));
    }

    // Read before the rights themselves: a save made in between is refused rather than lost.
    mRightsVersion = mdlPerm::RightsVersion(*gDbData, holder);
    grdPage->SetRedraw(false);
    grdPage->SetRows(grdPage->FixedRows());
    // Row 1 is the select-column row; the commands follow depth first, groups not shown.
    grdPage->SetRows(2);
    // Row 1 belongs to no role and has no object; ticks made in it are copied down by
    // grdPage_AfterEdit.
    grdPage->SetTextMatrix(1, grdPage->ColIndex(u"Name"), QStringLiteral("全选列"));
    grdPage->SetCell(flex::CellBackColor, 1, 1, 1, grdPage->Cols() - 1, FlexGrid::FromOleColor(0x80000018));
    // The index names parents: with roles 5 and 8 in it, the children of 5 and of 8 are listed,
    // not those two rows themselves.
    for (const QVariant &top : SqlInList::WholeNumbers(gstrRoleStrIndex).Values)
        LoadPermByRoleID(top.toInt(), holder);

    // The holder's stored strings over the roles' defaults.
    QHash<int, QString> stored;
    // One query reads the holder's strings, which are then looked up by role ID, instead of one
    // query per command row.
    if (auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT RoleID, PermString FROM Sys_Permission WHERE UserID = ?"), {holder})) {
        for (; !rs->IsEOF(); rs->MoveNext())
            stored.insert(int(rs->Number(QStringLiteral("RoleID"))), rs->Text(QStringLiteral("PermString")));
    }
    const auto cols = tickColumns();
    const QColor red(255, 0, 0);
    for (int r = 2; r < grdPage->Rows(); ++r) {
        auto perm = grdPage->RowObject<clsPerm>(r);
        // Without a stored row the command keeps the role's default string in its object, and its
        // tick cells stay empty.
        const auto it = stored.constFind(perm->RoleID.toInt());
        if (it == stored.constEnd())
            continue;
        // SavePermission passes this string on when it builds the new one, so the object has to
        // hold what is stored.
        perm->PermString = *it;
        for (const auto &[c, n] : cols) {
            // n is the number from the column key, not the column itself: column 3 has the key R1,
            // so its mark is read with 1.
            const mdlPerm::PermMark mark = mdlPerm::MarkOf(*it, n);
            setTick(r, c, mark == mdlPerm::PermMark::Ticked);
            if (mark == mdlPerm::PermMark::NotApplicable)
                grdPage->SetCell(flex::CellBackColor, r, c, red);
        }
    }
    grdPage->SetRedraw(true);
    LoadUserRptPerm();
}

// Only tick columns accept edits. The name column is refused because typing there would change the
// grid without reaching Sys_Roles.
void dlgPerm::grdPage_BeforeEdit(int, int col, bool &cancel)
{
    if (!grdPage->ColKey(col).startsWith(QLatin1Char('R')) && col != 2)
        cancel = true;
}

// Spreads an edited tick. Row 1 copies it down the same column to the commands from row 2 on, and
// column 2 copies it across columns 3 to the last. A tick in row 1, column 2 does both and reaches
// the whole grid, while one in row 5, column 2 changes only row 5.
void dlgPerm::grdPage_AfterEdit(int row, int col)
{
    const bool on = ticked(row, col);
    const int last = grdPage->Cols() - 1;
    if (row == 1) {
        for (int r = 2; r < grdPage->Rows(); ++r)
            setTick(r, col, on);
    }
    if (col == 2) {
        // From row 1 the range runs from 1 to the last row, so the select-column row takes the
        // ticks as well.
        const int first = row == 1 ? 1 : row;
        const int end = row == 1 ? grdPage->Rows() - 1 : row;
        for (int r = first; r <= end; ++r)
            for (int c = 3; c <= last; ++c)
                setTick(r, c, on);
    }
}

// The whole-grid commands start at row 1, so the select-column row follows, and they pass the same
// command to the report tree. The row commands touch just the current grid row.
void dlgPerm::SelectPerm(const QString &sSelType)
{
    const QString type = sSelType.toLower();
    const auto cols = tickColumns();
    if (type == QLatin1String("selall") || type == QLatin1String("unselall") || type == QLatin1String("unsel")) {
        // unsel turns each cell around by its own state; for the other two the command alone
        // decides, true for selall and false for unselall.
        for (int r = 1; r < grdPage->Rows(); ++r)
            for (const auto &col : cols)
                setTick(r, col.first, type == QLatin1String("unsel") ? !ticked(r, col.first) : type == QLatin1String("selall"));
        mdlIndex::SelectTree(*treeRpt, type);
    } else if (type == QLatin1String("selrow") || type == QLatin1String("unselrow")) {
        const int row = grdPage->Row();
        if (row < 1) {
            ui::MsgBox(QStringLiteral("请选定行！"), ui::vbExclamation, gstrAppTitle);
            return;
        }
        for (const auto &col : cols)
            setTick(row, col.first, type == QLatin1String("selrow"));
    }
}

void dlgPerm::tblSel_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("selall") || k == QLatin1String("unselall") || k == QLatin1String("unsel")) {
        // The grid is hidden in group mode, so only the tree of groups is changed.
        if (mlngGroupSet == 1)
            mdlIndex::SelectTree(*treeRpt, k);
        else
            SelectPerm(k);
    } else if (k == QLatin1String("save")) {
        if (mlngGroupSet == 1)
            SaveUserGroupPerm();
        else
            SavePermission();
    } else if (k == QLatin1String("exit")) {
        close();
    }
}

// Shows a failed save, which both callers have logged before. A version refusal brings its own
// full text; other errors are put after a sentence saying that the rights are unchanged.
void dlgPerm::tellRefusal(const QString &error)
{
    // Another administrator's save since the rights were read is told as a bill's would be.
    if (mdlVersion::IsRefusal(error))
        ui::MsgBox(error, ui::vbExclamation, gstrAppTitle);
    else
        ui::MsgBox(QStringLiteral("权限保存失败，原有权限没有改变：") + error, ui::vbExclamation, gstrAppTitle);
}

// Saves the grid and the report ticks for the holder of the selected node. Everything is checked
// and collected first, and a single call then hands over the command strings and the report list
// together.
void dlgPerm::SavePermission()
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node) {
        ui::MsgBox(QStringLiteral("请选定要保存的用户！"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (!gDbData || !mayAdminister())
        return;
    QString templateName;
    const int holder = holderOf(node, &templateName, nullptr);
    // Here the holder is the template, so a save would change its rights and those of everyone who
    // uses it. The window names the template and stops.
    if (glngUsePermGroup != 1 && holder != mdlIndex::NodeID(node)) {
        setWindowTitle(windowTitle() + QStringLiteral("-[") + templateName + QLatin1Char(']'));
        ui::MsgBox(QStringLiteral("用户[") + node->Text() + QStringLiteral("]是取了权限模板[") + templateName
                       + QStringLiteral("]的权限设置，请对[") + templateName
                       + QStringLiteral("]进行权限设置，会自动更改该用户的权限！\r"
                                        "您也可以去右键选择权限模板选择空模板，不启用权限模板,为该用户单独设置权限！"),
                   ui::vbExclamation, gstrAppTitle);
        return;
    }

    const auto cols = tickColumns();
    std::vector<mdlPerm::RoleString> roles;
    for (int r = 2; r < grdPage->Rows(); ++r) {
        const auto perm = grdPage->RowObject<clsPerm>(r);
        if (!perm)
            continue;
        // Eleven places let the number from the column key serve as the index: R1 uses 1 and R10
        // uses 10. Place 0 stays unused and place 8 stays false, as no column has the key R8.
        std::vector<bool> ticks(11, false);
        for (const auto &[c, n] : cols) {
            // An empty cell is made unticked before it is read, so the grid shows the same state
            // that is saved.
            if (grdPage->TextMatrix(r, c).isEmpty())
                setTick(r, c, false);
            if (n > 0 && n < int(ticks.size()))
                ticks[n] = ticked(r, c);
        }
        // The earlier string goes in with the ticks, because ticks alone cannot tell an operation
        // that does not apply from one that was cleared.
        roles.push_back({perm->RoleID.toInt(), mdlPerm::BuildPermString(ticks, perm->PermString)});
    }
    QList<qint64> reports;
    // Nodes count from 1 to Count inclusive. Parents that treeRpt_NodeCheck ticked go into the
    // list too.
    for (int i = 1; i <= treeRpt->Count(); ++i) {
        if (treeRpt->Node(i)->Checked())
            reports << mdlIndex::NodeID(treeRpt->Node(i));
    }
    QString error;
    // The report list is stored as one more role row of the holder. mRightsVersion is the state
    // LoadPerm read.
    if (!mdlPerm::SaveHolderPermissions(*gDbData, holder, mRightsVersion, roles, glngSoftID + 100000,
                                        mdlPerm::IdListString(reports), &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("SavePermission"), node->Text(), 0, error);
        tellRefusal(error);
        return;
    }
    // What was stored is what the rows now hold.
    for (std::size_t i = 0, r = 2; r < std::size_t(grdPage->Rows()); ++r) {
        // i moves on only for rows with an object, the same condition under which roles was
        // filled, so the two stay in step.
        if (auto perm = grdPage->RowObject<clsPerm>(int(r)); perm && i < roles.size())
            perm->PermString = roles[i++].PermString;
    }
    ui::MsgBox(QStringLiteral("已经成功保存！"), ui::vbInformation, gstrAppTitle);
    // The saved holder may be the one the signed-in user takes his rights from, so his table is
    // rebuilt at once.
    mdlSystem::InitUserPerm();
}

// ---- role and report trees, group rights ----------------------------------------------------

void dlgPerm::treeRole_Expand(TreeNode *node)
{
    if (!gDbData)
        return;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeRole, *gDbData, node, 0, showCode, QString());
}

// Passes the tick, set or cleared, to the direct children and leaves the ancestors alone, unlike
// treeRpt_NodeCheck.
void dlgPerm::treeRole_NodeCheck(TreeNode *node)
{
    for (TreeNode *child = node->Child(); child; child = child->Next())
        child->SetChecked(node->Checked());
}

// A click on another role reads the grid again from the account set, so ticks not saved by then
// give way to the stored ones. A click on the current role changes nothing.
void dlgPerm::treeRole_NodeClick(TreeNode *node)
{
    const int id = int(mdlIndex::NodeID(node));
    if (id == mlngCurRoleID)
        return;
    mlngCurRoleID = id;
    grdPage->SetRows(grdPage->FixedRows());
    LoadPerm();
}

// The direct children follow the node both ways. Ticking also ticks the ancestors up to the root,
// so the saved list holds the groups above a ticked report; clearing leaves them, since other
// reports below may still be ticked.
void dlgPerm::treeRpt_NodeCheck(TreeNode *node)
{
    const bool on = node->Checked();
    for (TreeNode *child = node->Child(); child; child = child->Next())
        child->SetChecked(on);
    if (on) {
        for (TreeNode *up = node->Parent(); up; up = up->Parent())
            up->SetChecked(true);
    }
}

// Each node is set or cleared by whether its ID is in the list, so ticks left from another user go
// as well.
void dlgPerm::tickFromList(const QString &list)
{
    for (int i = 1; i <= treeRpt->Count(); ++i) {
        TreeNode *n = treeRpt->Node(i);
        n->SetChecked(mdlPerm::IdListHas(list, mdlIndex::NodeID(n)));
    }
}

// The ticks are cleared before the lookup, so a holder without a report row shows none instead of
// the previous user's. Going by the holder means that a user on a template sees the template's
// reports.
void dlgPerm::LoadUserRptPerm()
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node || !gDbData)
        return;
    const int holder = holderOf(node, nullptr, nullptr);
    mdlIndex::SelectTree(*treeRpt, QStringLiteral("unselall"));
    bool found = false;
    const QString list = mdlPerm::StoredString(*gDbData, holder, glngSoftID + 100000, &found);
    if (!found)
        return;
    tickFromList(list);
}

// The group-mode counterpart of LoadPerm. The list is read under the user's own ID, without
// holderOf, so templates play no part in group rights.
void dlgPerm::LoadUserGroupPerm()
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node || node->Children() > 0 || !gDbData)
        return;
    mdlIndex::SelectTree(*treeRpt, QStringLiteral("unselall"));
    // The version comes before the list, for the same reason as in LoadPerm.
    mRightsVersion = mdlPerm::RightsVersion(*gDbData, int(mdlIndex::NodeID(node)));
    bool found = false;
    // The role ID of the row is the base of this table plus the edition: a base of 200000 with
    // edition 3 would give 200003.
    const QString list =
        mdlPerm::StoredString(*gDbData, int(mdlIndex::NodeID(node)), mlngGroupPermID + glngSoftID, &found);
    if (!found)
        return;
    tickFromList(list);
}

// Stores the ticked groups of one user as a single list. With nothing ticked the list has no IDs,
// which the label set in Form_Load explains as leave to see all groups.
void dlgPerm::SaveUserGroupPerm()
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node) {
        ui::MsgBox(QStringLiteral("请选定要保存的用户！"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (node->Children() > 0) {
        ui::MsgBox(QStringLiteral("请选定要授权的用户"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (!gDbData || !mayAdminister())
        return;
    const int userID = int(mdlIndex::NodeID(node));
    QList<qint64> groups;
    for (int i = 1; i <= treeRpt->Count(); ++i) {
        if (treeRpt->Node(i)->Checked())
            groups << mdlIndex::NodeID(treeRpt->Node(i));
    }
    QString error;
    if (!mdlPerm::SaveListRow(*gDbData, userID, mRightsVersion, mlngGroupPermID + glngSoftID, mdlPerm::IdListString(groups),
                              &error)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlIndex"), QStringLiteral("SaveUserGroupPerm"), node->Text(), 0, error);
        tellRefusal(error);
        return;
    }
    ui::MsgBox(QStringLiteral("已经成功保存！"), ui::vbInformation, gstrAppTitle);
    // Only this one entry has changed, so it alone is loaded again instead of the whole rights
    // table.
    mdlSystem::InitUserRptPerm(mlngGroupPermID, userID);
}

// ---- templates and copying --------------------------------------------------------------------

void dlgPerm::reloadGrid()
{
    // Templates and copies can change the rights the signed-in user works with, so his table is
    // rebuilt before the grid.
    mdlSystem::InitUserPerm();
    grdPage->SetRows(grdPage->FixedRows());
    // Drops the additions of the last LoadPerm, which would otherwise pile up in the title.
    // mBaseCaption is empty until a user has been clicked.
    setWindowTitle(mBaseCaption.isEmpty() ? kCaption : mBaseCaption);
    LoadPerm();
}

// The selected user when his rights may be changed, otherwise null. He must have no children and
// must sit below a group; ProcPermCopyPaste relies on that parent being there.
TreeNode *dlgPerm::userToGrant() const
{
    TreeNode *node = treeUser->SelectedItem();
    if (!node) {
        ui::MsgBox(QStringLiteral("请选定要保存的用户！"), ui::vbExclamation, gstrAppTitle);
        return nullptr;
    }
    if (node->Children() > 0) {
        ui::MsgBox(QStringLiteral("请选定要授权的用户"), ui::vbExclamation, gstrAppTitle);
        return nullptr;
    }
    if (!node->Parent()) {
        ui::MsgBox(QStringLiteral("该选择没有组"), ui::vbExclamation, gstrAppTitle);
        return nullptr;
    }
    // Without an account set the result is null and no message appears; mayAdminister shows its
    // own.
    return gDbData && mayAdminister() ? node : nullptr;
}

// Mode 1 picks the template whose rights the user takes, and flag is not used. Mode 0 marks the
// user himself as a template with flag 1 and takes the mark away with flag 0.
void dlgPerm::ProcPermTemp(int flag, int mode)
{
    TreeNode *node = userToGrant();
    if (!node)
        return;
    QString error;
    if (mode == 1) {
        dlgInput input(this);
        input.Init(22, QString());
        input.exec();
        // mRet 2 leaves before anything is written.
        if (input.mRet == 2)
            return;
        // With no entry chosen the template ID passed on is 0.
        const int templateID = input.cmbEdit->currentIndex() >= 0 ? input.cmbEdit->currentData().toInt() : 0;
        if (!mdlPerm::SetUserTemplate(*gDbData, mlngCurUserID, templateID, &error)) {
            mdlFile::WriteErrLog(this, QStringLiteral("ProcPermTemp"), node->Text(), 0, error);
            ui::MsgBox(QStringLiteral("设置权限模板失败：") + error, ui::vbExclamation, gstrAppTitle);
            return;
        }
    } else {
        if (!mdlPerm::HasTemplateColumns(*gDbData, false)) {
            mdlPerm::HasTemplateColumns(*gDbData, true);
            ui::MsgBox(QStringLiteral("系统检测到您，目前使用的是旧版本的数据库，已经自动升级为支持设置模板权限，请重新设置一次！"),
                       ui::vbExclamation, gstrAppTitle);
        } else if (!mdlPerm::SetTemplateMark(*gDbData, mlngCurUserID, flag, &error)) {
            mdlFile::WriteErrLog(this, QStringLiteral("ProcPermTemp"), node->Text(), 0, error);
            ui::MsgBox(QStringLiteral("设置权限模板失败：") + error, ui::vbExclamation, gstrAppTitle);
            return;
        }
        ui::MsgBox(flag == 1 ? QStringLiteral("已经成功设置权限模板,其他用户可以选择该用户作为权限模板！")
                             : QStringLiteral("已经取消设置权限模板,其他用户将不能再选择该用户作为权限模板！"),
                   ui::vbInformation, gstrAppTitle);
    }
    // The user's holder may be a different one now, so the grid is read again under the new one.
    reloadGrid();
}

// Copies from the parent node, the user's group, to the user himself. Both IDs come from the tree,
// not from mlngCurUserID.
void dlgPerm::ProcPermCopyPaste()
{
    TreeNode *node = userToGrant();
    if (!node)
        return;
    QString error;
    if (!mdlPerm::CopyPermissions(*gDbData, int(mdlIndex::NodeID(node->Parent())), int(mdlIndex::NodeID(node)), &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPermCopyPaste"), node->Text(), 0, error);
        ui::MsgBox(QStringLiteral("复制权限失败，原有权限没有改变：") + error, ui::vbExclamation, gstrAppTitle);
        return;
    }
    ui::MsgBox(QStringLiteral("已经成功复制了权限！"), ui::vbInformation, gstrAppTitle);
    reloadGrid();
}
