#pragma once
// Registers the bill window with the command dispatcher.
void RegisterBillWindows();
