#pragma once
// The database connection dialog: the server, the server user and password and the name of the
// account-set manager database (项目库). It tests a connection with the typed values and stores
// them in section "DBSet" of "SysInfo.ini", the password scrambled and the file readable by its
// owner only.

#include <QDialog>
#include <QString>

class DbTool;
class QLineEdit;
class QPushButton;

class frmLoginDB : public QDialog
{
    Q_OBJECT
public:
    explicit frmLoginDB(QWidget *parent = nullptr);

    // The four texts from a connection: server = Source, user, password, database name.
    void Init(const DbTool &db);
    void InitEx(const QString &strServer, const QString &strUser, const QString &strPwd, const QString &strDBName);

    // 1 after OK, 2 after Cancel, 0 when closed otherwise.
    int Modal = 0;

    QLineEdit *txtServer = nullptr;
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPwd = nullptr;
    QLineEdit *txtDBName = nullptr;
    QPushButton *cmdTest = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

    // Writes the trimmed boxes into "DBSet" and reads the section back into the connection globals.
    void SaveDBSetting();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdTest_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    bool mLoaded = false;
};
