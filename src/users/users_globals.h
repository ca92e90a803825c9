#pragma once
// The signed-in user of the open account set: who he is, the rights he holds and the data he may
// see. The login fills the first block; InitUserPerm (user_rights.h) rebuilds the rest.

#include "platform/sys/ordered_dict.h"
#include "users/cls_perm.h"

#include <QString>
#include <QStringList>

// ---- login (frmLogin, the switch-user commands) ----
// gstrUserName and glngUserID are run-wide globals of the core (core/globals.h).
extern QString gstrUserPwd;  // the password typed at the login
extern QString gstrUserDept; // the name of the user's department (a Sys_UGroup row); "" when unknown

// ---- rights (mdlSystem.InitUserPerm) ----
// The rights table: clsPerm entries keyed by clsPerm::Key(). Empty before any login, and then
// every command is allowed.
extern vb::OrderedDict<clsPerm> gdicUserPerm;
// The key holder whose rights rows the user takes: his own ID, the template user's ID, or in
// permission-group mode his permission group's ID.
extern int glngPermUserID;
// The names of the warehouses the user may see, in JXC_CK.OrderNo order; empty for no limit.
// Stock queries bind them as values of "CKName IN (?,…)".
extern QStringList gstrUserCKList;
