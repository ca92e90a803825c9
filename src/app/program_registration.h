#pragma once
// Joins the subsystems above the shell to the program: the windows the commands open, the steps
// they add to the start-up and the services the lower layers call back. The program calls it once
// before the start-up runs; the test that walks every command calls the same function, so what it
// sees available is what the running program offers.

void RegisterProgramWindows();

// The record dialog as the dictionary editor's way of adding a node to a tree dictionary (part of
// RegisterProgramWindows).
void RegisterTreeNodeRecords();
