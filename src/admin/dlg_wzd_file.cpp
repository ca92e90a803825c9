/*
 * Lets the user pick an account set from the DBList table and open it, and also create, delete,
 * rename, import or mark one as default. Sets come in two kinds, chosen by glngDBType: 0 means one
 * SQLite file per set, anything else a PostgreSQL database per set. gDbMng holds the list and
 * gDbData the connection to a chosen set, which is reached through globals such as gstrDBSource
 * and gstrDBName, so these must be filled before connecting. Creating and importing build the
 * storage first and register it afterwards, undoing the storage if registration fails; deleting
 * removes the DBList row first and the storage last.
 */
#include "admin/dlg_wzd_file.h"

#include "fields/dlg_input_db.h"
#include "admin/frm_login_db.h"
#include "admin/set_login.h"
#include "admin/set_storage.h"
#include "core/account_sets.h"
#include "core/backup_restore.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/import_file_check.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/frm_main.h"
#include "shell/shell_services.h"
#include "users/users_globals.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Grid column keys, resolved through ColIndex. ChineseName, DBName and IsDft are also written out
// as field names in the SQL statements below, so renaming one means changing both places.
const QString kColChineseName = QStringLiteral("ChineseName");
const QString kColDBName = QStringLiteral("DBName");
const QString kColDBSource = QStringLiteral("DBSource");
const QString kColCreateTime = QStringLiteral("CreateTime");
const QString kColIsDft = QStringLiteral("IsDft");

// Parent for the connection, login and code dialogs opened from here, so they belong to the main
// window and not to this dialog.
QWidget *mainWindow()
{
    return frmMain::instance();
}

} // namespace

// BuildWindow has to come first because Form_Load fills the grid and looks up toolbar buttons.
// Form_Load can show a message box and run the whole creation flow, so on an empty list the user
// is already answering questions before the constructor returns.
dlgWzdFile::dlgWzdFile(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgWzdFile"));
    setWindowTitle(QStringLiteral("帐套选择"));
    setModal(true);
    BuildWindow();
    Form_Load();
}

// The destructor body runs before QWidget deletes its children, so the grid still exists when
// Form_Unload reads its column widths.
dlgWzdFile::~dlgWzdFile()
{
    Form_Unload();
}

void dlgWzdFile::BuildWindow()
{
    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    // Editing is switched on for the whole grid; grdPage_BeforeEdit then narrows it to the default
    // flag column.
    grdPage->SetEditable(flex::EditKeyboardMouse);
    grdPage->SetSelectionMode(flex::SelectionByRow);
    grdPage->SetExtendLastCol(true);
    connect(grdPage, &FlexGrid::DblClick, this, &dlgWzdFile::ProcOpenFile);
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton)
            ShowPopupMenu(0);
    });
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgWzdFile::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::AfterEdit, this, &dlgWzdFile::grdPage_AfterEdit);
    // Enter opens the selected set.
    connect(grdPage, &FlexGrid::KeyDown, this, [this](int &key, Qt::KeyboardModifiers) {
        // The key arrives by reference and is cleared before the set is opened, so code that reads
        // it afterwards no longer sees Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            ProcOpenFile();
        }
    });

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbrTop->setMovable(false);
    // The key identifies a button throughout: it becomes the object name, the action data that
    // Button searches and the text that tbrTop_ButtonClick compares. An entry without a tip is
    // left alone, and Qt then shows the caption as tool tip.
    struct ButtonDef {
        const char *key;
        QString caption;
        QString tip;
    };
    const ButtonDef buttons[] = {
        {"OK", QStringLiteral("确定"), {}},
        {"Cancel", QStringLiteral("取消"), {}},
        {"Add", QStringLiteral("增加"), {}},
        {"Delete", QStringLiteral("删除"), QStringLiteral("删除")},
        {"Import", QStringLiteral("导入"), {}},
        {"Set", QStringLiteral("设置"), QStringLiteral("设置连接PostgreSQL 项目库")},
    };
    for (const ButtonDef &b : buttons) {
        QAction *action = tbrTop->addAction(b.caption);
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(key);
        action->setData(key);
        if (!b.tip.isEmpty())
            action->setToolTip(b.tip);
        // The key is captured by value because the loop variable is gone by the time the button is
        // pressed.
        connect(action, &QAction::triggered, this, [this, key] { tbrTop_ButtonClick(key); });
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(grdPage, 1);
    layout->addWidget(tbrTop);
    setFixedSize(760, 380);
}

// A column missing from the grid layout yields an empty string instead of an invalid cell access,
// so callers cannot tell it from an empty cell. SetTextByKey treats a missing column the same way
// and writes nothing.
QString dlgWzdFile::TextByKey(int row, const QString &key) const
{
    const int col = grdPage->ColIndex(key);
    return col < 0 ? QString() : grdPage->TextMatrix(row, col);
}

