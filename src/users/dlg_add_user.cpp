/*
 * Collects a name and a password typed twice, checks them and writes the new row together with its
 * starting rights in one transaction. The constructor builds and places the window; the opener
 * then calls Init, may set mlngGroupID, runs exec() and reads ModalResult. The id and name members
 * count only when that is 1, because cmdOK_Click fills them after the write has succeeded. Each
 * refused check leaves the dialog open with the focus on the box to correct.
 */
#include "users/dlg_add_user.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "users/password_hash.h"
#include "users/perm_store.h"
#include "window_kit/form_pos.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlgAddUser::dlgAddUser(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgAddUser"));
    setWindowTitle(QStringLiteral("增加用户"));
    setModal(true);

    auto *frame = new QGroupBox(this);
    txtUserName = new QLineEdit(frame);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPwdNew = new QLineEdit(frame);
    txtPwdNew->setObjectName(QStringLiteral("txtPwdNew"));
    txtPwdNew->setEchoMode(QLineEdit::Password);
    txtPwdCheck = new QLineEdit(frame);
    txtPwdCheck->setObjectName(QStringLiteral("txtPwdCheck"));
    txtPwdCheck->setEchoMode(QLineEdit::Password);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("用 户 名"), frame), 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("密    码"), frame), 1, 0);
    grid->addWidget(txtPwdNew, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("确认密码"), frame), 2, 0);
    grid->addWidget(txtPwdCheck, 2, 1);
    grid->setColumnStretch(1, 1);
    // The layout below fixes the dialog at its size hint, so this minimum is what keeps the window
    // from shrinking to the labels and boxes.
    frame->setMinimumWidth(300);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without auto-default, moving the focus to this button does not make it the default, and
    // Enter still goes to cmdOK.
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &dlgAddUser::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgAddUser::cmdCancel_Click);

    Form_Load();
}

// cmdOK_Click uses this value twice: as the ParentID it stores and as the group whose rights are
// copied. Without a call it stays 0.
void dlgAddUser::Init(int lParentID)
{
    mlngParentID = lParentID;
}

// Runs from the constructor, before the opener can call Init or set mlngGroupID, so nothing here
// may depend on either.
void dlgAddUser::Form_Load()
{
    mstrTable = QStringLiteral("Sys_Users");
    // Centred on the screen until a place of its own has been stored.
    adjustSize();
    // Needs the size settled by adjustSize. On a free area of 1920 x 1040 at the origin, a 320 x
    // 200 dialog goes to (959 - 159, 519 - 99) = (800, 420).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    mdlReg::LoadFormPos(this);
}

void dlgAddUser::cmdOK_Click()
{
    if (!gDbData)
        return;
    DbTool &db = *gDbData;
    // The trimmed text is used for the duplicate test, the insert and mstrUserName alike, so " abc
    // " and "abc" are one name.
    const QString name = txtUserName->text().trimmed();
    const auto existing = db.OpenRecordset(QStringLiteral("SELECT ID FROM Sys_Users WHERE Name = ?"), {name});
    if (!existing || existing->RecordCount() > 0) {
        ui::MsgBox(QStringLiteral("用户名") + name + QStringLiteral("已经存在，请重新输入！"), ui::vbExclamation);
        txtUserName->setFocus();
        return;
    }
    // Kept exactly as typed.
    if (const QString refusal = PasswordHash::NewPasswordRefusal(txtPwdNew->text()); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        txtPwdNew->setFocus();
        return;
    }
    if (txtPwdNew->text() != txtPwdCheck->text()) {
        ui::MsgBox(QStringLiteral("校验密码必须和新密码一致！"), ui::vbInformation);
        txtPwdCheck->setFocus();
        return;
    }
    // Two blank boxes equal each other, so the comparison above does not stop them.
    if (txtPwdNew->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("密码不能为空！"), ui::vbExclamation);
        txtPwdNew->setFocus();
        return;
    }

    // The id is taken inside the transaction that writes the row, so two workstations adding
    // users at once do not both take it. A failed write keeps the dialog open with the reason:
    // the caller must not be told a user exists that was never stored.
    QString message;
    // Set inside the lambda through its reference capture; it reaches mlngUserID only once stored
    // is true.
    int newID = 0;
    const bool stored = mdlJxc::RunInTransaction(db, message, [&](DbTool &d) {
        const QString hash = PasswordHash::Hash(txtPwdNew->text());
        newID = mdlIndex::GetNewID(d, QStringLiteral("sys_users"));
        if (!d.Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, ParentID, Pwd, GroupID) VALUES (?, ?, ?, ?, ?)"),
                       {newID, name, mlngParentID, hash, mlngGroupID}))
            mdlJxc::ThrowDbFailure(d);
        // A user starts with the rights of the group he is put in, not with none.
        if (mlngParentID != 0 && !mdlPerm::TakeGroupRights(d, mlngParentID, newID))
            mdlJxc::ThrowDbFailure(d);
        return true;
    });
    if (!stored) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmdOK_Click"), name, 0, message);
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    mstrUserName = name;
    mlngUserID = newID;
    ModalResult = 1;
    accept();
}

void dlgAddUser::cmdCancel_Click()
{
    ModalResult = 2;
    reject();
}

// OK, Cancel and the title bar's close button all end here, so the position is saved whichever way
// the dialog is left. The close button bypasses cmdCancel_Click and leaves ModalResult at 0, so
// openers should test for 1 and not for 2.
void dlgAddUser::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void dlgAddUser::Form_Unload()
{
    mdlReg::SaveFormPos(this);
}
