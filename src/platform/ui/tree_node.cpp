/*
 * Gives tree items keys, images and sibling navigation on top of QTreeWidgetItem. Work that
 * concerns the whole tree goes to the owning TreeView: rekey keeps its key map in step, ImageOf
 * turns image numbers into icons, and mOrder supplies the index. Navigation reads the live item
 * structure instead, so it follows the displayed position and not the order of adding.
 */
#include "platform/ui/tree_node.h"

#include "platform/sys/vb_error.h"
#include "platform/ui/tree_view.h"

#include <algorithm>

TreeNode::TreeNode(TreeView *tree, const QString &key) : mTree(tree), mKey(key)
{
    if (tree->Checkboxes())
        setCheckState(0, Qt::Unchecked);
}

void TreeNode::SetKey(const QString &key)
{
    // Setting the same key again stops here, because rekey makes no exception for the node that
    // already holds it.
    if (key != mKey)
        mTree->rekey(this, key);
}

void TreeNode::SetImages(int image, int selectedImage)
{
    mImage = image;
    mSelectedImage = selectedImage;
    applyIcon();
}

void TreeNode::applyIcon()
{
    QIcon icon = mTree->ImageOf(mImage);
    // Without a selected image the icon keeps its normal look when the node is selected.
    if (mSelectedImage > 0) {
        const QIcon selected = mTree->ImageOf(mSelectedImage);
        for (const QSize &size : selected.availableSizes())
            icon.addPixmap(selected.pixmap(size), QIcon::Selected);
        // An icon that lists no sizes adds nothing in the loop above, so one 16 by 16 pixmap is
        // taken from it.
        if (selected.availableSizes().isEmpty())
            icon.addPixmap(selected.pixmap(16, 16), QIcon::Selected);
    }
    setIcon(0, icon);
}

void TreeNode::SetExpanded(bool expanded)
{
    setExpanded(expanded);
}

void TreeNode::SetChecked(bool checked)
{
    // Ticks set by code raise no NodeCheck.
    mLastChecked = checked;
    // This call can raise itemChanged at once, and its handler compares the tick with
    // mLastChecked, which therefore has to be set first.
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

TreeNode *TreeNode::Child() const
{
    return childCount() > 0 ? static_cast<TreeNode *>(child(0)) : nullptr;
}

TreeNode *TreeNode::sibling(int step) const
{
    // A top-level node has no parent item, so its position comes from the widget. In a row of
    // three, position 2 with step 1 wants 3 and gives null.
    const int at = parent() ? parent()->indexOfChild(const_cast<TreeNode *>(this))
                            : treeWidget()->indexOfTopLevelItem(const_cast<TreeNode *>(this));
    const int want = at + step;
    const int count = parent() ? parent()->childCount() : treeWidget()->topLevelItemCount();
    if (at < 0 || want < 0 || want >= count)
        return nullptr;
    return static_cast<TreeNode *>(parent() ? parent()->child(want) : treeWidget()->topLevelItem(want));
}

TreeNode *TreeNode::Next() const
{
    return sibling(1);
}

TreeNode *TreeNode::Previous() const
{
    return sibling(-1);
}

TreeNode *TreeNode::FirstSibling() const
{
    return static_cast<TreeNode *>(parent() ? parent()->child(0) : treeWidget()->topLevelItem(0));
}

TreeNode *TreeNode::LastSibling() const
{
    return static_cast<TreeNode *>(parent() ? parent()->child(parent()->childCount() - 1)
                                            : treeWidget()->topLevelItem(treeWidget()->topLevelItemCount() - 1));
}

TreeNode *TreeNode::Root() const
{
    const TreeNode *node = this;
    while (node->Parent())
        node = node->Parent();
    return const_cast<TreeNode *>(node);
}

int TreeNode::Index() const
{
    const auto &order = mTree->mOrder;
    const auto it = std::find(order.begin(), order.end(), this);
    // Counting starts at 1, so 0 means the node is not in the list.
    return it == order.end() ? 0 : int(it - order.begin()) + 1;
}
