/*
 * Lists the users of an account set in a grid and lets the operator add one, delete one or change
 * a password. Init stores the connection and loads the rows; the button handlers work on the
 * selected row and hand the real work to dlgAddUser, dlgPwd and UserRemoval. Each grid row carries
 * the user's id as row data, which ties it to its table row. The grid is changed after the
 * database, so a failed add or delete leaves the list as it was.
 */
#include "users/dlg_user_set.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/user_removal.h"
#include "window_kit/form_pos.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Column 0 is the fixed margin column; the user id has no column and is kept as row data.
constexpr int kNameCol = 1;
constexpr int kGradeCol = 2;

// Auto-default is off so that focusing a button does not make it the default; Enter stays with
// cmdCancel, which the constructor makes the default.
QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

dlgUserSet::dlgUserSet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgUserSet"));
    setWindowTitle(QStringLiteral("用户设置"));
    // The dialog deletes itself when it ends, so it must be created with new, and its pointer must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    grdUser = new FlexGrid(this);
    grdUser->setObjectName(QStringLiteral("grdUser"));
    grdUser->SetCols(3);
    grdUser->SetFixedCols(1);
    grdUser->SetFixedRows(1);
    grdUser->SetRows(1);
    grdUser->SetColKey(kNameCol, QStringLiteral("UserName"));
    grdUser->SetColKey(kGradeCol, QStringLiteral("Grade"));
    grdUser->SetTextMatrix(0, kNameCol, QStringLiteral("用户名"));
    grdUser->SetTextMatrix(0, kGradeCol, QStringLiteral("用户级别"));
    grdUser->SetColWidth(0, 300);
    grdUser->SetColWidth(kNameCol, 2400);
    grdUser->SetColWidth(kGradeCol, 1500);
    grdUser->SetSelectionMode(flex::SelectionByRow);
    grdUser->SetExtendLastCol(true);
    grdUser->setMinimumSize(340, 260);

    cmdAddUser = button(QStringLiteral("cmdAddUser"), QStringLiteral("增加用户"), this);
    cmdDelUser = button(QStringLiteral("cmdDelUser"), QStringLiteral("删除用户"), this);
    cmdEditPwd = button(QStringLiteral("cmdEditPwd"), QStringLiteral("修改密码"), this);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("关闭"), this);
    cmdCancel->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddUser);
    buttons->addWidget(cmdDelUser);
    buttons->addWidget(cmdEditPwd);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grdUser, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAddUser, &QPushButton::clicked, this, &dlgUserSet::cmdAddUser_Click);
    connect(cmdDelUser, &QPushButton::clicked, this, &dlgUserSet::cmdDelUser_Click);
    connect(cmdEditPwd, &QPushButton::clicked, this, &dlgUserSet::cmdEditPwd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgUserSet::cmdCancel_Click);
}

// Only the address is kept, so the connection must stay open as long as the dialog does. A second
// call reloads the list.
void dlgUserSet::Init(DbTool &connection)
{
    gDbAdo = &connection;
    Form_Load();
}

void dlgUserSet::Form_Load()
{
    // Pairs the stored digits with captions. AddUserRow writes the digit: "0" stands for 超级用户 and
    // "1" for 浏览用户.
    grdUser->SetColComboList(kGradeCol, QStringLiteral("#0;超级用户|#1;浏览用户"));
    // Cuts the grid back to its heading, so that loading again does not append the same users
    // twice.
    grdUser->SetRows(grdUser->FixedRows());
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    mdlReg::LoadFormPos(this);
    if (!gDbAdo)
        return;
    // Groups share the table; they are no users of this list.
    auto rs = gDbAdo->OpenRecordset(
        QStringLiteral("SELECT ID, Name, Grade FROM Sys_Users WHERE ParentID <> 0 ORDER BY ID"));
    // A failed query is logged and leaves an empty list; the dialog still opens.
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString(), 0, gDbAdo->LastError());
        return;
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        AddUserRow(int(rs->Number(QStringLiteral("ID"))), rs->Text(QStringLiteral("Name")),
                   rs->Text(QStringLiteral("Grade")));
}

