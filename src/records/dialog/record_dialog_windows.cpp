/*
 * Connects the modal record dialog to the windows that need it. RegisterRecordDialog fills the
 * navigation and list services with callbacks and adds two save hooks, so a caller reaches the
 * dialog through a service instead of its class. PropAddEdit and ScrapForm follow one path: load a
 * single row into a recordset, hand it to dlgInputEx, run it modally and return mRet. Both answer
 * 2, the same as closing without saving, when the dialog cannot be opened.
 */
#include "records/dialog/record_dialog_windows.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/sql_name.h"
#include "users/cls_prop.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/dialog/dlg_input_ex.h"
#include "records/dialog/object_add_edit.h"
#include "records/dialog/record_save_hooks.h"
#include "records/dialog/seat_type_names.h"
#include "records/rules/equipment_rules.h"
#include "shell/list_services.h"
#include "shell/list_window.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <optional>

namespace mdlRecords {

int PropAddEdit(ListWindow &list, int oper, const clsProp &prop, qint64 objID)
{
    const std::optional<SqlName> table = SqlName::From(prop.TableName);
    if (!gDbData || !list.PageGrid() || !table)
        return 2;
    FlexGrid &grid = *list.PageGrid();
    const int idCol = grid.ColIndex(u"ID");
    // The current row counts only when it lies below the fixed rows and the grid has an ID column.
    // Otherwise rowID is 0, which stops an edit but not an add.
    const bool onRow = grid.Row() >= grid.FixedRows() && grid.Row() < grid.Rows() && idCol >= 0;
    const qint64 rowID = onRow ? qint64(vb::Val(grid.TextMatrix(grid.Row(), idCol))) : 0;
    if (oper == 3 && rowID <= 0)
        return 2;
    // An add queries ID -1 instead of the selected row, so that row's values are not loaded into
    // the new record.
    auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {*table}), {oper == 2 ? -1 : rowID});
    if (!rs)
        return 2;
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    // The dialog receives a raw pointer to the recordset; being declared after rs, it is destroyed
    // before it.
    dlgInputEx dialog(list.Widget());
    dialog.Init(oper, prop.GridType, int(objID), &grid, rs.get(), {}, list.CurrentRecord(), {},
                mdlSystem::GetPropPermID(prop));
    dialog.exec();
    return dialog.mRet;
}

int ScrapForm(ListWindow &list, qint64 id)
{
    if (!gDbData)
        return 2;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM EquipMent WHERE ID = ?"), {id});
    if (!rs || rs->RecordCount() == 0)
        return 2;
    rs->MoveFirst();
    dlgInputEx dialog(list.Widget());
    // A group index of 0 or below is passed on as 0.
    dialog.Init(3, 5010, list.mCurGroupIndex > 0 ? list.mCurGroupIndex : 0, list.MainGrid(), rs.get(), {}, nullptr,
                list.GetTableGroup(), 0);
    dialog.exec();
    return dialog.mRet;
}

} // namespace mdlRecords

void RegisterRecordDialog()
{
    mdlNav::Services services;
    services.ObjectAddEdit = [](const mdlNav::ObjectAddArgs &args) { return mdlDoc::ObjectAddEdit(args); };
    // A record type without field rows could only show that nothing is configured.
    services.RecordTypeDefined = [](int gridKind) {
        // HasTable is asked first, so a database without DBTblField answers false and the count is
        // never run.
        return gDbSys && gDbSys->HasTable(QStringLiteral("DBTblField"))
               && gDbSys->Scalar(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = ?"), {gridKind}).toInt() > 0;
    };
    mdlNav::SetServices(services);

    // What an equipment bill means for its assets is written with the bill.
    mdlRecords::RemoveRecordSaveHook(QStringLiteral("equipment"));
    // Hooks run in the order they were added, so this one comes before "seat types". Registering
    // again moves both behind any hook added in between.
    mdlRecords::AddRecordSaveHook(QStringLiteral("equipment"), [](DbTool &db, const mdlRecords::SavedRecord &record, QString &error) {
        mdlRecords::EquipmentBill bill;
        bill.GridType = record.GridType;
        bill.TableName = record.TableName;
        bill.ID = record.ID;
        bill.ObjID = record.ObjID;
        bill.Fields = record.Fields;
        bill.ListData = record.ListData;
        bill.DetailKeys = record.DetailKeys;
        bill.DetailRows = record.DetailRows;
        bill.RemoveScrapped = record.RemoveScrapped;
        return mdlRecords::ApplyEquipmentRules(db, bill, error);
    });

    // A front-desk seat carries its seat type's name.
    mdlRecords::RemoveRecordSaveHook(QStringLiteral("seat types"));
    mdlRecords::AddRecordSaveHook(QStringLiteral("seat types"), &mdlRecords::FollowSeatType);

    mdlList::Services().PropAddEdit = &mdlRecords::PropAddEdit;
    mdlList::Services().ScrapForm = &mdlRecords::ScrapForm;
}
