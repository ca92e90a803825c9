/*
 * Answers two questions for an account set, who is signing in and whether that user is an
 * administrator. Each goes to a replacement function held in a file-level variable when one is
 * set, and otherwise to the real login window or rights check.
 */
#include "admin/set_login.h"

#include "core/error_log.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "users/frm_login.h"
#include "users/right_check.h"
#include "users/user_rights.h"

namespace AccountSetLogin {
namespace {
LoginDialog gLogin;
AdminCheck gAdmin;
} // namespace

void SetLoginDialog(LoginDialog dialog)
{
    gLogin = std::move(dialog);
}

void SetAdminCheck(AdminCheck check)
{
    gAdmin = std::move(check);
}

Answer Show(QWidget *owner)
{
    if (gLogin)
        return gLogin(owner);
    frmLogin login(owner);
    login.exec();
    Answer a;
    a.Modal = login.Modal;
    a.UserName = login.mstrUserName;
    a.UserPwd = login.mstrUserPwd;
    a.LoginID = int(vb::CLng(vb::Val(login.mlngLoginID)));
    return a;
}

bool IsAdmin()
{
    if (gAdmin)
        return gAdmin();
    try {
        mdlSystem::InitUserPerm();
    } catch (const VbError &e) {
        // Only the warehouse list failed; the rights themselves are loaded.
        mdlFile::WriteErrLog(QStringLiteral("AccountSetLogin."), QStringLiteral("IsAdmin"), QString(), e.Number, e.Text);
    }
    // A user denied either operation is no administrator; holding 1073 without 1249 gives false.
    return !mdlSystem::IsOperDenied(1073, 1) && !mdlSystem::IsOperDenied(1249, 1);
}

} // namespace AccountSetLogin
