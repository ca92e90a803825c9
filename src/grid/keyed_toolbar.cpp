/*
 * Builds toolbars whose buttons carry their key twice: as action data, which the click handler
 * receives, and as object name, by which KeyedButton finds them again.
 */
#include "grid/keyed_toolbar.h"

#include <QAction>
#include <QToolBar>

namespace mdlGridEx {

QToolBar *MakeKeyedToolBar(QWidget *parent, const QString &name,
                           std::initializer_list<std::pair<const char16_t *, const char *>> buttons,
                           std::function<void(const QString &key)> clicked)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto &[caption, key] : buttons) {
        if (!key) {
            bar->addSeparator();
            continue;
        }
        QAction *action = bar->addAction(QString::fromUtf16(caption));
        action->setObjectName(QString::fromLatin1(key));
        action->setData(QString::fromLatin1(key));
    }
    // With the bar as context object, the connection and the captured handler live no longer than
    // the bar, so whatever the handler refers to must last as long.
    QObject::connect(bar, &QToolBar::actionTriggered, bar,
                     [clicked = std::move(clicked)](QAction *a) { clicked(a->data().toString()); });
    return bar;
}

QAction *KeyedButton(QToolBar *bar, const char *key)
{
    return bar->findChild<QAction *>(QString::fromLatin1(key));
}

int GridMoveCode(const QString &key)
{
    // Lower-cased first, so "Top" gives 4 just as "top" does.
    const QString k = key.toLower();
    if (k == QLatin1String("top"))
        return 4;
    if (k == QLatin1String("up"))
        return 2;
    if (k == QLatin1String("down"))
        return 3;
    if (k == QLatin1String("bottom"))
        return 5;
    return 0;
}

} // namespace mdlGridEx
