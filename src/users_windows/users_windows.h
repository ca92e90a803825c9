#pragma once
// Registers the administration windows of the users subsystem that commands open by name: the
// permissions window "dlgPerm" and the system-log viewer "dlgSysLog".
void RegisterPermWindows();
