#pragma once
// Moves values between the entry fields of a form and the current row of a recordset,
// matching each field to the column of the same name.

#include <QString>
#include <QStringList>

class ControlItem;
class ControlItems;
class Recordset;

namespace mdlControl {

// load true shows the row in the fields, false writes the fields into the row (no Update), also
// into a row being added.
// False when there is no current row, no collection, or the pass stopped on an error.
// Saving leaves out the columns of `shownOnly` (any letter case): they are shown, never written.
bool SerialAdoRs(ControlItems *items, Recordset *rs, bool load, const QStringList &shownOnly = {});

// Fields never shown nor saved: "pwdex", "oldpwd", "groupname", "objname" in any case.
bool IsNoSerialField(const QString &fieldName);


} // namespace mdlControl
