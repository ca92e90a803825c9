/*
 * Adds, renames, deletes, hides, moves and orders the groups of a table shown in a tree. Edits of
 * the selected node go through editSelected, which checks the right and logs errors; the write
 * runs in one transaction, and nodes change only after it commits. A group node's key carries the
 * ID, such as 12K, its Tag the level, with 0 for the root row, and the tree's own Tag the table
 * name. For a move, moveSubtree copies the branch under temporary keys ending in M, removes the
 * original and then restores the keys.
 */
#include "fields/trees/group_editing.h"

#include "core/error_log.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "fields/dlg_input_db.h"
#include "fields/trees/group_trees.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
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

// A table name can't be a bound value and goes into the SQL text itself, so it passes
// SqlName::Checked first. The tree's Tag must hold the name before an operation here runs.
SqlName tableOf(const TreeView &tree)
{
    return SqlName::Checked(tree.Tag.toString());
}

// Every table whose rows follow the groups: `dataTable` first, then the further ones of `rows`.
QList<SqlName> followingTables(const QString &dataTable, const mdlIndex::GroupRows &rows)
{
    QList<SqlName> tables;
    if (!dataTable.isEmpty())
        tables << SqlName::Checked(dataTable);
    // dataTable may be listed again in rows.Tables, in other case too: with Goods and the list
    // goods, Stock the result is Goods, Stock. Taken twice, its rows would be counted twice by
    // rowsHolding.
    for (const QString &t : rows.Tables)
        if (t.compare(dataTable, Qt::CaseInsensitive) != 0)
            tables << SqlName::Checked(t);
    return tables;
}

// How many rows of `tables` hold group `id`.
qint64 rowsHolding(DbTool &db, const QList<SqlName> &tables, const SqlName &column, qint64 id)
{
    qint64 n = 0;
    for (const SqlName &t : tables) {
        const QVariant v = db.Scalar(SqlName::Fill(QStringLiteral("Select Count(*) From %1 Where %2 = ?"), {t, column}), {id});
        // A failed count must not pass for zero, or IndexDelete would take the group as unused.
        if (!v.isValid())
            throw VbError(-1, db.LastError());
        n += v.toLongLong();
    }
    return n;
}

QString stillUsedText(const QString &group, qint64 n, const QString &noun)
{
    const QString what = noun.isEmpty() ? QStringLiteral("资料") : noun;
    // The first arg fills %1; the second fills %2 and %3 in one pass, so a percent sign in the
    // noun is not read as a marker. With 3 rows, no noun and group A the text starts 还有 3
    // 个资料属于[A].
    return QStringLiteral("还有 %1 个%2属于[%3]，不能删除！请先把这些%2改为其他类型。").arg(n).arg(what, group);
}

// A placeholder is a child node that is no group: its key ends in a carriage return and T, where a
// group's ends in K. It has to stay out of order numbers and ID lists.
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

// A group write that did not commit: logged under `proc` and shown; false.
bool notSaved(const QString &proc, const mdlJxc::RunFailure &failure)
{
    mdlFile::WriteErrLog(kModule, proc, QString(), 0, failure.Text);
    ui::MsgBox(QStringLiteral("分组保存失败，没有做任何修改：") + failure.Text, ui::vbExclamation);
    return false;
}

// Turns a failed statement into a thrown error, which leaves the transaction body at once and
// keeps the steps after it from running.
void exec(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.Execute(sql, params))
        mdlJxc::ThrowDbFailure(db);
}

// Writes OrderNo of `ids` in order, numbered from `first`.
void writeOrder(DbTool &db, const SqlName &table, const QList<qint64> &ids, int first)
{
    const QString sql = SqlName::Fill(QStringLiteral("Update %1 Set OrderNo = ? Where ID = ?"), {table});
    // IDs 7, 3, 9 with first 1 get OrderNo 1, 2, 3. Callers pass 1 for the top level and 0 below a
    // parent, and run this in a transaction so that a half-written order is not kept.
    int n = first;
    for (const qint64 id : ids)
        exec(db, sql, {n++, id});
}

