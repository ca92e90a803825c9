#pragma once
// Building the signed-in user's rights table from the account set.
//
// Sys_Roles is the tree of commands: the edition's role index (gstrRoleStrIndex) names the rows
// whose children are the edition's top rows; a row with Code 0 is a group of commands, any other
// row stands for command Code and carries its default permission string. Sys_Permission holds
// the strings of each key holder (its UserID) per role (its RoleID = Sys_Roles.ID), plus one
// report-rights row (RoleID 100000 + edition) and group-rights rows (group base id + edition).

namespace mdlSystem {

// Rebuilds the rights of the signed-in user glngUserID, in this order: an empty gdicUserPerm,
// glngPermUserID from GetPermUserID, one entry per offered command with its default string,
// the key holder's own strings over them, the report-rights entry, and the warehouse list
// gstrUserCKList. Each loading step writes its errors to the error log and the next one runs;
// an error of the warehouse list reaches the caller (VbError).
void InitUserPerm();

// The steps of InitUserPerm.
// One entry per command under the role index, the first row of a command winning; groups are
// followed to any depth (InitUserRolesByParent). Then one refusing entry (clsPerm::Offered
// false) per command that only the trees of other editions list.
void InitUserRoles();
void InitUserRolesByParent(int parentID);
// The key holder's own strings replace the defaults of the entries; parentID 0 starts at the
// role index, another value reads that group's rows.
void InitUserPermission(int parentID);
// The key holder's report-rights entry; without a row none is added (no report may run).
void InitUserRptPermOne();

// Loads the Sys_Permission row (userID, baseID + edition) as an entry of userID with command id
// baseID + edition, replacing an entry of the same key; nothing when there is no row. Used for
// group rights after they were saved, at the switch of user and by the list window.
void InitUserRptPerm(int baseID, int userID);

} // namespace mdlSystem
