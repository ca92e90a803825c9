/*
 * Shows one group table as a tree in a modal dialog and hands the picked group back to the window
 * that asked. ShowTreePick builds the dialog, passes the request through Init and SetAllRight and
 * blocks in exec; the first show loads the top level, and deeper levels are loaded as nodes
 * expand. Double-click and the Sel button share one path, which checks the group against the
 * user's scope, stores it in mID, calls the caller back and accepts. Init has to come before the
 * show, since without mDb nothing is loaded.
 */
#include "fields/trees/dlg_tree.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/pick_reply.h"
#include "fields/trees/group_trees.h"
#include "fields/trees/tree_search.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "users/data_scope.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

dlgTree::dlgTree(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgTree"));
    setWindowTitle(QStringLiteral("树形选择"));
    // At 15 twips to the pixel, 5625 / 15 = 375 and 7560 / 15 = 504.
    resize(375, 504); // 5625 × 7560 twips
    tbrGroup = new QToolBar(this);
    tbrGroup->setObjectName(QStringLiteral("tbrGroup"));
    tbrGroup->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto &[key, caption] : {std::pair{"Sel", "选择"}, std::pair{"Exit", "退出"}}) {
        QAction *action = tbrGroup->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(key));
        connect(action, &QAction::triggered, this, [this, k = QString::fromUtf8(key)] { tbrGroup_ButtonClick(k); });
    }
    treeGroup = new TreeView(this);
    treeGroup->setObjectName(QStringLiteral("treeGroup"));
    connect(treeGroup, &TreeView::Expand, this, &dlgTree::treeGroup_Expand);
    connect(treeGroup, &TreeView::DblClick, this, &dlgTree::treeGroup_DblClick);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbrGroup);
    layout->addWidget(treeGroup, 1);
}

dlgTree::~dlgTree() = default;

void dlgTree::Init(DbTool &db, QObject *frmP, const QString &table, int msgID, qint64 id, const QString &)
{
    mDb = &db;
    mCaller = frmP;
    mTable = table;
    mMsgID = msgID;
    mID = id;
}

// Builds the limit for the tree queries and for the pick check. Callers pass 1 for loading, so
// that parents of allowed groups can show as the way down to them, and 0 for the check, so that
// such parents can't be picked.
SqlCondition dlgTree::scope(int withParents) const
{
    if (mAllRight == 1)
        return {};
    try {
        return mdlSystem::GetDataScope(mTable, QStringLiteral("ID"), 0, withParents);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString(), e.Number, e.Text);
        return {};
    }
}

QString dlgTree::posKey() const
{
    return QString::number(mMsgID);
}

void dlgTree::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; mLoaded keeps the tree and selection from the first
    // show.
    if (mLoaded || !mDb)
        return;
    mLoaded = true;
    // Set ahead of LoadIndex, which is passed the tree but no table name.
    treeGroup->Tag = mTable;
    const SqlCondition condition = scope(1);
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *mDb, nullptr, 0, showCode, QString(), condition);
    if (mID != 0)
        mdlIndex::FindNodeByDB(*mDb, *treeGroup, mID, condition, 0);
    mdlReg::LoadFormPosEx(this, posKey());
}

// accept and reject both end here, so the position is saved either way.
void dlgTree::done(int result)
{
    mdlReg::SaveFormPosEx(this, posKey());
    QDialog::done(result);
}

void dlgTree::treeGroup_Expand(TreeNode *node)
{
    if (!mDb)
        return;
    const SqlCondition condition = scope(1);
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *mDb, node, 0, showCode, QString(), condition);
}

void dlgTree::tbrGroup_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QStringLiteral("sel"))
        treeGroup_DblClick();
    else if (k == QStringLiteral("exit"))
        reject();
}

void dlgTree::treeGroup_DblClick()
{
    const TreeNode *node = treeGroup->SelectedItem();
    const qint64 id = mdlIndex::NodeID(node);
    const QString text = node ? node->Text() : QString();
    const SqlCondition allowed = scope(0);
    if (!allowed.IsEmpty()) {
        // The scope's values are the allowed group IDs; 0 (no group) is always among them.
        bool found = false;
        for (const QVariant &each : allowed.Values)
            found = found || each.toLongLong() == id;
        if (!found) {
            ui::MsgBox(QStringLiteral("用户无法操作分组[") + text + QStringLiteral("],请选择该分组子节点，重试！"),
                       ui::vbExclamation);
            return;
        }
    }
    mID = id;
    mdlControl::CallSetControlText(mCaller, QString(), text, id);
    accept();
}

namespace mdlDoc {
void ShowTreePick(QWidget *caller, int msgID, qint64 id, const QString &table, int allRight)
{
    if (!gDbData)
        return;
    dlgTree picker(caller ? caller->window() : nullptr);
    picker.Init(*gDbData, caller, table, msgID, id);
    picker.SetAllRight(allRight);
    picker.exec();
}
} // namespace mdlDoc
