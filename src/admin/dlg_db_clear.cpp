/*
 * Has the ticked groups of tables emptied by DataClearing in the database that Init hands over.
 * Form_Load checks the rights, reads the running edition's group list from gDbSys into mdicTable
 * and adds one tick box per group in the same order. cmdOK_Click asks first, then finds the ticked
 * groups again by their position, so mdicTable and lstTable have to stay in step between the two.
 */
#include "admin/dlg_db_clear.h"

#include "window_kit/form_parts.h"
#include "admin/data_clearing.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kAdminOnly = QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！");
}

dlgDBClear::dlgDBClear(QWidget *parent)
    : AdminWindow(parent, QStringLiteral("dlgDBClear"), QStringLiteral("数据清除"))
{

    lstTable = new QListWidget(this);
    lstTable->setObjectName(QStringLiteral("lstTable"));
    // RightButtonRow stores the new buttons through the addresses given here, so it has to run
    // before the connects below use cmdOK and cmdCancel.
    QHBoxLayout *buttons = RightButtonRow(this, {{&cmdOK, "cmdOK", QStringLiteral("清  除")},
                                                 {&cmdCancel, "cmdCancel", QStringLiteral("关  闭")}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstTable, 1);
    layout->addLayout(buttons);
    resize(320, 300);

    connect(cmdOK, &QPushButton::clicked, this, &dlgDBClear::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgDBClear::cmdCancel_Click);
}

void dlgDBClear::Init(DbTool *db, QObject *)
{
    mDbData = db;
}

bool dlgDBClear::Form_Load()
{
    if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
        ui::MsgBox(kAdminOnly, ui::vbExclamation, gstrAppTitle);
        return false;
    }
    // Stays empty when gDbSys is null or SoftParm has no row for the edition.
    QString tableList;
    if (gDbSys) {
        if (auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT TableList FROM SoftParm WHERE SoftID = ?"), {glngSoftID});
            rs && !rs->IsEOF())
            tableList = rs->Text(QStringLiteral("TableList"));
    }
    mdicTable = ParseTableGroups(tableList);
    lstTable->clear();
    for (const auto &entry : mdicTable) {
        auto *item = new QListWidgetItem(entry.value.name, lstTable);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    mdlReg::LoadFormPos(this);
    return true;
}

void dlgDBClear::cmdOK_Click()
{
    if (ui::MsgBox(QStringLiteral("确定要删除选中资料吗？删除后将不能恢复，建议先备份后再删除，单击确定开始删除数据！"),
                   ui::vbOKCancel | ui::vbQuestion, gstrAppTitle)
        != ui::vbOK)
        return;
    QStringList chosen;
    for (int i = 0; i < lstTable->count(); ++i) {
        if (lstTable->item(i)->checkState() == Qt::Checked) {
            // List rows count from 0 and At counts from 1, so row 0 is entry 1 and row 2 is entry
            // 3. A null result is skipped.
            if (const clsCalcParm *group = mdicTable.At(i + 1))
                chosen.append(group->Func);
        }
    }
    QString error;
    {
        // The inner block ends the wait cursor before either message box below opens.
        ui::WaitCursor wait;
        error = mDbData ? DataClearing::ClearGroups(*mDbData, chosen) : QStringLiteral("没有打开的帐套");
    }
    if (!error.isEmpty()) {
        ui::MsgBox(QStringLiteral("清除数据失败，没有清除任何数据：") + error, ui::vbExclamation, gstrAppTitle);
        return;
    }
    ui::MsgBox(QStringLiteral("清除数据成功！"), ui::vbInformation, gstrAppTitle);
}

void dlgDBClear::cmdCancel_Click()
{
    close();
}
