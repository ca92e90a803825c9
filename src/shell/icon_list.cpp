#include "shell/icon_list.h"

IconList::IconList(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(32, 32));
    // The pages are laid out six icons to a row (about 1400 twips apart). Cells a little narrower
    // than that let six columns fit at the workbench's size even while a scroll bar takes its
    // width, so a full front-desk page needs no scroll bar and a six-icon related list no second
    // row. The cells keep the icons apart; a spacing would push the sixth column out.
    setGridSize(QSize(90, 80));
    setSpacing(0);
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMovement(QListView::Static);
    setMouseTracking(true);
}

QString IconList::Key(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QListWidgetItem *IconList::FindKey(const QString &key) const
{
    for (int i = 0; i < count(); ++i) {
        if (Key(item(i)) == key)
            return item(i);
    }
    return nullptr;
}

QListWidgetItem *IconList::AddItem(const QString &key, const QString &caption, const QIcon &icon)
{
    if (FindKey(key))
        return nullptr;
    auto *entry = new QListWidgetItem(icon, caption, this);
    entry->setData(Qt::UserRole, key);
    entry->setToolTip(caption);
    return entry;
}

QPoint IconList::ItemPos(const QListWidgetItem *entry) const
{
    return rectForIndex(indexFromItem(entry)).topLeft();
}

void IconList::SetItemPos(const QListWidgetItem *entry, const QPoint &pos)
{
    setPositionForIndex(pos, indexFromItem(entry));
}

void IconList::resizeEvent(QResizeEvent *event)
{
    if (movement() == QListView::Static)
        QListWidget::resizeEvent(event);
    else
        QAbstractItemView::resizeEvent(event); // a new layout would undo the user's placing
}
