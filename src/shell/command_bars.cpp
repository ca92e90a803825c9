#include "shell/command_bars.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Marks the items of a window list, which are rebuilt each time their pop-up opens.
const char *const kWindowListItem = "windowListItem";

void addSeparator(QWidget *bar)
{
    if (bar->actions().isEmpty())
        return;
    auto *separator = new QAction(bar);
    separator->setSeparator(true);
    bar->addAction(separator);
}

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
    m_toolBars.append(bar);
    return bar;
}

QWidget *CommandBars::Bar(int index) const
{
    if (index == 1)
        return m_menuBar;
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
    popup->menuAction()->setData(id);
    bar->addAction(popup->menuAction());
    watchPopup(popup);
    return popup;
}

QMenu *CommandBars::AddToolBarList(QMenu *bar, const QString &caption, bool beginGroup)
{
    QMenu *popup = AddPopup(bar, 0, caption, beginGroup);
    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        popup->clear();
        for (QToolBar *toolBar : std::as_const(m_toolBars))
            popup->addAction(toolBar->toggleViewAction());
    });
    return popup;
}

void CommandBars::AddWindowList(QMenu *bar, QMdiArea *area, bool beginGroup)
{
    connect(bar, &QMenu::aboutToShow, this, [bar, area, beginGroup] {
        for (QAction *a : bar->actions()) {
            if (a->property(kWindowListItem).toBool())
                delete a;
        }
        const QList<QMdiSubWindow *> windows = area->subWindowList();
        if (windows.isEmpty())
            return;
        if (beginGroup && !bar->actions().isEmpty()) {
            QAction *separator = bar->addSeparator();
            separator->setProperty(kWindowListItem, true);
        }
        int n = 0;
        for (QMdiSubWindow *window : windows) {
            QAction *item = bar->addAction(QStringLiteral("&%1 %2").arg(++n).arg(window->windowTitle()));
            item->setProperty(kWindowListItem, true);
            item->setCheckable(true);
            item->setChecked(window == area->currentSubWindow());
            connect(item, &QAction::triggered, area, [area, window] { area->setActiveSubWindow(window); });
        }
    });
}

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
    for (QAction *a : bar->actions()) {
        if (Id(a) == id)
            return a;
    }
    if (recursive) {
        for (QAction *a : bar->actions()) {
            if (QAction *found = FindControl(Popup(a), id, true))
                return found;
        }
    }
    return nullptr;
}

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
    for (QAction *control : Controls())
        emit Update(control);
}

void CommandBars::watchPopup(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction *a : menu->actions()) {
            if (Id(a) != 0)
                emit Update(a);
        }
    });
}
