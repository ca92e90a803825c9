#pragma once
// A window closed and opened again, ten times over, stands each time where it was left.

#include <QCoreApplication>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testkit {

// `open` shows a fresh window, `close` closes it, which stores its place. The first window is
// moved before it closes; every later one must stand where it did, within 2 pixels.
inline void ExpectReopenedInPlace(const std::function<QWidget *()> &open, const std::function<void(QWidget &)> &close)
{
    QPoint first;
    for (int i = 0; i < 10; ++i) {
        QWidget *w = open();
        ASSERT_NE(w, nullptr);
        if (i == 0)
            w->move(140, 110);
        QCoreApplication::processEvents();
        const QPoint at = w->frameGeometry().topLeft();
        if (i == 0)
            first = at;
        EXPECT_LE((at - first).manhattanLength(), 2) << "reopened " << i << " times: " << at.x() << "," << at.y();
        close(*w);
    }
}

} // namespace testkit
