#include "admin/frm_login_db.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/sys_init.h"
#include "core/text_utils.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("DBSet");

QLabel *noteLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #0000ff;"));
    return label;
}

} // namespace

frmLoginDB::frmLoginDB(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLoginDB"));
    setWindowTitle(QStringLiteral("数据库连接设置"));
    setModal(true);

    auto *lblNote1 = noteLabel(QStringLiteral("说明：数据库服务器填写那台安装PostgreSQL的机器的机器名称 或者IP地址 "
                                              "用户名和密码填写登陆那台机器上PostgreSQL的用户名及密码"),
                               this);
    auto *lblNote2 = noteLabel(QStringLiteral("数据库是缺省的工程项目库名称，建议不要随便修改，按缺省即可"), this);

    auto *frame = new QGroupBox(QStringLiteral("数据库连接设置"), this);
    txtServer = new QLineEdit(frame);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    txtUserName = new QLineEdit(frame);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPwd = new QLineEdit(frame);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    txtDBName = new QLineEdit(frame);
    txtDBName->setObjectName(QStringLiteral("txtDBName"));
    cmdTest = new QPushButton(QStringLiteral("测试连接"), frame);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("数据库服务器:"), frame), 0, 0);
    grid->addWidget(txtServer, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("用户名："), frame), 1, 0);
    grid->addWidget(txtUserName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("密码："), frame), 2, 0);
    grid->addWidget(txtPwd, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("数据库："), frame), 3, 0);
    grid->addWidget(txtDBName, 3, 1);
    grid->addWidget(cmdTest, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    cmdOK = new QPushButton(QStringLiteral("确  定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取  消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new QPushButton(QStringLiteral("应用(&A)"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblNote1);
    layout->addWidget(lblNote2);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    connect(cmdOK, &QPushButton::clicked, this, &frmLoginDB::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLoginDB::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmLoginDB::cmdApply_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmLoginDB::cmdTest_Click);
}

void frmLoginDB::Init(const DbTool &db)
{
    InitEx(db.Source, db.User, db.Password, db.DatabaseName);
}

void frmLoginDB::InitEx(const QString &strServer, const QString &strUser, const QString &strPwd,
                        const QString &strDBName)
{
    txtServer->setText(strServer);
    txtUserName->setText(strUser);
    txtPwd->setText(strPwd);
    txtDBName->setText(strDBName);
}

void frmLoginDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mLoaded) {
        mLoaded = true;
        Form_Load();
    }
}

void frmLoginDB::Form_Load()
{
    mdlReg::LoadFormPos(this);
}

void frmLoginDB::SaveDBSetting()
{
    clsIniFile &ini = gIniFile();
    ini.WriteString(kSection, QStringLiteral("DBSource"), txtServer->text().trimmed());
    ini.WriteString(kSection, QStringLiteral("DBUser"), txtUserName->text().trimmed());
    ini.WriteString(kSection, QStringLiteral("DBPwd"), mdlString::EnCodePwd(txtPwd->text().trimmed()));
    ini.WriteString(kSection, QStringLiteral("DBProj"), txtDBName->text().trimmed());
    // The file holds the server password: only its owner may read it, whatever it was made with.
    if (!ini.FilePath().isEmpty() && QFile::exists(ini.FilePath()))
        QFile::setPermissions(ini.FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        mdlSystem::InitDBSetting();
    } catch (const VbError &) {
        // A section another program spoilt keeps the globals it could not read; saving goes on.
    }
}

void frmLoginDB::cmdOK_Click()
{
    Modal = 1;
    SaveDBSetting();
    accept();
}

void frmLoginDB::cmdCancel_Click()
{
    Modal = 2;
    reject();
}

void frmLoginDB::cmdApply_Click()
{
    SaveDBSetting();
}

void frmLoginDB::cmdTest_Click()
{
    DbTool db;
    db.DBType = DbTool::PostgreSQL;
    db.Password = txtPwd->text();
    db.User = txtUserName->text().trimmed();
    db.Source = txtServer->text();
    // The server's maintenance database stands where the connection used to name "master".
    db.DatabaseName = QStringLiteral("postgres");
    if (!db.Open()) {
        ui::MsgBox(QStringLiteral("连接服务器错误，请确定PostgreSQL服务器是否开启以及网络连接是否正确!错误信息：")
                       + db.LastError(),
                   ui::vbExclamation, gstrAppTitle);
        return;
    }
    if (db.DatabaseExists(txtDBName->text().trimmed()))
        ui::MsgBox(QStringLiteral("连接服务器和数据库成功!"), ui::vbInformation, gstrAppTitle);
    else
        ui::MsgBox(QStringLiteral("连接服务器成功，但是数据库") + txtDBName->text()
                       + QStringLiteral("并不存在，建议先创建数据库！"),
                   ui::vbInformation, gstrAppTitle);
    db.Close();
}
