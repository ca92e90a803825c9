#pragma once
// The backup-and-restore window ("备份恢复") on the open account set: a backup copies its
// database into a file of the chosen folder (an SQLite copy taken while the set stays open, or a
// pg_dump archive of the server set); a restore checks the chosen file and puts it in the set's
// place, after which the program ends so the restored data is read afresh.

#include "admin/admin_window.h"
#include "shell/backup_target.h"

#include <functional>

class DbTool;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class dlgBackRestore : public AdminWindow, public BackupTarget
{
    Q_OBJECT
public:
    explicit dlgBackRestore(QWidget *parent = nullptr);

    // `db` is kept, not copied; operation 0 backup, any other value restore.
    void Init(DbTool *db, int operation) override;
    bool Form_Load() override;
    void Form_Unload() override;
    void LoadDBList();

    // How the program ends after a successful restore: by default the event loop is left at
    // once, without the closing question. Tests put their own in; an empty one restores it.
    static void SetProgramEnd(std::function<void()> end);

    QButtonGroup *optDbType = nullptr;
    QComboBox *cmbDB = nullptr;
    QLineEdit *txtFileName = nullptr;
    QToolButton *cmbBrow = nullptr;
    // The note that a server set is backed up and restored on the server; shown for those only.
    QLabel *lblNote = nullptr;
    QLabel *lblFilePath = nullptr;
    QComboBox *cmbFilePath = nullptr;
    QToolButton *cmbBrowFilePath = nullptr;
    QPushButton *cmdBrowFolder = nullptr;
    QPushButton *cmdBackup = nullptr;
    QPushButton *cmdRestore = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void cmbDB_Click();
    void cmbBrow_Click();
    void cmbBrowFilePath_Click();
    void cmdBrowFolder_Click();
    void cmdBackup_Click();
    void cmdRestore_Click();
    void cmdClose_Click();

private:
    // Shows the controls of the mode: backup or restore.
    void showMode();
    void endProgram();

    DbTool *dbAdo = nullptr;
    int lOperType = 0;
};
