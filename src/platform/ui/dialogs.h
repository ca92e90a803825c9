#pragma once
// Message boxes, input and file dialogs, folder picker and shell launch.
// Every window calls these instead of Qt directly, so that tests can answer them
// (see ScriptedDialogs).

#include <QColor>
#include <QString>
#include <QStringList>

#include "platform/sys/feedback.h"

namespace ui {

// The caption of message and input boxes that are given no title.
void SetAppTitle(const QString &title);
QString AppTitle();

// Shows a message box over the active window and returns the button pressed.
int MsgBox(const QString &prompt, int buttonsAndIcon = vbOKOnly, const QString &title = {});

// Asks for one line of text; "" (and *cancelled = true) on Cancel.
QString InputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {},
                 bool *cancelled = nullptr);

// Turns "description|pattern;pattern|description|pattern" into Qt's
// "description (pattern pattern);;description (pattern)". "*.*" becomes "*",
// which is what it means on the platform the filters were written for.
QString ConvertFilter(const QString &filter);

// File dialogs; the filter is in the "description|pattern|…" form. A cancel gives "" (an empty list).
QString GetOpenFile(const QString &title, const QString &filter = {}, const QString &initDir = {},
                    const QString &fileName = {}, const QString &defaultExt = {});
QStringList GetOpenFiles(const QString &title, const QString &filter = {}, const QString &initDir = {},
                         const QString &fileName = {}, const QString &defaultExt = {});
// Asks before overwriting; a name without extension gets defaultExt.
QString GetSaveFile(const QString &title, const QString &filter = {}, const QString &initDir = {},
                    const QString &fileName = {}, const QString &defaultExt = {});

// The colour dialog, starting from `initial`; true with the chosen colour in `chosen`, false
// (and `chosen` untouched) on Cancel.
bool PickColor(const QString &title, const QColor &initial, QColor &chosen);

// Picks a folder; "" on Cancel.
QString BrowseFolder(const QString &title, const QString &startDir = {});

// Opens a file, folder or URL with the desktop's handler; a local path becomes a file URL.
bool ShellOpen(const QString &fileOrUrl);

// Starts a program detached, with an argument list (never through a shell).
// False when the program does not exist or cannot start.
bool StartProgram(const QString &program, const QStringList &args = {}, const QString &workDir = {});

// Processes the pending events once; long loops call it to keep windows alive.
void DoEvents();

} // namespace ui
