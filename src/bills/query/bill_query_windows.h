#pragma once
// Registers the bill query window with the command dispatcher.
void RegisterBillQueryWindows();