void dlgWzdFile::SetTextByKey(int row, const QString &key, const QString &text)
{
    const int col = grdPage->ColIndex(key);
    if (col >= 0)
        grdPage->SetTextMatrix(row, col, text);
}

// Covers Enter when it reaches the dialog itself, while the grid's own KeyDown handler covers it
// inside the grid. Other keys go on to QDialog, which among other things closes the dialog on
// Escape.
void dlgWzdFile::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the selected set rather than pressing a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ProcOpenFile();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Matches the action data without regard to case and returns null when no button has the key, so
// callers must test the result.
QAction *dlgWzdFile::Button(const QString &key) const
{
    for (QAction *action : tbrTop->actions()) {
        if (action->data().toString().compare(key, Qt::CaseInsensitive) == 0)
            return action;
    }
    return nullptr;
}

void dlgWzdFile::Form_Load()
{
    try {
        // Centred on the screen unless a saved position says otherwise.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        mdlReg::LoadFormPos(this);
        // The layout row is optional. Without it mstrCaption stays as it was, the title set in the
        // constructor remains and InitGridByType is not called. With it, a ChineseName of 帐套 gives
        // the title 帐套选择. The grid type is kept because Form_Unload saves the column widths under
        // it.
        if (gDbSys && gDbSys->IsOpen()) {
            const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From GridList Where TblName = ?"),
                                                  {QStringLiteral("wzdFile")});
            if (rs && rs->RecordCount() > 0) {
                mstrCaption = rs->Text(QStringLiteral("ChineseName"));
                setWindowTitle(mstrCaption + QStringLiteral("选择"));
                mlngGridType = int(rs->Number(QStringLiteral("GridType")));
                mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, 0);
            }
        }
        LoadDbList();
        // Having only the fixed rows means the list is empty. On OK, operation 2 goes through the
        // same creation path as the Add button.
        if (grdPage->Rows() == grdPage->FixedRows()) {
            if (ui::MsgBox(QStringLiteral("系统检测到您还未创建帐套数据！单击确定将自动创建一个新的帐套！"),
                           ui::vbOKCancel | ui::vbQuestion)
                == ui::vbOK)
                ProcAddDelFile(2);
        }
        // The connection settings concern only the PostgreSQL server, so the button is hidden for
        // file sets.
        if (QAction *set = Button(QStringLiteral("Set")))
            set->setVisible(glngDBType != 0);
        mdlSystem::InitDlgIcons(tbrTop);
        mdlReg::LoadFormPos(this);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString(), e.Number, e.Text);
    }
}

// The flag makes a second call do nothing, so position and widths are saved once per dialog. The
// position is saved in any case, the widths only while gDbSys is open.
void dlgWzdFile::Form_Unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    mdlReg::SaveFormPos(this);
    if (gDbSys && gDbSys->IsOpen())
        mdlGridEx::SaveGridColWidth(*grdPage, mlngGridType);
}

// Drops the data rows before testing the connection, so without an open list database the grid
// ends up empty and the reason goes to the log. The delete code also calls this to bring back a
// row it has already taken out of the grid.
void dlgWzdFile::LoadDbList()
{
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbMng || !gDbMng->IsOpen()) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadDbList"), QString(), 0, QStringLiteral("没有连接帐套管理数据库"));
        return;
    }
    mdlGridEx::LoadGridBySQL(*grdPage, *gDbMng, QStringLiteral("Select * From DBList"));
}

void dlgWzdFile::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    // Exceptions are caught and logged here with the button key, because Qt does not support
    // letting one travel from a slot out through its event loop.
    try {
        if (k == QLatin1String("ok"))
            ProcOpenFile();
        else if (k == QLatin1String("refresh"))
            LoadDbList();
        else if (k == QLatin1String("add"))
            ProcAddDelFile(2);
        else if (k == QLatin1String("delete") || k == QLatin1String("del"))
            ProcAddDelFile(4);
        else if (k == QLatin1String("import"))
            ProcImportDB();
        else if (k == QLatin1String("exit") || k == QLatin1String("cancel"))
            reject();
        else if (k == QLatin1String("set"))
            ShowLoginDB();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), key, e.Number, e.Text);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), key, 0, QString::fromLocal8Bit(e.what()));
    }
}

// An existing list connection is handed over as it is, whether open or not; the global connection
// values serve only when there is no such object at all.
void dlgWzdFile::ShowLoginDB()
{
    frmLoginDB dialog(mainWindow());
    if (gDbMng)
        dialog.Init(*gDbMng);
    else
        dialog.InitEx(gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBProj);
    // The dialog stores what the user accepts itself.
    dialog.exec();
}

// ---- opening ----

