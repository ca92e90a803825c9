#pragma once
// Joins the record dialog to the windows that add and edit records through it.

#include <QtGlobal>

class clsProp;
class ListWindow;

// Offers the record dialog's entry point (mdlDoc::ObjectAddEdit) as the navigation service
// through which the list window, the command bar and the dispatcher add and edit records, joins
// the equipment rules to the save of a record, and opens the dialog for the list window's record
// pages and its scrapping form.
void RegisterRecordDialog();

namespace mdlRecords {

// Adds (2) or edits (3, the page grid's current row) a row of a record page of the list under the
// main record `objID`; the dialog's mRet.
int PropAddEdit(ListWindow &list, int oper, const clsProp &prop, qint64 objID);
// The scrapping form (record kind 5010) on asset `id` of the list; the dialog's mRet.
int ScrapForm(ListWindow &list, qint64 id);

} // namespace mdlRecords
