/*
 * Replaces the password hash of one named user after checking what was typed. Init must come
 * before the dialog is shown: it supplies the connection, the name and the permission type, and
 * clears the result of an earlier use. The OK click reads the stored hash afresh, runs the checks
 * in order and writes the new hash; a failed check returns with the dialog still open. The opener
 * learns the outcome from ModalResult and can take the typed password from mstrNewPwd.
 */
#include "users/dlg_pwd.h"

#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "users/password_hash.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Masks the input; the object name lets the box be found by name among the dialog's children.
QLineEdit *passwordBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Wrapping lets a long note take more lines instead of widening the fixed-size dialog.
QLabel *redNote(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #ff0000;"));
    return label;
}

} // namespace

dlgPwd::dlgPwd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgPwd"));
    setModal(true);

    // The old note also said an empty new password removes the password; that is no longer so.
    lblNote = redNote(QStringLiteral("lblNote"), QStringLiteral("原密码为当前用户登陆密码，新密码不能为空"), this);
    lblNote2 = redNote(QStringLiteral("lblNote2"), QStringLiteral("对于具有用户设置管理员权限的无需输入原密码"), this);

    auto *frame = new QGroupBox(this);
    txtPwdOld = passwordBox(QStringLiteral("txtPwdOld"), frame);
    txtPwdNew = passwordBox(QStringLiteral("txtPwdNew"), frame);
    txtPwdCheck = passwordBox(QStringLiteral("txtPwdCheck"), frame);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("原  密  码"), frame), 0, 0);
    grid->addWidget(txtPwdOld, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("新  密  码"), frame), 1, 0);
    grid->addWidget(txtPwdNew, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("确认新密码"), frame), 2, 0);
    grid->addWidget(txtPwdCheck, 2, 1);
    grid->setColumnStretch(1, 1);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addWidget(lblNote2);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The layout fixes the window at its size hint, so these two minimums set the least width,
    // whatever the length of the notes.
    setMinimumWidth(360);
    frame->setMinimumWidth(340);

    connect(cmdOK, &QPushButton::clicked, this, &dlgPwd::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgPwd::cmdCancel_Click);
}

// Keeps the address of the connection, not a copy, so the connection must outlive the dialog.
// ModalResult and mstrNewPwd are reset here so that a cancelled second use does not report the
// first one's change.
void dlgPwd::Init(DbTool &connection, const QString &strUsrName, int lPermType)
{
    mDbAdo = &connection;
    mstrUserName = strUsrName;
    mlngPermType = lPermType;
    ModalResult = 0;
    mstrNewPwd.clear();
    Form_Load();
}

// Called by Init and not by the constructor, since the title, the note and the enabled state all
// depend on the name and type. The old-password box is enabled before it is given the focus,
// because a disabled widget cannot take it.
void dlgPwd::Form_Load()
{
    setWindowTitle(mstrUserName + QStringLiteral("修改密码"));
    lblNote2->setVisible(mlngPermType == 1);
    // Only type 0 asks for the old password.
    txtPwdOld->setEnabled(mlngPermType == 0);
    (mlngPermType == 0 ? txtPwdOld : txtPwdNew)->setFocus();
}

void dlgPwd::cmdOK_Click()
{
    // A failing statement ends the click: nothing written, nothing shown, the dialog stays.
    if (!mDbAdo)
        return;
    try {
        auto rs = mDbAdo->OpenRecordset(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE Name = ?"), {mstrUserName});
        if (!rs)
            return;
        // A name without a row gives an empty stored password, which then goes to Verify like any
        // other.
        mstrPwd = rs->RecordCount() > 0 ? rs->Text(QStringLiteral("Pwd")) : QString();

        // For types 1 and 2 the left operand is false and Verify is not called, so the opener must
        // have settled that the change is allowed.
        if (mlngPermType == 0 && !PasswordHash::Verify(mstrPwd, txtPwdOld->text().trimmed())) {
            ui::MsgBox(QStringLiteral("原密码不正确！"), ui::vbExclamation);
            return;
        }
        // Kept exactly as typed.
        const QString newPwd = txtPwdNew->text();
        if (const QString refusal = PasswordHash::NewPasswordRefusal(newPwd); !refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            txtPwdNew->setFocus();
            return;
        }
        // This comes before the empty test: a blank new password with "a" as its repeat is
        // reported as a mismatch, while two blank boxes pass here and are stopped below.
        if (newPwd != txtPwdCheck->text()) {
            ui::MsgBox(QStringLiteral("校验密码必须和新密码一致！"), ui::vbExclamation);
            txtPwdCheck->setFocus();
            return;
        }
        if (newPwd.isEmpty()) {
            ui::MsgBox(QStringLiteral("新密码不能为空！"), ui::vbExclamation);
            txtPwdNew->setFocus();
            return;
        }
        const QString hash = PasswordHash::Hash(newPwd);
        if (!mDbAdo->Execute(QStringLiteral("UPDATE Sys_Users SET Pwd = ? WHERE Name = ?"), {hash, mstrUserName}))
            return;
        // Reached only when the update was accepted, so the result members never describe a change
        // that failed.
        mstrPwd = hash;
        mstrNewPwd = newPwd;
        ModalResult = 1;
        // Hides the dialog before the success message appears. exec() returns to the opener after
        // this slot has ended, with the results already set.
        accept();
        ui::MsgBox(QStringLiteral("修改密码成功！"), ui::vbInformation);
    } catch (const VbError &) {
        return;
    }
}

// ModalResult stays at the 0 set by Init, so unlike in dlgAddUser a cancel has no value of its
// own.
void dlgPwd::cmdCancel_Click()
{
    reject();
}