QList<qint64> idsOf(const QList<TreeNode *> &nodes)
{
    QList<qint64> ids;
    for (const TreeNode *node : nodes)
        ids << mdlIndex::NodeID(node);
    return ids;
}

// Whether a group other than `exceptID` has the name.
bool nameTaken(DbTool &db, const SqlName &table, const QString &name, qint64 exceptID)
{
    // The whole table is searched, so a name counts as taken on whatever level it stands. A new
    // group passes -1, having no ID yet; a rename passes its own ID so that the unchanged name is
    // accepted.
    const QVariant hit = db.Scalar(SqlName::Fill(QStringLiteral("Select ID From %1 Where Name = ? And ID <> ?"), {table}),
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
    // Original and copy are in the tree together for a while, so 12K is copied as 12KM.
    TreeNode *copy = add(node->Key() + QLatin1Char('M'));
    copy->SetText(node->Text());
    copy->SetImages(node->Image(), node->SelectedImage());
    // Set before the children are copied, because IndexCopyChild counts their level from it: a
    // copy with Tag 2 gives its children 3 and theirs 4.
    copy->Tag = node->Tag;
    while (TreeNode *child = node->Child()) {
        mdlIndex::IndexCopyChild(child, copy, tree);
        tree.Remove(child);
    }
    tree.Remove(node);
    // Only now are the plain keys free again. The node passed in has left the tree, so code after
    // this must use the copy.
    mdlIndex::IndexReNameChild(copy);
    copy->SetExpanded(expanded);
    tree.SetSelectedItem(copy);
    return copy;
}

// The code and name of a new group asked for; false, with the reason shown, when the dialog is
// cancelled, the name is empty or another group has it.
bool askNewGroup(TreeView &tree, DbTool &db, const SqlName &table, QString &code, QString &name)
{
    if (!askCodeName(ownerOf(tree), code, name))
        return false;
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("分组名称不能为空！"), ui::vbExclamation);
        return false;
    }
    if (nameTaken(db, table, name, -1)) {
        showTaken(name);
        return false;
    }
    return true;
}

// A group of the top level, asked for by code and name as any other group and written last
// among the top rows; its node can be renamed and given sub-groups as a loaded top row can.
void addTopGroup(TreeView &tree, DbTool &db, const QString &proc)
{
    const SqlName table = tableOf(tree);
    const bool hasCode = db.HasColumn(table.Text(), QStringLiteral("Code"));
    QString code, name;
    if (!askNewGroup(tree, db, table, code, name))
        return;
    QList<qint64> siblings = idsOf(groupChildren(tree, nullptr));
    qint64 newID = 0;
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(db, [&](DbTool &) {
        newID = mdlIndex::GetNewID(db, table.Text());
        exec(db,
             SqlName::Fill(hasCode ? QStringLiteral("Insert Into %1 (ID, ParentID, Name, Code) Values (?, 0, ?, ?)")
                                   : QStringLiteral("Insert Into %1 (ID, ParentID, Name) Values (?, 0, ?)"),
                           {table}),
             hasCode ? QVariantList{newID, name, code} : QVariantList{newID, name});
        // The order is written for the whole top level, not just the new row: with 5 and 8 present
        // and 9 added, they get 1, 2 and 3.
        writeOrder(db, table, siblings << newID, 1);
    }, &failure);
    if (!ok) {
        notSaved(proc, failure);
        return;
    }
    TreeNode *node = tree.Add(static_cast<TreeNode *>(nullptr), TreeView::tvwChild, QString::number(newID) + QLatin1Char('K'),
                              name, 1, 0);
    node->Tag = 1;
    tree.SetSelectedItem(node);
}

