#pragma once
// The progress display of long operations (a text and a bar in the main window's status bar).
// The core reports through these functions; the main window registers itself as the display
// when it is created. Without a registered display every call does nothing, so the core runs
// the same without a window (tools, tests).

#include <QString>

namespace Progress {

// What a progress display offers; the main window implements it.
class Display
{
public:
    virtual ~Display() = default;
    virtual void SetProgressOn(const QString &strProg) = 0;
    virtual void SetProgressValue(int lngProg) = 0;
    virtual void SetProgressStep(int lngStep) = 0;
    virtual int GetProgressValue() const = 0;
    virtual void SetProgressOff(const QString &strProg = {}) = 0;
};

// Makes `display` the one the functions below reach; nullptr leaves none.
void Register(Display *display);
// Removes `display` when it is the registered one (a display calls this when it goes).
void Unregister(Display *display);

// Starts the display: `text` in the status bar, the bar at 0 and shown.
void On(const QString &text);
// Sets the bar to a percentage; 100 and more show 100.
void Value(int percent);
// Moves the bar on by `step`, at most to 100.
void Step(int step);
// The bar's value; 0 without a display.
int GetValue();
// Ends the display: empty status text, bar hidden.
void Off();

} // namespace Progress
