#include "app/program_registration.h"

#include "admin/admin_hooks.h"
#include "admin/settings_windows.h"
#include "bills/query/bill_query_windows.h"
#include "bills/window/bill_windows.h"
#include "core/definition_copy.h"
#include "core/hotel_charging.h"
#include "designers/designers_registration.h"
#include "goods_window/goods_windows.h"
#include "grid/grid_layouts.h"
#include "import/import_entry.h"
#include "lists/list_windows.h"
#include "payroll_windows/payroll_windows.h"
#include "reports/analysis/equipment_analyses.h"
#include "reports/analysis/hotel_analyses.h"
#include "reports/analysis/money_analyses.h"
#include "records/dialog/record_dialog_windows.h"
#include "records/list_ops/record_list_ops.h"
#include "records/dialog/record_rollup_hook.h"
#include "reports/analysis/stock_registration.h"
#include "reports/window/report_windows.h"
#include "shell/shell_windows.h"
#include "shell/user_windows.h"
#include "users_windows/users_windows.h"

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
