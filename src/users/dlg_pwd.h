#pragma once
// Changes the password of one user of the open account set. The main window opens it for the
// signed-in user (permission type 0: the old password must be typed); the permissions window for
// any user (type 1: not asked, with a note saying why); the login for a user who has no password
// yet (type 2: not asked). A new password is never empty; it is stored as a salted hash.

#include <QDialog>
#include <QString>

class DbTool;
class QLabel;
class QLineEdit;
class QPushButton;

class dlgPwd : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPwd(QWidget *parent = nullptr);

    // Prepares the dialog for `strUsrName` on `connection`; then show it modally.
    void Init(DbTool &connection, const QString &strUsrName, int lPermType);

    DbTool *mDbAdo = nullptr;
    QString mstrUserName;
    // The stored password text, then the new hash.
    QString mstrPwd;
    // 0: the old password must be typed; any other value: not asked; 1 also shows lblNote2.
    int mlngPermType = 0;
    // 1 after a change.
    int ModalResult = 0;
    // The new password after a change (the login goes on with it).
    QString mstrNewPwd;

    QLabel *lblNote = nullptr;
    QLabel *lblNote2 = nullptr;
    QLineEdit *txtPwdOld = nullptr;
    QLineEdit *txtPwdNew = nullptr;
    QLineEdit *txtPwdCheck = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
};
