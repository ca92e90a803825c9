/*
 * Keeps the window factories, the shared windows and the service callbacks in one process-wide
 * store. A request for a shared window first looks for one that is still usable, and otherwise
 * runs the factory through NewWindow and remembers the result. Showing is a separate step, so a
 * caller can set the window up in between. Shared windows are held by QPointer: the store does not
 * own them, and an entry reads as null once its window is destroyed.
 */
#include "shell/nav_registry.h"

#include "shell/frm_main.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace mdlNav {

namespace {

struct Registry {
    QHash<QString, WindowFactory> factories;
    QHash<QString, QPointer<QWidget>> shared;
    Services services;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// A window that is closing for good is no longer the shared one: the main window is unloading it,
// or it was closed and deletes itself.
bool isGoing(const QWidget *w)
{
    // A window that is merely hidden, without delete-on-close, still counts as loaded and is
    // handed out again.
    return frmMain::IsUnloading(w) || (w->testAttribute(Qt::WA_DeleteOnClose) && !w->isVisible());
}

template<class F>
void keepOrReplace(F &mine, const F &given)
{
    // An empty std::function tests false, so a member can be replaced this way but not emptied;
    // ClearServices does that.
    if (given)
        mine = given;
}

} // namespace

void RegisterWindow(const QString &className, WindowFactory make)
{
    registry().factories.insert(className, std::move(make));
}

void UnregisterWindow(const QString &className)
{
    registry().factories.remove(className);
}

void ClearRegistry()
{
    registry().factories.clear();
    registry().shared.clear();
}

bool IsRegistered(const QString &className)
{
    const auto it = registry().factories.constFind(className);
    return it != registry().factories.cend() && *it;
}

QWidget *NewWindow(const QString &className, QWidget *owner)
{
    if (!IsRegistered(className))
        return nullptr;
    // Copied: a factory may register windows itself.
    const WindowFactory make = registry().factories.value(className);
    QWidget *w = make(owner);
    if (!w)
        return nullptr;
    // Owned by the main window, as a window of its own, not drawn inside it.
    if (w->parentWidget() != owner || !w->isWindow())
        w->setParent(owner, w->windowFlags() | Qt::Window);
    if (w->objectName().isEmpty())
        w->setObjectName(className);
    return w;
}

QWidget *LoadedSharedWindow(const QString &className)
{
    const QPointer<QWidget> w = registry().shared.value(className);
    if (!w || isGoing(w))
        return nullptr;
    return w;
}

QWidget *SharedWindow(const QString &className, QWidget *owner)
{
    if (QWidget *w = LoadedSharedWindow(className))
        return w;
    QWidget *w = NewWindow(className, owner);
    // A failed factory leaves the old entry in place; a new window overwrites the one that is
    // going.
    if (w)
        registry().shared.insert(className, w);
    return w;
}

void ShowWindow(QWidget *window, bool modal)
{
    if (!window)
        return;
    if (modal) {
        if (auto *dialog = qobject_cast<QDialog *>(window)) {
            // Blocks until the dialog closes, which may also delete it, so the window is not
            // touched afterwards. The branch below, for other widgets, returns at once.
            dialog->exec();
            return;
        }
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void SetServices(const Services &services)
{
    // A member added to Services needs its own line here, or registering it has no effect.
    Services &s = registry().services;
    keepOrReplace(s.ShowReport, services.ShowReport);
    keepOrReplace(s.ShowRemind, services.ShowRemind);
    keepOrReplace(s.UpdatJHAll, services.UpdatJHAll);
    keepOrReplace(s.ObjectAddEdit, services.ObjectAddEdit);
    keepOrReplace(s.GetCmbListCode, services.GetCmbListCode);
    keepOrReplace(s.ListDefined, services.ListDefined);
    keepOrReplace(s.RecordTypeDefined, services.RecordTypeDefined);
    keepOrReplace(s.ShowPopEditor, services.ShowPopEditor);
    keepOrReplace(s.TypeKindDefined, services.TypeKindDefined);
}

void ClearServices()
{
    registry().services = Services{};
}

const Services &GetServices()
{
    return registry().services;
}

} // namespace mdlNav