void dlgWzdFile::ProcOpenFile()
{
    try {
        // Row numbers below FixedRows belong to the header, or mean that no row is selected, so
        // neither can be opened.
        const int row = grdPage->Row();
        if (row < grdPage->FixedRows()) {
            ui::MsgBox(QStringLiteral("请选定要打开的帐套！"), ui::vbExclamation);
            return;
        }
        const QString dbName = TextByKey(row, kColDBName);
        const QString dbSource = TextByKey(row, kColDBSource);
        const QString chineseName = TextByKey(row, kColChineseName);
        // The choice is handed on through globals: DBAdoConnect below receives only the connection
        // to fill, not a name or path. They are set before the checks, so a refused set still
        // leaves its name in them.
        gstrDBChineseName = chineseName;
        gstrDBName = dbName;

        if (glngDBType == 0) {
            // In the parent-folder layout every row opens the template set.
            gstrDBSource = glngRunInfo == 1
                               ? QDir(mdlSystem::DataFolder()).filePath(TemplateData::FileName(QStringLiteral("acct")))
                               : dbSource;
            gstrDBPwd.clear();
            if (!QFileInfo::exists(gstrDBSource)) {
                ui::MsgBox(QStringLiteral("文件") + gstrDBSource + QStringLiteral("不存在！请删掉该帐套后新建一个帐套！"),
                           ui::vbExclamation);
                return;
            }
            // Told at once, before a connection or a login is tried on it.
            QFile file(gstrDBSource);
            // An SQLite file starts with 16 fixed bytes: the 15 characters of the text plus the
            // terminating zero, which is why the length is given explicitly. A file shorter than
            // that, even an empty one, gives a shorter read and is refused too.
            if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16)) {
                ui::MsgBox(QStringLiteral("文件") + gstrDBSource + QStringLiteral("不是帐套数据文件，无法打开！"), ui::vbExclamation);
                return;
            }
        } else {
            // The check uses the name from the selected row. When glngRunInfo is 1, the name for
            // the connection is then replaced by tmpqx, so the row's own database must exist even
            // though another name is used to connect.
            if (!gDbMng || !gDbMng->DatabaseExists(dbName)) {
                ui::MsgBox(QStringLiteral("数据库") + dbName
                               + QStringLiteral(" 不存在！请联系系统管理员删掉该帐套后新建一个帐套！"),
                           ui::vbExclamation);
                return;
            }
            if (glngRunInfo == 1)
                gstrDBName = QStringLiteral("tmpqx");
        }

        if (!mdlSystem::DBAdoConnect(gDbData)) {
            ui::MsgBox(QStringLiteral("连接数据库 ") + gstrDBSource + QStringLiteral(" 失败！"), ui::vbExclamation);
            return;
        }
        // The Sys_DBInfo table is the mark of an account set. If it is missing the connection is
        // released at once, so gDbData does not stay attached to a foreign database.
        if (!gDbData->HasTable(QStringLiteral("Sys_DBInfo"))) {
            gDbData.reset();
            ui::MsgBox((glngDBType == 0 ? QStringLiteral("文件") + gstrDBSource : QStringLiteral("数据库") + dbName)
                           + QStringLiteral("不是帐套数据文件，无法打开！"),
                       ui::vbExclamation);
            return;
        }

        const AccountSetLogin::Answer login = AccountSetLogin::Show(mainWindow());
        // Any answer other than 1 leaves this dialog open, so the user can try again or choose
        // another set. The user globals are filled only after a completed login.
        if (login.Modal != 1)
            return;
        gstrUserName = login.UserName;
        gstrUserPwd = login.UserPwd;
        glngUserID = login.LoginID;
        ModalResult = 2;
        accept();
    } catch (const VbError &e) {
        ui::MsgBox(QStringLiteral("打开文件 ") + gstrDBSource + QStringLiteral(" 失败！") + e.Text, ui::vbExclamation);
        mdlFile::WriteErrLog(this, QStringLiteral("ProcOpenFile"), QString(), e.Number, e.Text);
    }
}

// ---- default flag, rename ----

void dlgWzdFile::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(row);
    if (grdPage->ColKey(col).compare(kColIsDft, Qt::CaseInsensitive) != 0)
        cancel = true;
}

void dlgWzdFile::grdPage_AfterEdit(int row, int col)
{
    if (!gDbMng)
        return;
    const QString dbName = TextByKey(row, kColDBName);
    // Clearing the tick touches just this row, so the list may end up with no default at all. Only
    // setting a tick has to deal with the other rows.
    if (!vb::CBool(grdPage->TextMatrix(row, col))) {
        gDbMng->Execute(QStringLiteral("Update DBList Set IsDft = 0 Where DBName = ?"), {dbName});
        return;
    }
    // Both statements land together, so the list never holds two defaults or none half-way.
    {
        Transaction t(*gDbMng);
        // The conditions run from left to right and stop at the first failure, so Commit is
        // reached only after both updates have succeeded. The first clears the flag in all rows
        // and the second sets it for this one, so they must stay in this order.
        if (!t.IsActive() || !gDbMng->Execute(QStringLiteral("Update DBList Set IsDft = 0"))
            || !gDbMng->Execute(QStringLiteral("Update DBList Set IsDft = 1 Where DBName = ?"), {dbName}) || !t.Commit()) {
            mdlFile::WriteErrLog(this, QStringLiteral("grdPage_AfterEdit"), dbName, 0, gDbMng->LastError());
            return;
        }
    }
    // The screen follows only after the commit. If the first set was the default and the third is
    // ticked, the loop clears the first on screen as well, while the third keeps what the user
    // just entered.
    const int isDft = grdPage->ColIndex(kColIsDft);
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
        if (r != row)
            grdPage->SetTextMatrix(r, isDft, vb::BoolText(false));
    }
}

