#pragma once
// The bill header record against the header fields of the bill window: showing the record,
// reading it back with the header's required-field checks, and the warehouse and account rules
// of the transfer, in/out and account-transfer bills.

class ControlItems;
class clsOrder;

namespace OrderControls {

// Shows (bLoad) or reads back the header; see LoadControls and SaveControls.
bool SerilaControl(clsOrder &order, bool bLoad, ControlItems &mCtrlItems);
// Shows the header in the fields; a field that cannot show its value keeps its own.
bool LoadControls(clsOrder &order, ControlItems &mCtrlItems);
// Reads the fields back into the header. False when a check refused the header; the refusing
// field has shown its message.
bool SaveControls(clsOrder &order, ControlItems &mCtrlItems);

} // namespace OrderControls

namespace mdlJxc {

// Shows the bill header in the header fields; nothing when either is missing. Errors are ignored.
void LoadOrderControls(ControlItems *items, clsOrder *order);
// Reads the header fields back into the bill header with the header's checks; false when the
// fields are refused, either is missing or something fails.
bool SerialOrderControlsSave(ControlItems *items, clsOrder *order);

} // namespace mdlJxc
