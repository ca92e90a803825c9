/*
 * Wraps three modal windows over the main window as plain functions with numeric results, then
 * hands them to the core as hooks.
 */
#include "admin/admin_hooks.h"

#include "fields/dlg_input_db.h"
#include "admin/dlg_wzd_file.h"
#include "admin/frm_login_db.h"
#include "core/account_sets.h"
#include "shell/frm_main.h"
#include "shell/startup.h"

#include <QLineEdit>

namespace {

int showWzdFile()
{
    dlgWzdFile chooser(frmMain::instance());
    chooser.exec();
    const int result = chooser.ModalResult;
    // The result is copied first, so nothing the unload does can change it.
    chooser.Form_Unload();
    return result;
}

int showLoginDB(DbTool &db, QString &server, QString &user, QString &pwd)
{
    frmLoginDB dialog(frmMain::instance());
    dialog.Init(db);
    dialog.exec();
    // On any result but 1 the caller's three strings stay untouched.
    if (dialog.Modal == 1) {
        server = dialog.txtServer->text();
        user = dialog.txtUserName->text();
        pwd = dialog.txtPwd->text();
    }
    return dialog.Modal;
}

int showInputDB(const QString &caption, QString &code, QString &name)
{
    // Turns the yes-or-no answer into the number the hook returns.
    return dlgInputDB::Ask(frmMain::instance(), caption, code, name) ? 1 : 2;
}

} // namespace

void RegisterAccountSetWindows()
{
    mdlSystem::WzdHooks hooks;
    hooks.ShowWzdFile = showWzdFile;
    hooks.ShowLoginDB = showLoginDB;
    hooks.ShowInputDB = showInputDB;
    mdlSystem::SetWzdHooks(std::move(hooks));
    mdlMain::SetShowWzdFile([](bool showChooser) { mdlSystem::ShowWzdFile(showChooser); });
}
