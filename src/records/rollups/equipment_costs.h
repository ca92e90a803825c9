#pragma once
// The equipment cost ledger (Equip_FY): one row per repair, fuel or days record, kept up to date
// as the record is saved, and the detail rows of a cost allocation sheet, which share the sheet's
// totals evenly. Runs on the connection of the caller's transaction; a failing statement throws
// VbError.

#include <QString>

namespace mdlControl {

class RollupRun;

// After a record of `table` ("Equip_WX", "Equip_RY", "Equip_Days" or "Equip_FYM", any case) with
// that ID was saved; other tables, and a record that is not (or no longer) there, change nothing.
void EquipADDFYMX(const RollupRun &run, const QString &table, int id);

} // namespace mdlControl
