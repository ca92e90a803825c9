#pragma once
// Registers the windows of the users subsystem that commands open by name (the simple user list
// "dlgUserSet" of the user settings).
void RegisterUserWindows();
