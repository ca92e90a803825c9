#include "app/program_registration.h"

#include "admin/admin_hooks.h"
#include "admin/settings_windows.h"
#include "bills/window/bill_windows.h"
#include "core/definition_copy.h"
#include "designers/designers_registration.h"
#include "goods_window/goods_windows.h"
#include "grid/grid_layouts.h"
#include "import/import_entry.h"
#include "lists/list_windows.h"
#include "reports/analysis/money_analyses.h"
#include "records/dialog/record_dialog_windows.h"
#include "records/list_ops/record_list_ops.h"
#include "records/dialog/record_save_hooks.h"
#include "records/rollups/update_rel_table_data.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "reports/analysis/stock_registration.h"
#include "reports/window/report_windows.h"
#include "shell/shell_windows.h"
#include "shell/user_windows.h"
#include "users_windows/users_windows.h"

namespace {

// The summaries that hang on a saved record (member balances, contract and asset figures ...)
// follow it inside the save's transaction; a failed roll-up undoes the save.
void RegisterRecordRollups()
{
    mdlRecords::AddRecordSaveHook(QStringLiteral("rollups"),
                                  [](DbTool &db, const mdlRecords::SavedRecord &record, QString &error) {
                                      mdlControl::RollupFields fields;
                                      for (auto it = record.Fields.cbegin(); it != record.Fields.cend(); ++it)
                                          fields.Set(it.key(), it.value());
                                      const int objID = fields.Has(QStringLiteral("ObjID"))
                                          ? int(vb::Val(fields.Text(QStringLiteral("ObjID"))))
                                          : int(record.ObjID);
                                      return mdlControl::UpdateRelTableData(db, &fields, record.TableName, objID,
                                                                            int(record.ID), vb::Clock::Now(), &error);
                                  });
}

} // namespace

void RegisterProgramWindows()
{
    mdlSystem::RegisterAccountSetSteps(&mdlGridEx::InitGridDispFromDB);
    RegisterAccountSetWindows();
    RegisterUserWindows();
    RegisterDesignerWindows();
    RegisterListWindows();
    RegisterReportWindows();
    mdlRpt::RegisterMoneyAnalyses();
    mdlRpt::RegisterStockAnalyses();
    RegisterSettingsWindows();
    RegisterPermWindows();
    RegisterShellWindows();
    RegisterGoodsWindows();
    RegisterRecordDialog();
    RegisterRecordRollups();
    RegisterRecordListOps();
    RegisterImportExport();
    RegisterBillWindows();
}
