#pragma once
// Fields filled from a picked object: a contract or equipment row, a project, and the code field
// that belongs to a picked seal or department.

#include <QString>

class ControlItems;

namespace mdlControl {

// Reads the row of `table` by ID (id > 0) or else by name, and fills htcode, projname, Custom1..3
// (and BQPrice, CQPrice1, CQPrice2 for HT_SB). id receives the row's ID; unchanged when none.
void SetObjInfo(const QString &table, ControlItems &items, const QString &name, qint64 &id);
// Reads the project (HT_XMB) by ID or name: xmname (its tag the ID), HTCust1..5, XMVal1..5.
void SetXMInfo(ControlItems &items, const QString &name, qint64 &id);
// After a seal ("yzname") or a department is picked: refuses an unusable seal, fills yzcode or
// deptcode. True when the pick stands.
bool UpdateCtrlCodeByName(ControlItems &items, const QString &fieldName, qint64 id);

} // namespace mdlControl
