#pragma once
// Showing the record behind a row of a result grid: the row names the record's ID ("OrderID"), its
// record type ("OrderType"), its owner ("ObjID") and its table ("TableName"); the record dialog
// opens on it.

class DbTool;
class FlexGrid;

namespace mdlDoc {

// Opens the record of `grd`'s current row in the record dialog under command `lMsgID`, on `dbAdo`
// (the account set when null). Writes no log row. The dialog's result; 0 when no grid, no current
// row, no record ID or no valid table name was given and no dialog was shown.
int ObjectEditFind(const FlexGrid *grd, DbTool *dbAdo, int lMsgID);

} // namespace mdlDoc
