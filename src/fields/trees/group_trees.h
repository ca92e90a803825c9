#pragma once
// Group trees: any table with ID, ParentID (0 on the top level), Name, an optional Code and
// OrderNo shown in a TreeView whose Tag names the table, grown one level at a time.
//
// A group node's key is its ID followed by "K"; a node whose children are not loaded yet has one
// placeholder child keyed with the node's key, a carriage return and "T". Loaded nodes stay
// loaded: a second load of the same node does nothing. Every failure is written to the error
// log; nothing is shown.

#include "platform/db/sql_condition.h"

#include <QString>
#include <QVariantList>

class DbTool;
class TreeNode;
class TreeView;

namespace mdlIO {
// The key of the placeholder child under the node keyed `key`.
QString MakeNodeKey(const QString &key);
} // namespace mdlIO

namespace mdlIndex {

// The ID a node stands for: the number its key starts with (0 for none).
qint64 NodeID(const TreeNode *node);
qint64 KeyID(const QString &key);

// One level: the top level (parent null) or the children of `parent`, each row getting a
// placeholder when it has sub-groups. `idList` (a comma list of IDs, "" = all; bound, and
// refused unless made of whole numbers) limits the top level, or the children; `condition` (a
// condition on the table with its values, empty = none, e.g. a data scope) limits every level.
// A parent ID other than 0
// starts the tree at that one row. Asking for codes on a table without Code turns showCode off
// and shows names. Tags: the level, 1 at the top.
void LoadIndex(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool &showCode,
               const QString &idList, const SqlCondition &condition = {});
// One level without a condition; every node gets a placeholder without probing for sub-groups,
// and the ID list limits the top level only. Tags: 0 at the top, the row's ID below.
void LoadIndexEx(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool showCode,
                 const QString &idList);
// The whole subtree at once, expanded; a row already loaded on the way (a ParentID cycle) is not
// loaded a second time.
void LoadIndexAll(TreeView &tree, DbTool &db, TreeNode *parent, qint64 parentID, bool showCode,
                  const QString &idList);
// Adds the rows of another table (`source`, or a whole SELECT written by the program) whose
// `parentField` is the parent's ID as item nodes keyed parent key + ID + "C", tagged with Code;
// the text is Code|Name with codes, else the `nameField` column, followed by "[extra]" when
// `extraField` names a column. Rows already in the tree are skipped. A SELECT gets `values` bound
// to its "?" placeholders.
void LoadIndexChild(TreeView &tree, DbTool &db, const QString &source, const QString &parentField, TreeNode *parent,
                    bool showCode, const QString &nameField, const QString &extraField = {}, const QVariantList &values = {});

// Opens the nodes present when called (each one's Expand handler loads it).
void ExpandNode(TreeView &tree);
void ExpandNodeAll(TreeView &tree);
// Closes every node.
void ColapseNode(TreeView &tree);
// Removes every node.
void ExpandNodeAllEx(TreeView &tree);

} // namespace mdlIndex
