#pragma once
// The tree picker "树形选择": one group table as a tree, limited to the groups the signed-in user
// may use; the group picked goes back to the calling window through SetControlText("", text,
// id). A group outside the user's groups is refused and the picker stays open.

#include "platform/db/sql_condition.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class DbTool;
class QToolBar;
class TreeNode;
class TreeView;

class dlgTree : public QDialog
{
    Q_OBJECT
public:
    explicit dlgTree(QWidget *parent = nullptr);
    ~dlgTree() override;

    // The database, the window to answer, the group table, the calling window's message ID (it
    // keys the saved position) and the group to preselect. `text` is not used.
    void Init(DbTool &db, QObject *frmP, const QString &table, int msgID, qint64 id, const QString &text = {});
    // 1: no limit by the user's group rights.
    void SetAllRight(int allRight) { mAllRight = allRight; }

    // The chosen group after acceptance (the preselected one before).
    qint64 CurrentID() const { return mID; }

    TreeView *treeGroup = nullptr;
    QToolBar *tbrGroup = nullptr;

public slots:
    void tbrGroup_ButtonClick(const QString &key);
    void treeGroup_DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void treeGroup_Expand(TreeNode *node);
    SqlCondition scope(int withParents) const;
    QString posKey() const;

    DbTool *mDb = nullptr;
    QPointer<QObject> mCaller;
    QString mTable;
    int mMsgID = 0;
    qint64 mID = 0;
    int mAllRight = 0;
    bool mLoaded = false;
};

namespace mdlDoc {
// Opens the tree picker for `table` over the account set, owned by the caller's window.
void ShowTreePick(QWidget *caller, int msgID, qint64 id, const QString &table, int allRight);
} // namespace mdlDoc
