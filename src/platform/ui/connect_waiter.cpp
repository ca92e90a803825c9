/*
 * Polls a connection step from a timer inside a local event loop, so windows keep repainting and
 * the cancel button works while the server is awaited.
 */
#include "platform/ui/connect_waiter.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace ui {

bool WaitForServer(const QString &text, const ConnectWait::Step &step)
{
    if (step())
        return true;
    QProgressDialog dlg(text, QStringLiteral("取消"), 0, 0, QApplication::activeWindow());
    dlg.setWindowTitle(AppTitle());
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.setMinimumDuration(300); // a server that answers at once shows nothing
    dlg.setAutoClose(false);
    dlg.setAutoReset(false);
    QEventLoop loop;
    bool finished = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // Cancelling is checked before the step, so no further step runs once the user has given
        // up, and `finished` stays false.
        if (dlg.wasCanceled()) {
            loop.quit();
        } else if (step()) {
            finished = true;
            loop.quit();
        }
    });
    QObject::connect(&dlg, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    timer.start();
    loop.exec();
    return finished;
}

} // namespace ui
