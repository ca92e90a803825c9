/*
 * Forwards progress calls to one display it does not own, which must be unregistered before it is
 * destroyed.
 */
#include "core/progress.h"

namespace Progress {

namespace {
Display *gDisplay = nullptr;
}

void Register(Display *display)
{
    gDisplay = display;
}

void Unregister(Display *display)
{
    // If B has replaced A, A's late Unregister leaves B registered.
    if (gDisplay == display)
        gDisplay = nullptr;
}

void On(const QString &text)
{
    if (gDisplay)
        gDisplay->SetProgressOn(text);
}

void Value(int percent)
{
    if (gDisplay)
        gDisplay->SetProgressValue(percent);
}

void Step(int step)
{
    if (gDisplay)
        gDisplay->SetProgressStep(step);
}

int GetValue()
{
    return gDisplay ? gDisplay->GetProgressValue() : 0;
}

void Off()
{
    // The omitted text argument defaults to a null QString.
    if (gDisplay)
        gDisplay->SetProgressOff();
}

} // namespace Progress
