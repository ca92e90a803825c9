#pragma once
// Run-wide state of the main window and its command handling.

// True once the user has confirmed closing the main window; until then the workbench refuses
// every close of its own.
extern bool gblnMainClosing;

// The colour-system theme of the command bars' and the docking panes' global settings; the
// interface options set both to 6 with every command-bar theme.
extern int gCommandBarsColorTheme;
extern int gDockingPaneColorTheme;
