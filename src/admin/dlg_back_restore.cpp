/*
 * Backs up or restores the database behind one DbTool connection, in a window whose lOperType
 * decides which of the two it offers. Init hands over connection and mode, Form_Load brings back
 * the remembered folders, and showMode and LoadDBList fit the controls to both. Choosing a
 * database runs cmbDB_Click, which proposes a backup file name or clears the field for a restore.
 * The backup and restore handlers then work from what the controls hold, and a successful restore
 * ends the program through endProgram.
 */
#include "admin/dlg_back_restore.h"

#include "window_kit/form_parts.h"

#include "core/backup_restore.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "window_kit/form_pos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One function shared by all instances of the window. It stays empty until SetProgramEnd is
// called, and endProgram tests for that.
std::function<void()> &programEnd()
{
    static std::function<void()> end;
    return end;
}

// Fourteen digits from year down to second, so the names sort by time and two backups made in
// different seconds do not collide.
QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QToolButton *browseButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace

dlgBackRestore::dlgBackRestore(QWidget *parent)
    : AdminWindow(parent, QStringLiteral("dlgBackRestore"), QStringLiteral("备份恢复"))
{

    lblNote = BlueNote(QStringLiteral("注意：网络版只能在安装SQL的服务器上执行备份恢复操作"), this);

    auto *kind = new QGroupBox(QStringLiteral("数据库类别："), this);
    auto *kindLayout = new QHBoxLayout(kind);
    optDbType = new QButtonGroup(this);
    const QStringList kinds{QStringLiteral("&1.SQLite"), QStringLiteral("&2.PostgreSQL")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto *button = new QRadioButton(kinds[i], kind);
        button->setObjectName(QStringLiteral("optDbType%1").arg(i));
        // They show the kind of the connection; clicking them changes nothing.
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setFocusPolicy(Qt::NoFocus);
        // The id is the position in the list, 0 for SQLite and 1 for PostgreSQL; showMode picks
        // the button by that id.
        optDbType->addButton(button, i);
        kindLayout->addWidget(button);
    }
    kindLayout->addStretch();

    cmbDB = new QComboBox(this);
    cmbDB->setObjectName(QStringLiteral("cmbDB"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    cmbBrow = browseButton(QStringLiteral("cmbBrow"), this);
    lblFilePath = new QLabel(QStringLiteral("文件夹："), this);
    cmbFilePath = new QComboBox(this);
    cmbFilePath->setObjectName(QStringLiteral("cmbFilePath"));
    cmbBrowFilePath = browseButton(QStringLiteral("cmbBrowFilePath"), this);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("数据库："), this), 0, 0);
    fields->addWidget(cmbDB, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("备份库："), this), 1, 0);
    fields->addWidget(txtFileName, 1, 1);
    fields->addWidget(cmbBrow, 1, 2);
    fields->addWidget(lblFilePath, 2, 0);
    fields->addWidget(cmbFilePath, 2, 1);
    fields->addWidget(cmbBrowFilePath, 2, 2);
    fields->setColumnStretch(1, 1);

    QHBoxLayout *buttons = RightButtonRow(this, {{&cmdBackup, "cmdBackup", QStringLiteral("备份(&B)")},
                                                 {&cmdRestore, "cmdRestore", QStringLiteral("恢复(&R)")},
                                                 {&cmdClose, "cmdClose", QStringLiteral("关闭(&C)")}});
    cmdBrowFolder = new QPushButton(QStringLiteral("打开"), this);
    cmdBrowFolder->setObjectName(QStringLiteral("cmdBrowFolder"));
    // Position 0 puts the folder button ahead of everything already in the row.
    buttons->insertWidget(0, cmdBrowFolder);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addWidget(kind);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(520, 230);

    connect(cmbDB, &QComboBox::currentIndexChanged, this, &dlgBackRestore::cmbDB_Click);
    connect(cmbBrow, &QToolButton::clicked, this, &dlgBackRestore::cmbBrow_Click);
    connect(cmbBrowFilePath, &QToolButton::clicked, this, &dlgBackRestore::cmbBrowFilePath_Click);
    connect(cmdBrowFolder, &QPushButton::clicked, this, &dlgBackRestore::cmdBrowFolder_Click);
    connect(cmdBackup, &QPushButton::clicked, this, &dlgBackRestore::cmdBackup_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &dlgBackRestore::cmdRestore_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgBackRestore::cmdClose_Click);
}

void dlgBackRestore::SetProgramEnd(std::function<void()> end)
{
    programEnd() = std::move(end);
}

// The connection is kept as a plain pointer and not owned, so it must outlive its use here. For a
// window not yet loaded the values simply wait for Form_Load.
void dlgBackRestore::Init(DbTool *db, int operation)
{
    dbAdo = db;
    lOperType = operation;
    // The window that is open already serves the new command at once.
    if (IsLoaded()) {
        showMode();
        LoadDBList();
    }
}

