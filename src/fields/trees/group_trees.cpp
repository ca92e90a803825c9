/*
 * Fills a TreeView from a table of ID and ParentID rows, either one level per call or a whole
 * subtree by recursion. The tree's Tag gives the table name and the number at the start of a node
 * key gives the row's ID, so both must be right before a loader runs. The one-level group loaders
 * treat the placeholder child as a permit: they remove it, query the children and add them, and
 * without one they stop. Failures travel as VbError to the public loaders, which log them, so
 * callers get no result to test.
 */
#include "fields/trees/group_trees.h"

#include "core/error_log.h"
#include "core/new_ids.h"
#include "grid/grid_sort.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"

#include <QSet>

namespace {

const QString kModule = QStringLiteral("mdlIndex");

// The leading number of a text ("12K" → 12); 0 without one.
qint64 leadingNumber(const QString &text)
{
    // One sign may lead the digits: "-5K" gives -5, while "K" or a lone "-" gives 0. Digits too
    // large for a qint64 also give 0, because toLongLong returns 0 on overflow.
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const int digits = i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    return i > digits ? text.left(i).toLongLong() : 0;
}

// " And ID In (?,…)" with the IDs of the list bound: whole numbers only, anything else refused.
QString idListPiece(const QString &idList, QVariantList &params)
{
    // An empty list is refused too, since "In ()" would not be valid SQL. The values go to the end
    // of `params`, so the caller must already have added those for any "?" earlier in the
    // statement.
    bool allWhole = false;
    const SqlInList ids = SqlInList::WholeNumbers(idList, &allWhole);
    if (!allWhole || ids.IsEmpty())
        throw VbError(5, QStringLiteral("ID list is not a list of numbers: ") + idList);
    params += ids.Values;
    return QStringLiteral(" And ID In (") + ids.Marks + QStringLiteral(") ");
}

SqlName tableOf(const TreeView &tree)
{
    // A table name cannot be bound as a value, so it goes through SqlName before it becomes part
    // of the statement text.
    return SqlName::Checked(tree.Tag.toString());
}

// The node text of a row.
QString nodeText(const Recordset &rs, bool &showCode, const QString &separator)
{
    // With code "01" and name "Steel", the separator "|" gives "01|Steel" and an empty one gives
    // "01Steel". `showCode` is a reference, so switching it off here also holds for the caller's
    // remaining rows.
    const QString name = rs.Text(QStringLiteral("Name"));
    if (showCode && !rs.HasField(QStringLiteral("Code")))
        showCode = false; // codes asked of a table without them: names from here on
    // A group without a code (the root "所有") shows its name alone.
    const QString code = showCode ? rs.Text(QStringLiteral("Code")) : QString();
    return code.isEmpty() ? name : code + separator + name;
}

// Whether the row has sub-groups.
bool hasChildren(DbTool &db, const SqlName &table, qint64 id)
{
    // An invalid value means that no row came back; the selected 1 itself carries no meaning.
    return db.Scalar(SqlName::Fill(QStringLiteral("Select 1 From %1 Where ParentID = ? Limit 1"), {table}), {id})
        .isValid();
}

// Removes the placeholder among the node's children; false when there is none (already loaded).
bool takePlaceholder(TreeView &tree, TreeNode *parent)
{
    // Removing the placeholder is both the test and the claim: a second call for the same node
    // finds none and returns false. The return follows the removal directly, so the loop does not
    // step on from a removed node.
    const QString key = mdlIO::MakeNodeKey(parent->Key());
    for (TreeNode *child = parent->Child(); child; child = child->Next()) {
        if (child->Key() == key) {
            tree.Remove(child);
            return true;
        }
    }
    return false;
}

void addPlaceholder(TreeView &tree, TreeNode *node)
{
    // Gives the node a child with empty text, so that it can be expanded before its real children
    // are known.
    tree.Add(node, TreeView::tvwChild, mdlIO::MakeNodeKey(node->Key()), QString());
}

} // namespace

namespace mdlIO {
QString MakeNodeKey(const QString &key)
{
    // "12K" becomes "12K", a carriage return and "T". The leading number is unchanged, so NodeID
    // of a placeholder gives the ID of its parent.
    return key + QChar(13) + QLatin1Char('T');
}
} // namespace mdlIO

