/*
 * Answers whether a user may run a command, an operation or a report, and finds whose permission
 * rows count for him. Command and report checks for the signed-in user read the loaded entries of
 * gdicUserPerm, while IsValidUserOper asks the database and so works for another user as well,
 * after GetPermUserID has turned him into his key holder. Group rights take a third way:
 * GetGroupPermID gives a base id, and GetObjPermString adds the edition or an offset to such a
 * base and reads that row as an id list.
 */
#include "users/right_check.h"

#include "core/globals.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "users/cls_perm.h"
#include "users/cls_prop.h"
#include "users/users_db.h"
#include "users/users_globals.h"

#include <array>
#include <exception>

namespace mdlSystem {

namespace {

const QString kHint = QStringLiteral("您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");

// The report rights of an edition are stored under this role.
int ReportRoleID()
{
    // Edition 38, for example, reads its report rights from role 100038.
    return 100000 + glngSoftID;
}

struct GroupBase
{
    // Must be lower case, since GetGroupPermID lowers only the name it is given.
    const char *table;
    int base;
};

// ((x / 10) + 1) × 100000 for each table's x.
constexpr std::array kGroupBases{
    GroupBase{"jxc_ck", 102000},       GroupBase{"pub_cjgroup", 105000},  GroupBase{"pub_cjb", 105000},
    GroupBase{"pub_vengroup", 110000}, GroupBase{"pub_vender", 110000},   GroupBase{"pub_cusgroup", 120000},
    GroupBase{"pub_customer", 120000}, GroupBase{"equip_group", 150000},  GroupBase{"equipment", 150000},
    GroupBase{"sys_ugroup", 150000},   GroupBase{"ht_group", 140000},     GroupBase{"htb", 140000},
    GroupBase{"rs_empgroup", 170000},  GroupBase{"rs_employee", 170000},  GroupBase{"hotel_group", 310000},
    GroupBase{"hotel", 310000},        GroupBase{"cy_group", 320000},     GroupBase{"cy_table", 320000},
    GroupBase{"yl_spgroup", 2740000},  GroupBase{"yl_sp", 2740000},       GroupBase{"ht_filegroup", 330000},
    GroupBase{"rs_dagroup", 370000},   GroupBase{"rs_dab", 370000},       GroupBase{"oa_flowgroup", 380000},
};

} // namespace

bool IsOperDenied(int msgID, int oper)
{
    const clsPerm *const perm = gdicUserPerm.Item(clsPerm::KeyOf(glngPermUserID, msgID));
    // A missing entry allows the command. An existing one can refuse in two ways, and a command
    // the edition does not offer stays refused whatever its permission string grants.
    return perm && (!perm->Offered || !perm->IsValidOper(oper));
}

bool IsOperDeniedMsg(int msgID, int oper)
{
    const bool denied = IsOperDenied(msgID, oper);
    if (denied)
        ui::MsgBox(IsEditionCommand(msgID) ? PermRefusalText() : EditionRefusalText(), ui::vbExclamation, gstrAppTitle);
    return denied;
}

bool IsEditionCommand(int msgID)
{
    const clsPerm *const perm = gdicUserPerm.Item(clsPerm::KeyOf(glngPermUserID, msgID));
    return !perm || perm->Offered;
}

QString EditionRefusalText()
{
    return QStringLiteral("当前软件版本“") + gstrSoftCaption + QStringLiteral("”不提供此功能！");
}

QString PermRefusalText()
{
    return PermRefusalText(QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！"));
}

QString PermRefusalText(const QString &refusal)
{
    return QStringLiteral("用户") + gstrUserName + refusal + QStringLiteral("\r\r") + kHint;
}

bool CheckRptPerm(int rptID)
{
    const clsPerm *const perm = gdicUserPerm.Item(clsPerm::KeyOf(glngPermUserID, ReportRoleID()));
    // A missing entry refuses here, the opposite of IsOperDenied.
    if (perm && perm->IsValidRpt(rptID))
        return true;
    ui::MsgBox(PermRefusalText(QStringLiteral("没有对该报表查询的权限，请联系管理员为您开通权限！")), ui::vbExclamation,
               gstrAppTitle);
    return false;
}

bool IsValidUserOper(int userID, int code, int oper)
{
    try {
        const int holder = GetPermUserID(userID);
        auto rs = gDbData ? gDbData->OpenRecordset(
                                QStringLiteral("SELECT R.Code, R.Name, P.UserID, P.RoleID, P.PermString"
                                               " FROM Sys_Roles AS R INNER JOIN Sys_Permission AS P ON R.ID = P.RoleID"
                                               " WHERE P.UserID = ? AND R.Code = ? ORDER BY R.ID"),
                                {holder, code})
                          : nullptr;
        // Only the first row by role id is judged when several roles share the code; no row means
        // no right, where IsOperDenied would allow.
        if (!rs || rs->IsEOF())
            return false;
        clsPerm perm;
        perm.PermString = rs->Text(QStringLiteral("PermString"));
        return perm.IsValidOper(oper);
    } catch (const std::exception &) {
        return false;
    }
}

int GetPermUserID(int userID, int *isTemp, QString *holderName)
{
    // This early return writes neither isTemp nor holderName, and group mode below leaves isTemp
    // alone too, so callers must give them starting values.
    if (glngDBVer <= 13 || !gDbData)
        return userID;
    int holder = userID;
    if (glngUsePermGroup != 0) {
        auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT S.PermID, U.Name AS UserAuthName"
                                                        " FROM Sys_Users AS S LEFT JOIN Sys_PermGroup AS U ON S.PermID = U.ID"
                                                        " WHERE S.ID = ?"),
                                         {userID});
        if (rs && !rs->IsEOF()) {
            const int permID = int(rs->Number(QStringLiteral("PermID")));
            // In group mode the holder is a Sys_PermGroup id, not a user's, yet IsValidUserOper
            // looks it up in Sys_Permission.UserID all the same. PermID 0 leaves the user as his
            // own holder.
            if (permID != 0) {
                holder = permID;
                if (holderName)
                    *holderName = rs->Text(QStringLiteral("UserAuthName"));
            }
        }
        return holder;
    }
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT S.IsTemp, S.ID, S.UserAuthID, U.Name AS UserAuthName"
                                                    " FROM Sys_Users AS S LEFT JOIN Sys_Users AS U ON S.UserAuthID = U.ID"
                                                    " WHERE S.ID = ?"),
                                     {userID});
    if (!rs || rs->IsEOF())
        return userID;
    const int authID = int(rs->Number(QStringLiteral("UserAuthID")));
    // Only one step is followed: user 9 with UserAuthID 5 gives 5, even if user 5 refers to
    // another template himself.
    if (authID != 0) {
        holder = authID;
        if (holderName)
            *holderName = rs->Text(QStringLiteral("UserAuthName"));
    }
    if (isTemp)
        *isTemp = int(rs->Number(QStringLiteral("IsTemp")));
    return holder;
}

