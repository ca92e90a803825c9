#include "shell/caption_walker.h"

#include "core/globals.h"
#include "core/lan_captions.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/tree_view.h"
#include "shell/command_bars.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <vector>

namespace mdlReg {

namespace {

// What an applied caption shows after it in translator mode.
enum class Marker { None, Key, ObjID };

struct Item {
    QString key;
    QString caption;
    QString title; // the default translation
    std::function<void(const QString &)> set;
    Marker marker = Marker::None;
    // The key older language databases used for the same control ("" when there is none).
    QString oldKey;
};

using Items = std::vector<Item>;

// ---- command bars ----

// Controls made by the command bars carry their id; items the bars fill in when a pop-up opens
// (the toolbar and window lists) carry none and are no captions of their own.
QList<QAction *> commandControls(const QWidget *bar)
{
    QList<QAction *> out;
    for (QAction *a : bar->actions()) {
        if (!a->isSeparator() && a->data().isValid())
            out.append(a);
    }
    return out;
}

void addBarControl(Items &items, QAction *control, const QString &key, const QString &oldKey, Marker marker)
{
    items.push_back({key, control->text(), key + control->text(), [control](const QString &t) { control->setText(t); },
                     marker, oldKey});
}

void walkCommandBars(const CommandBars &bars, Items &items)
{
    for (int b = 1; b <= bars.BarCount(); ++b) {
        const QWidget *bar = bars.Bar(b);
        if (!bar)
            continue;
        int position = 0;
        for (QAction *control : commandControls(bar)) {
            const QString id = QString::number(CommandBars::Id(control));
            const QString pos = QString::number(++position);
            addBarControl(items, control, id + QLatin1Char('.') + pos, id + pos, Marker::Key);
            // One level of pop-up only, keyed by the id alone.
            if (const QMenu *popup = CommandBars::Popup(control)) {
                for (QAction *inner : commandControls(popup))
                    addBarControl(items, inner, QString::number(CommandBars::Id(inner)), QString(), Marker::None);
            }
        }
    }
}

// ---- grids, trees, toolbars, lists, tab strips ----

void walkGrid(FlexGrid &grid, Items &items)
{
    const int lastFixed = std::max(grid.FixedRows() - 1, 0);
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        items.push_back({key, grid.TextMatrix(0, c), key, [&grid, c, lastFixed](const QString &t) {
                             for (int r = 0; r <= lastFixed; ++r)
                                 grid.SetTextMatrix(r, c, t);
                         }});
    }
}

void walkTree(QTreeWidget &tree, Items &items)
{
    if (auto *view = qobject_cast<TreeView *>(&tree)) {
        for (int n = 1; n <= view->Count(); ++n) {
            TreeNode *node = view->Node(n);
            items.push_back({node->Key(), node->Text(), node->Key(), [node](const QString &t) { node->SetText(t); },
                             Marker::ObjID});
        }
        return;
    }
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        const QString key = node->data(0, Qt::UserRole).toString();
        items.push_back({key, node->text(0), key, [node](const QString &t) { node->setText(0, t); }, Marker::ObjID});
    }
}

void walkToolBar(const QToolBar &toolbar, Items &items)
{
    for (QAction *button : toolbar.actions()) {
        const QString key = button->objectName();
        if (button->isSeparator() || key.isEmpty())
            continue;
        // A drop-down button: its menu entries first, then the button.
        if (const QMenu *menu = button->menu()) {
            for (QAction *entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                const QString entryKey = key + entry->objectName();
                items.push_back({entryKey, entry->text(), entryKey, [entry](const QString &t) { entry->setText(t); }});
            }
        }
        items.push_back({key, button->text(), key, [button](const QString &t) { button->setText(t); }});
    }
}

void walkList(QListWidget &list, Items &items)
{
    for (int n = 0; n < list.count(); ++n) {
        QListWidgetItem *item = list.item(n);
        const QString key = item->data(Qt::UserRole).toString();
        items.push_back({key, item->text(), key + QLatin1Char('|') + item->text(),
                         [item](const QString &t) { item->setText(t); }, Marker::ObjID});
    }
}

void walkTabs(QTabBar &tabs, Items &items)
{
    for (int i = 0; i < tabs.count(); ++i) {
        // Tabs that carry a page number are keyed by it, the others by their place.
        const int page = tabs.tabData(i).toInt();
        const QString key = QString::number(page > 0 ? page : i) + QLatin1Char('K');
        items.push_back({key, tabs.tabText(i), key + QLatin1Char('_') + tabs.tabText(i),
                         [&tabs, i](const QString &t) { tabs.setTabText(i, t); }, Marker::ObjID});
    }
}

// ---- windows ----

