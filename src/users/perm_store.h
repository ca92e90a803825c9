#pragma once
// What the permissions window writes: the permission strings of one key holder, his report- and
// group-rights lists, copies of a group's rights onto a user, the template marks of users and the
// deletion of tree entries. Every change runs in one transaction on the connection it is given:
// it lands whole or leaves the old rows as they were, and a failure comes back as false with the
// connection's error text in `error`.

#include <QList>
#include <QString>

#include <vector>

class DbTool;

namespace mdlPerm {

// ---- permission strings --------------------------------------------------------------------

// How character n (1 to 10) of a stored permission string shows in the grid.
enum class PermMark { Unticked, Ticked, NotApplicable };
PermMark MarkOf(const QString &perm, int n);

// The 10-letter string of one grid row: `ticks[n]` is the tick of operation n (index 0 unused,
// missing entries unticked); "A" for a tick, "X" otherwise, and "S" wherever the row's own string
// `recordPerm` has "S". Character 8 has no column and is "X" unless the record has "S" there.
QString BuildPermString(const std::vector<bool> &ticks, const QString &recordPerm);

// "|" followed by each id and "|"; "|" for none.
QString IdListString(const QList<qint64> &ids);
// Whether "|" & id & "|" occurs in the list.
bool IdListHas(const QString &list, qint64 id);

// ---- storing ---------------------------------------------------------------------------------

// One command row of the grid: the Sys_Roles.ID and the string to store.
struct RoleString
{
    int RoleID = 0;
    QString PermString;
};

// The version of holder `holder`'s rights as stored (Sys_PermVersion; 0 before their first
// save). A window reads it with the rights it shows and hands it to the save.
qint64 RightsVersion(DbTool &db, int holder);

// Stores the command strings and the report-rights row (RoleID `rptRoleID`, IsRpt 1) of holder
// `holder`, rows found updated in place and missing ones added; then PermID = UserID on every
// row, as the rights loading expects. The rights must still be at `version`: when another
// administrator has saved them since, nothing is written and `error` names his save, as a bill's
// refusal does. On success `version` is the version now stored.
bool SaveHolderPermissions(DbTool &db, int holder, qint64 &version, const std::vector<RoleString> &roles, int rptRoleID,
                           const QString &rptString, QString *error = nullptr);

// Stores one list row (group rights, or any single row) of holder `holder` and role `roleID`,
// with the version check of SaveHolderPermissions.
bool SaveListRow(DbTool &db, int holder, qint64 &version, int roleID, const QString &list, QString *error = nullptr);

// The stored string of (holder, role); `found` says whether there is a row.
QString StoredString(DbTool &db, int holder, int roleID, bool *found = nullptr);

// Replaces every Sys_Permission row of `target` by copies of the rows of `source`, raising the
// version of the target's rights.
bool CopyPermissions(DbTool &db, int source, int target, QString *error = nullptr);

// What a user put into a group (or below another user) starts with: when the group is a
// permission template, or takes one, the user takes that template; otherwise he gets copies of
// the group's rows.
bool TakeGroupRights(DbTool &db, int group, int user, QString *error = nullptr);

// Sys_Users.IsTemp of user `userID`.
bool SetTemplateMark(DbTool &db, int userID, int flag, QString *error = nullptr);
// Sys_Users.UserAuthID of user `userID`: the template whose rights he takes, 0 for his own.
bool SetUserTemplate(DbTool &db, int userID, int templateID, QString *error = nullptr);
// Whether Sys_Users has the template columns UserAuthID and IsTemp; adds the missing ones when
// `add` is set (older account sets lack them).
bool HasTemplateColumns(DbTool &db, bool add);

// Deletes row `id` of a tree table ("Sys_Users" or "Sys_PermGroup"); other names are refused.
bool DeleteTreeRow(DbTool &db, const QString &table, qint64 id, QString *error = nullptr);

} // namespace mdlPerm
