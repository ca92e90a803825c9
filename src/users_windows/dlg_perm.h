#pragma once
// The permissions window "用户权限设置": on the left the users and groups of the account set (or
// the permission groups in permission-group mode), in the middle the report tree whose ticks are
// the report rights (or, in group-rights mode, the groups of one group table), on the right the
// command tree and the permission grid, one row per command and one tick column per operation.
//
// Only an administrator (operation 1 of 1073 and of 1249) saves here. Saving the rights of one
// holder, copying a group's rights onto a user and every change of the user tree is one
// transaction; the signed-in user's rights are rebuilt after each, so they apply at once.


#include "shell/perm_target.h"

#include <QDialog>
#include <QString>

#include <vector>

class FlexGrid;
class QCheckBox;
class QLabel;
class QSplitter;
class QToolBar;
class TreeNode;
class TreeView;

class dlgPerm : public QDialog, public PermTarget
{
    Q_OBJECT
public:
    explicit dlgPerm(QWidget *parent = nullptr);
    ~dlgPerm() override;

    // Group-rights mode for the groups of `strGroupName` at the next load.
    void SetGroupSet(const QString &strGroupName) override;
    // Fills the window; the constructor calls it, SetGroupSet calls it again.
    void Form_Load();

    // The grid's tick columns: "selall", "unselall", "unsel" (all rows and the report tree),
    // "selrow", "unselrow" (the current row).
    void SelectPerm(const QString &sSelType);
    // Deletes the selected entry of `tree` from the tree's table.
    void UserDel(TreeView &tree);

    void LoadPerm();
    void SavePermission();
    void LoadUserRptPerm();

    // The commands of the pop-up menus and the template and copy commands (ids 5 to 14, 1035 to
    // 1042).
    void CmdBars_Execute(int id);
    // Template commands: mode 1 chooses the holder's template; otherwise writes the mark `flag`.
    void ProcPermTemp(int flag, int mode);
    // Copies the rights of the selected user's group onto him.
    void ProcPermCopyPaste();
    // Marks the rows of the tree that have children as groups.
    void ExpandNode(TreeView &tree);

    // Controls, named as the window's designer named them.
    QToolBar *tbrTop = nullptr;
    TreeView *treeUser = nullptr;
    QToolBar *tblSel = nullptr;
    QCheckBox *chkUserPermGorup = nullptr;
    QLabel *Label1 = nullptr;
    TreeView *treeRpt = nullptr;
    QLabel *Label2 = nullptr;
    FlexGrid *grdPage = nullptr;
    TreeView *treeRole = nullptr;

    // The holder whose rights the grid shows (-1: none).
    int mlngCurUserID = -1;
    QString mstrCurUserName;
    int mlngSelUserID = -1;
    int mlngCurRoleID = 0;
    int mlngGroupSet = 0;
    QString mstrGroupTable;
    int mlngGroupPermID = 0;

public slots:
    void tbrTop_ButtonClick(const QString &key);
    void tblSel_ButtonClick(const QString &key);
    void treeUser_NodeClick(TreeNode *node);

protected:
    void done(int result) override;

private:
    void buildLayout();
    void Form_Unload();
    void ProcUserAdd(int addType);
    void EditPwd();
    void OpenUserList();
    void ShowPopupMenu(int menuType);
    void LoadPermByRoleID(int parentID, int holder);
    void addCommandRow(int code, const QString &name, int roleID, const QString &permString, int holder);
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_AfterEdit(int row, int col);
    // The command tree grows one level at a time from Sys_Roles as its nodes open.
    void treeRole_Expand(TreeNode *node);
    void treeRole_NodeCheck(TreeNode *node);
    void treeRole_NodeClick(TreeNode *node);
    void treeRpt_NodeCheck(TreeNode *node);
    void LoadUserGroupPerm();
    void SaveUserGroupPerm();
    // The holder of the selected node's rights; its template's name when it takes one.
    int holderOf(TreeNode *node, QString *templateName, int *isTemp) const;
    // A failed save of the rights: another administrator's save met, or another failure.
    void tellRefusal(const QString &error);
    // Tick columns of the grid: (column, operation number).
    std::vector<std::pair<int, int>> tickColumns() const;
    void setTick(int row, int col, bool ticked);
    bool ticked(int row, int col) const;
    void reloadGrid();
    // Ticks the middle tree's entries whose ids the bar list holds, unticks the others.
    void tickFromList(const QString &list);
    // The selected entry when it is a user in a group and the signed-in user may grant rights;
    // otherwise null after saying why.
    TreeNode *userToGrant() const;
    // Operation 1 of 1073 and 1249; refuses with the message otherwise.
    bool mayAdminister() const;
    QString tableOfUserTree() const;

    QSplitter *mSplit = nullptr;
    QWidget *mRightColumn = nullptr;
    QString mBaseCaption;
    bool mLoaded = false;
    // The version of the shown holder's rights as read with them (RightsVersion).
    qint64 mRightsVersion = 0;
};
