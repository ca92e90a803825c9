#pragma once
// Registers the windows of the metadata designers that commands open by name (the dictionary
// editor "dlgTypeSet", the metadata designer "dlgDBStyle"), the dictionary picker of the entry fields, and the lookup of the
// dictionary behind a field that the dictionary commands use.
void RegisterDesignerWindows();
