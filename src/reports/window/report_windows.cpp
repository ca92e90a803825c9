#include "reports/window/report_windows.h"

#include "core/globals.h"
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
    mdlNav::SetServices(services);
}
