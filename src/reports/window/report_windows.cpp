#include "reports/window/report_windows.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "records/rules/equipment_plans.h"
#include "reports/services/reminders.h"
#include "reports/window/frm_report.h"
#include "shell/nav_registry.h"

void RegisterReportWindows()
{
    // The reports read their definitions from the system database.
    mdlNav::RegisterWindow(QStringLiteral("frmReport"), [](QWidget *owner) -> QWidget * {
        if (!gDbSys)
            return nullptr;
        return new frmReport(owner);
    });
    mdlNav::Services services;
    services.ShowReport = &mdlRpt::ShowReport;
    services.ShowRemind = &mdlRpt::ShowRemind;
    // The plan reports show the states as of today: the plans are refreshed and the reminder
    // reports of group 38 checked before their window opens.
    services.UpdatJHAll = [](const QString &planTable) {
        if (!gDbData)
            return;
        QString error;
        if (!mdlRpt::UpdatJHAll(*gDbData, planTable, error))
            mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("UpdatJHAll"), planTable, VbErr::DbFailure, error);
        if (gDbSys)
            mdlRpt::CheckRptRemind(*gDbSys, *gDbData, 0, QStringLiteral("38"));
    };
    mdlNav::SetServices(services);
}
