/*
 * Builds the menu bar and toolbars of a main window out of QActions and reports their use by
 * signals: a triggered button emits Execute, and Update goes out for controls with an id before
 * their pop-up opens or when UpdateControls is called. The command id lives in the action's data,
 * where 0 stands for no command, and searches follow it down through the pop-ups. The menu bar is
 * bar 1, the toolbars follow in the order they were added. Menus listing toolbars or open windows
 * are refilled at each opening.
 */
#include "shell/command_bars.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

// Marks the items of a window list, which are rebuilt each time their pop-up opens.
const char *const kWindowListItem = "windowListItem";

// An empty bar gets no separator, so a group that begins with the first control leaves no line at
// the edge.
void addSeparator(QWidget *bar)
{
    if (bar->actions().isEmpty())
        return;
    auto *separator = new QAction(bar);
    separator->setSeparator(true);
    bar->addAction(separator);
}

// Depth first: a pop-up's own control comes before those inside it. A control with id 0 is left
// out, but its pop-up is still searched, so commands below an unnumbered menu are found.
void collect(const QWidget *bar, QList<QAction *> &out)
{
    for (QAction *a : bar->actions()) {
        if (CommandBars::Id(a) != 0)
            out.append(a);
        if (const QMenu *popup = CommandBars::Popup(a))
            collect(popup, out);
    }
}

} // namespace

CommandBars::CommandBars(QMainWindow *frame) : QObject(frame), m_frame(frame), m_menuBar(frame->menuBar())
{
}

QToolBar *CommandBars::AddToolBar(const QString &title)
{
    QToolBar *bar = m_frame->addToolBar(title);
    bar->setObjectName(title);
    // The menu bar's sheet holds the theme set last, so a toolbar added after SetVisualTheme looks
    // like the others.
    bar->setStyleSheet(m_menuBar->styleSheet());
    m_toolBars.append(bar);
    return bar;
}

QWidget *CommandBars::Bar(int index) const
{
    if (index == 1)
        return m_menuBar;
    // With three toolbars, indexes 2 to 4 give places 0 to 2 of the list; 5, 0 and negative ones
    // give null.
    if (index >= 2 && index - 2 < m_toolBars.size())
        return m_toolBars.at(index - 2);
    return nullptr;
}

QAction *CommandBars::AddButton(QWidget *bar, int id, const QString &caption, bool beginGroup,
                                const QString &shortcutText)
{
    if (beginGroup)
        addSeparator(bar);
    auto *control = new QAction(caption, bar);
    control->setData(id);
    if (!shortcutText.isEmpty()) {
        control->setShortcut(QKeySequence(shortcutText));
        // Ties the key to the focus of the widgets holding the action; Qt's default context would
        // let it fire anywhere in the window.
        control->setShortcutContext(Qt::WidgetShortcut);
    }
    bar->addAction(control);
    connect(control, &QAction::triggered, this, [this, control] { emit Execute(control); });
    return control;
}

QMenu *CommandBars::AddPopup(QWidget *bar, int id, const QString &caption, bool beginGroup)
{
    if (beginGroup)
        addSeparator(bar);
    auto *popup = new QMenu(caption, bar);
    // A pop-up stands on its bar as its menu action, so the id goes there, and Popup() leads from
    // that action back to the menu.
    popup->menuAction()->setData(id);
    bar->addAction(popup->menuAction());
    watchPopup(popup);
    return popup;
}

QMenu *CommandBars::AddToolBarList(QMenu *bar, const QString &caption, bool beginGroup)
{
    // The list and its entries have id 0, so Controls() leaves them out and no Update is sent for
    // them.
    QMenu *popup = AddPopup(bar, 0, caption, beginGroup);
    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        // clear() deletes only actions the menu owns; the toggle actions belong to their toolbars
        // and survive to be added again.
        popup->clear();
        for (QToolBar *toolBar : std::as_const(m_toolBars))
            popup->addAction(toolBar->toggleViewAction());
    });
    return popup;
}

