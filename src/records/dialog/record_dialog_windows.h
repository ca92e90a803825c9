#pragma once
// Joins the record dialog to the windows that add and edit records through it.

class dlgCustomer;

// The list window's add, copy and edit commands open the record dialog on the list's record type.
void RegisterRecordDialog();

namespace mdlRecords {

// Adds (2), copies (8) or edits (3) a record of the list's table in the record dialog; addType 1
// adds a child of the current row. The saved row appears in the list's grid. The dialog's mRet.
int ListAddEdit(dlgCustomer &list, int oper, int addType);

} // namespace mdlRecords
