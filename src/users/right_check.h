#pragma once
// The right check every command passes, and the lookups of who holds a user's rights.
//
// The signed-in user's rights are the entries of gdicUserPerm, keyed by the key holder
// glngPermUserID and the command id (users_globals.h). A command without an entry is allowed;
// with one, operation n is allowed when character n of its permission string is "A". A command
// that only other editions offer is refused to everybody. No user is exempt: the administrator
// is whoever holds operation 1 of both 1073 (user settings) and 1249 (operator management).

#include <QString>

class clsProp;

namespace mdlSystem {

// True when the signed-in user is refused operation `oper` of command `msgID`.
bool IsOperDenied(int msgID, int oper);
// The same answer; a refusal first shows the refusal message (exclamation icon): the edition's
// for a command the running edition does not offer, otherwise the rights refusal.
bool IsOperDeniedMsg(int msgID, int oper);

// Whether the running edition offers command `msgID`: false only for a command that the command
// tree of another edition lists and the running edition's does not (user_rights.h). Ids no tree
// lists, and every id while no one is signed in, count as offered.
bool IsEditionCommand(int msgID);
// The refusal of a command the running edition does not offer; it names the edition.
QString EditionRefusalText();

// The refusal text: "用户", the signed-in user's name, `refusal`, two carriage returns and the
// hint where rights are granted. Without `refusal` the command refusal
// "没有对该操作的权限，请联系管理员为您开通权限！".
QString PermRefusalText();
QString PermRefusalText(const QString &refusal);

// True when the signed-in user may run report `rptID`; otherwise shows the report refusal and
// gives false. Without a report-rights entry no report may run.
bool CheckRptPerm(int rptID);

// Whether user `userID` (a Sys_Users.ID) holds operation `oper` of command `code`, read from the
// account set under his key holder. A command without a row, and any failure, give false.
bool IsValidUserOper(int userID, int code, int oper);

// The key holder of user `userID`: the user himself, the template user he takes
// (Sys_Users.UserAuthID), or in permission-group mode his permission group (Sys_Users.PermID).
// isTemp receives the user's own IsTemp flag (template mode only), holderName the name of the
// template or group when there is one. Account sets of version 13 and lower, and any failing
// statement, give the user himself.
int GetPermUserID(int userID, int *isTemp = nullptr, QString *holderName = nullptr);

// The PermString of the Sys_Permission row (userID, roleID); "all" when there is no row or its
// string is empty. Throws VbError when the account set cannot be read.
QString GetPermString(int userID, int roleID);

// The signed-in user's group-rights list for a grouped table with group base id `baseID`, as
// comma-separated ids ("12,15" from the stored |12|15|); "all" without a row; "" for base id 0.
// The row is the one of RoleID baseID + offset, or baseID + the edition number for offset 0.
// Throws VbError when the account set cannot be read.
QString GetObjPermString(int baseID, int offset = 0);

// The group base id of a grouped table or its group table (name compared without case), 0 for
// a table without group rights.
int GetGroupPermID(const QString &table);

// The permission id of a property tab of the list window: for editions 82 and 38 its ID × 100 +
// 200000 + the edition; otherwise its grid kind + 10000 for the tab kinds 5 and 6, else 0.
int GetPropPermID(const clsProp &prop);

} // namespace mdlSystem
