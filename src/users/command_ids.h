#pragma once
// Every command id the program can raise, by where it comes from. One number space serves the
// menus and toolbar of the main window, its own application commands, the navigation
// workbench's function lists and the navigation dispatcher, and it is also the rights' object id:
// each of these ids has a row in the account set's command tree Sys_Roles, so rights can be given
// and refused for it.

#include <span>
#include <vector>

namespace CommandIds {

// The items of the main window's menus and toolbar as designed, pop-ups with an id included:
// also the ones the load takes away again (the 操作 menu and four tools) and the ones it adds
// (the five user tools, the two language items).
std::span<const int> MenuIds();

// The ids the main window's execute and update events handle themselves.
std::span<const int> MainWindowIds();

// The 218 ids that have a case in the navigation dispatcher.
std::span<const int> DispatcherIds();

// The ids of the workbench's built-in function and related-function lists and of its
// function-icon pictures.
std::span<const int> WorkbenchIds();

// The union of the lists above, ascending, each id once: the commands of the Sys_Roles tree.
const std::vector<int> &RoleCommandIds();

// Whether `id` is one of the front-desk editions' own commands (the seat and technician lists,
// the front-desk operations and the seat board): dispatcher ids that only those editions' command
// trees list, so the base edition's tree and rights leave them out.
bool IsFrontDesk(int id);
// Whether `id` is a dispatcher id that only some editions' command trees list: the front desk's
// own commands and the asset list's batch jobs of the rental and equipment editions.
bool IsEditionOwn(int id);

// Whether `id` is one of RoleCommandIds().
bool IsRoleCommand(int id);

} // namespace CommandIds
