// The login dialog, driven through its controls on an account set of each engine.

#include "rights_fixture.h"

#include "core/mdl_reg.h"
#include "core/text_utils.h"
#include "platform/sys/user_store.h"
#include "platform/ui/dialogs.h"
#include "users/dlg_pwd.h"
#include "users/frm_login.h"
#include "users/password_hash.h"
#include "testkit/memory_keyring.h"
#include "testkit/when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using testkit::WhenModal;

// The fixture gives each test a set holding two ordinary users, Tom (10) and O'Neil (11), both
// under row 2, and a keyring held in memory. The tests type into the dialog's own controls, click
// its buttons and then look at four places: the dialog's result fields, the messages recorded in
// `dialogs`, the keyring and the database.
class LoginDialog : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it must
        // be asked for here; going on would use a db() that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // mdlReg is used without an object, so an ini file or a setting from one test could reach
        // the next. It is reset on both sides of the test for that reason.
        mdlReg::Reset();
        keyring = &testkit::MemoryKeyring::Install();
        // The name goes in as a bound parameter, so the quote in O'Neil needs no escaping. Later
        // tests rely on the IDs 10 and 11 and on these exact spellings.
        for (const auto &[id, name, pwd] : {std::tuple{10, "Tom", "Secret"}, std::tuple{11, "O'Neil", "it's me"}}) {
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (?, ?, ?, 2)"),
                                     {id, QString::fromUtf8(name), PasswordHash::Hash(QString::fromUtf8(pwd))}));
        }
    }
    // GoogleTest calls this even when SetUp was skipped or failed, and `keyring` may still be null
    // then, so nothing here may use it.
    void TearDown() override
    {
        mdlReg::Reset();
        RightsTest::TearDown();
    }

    // Looks up by the key frmLogin itself builds, so the tests do not repeat its format. An absent
    // entry gives an empty string and cannot be told from a remembered empty password; where that
    // matters, ask Entries() instead.
    QString remembered(const QString &name)
    {
        return keyring->Read(frmLogin::KeyringKey(name)).value_or(QString());
    }
    // Borrowed, not owned: the fixture never deletes it. Whoever installs another keyring must
    // assign this again, or `remembered` asks the previous one.
    testkit::MemoryKeyring *keyring = nullptr;
    // Row 1 is the administrator. An empty result means that no password has been chosen yet, the
    // state that makes the login ask for one.
    QString adminPwd()
    {
        return db().Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE ID = 1")).toString();
    }
};

