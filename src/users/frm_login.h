#pragma once
// The login dialog: asks for a user name and a password once an account set is connected
// (gDbData) and checks them against Sys_Users. Shown modally by every road that opens or re-opens
// an account set; the caller reads Modal and, when it is 1, the three results.
//
// Per Windows user (gstrWinUserName, W below) it remembers in the settings store W + "chkLoadDB",
// W + "UserName" and W + "IsSave". A remembered password ("记住密码") is kept in the desktop
// keyring only, under a key that names the Windows user, the account set and the user, so it is
// offered only for the same user of the same set. Where no keyring answers, the box is disabled
// with a tooltip saying why and nothing is remembered. Scrambled passwords that earlier versions
// kept in the settings store (W + "UserPwd" + name) are removed at the first login.
//
// Names are found as UserNames::FindUser finds them (letter case alone does not matter); after
// the login the user is known by his stored name. An unknown name and a wrong password give the
// same message.
//
// A user whose stored password is empty (the built-in "Admin" of a new account set) must choose a
// non-empty password in the password dialog before the login succeeds.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    // ---- results, readable after the dialog has closed ----
    // 1 after a successful OK, 2 after Cancel; 0 when it was closed by its close box.
    int Modal = 0;
    // Sys_Users.ID of the user who logged in, as decimal text.
    QString mlngLoginID;
    // The user name as stored in Sys_Users.
    QString mstrUserName;
    // The password the user logged in with (for a first login without password, the new one).
    QString mstrUserPwd;

    // ---- controls ----
    QLabel *imgBanner = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *lblUser = nullptr;
    QComboBox *cmbUserID = nullptr;
    QPushButton *cmdClear = nullptr;
    QLabel *lblPwd = nullptr;
    QLineEdit *txtPwd = nullptr;
    QCheckBox *chkIsSave = nullptr;
    QCheckBox *chkLoadDB = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The key path in the per-user store under which remembered passwords are kept.
    static QString PasswordKeyPath();
    // The keyring key of a user's remembered password in the open account set.
    static QString KeyringKey(const QString &userName);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClear_Click();
    void chkLoadDB_Click();
    // Choosing an entry of the user list.
    void cmbUserID_Click(int index);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    // The value name W + name of this Windows user's settings.
    static QString ValueName(const QString &name);
    // The remembered password of a user name; "" when none.
    static QString RememberedPwd(const QString &userName);
    // Keeps the password in the keyring, or forgets it when it is empty. False when a password
    // was to be kept and the keyring did not take it.
    static bool RememberPwd(const QString &userName, const QString &password);
    static void ForgetScrambledPasswords();
    // Adds the names of the rows of the statement to the user list, each with its ID.
    void AddUsers(const QString &sql);
    // Asks a user without password for a new one; false when he cancelled, otherwise the new
    // password is in newPassword.
    bool ForcePasswordChange(const QString &userName, QString *newPassword);
    // The run's login record in Sys_Log, marked active.
    static void WriteLoginRecord(const QString &userName);

    bool mblnLoaded = false;
};
