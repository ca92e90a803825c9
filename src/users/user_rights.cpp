#include "users/user_rights.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_condition.h"
#include "platform/db/sql_in_list.h"
#include "platform/sys/vb_error.h"
#include "users/data_scope.h"
#include "users/right_check.h"
#include "users/users_db.h"
#include "users/users_globals.h"

namespace mdlSystem {

namespace {

const QString kModule = QStringLiteral("mdlSystem");
const QString kRolesProc = QStringLiteral("InitUserRoles");
const QString kPermissionProc = QStringLiteral("InitUserPermission");
const QString kRptProc = QStringLiteral("InitUserRptPerm");

// Role groups nest a few levels; a deeper chain can only be a loop in the data.
constexpr int kMaxDepth = 32;

void logError(const QString &proc, const VbError &e)
{
    mdlFile::WriteErrLog(kModule, proc, QString(), e.Number, e.Text);
}

int whole(const Recordset &rs, const QString &column)
{
    return int(rs.Number(column));
}

// " WHERE R.ParentID IN (?,…)" with the role index's IDs bound, nothing for an empty index
// (every role). An index that names no whole number names no role.
SqlCondition roleIndexCondition()
{
    SqlCondition condition;
    if (gstrRoleStrIndex.trimmed().isEmpty())
        return condition;
    const SqlInList ids = SqlInList::WholeNumbers(gstrRoleStrIndex);
    if (ids.IsEmpty())
        throw VbError(5, QStringLiteral("角色索引无效：") + gstrRoleStrIndex);
    condition.Text = QStringLiteral(" WHERE R.ParentID IN (") + ids.Marks + QLatin1Char(')');
    condition.Values = ids.Values;
    return condition;
}

void addRoles(Recordset &rs, int depth);

void loadRolesByParent(int parentID, int depth)
{
    if (depth > kMaxDepth)
        throw VbError(28, mdlFile::ErrorDescription(28));
    auto rs = UsersDb::Open(QStringLiteral("SELECT R.* FROM Sys_Roles AS R WHERE R.ParentID = ? ORDER BY R.OrderNo, R.ID"),
                            {parentID});
    addRoles(*rs, depth + 1);
}

// One entry per command row, the first row of a command id winning; group rows are followed.
void addRoles(Recordset &rs, int depth)
{
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const int code = whole(rs, QStringLiteral("Code"));
        const int id = whole(rs, QStringLiteral("ID"));
        if (code == 0) {
            if (id != 0) {
                try {
                    loadRolesByParent(id, depth);
                } catch (const VbError &e) {
                    logError(kRolesProc, e);
                }
            }
            continue;
        }
        clsPerm perm;
        perm.UserID = glngPermUserID;
        perm.PermString = rs.Text(QStringLiteral("PermString"));
        perm.RoleID = QString::number(id);
        perm.MsgID = code;
        gdicUserPerm.Add(perm.Key(), perm);
    }
}

// Role codes from here on are rights rows (report rights, group rights), never commands.
constexpr int kFirstRightsCode = 100000;

// A command that another edition's tree lists and this edition's does not belongs to that
// edition only: its entry refuses it to everybody here. With an empty role index every tree is
// the edition's.
void markOtherEditionCommands()
{
    if (gstrRoleStrIndex.trimmed().isEmpty())
        return;
    auto rs = UsersDb::Open(QStringLiteral("SELECT DISTINCT Code FROM Sys_Roles WHERE Code <> 0 AND Code < ?"),
                            {kFirstRightsCode});
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        clsPerm perm;
        perm.UserID = glngPermUserID;
        perm.MsgID = whole(*rs, QStringLiteral("Code"));
        perm.Offered = false;
        if (!gdicUserPerm.Item(perm.Key()))
            gdicUserPerm.Add(perm.Key(), perm);
    }
}

// The holder's rows are joined to the roles in the join itself: every role row comes once,
// groups are followed whether or not the holder has a row for them, and the rows of other
// holders are never read.
const QString kPermissionSelect = QStringLiteral(
    "SELECT R.ParentID, R.ID, R.Code, R.Name, P.PermString, P.RoleID, P.UserID"
    " FROM Sys_Roles AS R LEFT JOIN Sys_Permission AS P ON R.ID = P.RoleID AND P.UserID = ?");

void overlayPermission(int parentID, int depth)
{
    if (depth > kMaxDepth)
        throw VbError(28, mdlFile::ErrorDescription(28));
    std::unique_ptr<Recordset> rs;
    if (parentID == 0) {
        const SqlCondition roles = roleIndexCondition();
        rs = UsersDb::Open(kPermissionSelect + roles.Text + QStringLiteral(" ORDER BY R.OrderNo, R.ID"),
                           QVariantList{glngPermUserID} + roles.Values);
    } else {
        rs = UsersDb::Open(kPermissionSelect + QStringLiteral(" WHERE R.ParentID = ? ORDER BY R.OrderNo, R.ID"),
                           {glngPermUserID, parentID});
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int code = whole(*rs, QStringLiteral("Code"));
        const int id = whole(*rs, QStringLiteral("ID"));
        if (code == 0) {
            if (id != 0) {
                try {
                    overlayPermission(id, depth + 1);
                } catch (const VbError &e) {
                    logError(kPermissionProc, e);
                }
            }
            continue;
        }
        if (whole(*rs, QStringLiteral("UserID")) != glngPermUserID)
            continue;
        if (clsPerm *perm = gdicUserPerm.Item(clsPerm::KeyOf(glngPermUserID, code)))
            perm->PermString = rs->Text(QStringLiteral("PermString"));
    }
}

// The Sys_Permission row (userID, msgID) as the entry of userID for msgID.
void loadRightsRow(int userID, int msgID)
{
    try {
        auto rs = UsersDb::Open(QStringLiteral("SELECT * FROM Sys_Permission WHERE UserID = ? AND RoleID = ?"),
                                {userID, msgID});
        if (rs->IsEOF())
            return;
        clsPerm perm;
        perm.UserID = userID;
        perm.MsgID = msgID;
        perm.PermString = rs->Text(QStringLiteral("PermString"));
        gdicUserPerm.Remove(perm.Key());
        gdicUserPerm.Add(perm.Key(), perm);
    } catch (const VbError &e) {
        logError(kRptProc, e);
    }
}

} // namespace

void InitUserPerm()
{
    gdicUserPerm.Clear();
    glngPermUserID = GetPermUserID(glngUserID);
    InitUserRoles();
    InitUserPermission(0);
    InitUserRptPermOne();
    InitUserCKList();
}

void InitUserRoles()
{
    try {
        const SqlCondition roles = roleIndexCondition();
        auto rs = UsersDb::Open(QStringLiteral("SELECT R.* FROM Sys_Roles AS R") + roles.Text + QStringLiteral(" ORDER BY R.OrderNo, R.ID"),
                                roles.Values);
        addRoles(*rs, 0);
        markOtherEditionCommands();
    } catch (const VbError &e) {
        logError(kRolesProc, e);
    }
}

void InitUserRolesByParent(int parentID)
{
    try {
        loadRolesByParent(parentID, 0);
    } catch (const VbError &e) {
        logError(kRolesProc, e);
    }
}

void InitUserPermission(int parentID)
{
    try {
        overlayPermission(parentID, 0);
    } catch (const VbError &e) {
        logError(kPermissionProc, e);
    }
}

void InitUserRptPermOne()
{
    loadRightsRow(glngPermUserID, 100000 + glngSoftID);
}

void InitUserRptPerm(int baseID, int userID)
{
    loadRightsRow(userID, baseID + glngSoftID);
}

} // namespace mdlSystem
