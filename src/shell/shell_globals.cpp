#include "shell/shell_globals.h"

bool gblnMainClosing = false;