// Parts of a window that are captioned on their own or not at all: windows of their own,
// command bars, toolbars, the status bar, and what grids, trees, lists and tab strips are made of.
bool walkedApart(const QWidget *w)
{
    return w->isWindow() || qobject_cast<const QMdiSubWindow *>(w) || qobject_cast<const QMenuBar *>(w)
           || qobject_cast<const QMenu *>(w) || qobject_cast<const QToolBar *>(w)
           || qobject_cast<const QStatusBar *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || qobject_cast<const QTabBar *>(w);
}

void walkControls(QWidget &parent, Items &items)
{
    for (QObject *child : parent.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || walkedApart(w))
            continue;
        const QString name = w->objectName();
        // A control without a name has no key to find its row by.
        if (!name.isEmpty()) {
            if (auto *label = qobject_cast<QLabel *>(w); label && label->pixmap().isNull() && !label->movie()) {
                items.push_back({name, label->text(), ControlDefaultTitle(name),
                                 [label](const QString &t) { label->setText(t); }});
            } else if (auto *button = qobject_cast<QAbstractButton *>(w);
                       button && (qobject_cast<QCheckBox *>(w) || qobject_cast<QPushButton *>(w))) {
                items.push_back({name, button->text(), ControlDefaultTitle(name),
                                 [button](const QString &t) { button->setText(t); }});
            } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
                items.push_back({name, frame->title(), ControlDefaultTitle(name),
                                 [frame](const QString &t) { frame->setTitle(t); }});
            }
        }
        walkControls(*w, items);
    }
}

void walkForm(QWidget &form, Items &items)
{
    const QString name = form.objectName();
    items.push_back({name, form.windowTitle(), FormDefaultTitle(name),
                     [&form](const QString &t) { form.setWindowTitle(t); }});
    walkControls(form, items);
}

// The items of an object, by the first kind it is.
Items itemsOf(QObject *target)
{
    Items items;
    if (auto *bars = qobject_cast<CommandBars *>(target))
        walkCommandBars(*bars, items);
    else if (auto *grid = qobject_cast<FlexGrid *>(target))
        walkGrid(*grid, items);
    else if (auto *tree = qobject_cast<QTreeWidget *>(target))
        walkTree(*tree, items);
    else if (auto *toolbar = qobject_cast<QToolBar *>(target))
        walkToolBar(*toolbar, items);
    else if (auto *list = qobject_cast<QListWidget *>(target))
        walkList(*list, items);
    else if (auto *tabWidget = qobject_cast<QTabWidget *>(target))
        walkTabs(*tabWidget->tabBar(), items);
    else if (auto *tabs = qobject_cast<QTabBar *>(target))
        walkTabs(*tabs, items);
    else if (qobject_cast<QAbstractItemView *>(target))
        return items; // other views carry no captions of their own
    else if (auto *form = qobject_cast<QWidget *>(target))
        walkForm(*form, items);
    return items;
}

// An older key serves only where it names one control of this object.
bool oldKeyUsable(const Items &items, const QString &oldKey)
{
    if (oldKey.isEmpty())
        return false;
    int uses = 0;
    for (const Item &item : items)
        uses += int(item.oldKey == oldKey) + int(item.oldKey.isEmpty() && item.key == oldKey);
    return uses == 1;
}

} // namespace

QString FormDefaultTitle(const QString &name)
{
    return QString(name).remove(QStringLiteral("frm"));
}

QString ControlDefaultTitle(const QString &name)
{
    QString title = name;
    for (const char *part : {"lblframeParent", "lbl", "chk", "cmd"})
        title.remove(QLatin1String(part));
    return title;
}

void SerialLanCtrl(QObject *target, int objID, bool load)
{
    if (!target)
        return;
    const Items items = itemsOf(target);
    const bool anyOldKey = std::any_of(items.begin(), items.end(), [](const Item &i) { return !i.oldKey.isEmpty(); });
    // Rows are read once: always to apply, and to collect where older keys may stand for new ones.
    const vb::OrderedDict<QString> rows = load || anyOldKey ? LoadLanDict(objID) : vb::OrderedDict<QString>();
    for (const Item &item : items) {
        const QString *own = rows.Item(item.key);
        const QString *older = !own && oldKeyUsable(items, item.oldKey) ? rows.Item(item.oldKey) : nullptr;
        if (!load) {
            // A row under the older key already holds this control's caption.
            if (!older)
                SetLanCtrlCaption(objID, item.key, item.caption, item.title);
            continue;
        }
        const QString *title = own ? own : older;
        if (!title)
            continue;
        QString text = *title;
        if (gvarLanDebug == 1) {
            if (item.marker == Marker::Key)
                text += QLatin1Char('[') + item.key + QLatin1Char(']');
            else if (item.marker == Marker::ObjID)
                text += QLatin1Char('[') + QString::number(objID) + QLatin1Char(']');
        }
        item.set(text);
    }
}

void RegisterCaptionWalker()
{
    SetLanWalker(&SerialLanCtrl);
}

} // namespace mdlReg
