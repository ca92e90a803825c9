#include "fields/trees/group_editing.h"

#include "core/error_log.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "fields/dlg_input_db.h"
#include "fields/trees/group_trees.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "users/right_check.h"

#include <QList>

#include <functional>

namespace {

const QString kModule = QStringLiteral("mdlIndex");
constexpr int kGroupRight = 1034;
const QString kTwoCr = QStringLiteral("\r\r");

// The refusal when the user lacks operation `oper` of group management; true when refused.
bool refused(int oper, bool moving = false)
{
    if (!mdlSystem::IsOperDenied(kGroupRight, oper))
        return false;
    ui::MsgBox(moving ? mdlSystem::PermRefusalText(
                            QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限,需要有分组管理修改权限！"))
                      : mdlSystem::PermRefusalText(),
               ui::vbExclamation);
    return true;
}

QString tableOf(const TreeView &tree)
{
    const QString table = tree.Tag.toString();
    mdlIndex::CheckName(table);
    return table;
}

bool isPlaceholder(const TreeNode *node)
{
    return node->Key().endsWith(QChar(13) + QStringLiteral("T"));
}

// The group nodes among the children of `parent` (the top level for null), in tree order.
QList<TreeNode *> groupChildren(TreeView &tree, TreeNode *parent)
{
    QList<TreeNode *> nodes;
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        auto *node = static_cast<TreeNode *>(parent ? parent->child(i) : tree.topLevelItem(i));
        if (!isPlaceholder(node))
            nodes << node;
    }
    return nodes;
}

// Runs `body` as one transaction; a failure rolls it back, is logged and shown.
bool runWrite(DbTool &db, const QString &proc, const std::function<bool()> &body)
{
    mdlJxc::RunFailure failure;
    if (mdlJxc::RunInTransaction(db, [&](DbTool &d) {
            if (!body())
                mdlJxc::ThrowDbFailure(d);
        }, &failure))
        return true;
    mdlFile::WriteErrLog(kModule, proc, QString(), 0, failure.Text);
    ui::MsgBox(QStringLiteral("分组保存失败，没有做任何修改：") + failure.Text, ui::vbExclamation);
    return false;
}

bool exec(DbTool &db, const QString &sql, const QVariantList &params)
{
    return db.Execute(sql, params);
}

// Writes OrderNo of `ids` in order, numbered from `first`.
bool writeOrder(DbTool &db, const QString &table, const QList<qint64> &ids, int first)
{
    const QString sql = QStringLiteral("Update ") + table + QStringLiteral(" Set OrderNo = ? Where ID = ?");
    int n = first;
    for (const qint64 id : ids) {
        if (!exec(db, sql, {n++, id}))
            return false;
    }
    return true;
}

QList<qint64> idsOf(const QList<TreeNode *> &nodes)
{
    QList<qint64> ids;
    for (const TreeNode *node : nodes)
        ids << mdlIndex::NodeID(node);
    return ids;
}

// Whether a group other than `exceptID` has the name.
bool nameTaken(DbTool &db, const QString &table, const QString &name, qint64 exceptID)
{
    const QVariant hit = db.Scalar(QStringLiteral("Select ID From ") + table + QStringLiteral(" Where Name = ? And ID <> ?"),
                                   {name, exceptID});
    return hit.isValid();
}

void showTaken(const QString &name)
{
    ui::MsgBox(QStringLiteral("分组[") + name + QStringLiteral("]已经存在，请重新输入！"), ui::vbExclamation);
}

bool askCodeName(QWidget *owner, QString &code, QString &name)
{
    return dlgInputDB::Ask(owner, QStringLiteral("分组维护"), code, name);
}

QWidget *ownerOf(TreeView &tree)
{
    return tree.window();
}

void logError(const QString &proc, const VbError &e)
{
    mdlFile::WriteErrLog(kModule, proc, QString(), e.Number, e.Text);
}

// Moves `node` with its subtree to the place `add` makes for its copy, then gives the copies
// their keys back and selects the moved node.
TreeNode *moveSubtree(TreeView &tree, TreeNode *node, const std::function<TreeNode *(const QString &)> &add)
{
    const bool expanded = node->Expanded();
    TreeNode *copy = add(node->Key() + QLatin1Char('M'));
    copy->SetText(node->Text());
    copy->SetImages(node->Image(), node->SelectedImage());
    copy->Tag = node->Tag;
    while (TreeNode *child = node->Child()) {
        mdlIndex::IndexCopyChild(child, copy, tree);
        tree.Remove(child);
    }
    tree.Remove(node);
    mdlIndex::IndexReNameChild(copy);
    copy->SetExpanded(expanded);
    tree.SetSelectedItem(copy);
    return copy;
}

void addGroup(TreeView &tree, DbTool &db, int mode, const QString &proc)
{
    if (refused(2))
        return;
    try {
        if (tree.Count() == 0) {
            mdlIndex::CreateRootIndex(tree, db);
            return;
        }
        const QString table = tableOf(tree);
        TreeNode *selected = tree.SelectedItem();
        TreeNode *parent = nullptr;
        if (mode == 1) {
            parent = selected ? selected : tree.Node(1);
        } else {
            if (!selected)
                return;
            parent = selected->Parent();
            if (!parent) {
                ui::MsgBox(QStringLiteral("该节点为根节点，不能增加同级节点！"), ui::vbExclamation);
                return;
            }
        }
        const qint64 parentID = mdlIndex::NodeID(parent);
        auto rs = db.OpenRecordset(QStringLiteral("Select * From ") + table + QStringLiteral(" Where ID = ?"), {parentID});
        if (!rs)
            throw VbError(-1, db.LastError());
        if (rs->IsEOF())
            return;
        const bool hasRelKey = rs->HasField(QStringLiteral("RelKey"));
        const QString relKey = hasRelKey ? rs->Text(QStringLiteral("RelKey")) : QString();
        QString code = rs->HasField(QStringLiteral("Code")) ? rs->Text(QStringLiteral("Code")) : QString();
        QString name;
        if (!askCodeName(ownerOf(tree), code, name))
            return;
        if (name.isEmpty()) {
            ui::MsgBox(QStringLiteral("分组名称不能为空！"), ui::vbExclamation);
            return;
        }
        if (nameTaken(db, table, name, -1)) {
            showTaken(name);
            return;
        }
        // The new group goes last among its siblings; a parent whose sub-groups are not loaded
        // yet loads them first, so that the order written covers all of them.
        if (!parent->Expanded())
            parent->SetExpanded(true);
        QList<qint64> siblings = idsOf(groupChildren(tree, parent));
        qint64 newID = 0;
        const bool hasCode = rs->HasField(QStringLiteral("Code"));
        const bool ok = runWrite(db, proc, [&] {
            newID = mdlIndex::GetNewID(db, table);
            QString cols = QStringLiteral("ID, ParentID, Name");
            QString marks = QStringLiteral("?, ?, ?");
            QVariantList values{newID, parentID, name};
            if (hasCode) {
                cols += QStringLiteral(", Code");
                marks += QStringLiteral(", ?");
                values << code;
            }
            if (hasRelKey) {
                cols += QStringLiteral(", RelKey");
                marks += QStringLiteral(", ?");
                values << relKey + QLatin1Char(',') + QString::number(newID);
            }
            if (!exec(db, QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + cols + QStringLiteral(") Values (") +
                              marks + QLatin1Char(')'),
                      values))
                return false;
            return writeOrder(db, table, siblings << newID, 0);
        });
        if (!ok)
            return;
        TreeNode *node = tree.Add(parent, TreeView::tvwChild, QString::number(newID) + QLatin1Char('K'), name, 1, 2);
        node->Tag = int(parent->Tag.toDouble()) + 1;
        tree.SetSelectedItem(node);
    } catch (const VbError &e) {
        logError(proc, e);
    }
}

// Runs `body` on the selected node and the tree's table after the right check; nothing without a
// selected node; errors are logged under `proc`.
void editSelected(TreeView &tree, int oper, bool moving, const QString &proc,
                  const std::function<void(TreeNode *, const QString &)> &body)
{
    if (refused(oper, moving))
        return;
    try {
        if (TreeNode *node = tree.SelectedItem())
            body(node, tableOf(tree));
    } catch (const VbError &e) {
        logError(proc, e);
    }
}

// Deleting or hiding (`verb`) the group of `node`: refused for the top row, a node with children or
// when `refuse`; otherwise asked, written through `write` and, with `remove`, taken off the tree.
void confirmAndWrite(TreeView &tree, DbTool &db, TreeNode *node, const QString &verb, bool refuse, bool remove,
                     const std::function<bool(qint64)> &write)
{
    if (int(node->Tag.toDouble()) == 0 || node->Children() > 0 || refuse) {
        const QString what = verb == QStringLiteral("删除") ? QStringLiteral("删除") : QStringLiteral("删隐藏");
        ui::MsgBox(QStringLiteral("不能") + verb + QStringLiteral("此目录,请先") + what + QStringLiteral("该目录的子目录!") + kTwoCr,
                   ui::vbExclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("确实要") + verb + QStringLiteral("分组：") + kTwoCr + node->Text() + QStringLiteral("吗？") +
                       verb + QStringLiteral("后该分组所属的信息将会转移到所有分组下！"),
                   ui::vbOKCancel + ui::vbQuestion) == ui::vbCancel)
        return;
    const qint64 id = mdlIndex::NodeID(node);
    if (runWrite(db, QStringLiteral("Index") + (verb == QStringLiteral("删除") ? QStringLiteral("Delete") : QStringLiteral("Hide")),
                 [&] { return write(id); }) &&
        remove)
        tree.Remove(node);
}

} // namespace

