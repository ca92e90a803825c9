#pragma once
// Joins the account-set windows to the core and the start-up: the chooser, the connection
// dialog and the code-and-name dialog. main() calls it once before the start-up runs.

void RegisterAccountSetWindows();
