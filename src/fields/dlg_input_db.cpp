/*
 * Runs a small modal dialog with two text boxes and hands back what was typed. Init stores the
 * caption and the offered texts, the first show copies them into the boxes through Form_Load, and
 * cmdOK_Click checks and trims the boxes before it stores the answer. Modal carries the outcome:
 * Init sets it to 2 and an OK that passes sets it to 1, so closing the window by its title bar
 * counts as Cancel. Ask performs the whole sequence on a dialog of its own.
 */
#include "fields/dlg_input_db.h"

#include "platform/ui/dialogs.h"
#include "window_kit/form_pos.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlgInputDB::dlgInputDB(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgInputDB"));
    setModal(true);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtCode->setMinimumWidth(240);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("代号"), txtCode);
    form->addRow(QStringLiteral("名称"), txtName);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定(&Y)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &dlgInputDB::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &dlgInputDB::cmdCancel_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void dlgInputDB::showEvent(QShowEvent *event)
{
    // Form_Load must run once only: a later show event, such as a restore after minimizing, would
    // put the offered texts back over what the user typed.
    if (!mPlaced) {
        mPlaced = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void dlgInputDB::done(int result)
{
    // OK, Cancel and the title bar's close button all end here, so the place is saved on each way
    // out, before QDialog::done hides the window.
    Form_Unload();
    QDialog::done(result);
}

void dlgInputDB::Form_Load()
{
    txtCode->setText(mstrCode);
    txtName->setText(mstrName);
    setWindowTitle(mCaption);
    mdlReg::LoadFormPos(this);
}

void dlgInputDB::Form_Unload()
{
    mdlReg::SaveFormPos(this);
}

void dlgInputDB::Init(const QString &caption, const QString &code, const QString &name)
{
    mCaption = caption;
    mstrCode = code;
    mstrName = name;
    Modal = 2;
    // Shown again after an earlier answer, the boxes offer the new values at once.
    setWindowTitle(caption);
    txtCode->setText(code);
    txtName->setText(name);
}

void dlgInputDB::cmdOK_Click()
{
    // Only an empty box is refused here: a name of blanks comes back empty, and each caller
    // decides what that means.
    if (txtName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("名称不能为空!"), ui::vbExclamation);
        txtName->setFocus();
        return;
    }
    // Trimmed before the check, so that CodeCheck judges the very text that is stored: " 01 " is
    // checked and kept as "01".
    const QString code = txtCode->text().trimmed();
    if (CodeCheck) {
        const QString refusal = CodeCheck(code);
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            txtCode->setFocus();
            txtCode->selectAll();
            return;
        }
    }
    mstrCode = code;
    mstrName = txtName->text().trimmed();
    Modal = 1;
    accept();
}

void dlgInputDB::cmdCancel_Click()
{
    Modal = 2;
    reject();
}

bool dlgInputDB::Ask(QWidget *owner, const QString &caption, QString &code, QString &name,
                     const std::function<QString(const QString &code)> &check)
{
    dlgInputDB dialog(owner);
    dialog.Init(caption, code, name);
    dialog.CodeCheck = check;
    dialog.exec();
    // Modal decides, not the result of exec; after Cancel the caller's code and name keep their
    // old values.
    if (dialog.Modal != 1)
        return false;
    code = dialog.mstrCode;
    name = dialog.mstrName;
    return true;
}
