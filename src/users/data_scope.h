#pragma once
// Data scopes: the SQL conditions that limit lists, pickers and reports to the groups a user
// may see and to his own bills, and the list of warehouses he may see.
//
// A condition is one piece " and <field> IN (?,…,?)" with the group IDs bound as numbers, 0 the
// last of them (so a right that names nothing but missing groups still limits), or empty for no
// limit. The field passes SqlName; the IDs come from the user's group-rights rows, and an entry
// there that is not a whole number is left out.

#include "platform/db/sql_condition.h"

#include <QString>

namespace mdlSystem {

// The condition for grouped table `table` (or its group table; compared without case) on column
// `field`: the signed-in user's group rights for the table (RoleID = group base id + offset, or
// + the edition for offset 0). Empty when the table has no group rights, the user has no row, or
// the row lists nothing. For sys_ugroup and v_equipmentex, a user refused operation 5 of 1811
// and otherwise unlimited is limited to his department gstrUserDept (and its parent groups when
// withParents is 1). Throws VbError when the account set cannot be read or `field` is no column
// name.
SqlCondition GetDataScope(const QString &table, const QString &field, int offset = 0, int withParents = 0);

// " and billman = ?" with the user's name bound when the signed-in user is refused operation 5
// (audit) of command msgID, so a bill list shows only his own bills; empty otherwise.
SqlCondition GetBillManFilter(int msgID);

// Rebuilds gstrUserCKList from the user's warehouse rights: empty for no limit, otherwise the
// names of the allowed warehouses in OrderNo order (one empty name when none of them exists,
// which matches no warehouse). Throws VbError when the account set cannot be read.
void InitUserCKList();

} // namespace mdlSystem
