/*
 * Start values: the main window is not closing, both themes 0.
 */
#include "shell/shell_globals.h"

bool gblnMainClosing = false;
int gCommandBarsColorTheme = 0;
int gDockingPaneColorTheme = 0;