QList<QWidget *> CommandBars::OwnedWorkingWindows(const QWidget *main)
{
    // The lists, bills and the seat board are windows of their own owned by the main window;
    // pop-ups, menus and modal questions are not working windows.
    QList<QWidget *> out;
    if (!main)
        return out;
    for (QObject *child : main->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Qt counts a minimised window as visible, so it stays listed and can be restored from the
        // window list; a hidden one drops out.
        if (!w || !w->isWindow() || !w->isVisible() || w->windowTitle().isEmpty() || w->isModal()
            || qobject_cast<QMenu *>(w) || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        out << w;
    }
    return out;
}

void CommandBars::AddWindowList(QMenu *bar, QMdiArea *area, bool beginGroup)
{
    connect(bar, &QMenu::aboutToShow, this, [bar, area, beginGroup] {
        // actions() returns a list of its own, so deleting an action, which also takes it off the
        // menu, does not disturb the loop. Items without the mark are fixed and stay.
        for (QAction *a : bar->actions()) {
            if (a->property(kWindowListItem).toBool())
                delete a;
        }
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        const QList<QWidget *> owned = OwnedWorkingWindows(area->window());
        if (windows.isEmpty() && owned.isEmpty())
            return;
        // Only the fixed items are left at this point, so the separator appears just when
        // something stands above the list. It is marked too, or another would pile up at each
        // opening.
        if (beginGroup && !bar->actions().isEmpty()) {
            QAction *separator = bar->addSeparator();
            separator->setProperty(kWindowListItem, true);
        }
        int n = 0;
        for (QMdiSubWindow *window : windows) {
            // The numbers run on through both loops: two MDI windows and one owned window get 1, 2
            // and 3. The title is filled in last, so a "%1" within it is not taken for a place
            // marker.
            QAction *item = bar->addAction(QStringLiteral("&%1 %2").arg(++n).arg(window->windowTitle()));
            item->setProperty(kWindowListItem, true);
            item->setCheckable(true);
            item->setChecked(window == area->currentSubWindow());
            connect(item, &QAction::triggered, area, [area, window] { area->setActiveSubWindow(window); });
        }
        for (QWidget *window : owned) {
            QAction *item = bar->addAction(QStringLiteral("&%1 %2").arg(++n).arg(window->windowTitle()));
            item->setProperty(kWindowListItem, true);
            item->setCheckable(true);
            item->setChecked(window->isActiveWindow());
            // The window may be deleted between the opening of the menu and the click; the
            // QPointer is null then and the click does nothing.
            const QPointer<QWidget> target(window);
            connect(item, &QAction::triggered, area, [target] {
                if (!target)
                    return;
                // raise() and activateWindow() do not bring a minimised window back to its size,
                // so it is restored first.
                if (target->isMinimized())
                    target->showNormal();
                target->raise();
                target->activateWindow();
            });
        }
    });
}

// The menu bar with all its pop-ups is searched before the toolbars, so an id present on both
// gives the menu's control. Ask for a nonzero id: 0 matches the first action without one, such as
// a separator.
QAction *CommandBars::FindControl(int id) const
{
    if (QAction *found = FindControl(m_menuBar, id, true))
        return found;
    for (const QToolBar *bar : m_toolBars) {
        if (QAction *found = FindControl(bar, id, true))
            return found;
    }
    return nullptr;
}

QAction *CommandBars::FindControl(const QWidget *bar, int id, bool recursive)
{
    if (!bar)
        return nullptr;
    // The whole level is compared before any pop-up is entered, so a control on the bar wins over
    // one with the same id deeper down.
    for (QAction *a : bar->actions()) {
        if (Id(a) == id)
            return a;
    }
    if (recursive) {
        for (QAction *a : bar->actions()) {
            // Popup(a) is null for a plain button, which the check at the top answers with null.
            if (QAction *found = FindControl(Popup(a), id, true))
                return found;
        }
    }
    return nullptr;
}

// Deleting a control also takes it off its bar and ends its connections; pointers to it, or to
// anything inside a removed pop-up, must not be used afterwards.
void CommandBars::RemoveControl(QAction *control)
{
    if (!control)
        return;
    if (QMenu *popup = Popup(control))
        delete popup; // takes its menu action along
    else
        delete control;
}

int CommandBars::Id(const QAction *control)
{
    return control ? control->data().toInt() : 0;
}

QMenu *CommandBars::Popup(const QAction *control)
{
    return control ? control->menu<QMenu *>() : nullptr;
}

QList<QAction *> CommandBars::Controls() const
{
    QList<QAction *> out;
    collect(m_menuBar, out);
    for (const QToolBar *bar : m_toolBars)
        collect(bar, out);
    return out;
}

void CommandBars::UpdateControls()
{
    // The list is gathered before the first signal, so a control that a handler adds gets no
    // Update in this round.
    for (QAction *control : Controls())
        emit Update(control);
}

namespace {

// The style sheet of each command-bar theme, laid over the menu bar (and with it its pop-ups) and
// the toolbars. Colours that the theme leaves open come from the skin.
QString themeSheet(int theme)
{
    switch (theme) {
    case 0: // Office 2000: flat grey bars, raised items
        return QStringLiteral(
            "QMenuBar, QToolBar { background: #d4d0c8; border: none; }"
            "QMenuBar::item:selected { background: #d4d0c8; border: 1px outset #ffffff; }"
            "QToolBar QToolButton:hover { border: 1px outset #ffffff; }"
            "QMenu { background: #d4d0c8; color: black; border: 2px outset #ffffff; }"
            "QMenu::item:selected { background: #0a246a; color: white; }");
    case 1: // Office XP: light bars, framed blue-grey selection
        return QStringLiteral(
            "QMenuBar, QToolBar { background: #eeede5; border: none; }"
            "QMenuBar::item:selected, QToolBar QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QMenu { background: #fcfcf9; color: black; border: 1px solid #8a867a; }"
            "QMenu::item:selected { background: #c1d2ee; color: black; border: 1px solid #316ac5; }");
    case 2: // Office 2003: blue gradient bars, orange selection
        return QStringLiteral(
            "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #9ebef5, stop:1 #c4daf9); }"
            "QToolBar { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3effd, stop:1 #9dbfef); }"
            "QMenuBar::item { background: transparent; color: black; }"
            "QMenuBar::item:selected, QToolBar QToolButton:hover { background: #ffeec2; border: 1px solid #000080; }"
            "QMenu { background: #f6f6f6; color: black; border: 1px solid #002d96; }"
            "QMenu::item:selected { background: #ffeec2; color: black; border: 1px solid #000080; }");
    case 4: // Whidbey: soft grey-white gradients, pale blue selection
        return QStringLiteral(
            "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fcfcfe, stop:1 #e0dfe3); }"
            "QToolBar { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fafaf8, stop:1 #d8d6cc); }"
            "QMenuBar::item { background: transparent; color: black; }"
            "QMenuBar::item:selected, QToolBar QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QMenu { background: #fcfcfc; color: black; border: 1px solid #868686; }"
            "QMenu::item:selected { background: #c1d2ee; color: black; border: 1px solid #316ac5; }");
    // Theme 3 arrives here, and its empty sheet removes whatever an earlier theme had set.
    default: // Native WinXP: the style's own look
        return {};
    }
}

// The themed bars are light whatever the skin: their texts stay dark.
QString themedSheet(int theme)
{
    const QString sheet = themeSheet(theme);
    // The dark texts below fit light bars only, so the native look, which follows the skin, must
    // not receive them.
    if (sheet.isEmpty())
        return sheet;
    // An unavailable item is greyed and takes no highlight, in the pop-ups as on the bars.
    return sheet + QStringLiteral("QMenuBar::item { color: black; } QMenuBar::item:disabled { color: #8c8c8c; }"
                                  "QMenu::item:disabled { color: #8c8c8c; }"
                                  "QMenu::item:disabled:selected { color: #8c8c8c; background: transparent;"
                                  " border-color: transparent; }"
                                  "QToolBar QToolButton { color: black; } QToolBar QToolButton:disabled { color: #8c8c8c; }");
}

} // namespace

void CommandBars::SetVisualTheme(int theme)
{
    // A number outside 0 to 4 leaves the present theme in place.
    if (theme < 0 || theme > 4)
        return;
    m_visualTheme = theme;
    const QString sheet = themedSheet(theme);
    // A style sheet reaches child widgets, and AddPopup makes each menu a child of its bar, so the
    // pop-ups change along with it.
    m_menuBar->setStyleSheet(sheet);
    for (QToolBar *bar : std::as_const(m_toolBars))
        bar->setStyleSheet(sheet);
}

// Sees the events of the menus registered by watchPopup; everything but a release on a disabled
// item goes on to its normal handling.
bool CommandBars::eventFilter(QObject *watched, QEvent *event)
{
    // A click on an unavailable item closes the menus, as a click beside them does: the user is
    // not left before an open menu that seems to wait for something.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            const QAction *item = menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (item && !item->isSeparator() && !item->isEnabled()) {
                // Closes from the innermost pop-up outwards, for instance a submenu and then the
                // menu that opened it. A pop-up that refuses to close comes back as the active
                // one, and the loop ends there instead of running forever.
                for (QWidget *popup = QApplication::activePopupWidget(); popup;) {
                    popup->close();
                    QWidget *next = QApplication::activePopupWidget();
                    popup = next == popup ? nullptr : next;
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Update is sent before the menu is drawn, so a handler can still set an item's state or text.
// Only the menu's direct items are covered; a submenu made by AddPopup is watched by itself.
void CommandBars::watchPopup(QMenu *menu)
{
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction *a : menu->actions()) {
            if (Id(a) != 0)
                emit Update(a);
        }
    });
}
