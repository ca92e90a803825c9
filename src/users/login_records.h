#pragma once
// The login record of a run and what watches it, the operation-log row writer, and the command
// that locks the account set.
//
// A run is known by its start time gstrStartTime ("yyyy-MM-dd HH:mm:ss"). Its login is the
// Sys_Log row whose BillCode is that text, Action "Login", LoginUserName the user and ComputerIP
// the workstation's address; Resultion is "1" while the login is active and "0" after it ended,
// and OccurTime is renewed every minute. A successful login writes it (WriteLoginRecord); a switch
// of user within the run writes a second row under the same BillCode and ends the first; the
// main window ends it with UpdateLoginResult(0) and calls CheckLoginElsewhere from its minute
// timer.
//
// While the account set is locked ("SysLock" 1, command 1906) only administrators and holders of
// the lock command enter it (SysLockRefusal, asked at login and when a set is opened).

#include <QString>

class DbTool;
namespace DbUnprepared {
struct Statement;
}

namespace mdlSystem {

// The run's login record for `userName`, who has just logged in: every earlier login row of the
// run is ended (Resultion "0"), then a new "Login" row of the operation log (written whatever
// "AutoLog" says) is added as the only active one. True when the row was written; a failure goes
// to the error log.
bool WriteLoginRecord(const QString &userName);

// Sets Resultion of the run's login record to `result`; true when the statement ran. Errors are
// ignored (false).
bool UpdateLoginResult(int result);

// False when the run must end: the user has logged in later on another workstation (an active
// "Login" row with a later BillCode and another ComputerIP), which is then shown to him. Empty
// name or ip check the signed-in user and the local address. Also renews the record's
// OccurTime. When the log cannot be read the account-set connection is made again (a message
// asks to restart when that fails) and true comes back.
bool CheckLoginElsewhere(const QString &name = {}, const QString &ip = {});

inline constexpr int kSysLockCommand = 1906;

// Why user `userID` (a Sys_Users.ID) may not enter the open account set gDbData: the lock message
// while the set is locked ("SysLock" 1 in its own Pub_ParmSet) and he holds neither operation 1 of
// the lock command 1906 nor the administrator's rights (operation 1 of 1073 and of 1249); an
// empty text when he may enter.
QString SysLockRefusal(int userID);

// Command 1906: asks, then locks (account-set parameter "SysLock" 1) or unlocks (0) the account
// set and says so.
void ProcSysLock();

} // namespace mdlSystem

namespace mdlJxc {

// Appends one Sys_Log row when `force` is not 0 or the program setting "AutoLog" is on: the bill
// code, operation and action given, the signed-in user, the computer's name, address and user,
// the time, and for account sets of version 13 and later the year and month of the date and the
// statistics flags (FlagL 1 for "Login"/"登陆", FlagO 1 for every action but those and
// "LoginOut"/"退出"). Columns Sys_Log lacks are left out and the row is still written. True when
// the row was written; a failure goes to the error log (module "mdlJXC", no context).
bool AddLogInfoEx(const QString &billCode, const QString &operation, const QString &action, int force);
// The same on `db` instead of the open account set.
bool AddLogInfoEx(DbTool &db, const QString &billCode, const QString &operation, const QString &action, int force);
// The row AddLogInfoEx(db, …, 0) writes, as a statement for a caller that sends it with others in
// its own transaction (so a failing row fails what it logs); false, with nothing to send, while
// "AutoLog" is off or when Sys_Log has none of the columns (that failure is in the error log).
bool LogInfoStatement(DbTool &db, const QString &billCode, const QString &operation, const QString &action,
                      DbUnprepared::Statement &out);

} // namespace mdlJxc