bool dlgBackRestore::Form_Load()
{
    mdlReg::LoadFormPos(this);
    mdlReg::LoadComboList(this, cmbFilePath);
    if (cmbFilePath->count() > 0) {
        // The remembered index may be beyond the list: 7 with three entries becomes 2. A
        // remembered -1 selects nothing, which leaves the text empty and leads to the default
        // folder below.
        const int index = mdlReg::GetRegSetting(QStringLiteral("BackFilePathIndex"), 0).toInt();
        cmbFilePath->setCurrentIndex(std::min(index, cmbFilePath->count() - 1));
    }
    // Covers both an empty list and one with nothing selected, so the backup starts out with a
    // folder.
    if (cmbFilePath->currentText().isEmpty()) {
        mdlMachine::AddToComboBoxList(cmbFilePath, gstrDftPathBackup);
        cmbFilePath->setCurrentIndex(0);
    }
    showMode();
    LoadDBList();
    return true;
}

void dlgBackRestore::showMode()
{
    if (dbAdo) {
        if (QAbstractButton *button = optDbType->button(dbAdo->DBType == DbTool::SQLite ? 0 : 1))
            button->setChecked(true);
    }
    // The note concerns server sets only: a file set is backed up and restored on any machine.
    lblNote->setVisible(dbAdo && dbAdo->DBType != DbTool::SQLite);
    // 0 means backup and any other value restore. A restore needs no target folder, so that row
    // gives way to the button that picks the backup file.
    const bool restore = lOperType != 0;
    cmdRestore->setVisible(restore);
    cmdBackup->setVisible(!restore);
    lblFilePath->setVisible(!restore);
    cmbFilePath->setVisible(!restore);
    cmbBrowFilePath->setVisible(!restore);
    cmbBrow->setVisible(restore);
}

void dlgBackRestore::LoadDBList()
{
    // Clearing and filling the box would emit currentIndexChanged and run cmbDB_Click for entries
    // nobody chose. The signal stays blocked to the end of the method, which is why cmbDB_Click is
    // called by hand there.
    const QSignalBlocker block(cmbDB);
    cmbDB->clear();
    if (!dbAdo)
        return;
    if (dbAdo->DBType == DbTool::SQLite) {
        cmbDB->addItem(dbAdo->Source);
    } else {
        // The server's catalogue stands where the connection used to read "master".
        const auto server = DbTool::SameServer(*dbAdo, QStringLiteral("postgres"));
        // Reads the catalogue over a second connection, so the working one stays on its own
        // database. If it cannot be opened, the list stays empty and nothing is selected.
        if (server->Open()) {
            if (auto rs = server->OpenRecordset(QStringLiteral(
                    "SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY datname"))) {
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                    cmbDB->addItem(rs->Text(QStringLiteral("datname")));
            }
        }
    }
    // Adding to an empty box selects its first entry by itself. Undoing that makes sure a database
    // is selected only when it is the connection's own.
    cmbDB->setCurrentIndex(-1);
    for (int i = 0; i < cmbDB->count(); ++i) {
        if (cmbDB->itemText(i) == (dbAdo->DBType == DbTool::SQLite ? dbAdo->Source : dbAdo->DatabaseName))
            cmbDB->setCurrentIndex(i);
    }
    if (cmbDB->currentIndex() >= 0)
        cmbDB_Click();
}

