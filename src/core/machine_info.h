#pragma once
// Small queries of the machine and the operating system.

#include <QString>

namespace mdlMachine {

// The network library needs no start or stop here; kept for the callers' start/stop pairs.
bool StartSockets();
void StopSockets();

// The dotted IPv4 address of a host: with an empty name, of this computer (the first address of
// an active non-loopback interface, else the loopback address); otherwise of the named host
// (surrounding blanks ignored; an address is taken as it is). "" when there is none.
QString GetLocalIP(const QString &hostName = {});
// The signed-in user's name from the environment; "" when unknown.
QString GetWinUserName();
// The computer's host name.
QString GetPCName();

} // namespace mdlMachine

namespace mdlSystem {

// Whether a 32-bit program runs on a 64-bit system: never here (the program is native).
bool IsWow64();
// 1 for the Windows 95 family, the major version for Windows NT, 0 for any other system.
int GetWinPlatform();
// The name of the running system (the distribution's name, e.g. "Debian GNU/Linux 12 (bookworm)").
QString GetWinVersionName();

} // namespace mdlSystem
