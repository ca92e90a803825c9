#pragma once
// Registers the windows of the main window's own subsystem that commands open by name (the
// interface options "frmOption").
void RegisterShellWindows();
