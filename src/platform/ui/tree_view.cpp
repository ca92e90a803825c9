/*
 * Keeps a widget's items together with two records of them: mOrder, which lists nodes in the order
 * they were added and gives them their 1-based index, and mKeys, which finds them by key. Add,
 * rekey, Remove and Clear have to change the records along with the items, since lookups trust the
 * stored pointers. Qt's item signals are passed on as tree events, and the casts to TreeNode rely
 * on items entering through Add. While mTicking is set, item changes raise no NodeCheck.
 */
#include "platform/ui/tree_view.h"

#include "platform/sys/vb_error.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

TreeView::TreeView(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        emit Expand(static_cast<TreeNode *>(item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        emit Collapse(static_cast<TreeNode *>(item));
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        emit NodeClick(static_cast<TreeNode *>(item));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *, int) { emit DblClick(); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        auto *node = static_cast<TreeNode *>(item);
        // itemChanged also fires for text, icon and background changes, so only a tick that
        // differs from the last reported one goes on to NodeCheck.
        if (!mCheckboxes || mTicking || node->Checked() == node->mLastChecked)
            return;
        node->mLastChecked = node->Checked();
        emit NodeCheck(node);
    });
}

TreeView::~TreeView()
{
    // The widget deletes the items; nothing may reach them through the maps afterwards.
    mOrder.clear();
    mKeys.clear();
}

void TreeView::place(TreeNode *node, TreeNode *relative, Relationship relationship)
{
    // Without a relative the node goes to the end of the top level, whatever the relationship
    // says.
    if (!relative) {
        addTopLevelItem(node);
        return;
    }
    // Null here means that relative is itself on the top level, where insertion goes through the
    // widget.
    QTreeWidgetItem *parentItem = relative->parent();
    const auto insertAt = [&](int at) {
        if (parentItem)
            parentItem->insertChild(at, node);
        else
            insertTopLevelItem(at, node);
    };
    // Apart from tvwChild, the new node becomes a sibling of relative. With relative at row 2,
    // tvwNext inserts at 3; tvwPrevious inserts at 2 and pushes relative down to 3.
    const int at = parentItem ? parentItem->indexOfChild(relative) : indexOfTopLevelItem(relative);
    switch (relationship) {
    case tvwChild:
        relative->addChild(node);
        break;
    case tvwFirst:
        insertAt(0);
        break;
    case tvwLast:
        insertAt(parentItem ? parentItem->childCount() : topLevelItemCount());
        break;
    case tvwNext:
        insertAt(at + 1);
        break;
    case tvwPrevious:
        insertAt(at);
        break;
    }
}

TreeNode *TreeView::Add(TreeNode *relative, Relationship relationship, const QString &key, const QString &text,
                        int image, int selectedImage)
{
    // Checked before the node is created, so a refused key leaves the tree and its records
    // unchanged. Empty keys are exempt and may repeat.
    if (!key.isEmpty() && HasKey(key))
        throw VbError(35602, QStringLiteral("Key is not unique in collection"));
    auto *node = new TreeNode(this, key);
    node->setText(0, text);
    node->mImage = image;
    node->mSelectedImage = selectedImage;
    node->applyIcon();
    mTicking = true;
    place(node, relative, relationship);
    mTicking = false;
    mOrder.push_back(node);
    // A node with an empty key stays out of the map and can be reached by index or pointer only.
    if (!key.isEmpty())
        mKeys.emplace(key, node);
    return node;
}

TreeNode *TreeView::Add(const QString &relativeKey, Relationship relationship, const QString &key, const QString &text,
                        int image, int selectedImage)
{
    TreeNode *relative = nullptr;
    // An empty relative key asks for a top-level node, while a key that is not found is an error.
    if (!relativeKey.isEmpty()) {
        relative = Node(relativeKey);
        if (!relative)
            throw VbError(35601, QStringLiteral("Element not found"));
    }
    return Add(relative, relationship, key, text, image, selectedImage);
}