void dlgBackRestore::cmbDB_Click()
{
    // A backup file picked for one database must not carry over to another, so the field is
    // emptied on each change and the file has to be chosen again.
    if (lOperType != 0) {
        txtFileName->clear();
        return;
    }
    const QString entry = cmbDB->currentText();
    // For "/data/main.db" the last separator is at 5, so the name starts at 6 and gives "main.db",
    // followed by the time digits and ".bak". Without a separator both searches give -1, and the
    // whole entry is used.
    const QString name = entry.mid(std::max(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\'))) + 1);
    txtFileName->setText(name + stamp() + QStringLiteral(".bak"));
}

void dlgBackRestore::cmbBrow_Click()
{
    txtFileName->setText(mdlFile::ShowOpenDlg(QString(), QStringLiteral("bak")));
}

void dlgBackRestore::cmbBrowFilePath_Click()
{
    const QString folder = mdlFile::BrowseFolder(this, QStringLiteral("浏览其他文件夹："));
    if (folder.isEmpty())
        return;
    // The helper's return value is used as the index to select, so the folder just chosen becomes
    // the current one.
    cmbFilePath->setCurrentIndex(mdlMachine::AddToComboBoxList(cmbFilePath, folder));
}

void dlgBackRestore::cmdBrowFolder_Click()
{
    ui::ShellOpen(cmbFilePath->currentText());
}

void dlgBackRestore::cmdBackup_Click()
{
    if (!dbAdo)
        return;
    // Lives until the method returns, by whichever path, so the early returns need no cleanup of
    // their own.
    ui::WaitCursor wait;
    const QString target = mdlFile::AddPath(cmbFilePath->currentText(), txtFileName->text());
    QString name;
    if (dbAdo->DBType == DbTool::SQLite) {
        name = cmbDB->currentText();
        // For SQLite the list entry is the path of the database file itself, so it can be tested
        // directly.
        if (!QFileInfo::exists(name)) {
            ui::MsgBox(QStringLiteral("所选择的库不存在，请重新选择！"), ui::vbCritical, gstrAppTitle);
            return;
        }
    } else {
        // The connection's own database is backed up; the list only named the file.
        name = dbAdo->DatabaseName;
    }
    // The existing file is replaced only once the new backup is complete, so a failed backup
    // leaves it as it was.
    if (QFileInfo::exists(target)
        && ui::MsgBox(QStringLiteral("文件[") + target + QStringLiteral("] 已经存在，确实要覆盖吗？"),
                      ui::vbYesNo | ui::vbQuestion, gstrAppTitle)
               != ui::vbYes)
        return;
    // An empty text means success. For a server set the connection's own database is saved even if
    // another entry is selected in the list.
    const QString error = mdlSystem::DBBackupDatabase(target, dbAdo->DatabaseName, *dbAdo);
    if (!error.isEmpty()) {
        ui::MsgBox(QStringLiteral("数据库备份失败！"), ui::vbCritical, gstrAppTitle);
        return;
    }
    ui::MsgBox(QStringLiteral("数据库") + name + QStringLiteral("备份成功！"), ui::vbInformation, gstrAppTitle);
}

void dlgBackRestore::cmdRestore_Click()
{
    if (!dbAdo)
        return;
    ui::WaitCursor wait;
    const QString backup = txtFileName->text();
    // Tested apart from the existence check below, so the user learns that no file was chosen
    // rather than that one is missing.
    if (backup.isEmpty()) {
        ui::MsgBox(QStringLiteral("请选需要恢复的库！"), ui::vbExclamation, gstrAppTitle);
        return;
    }
    QString name;
    if (dbAdo->DBType == DbTool::SQLite) {
        if (!QFileInfo::exists(backup)) {
            ui::MsgBox(QStringLiteral("所选择的库不存在，请重新选择！"), ui::vbExclamation, gstrAppTitle);
            return;
        }
        name = cmbDB->currentText();
        // The backup is checked and copied beside the set first; on any failure the set's file
        // stays as it was.
        dbAdo->Close();
        // The connection has to be closed by now, because the file at Source is replaced
        // underneath it. The target is taken from the connection, while the list text only serves
        // the final message.
        const QString error = mdlSystem::DBRestoreFile(backup, dbAdo->Source);
        if (!error.isEmpty()) {
            mdlFile::WriteErrLog(this, QStringLiteral("cmdRestore_Click"), backup, VbErr::DbFailure, error);
            ui::MsgBox(error, ui::vbExclamation, gstrAppTitle);
            return;
        }
    } else {
        name = cmbDB->currentText();
        if (!QFileInfo::exists(backup)) {
            ui::MsgBox(QStringLiteral("文件【") + backup + QStringLiteral("】不存在，请重新选择！"), ui::vbExclamation,
                       gstrAppTitle);
            return;
        }
        // Unlike the backup, this works on the database selected in the list, which need not be
        // the connection's own. Keep that in mind before changing how the list is filled or
        // preselected.
        const QString error = mdlSystem::DBRestoreDatabase(*dbAdo, backup, name, true);
        if (!error.isEmpty()) {
            mdlFile::WriteErrLog(this, QStringLiteral("cmdRestore_Click"), backup, VbErr::DbFailure, error);
            ui::MsgBox(QStringLiteral("导入数据库失败 失败原因[") + error + QStringLiteral("]"), ui::vbExclamation,
                       gstrAppTitle);
            return;
        }
    }
    ui::MsgBox(QStringLiteral("数据库") + name + QStringLiteral("恢复成功！程序现在关闭，请重新启动系统使恢复的数据生效。"),
               ui::vbInformation, gstrAppTitle);
    // Reached only after a successful restore; each failure above returns first and leaves the
    // program running.
    endProgram();
}

// Without a registered function the application's event loop is left with exit code 0.
void dlgBackRestore::endProgram()
{
    // At once, without the closing question: the open set's connection is already gone.
    if (programEnd())
        programEnd()();
    else
        QCoreApplication::exit(0);
}

void dlgBackRestore::cmdClose_Click()
{
    close();
}

// The counterpart of Form_Load. The index has a meaning only together with the saved folder list,
// so both are stored in the same step; with nothing selected it is -1, which Form_Load copes with.
void dlgBackRestore::Form_Unload()
{
    mdlReg::SaveComboList(this, cmbFilePath);
    mdlReg::SaveRegSetting(QStringLiteral("BackFilePathIndex"), cmbFilePath->currentIndex());
    mdlReg::SaveFormPos(this);
}