namespace mdlIndex {

void IndexAdd(TreeView &tree, DbTool &db, int mode)
{
    addGroup(tree, db, mode, QStringLiteral("IndexAdd"));
}

void IndexAddEx(TreeView &tree, DbTool &db, int mode)
{
    addGroup(tree, db, mode, QStringLiteral("IndexAddEx"));
}

bool CreateRootIndex(TreeView &tree, DbTool &db)
{
    const QString table = tableOf(tree);
    const bool hasCode = db.HasColumn(table, QStringLiteral("Code"));
    qint64 id = 0;
    const bool ok = runWrite(db, QStringLiteral("CreateRootIndex"), [&] {
        id = GetNewID(db, table);
        return hasCode ? exec(db, QStringLiteral("Insert Into ") + table +
                                      QStringLiteral(" (ID, ParentID, Name, Code) Values (?, 0, ?, '')"),
                              {id, QStringLiteral("所有")})
                       : exec(db, QStringLiteral("Insert Into ") + table + QStringLiteral(" (ID, ParentID, Name) Values (?, 0, ?)"),
                              {id, QStringLiteral("所有")});
    });
    if (!ok)
        return false;
    TreeNode *node = tree.Add(static_cast<TreeNode *>(nullptr), TreeView::tvwChild, QString::number(id) + QLatin1Char('K'),
                              QStringLiteral("所有"), 1, 2);
    node->Tag = 0;
    return true;
}

void IndexDelete(TreeView &tree, DbTool &db, const QString &dataTable, bool allowDelete, bool topDeletable)
{
    editSelected(tree, 4, false, QStringLiteral("IndexDelete"), [&](TreeNode *node, const QString &table) {
        if (!dataTable.isEmpty())
            CheckName(dataTable);
        const int tag = int(node->Tag.toDouble());
        if (tag == 1 && !topDeletable) {
            ui::MsgBox(QStringLiteral("根目录不能删除！"), ui::vbExclamation);
            return;
        }
        confirmAndWrite(tree, db, node, QStringLiteral("删除"), !allowDelete, true, [&](qint64 id) {
            if (!exec(db, QStringLiteral("Delete From ") + table + QStringLiteral(" Where ID = ?"), {id}))
                return false;
            return dataTable.isEmpty() ||
                   exec(db, QStringLiteral("Update ") + dataTable + QStringLiteral(" Set GroupID = 0 Where GroupID = ?"), {id});
        });
    });
}

void IndexHide(TreeView &tree, DbTool &db, const QString &, int flag)
{
    editSelected(tree, 3, false, QStringLiteral("IndexHide"), [&](TreeNode *node, const QString &table) {
        if (int(node->Tag.toDouble()) == 1) {
            ui::MsgBox(QStringLiteral("根目录不能隐藏！"), ui::vbExclamation);
            return;
        }
        confirmAndWrite(tree, db, node, QStringLiteral("隐藏"), false, flag == 1, [&](qint64 id) {
            return exec(db, QStringLiteral("Update ") + table + QStringLiteral(" Set IsHide = ? Where ID = ?"),
                        {flag == 1 ? 1 : 0, id});
        });
    });
}

namespace {
// Writes the new name (and code when `code` is given) of group `id`; the rows of `dataTable`
// in that group take the name. The tree is not touched.
bool writeName(DbTool &db, const QString &table, const QString &dataTable, qint64 id, const QString &name,
               const QString *code, const QString &proc)
{
    const bool groupName = !dataTable.isEmpty() && db.HasColumn(dataTable, QStringLiteral("GroupName"));
    return runWrite(db, proc, [&] {
        if (!exec(db, QStringLiteral("Update ") + table + QStringLiteral(" Set Name = ? Where ID = ?"), {name, id}))
            return false;
        if (code && !exec(db, QStringLiteral("Update ") + table + QStringLiteral(" Set Code = ? Where ID = ?"), {*code, id}))
            return false;
        return !groupName ||
               exec(db, QStringLiteral("Update ") + dataTable + QStringLiteral(" Set GroupName = ? Where GroupID = ?"), {name, id});
    });
}
} // namespace

void IndexReName(TreeView &tree, DbTool &db, const QString &dataTable)
{
    editSelected(tree, 3, false, QStringLiteral("IndexReName"), [&](TreeNode *node, const QString &table) {
        if (int(node->Tag.toDouble()) == 0)
            return;
        if (!dataTable.isEmpty())
            CheckName(dataTable);
        const qint64 id = NodeID(node);
        auto rs = db.OpenRecordset(QStringLiteral("Select * From ") + table + QStringLiteral(" Where ID = ?"), {id});
        if (!rs)
            throw VbError(-1, db.LastError());
        if (rs->IsEOF())
            return;
        const bool hasCode = rs->HasField(QStringLiteral("Code"));
        QString code = hasCode ? rs->Text(QStringLiteral("Code")) : QString();
        QString name = rs->Text(QStringLiteral("Name"));
        if (!askCodeName(ownerOf(tree), code, name) || name.isEmpty())
            return;
        if (nameTaken(db, table, name, id)) {
            showTaken(name);
            return;
        }
        if (writeName(db, table, dataTable, id, name, hasCode ? &code : nullptr, QStringLiteral("IndexReName")))
            node->SetText(name);
    });
}

void IndexReNameEx(TreeView &tree, DbTool &db, const QString &dataTable)
{
    editSelected(tree, 3, false, QStringLiteral("IndexReNameEx"), [&](TreeNode *node, const QString &table) {
        if (int(node->Tag.toDouble()) == 0)
            return;
        if (!dataTable.isEmpty())
            CheckName(dataTable);
        const QString text = node->Text();
        const int dot = text.indexOf(QLatin1Char('.'));
        const QString prefix = dot >= 0 ? text.left(dot + 1) : QString();
        const QString current = dot >= 0 ? text.mid(dot + 1) : text;
        const QString name = ui::InputBox(QStringLiteral("请输入目录 [") + current + QStringLiteral("] 的新名称："), QString(), current);
        if (name.isEmpty())
            return;
        const qint64 id = NodeID(node);
        if (nameTaken(db, table, name, id)) {
            showTaken(name);
            return;
        }
        if (writeName(db, table, dataTable, id, name, nullptr, QStringLiteral("IndexReNameEx")))
            node->SetText(prefix + name);
    });
}

void IndexMove(TreeView &tree, DbTool &db, int direction)
{
    editSelected(tree, 3, true, QStringLiteral("IndexMove"), [&](TreeNode *node, const QString &table) {
        if (node->Key() == QStringLiteral("0K"))
            return;
        TreeNode *parent = node->Parent();
        TreeNode *target = nullptr; // the new parent (in) or the old parent (out)
        qint64 newParentID = 0;
        if (direction <= 0) {
            TreeNode *previous = node->Previous();
            if (!parent || !previous || isPlaceholder(previous))
                return;
            target = previous;
            newParentID = NodeID(previous);
        } else {
            if (!parent)
                return;
            target = parent;
            newParentID = parent->Parent() ? NodeID(parent->Parent()) : 0;
        }
        const qint64 id = NodeID(node);
        if (!runWrite(db, QStringLiteral("IndexMove"), [&] {
                return exec(db, QStringLiteral("Update ") + table + QStringLiteral(" Set ParentID = ? Where ID = ?"),
                            {newParentID, id});
            }))
            return;
        moveSubtree(tree, node, [&](const QString &key) {
            return tree.Add(target, direction <= 0 ? TreeView::tvwChild : TreeView::tvwNext, key, QString());
        });
    });
}

void IndexMoveEx(TreeView &tree, DbTool &db, int direction)
{
    editSelected(tree, 3, true, QStringLiteral("IndexMove"), [&](TreeNode *node, const QString &table) {
        if (node->Key() == QStringLiteral("0K"))
            return;
        QList<TreeNode *> siblings = groupChildren(tree, node->Parent());
        const int at = int(siblings.indexOf(node));
        const int to = direction <= 0 ? at - 1 : at + 1;
        if (at < 0 || to < 0 || to >= siblings.size())
            return;
        TreeNode *neighbour = siblings.at(to);
        siblings.move(at, to);
        const int first = node->Parent() ? 0 : 1;
        if (!runWrite(db, QStringLiteral("IndexMoveEx"), [&] { return writeOrder(db, table, idsOf(siblings), first); }))
            return;
        moveSubtree(tree, node, [&](const QString &key) {
            return tree.Add(neighbour, direction <= 0 ? TreeView::tvwPrevious : TreeView::tvwNext, key, QString());
        });
    });
}

bool IndexSetOrder(TreeView &tree, TreeNode *node, DbTool &db)
{
    if (!node)
        return false;
    try {
        const QString table = tableOf(tree);
        const QList<qint64> ids = idsOf(groupChildren(tree, node->Parent()));
        Transaction trans(db);
        return writeOrder(db, table, ids, node->Parent() ? 0 : 1) && trans.Commit();
    } catch (const VbError &) {
        return false;
    }
}

void IndexDragOver(TreeView &tree, int x, int y, int &effect, const FlexGrid *dragGrid)
{
    try {
        TreeNode *target = tree.HitTest(x, y);
        bool allowed = false;
        if (target) {
            const TreeNode *selected = tree.SelectedItem();
            if (selected && target->Key() == selected->Key()) {
                allowed = false;
            } else if (!dragGrid) {
                return;
            } else {
                allowed = target->Key() != QStringLiteral("0K") && dragGrid->Row() >= dragGrid->FixedRows();
            }
        }
        effect = allowed ? 2 : 0;
        tree.SetDropHighlight(allowed ? target : nullptr);
    } catch (const VbError &e) {
        logError(QStringLiteral("IndexDragOver"), e);
    }
}

TreeNode *IndexCopyChild(TreeNode *node, TreeNode *newParent, TreeView &tree)
{
    try {
        TreeNode *copy = tree.Add(newParent, TreeView::tvwChild, node->Key() + QLatin1Char('M'), node->Text(), node->Image());
        copy->Tag = int(newParent->Tag.toDouble()) + 1;
        for (TreeNode *child = node->Child(); child; child = child->Next())
            IndexCopyChild(child, copy, tree);
        copy->SetExpanded(node->Expanded());
        return copy;
    } catch (const VbError &e) {
        logError(QStringLiteral("IndexCopyChild"), e);
        return nullptr;
    }
}

void IndexReNameChild(TreeNode *node)
{
    try {
        if (!node->Key().endsWith(QLatin1Char('M')))
            return;
        if (isPlaceholder(node) || node->Key().contains(QChar(13)))
            node->SetKey(node->Key().chopped(1));
        else
            node->SetKey(QString::number(NodeID(node)) + QLatin1Char('K'));
        for (TreeNode *child = node->Child(); child; child = child->Next())
            IndexReNameChild(child);
    } catch (const VbError &e) {
        logError(QStringLiteral("IndexReNameChild"), e);
    }
}

QString GetNodeChildIndexS(const TreeNode *node)
{
    if (!node)
        return QStringLiteral("0");
    QString list;
    for (const TreeNode *child = node->Child(); child; child = child->Next()) {
        if (!isPlaceholder(child))
            list += GetNodeChildIndexS(child) + QLatin1Char(',');
    }
    return list + QString::number(NodeID(node));
}

} // namespace mdlIndex