// Rows() is the index of the next free row: with one heading and two users it is 3, so the user
// goes into row 3 and the count becomes 4. An empty grade is written as "0", so the cell always
// has a value to pair with a caption.
void dlgUserSet::AddUserRow(int id, const QString &name, const QString &grade)
{
    const int row = grdUser->Rows();
    grdUser->SetRows(row + 1);
    grdUser->SetTextMatrix(row, kNameCol, name);
    grdUser->SetTextMatrix(row, kGradeCol, grade.isEmpty() ? QStringLiteral("0") : grade);
    grdUser->SetRowData(row, id);
}

// Returns -1 both without a selected user and without a connection, but shows `missing` only in
// the first case. A result of 0 or more therefore also guarantees that gDbAdo is set, which the
// callers rely on when they dereference it. With no users listed, Rows() equals FixedRows() and no
// row qualifies.
int dlgUserSet::SelectedRow(const QString &missing) const
{
    const int row = grdUser->Row();
    if (row >= grdUser->FixedRows() && row < grdUser->Rows())
        return gDbAdo ? row : -1;
    ui::MsgBox(missing, ui::vbExclamation);
    return -1;
}

// Puts the new user beside row glngUserID, or under it when that row is itself at the top. With
// glngUserID 7, ParentID 3 gives 3, while ParentID 0 or a missing row gives 7. A parent of 0 would
// keep the new user out of this list, whose query skips such rows.
int dlgUserSet::NewUserParent() const
{
    if (!gDbAdo)
        return 0;
    const QVariant parent = gDbAdo->Scalar(QStringLiteral("SELECT ParentID FROM Sys_Users WHERE ID = ?"), {glngUserID});
    return parent.toInt() > 0 ? parent.toInt() : glngUserID;
}

// dlgAddUser writes through gDbData while the row is read back through gDbAdo, so the new user
// appears only if both reach the same account set.
void dlgUserSet::cmdAddUser_Click()
{
    if (!gDbAdo)
        return;
    dlgAddUser add(this);
    add.Init(NewUserParent());
    add.exec();
    if (add.ModalResult != 1)
        return;
    // The row as it was stored; a failed write shows nothing new.
    auto rs = gDbAdo->OpenRecordset(QStringLiteral("SELECT ID, Name, Grade FROM Sys_Users WHERE ID = ?"), {add.mlngUserID});
    if (!rs || rs->IsEOF())
        return;
    AddUserRow(add.mlngUserID, rs->Text(QStringLiteral("Name")), rs->Text(QStringLiteral("Grade")));
    // AddUserRow appends, so the last row is the new user.
    grdUser->Select(grdUser->Rows() - 1, kNameCol);
}

void dlgUserSet::cmdDelUser_Click()
{
    const int row = SelectedRow(QStringLiteral("请选中删除的用户！"));
    if (row < 0)
        return;
    const QString name = grdUser->TextMatrix(row, kNameCol);
    // The deletion goes by this id; the name serves the refusal test and the messages.
    const int id = grdUser->RowData(row).toInt();
    // Asked before the confirmation, so nobody confirms a deletion that is then refused.
    if (const QString refusal = UserRemoval::Refusal(name, id); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("确实要删除用户：\r\r") + name, ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
        return;
    QString error;
    if (!UserRemoval::Delete(*gDbAdo, {id}, error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmdDelUser_Click"), name, 0, error);
        ui::MsgBox(QStringLiteral("删除用户") + name + QStringLiteral("失败！"), ui::vbExclamation);
        return;
    }
    // Follows a successful delete only; the later rows move up together with their ids.
    grdUser->RemoveItem(row);
}

void dlgUserSet::cmdEditPwd_Click()
{
    const int row = SelectedRow(QStringLiteral("还未选择用户，请选择用户！"));
    if (row < 0)
        return;
    dlgPwd pwd(this);
    // Type 0 makes the dialog demand the selected user's old password. The grid needs no refresh,
    // as it shows nothing of the password.
    pwd.Init(*gDbAdo, grdUser->TextMatrix(row, kNameCol), 0);
    pwd.exec();
}

void dlgUserSet::cmdCancel_Click()
{
    reject();
}

// Saves the position before the base class hides the window and, because of WA_DeleteOnClose, has
// it deleted.
void dlgUserSet::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void dlgUserSet::Form_Unload()
{
    mdlReg::SaveFormPos(this);
}
