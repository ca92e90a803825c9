#pragma once
// Driving the program's modal windows from a test.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace testkit {

// Runs `act` on the modal dialog of class T as soon as it is the active modal window (the event
// loop of its exec() delivers the timer); gives up after many rounds of the loop.
template<class T>
void WhenModal(std::function<void(T *)> act, int rounds = 2000)
{
    QTimer::singleShot(0, [act, rounds] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            act(dialog);
            return;
        }
        if (rounds > 0)
            WhenModal<T>(act, rounds - 1);
    });
}

} // namespace testkit
