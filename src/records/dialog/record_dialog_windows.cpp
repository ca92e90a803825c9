#include "records/dialog/record_dialog_windows.h"

#include "records/dialog/object_add_edit.h"
#include "records/dialog/record_save_hooks.h"
#include "records/rules/equipment_rules.h"
#include "shell/nav_registry.h"

void RegisterRecordDialog()
{
    mdlNav::Services services;
    services.ObjectAddEdit = [](const mdlNav::ObjectAddArgs &args) { return mdlDoc::ObjectAddEdit(args); };
    mdlNav::SetServices(services);

    // What an equipment bill means for its assets is written with the bill.
    mdlRecords::RemoveRecordSaveHook(QStringLiteral("equipment"));
    mdlRecords::AddRecordSaveHook(QStringLiteral("equipment"), [](DbTool &db, const mdlRecords::SavedRecord &record, QString &error) {
        mdlRecords::EquipmentBill bill;
        bill.GridType = record.GridType;
        bill.ObjID = record.ObjID;
        bill.Fields = record.Fields;
        bill.ListData = record.ListData;
        bill.DetailKeys = record.DetailKeys;
        bill.DetailRows = record.DetailRows;
        bill.RemoveScrapped = record.RemoveScrapped;
        return mdlRecords::ApplyEquipmentRules(db, bill, error);
    });
}