QString GetPermString(int userID, int roleID)
{
    auto rs = UsersDb::Open(QStringLiteral("SELECT PermString FROM Sys_Permission WHERE UserID = ? AND RoleID = ?"),
                            {userID, roleID});
    const QString perm = rs->IsEOF() ? QString() : rs->Text(QStringLiteral("PermString"));
    return perm.isEmpty() ? QStringLiteral("all") : perm;
}

QString GetObjPermString(int baseID, int offset)
{
    if (baseID == 0)
        return {};
    // Base 102000 with offset 0 in edition 38 gives role 102038; a nonzero offset replaces the
    // edition number.
    const int roleID = baseID + (offset != 0 ? offset : glngSoftID);
    QString ids = GetPermString(glngPermUserID, roleID);
    // The stored |12|15| becomes 12,15 once the outer commas go. A bare | ends as empty text,
    // which differs from "all", the answer when nothing is stored.
    ids.replace(QLatin1Char('|'), QLatin1Char(','));
    if (ids.startsWith(QLatin1Char(',')))
        ids.remove(0, 1);
    if (ids.endsWith(QLatin1Char(',')))
        ids.chop(1);
    return ids;
}

int GetGroupPermID(const QString &table)
{
    const QString name = table.toLower();
    for (const GroupBase &g : kGroupBases) {
        if (name == QLatin1String(g.table))
            return g.base;
    }
    return 0;
}

int GetPropPermID(const clsProp &prop)
{
    // In edition 82 a tab with ID 3 gives 300 + 200000 + 82 = 200382. In other editions a tab of
    // kind 5 with grid kind 4 gives 10004.
    if (glngSoftID == 82 || glngSoftID == 38)
        return prop.ID * 100 + 200000 + glngSoftID;
    if (prop.ControlType == 5 || prop.ControlType == 6)
        return prop.GridType + 10000;
    return 0;
}

} // namespace mdlSystem