// Mode 1 adds below the selected node, or below the first node without a selection; mode 2 adds on
// the top level and other values beside the selected node. An empty tree gets a top-level group
// whatever the mode.
void addGroup(TreeView &tree, DbTool &db, int mode, const QString &proc)
{
    if (refused(2))
        return;
    try {
        // The first group of an empty tree, or another kind beside the top rows of a flat list.
        if (tree.Count() == 0 || mode == 2) {
            addTopGroup(tree, db, proc);
            return;
        }
        const SqlName table = tableOf(tree);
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
        // The parent's row shows which optional columns the table has and gives the code the
        // dialog starts from. When the row is gone from the database, nothing is added.
        auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {table}), {parentID});
        if (!rs)
            throw VbError(-1, db.LastError());
        if (rs->IsEOF())
            return;
        const bool hasRelKey = rs->HasField(QStringLiteral("RelKey"));
        const QString relKey = hasRelKey ? rs->Text(QStringLiteral("RelKey")) : QString();
        QString code = rs->HasField(QStringLiteral("Code")) ? rs->Text(QStringLiteral("Code")) : QString();
        QString name;
        if (!askNewGroup(tree, db, table, code, name))
            return;
        // The new group goes last among its siblings; a parent whose sub-groups are not loaded
        // yet loads them first, so that the order written covers all of them.
        if (!parent->Expanded())
            parent->SetExpanded(true);
        QList<qint64> siblings = idsOf(groupChildren(tree, parent));
        qint64 newID = 0;
        const bool hasCode = rs->HasField(QStringLiteral("Code"));
        mdlJxc::RunFailure failure;
        const bool ok = mdlJxc::RunInTransaction(db, [&](DbTool &) {
            newID = mdlIndex::GetNewID(db, table.Text());
            // Column names, marks and values grow together in the same order; with Code and
            // without RelKey the statement has four of each.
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
                // The parent's RelKey is extended by the new ID: 1,5 and 12 give 1,5,12. It can be
                // built only once newID is known.
                values << relKey + QLatin1Char(',') + QString::number(newID);
            }
            exec(db, SqlName::Fill(QStringLiteral("Insert Into %1 (") + cols + QStringLiteral(") Values (") + marks + QLatin1Char(')'),
                                   {table}),
                 values);
            writeOrder(db, table, siblings << newID, 0);
        }, &failure);
        if (!ok) {
            notSaved(proc, failure);
            return;
        }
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
                  const std::function<void(TreeNode *, const SqlName &)> &body)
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
                     const std::function<void(qint64)> &write)
{
    // Tag 0 is the root row. A group with children is kept, because deleting it would leave rows
    // whose ParentID names no group.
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
    mdlJxc::RunFailure failure;
    // The node stays when the write fails, so the tree goes on showing the group.
    if (!mdlJxc::RunInTransaction(db, [&](DbTool &) { write(id); }, &failure)) {
        notSaved(QStringLiteral("Index") + (verb == QStringLiteral("删除") ? QStringLiteral("Delete") : QStringLiteral("Hide")),
                 failure);
        return;
    }
    if (remove)
        tree.Remove(node);
}

} // namespace

namespace mdlIndex {

// Does the same as IndexAddEx; the two differ in the name errors are logged under.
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
    const SqlName table = tableOf(tree);
    const bool hasCode = db.HasColumn(table.Text(), QStringLiteral("Code"));
    qint64 id = 0;
    mdlJxc::RunFailure failure;
    if (!mdlJxc::RunInTransaction(db, [&](DbTool &) {
            id = GetNewID(db, table.Text());
            exec(db,
                 SqlName::Fill(hasCode ? QStringLiteral("Insert Into %1 (ID, ParentID, Name, Code) Values (?, 0, ?, '')")
                                       : QStringLiteral("Insert Into %1 (ID, ParentID, Name) Values (?, 0, ?)"),
                               {table}),
                 {id, QStringLiteral("所有")});
        }, &failure))
        return notSaved(QStringLiteral("CreateRootIndex"), failure);
    TreeNode *node = tree.Add(static_cast<TreeNode *>(nullptr), TreeView::tvwChild, QString::number(id) + QLatin1Char('K'),
                              QStringLiteral("所有"), 1, 2);
    // Tag 0 marks the root: renaming, deleting and hiding leave it alone, and groups added below
    // it start at level 1.
    node->Tag = 0;
    return true;
}

