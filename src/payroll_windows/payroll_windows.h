#pragma once
// Registers the payroll months window ("dlgWzdGZ"), which command 1308 opens in month-end mode.
void RegisterPayrollWindows();