TreeNode *TreeView::Node(int index) const
{
    // A bad index throws, whereas the lookup by key returns null for an unknown key.
    if (index < 1 || index > Count())
        throw VbError(35600, QStringLiteral("Index out of bounds"));
    return mOrder[size_t(index - 1)];
}

TreeNode *TreeView::Node(const QString &key) const
{
    const auto it = mKeys.find(key);
    return it == mKeys.end() ? nullptr : it->second;
}

void TreeView::forget(TreeNode *node)
{
    // Descendants are dropped from the records first, as they will be deleted with the node.
    for (int i = 0; i < node->childCount(); ++i)
        forget(static_cast<TreeNode *>(node->child(i)));
    // Later nodes move up: after node 2 of 4 goes, the former 3 and 4 have the indexes 2 and 3.
    mOrder.erase(std::remove(mOrder.begin(), mOrder.end(), node), mOrder.end());
    const auto it = mKeys.find(node->Key());
    if (it != mKeys.end() && it->second == node)
        mKeys.erase(it);
    if (mDropHighlight == node)
        mDropHighlight = nullptr;
}

void TreeView::rekey(TreeNode *node, const QString &key)
{
    // Tested before the old entry is erased, so a refused rename leaves the node under its old
    // key.
    if (!key.isEmpty() && HasKey(key))
        throw VbError(35602, QStringLiteral("Key is not unique in collection"));
    const auto it = mKeys.find(node->mKey);
    if (it != mKeys.end() && it->second == node)
        mKeys.erase(it);
    node->mKey = key;
    if (!key.isEmpty())
        mKeys.emplace(key, node);
}

void TreeView::Remove(TreeNode *node)
{
    if (!node)
        return;
    // Has to come before the delete, which destroys the children that forget still needs to walk.
    forget(node);
    delete node;
}

void TreeView::Clear()
{
    // The records are emptied before the items are deleted, so that no lookup made meanwhile meets
    // a dead node.
    mOrder.clear();
    mKeys.clear();
    mDropHighlight = nullptr;
    clear();
}

TreeNode *TreeView::SelectedItem() const
{
    return static_cast<TreeNode *>(currentItem());
}

void TreeView::SetSelectedItem(TreeNode *node)
{
    setCurrentItem(node);
    if (node)
        scrollToItem(node);
}

void TreeView::SetDropHighlight(TreeNode *node)
{
    if (mDropHighlight == node)
        return;
    // A default brush has no fill, which gives the old target its normal background back.
    const QBrush none;
    if (mDropHighlight)
        mDropHighlight->setBackground(0, none);
    mDropHighlight = node;
    if (node)
        node->setBackground(0, palette().highlight().color().lighter(160));
}

TreeNode *TreeView::HitTest(int x, int y) const
{
    return static_cast<TreeNode *>(itemAt(x, y));
}

void TreeView::SetCheckboxes(bool on)
{
    mCheckboxes = on;
    mTicking = true;
    for (TreeNode *node : mOrder) {
        // Writing a state is what makes the box appear; a node without one reads as unchecked. The
        // empty value in the other branch takes the box away again.
        if (on)
            node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
        else
            node->setData(0, Qt::CheckStateRole, QVariant());
    }
    mTicking = false;
}

void TreeView::SetImageList(const QList<QIcon> &icons)
{
    mIcons = icons;
    // Nodes store only image numbers, so each icon has to be looked up again in the new list.
    for (TreeNode *node : mOrder)
        node->applyIcon();
}

QIcon TreeView::ImageOf(int image) const
{
    if (image <= 0)
        return {};
    // Image numbers start at 1: with three icons, 3 takes the last one and 4 gives an empty icon.
    if (image <= mIcons.size())
        return mIcons.at(image - 1);
    if (!mIcons.isEmpty())
        return {};
    // Only a tree with no image list gets here; 2 shows the style's open folder and other positive
    // numbers the closed one.
    const QStyle *st = style() ? style() : QApplication::style();
    return st->standardIcon(image == 2 ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon);
}