// Deletes the selected group and sets its rows to group 0, or, with rows.KeepUsed, deletes it only
// while no row holds it. The top-level and in-use refusals are made here, the others and the
// question in confirmAndWrite.
void IndexDelete(TreeView &tree, DbTool &db, const QString &dataTable, bool allowDelete, bool topDeletable,
                 const GroupRows &rows)
{
    editSelected(tree, 4, false, QStringLiteral("IndexDelete"), [&](TreeNode *node, const SqlName &table) {
        const QList<SqlName> following = followingTables(dataTable, rows);
        const SqlName column = SqlName::Checked(rows.Column);
        const int tag = int(node->Tag.toDouble());
        if (tag == 1 && !topDeletable) {
            ui::MsgBox(QStringLiteral("根目录不能删除！"), ui::vbExclamation);
            return;
        }
        // Counted ahead of the question, so that the user isn't asked to confirm what can't be
        // done. The other conditions leave a root row, a node with children or a barred delete to
        // the message of confirmAndWrite.
        if (rows.KeepUsed && tag != 0 && node->Children() == 0 && allowDelete) {
            if (const qint64 n = rowsHolding(db, following, column, NodeID(node)); n > 0) {
                ui::MsgBox(stillUsedText(node->Text(), n, rows.RowNoun), ui::vbExclamation);
                return;
            }
        }
        confirmAndWrite(tree, db, node, QStringLiteral("删除"), !allowDelete, true, [&](qint64 id) {
            if (rows.KeepUsed) {
                // Checked again inside the write: a seat given this type meanwhile keeps it.
                if (const qint64 n = rowsHolding(db, following, column, id); n > 0)
                    throw VbError(-1, stillUsedText(node->Text(), n, rows.RowNoun));
            }
            exec(db, SqlName::Fill(QStringLiteral("Delete From %1 Where ID = ?"), {table}), {id});
            // Deleting group 12 turns 12 into 0 in the column of each following table, in the same
            // transaction as the delete. Under KeepUsed the count was just 0, so these updates
            // find nothing.
            for (const SqlName &data : following)
                exec(db, SqlName::Fill(QStringLiteral("Update %1 Set %2 = 0 Where %2 = ?"), {data, column}), {id});
        });
    });
}

// Flag 1 writes IsHide 1 and takes the node off the tree; other values write 0 and leave the node.
// Level 1 is refused here, the root row and groups with children in confirmAndWrite.
void IndexHide(TreeView &tree, DbTool &db, const QString &, int flag)
{
    editSelected(tree, 3, false, QStringLiteral("IndexHide"), [&](TreeNode *node, const SqlName &table) {
        if (int(node->Tag.toDouble()) == 1) {
            ui::MsgBox(QStringLiteral("根目录不能隐藏！"), ui::vbExclamation);
            return;
        }
        confirmAndWrite(tree, db, node, QStringLiteral("隐藏"), false, flag == 1, [&](qint64 id) {
            exec(db, SqlName::Fill(QStringLiteral("Update %1 Set IsHide = ? Where ID = ?"), {table}), {flag == 1 ? 1 : 0, id});
        });
    });
}

