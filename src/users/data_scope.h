#pragma once
// Data scopes: the SQL conditions that limit lists, pickers and reports to the groups a user
// may see and to his own bills, and the list of warehouses he may see.
//
// A condition is field + " In (" + ids + ",0)", e.g. "GroupID In (3,7,0)", or "" for no limit;
// the ids come from the user's group-rights rows and are whole numbers only.

#include <QString>

namespace mdlSystem {

// The condition for grouped table `table` (or its group table; compared without case) on column
// `field`: the signed-in user's group rights for the table (RoleID = group base id + offset, or
// + the edition for offset 0). "" when the table has no group rights, the user has no row, or
// the row lists nothing. For sys_ugroup and v_equipmentex, a user refused operation 5 of 1811
// and otherwise unlimited is limited to his department gstrUserDept (and its parent groups when
// withParents is 1). Throws VbError when the account set cannot be read.
QString GetDataScopeFilter(const QString &table, const QString &field, int offset = 0, int withParents = 0);

// "billman = '<user name>'" when the signed-in user is refused operation 5 (audit) of command
// msgID, so a bill list shows only his own bills; "" otherwise. The name is quoted.
QString GetBillManFilter(int msgID);

// Rebuilds gstrUserCKList from the user's warehouse rights: "" for no limit, otherwise the
// quoted names of the allowed warehouses in OrderNo order ("''" when none of them exists, which
// matches no warehouse). Throws VbError when the account set cannot be read.
void InitUserCKList();

} // namespace mdlSystem
