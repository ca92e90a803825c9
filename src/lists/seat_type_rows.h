#pragma once
// The seats of the front desk follow their type (the group tree of their list) through ObjID and
// keep its name in GroupName; KTV rooms and hand tags share one type table.

#include "fields/trees/group_rows.h"

#include <optional>

class QString;

namespace mdlListEdit {

// How the rows follow the groups of `tableGroup` when it is a seat type table; none otherwise.
std::optional<mdlIndex::GroupRows> SeatTypeRows(const QString &tableGroup);

} // namespace mdlListEdit