namespace {
// Writes the new name (and code when `code` is given) of group `id`; the rows of `following`
// that keep a group name (GroupName) and hold the group through `column` take the name. The tree
// is not touched.
bool writeName(DbTool &db, const SqlName &table, const QList<SqlName> &following, const SqlName &column, qint64 id,
               const QString &name, const QString *code, const QString &proc)
{
    QList<SqlName> named;
    for (const SqlName &t : following)
        if (db.HasColumn(t.Text(), QStringLiteral("GroupName")))
            named << t;
    mdlJxc::RunFailure failure;
    // A commit gives true; otherwise notSaved reports the failure and its false becomes the
    // result.
    return mdlJxc::RunInTransaction(db, [&](DbTool &) {
        exec(db, SqlName::Fill(QStringLiteral("Update %1 Set Name = ? Where ID = ?"), {table}), {name, id});
        if (code)
            exec(db, SqlName::Fill(QStringLiteral("Update %1 Set Code = ? Where ID = ?"), {table}), {*code, id});
        // GroupName is a copy of the group's name in the data rows. It is written in the same
        // transaction, so that the copies can't lag behind the group.
        for (const SqlName &t : named)
            exec(db, SqlName::Fill(QStringLiteral("Update %1 Set GroupName = ? Where %2 = ?"), {t, column}), {name, id});
    }, &failure) || notSaved(proc, failure);
}
} // namespace

void IndexReName(TreeView &tree, DbTool &db, const QString &dataTable, const GroupRows &rows)
{
    editSelected(tree, 3, false, QStringLiteral("IndexReName"), [&](TreeNode *node, const SqlName &table) {
        if (int(node->Tag.toDouble()) == 0)
            return;
        const QList<SqlName> following = followingTables(dataTable, rows);
        const SqlName column = SqlName::Checked(rows.Column);
        const qint64 id = NodeID(node);
        // The dialog starts from the stored code and name, not from the node's text, which may
        // carry a prefix that IndexReNameEx splits off.
        auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {table}), {id});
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
        if (writeName(db, table, following, column, id, name, hasCode ? &code : nullptr, QStringLiteral("IndexReName")))
            node->SetText(name);
    });
}

// Renames through a one-line prompt and leaves the code as it is. The column is fixed as GroupID
// here, where IndexReName takes it from rows.
void IndexReNameEx(TreeView &tree, DbTool &db, const QString &dataTable)
{
    editSelected(tree, 3, false, QStringLiteral("IndexReNameEx"), [&](TreeNode *node, const SqlName &table) {
        if (int(node->Tag.toDouble()) == 0)
            return;
        const QList<SqlName> following = followingTables(dataTable, {});
        const QString text = node->Text();
        // The text up to the first dot is kept as prefix: for 12.Food the prompt offers Food, and
        // the new name Drink is saved as such and shown as 12.Drink. Without a dot the whole text
        // is the name.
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
        if (writeName(db, table, following, SqlName::Checked(QStringLiteral("GroupID")), id, name, nullptr,
                      QStringLiteral("IndexReNameEx")))
            node->SetText(prefix + name);
    });
}

// Changes a group's level. A direction of 0 or less puts it below the sibling before it; a
// positive one puts it beside its parent, right after it. Top-level nodes have no parent and stay
// where they are either way.
void IndexMove(TreeView &tree, DbTool &db, int direction)
{
    editSelected(tree, 3, true, QStringLiteral("IndexMove"), [&](TreeNode *node, const SqlName &table) {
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
            // For a node below B, itself below A, the new parent is A; for a node directly below a
            // top row it is 0.
            newParentID = parent->Parent() ? NodeID(parent->Parent()) : 0;
        }
        const qint64 id = NodeID(node);
        mdlJxc::RunFailure failure;
        if (!mdlJxc::RunInTransaction(db, [&](DbTool &) {
                exec(db, SqlName::Fill(QStringLiteral("Update %1 Set ParentID = ? Where ID = ?"), {table}), {newParentID, id});
            }, &failure)) {
            notSaved(QStringLiteral("IndexMove"), failure);
            return;
        }
        moveSubtree(tree, node, [&](const QString &key) {
            return tree.Add(target, direction <= 0 ? TreeView::tvwChild : TreeView::tvwNext, key, QString());
        });
    });
}

