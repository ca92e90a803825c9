#pragma once
// The summaries that hang on a saved record (member balances, contract and asset figures ...)
// follow it inside the record dialog's save transaction; a failed roll-up undoes the save.

namespace mdlRecords {

// Adds the roll-up as the save hook "rollups" (again: replaces it).
void RegisterRecordRollups();

} // namespace mdlRecords
