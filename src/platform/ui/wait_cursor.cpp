/*
 * Pushes and pops wait cursors on Qt's application-wide override stack; a flag holds SetHourglass
 * to one entry, while each guard adds and removes its own.
 */
#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {
bool g_hourglass = false;
}

void SetHourglass(bool on)
{
    if (on == g_hourglass)
        return;
    g_hourglass = on;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
