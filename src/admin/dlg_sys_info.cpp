/*
 * Shows the rows of Sys_Info in a grid and passes each change on to CompanyInfo, which does the
 * writing. SetMsgID comes before Form_Load, because the command's rights decide there whether the
 * grid can be edited. LoadSysInfo keeps the ID of each record as row data, and saving and deleting
 * find their record by that ID, not by the shown text. Adding and deleting, from the toolbar or
 * the pop-up menu, meet in ProcDelCLInfo and end in a full reload.
 */
#include "admin/dlg_sys_info.h"

#include "admin/company_info.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kAdminOnly = QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！");
// Picks the column layout in InitGridByType; LoadSysInfo then looks its columns up by key.
constexpr int kGridKind = 529;

// Rows whose value the window does not show (so it cannot be edited from what is shown).
bool valueHidden(const QString &code)
{
    // Spaces and case are ignored, so " rgntype" is hidden as well. LoadSysInfo leaves the value
    // blank for these codes and grdPage_BeforeEdit refuses to edit it; both have to use this test,
    // or the blank could be saved over the stored value.
    const QString c = code.trimmed().toUpper();
    return c == QStringLiteral("RGNTYPE") || c == QStringLiteral("PROJTYPE");
}

} // namespace

dlgSysInfo::dlgSysInfo(QWidget *parent)
    : AdminWindow(parent, QStringLiteral("dlgSysInfo"), QStringLiteral("单位资料"))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char16_t *, const char *> buttons[] = {{u"增加", "Add"}, {u"删除", "Delete"}, {u"退出", "Exit"}};
    for (const auto &[caption, key] : buttons) {
        QAction *action = tbrTop->addAction(QString::fromUtf16(caption));
        // Captured by value in the lambda below, because the loop variable is gone by the time the
        // button is pressed.
        const QString k = QString::fromLatin1(key);
        action->setObjectName(k);
        connect(action, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
    }

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tbrTop);
    layout->addWidget(grdPage, 1);
    resize(640, 420);

    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgSysInfo::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgSysInfo::grdPage_ValidateEdit);
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPage, &QWidget::customContextMenuRequested, this, &dlgSysInfo::ShowPopupMenu);
}

void dlgSysInfo::SetMsgID(int msgID)
{
    mlngMsgID = msgID;
}

bool dlgSysInfo::Form_Load()
{
    if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
        ui::MsgBox(kAdminOnly, ui::vbExclamation, gstrAppTitle);
        return false;
    }
    // Operation 3 is the editing right here, next to 2 for adding and 4 for deleting in
    // ProcDelCLInfo. A window without a command number, where mlngMsgID is 0, skips the check and
    // stays editable.
    if (mlngMsgID > 0 && mdlSystem::IsOperDenied(mlngMsgID, 3))
        grdPage->SetEditable(flex::EditNone);
    mdlReg::LoadFormPos(this);
    // Has to come before LoadSysInfo, which skips the cells of columns it cannot find by key.
    mdlGridEx::InitGridByType(*grdPage, kGridKind, true, 0);
    LoadSysInfo();
    return true;
}

void dlgSysInfo::LoadSysInfo()
{
    // Drops the old data rows and keeps the heading, so a reload after adding or deleting starts
    // afresh. Without an open account set the grid stays empty.
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbData)
        return;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Sys_Info ORDER BY ID"));
    if (!rs)
        return;
    const int colID = grdPage->ColIndex(u"ID");
    const int colCode = grdPage->ColIndex(u"Code");
    const int colName = grdPage->ColIndex(u"Name");
    const int colIsOrg = grdPage->ColIndex(u"IsOrg");
    const int colCont = grdPage->ColIndex(u"Cont");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int row = grdPage->Rows();
        grdPage->SetRows(row + 1);
        const QString code = rs->Text(QStringLiteral("Code"));
        const std::pair<int, QString> cells[] = {
            {colID, rs->Text(QStringLiteral("ID"))},     {colCode, code},
            {colName, rs->Text(QStringLiteral("Name"))}, {colIsOrg, rs->Text(QStringLiteral("IsOrg"))},
            {colCont, valueHidden(code) ? QString() : rs->Text(QStringLiteral("Cont"))},
        };
        for (const auto &[col, text] : cells) {
            // A column the layout does not have gives a negative index and is left out.
            if (col >= 0)
                grdPage->SetTextMatrix(row, col, text);
        }
        // Column 0 shows the running number: with one heading row the first record gets 1.
        grdPage->SetTextMatrix(row, 0, QString::number(row));
        // Taken from the record itself and not from the ID column, so it is there even if the
        // layout has no such column.
        grdPage->SetRowData(row, rs->Text(QStringLiteral("ID")).toInt());
    }
}

