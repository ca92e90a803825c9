#pragma once
// The start procedure: single instance, edition defaults, splash, initialisation, main window,
// and with an empty command line the account-set chooser.

#include <QString>
#include <QStringList>
#include <functional>

namespace mdlMain {

// Runs the start-up and the event loop; the program's exit code.
int Main();
// The command line as the program uses it: only whether it is empty matters.
QString GetCmdLine();
QString CmdLineFrom(const QStringList &arguments);
// True when another copy of the program holds the instance lock (kept for the run otherwise).
bool IsPrevInstance();
void ReleaseInstance();

// The account-set chooser joins here when its subsystem is built: called with true after the main
// window shows, when the command line is empty.
void SetShowWzdFile(std::function<void(bool)> showWzdFile);

} // namespace mdlMain