TEST_P(LoginDialog, NamesAndPasswordsAreChecked)
{
    struct Case {
        QString name, pwd;
        QString message; // "" for a login
        // Filled in for successful logins only; a refused case leaves the loop's body before these
        // two are compared.
        QString user = {};
        QString id = {};
    };
    // Both fields are trimmed before the check, so "  Tom " with " Secret  " logs in as Tom.
    // Beyond that the password must match exactly: "secret" is refused where "Secret" is taken,
    // although "TOM" is accepted as a name.
    const std::vector<Case> cases{
        // An unknown name is answered as a wrong password is, so names cannot be probed.
        {QStringLiteral("Nobody"), QStringLiteral("x"), QStringLiteral("用户Nobody不存在或者密码错误，输入错误，请重新输入")},
        // Letter case alone does not make another user; the stored spelling is the name.
        {QStringLiteral("TOM"), QStringLiteral("Secret"), QString(), QStringLiteral("Tom"), QStringLiteral("10")},
        {QStringLiteral("o'neil"), QStringLiteral("it's me"), QString(), QStringLiteral("O'Neil"), QStringLiteral("11")},
        // Look-alikes are other names: full-width letters, a zero-width space, a soft hyphen.
        {QStringLiteral("Ｔｏｍ"), QStringLiteral("Secret"), QStringLiteral("用户Ｔｏｍ不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("To\u200Bm"), QStringLiteral("Secret"), QStringLiteral("用户To\u200Bm不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("Tom\u00AD"), QStringLiteral("Secret"), QStringLiteral("用户Tom\u00AD不存在或者密码错误，输入错误，请重新输入")},
        // The built-in group row is no account, whatever is typed.
        {QStringLiteral("管理员组"), QString(), QStringLiteral("用户管理员组不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("管理员组"), QStringLiteral("admin"), QStringLiteral("用户管理员组不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("Tom"), QStringLiteral("Wrong"), QStringLiteral("用户Tom不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("Tom"), QStringLiteral("secret"), QStringLiteral("用户Tom不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("Tom"), QString(), QStringLiteral("用户Tom不存在或者密码错误，输入错误，请重新输入")},
        {QStringLiteral("  Tom "), QStringLiteral(" Secret  "), QString(), QStringLiteral("Tom"), QStringLiteral("10")},
        {QStringLiteral("O'Neil"), QStringLiteral("it's me"), QString(), QStringLiteral("O'Neil"), QStringLiteral("11")},
    };
    // The group row of a new set carries no password hash at all.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE ID = 2")).toString(), QStringLiteral("!"));
    for (const Case &c : cases) {
        // A fresh dialog for each case, so a Modal of 1 left by an earlier login cannot make a
        // later one look successful.
        frmLogin login;
        login.cmbUserID->setEditText(c.name);
        login.txtPwd->setText(c.pwd);
        // `dialogs` gathers messages over the whole test, so a silent login is proved by an
        // unchanged count and not by an empty list.
        const int shownBefore = int(dialogs.shown().size());
        login.cmdOK->click();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.lastMessage(), c.message);
            EXPECT_EQ(dialogs.shown().last().icon, ui::vbExclamation);
            // Modal is 0 as long as nobody has logged in, 1 after a login and 2 after Cancel. A
            // refusal must leave both it and the QDialog result at 0, so that the user can try
            // again in the same dialog.
            EXPECT_EQ(login.Modal, 0);
            EXPECT_EQ(login.result(), 0);
            // The dialog keeps what was typed.
            EXPECT_EQ(login.cmbUserID->currentText(), c.name);
            continue;
        }
        EXPECT_EQ(dialogs.shown().size(), shownBefore) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(login.Modal, 1);
        EXPECT_EQ(login.result(), int(QDialog::Accepted));
        EXPECT_EQ(login.mstrUserName, c.user);
        EXPECT_EQ(login.mlngLoginID, c.id);
        // The caller is handed the trimmed password, the one that was really checked: " Secret  "
        // comes back as "Secret".
        EXPECT_EQ(login.mstrUserPwd, c.pwd.trimmed());
    }
}

TEST_P(LoginDialog, SuccessWritesTheRunsActiveLoginRecord)
{
    frmLogin login;
    // Typed in another letter case: the record names the stored spelling.
    login.cmbUserID->setEditText(QStringLiteral("TOM"));
    login.txtPwd->setText(QStringLiteral("Secret"));
    login.cmdOK->click();
    ASSERT_EQ(login.Modal, 1);
    // The row is found through BillCode, which holds the start time of the run. Exactly one row
    // may carry it after one login.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log WHERE BillCode = ?"), {gstrStartTime});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text(QStringLiteral("Action")), QStringLiteral("Login"));
    EXPECT_EQ(rs->Text(QStringLiteral("LoginUserName")), QStringLiteral("Tom"));
    EXPECT_EQ(rs->Text(QStringLiteral("ComputerIP")), QStringLiteral("192.168.1.10"));
    // A 1 here marks the login as active; the lock test counts its active logins by the same
    // value.
    EXPECT_EQ(rs->Text(QStringLiteral("Resultion")), QStringLiteral("1"));
    // The signed-in user is the caller's business.
    EXPECT_EQ(gstrUserName, QStringLiteral("Admin"));
}

TEST_P(LoginDialog, ALockedSetAdmitsOnlyTheAdministratorUntilUnlocked)
{
    // Admin needs a password first. With an empty one the login would open the dialog for choosing
    // it, and this test would wait there instead of testing the lock.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Users SET Pwd = ? WHERE ID = 1"), {PasswordHash::Hash(QStringLiteral("Adm1n"))}));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES ('SysLock', '1')")));
    // Makes one attempt in a dialog of its own and returns Modal, which is read before the dialog
    // is destroyed.
    const auto login = [](const QString &name, const QString &pwd) {
        frmLogin dialog;
        dialog.cmbUserID->setEditText(name);
        dialog.txtPwd->setText(pwd);
        dialog.cmdOK->click();
        return dialog.Modal;
    };
    const auto activeLogins = [this] {
        return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Action = 'Login' AND Resultion = '1'")).toInt();
    };

    // Tom's password is right, so the refusal can only come from the lock. The message differs
    // from the one for a wrong password, and no active login may be recorded.
    EXPECT_EQ(login(QStringLiteral("Tom"), QStringLiteral("Secret")), 0);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("帐套已经锁定，只有具有【系统锁定】权限的用户才能进入帐套！\r请由具有该权限的用户登录后，在【系统锁定】中解锁。"));
    EXPECT_EQ(dialogs.shown().last().icon, ui::vbExclamation);
    EXPECT_EQ(activeLogins(), 0);

    EXPECT_EQ(login(QStringLiteral("Admin"), QStringLiteral("Adm1n")), 1);
    EXPECT_EQ(activeLogins(), 1);

    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Pub_ParmSet SET Value = '0' WHERE Code = 'SysLock'")));
    // The earlier refusal is still in the record, so the count is compared: after unlocking, Tom
    // gets in without a further message.
    const int shown = int(dialogs.shown().size());
    EXPECT_EQ(login(QStringLiteral("Tom"), QStringLiteral("Secret")), 1);
    EXPECT_EQ(int(dialogs.shown().size()), shown);
}