void dlgSysInfo::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    const QString key = grdPage->ColKey(col);
    const QString code = grdPage->TextMatrix(row, grdPage->ColIndex(u"Code"));
    if (key == QStringLiteral("Cont") && (code == QStringLiteral("ZYLB") || valueHidden(code)))
        cancel = true;
    // Code, Name and Cont can be edited; the test above has already refused Cont for the codes
    // whose value is fixed or hidden.
    if (key != QStringLiteral("Code") && key != QStringLiteral("Name") && key != QStringLiteral("Cont"))
        cancel = true;
    grdPage->SetComboList(QString());
}

void dlgSysInfo::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    if (!gDbData || row < grdPage->FixedRows())
        return;
    const QString text = grdPage->EditText();
    // During validation TextMatrix still holds the old text, so this leaves without a write when
    // nothing was changed.
    if (text == grdPage->TextMatrix(row, col))
        return;
    const QString error = CompanyInfo::SaveField(*gDbData, grdPage->RowData(row).toInt(), grdPage->ColKey(col), text);
    if (!error.isEmpty()) {
        ui::MsgBox(QStringLiteral("保存失败：") + error, ui::vbExclamation, gstrAppTitle);
        // The cell keeps what is stored.
        grdPage->SetEditText(grdPage->TextMatrix(row, col));
        // The edit may end, since the editor now holds the stored text again; the user is not kept
        // in the cell.
        cancel = false;
    }
}

// The number of the operation is also the right that is asked for. IsOperDeniedMsg stands first,
// so a refused user sees neither the input box nor the question.
void dlgSysInfo::ProcDelCLInfo(int operation)
{
    if (mlngMsgID > 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, operation))
        return;
    if (!gDbData)
        return;
    if (operation == 2) {
        bool cancelled = false;
        const QString code = ui::InputBox(QStringLiteral("请输入参数的编码："), QStringLiteral("增加参数"), QString(), &cancelled);
        if (cancelled || code.trimmed().isEmpty())
            return;
        int id = 0;
        const QString error = CompanyInfo::AddRow(*gDbData, code, id);
        if (!error.isEmpty()) {
            ui::MsgBox(error, ui::vbExclamation, gstrAppTitle);
            return;
        }
        LoadSysInfo();
        return;
    }
    if (operation == 4) {
        const int row = grdPage->Row();
        // With no record in the grid the current row lies in the heading or outside the rows, and
        // there is nothing to delete.
        if (row < grdPage->FixedRows() || row >= grdPage->Rows())
            return;
        const QString code = grdPage->TextMatrix(row, grdPage->ColIndex(u"Code"));
        if (ui::MsgBox(QStringLiteral("是否删除参数[") + code + QStringLiteral("]？删除后数据将不可恢复！"),
                       ui::vbYesNo | ui::vbQuestion, gstrAppTitle)
            != ui::vbYes)
            return;
        // The record is found by the ID in the row data; the code above serves the question only.
        const QString error = CompanyInfo::DeleteRow(*gDbData, grdPage->RowData(row).toInt());
        if (!error.isEmpty()) {
            ui::MsgBox(error, ui::vbExclamation, gstrAppTitle);
            return;
        }
        LoadSysInfo();
    }
}

void dlgSysInfo::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QStringLiteral("add"))
        ProcDelCLInfo(2);
    else if (k == QStringLiteral("delete"))
        ProcDelCLInfo(4);
    else if (k == QStringLiteral("exit"))
        close();
}

void dlgSysInfo::ShowPopupMenu(const QPoint &pos)
{
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Popup"));
    connect(popup.addAction(QStringLiteral("增加参数")), &QAction::triggered, this, [this] { ProcDelCLInfo(2); });
    connect(popup.addAction(QStringLiteral("删除参数")), &QAction::triggered, this, [this] { ProcDelCLInfo(4); });
    // The position is relative to the grid's viewport, so the viewport converts it to the screen.
    // exec returns after the chosen action has run, which lets the menu live on the stack.
    popup.exec(grdPage->viewport()->mapToGlobal(pos));
}