void dlgWzdFile::ShowPopupMenu(int menuType)
{
    if (menuType != 0)
        return;
    QMenu popup(this);
    // The number stored in the action is what CmdBars_Execute decides on; 1 is rename. exec
    // returns null when the menu is dismissed, and then nothing runs.
    popup.setObjectName(QStringLiteral("Popup"));
    QAction *rename = popup.addAction(QStringLiteral("修改名称"));
    rename->setData(1);
    if (QAction *chosen = popup.exec(QCursor::pos()))
        CmdBars_Execute(chosen->data().toInt());
}

void dlgWzdFile::CmdBars_Execute(int id)
{
    if (id == 1)
        ProcReName();
}

// Changes only the display name. DBName stays as it is, since it identifies the row and names the
// set's file or database. An empty entry counts as giving up, and the grid is updated only once
// the table has been.
void dlgWzdFile::ProcReName()
{
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows()) {
        ui::MsgBox(QStringLiteral("请选定要修改的帐套！"), ui::vbExclamation);
        return;
    }
    const QString name = ui::InputBox(QStringLiteral("请输入新的帐套名称"), ui::AppTitle(), QString());
    if (name.isEmpty() || !gDbMng)
        return;
    const QString dbName = TextByKey(row, kColDBName);
    if (gDbMng->Execute(QStringLiteral("Update DBList Set ChineseName = ? Where DBName = ?"), {name, dbName}))
        SetTextByKey(row, kColChineseName, name);
}

// ---- creating and deleting ----

void dlgWzdFile::ProcAddDelFile(int lngOperType)
{
    // Operation 2 creates and 4 deletes. The template path is worked out afresh on each call, and
    // CreateSet refuses to go on with a file set if that file is missing.
    mstrTemplate = glngDBType == 0
                       ? QDir(mdlSystem::DataFolder()).filePath(TemplateData::FileName(QStringLiteral("acct")))
                       : QString(); // server sets are made from the schema steps, not from a file
    try {
        if (lngOperType == 2)
            CreateSet();
        else if (lngOperType == 4)
            DeleteSet();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelFile"), QString(), e.Number, e.Text);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelFile"), QString(), 0, QString::fromLocal8Bit(e.what()));
    }
    // Reached after normal returns and after caught exceptions alike, so the wait cursor does not
    // outlast the operation.
    ui::SetHourglass(false);
}

// Without a list connection the answer is "not listed", so callers that must rely on it check
// gDbMng themselves first.
bool dlgWzdFile::DBListHas(const QString &code) const
{
    if (!gDbMng)
        return false;
    return gDbMng->Scalar(QStringLiteral("Select Count(*) From DBList Where DBName = ?"), {code}).toInt() > 0;
}

// Joins the program name and a number. The counter only moves forward, so no number is tried
// twice. The result is merely a suggestion for the input dialog; CodeRefusal judges what the user
// finally enters.
QString dlgWzdFile::ProposeCode(int &counter) const
{
    QString proposal;
    do
        proposal = App::EXEName + QString::number(counter++);
    while (DBListHas(proposal));
    if (glngDBType == 0) {
        do
            proposal = App::EXEName + QString::number(counter++);
        while (QFileInfo::exists(mdlSystem::AccountSetFilePath(proposal)));
    } else {
        do
            proposal = App::EXEName + QString::number(counter++);
        while (gDbMng && gDbMng->DatabaseExists(proposal));
    }
    return proposal;
}

// Returns the message to show, or an empty string when the code is acceptable. The validity test
// must stay ahead of AccountSetFilePath, so that no path is built from an invalid code. A server
// database that already exists is not refused here, because CreateSet offers to add it to the
// list; ProcImportDB refuses it in its own check.
QString dlgWzdFile::CodeRefusal(const QString &code) const
{
    if (code.isEmpty())
        return QStringLiteral("帐套代号不能为空！");
    // The code becomes a file or database name: nothing else may reach the file system or server.
    if (!mdlSystem::IsValidDBCode(code) || (glngDBType != 0 && gDbMng && AccountSetStorage::IsReservedDatabase(code, *gDbMng)))
        return QStringLiteral("帐套代号[") + code
               + QStringLiteral("]不合法！代号只能由字母、数字和下划线组成，不能以数字开头，最长63个字符。");
    if (DBListHas(code))
        return QStringLiteral("帐套") + code + QStringLiteral(" 已经存在,请重新输入!");
    if (glngDBType == 0 && QFileInfo::exists(mdlSystem::AccountSetFilePath(code)))
        return QStringLiteral("帐套") + mdlSystem::AccountSetFilePath(code) + QStringLiteral(" 已经存在,请重新输入!");
    return {};
}

