#pragma once
// Joins the record dialog to the windows that add and edit records through it.

// Offers the record dialog's entry point (mdlDoc::ObjectAddEdit) as the navigation service
// through which the list window, the command bar and the dispatcher add and edit records, and
// joins the equipment rules to the save of a record.
void RegisterRecordDialog();