namespace mdlIndex {

namespace {
void loadAll(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool showCode, const QString &idList,
             QSet<qint64> &seen);
} // namespace

qint64 KeyID(const QString &key)
{
    // For an item node keyed "12K7C" this gives 12, the group it hangs under, and not the item's
    // own 7.
    return leadingNumber(key);
}

qint64 NodeID(const TreeNode *node)
{
    // Null gives 0, the same value that top-level rows hold as ParentID.
    return node ? leadingNumber(node->Key()) : 0;
}

// With a parent node, `parentID` is ignored and the ID comes from the node's key. Without one, a
// `parentID` other than 0 picks a single row and `idList` is ignored.
void LoadIndex(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool &showCode, const QString &idList,
               const SqlCondition &condition)
{
    // Both texts are declared outside the try so that the handler can log how far the call got;
    // they are empty if it failed before they were set.
    QString sql;
    QString tableText;
    try {
        const SqlName table = tableOf(tree);
        tableText = table.Text();
        QVariantList params;
        if (!parent) {
            if (parentID != 0) {
                sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ? "), {table});
                params << parentID;
            } else {
                sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = 0"), {table});
                if (!idList.isEmpty())
                    sql += idListPiece(idList, params);
            }
        } else {
            // A node added here without sub-groups has no placeholder, so opening it ends at this
            // point without a query.
            if (!takePlaceholder(tree, parent))
                return;
            sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = ?"), {table});
            params << NodeID(parent);
            if (!idList.isEmpty())
                sql += idListPiece(idList, params);
        }
        // The condition is appended as it stands, so its text must bring its own leading blank and
        // "And". Its values go in last because its "?" marks come last, and the ordering must
        // follow it.
        if (!condition.IsEmpty()) {
            sql += condition.Text;
            params += condition.Values;
        }
        sql += QStringLiteral(" Order By OrderNo");
        auto rs = db.OpenRecordset(sql, params);
        if (!rs)
            throw VbError(-1, db.LastError());
        // The level is derived from the parent's tag: under a node tagged 2 the new nodes get 3.
        const int tag = parent ? int(parent->Tag.toDouble()) + 1 : 1;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString key = rs->Text(QStringLiteral("ID")) + QLatin1Char('K');
            if (tree.HasKey(key)) {
                showCode = false; // a row met twice: the rest show names only
                continue;
            }
            const QString text = nodeText(*rs, showCode, QStringLiteral("|"));
            TreeNode *node = tree.Add(parent, TreeView::tvwChild, key, text, 1, parent ? 2 : 0);
            node->Tag = tag;
            // This costs one more query per row, but leaf nodes then get no placeholder and count
            // as loaded.
            if (hasChildren(db, table, rs->Number(QStringLiteral("ID"))))
                addPlaceholder(tree, node);
        }
        // Opening comes after the children are in place. If an Expand handler calls the loader
        // again, the placeholder is already gone and that call returns at once.
        if (parent)
            parent->SetExpanded(true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadIndex"),
                             QStringLiteral("ndParent strTableName=") + tableText + QStringLiteral("strSql: ") + sql, e.Number,
                             e.Text);
    }
}

namespace {
// The top-level query of LoadIndexEx and LoadIndexAll.
QString topLevelSql(const SqlName &table, qint64 parentID, const QString &idList, QVariantList &params)
{
    // A given starting row takes precedence and `idList` is not looked at.
    if (parentID != 0) {
        params << parentID;
        return SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ? Order By OrderNo"), {table});
    }
    QString sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = 0"), {table});
    if (!idList.isEmpty())
        sql += idListPiece(idList, params);
    return sql + QStringLiteral(" Order By OrderNo");
}
} // namespace

// `showCode` is a copy here, so when nodeText switches it off for a table without codes, the
// caller does not see it.
void LoadIndexEx(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool showCode, const QString &idList)
{
    try {
        const SqlName table = tableOf(tree);
        QVariantList params;
        QString sql;
        if (!parent) {
            sql = topLevelSql(table, parentID, idList, params);
        } else {
            if (!takePlaceholder(tree, parent))
                return;
            sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = ? Order By OrderNo"), {table});
            params << NodeID(parent);
        }
        auto rs = db.OpenRecordset(sql, params);
        if (!rs)
            throw VbError(-1, db.LastError());
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString key = rs->Text(QStringLiteral("ID")) + QLatin1Char('K');
            if (tree.HasKey(key))
                continue;
            TreeNode *node = tree.Add(parent, TreeView::tvwChild, key, nodeText(*rs, showCode, QString()), 1,
                                      parent ? 2 : 0);
            node->Tag = parent ? QVariant(rs->Number(QStringLiteral("ID"))) : QVariant(0);
            // A leaf gets a placeholder as well; its first load removes that, finds no rows and
            // leaves the node childless.
            addPlaceholder(tree, node);
        }
        if (parent)
            parent->SetExpanded(true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadIndexEx"), QStringLiteral("ndParent"), e.Number, e.Text);
    }
}

void LoadIndexAll(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool showCode, const QString &idList)
{
    // IDs already in the tree count as seen, so their rows are neither added again nor descended
    // into.
    QSet<qint64> seen;
    for (int i = 1; i <= tree.Count(); ++i)
        seen.insert(NodeID(tree.Node(i)));
    try {
        // An error at any depth ends the whole walk here; nodes added up to then stay in the tree.
        loadAll(tree, db, parent, parentID, showCode, idList, seen);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadIndexAll"), QStringLiteral("ndParent"), e.Number, e.Text);
    }
}