// Code and name go in as suggestions and come back as entered. A false result makes the callers
// stop without having changed anything.
bool dlgWzdFile::AskCodeAndName(const QString &caption, QString &code, QString &name,
                                const std::function<QString(const QString &code)> &check)
{
    return dlgInputDB::Ask(mainWindow(), caption, code, name, check);
}

bool dlgWzdFile::IsServerMachine(const QString &source, bool creating)
{
    QString address = AccountSetStorage::ServerAddress(source);
    if (creating)
        address = address.trimmed();
    const bool local = creating ? (address == QLatin1String("127.0.0.1") || address.isEmpty()
                                   || address == QLatin1String(".") || address == gstrLocalIP)
                                : (address == QLatin1String("127.0.0.1") || address == gstrLocalIP);
    if (local)
        return true;
    // The last bracket is left open on purpose; each message below closes it with its own ending.
    const QString ips = QStringLiteral("服务器IP [") + address + QStringLiteral("],本机IP[") + gstrLocalIP;
    if (creating)
        ui::MsgBox(QStringLiteral("只能在安装PostgreSQL的机器上创建帐套，不能在客户端机器创建帐套！") + QStringLiteral("\n") + ips
                       + QStringLiteral("],请到服务器上去执行创建帐套操作！"),
                   ui::vbExclamation);
    else
        ui::MsgBox(QStringLiteral("只能在安装PostgreSQL的机器上删除帐套，在删除帐套前，请先备份该帐套，然后再删除该帐套")
                       + QStringLiteral("\n") + ips + QStringLiteral("],请到服务器上去执行删除帐套操作！"),
                   ui::vbExclamation);
    return false;
}

void dlgWzdFile::CreateSet()
{
    if (!gDbMng || !gDbMng->IsOpen())
        return;
    if (glngDBType == 0 && !QFileInfo::exists(mstrTemplate)) {
        ui::MsgBox(QStringLiteral("模板文件[") + mstrTemplate + QStringLiteral("]") + QStringLiteral("不存在!请修复之后再运行！"),
                   ui::vbExclamation);
        return;
    }
    if (glngDBType != 0 && !IsServerMachine(gstrDBSource, true))
        return;

    int counter = 0;
    QString code = ProposeCode(counter);
    // In this mode the fixed name is suggested for as long as no such database exists. Once it
    // does, the numbered suggestion stands.
    if (glngDBType != 0 && glngRunInfo == 1 && !gDbMng->DatabaseExists(QStringLiteral("qx_tmpdata")))
        code = QStringLiteral("qx_tmpdata");
    QString name;
    // A refused code keeps the dialog open with its message and what was typed.
    if (!AskCodeAndName(QStringLiteral("新建") + mstrCaption, code, name,
                        [this](const QString &c) { return CodeRefusal(c); }))
        return;

    QString error;
    if (glngDBType == 0) {
        const QString path = mdlSystem::AccountSetFilePath(code);
        // The file is made first and registered second. If registration fails the new file is
        // removed again, so no set file is left behind without a row in the list.
        if (!mdlSystem::DBMakeAccountSet(code, path, nullptr, &error)) {
            ui::MsgBox(QStringLiteral("帐套") + code + QStringLiteral("未成功增加!错误原因:") + error, ui::vbInformation);
            return;
        }
        if (!RegisterSet(code, name, path))
            AccountSetStorage::RemoveSetFile(path);
        return;
    }

    // Remembers whether this call created the database. An existing one that the user merely adds
    // to the list must not be dropped when registration fails.
    bool made = false;
    if (gDbMng->DatabaseExists(code)) {
        // An existing database is accepted only if it is not reserved and passes the product test;
        // even then the user has to agree before it is listed.
        if (AccountSetStorage::IsReservedDatabase(code, *gDbMng)
            || !AccountSetStorage::IsProductDatabase(*gDbMng, code)) {
            ui::MsgBox(QStringLiteral("数据库[") + code + QStringLiteral("]不是帐套数据库，不能添加到帐套列表！"),
                       ui::vbExclamation);
            return;
        }
        if (ui::MsgBox(QStringLiteral("数据库中已经存在帐套[") + code + QStringLiteral("],是否添加到帐套列表！"),
                       ui::vbYesNo | ui::vbQuestion)
            != ui::vbYes)
            return;
    } else {
        ui::WaitCursor wait;
        if (!mdlSystem::DBMakeAccountSet(code, QString(), gDbMng.get(), &error)) {
            // The wait object lives until the end of the block, so the cursor is reset by hand
            // before the message box opens.
            ui::SetHourglass(false);
            ui::MsgBox(QStringLiteral("帐套") + code + QStringLiteral("未成功增加!错误原因:") + error, ui::vbInformation);
            return;
        }
        made = true;
    }
    if (!RegisterSet(code, name, gDbMng->Source)) {
        if (made)
            AccountSetStorage::DropSetDatabase(*gDbMng, code, nullptr);
        return;
    }
    ui::MsgBox(QStringLiteral("帐套") + code + QStringLiteral("增加成功"), ui::vbInformation);
}

