#pragma once
// What a finished approval flow carries over: registered quantities and values of assets, the
// state, warehouse and place of asset detail rows, a contract's paid totals, and the audit flag
// of a bill the record names.

#include <QString>

class DbTool;

namespace mdlDoc {

// Runs the effects of the final pass of record `recordID` (of `table`, record type `gridType`)
// inside the caller's transaction. A record row that is missing changes nothing. False with the
// database's error in `error` when a statement fails.
bool SaveAuthInfoOneAfter(DbTool &data, int gridType, const QString &table, qint64 recordID, QString &error);

} // namespace mdlDoc
