#pragma once
// The login and the administrator check the chooser runs against an account set: the users
// subsystem's login window and rights, behind two replaceable calls so that tests can answer
// them.

#include <QString>
#include <functional>

class QWidget;

namespace AccountSetLogin {

struct Answer {
    int Modal = 2; // 1 accepted; 2 cancelled, 0 closed
    QString UserName;
    QString UserPwd;
    int LoginID = 0;
};

// Shows a login modally, owned by `owner`, against the open account set gDbData.
using LoginDialog = std::function<Answer(QWidget *owner)>;
// Tells whether the signed-in user is an administrator of the open account set.
using AdminCheck = std::function<bool()>;

// Replace the defaults below; an empty function brings the default back.
void SetLoginDialog(LoginDialog dialog);
void SetAdminCheck(AdminCheck check);

// The login window frmLogin with its results.
Answer Show(QWidget *owner);
// Loads the signed-in user's rights (InitUserPerm) and tells whether they hold operation 1 of
// both command 1073 (user settings) and command 1249 (operator management).
bool IsAdmin();

} // namespace AccountSetLogin