// Writes the DBList entry and, only if that worked, adds the matching grid row without reading the
// list again. On false the message has already been shown, and the caller has to remove whatever
// storage it made.
bool dlgWzdFile::RegisterSet(const QString &code, const QString &name, const QString &source)
{
    // Taken once, so that the stored creation time and the one shown in the grid come from the
    // same moment.
    const QDateTime now = vb::Clock::Now();
    QString error;
    if (!mdlSystem::DBRegisterAccountSet(code, name, source, now, &error)) {
        ui::SetHourglass(false);
        ui::MsgBox(QStringLiteral("帐套") + code + QStringLiteral("未成功增加!错误原因:") + error, ui::vbInformation);
        return false;
    }
    const int row = mdlSystem::GridInsertRow(grdPage, true);
    SetTextByKey(row, kColChineseName, name);
    SetTextByKey(row, kColDBName, code);
    SetTextByKey(row, kColDBSource, source);
    SetTextByKey(row, kColCreateTime, vb::DateTimeText(now));
    SetTextByKey(row, kColIsDft, vb::BoolText(false));
    return true;
}

// True means that deletion may go on, either because the backup succeeded or because the user
// closed the file dialog without choosing a file. Only a failed backup stops it. gDbData must
// already be connected to the set, as DeleteSet sees to beforehand.
bool dlgWzdFile::OfferBackup(const QString &dbName)
{
    const QString proposed = mdlFile::AddPath(gstrDftPathBackup, dbName + QStringLiteral(".bak"));
    const QString file = mdlFile::ShowSaveDlg(proposed, QStringLiteral("bak"), QStringLiteral("备份帐套"));
    if (file.isEmpty())
        return true; // the user chose to go on without a backup
    ui::WaitCursor wait;
    const QString error = mdlSystem::DBBackupDatabase(file, gDbData->DBType == DbTool::PostgreSQL ? dbName : QString(),
                                                      *gDbData);
    if (error.isEmpty())
        return true;
    ui::SetHourglass(false);
    ui::MsgBox(QStringLiteral("备份帐套失败，帐套没有删除！") + QStringLiteral("\n") + error, ui::vbExclamation);
    return false;
}

