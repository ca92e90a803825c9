/*
 * Lets the user enter, try out and store the four values of a database connection. The caller
 * fills the boxes through Init or InitEx before showing the dialog, because showing it restores
 * only the window position. OK and Apply share SaveDBSetting, which passes the box texts to
 * DbConnection::Save; the test button passes the same texts to DbConnection::Test. After the
 * dialog closes, the caller reads Modal to learn how it ended.
 */
#include "admin/frm_login_db.h"

#include "window_kit/form_parts.h"
#include "admin/db_connection.h"

#include "core/mdl_reg.h"
#include "platform/db/dbtool.h"
#include "window_kit/form_pos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLoginDB::frmLoginDB(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLoginDB"));
    setWindowTitle(QStringLiteral("数据库连接设置"));
    setModal(true);

    auto *lblNote1 = BlueNote(QStringLiteral("说明：数据库服务器填写那台安装PostgreSQL的机器的机器名称 或者IP地址 "
                                              "用户名和密码填写登陆那台机器上PostgreSQL的用户名及密码"),
                               this);
    auto *lblNote2 = BlueNote(QStringLiteral("数据库是缺省的工程项目库名称，建议不要随便修改，按缺省即可"), this);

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

    // RightButtonRow gets the addresses of the three button members and fills them in, so this
    // call has to come before setDefault and the connections below, which use the pointers.
    QHBoxLayout *buttons = RightButtonRow(this, {{&cmdOK, "cmdOK", QStringLiteral("确  定")},
                                                 {&cmdCancel, "cmdCancel", QStringLiteral("取  消")},
                                                 {&cmdApply, "cmdApply", QStringLiteral("应用(&A)")}});
    // Enter pressed in one of the text boxes triggers the default button, so it stores the values
    // and closes the dialog.
    cmdOK->setDefault(true);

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

// A show event arrives each time the dialog is shown. mLoaded lets the stored position be applied
// on the first one only, so a dialog that was moved, hidden and shown again stays where the user
// left it.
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
    DbConnection::Save(txtServer->text(), txtUserName->text(), txtPwd->text(), txtDBName->text());
}

void frmLoginDB::cmdOK_Click()
{
    // Modal is set before accept(), since accept() emits the finishing signals and a slot run by
    // them may already read it.
    Modal = 1;
    SaveDBSetting();
    accept();
}

void frmLoginDB::cmdCancel_Click()
{
    // Only this button sets 2: Escape and the title bar's close box reach reject() directly and
    // leave Modal as it was. Cancelling doesn't take back what an earlier Apply has stored.
    Modal = 2;
    reject();
}

void frmLoginDB::cmdApply_Click()
{
    SaveDBSetting();
}

void frmLoginDB::cmdTest_Click()
{
    DbConnection::Test(txtServer->text(), txtUserName->text(), txtPwd->text(), txtDBName->text(),
                       QStringLiteral("连接服务器和数据库成功!"));
}
