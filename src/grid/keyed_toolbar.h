#pragma once
// The text toolbars of the settings and administration windows: buttons identified by a key
// (the action's object name and data), whose clicks reach one handler with that key.

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QAction;
class QToolBar;
class QWidget;

namespace mdlGridEx {

// A toolbar named `name` with one text button per (caption, key); a null key adds a separator.
QToolBar *MakeKeyedToolBar(QWidget *parent, const QString &name,
                           std::initializer_list<std::pair<const char16_t *, const char *>> buttons,
                           std::function<void(const QString &key)> clicked);
// The button of `key`; null when there is none.
QAction *KeyedButton(QToolBar *bar, const char *key);

// The row move of a button key ("top" 4, "up" 2, "down" 3, "bottom" 5, any case); 0 for others.
int GridMoveCode(const QString &key);

} // namespace mdlGridEx
