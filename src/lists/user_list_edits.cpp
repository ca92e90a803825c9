/*
 * Handles adding, password changes and deletion for the user list, each through a dialog or
 * question of its own. Adding and deleting report whether anything was stored or removed, so the
 * caller can tell if its grid is out of date. The grid supplies the users by its "ID" and "Name"
 * columns, and each action stops early when no database is open.
 */
#include "lists/user_list_edits.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/user_removal.h"

namespace mdlList {

namespace {

QString cell(const FlexGrid &grid, int row, const char16_t *key)
{
    // A missing column reads as empty text, so without "Name" no password dialog opens, and
    // without "ID" the ID becomes 0 and the row is not deleted.
    const int col = grid.ColIndex(key);
    return col >= 0 ? grid.TextMatrix(row, col) : QString();
}

} // namespace

bool IsUserTable(const QString &table)
{
    return table.compare(QLatin1String("Sys_Users"), Qt::CaseInsensitive) == 0;
}

bool AddListUser(QWidget *owner, int groupID)
{
    if (!gDbData)
        return false;
    // A new user joins the signed-in user's group, as in the simple user list.
    const int parent = gDbData->Scalar(QStringLiteral("SELECT ParentID FROM Sys_Users WHERE ID = ?"), {glngUserID}).toInt();
    dlgAddUser add(owner);
    // A signed-in user without a parent becomes the parent himself: user 5 with ParentID 0 gives
    // Init(5), with ParentID 2 it gives Init(2).
    add.Init(parent > 0 ? parent : glngUserID);
    add.mlngGroupID = groupID;
    add.exec();
    // Success needs both the dialog's confirmation and a real ID for the new user.
    return add.ModalResult == 1 && add.mlngUserID > 0;
}

void EditListUser(QWidget *owner, const FlexGrid &grid, bool administrator)
{
    const int row = grid.Row();
    // The current row can be a heading or lie outside the grid, for instance when the list is
    // empty.
    if (!gDbData || row < grid.FixedRows() || row >= grid.Rows())
        return;
    const QString name = cell(grid, row, u"Name");
    if (name.isEmpty())
        return;
    dlgPwd pwd(owner);
    pwd.Init(*gDbData, name, administrator ? 1 : 0);
    pwd.exec();
}

bool DeleteListUsers(const FlexGrid &grid)
{
    if (!gDbData)
        return false;
    QList<qint64> ids;
    QStringList names;
    for (int i = 0; i < grid.SelectedRows(); ++i) {
        const int row = grid.SelectedRow(i);
        // Heading rows can be part of the selection but hold no user.
        if (row < grid.FixedRows())
            continue;
        const qint64 id = qint64(vb::Val(cell(grid, row, u"ID")));
        const QString name = cell(grid, row, u"Name");
        if (id <= 0)
            continue;
        // One refused user cancels the whole deletion. This happens while collecting, before the
        // question and before any row is touched, so a selection is never deleted in part because
        // of a refusal.
        if (const QString refusal = UserRemoval::Refusal(name, id); !refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return false;
        }
        ids << id;
        names << name;
    }
    // With only headings or rows without a positive ID selected, the user is not asked about an
    // empty list of names.
    if (ids.isEmpty())
        return false;
    if (ui::MsgBox(QStringLiteral("确实要删除用户：\r\r") + names.join(QLatin1Char(',')), ui::vbOKCancel | ui::vbQuestion)
        != ui::vbOK)
        return false;
    QString error;
    // The reason for a failure goes to the error log only; the message names the users.
    if (!UserRemoval::Delete(*gDbData, ids, error)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlList"), QStringLiteral("DeleteListUsers"), names.join(QLatin1Char(',')), 0, error);
        ui::MsgBox(QStringLiteral("删除用户") + names.join(QLatin1Char(',')) + QStringLiteral("失败！"), ui::vbExclamation);
        return false;
    }
    return true;
}

} // namespace mdlList
