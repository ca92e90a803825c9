#pragma once
// The user list of the permissions window shows Sys_Users rows without their passwords, so its
// records are not typed into the record dialog: a user is added through the add-user dialog
// (name and password, stored hashed), an existing user's password is changed through the
// password dialog, and deleting spares the administrator and the signed-in user.

#include <QString>

class FlexGrid;
class QWidget;

namespace mdlList {

// Whether a list of `table` is the user list.
bool IsUserTable(const QString &table);

// Adds a user to department `groupID` (0 none) under the signed-in user's group; true when one
// was stored.
bool AddListUser(QWidget *owner, int groupID);

// The password dialog for the user of the current row of `grid` (the "Name" column); the old
// password is asked unless `administrator`.
void EditListUser(QWidget *owner, const FlexGrid &grid, bool administrator);

// Deletes the selected users of `grid` after the checks and one question, in one transaction;
// true when rows were deleted.
bool DeleteListUsers(const FlexGrid &grid);

} // namespace mdlList