// The two ways out differ for the caller: the Cancel button sets Modal to 2, while closing the
// window leaves it at 0. Neither may write a log row.
TEST_P(LoginDialog, CancelAndCloseDoNotLogIn)
{
    frmLogin cancelled;
    cancelled.txtPwd->setText(QStringLiteral("Secret"));
    cancelled.cmdCancel->click();
    EXPECT_EQ(cancelled.Modal, 2);
    frmLogin closed;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.Modal, 0);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log")).toInt(), 0);
}

TEST_P(LoginDialog, AdminWithoutPasswordMustChooseOneFirst)
{
    ASSERT_EQ(adminPwd(), QString());
    bool emptyRefused = false;
    // This has to be arranged before the click on OK. That click opens dlgPwd as a modal dialog
    // and does not return until it is closed, so the steps in here run in the middle of it.
    WhenModal<dlgPwd>([&](dlgPwd *change) {
        // There is no old password to ask for, so its box is disabled and the check of it is left
        // out.
        EXPECT_FALSE(change->txtPwdOld->isEnabled());
        change->cmdOK->click(); // both boxes empty
        // Noted in a variable and checked after the login. It starts as false, so the test also
        // fails if the password dialog never opens. The refusal must leave that dialog on the
        // screen for the second attempt.
        emptyRefused = dialogs.lastMessage() == QStringLiteral("新密码不能为空！") && change->isVisible();
        change->txtPwdNew->setText(QStringLiteral("Adm1n"));
        change->txtPwdCheck->setText(QStringLiteral("Adm1n"));
        change->cmdOK->click();
    });
    // The login dialog is never shown in this test, so isVisible() would be false for its children
    // in any case. isHidden() tells whether the note itself was hidden.
    frmLogin login;
    // The hint of the first login shows while Admin's password is empty, and never after.
    EXPECT_FALSE(login.lblNote->isHidden());
    login.cmbUserID->setEditText(QStringLiteral("Admin"));
    login.chkIsSave->setChecked(true);
    login.txtPwd->clear();
    login.cmdOK->click();

    EXPECT_TRUE(emptyRefused);
    EXPECT_EQ(login.Modal, 1);
    EXPECT_EQ(login.mstrUserName, QStringLiteral("Admin"));
    // The caller gets the password just chosen, not the empty text typed in the login box; with
    // the old text it could not pass a later check.
    EXPECT_EQ(login.mstrUserPwd, QStringLiteral("Adm1n"));
    EXPECT_EQ(login.mlngLoginID, QStringLiteral("1"));
    EXPECT_TRUE(adminPwd().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PasswordHash::Verify(adminPwd(), QStringLiteral("Adm1n")));
    // The remembered password is the new one.
    EXPECT_EQ(remembered(QStringLiteral("Admin")), QStringLiteral("Adm1n"));

    // From now on the empty password is wrong.
    frmLogin again;
    EXPECT_TRUE(again.lblNote->isHidden());
    // The same input that led to the password dialog a moment ago is now an ordinary wrong
    // password. No second dlgPwd may open, since nothing is arranged to close it.
    again.cmbUserID->setEditText(QStringLiteral("Admin"));
    again.txtPwd->clear();
    again.cmdOK->click();
    EXPECT_EQ(again.Modal, 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户Admin不存在或者密码错误，输入错误，请重新输入"));
}

// Giving up the choice of a password leaves everything as it was: the stored password stays empty,
// so the next attempt is asked again, and no login is recorded.
TEST_P(LoginDialog, CancellingTheFirstPasswordRefusesTheLogin)
{
    WhenModal<dlgPwd>([](dlgPwd *change) { change->cmdCancel->click(); });
    frmLogin login;
    login.cmbUserID->setEditText(QStringLiteral("Admin"));
    login.txtPwd->clear();
    login.cmdOK->click();
    EXPECT_EQ(login.Modal, 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有设置新密码，不能登录！"));
    EXPECT_EQ(adminPwd(), QString());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log")).toInt(), 0);
}

TEST_P(LoginDialog, RememberedPasswordLivesInTheKeyringOnly)
{
    const QString configIni = home.filePath(QStringLiteral("Config.ini"));
    mdlReg::SetIniFile(configIni); // as after the start-up
    // A scrambled password an earlier version left in the settings store.
    mdlReg::SetKeyValue(mdlReg::RegRoot::CurrentUser, frmLogin::PasswordKeyPath(), QStringLiteral("clerkUserPwdTom"),
                        mdlString::EnCodePwd(QStringLiteral("Old")), true);
    // This second leftover belongs to a user who does not log in here. It must vanish as well,
    // which shows that the clean-up is not limited to the name being used.
    mdlReg::SetKeyValue(mdlReg::RegRoot::CurrentUser, frmLogin::PasswordKeyPath(), QStringLiteral("clerkUserPwdO'Neil"),
                        mdlString::EnCodePwd(QStringLiteral("it's me")), true);
    {
        // The block destroys the dialog before the files are read and before the next one is
        // opened, so what follows sees stored state only.
        frmLogin login;
        EXPECT_TRUE(login.chkIsSave->isEnabled());
        // Typed as "tom", yet the entry is looked up below as "Tom": the key is built from the
        // stored spelling, so the ways of typing one name share one entry.
        login.cmbUserID->setEditText(QStringLiteral("tom"));
        EXPECT_EQ(login.txtPwd->text(), QString()); // the scrambled one is not read
        login.txtPwd->setText(QStringLiteral("Secret"));
        login.chkIsSave->setChecked(true);
        login.cmdOK->click();
        ASSERT_EQ(login.Modal, 1);
    }
    // Kept under the set and the stored name, and in no settings file.
    ASSERT_EQ(keyring->Entries().size(), 1);
    // SQLite sets are told apart by their file, sets on a server by the database name; that part
    // of the key keeps equal user names in different sets apart.
    EXPECT_TRUE(keyring->Entries().firstKey().contains(db().DBType == DbTool::SQLite ? db().Source : db().DatabaseName));
    EXPECT_EQ(remembered(QStringLiteral("Tom")), QStringLiteral("Secret"));
    // Both places that settings go to are searched. Opening must succeed, because a missing file
    // would otherwise pass the checks without having been looked at.
    for (const QString &path : {configIni, UserStore::Path()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains(QStringLiteral("UserPwd"), Qt::CaseInsensitive)) << path.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Secret"))) << path.toStdString();
        EXPECT_FALSE(text.contains(mdlString::EnCodePwd(QStringLiteral("it's me")))) << path.toStdString();
    }
    QFile config(configIni);
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    // Only the password is kept out of the settings. The last user name still belongs in
    // Config.ini, and the next opening starts with it.
    EXPECT_TRUE(QString::fromUtf8(config.readAll()).contains(QStringLiteral("clerkUserName=Tom")));

    // The next opening shows the last name with its password; without "记住密码" it is forgotten.
    {
        frmLogin next;
        EXPECT_EQ(next.cmbUserID->currentText(), QStringLiteral("Tom"));
        EXPECT_TRUE(next.chkIsSave->isChecked());
        EXPECT_EQ(next.txtPwd->text(), QStringLiteral("Secret"));
        // The filled-in password is still good for this login. Logging in with the box unticked is
        // what removes the entry, and the unticked state is kept for the following opening.
        next.chkIsSave->setChecked(false);
        next.cmdOK->click();
        ASSERT_EQ(next.Modal, 1);
    }
    EXPECT_TRUE(keyring->Entries().isEmpty());
    frmLogin last;
    EXPECT_FALSE(last.chkIsSave->isChecked());
    EXPECT_EQ(last.txtPwd->text(), QString());
}

TEST_P(LoginDialog, PasswordRememberedForAnotherSetIsNotOffered)
{
    // The same user name in another account set, remembered with its own password.
    const QString otherSet = frmLogin::KeyringKey(QStringLiteral("Tom")).replace(
        db().DBType == DbTool::SQLite ? db().Source : db().DatabaseName, QStringLiteral("other"));
    // If the replacement had found nothing, both keys would be the same and the test would be
    // filling in this very set's password.
    ASSERT_NE(otherSet, frmLogin::KeyringKey(QStringLiteral("Tom")));
    keyring->Write(otherSet, QStringLiteral("Elsewhere"));
    // Makes the dialog open with Tom, so the empty password box is due to the key of the other set
    // and not to a missing name.
    mdlReg::SaveRegSetting(QStringLiteral("clerkUserName"), QStringLiteral("Tom"));
    frmLogin login;
    EXPECT_TRUE(login.chkIsSave->isChecked());
    EXPECT_EQ(login.cmbUserID->currentText(), QStringLiteral("Tom"));
    EXPECT_EQ(login.txtPwd->text(), QString());
}

TEST_P(LoginDialog, WithoutAKeyringNothingIsRemembered)
{
    // The text given here is the reason why no keyring can be had. The dialog must show it as the
    // tooltip of the disabled box, so the user learns why nothing can be remembered.
    keyring = &testkit::MemoryKeyring::Install(QStringLiteral("没有可用的桌面密钥环"));
    {
        frmLogin login;
        EXPECT_FALSE(login.chkIsSave->isEnabled());
        EXPECT_FALSE(login.chkIsSave->isChecked());
        EXPECT_EQ(login.chkIsSave->toolTip(), QStringLiteral("没有可用的桌面密钥环"));
        login.cmbUserID->setEditText(QStringLiteral("Tom"));
        login.txtPwd->setText(QStringLiteral("Secret"));
        // A missing keyring costs only the remembering; the login itself must still succeed.
        login.cmdOK->click();
        ASSERT_EQ(login.Modal, 1);
    }
    QFile store(UserStore::Path());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(store.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("UserPwd"), Qt::CaseInsensitive));
    // The user's choice is kept for when a keyring is there again.
    EXPECT_FALSE(text.contains(QStringLiteral("clerkIsSave"), Qt::CaseInsensitive));
}

// A keyring that answers but does not take the password: the login goes on and says so.
TEST_P(LoginDialog, AKeyringThatRefusesThePasswordIsSaid)
{
    // Only Write is replaced. The rest behaves like a working keyring, so the box can be ticked
    // and the failure shows up no earlier than the attempt to store.
    struct Refusing : testkit::MemoryKeyring
    {
        bool Write(const QString &, const QString &) override { return false; }
    };
    // The keyring holder takes ownership of this one. The fixture's `keyring` does not point at it
    // and must not be used until it is assigned again at the end.
    Keyring::SetInstance(std::make_unique<Refusing>());
    // The same login runs twice. Unticked, nothing is to be stored and no message may appear;
    // ticked, the refusal is reported but the login still counts.
    for (const bool save : {false, true}) {
        frmLogin login;
        login.cmbUserID->setEditText(QStringLiteral("Tom"));
        login.txtPwd->setText(QStringLiteral("Secret"));
        login.chkIsSave->setChecked(save);
        const qsizetype before = dialogs.messages().size();
        login.cmdOK->click();
        ASSERT_EQ(login.Modal, 1) << save;
        if (save)
            EXPECT_EQ(dialogs.lastMessage(),
                      QStringLiteral("密码没有记住：桌面密钥环没有接受它（可能已锁定）。下次登录请重新输入密码。"));
        else
            EXPECT_EQ(dialogs.messages().size(), before);
    }
    // Puts a working keyring back in place of the refusing one and gives the fixture a pointer it
    // can use again.
    keyring = &testkit::MemoryKeyring::Install();
}

TEST_P(LoginDialog, UserListComesFromTheAccountSetOrTheRememberedNames)
{
    // The stored choice of "从帐套中读用户名" decides where the list comes from.
    {
        // With nothing stored yet, the list comes from the set and the name shown is Admin. The
        // button for clearing remembered names is hidden, since it has no meaning for this list.
        frmLogin fromSet;
        EXPECT_TRUE(fromSet.chkLoadDB->isChecked());
        EXPECT_TRUE(fromSet.cmdClear->isHidden());
        EXPECT_GE(fromSet.cmbUserID->findText(QStringLiteral("O'Neil")), 0);
        // Each user's ID travels with the list entry as item data: Tom's is 10.
        EXPECT_EQ(fromSet.cmbUserID->itemData(fromSet.cmbUserID->findText(QStringLiteral("Tom"))).toInt(), 10);
        // Users only: the group the administrator belongs to is no account to log in with.
        EXPECT_GE(fromSet.cmbUserID->findText(QStringLiteral("Admin")), 0);
        EXPECT_LT(fromSet.cmbUserID->findText(QStringLiteral("管理员组")), 0);
        EXPECT_EQ(fromSet.cmbUserID->currentText(), QStringLiteral("Admin"));
        fromSet.chkLoadDB->click(); // unticked: the remembered names, none yet
        EXPECT_EQ(fromSet.cmbUserID->count(), 0);
        // Emptying the list must not take away the name in the edit box; the two are separate in
        // an editable combo box.
        EXPECT_EQ(fromSet.cmbUserID->currentText(), QStringLiteral("Admin"));
        // Leaving by Cancel does not undo the unticking: the next dialog opens with the box still
        // unticked.
        fromSet.cmdCancel->click();
    }
    {
        frmLogin typed;
        EXPECT_FALSE(typed.chkLoadDB->isChecked());
        EXPECT_FALSE(typed.cmdClear->isHidden());
        typed.cmbUserID->setEditText(QStringLiteral("Tom"));
        typed.txtPwd->setText(QStringLiteral("Secret"));
        // A successful login puts the name on the remembered list, which is where the single entry
        // of the next dialog comes from.
        typed.cmdOK->click();
        ASSERT_EQ(typed.Modal, 1);
    }
    {
        frmLogin remembered;
        ASSERT_EQ(remembered.cmbUserID->count(), 1);
        EXPECT_EQ(remembered.cmbUserID->itemText(0), QStringLiteral("Tom"));
        remembered.chkLoadDB->click(); // ticked: the users, not the groups, after what is there
        EXPECT_EQ(remembered.cmbUserID->itemText(0), QStringLiteral("Tom"));
        // Strictly greater than 0, because index 0 must still be the remembered Tom; the names
        // from the set are added behind it.
        EXPECT_GT(remembered.cmbUserID->findText(QStringLiteral("O'Neil")), 0);
        EXPECT_LT(remembered.cmbUserID->findText(QStringLiteral("系统管理员")), 0);
        remembered.chkLoadDB->click();
        EXPECT_EQ(remembered.cmbUserID->count(), 1);
        remembered.cmdClear->click();
        EXPECT_EQ(remembered.cmbUserID->count(), 1); // shown until the next opening
        remembered.cmdCancel->click();
    }
    frmLogin cleared;
    EXPECT_FALSE(cleared.chkLoadDB->isChecked());
    EXPECT_EQ(cleared.cmbUserID->count(), 0);
}

TEST_P(LoginDialog, ChoosingANameFillsItsRememberedPassword)
{
    // The order matters: Tom logs in last, so the next dialog opens with Tom and his password.
    for (const auto &[name, pwd] : {std::pair{"O'Neil", "it's me"}, std::pair{"Tom", "Secret"}}) {
        frmLogin login;
        login.cmbUserID->setEditText(QString::fromUtf8(name));
        login.txtPwd->setText(QString::fromUtf8(pwd));
        login.chkIsSave->setChecked(true);
        login.cmdOK->click();
        ASSERT_EQ(login.Modal, 1) << name;
    }
    frmLogin login;
    EXPECT_EQ(login.txtPwd->text(), QStringLiteral("Secret"));
    struct Case {
        QString name, pwd;
    };
    // Admin stands between the two on purpose. No password is remembered for that name, so the box
    // must be emptied; keeping O'Neil's would offer one user's password for another.
    for (const Case &c : {Case{QStringLiteral("O'Neil"), QStringLiteral("it's me")}, Case{QStringLiteral("Admin"), QString()},
                          Case{QStringLiteral("Tom"), QStringLiteral("Secret")}}) {
        const int index = login.cmbUserID->findText(c.name);
        ASSERT_GE(index, 0);
        login.cmbUserID->setCurrentIndex(index);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test sends it itself.
        emit login.cmbUserID->activated(index);
        EXPECT_EQ(login.txtPwd->text(), c.pwd) << c.name.toStdString();
    }
    // Without "记住密码" a choice leaves the box alone.
    login.chkIsSave->setChecked(false);
    const int admin = login.cmbUserID->findText(QStringLiteral("Admin"));
    // With the box ticked this choice would have emptied the password, as Admin's case above did.
    // Unticked, Tom's "Secret" must stay.
    emit login.cmbUserID->activated(admin);
    EXPECT_EQ(login.txtPwd->text(), QStringLiteral("Secret"));
}

// Runs the tests of this fixture on the engines; without an instantiation the TEST_P bodies would
// not be run at all.
INSTANTIATE_ENGINES(LoginDialog);

} // namespace
