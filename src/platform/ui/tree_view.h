#pragma once
// The tree view the group trees, pickers and dictionary editors use: nodes keyed by text (any
// text, carriage returns included), reached by key or by their 1-based position in the order
// they were added (renumbered when one is removed), with tags, images from the tree's own image
// list, check boxes, a drop highlight apart from the selection, and the events Expand,
// NodeClick, NodeCheck and DblClick. Expand is raised synchronously also when code opens a node,
// so a handler that loads the node's children on demand serves both.

#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <QVariant>

#include <unordered_map>
#include <vector>

#include "platform/ui/tree_node.h"

class TreeView : public QTreeWidget
{
    Q_OBJECT
public:
    // Where Add places the new node relative to the given one.
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    // Adds a node: without a relative on the top level (at its end); otherwise as the relative's
    // last child (tvwChild), first or last sibling, or right after or before it. A key already
    // used raises VbError 35602; a relative key that does not exist raises 35601.
    TreeNode *Add(TreeNode *relative, Relationship relationship, const QString &key, const QString &text,
                  int image = 0, int selectedImage = 0);
    TreeNode *Add(const QString &relativeKey, Relationship relationship, const QString &key, const QString &text,
                  int image = 0, int selectedImage = 0);

    int Count() const { return int(mOrder.size()); }
    // The node at a 1-based position in the order of addition; VbError 35600 when out of range.
    TreeNode *Node(int index) const;
    // The node of a key (case matters); null when there is none.
    TreeNode *Node(const QString &key) const;
    bool HasKey(const QString &key) const { return mKeys.count(key) != 0; }
    // Removes a node with its subtree.
    void Remove(TreeNode *node);
    void Remove(int index) { Remove(Node(index)); }
    void Clear();

    TreeNode *SelectedItem() const;
    void SetSelectedItem(TreeNode *node);
    TreeNode *DropHighlight() const { return mDropHighlight; }
    void SetDropHighlight(TreeNode *node);
    // The node at a point of the viewport; null when there is none.
    TreeNode *HitTest(int x, int y) const;

    bool Checkboxes() const { return mCheckboxes; }
    void SetCheckboxes(bool on);

    // The image list: image n (1-based) is icons[n - 1]. Without one, images 1 and 2 are a closed
    // and an open folder.
    void SetImageList(const QList<QIcon> &icons);
    QIcon ImageOf(int image) const;

    // The tree's own tag (the group trees keep their table's name here).
    QVariant Tag;

signals:
    void Expand(TreeNode *node);
    void Collapse(TreeNode *node);
    void NodeClick(TreeNode *node);
    void NodeCheck(TreeNode *node);
    void DblClick();

private:
    friend class TreeNode;
    void forget(TreeNode *node);
    void rekey(TreeNode *node, const QString &key);
    void place(TreeNode *node, TreeNode *relative, Relationship relationship);

    std::vector<TreeNode *> mOrder;
    std::unordered_map<QString, TreeNode *> mKeys;
    TreeNode *mDropHighlight = nullptr;
    bool mCheckboxes = false;
    bool mTicking = false;
    QList<QIcon> mIcons;
};
