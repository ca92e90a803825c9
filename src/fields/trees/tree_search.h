#pragma once
// Ticks, look-ups and ancestors of group trees (see group_trees.h for keys and placeholders).
// Comma lists of IDs are decimal IDs joined by "," without blanks.

#include "platform/db/sql_condition.h"

#include <QString>
#include <QVariant>

class DbTool;
class Recordset;
class TreeNode;
class TreeView;

namespace mdlIndex {

// "selall" ticks every node, "unselall" unticks every node, "unsel" inverts every tick (the mode
// compared without case); any other mode changes nothing.
void SelectTree(TreeView &tree, const QString &mode);
// The IDs of the ticked nodes in the order they were added; "" when none.
QString GetSelectNodeIndex(TreeView &tree);
// Ticks every node whose ID is a whole member of the list; never unticks.
void GetSelectNodeIndexEx(TreeView &tree, const QString &idList);
// Whether a node has exactly this key.
bool IsNodeKeyExist(const QString &key, const TreeView &tree);
// The node of an ID, made the selected node; null when it is not loaded.
TreeNode *FindNode(TreeView &tree, qint64 id);
// The node of an ID, loading its ancestors first when needed (loader 1: LoadIndexEx, else
// LoadIndex with `condition`); made the selected node; null when it cannot be found.
TreeNode *FindNodeByDB(DbTool &db, TreeView &tree, qint64 id, const SqlCondition &condition, int loader);
// Loads, from the top down, the children of every ancestor of the ID that is in the tree.
void LoadParentNodes(DbTool &db, TreeView &tree, qint64 id, const SqlCondition &condition, int loader);
// The ancestors of a row, nearest first ("" on the top level); the walk stops at a missing row
// and at an ID it has met before (data whose ParentID chain loops).
QString GetParentIDList(DbTool &db, qint64 id, const QString &table);
// The row's ParentID, and its Name into `name`; invalid (name untouched) when there is no row.
QVariant GetParentIDName(DbTool &db, qint64 id, const QString &table, QString &name);
// The default group of a new record: with glngUseDftDept 1, the ID of the row of `table` named
// like the user's department gstrUserDept; otherwise invalid.
QVariant GetRelValue(const QString &table);
// Whether the row set has a column of that name (case ignored); false for null.
bool IsExistRsField(const Recordset *rs, const QString &column);

} // namespace mdlIndex
