/*
 * Ticks nodes and finds them by ID, reading further levels from the database when a wanted node is
 * not loaded. A search first tries the key built from the ID; if that fails, it collects the
 * ancestors through ParentID and runs the one-level loaders from the topmost ancestor down. The
 * tree's Tag must name the table for this. Searching also moves the tree's selection, so a look-up
 * is not free of side effects.
 */
#include "fields/trees/tree_search.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "fields/trees/group_trees.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/tree_view.h"
#include "users/users_globals.h"

#include <QSet>

#include <optional>

namespace {
const QString kModule = QStringLiteral("mdlIndex");
}

namespace mdlIndex {

void SelectTree(TreeView &tree, const QString &mode)
{
    const QString m = mode.toLower();
    if (m != QStringLiteral("selall") && m != QStringLiteral("unselall") && m != QStringLiteral("unsel"))
        return;
    for (int i = 1; i <= tree.Count(); ++i) {
        TreeNode *node = tree.Node(i);
        // Other modes have returned above, so the last branch is reached by "unsel" alone.
        node->SetChecked(m == QStringLiteral("selall") ? true : m == QStringLiteral("unselall") ? false : !node->Checked());
    }
}

QString GetSelectNodeIndex(TreeView &tree)
{
    QStringList ids;
    for (int i = 1; i <= tree.Count(); ++i) {
        // NodeID reads the number at the start of the key, so a ticked item node keyed "12K7C"
        // contributes 12.
        if (tree.Node(i)->Checked())
            ids << QString::number(NodeID(tree.Node(i)));
    }
    return ids.join(QLatin1Char(','));
}

void GetSelectNodeIndexEx(TreeView &tree, const QString &idList)
{
    // The commas around the list make the ends match like the middle: in ",12,3," the ID 3 is
    // found, but 2 is not, although "12" contains it.
    const QString wrapped = QLatin1Char(',') + idList + QLatin1Char(',');
    for (int i = 1; i <= tree.Count(); ++i) {
        TreeNode *node = tree.Node(i);
        if (wrapped.contains(QLatin1Char(',') + QString::number(NodeID(node)) + QLatin1Char(',')))
            node->SetChecked(true);
    }
}

bool IsNodeKeyExist(const QString &key, const TreeView &tree)
{
    return tree.HasKey(key);
}

TreeNode *FindNode(TreeView &tree, qint64 id)
{
    // Group keys are looked up, not item keys. When nothing is found, the selection stays where it
    // was.
    TreeNode *node = tree.Node(QString::number(id) + QLatin1Char('K'));
    if (node)
        tree.SetSelectedItem(node);
    return node;
}

TreeNode *FindNodeByDB(DbTool &db, TreeView &tree, qint64 id, const SqlCondition &condition, int loader)
{
    TreeNode *node = FindNode(tree, id);
    if (!node) {
        // Loading selects the ancestors it passes, so even when the result is null the selection
        // may have moved to one of them.
        LoadParentNodes(db, tree, id, condition, loader);
        node = FindNode(tree, id);
    }
    if (node)
        tree.SetSelectedItem(node);
    return node;
}

void LoadParentNodes(DbTool &db, TreeView &tree, qint64 id, const SqlCondition &condition, int loader)
{
    try {
        const QStringList parents = GetParentIDList(db, id, tree.Tag.toString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The list runs from the nearest ancestor outwards, so it is read backwards: for "7,3,1"
        // the children of 1 are loaded first, which brings in 3, then those of 3, which brings in
        // 7. A top-level row gives an empty list and nothing is loaded.
        for (int i = int(parents.size()) - 1; i >= 0; --i) {
            TreeNode *node = FindNode(tree, parents.at(i).toLongLong());
            if (!node)
                continue; // left out by the condition
            if (loader == 1) {
                LoadIndexEx(tree, db, node, 0, false, QString());
            } else {
                // LoadIndex takes this by reference and may write to it, so it needs a variable
                // even though the result is not used.
                bool showCode = false;
                LoadIndex(tree, db, node, 0, showCode, QString(), condition);
            }
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadParentNodes"), QString(), e.Number, e.Text);
    }
}

// An invalid result means there is no row, while a valid 0 means the row is on the top level.
QVariant GetParentIDName(DbTool &db, qint64 id, const QString &table, QString &name)
{
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!tableName)
        return {};
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select ParentID, Name From %1 Where ID = ?"), {*tableName}), {id});
    if (!rs || rs->IsEOF())
        return {};
    name = rs->Text(QStringLiteral("Name"));
    return qint64(rs->Number(QStringLiteral("ParentID")));
}

QString GetParentIDList(DbTool &db, qint64 id, const QString &table)
{
    QString scratch;
    QStringList list;
    // Starting with the row's own ID keeps it out of its own ancestors: if 5 has parent 3 and 3
    // has parent 5, the list for 5 is "3". An invalid parent turns into 0 and ends the walk like
    // the top level does.
    QSet<qint64> seen{id};
    qint64 parent = GetParentIDName(db, id, table, scratch).toLongLong();
    while (parent != 0 && !seen.contains(parent)) {
        seen.insert(parent);
        list << QString::number(parent);
        parent = GetParentIDName(db, parent, table, scratch).toLongLong();
    }
    return list.join(QLatin1Char(','));
}

QVariant GetRelValue(const QString &table)
{
    const std::optional<SqlName> tableName = SqlName::From(table);
    // Works on the global connection gDbData, which may be null, instead of one passed in.
    if (glngUseDftDept != 1 || !gDbData || !tableName)
        return {};
    const QVariant id = gDbData->Scalar(SqlName::Fill(QStringLiteral("Select ID From %1 Where Name = ?"), {*tableName}), {gstrUserDept});
    return id.isValid() ? QVariant(id.toLongLong()) : QVariant();
}

bool IsExistRsField(const Recordset *rs, const QString &column)
{
    return rs && rs->HasField(column);
}

} // namespace mdlIndex
