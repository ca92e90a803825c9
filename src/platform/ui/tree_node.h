#pragma once
// One node of a TreeView: a key unique in its tree, a text, a tag, two image numbers of the
// tree's image list, and the ticked and expanded states. Nodes belong to their tree; reach them
// through TreeView and never delete them yourself (use TreeView::Remove).

#include <QTreeWidgetItem>
#include <QVariant>

class TreeView;

class TreeNode : public QTreeWidgetItem
{
public:
    const QString &Key() const { return mKey; }
    // Renames the node; a key another node holds is refused (VbError 35602).
    void SetKey(const QString &key);

    QString Text() const { return text(0); }
    void SetText(const QString &text) { setText(0, text); }

    QVariant Tag;

    int Image() const { return mImage; }
    int SelectedImage() const { return mSelectedImage; }
    void SetImages(int image, int selectedImage);

    // Setting it raises the tree's Expand event synchronously when the node opens.
    bool Expanded() const { return isExpanded(); }
    void SetExpanded(bool expanded);
    bool Checked() const { return checkState(0) == Qt::Checked; }
    void SetChecked(bool checked);
    bool Selected() const { return isSelected(); }

    TreeNode *Parent() const { return static_cast<TreeNode *>(parent()); }
    int Children() const { return childCount(); }
    // The first child; null when there is none.
    TreeNode *Child() const;
    TreeNode *Next() const;
    TreeNode *Previous() const;
    TreeNode *FirstSibling() const;
    TreeNode *LastSibling() const;
    // The top-level ancestor (the node itself on the top level).
    TreeNode *Root() const;
    // The 1-based position in the order the tree's nodes were added.
    int Index() const;

    TreeView *Tree() const { return mTree; }

private:
    friend class TreeView;
    TreeNode(TreeView *tree, const QString &key);
    // The node at offset `step` among its siblings; null outside.
    TreeNode *sibling(int step) const;
    void applyIcon();

    TreeView *mTree;
    QString mKey;
    int mImage = 0;
    int mSelectedImage = 0;
    // The tick as last reported, so that a text change raises no NodeCheck.
    bool mLastChecked = false;
};
