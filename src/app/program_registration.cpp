/*
 * Connects the subsystems to the program before start-up by calling their registration functions
 * and handing callbacks to lower layers. It also supplies one of those callbacks itself:
 * addTreeNodeRecord, which the dictionary editor runs to create the record behind a new tree node.
 * That function returns the saved ID, code and name, or nothing when no record was added.
 */
#include "app/program_registration.h"

#include "admin/admin_hooks.h"
#include "admin/settings_windows.h"
#include "bills/query/bill_query_windows.h"
#include "bills/window/bill_windows.h"
#include "core/definition_copy.h"
#include "core/hotel_charging.h"
#include "designers/designers_registration.h"
#include "designers/dlg_type_set.h"
#include "goods_window/goods_windows.h"
#include "grid/grid_layouts.h"
#include "import/import_entry.h"
#include "lists/list_windows.h"
#include "payroll_windows/payroll_windows.h"
#include "platform/db/sql_name.h"
#include "reports/analysis/equipment_analyses.h"
#include "reports/analysis/hotel_analyses.h"
#include "reports/analysis/money_analyses.h"
#include "records/dialog/dlg_input_ex.h"
#include "records/dialog/record_dialog_windows.h"
#include "records/list_ops/record_list_ops.h"
#include "records/dialog/record_rollup_hook.h"
#include "reports/analysis/stock_registration.h"
#include "reports/window/report_windows.h"
#include "shell/shell_windows.h"
#include "shell/user_windows.h"
#include "users_windows/users_windows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"

#include <optional>

namespace {

// A node of a tree dictionary is a record of its own: the record dialog takes its code and name
// and stores it; the dictionary editor then places it under the chosen node.
std::optional<TreeNodeRecord> addTreeNodeRecord(QWidget *owner, DbTool &db, int gridType, qint64 parentID,
                                                const QString &table)
{
    // A table name cannot be bound as a query parameter, so it must pass SqlName before it is
    // filled into the statement. A name that is refused ends the call before any dialog appears.
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name)
        return std::nullopt;
    // The dialog adds into the rows of the node's table (none read).
    const auto rows = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {*name}), {qint64(-1)});
    if (!rows)
        return std::nullopt;
    // The dialog works with a bare pointer to `rows`. Being declared after it, the dialog is
    // destroyed first and never outlives the recordset.
    dlgInputEx dialog(owner);
    dialog.SetDbAdo(&db);
    dialog.Init(2, gridType, int(parentID), nullptr, rows.get());
    dialog.exec();
    // Besides a result of 1, the recordset must stand on a row, because the code and name are read
    // from it below. Otherwise the caller is told that nothing was added.
    if (dialog.mRet != 1 || !dialog.mAdoRs || dialog.mAdoRs->IsEOF())
        return std::nullopt;
    TreeNodeRecord saved;
    // The dialog's own record ID is preferred. If it is not positive, the row's ID column is used:
    // RecordID() of 0 with the text "57" gives 57.
    saved.ID = dialog.RecordID() > 0 ? dialog.RecordID() : qint64(vb::Val(dialog.mAdoRs->Text(QStringLiteral("ID"))));
    saved.Code = dialog.mAdoRs->Text(QStringLiteral("Code"));
    saved.Name = dialog.mAdoRs->Text(QStringLiteral("Name"));
    return saved;
}

} // namespace

void RegisterTreeNodeRecords()
{
    // Only the function is handed over; the owner, database, grid type, parent and table arrive
    // with each call.
    dlgTypeSet::SetRecordAddDialog(&addTreeNodeRecord);
}

void RegisterProgramWindows()
{
    RegisterTreeNodeRecords();
    // The grid layout loader is passed as a function and not called here, so this line needs no
    // open account set.
    mdlSystem::RegisterAccountSetSteps(&mdlGridEx::InitGridDispFromDB);
    RegisterAccountSetWindows();
    RegisterUserWindows();
    RegisterDesignerWindows();
    RegisterListWindows();
    RegisterReportWindows();
    mdlRpt::RegisterMoneyAnalyses();
    mdlRpt::RegisterStockAnalyses();
    mdlRpt::RegisterHotelAnalyses();
    mdlRpt::RegisterEquipmentAnalyses();
    // The consumption detail cuts the day at the desk's own check-out time.
    mdlRpt::SetHotelBillingSource([] { return mdlHotelCharging::Texts(); });
    RegisterSettingsWindows();
    RegisterPermWindows();
    RegisterShellWindows();
    RegisterGoodsWindows();
    RegisterRecordDialog();
    mdlRecords::RegisterRecordRollups();
    RegisterRecordListOps();
    RegisterImportExport();
    RegisterBillWindows();
    RegisterBillQueryWindows();
    RegisterPayrollWindows();
}
