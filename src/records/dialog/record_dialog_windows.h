#pragma once
// Joins the record dialog to the windows that add and edit records through it.

#include <QtGlobal>

class clsProp;
class dlgCustomer;

// The list window's add, copy and edit commands open the record dialog on the list's record type.
void RegisterRecordDialog();

namespace mdlRecords {

// Adds (2), copies (8) or edits (3) a record of the list's table in the record dialog; addType 1
// adds a child of the current row. The saved row appears in the list's grid. The dialog's mRet.
int ListAddEdit(dlgCustomer &list, int oper, int addType);
// Adds (2) or edits (3, the page grid's current row) a row of a record page of the list under the
// main record `objID`; the dialog's mRet.
int PropAddEdit(dlgCustomer &list, int oper, const clsProp &prop, qint64 objID);
// The scrapping form (record kind 5010) on asset `id` of the list; the dialog's mRet.
int ScrapForm(dlgCustomer &list, qint64 id);

} // namespace mdlRecords
