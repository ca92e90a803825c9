#pragma once
// Run-wide state of the main window and its command handling.

// True once the user has confirmed closing the main window; until then the workbench refuses
// every close of its own.
extern bool gblnMainClosing;