// Everything that can stop the deletion for good reason comes first: connection, server machine,
// backup, confirmation, login and administrator rights. After that the grid row goes, then the
// DBList row and finally the file or database.
void dlgWzdFile::DeleteSet()
{
    if (!gDbMng || !gDbMng->IsOpen())
        return;
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows()) {
        ui::MsgBox(QStringLiteral("请选定要删除的帐套！"), ui::vbExclamation);
        return;
    }
    const QString dbName = TextByKey(row, kColDBName);
    const QString dbSource = TextByKey(row, kColDBSource);
    gstrDBSource = dbSource;
    gstrDBName = dbName;

    if (!mdlSystem::DBAdoConnect(gDbData)) {
        ui::MsgBox(QStringLiteral("连接数据库服务器 ") + gstrDBSource + QStringLiteral(" 失败,无法删除！"), ui::vbExclamation);
        // A failed connection alone does not justify removing the entry, since the server may just
        // be unreachable. The row goes only if the file or database is really missing, and no
        // storage is touched on this path.
        const bool stale = glngDBType == 0 ? !QFileInfo::exists(dbSource) : !gDbMng->DatabaseExists(dbName);
        if (stale && mdlSystem::GridDeleteRows(*grdPage, {}, grdPage->ColIndex(kColChineseName))) {
            if (!gDbMng->Execute(QStringLiteral("Delete From DBList Where DBName = ?"), {dbName})) {
                mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelFile"), dbName, 0, gDbMng->LastError());
                LoadDbList();
            }
        }
        return;
    }
    const bool server = gDbData->DBType == DbTool::PostgreSQL;
    if (server && !IsServerMachine(gstrDBSource, false))
        return;

    ui::MsgBox(server ? QStringLiteral("只能在安装PostgreSQL的机器上删除帐套，在删除帐套前，请先备份该帐套，然后再删除该帐套，点击确定开始备份帐套")
                      : QStringLiteral("在删除帐套前，请先备份该帐套，然后再删除该帐套，点击确定开始备份帐套"),
               ui::vbExclamation);
    if (!OfferBackup(dbName))
        return;
    if (ui::MsgBox(QStringLiteral("删除帐套需要有该帐套管理员权限才可以删除,如果选择是将会弹出登录对话确认框确认您是否有删除权限！确信要删除帐套吗？"),
                   ui::vbYesNo | ui::vbQuestion)
        != ui::vbYes)
        return;

    // The user must log in to the very set being deleted, as gDbData is connected to it; IsAdmin
    // is asked only after the user globals have been filled from that login.
    const AccountSetLogin::Answer login = AccountSetLogin::Show(mainWindow());
    if (login.Modal != 1)
        return;
    gstrUserName = login.UserName;
    gstrUserPwd = login.UserPwd;
    glngUserID = login.LoginID;
    if (!AccountSetLogin::IsAdmin()) {
        ui::MsgBox(QStringLiteral("用户") + gstrUserName
                       + QStringLiteral("没有对该操作的权限，需要具有管理员权限的才能删除帐套！") + QStringLiteral("\n\n")
                       + QStringLiteral("管理员可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"),
                   ui::vbExclamation);
        return;
    }
    // Only the set's own file or database goes, and only when it is an account set; a row that
    // names something else loses its row only.
    const bool ownStorage =
        gDbData->HasTable(QStringLiteral("Sys_DBInfo"))
        && (server ? mdlSystem::IsValidDBCode(dbName) && !AccountSetStorage::IsReservedDatabase(dbName, *gDbMng)
                         && dbSource.trimmed().compare(gDbMng->Source.trimmed(), Qt::CaseInsensitive) == 0
                   : AccountSetStorage::IsOwnSetFile(dbSource, dbName));
    // The process number can be read only while the session is alive. It is passed on below so
    // that the count of other connections can leave out the one this dialog opened itself.
    const qint64 ownSession = server ? gDbData->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    // PostgreSQL does not drop a database that still has sessions, and Windows does not delete a
    // file that is held open, so this connection has to go before the storage does.
    gDbData->Close();

    if (!mdlSystem::GridDeleteRows(*grdPage, {}, grdPage->ColIndex(kColChineseName)))
        return;
    if (server && ownStorage && gDbMng->DatabaseExists(dbName)) {
        const int others = mdlSystem::OtherSetConnections(*gDbMng, dbName, ownSession);
        if (others > 0
            && ui::MsgBox(QStringLiteral("还有") + QString::number(others) + QStringLiteral("个连接正在使用帐套") + dbName
                              + QStringLiteral("，删除帐套将断开这些连接。确信要删除帐套吗？"),
                          ui::vbYesNo | ui::vbQuestion)
                   != ui::vbYes) {
            // The row has already left the grid but not DBList, so reading the list again brings
            // it back.
            LoadDbList();
            return;
        }
    }
    // The list entry goes before the storage. If removing the file or database fails after this,
    // the set is no longer offered for opening, and the user is told about what remains.
    if (!gDbMng->Execute(QStringLiteral("Delete From DBList Where DBName = ?"), {dbName})) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelFile"), dbName, 0, gDbMng->LastError());
        LoadDbList();
        return;
    }

    if (!server) {
        // With the file already gone, removing the list entry was all there was to do.
        if (!QFileInfo::exists(dbSource))
            return;
        if (!ownStorage) {
            ui::MsgBox(QStringLiteral("文件") + dbSource + QStringLiteral("不是帐套") + dbName
                           + QStringLiteral("自己的数据文件，已从帐套列表中删除，但没有删除该文件！"),
                       ui::vbExclamation);
            return;
        }
        if (!AccountSetStorage::RemoveSetFile(dbSource)) {
            mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelFile"), dbSource, 0, QStringLiteral("删除文件失败"));
            ui::MsgBox(QStringLiteral("删除文件") + dbSource + QStringLiteral("失败，请手工删除！"), ui::vbExclamation);
        }
        return;
    }
    if (!ownStorage) {
        ui::MsgBox(QStringLiteral("数据库") + dbName + QStringLiteral("不是帐套数据库，已从帐套列表中删除，但没有删除该数据库！"),
                   ui::vbExclamation);
        return;
    }
    ui::WaitCursor wait;
    QString error;
    if (gDbMng->DatabaseExists(dbName) && !AccountSetStorage::DropSetDatabase(*gDbMng, dbName, &error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelFile"), dbName, 0, error);
        ui::SetHourglass(false);
        ui::MsgBox(QStringLiteral("删除数据库") + dbName + QStringLiteral("失败：") + error, ui::vbExclamation);
    }
}

// ---- importing ----

