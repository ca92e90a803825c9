/*
 * Defines the signed-in user's shared state, which login and InitUserPerm fill.
 */
#include "users/users_globals.h"

QString gstrUserPwd;
QString gstrUserDept;

vb::OrderedDict<clsPerm> gdicUserPerm;
int glngPermUserID = 0;
QStringList gstrUserCKList;
