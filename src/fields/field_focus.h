#pragma once
// The reactions every record form shares: a combo-box field fills its drop-down list when it
// gets the focus, and Enter in an employee or supplier field checks the typed code or name.

#include "platform/db/sql_condition.h"

#include <QString>
#include <functional>

class ControlItem;
class ControlItems;

namespace mdlControl {

// Loads the list of a combo-box field by its canonical name (mostly only at its first focus).
// context is handed to the field-list loader for names without a case of their own.
void CtrlItems_GotFocus(ControlItems &items, ControlItem &item, int context);

// Enter (13) in an "empman" or "vender" field: looks the typed text up and, when nothing is found,
// offers the matching rows in the drop-down grid picker.
void CtrlItems_KeyPress(ControlItems &items, ControlItem &item, int keyAscii);

// The drop-down grid picker of the grid layer, placed under the field: returns false when the
// user picks nothing, else fills the picked row's code and name. The grid layer's code picker serves
// until a window installs its own; an empty hook makes a failed lookup stop.
using PopCodeListPicker = std::function<bool(ControlItem &item, const QString &typed, const QString &table,
                                             const SqlCondition &condition, QString &pickedCode, QString &pickedName)>;
void SetPopCodeListPicker(PopCodeListPicker picker);

} // namespace mdlControl
