#pragma once
// Adds one Sys_Users row of the open account set (gDbData): a user, or a top-level group, which
// is the same kind of row, under the parent given to Init. The permissions window opens it and
// reads back the new row's id and name. The password is stored as a salted hash and may not be
// empty. A user put under a group takes the group's rights (see mdlPerm::TakeGroupRights).

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class dlgAddUser : public QDialog
{
    Q_OBJECT
public:
    explicit dlgAddUser(QWidget *parent = nullptr);

    // The parent row of the new row (0 for a top-level group); kept until the next call.
    void Init(int lParentID);
    // The department (Sys_UGroup row) the new user belongs to; 0 none.
    int mlngGroupID = 0;

    // 1 added, 2 cancelled.
    int ModalResult = 0;
    // The stored (trimmed) name and the new row's id.
    QString mstrUserName;
    int mlngUserID = 0;
    // Read by an older user list; never assigned.
    int mlngGrade = 0;

    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPwdNew = nullptr;
    QLineEdit *txtPwdCheck = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();

    int mlngParentID = 0;
    QString mstrTable;
};