// Moves a group one place among its siblings, up for a direction of 0 or less, down otherwise. The
// parent stays, and the order numbers of all siblings are rewritten.
void IndexMoveEx(TreeView &tree, DbTool &db, int direction)
{
    editSelected(tree, 3, true, QStringLiteral("IndexMove"), [&](TreeNode *node, const SqlName &table) {
        if (node->Key() == QStringLiteral("0K"))
            return;
        QList<TreeNode *> siblings = groupChildren(tree, node->Parent());
        const int at = int(siblings.indexOf(node));
        const int to = direction <= 0 ? at - 1 : at + 1;
        if (at < 0 || to < 0 || to >= siblings.size())
            return;
        // Taken before the list changes, since afterwards this position holds the node itself.
        // Siblings 5, 8, 9 with 8 moving up give position 0 and neighbour 5, and the list becomes
        // 8, 5, 9.
        TreeNode *neighbour = siblings.at(to);
        siblings.move(at, to);
        // That list is written as 0, 1, 2 below a parent and as 1, 2, 3 on the top level.
        const int first = node->Parent() ? 0 : 1;
        mdlJxc::RunFailure failure;
        if (!mdlJxc::RunInTransaction(db, [&](DbTool &) { writeOrder(db, table, idsOf(siblings), first); }, &failure)) {
            notSaved(QStringLiteral("IndexMoveEx"), failure);
            return;
        }
        moveSubtree(tree, node, [&](const QString &key) {
            return tree.Add(neighbour, direction <= 0 ? TreeView::tvwPrevious : TreeView::tvwNext, key, QString());
        });
    });
}

// Saves the order in which the siblings of node now stand in the tree, so it is called after the
// nodes are in place. It shows nothing: a null node, a VbError or a failed commit just gives
// false.
bool IndexSetOrder(TreeView &tree, TreeNode *node, DbTool &db)
{
    if (!node)
        return false;
    try {
        const SqlName table = tableOf(tree);
        const QList<qint64> ids = idsOf(groupChildren(tree, node->Parent()));
        Transaction trans(db);
        writeOrder(db, table, ids, node->Parent() ? 0 : 1);
        return trans.Commit();
    } catch (const VbError &) {
        return false;
    }
}

// Decides during a drag whether the group under the pointer takes the row of dragGrid: effect
// becomes 2 with the group highlighted, or 0 with the highlight cleared.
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
                // Without a grid, effect and highlight stay as the caller had them.
                return;
            } else {
                // Row has to lie past the fixed rows: with FixedRows 1, row 0 is refused and row 1
                // accepted. The 0K node takes no rows.
                allowed = target->Key() != QStringLiteral("0K") && dragGrid->Row() >= dragGrid->FixedRows();
            }
        }
        effect = allowed ? 2 : 0;
        tree.SetDropHighlight(allowed ? target : nullptr);
    } catch (const VbError &e) {
        logError(QStringLiteral("IndexDragOver"), e);
    }
}

// Copies a node and its branch, placeholders included, under newParent. The original stays for the
// caller to remove, and the copies keep their M keys until IndexReNameChild is run.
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

// Takes the M keys back, parent before children. It is run once the originals are gone, as their
// keys are used again.
void IndexReNameChild(TreeNode *node)
{
    try {
        if (!node->Key().endsWith(QLatin1Char('M')))
            return;
        // A copied placeholder's key ends in M and no longer matches isPlaceholder, so the
        // carriage return identifies it and only the M is cut off. Other keys are built anew from
        // the ID: 12KM becomes 12K.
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

// Joins the IDs of a group and its sub-groups present in the tree, children before their parent.
// Group 3 with the children 4 and 5, where 5 holds 6, gives 4,6,5,3. The node's own ID comes last
// and without a comma, so the list does not end in one; a null node gives 0.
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
