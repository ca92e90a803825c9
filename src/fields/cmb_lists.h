#pragma once
// Every drop-down field of the program is filled from nothing but its field name: a fixed list, the
// rows of a business or system table, a dictionary of the account set (Pub_TypeList with its
// entries), or a fixed part followed by the dictionary.

#include <QString>

class QComboBox;
class DbTool;

// 1 once customer fields serve member cards (set by the customer picker); 0 at start.
extern int glngSoft22Mode;

namespace mdlSystem {

// Fills cmb for the field `fieldName` (any letter case). clear empties the list first; context is
// the record dialog's grid kind, the bill header's in/out type, or 0. A null cmb does nothing.
// The combo box's dynamic property "Tag" receives the ID of the dictionary whose entries filled it
// ("0" when they came from another table). Never raises and shows nothing.
void LoadCmbList(QComboBox *cmb, const QString &fieldName, bool clear = true, int context = 0);

} // namespace mdlSystem
