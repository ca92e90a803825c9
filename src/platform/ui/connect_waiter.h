#pragma once
// The progress display while a server connection is being made: a busy bar with a cancel
// button, shown only when the server takes a moment, so a server that does not answer can be
// given up instead of freezing the window.

#include "platform/db/server_probe.h"

namespace ui {

// Steps the connection until `step` answers true (true) or the user presses 取消 (false).
bool WaitForServer(const QString &text, const ConnectWait::Step &step);

} // namespace ui
