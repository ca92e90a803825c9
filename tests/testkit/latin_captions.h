#pragma once
// The captions a user reads in a window that hold Latin letters: its title, labels, buttons,
// frames, tabs, list and combo items, tool buttons and the fixed rows of its grids. A text in
// `allowed` (a name the program shows as it is) is let through.

#include "platform/grid/flexgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

namespace testkit {

inline bool HasLatin(const QString &text)
{
    for (const QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    return false;
}

inline QStringList LatinCaptions(const QWidget &window, const QStringList &allowed = {})
{
    QStringList found;
    const auto look = [&](const QString &where, const QString &text) {
        QString shown = text;
        shown.remove(QStringLiteral("&A")).remove(QStringLiteral("&")); // accelerator marks
        if (HasLatin(shown) && !allowed.contains(text))
            found << where + QStringLiteral(": ") + text;
    };
    look(QStringLiteral("title"), window.windowTitle());
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window))
            continue;
        const QString name = w->objectName();
        if (const auto *l = qobject_cast<const QLabel *>(w))
            look(name, l->text());
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            look(name, b->text());
        if (const auto *g = qobject_cast<const QGroupBox *>(w))
            look(name, g->title());
        if (const auto *c = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                look(name, c->itemText(i));
        if (const auto *list = qobject_cast<const QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                look(name, list->item(i)->text());
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    look(name, tabs->tabText(i));
        if (const auto *bar = qobject_cast<const QToolBar *>(w))
            for (const QAction *a : bar->actions())
                if (a->isVisible())
                    look(name, a->text());
        if (const auto *grid = qobject_cast<const FlexGrid *>(w))
            for (int r = 0; r < grid->FixedRows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    if (!grid->ColHidden(c))
                        look(name, grid->TextMatrix(r, c));
    }
    return found;
}

} // namespace testkit
