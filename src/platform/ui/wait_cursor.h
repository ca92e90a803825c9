#pragma once
// The hourglass pointer during long work.

namespace ui {

// Switches the hourglass on or off. Not counted: one "off" undoes any number of "on"s,
// and it leaves the WaitCursor guards alone.
void SetHourglass(bool on);

// Shows the hourglass while in scope; guards may nest.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace ui
