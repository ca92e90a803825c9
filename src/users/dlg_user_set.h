#pragma once
// The simple user list of an account set: one row per user (not the groups) with his name and
// level, and buttons to add a user (dlgAddUser), delete one and change a password (dlgPwd).
// Passwords set here are salted hashes like everywhere else. The built-in administrator "Admin"
// and the signed-in user cannot be deleted. The window deletes itself when it closes, so every
// opening starts from Init on the connection of that moment.

#include <QDialog>
#include <QString>

class DbTool;
class FlexGrid;
class QPushButton;

class dlgUserSet : public QDialog
{
    Q_OBJECT
public:
    explicit dlgUserSet(QWidget *parent = nullptr);

    // The account set whose users are listed; then show the window.
    void Init(DbTool &connection);

    DbTool *gDbAdo = nullptr;

    FlexGrid *grdUser = nullptr;
    QPushButton *cmdAddUser = nullptr;
    QPushButton *cmdDelUser = nullptr;
    QPushButton *cmdEditPwd = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void cmdAddUser_Click();
    void cmdDelUser_Click();
    void cmdEditPwd_Click();
    void cmdCancel_Click();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    // The selected data row; -1 without an account set, or after showing `missing` when no data
    // row is selected.
    int SelectedRow(const QString &missing) const;
    // Appends the grid row of a user.
    void AddUserRow(int id, const QString &name, const QString &grade);
    // The group a new user joins: the signed-in user's group (or his own row when he is a
    // top-level row himself).
    int NewUserParent() const;
};
