#include "records/dialog/record_dialog_windows.h"

#include "records/dialog/object_add_edit.h"
#include "shell/nav_registry.h"

void RegisterRecordDialog()
{
    mdlNav::Services services;
    services.ObjectAddEdit = [](const mdlNav::ObjectAddArgs &args) { return mdlDoc::ObjectAddEdit(args); };
    mdlNav::SetServices(services);
}