void LoadIndexChild(TreeView &tree, DbTool &db, const QString &source, const QString &parentField, TreeNode *parent,
                    bool showCode, const QString &nameField, const QString &extraField, const QVariantList &values)
{
    if (!parent)
        return;
    try {
        const QString lower = source.toLower();
        QString sql;
        QVariantList params;
        // A source containing both words is run as a whole statement, and `parentField` and the
        // parent's ID are then not used. Otherwise it must be a plain table name, and `values` is
        // ignored.
        if (lower.contains(QStringLiteral("from")) && lower.contains(QStringLiteral("select"))) {
            sql = source;
            params = values;
        } else {
            sql = SqlName::Fill(QStringLiteral("Select * From %1 Where %2 = ? "), {SqlName::Checked(source), SqlName::Checked(parentField)});
            params << NodeID(parent);
            // The name is compared in lower case, so its spelling in `source` does not matter.
            // This table takes its order from the grid sort setting instead of OrderNo.
            if (lower == QStringLiteral("pub_cjb"))
                sql += mdlGridEx::GetGridSortSql(4, true);
            else
                sql += QStringLiteral(" Order By OrderNo");
        }
        auto rs = db.OpenRecordset(sql, params);
        if (!rs)
            throw VbError(-1, db.LastError());
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // With codes on, `nameField` is ignored and the row set must supply Code and Name.
            QString text = showCode ? rs->Text(QStringLiteral("Code")) + QLatin1Char('|') + rs->Text(QStringLiteral("Name"))
                                    : rs->Text(nameField);
            if (!extraField.isEmpty())
                text += QLatin1Char('[') + rs->Text(extraField) + QLatin1Char(']');
            // Row 7 under the group "12K" gets the key "12K7C". The parent's key in front lets the
            // same row appear under several groups.
            const QString key = parent->Key() + rs->Text(QStringLiteral("ID")) + QLatin1Char('C');
            if (tree.HasKey(key))
                continue;
            TreeNode *node = tree.Add(parent, TreeView::tvwChild, key, text, 1, 2);
            node->Tag = rs->Text(QStringLiteral("Code"));
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("LoadIndexChild"), QStringLiteral("ndParent"), e.Number, e.Text);
    }
}

namespace {
// Works depth first: a row's node is added and its whole subtree loaded before the next row is
// read. It has no catch, so errors climb through the recursion to LoadIndexAll.
void loadAll(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool showCode, const QString &idList,
             QSet<qint64> &seen)
{
    const SqlName table = tableOf(tree);
    QVariantList params;
    QString sql;
    if (parent) {
        sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ParentID = ? Order By OrderNo"), {table});
        params << NodeID(parent);
    } else {
        sql = topLevelSql(table, parentID, idList, params);
    }
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(-1, db.LastError());
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const qint64 id = qint64(rs->Number(QStringLiteral("ID")));
        if (seen.contains(id))
            continue; // a ParentID cycle leads back to a row already shown
        // The ID is marked before the descent. If 3 is the parent of 5 and 5 the parent of 3,
        // loading 3 adds 5 and then skips 3, which ends the recursion.
        seen.insert(id);
        TreeNode *node = tree.Add(parent, TreeView::tvwChild, QString::number(id) + QLatin1Char('K'),
                                  nodeText(*rs, showCode, QString()), 1, parent ? 2 : 0);
        node->Tag = parent ? QVariant(double(id)) : QVariant(0);
        // Deeper levels are asked for without codes and without the ID list, so both apply to the
        // first level alone.
        loadAll(tree, db, node, 0, false, QString(), seen);
        // Lets waiting window events run after each subtree, so a long load does not freeze the
        // interface. Event handlers can therefore run in the middle of the walk.
        ui::DoEvents();
    }
    if (parent)
        parent->SetExpanded(true);
}
} // namespace

void ExpandNode(TreeView &tree)
{
    // The count is taken once, so nodes that Expand handlers add beyond it are not opened in turn.
    // It is checked again in the loop because loading can also remove nodes, such as placeholders.
    const int count = tree.Count();
    for (int i = 1; i <= count; ++i) {
        if (tree.Count() < i)
            break;
        try {
            tree.Node(i)->SetExpanded(true);
        } catch (const VbError &e) {
            // Error 35600 skips one node and goes on; another error is logged and ends the pass.
            if (e.Number == 35600)
                continue;
            mdlFile::WriteErrLog(kModule, QStringLiteral("ExpandNode"), QString(), e.Number, e.Text);
            return;
        }
    }
}

void ExpandNodeAll(TreeView &tree)
{
    // A single pass, so nodes beyond the count taken at its start stay as they were loaded.
    ExpandNode(tree);
}

void ColapseNode(TreeView &tree)
{
    const int count = tree.Count();
    for (int i = 1; i <= count && i <= tree.Count(); ++i)
        tree.Node(i)->SetExpanded(false);
}

void ExpandNodeAllEx(TreeView &tree)
{
    // Runs backwards so that a removal does not shift the indexes still to come. One removal can
    // take further nodes with it, hence the check of the count before the next.
    for (int i = tree.Count(); i >= 1; --i) {
        if (i <= tree.Count())
            tree.Remove(i);
    }
}

} // namespace mdlIndex
