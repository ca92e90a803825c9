#pragma once
// Registers the report window under its class name "frmReport" and the report services the shell
// calls (ShowReport, ShowRemind).
void RegisterReportWindows();
