#pragma once
// Editing a group tree in place: adding, renaming, moving, ordering, hiding and deleting the
// group of the tree's selected node, with the data rows of a named data table following (their
// GroupID, and GroupName where the table has it). Each change is one transaction on the given
// connection (new IDs taken inside it); the tree changes only after the commit, and a failure is
// shown and leaves table and tree as they were. Rights: operation 2 (add), 3 (rename, move, hide)
// and 4 (delete) of group management (1034).

#include "fields/trees/group_rows.h"

#include <QString>

class DbTool;
class FlexGrid;
class TreeNode;
class TreeView;

namespace mdlIndex {

// Adds a group under the selected node (mode 1), beside it (mode 0) or as a further top row
// (mode 2, for lists whose groups are kinds side by side) through the code-and-name dialog; on an
// empty tree the group asked for becomes the first top row.
void IndexAdd(TreeView &tree, DbTool &db, int mode);
void IndexAddEx(TreeView &tree, DbTool &db, int mode);
// Writes the top row "所有" (ParentID 0, Code "") and its node (tag 0); false when it failed.
bool CreateRootIndex(TreeView &tree, DbTool &db);
// Deletes the selected group; its rows in `dataTable` ("" = none) and the further tables of
// `rows` fall back to group 0, or, with `rows.KeepUsed`, the delete is refused while any holds it.
void IndexDelete(TreeView &tree, DbTool &db, const QString &dataTable, bool allowDelete, bool topDeletable,
                 const GroupRows &rows = {});
// Hides (flag 1, the node leaves the tree) or shows (flag 0) the selected group.
void IndexHide(TreeView &tree, DbTool &db, const QString &unused, int flag);
// Renames code and name through the dialog; the rows of `dataTable` (and the further tables of
// `rows`) in the group take the name where they keep one (GroupName).
void IndexReName(TreeView &tree, DbTool &db, const QString &dataTable, const GroupRows &rows = {});
// Renames the part of the node text after its first "." through a prompt.
void IndexReNameEx(TreeView &tree, DbTool &db, const QString &dataTable);
// One level in (direction <= 0: under the previous sibling) or out (after the parent).
void IndexMove(TreeView &tree, DbTool &db, int direction);
// One place up (direction <= 0) or down among the siblings; the sibling order is written.
void IndexMoveEx(TreeView &tree, DbTool &db, int direction);
// Writes OrderNo of the node and its siblings in tree order: from 0 under a parent, from 1 on
// the top level. False when a statement failed (nothing is written then).
bool IndexSetOrder(TreeView &tree, TreeNode *node, DbTool &db);
// Drop feedback while rows of `dragGrid` (null: no drag recorded) are dragged over the tree at
// x, y: effect 2 (move) and the node highlighted, or effect 0 and no highlight.
void IndexDragOver(TreeView &tree, int x, int y, int &effect, const FlexGrid *dragGrid);
// Copies a node and its descendants as the last child of `newParent`, keys followed by "M".
TreeNode *IndexCopyChild(TreeNode *node, TreeNode *newParent, TreeView &tree);
// Gives a copied subtree its final keys ("12KM" → "12K").
void IndexReNameChild(TreeNode *node);
// The IDs of a node's subtree, children first ("4,2,3,1"); "0" on failure.
QString GetNodeChildIndexS(const TreeNode *node);

} // namespace mdlIndex
