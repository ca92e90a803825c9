#include "users/frm_login.h"

#include "core/error_log.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/sys_databases.h"
#include "core/text_utils.h"
#include "platform/db/dbtool.h"
#include "platform/sys/keyring.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "users/dlg_pwd.h"
#include "users/login_records.h"
#include "users/password_hash.h"
#include "users/user_names.h"
#include "window_kit/form_pos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The users one logs in as: the top rows of Sys_Users are the user groups, which are no accounts.
const QString kUserList = QStringLiteral("SELECT ID, Name FROM Sys_Users WHERE ParentID <> 0 ORDER BY Name");

// "宋体" where it is installed, otherwise the CJK sans face: its Latin letters match the rest of the
// desktop rather than falling back to a serif face.
QFont songFont(int pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(pointSize);
    return font;
}

// Places a control at its designed place and size, given in twips.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(vb::TwipsToPixelsX(left), vb::TwipsToPixelsY(top), vb::TwipsToPixelsX(width),
                   vb::TwipsToPixelsY(height));
}

int checkState(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

int settingInt(const QString &name, int dft)
{
    return int(vb::CLng(vb::Val(mdlReg::GetRegSetting(name, dft).toString())));
}

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("登录"));
    setModal(true);
    setFont(songFont(12));
    setFixedSize(vb::TwipsToPixelsX(5988), vb::TwipsToPixelsY(3948));

    imgBanner = new QLabel(this);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setScaledContents(true);
    place(imgBanner, 0, 0, 5955, 1005);

    lblNote = new QLabel(QStringLiteral("第一次登录用户名Admin，密码为空，为了安全请在成功登录后设置用户及密码"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setFont(songFont(9));
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblNote, 240, 120, 5500, 800);

    lblUser = new QLabel(QStringLiteral("用户名："), this);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    place(lblUser, 240, 1080, 1400, 375);

    cmbUserID = new QComboBox(this);
    cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
    cmbUserID->setEditable(true);
    cmbUserID->setInsertPolicy(QComboBox::NoInsert);
    cmbUserID->setEditText(QStringLiteral("Admin"));
    place(cmbUserID, 1680, 1050, 3135, 420);

    cmdClear = new QPushButton(QStringLiteral("清空"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setAutoDefault(false);
    place(cmdClear, 4920, 1050, 975, 420);

    lblPwd = new QLabel(QStringLiteral("密  码："), this);
    lblPwd->setObjectName(QStringLiteral("lblPwd"));
    place(lblPwd, 240, 1920, 1400, 420);

    txtPwd = new QLineEdit(this);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPwd->setMaxLength(20);
    place(txtPwd, 1680, 1920, 3135, 420);

    chkIsSave = new QCheckBox(QStringLiteral("记住密码"), this);
    chkIsSave->setObjectName(QStringLiteral("chkIsSave"));
    place(chkIsSave, 960, 2700, 1700, 360);

    chkLoadDB = new QCheckBox(QStringLiteral("从帐套中读用户名"), this);
    chkLoadDB->setObjectName(QStringLiteral("chkLoadDB"));
    place(chkLoadDB, 2880, 2700, 2900, 360);

    cmdOK = new QPushButton(QStringLiteral("确定(&Y)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 1320, 3240, 1185, 450);

    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 3000, 3240, 1305, 450);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmLogin::cmdClear_Click);
    connect(chkLoadDB, &QCheckBox::clicked, this, &frmLogin::chkLoadDB_Click);
    connect(cmbUserID, &QComboBox::activated, this, &frmLogin::cmbUserID_Click);

    Form_Load();
}

QString frmLogin::PasswordKeyPath()
{
    return QStringLiteral("SOFTWARE\\QXSoft\\") + App::EXEName + QStringLiteral("\\Setting");
}

QString frmLogin::ValueName(const QString &name)
{
    return gstrWinUserName + name;
}

QString frmLogin::KeyringKey(const QString &userName)
{
    // The account set as this workstation reaches it: its file, or its database on its server.
    QString set;
    if (gDbData)
        set = gDbData->DBType == DbTool::SQLite
                  ? QStringLiteral("file:") + QFileInfo(gDbData->Source).absoluteFilePath()
                  : QStringLiteral("server:") + gDbData->Source + QLatin1Char('/') + gDbData->DatabaseName;
    return QStringLiteral("login|%1|%2|%3").arg(gstrWinUserName, set, userName);
}

QString frmLogin::RememberedPwd(const QString &userName)
{
    if (userName.isEmpty() || !Keyring::Instance().Unavailable().isEmpty())
        return {};
    return Keyring::Instance().Read(KeyringKey(userName)).value_or(QString());
}

bool frmLogin::RememberPwd(const QString &userName, const QString &password)
{
    Keyring &keyring = Keyring::Instance();
    if (!keyring.Unavailable().isEmpty())
        return password.isEmpty();
    if (password.isEmpty()) {
        keyring.Remove(KeyringKey(userName));
        return true;
    }
    return keyring.Write(KeyringKey(userName), password);
}

void frmLogin::ForgetScrambledPasswords()
{
    // Earlier versions kept remembered passwords scrambled in the settings store.
    const QString prefix = ValueName(QStringLiteral("UserPwd"));
    for (const QString &name : UserStore::ValueNames(PasswordKeyPath())) {
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            UserStore::DeleteValue(PasswordKeyPath(), name);
    }
}

void frmLogin::AddUsers(const QString &sql)
{
    if (!gDbData)
        return;
    auto rs = gDbData->OpenRecordset(sql);
    if (!rs)
        return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        cmbUserID->addItem(rs->Text(QStringLiteral("Name")), rs->Value(QStringLiteral("ID")));
}

void frmLogin::Form_Load()
{
    // Every step is on its own: a failure leaves the step's control as it is.
    mblnLoaded = false;
    chkLoadDB->setChecked(settingInt(ValueName(QStringLiteral("chkLoadDB")), 1) != 0);

    if (chkLoadDB->isChecked()) {
        AddUsers(kUserList);
        // Account sets of old versions lack the column the permissions window needs.
        if (cmbUserID->count() == 0 && gDbData && gDbData->HasTable(QStringLiteral("Sys_Users"))
            && !gDbData->HasColumn(QStringLiteral("Sys_Users"), QStringLiteral("IsGroup"))) {
            gDbData->Execute(QStringLiteral("ALTER TABLE Sys_Users ADD IsGroup INTEGER DEFAULT 0"));
            gDbData->ForgetSchema();
        }
        cmdClear->hide();
    } else {
        cmdClear->show();
        mdlReg::LoadComboList(this, cmbUserID);
    }

    cmbUserID->setEditText(mdlReg::GetRegSetting(ValueName(QStringLiteral("UserName")), QStringLiteral("Admin")).toString());
    chkIsSave->setChecked(settingInt(ValueName(QStringLiteral("IsSave")), 1) != 0);
    const QString noKeyring = Keyring::Instance().Unavailable();
    if (!noKeyring.isEmpty()) {
        // Without a keyring nothing is remembered, so the box cannot promise it.
        chkIsSave->setChecked(false);
        chkIsSave->setEnabled(false);
        chkIsSave->setToolTip(noKeyring);
    }
    if (chkIsSave->isChecked())
        txtPwd->setText(RememberedPwd(cmbUserID->currentText()));

    imgBanner->hide();
    // The first-login hint tells Admin's empty password only while it is empty.
    bool adminOpen = false;
    if (gDbData) {
        if (const std::optional<UserNames::UserRow> admin = UserNames::FindUser(*gDbData, QStringLiteral("Admin")))
            adminOpen = PasswordHash::IsEmpty(admin->Pwd);
    }
    lblNote->setVisible(adminOpen);

    mblnLoaded = true;
    mdlReg::ApplyFormLan(this, objectName(), windowTitle());
    mdlReg::LoadCtrlFont(this);
}

void frmLogin::cmbUserID_Click(int index)
{
    if (index < 0 || !chkIsSave->isChecked())
        return;
    txtPwd->setText(RememberedPwd(cmbUserID->itemText(index)));
}

void frmLogin::chkLoadDB_Click()
{
    if (!mblnLoaded)
        return;
    if (chkLoadDB->isChecked()) {
        ui::WaitCursor wait;
        AddUsers(kUserList);
    } else {
        cmbUserID->clear();
        mdlReg::LoadComboList(this, cmbUserID);
    }
    cmbUserID->setEditText(mdlReg::GetRegSetting(ValueName(QStringLiteral("UserName")), QStringLiteral("Admin")).toString());
    // The password box follows the name now shown.
    if (chkIsSave->isChecked())
        txtPwd->setText(RememberedPwd(cmbUserID->currentText()));
}

void frmLogin::cmdClear_Click()
{
    mdlReg::ClearComboList(this, cmbUserID);
}

bool frmLogin::ForcePasswordChange(const QString &userName, QString *newPassword)
{
    ui::MsgBox(QStringLiteral("用户") + userName + QStringLiteral("还没有密码，为了安全，请先设置新密码！"),
               ui::vbInformation);
    dlgPwd dialog(this);
    dialog.Init(*gDbData, userName, 2);
    dialog.exec();
    if (dialog.ModalResult != 1) {
        ui::MsgBox(QStringLiteral("没有设置新密码，不能登录！"), ui::vbExclamation);
        return false;
    }
    *newPassword = dialog.mstrNewPwd;
    return true;
}

void frmLogin::WriteLoginRecord(const QString &userName)
{
    // The row's monthly counters follow this account set's version.
    mdlSystem::GetDBVer(*gDbData);
    mdlSystem::WriteLoginRecord(userName);
}

void frmLogin::cmdOK_Click()
{
    try {
        if (!gDbData)
            throw VbError(91, mdlFile::ErrorDescription(91));
        const QString typedName = cmbUserID->currentText().trimmed();
        const QString typed = txtPwd->text().trimmed();
        const std::optional<UserNames::UserRow> user = UserNames::FindUser(*gDbData, typedName);
        // An unknown name and a wrong password give the same answer, so names cannot be probed.
        if (!user || !PasswordHash::Verify(user->Pwd.trimmed(), typed)) {
            ui::MsgBox(QStringLiteral("用户") + typedName + QStringLiteral("不存在或者密码错误，输入错误，请重新输入"),
                       ui::vbExclamation);
            return;
        }
        // From here on the user is known by his stored name.
        const QString name = user->Name;
        // A locked account set admits only the holders of the lock command and administrators;
        // the rights are read under this set's own version.
        mdlSystem::GetDBVer(*gDbData);
        if (const QString refusal = mdlSystem::SysLockRefusal(int(user->ID)); !refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        QString password = typed;
        QString remembered = txtPwd->text();
        if (PasswordHash::IsEmpty(user->Pwd)) {
            if (!ForcePasswordChange(name, &password))
                return;
            remembered = password;
        }

        mstrUserName = name;
        mstrUserPwd = password;
        mlngLoginID = QString::number(user->ID);
        Modal = 1;
        WriteLoginRecord(name);

        mdlReg::SaveRegSetting(ValueName(QStringLiteral("UserName")), name);
        if (chkIsSave->isEnabled())
            mdlReg::SaveRegSetting(ValueName(QStringLiteral("IsSave")), checkState(chkIsSave));
        // A keyring that is there but refuses the password (locked, its unlocking cancelled)
        // keeps nothing: the user is told rather than finding the box empty next time.
        if (!RememberPwd(name, chkIsSave->isChecked() ? remembered : QString()))
            ui::MsgBox(QStringLiteral("密码没有记住：桌面密钥环没有接受它（可能已锁定）。下次登录请重新输入密码。"),
                       ui::vbInformation, gstrAppTitle);
        ForgetScrambledPasswords();

        if (!chkLoadDB->isChecked()) {
            mdlMachine::AddToComboBoxList(cmbUserID, name);
            mdlReg::SaveComboList(this, cmbUserID);
        }
        accept();
    } catch (const VbError &e) {
        // Logged for support; the dialog stays open with what was typed.
        mdlFile::WriteErrLog(this, QStringLiteral("cmdOK_Click"), QStringLiteral("Sys_Users"), e.Number, e.Text);
    }
}

void frmLogin::cmdCancel_Click()
{
    Modal = 2;
    reject();
}

void frmLogin::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button's key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmLogin::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmLogin::Form_Unload()
{
    mdlReg::SaveRegSetting(ValueName(QStringLiteral("chkLoadDB")), checkState(chkLoadDB));
}