void dlgWzdFile::ProcImportDB()
{
    const bool fileSets = glngDBType == 0;
    const QString chosen = mdlFile::ShowOpenDlg(QString(), fileSets ? QStringLiteral("sys") : QStringLiteral("bak"));
    if (chosen.isEmpty())
        return;
    if (fileSets) {
        if (const QString refusal = mdlSystem::ImportFileRefusal(chosen); !refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
    }

    // Stays empty as long as there is nothing to undo, and the clean-up code tests for that. It is
    // set only after a copy or a restore has succeeded.
    QString made; // what this import made: a copied file or a restored database
    try {
        if (!gDbMng || !gDbMng->IsOpen())
            throw VbError(0, QStringLiteral("没有连接帐套管理数据库"));
        int counter = 0;
        QString code;
        do
            code = App::EXEName + QString::number(counter++);
        while (DBListHas(code));
        QString name;
        QString source;

        if (fileSets) {
            // Both paths are made absolute and cleaned, so that different spellings of the same
            // location compare equal.
            const QString chosenPath = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
            // Stops at the first free path, or at the chosen file itself if it already lies where
            // a set file belongs. Starting from 1, with files for 1 and 2 present and the second
            // one chosen, it passes 1 and stops at 2.
            do {
                code = App::EXEName + QString::number(counter++);
                source = mdlSystem::AccountSetFilePath(code);
            } while (QFileInfo::exists(source) && QDir::cleanPath(QFileInfo(source).absoluteFilePath()) != chosenPath);
            bool cancelled = false;
            // The suggested name is the file name without its last extension, so "a.b.sys" gives
            // "a.b". Cancelling and entering only blanks both end the import before anything is
            // copied.
            name = ui::InputBox(QStringLiteral("请输入导入的帐套名称"), QStringLiteral("导入") + mstrCaption,
                                QFileInfo(chosen).completeBaseName(), &cancelled)
                       .trimmed();
            if (cancelled || name.isEmpty())
                return;
            // The path is taken here only if it is the chosen file itself, which is then used
            // where it lies. made stays empty in that case, so no later failure deletes the user's
            // own file.
            if (!QFileInfo::exists(source)) {
                if (!QFile::copy(chosen, source))
                    throw VbError(75, QStringLiteral("不能复制文件到") + source);
                // QFile::copy carries over the permissions of the original, so a file taken from a
                // read-only source would otherwise give a set that cannot be written to.
                QFile::setPermissions(source, QFile::permissions(source) | QFileDevice::WriteOwner);
                made = source;
            }
        } else {
            do
                code = App::EXEName + QString::number(counter++);
            while (gDbMng->DatabaseExists(code));
            // Refused before anything is restored, so a refusal leaves nothing behind.
            const auto check = [this](const QString &c) {
                const QString refusal = CodeRefusal(c);
                if (refusal.isEmpty() && gDbMng->DatabaseExists(c))
                    return QStringLiteral("帐套") + c + QStringLiteral(" 已经存在,请重新输入!");
                return refusal;
            };
            if (!AskCodeAndName(QStringLiteral("导入") + mstrCaption, code, name, check))
                return;
            source = gDbMng->Source;
            QString error;
            {
                ui::WaitCursor wait;
                error = mdlSystem::DBRestoreDatabase(*gDbMng, chosen, code, true);
            }
            if (!error.isEmpty()) {
                // The reason matters here: an archive that is no account set is refused unread.
                ui::MsgBox(QStringLiteral("导入数据库失败 失败原因[") + error + QStringLiteral("]"), ui::vbExclamation);
                return;
            }
            made = code;
            // The same product test as for files: a database of some other program goes again.
            if (!AccountSetStorage::IsProductDatabase(*gDbMng, code)) {
                AccountSetStorage::DropSetDatabase(*gDbMng, code, nullptr);
                ui::MsgBox(QStringLiteral("数据库 不是") + gstrSoftName + QStringLiteral("系列的数据库！请检查后再导入！"),
                           ui::vbExclamation);
                return;
            }
        }

        // For files this is the first time the final code is checked against the list, since the
        // search above looked only at paths. It catches a chosen file that is already registered
        // as a set, and only a copy made by this import is removed.
        if (DBListHas(code)) {
            ui::MsgBox(QStringLiteral("帐套") + source + QStringLiteral(" 已经存在,请重新输入!"), ui::vbExclamation);
            if (fileSets && !made.isEmpty())
                AccountSetStorage::RemoveSetFile(made);
            return;
        }
        // RegisterSet has already told the user why it failed, so all that remains is to remove
        // the copied file or the restored database.
        if (!RegisterSet(code, name, source)) {
            if (fileSets && !made.isEmpty())
                AccountSetStorage::RemoveSetFile(made);
            else if (!fileSets && !made.isEmpty())
                AccountSetStorage::DropSetDatabase(*gDbMng, made, nullptr);
        }
    } catch (const VbError &e) {
        // A copy made before the exception is removed before the message appears, so a failed file
        // import leaves no unlisted set file behind.
        if (fileSets && !made.isEmpty())
            AccountSetStorage::RemoveSetFile(made);
        ui::MsgBox(QStringLiteral("导入数据库失败 失败原因[") + e.Text + QStringLiteral("]"), ui::vbExclamation);
        mdlFile::WriteErrLog(this, QStringLiteral("ProcImportDB"), QString(), e.Number, e.Text);
    }
}
