/*
 * Offers the rows of HTB in a list and hands back the ID of the one picked. The constructor builds
 * an empty list, LoadProjects fills it and ChosenID reads the current row, so a caller loads
 * before running the dialog and asks for the ID once it was accepted. Each ID travels as user data
 * on its list item, so the choice needs no second query.
 */
#include "bills/query/dlg_select_project.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QListWidget>
#include <QVBoxLayout>

dlgSelectProject::dlgSelectProject(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgSelectProject"));
    setWindowTitle(QStringLiteral("选择工程项目"));
    auto *layout = new QVBoxLayout(this);
    lstProject = new QListWidget(this);
    lstProject->setObjectName(QStringLiteral("lstProject"));
    layout->addWidget(lstProject);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstProject, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 420);
}

bool dlgSelectProject::LoadProjects()
{
    lstProject->clear();
    if (!gDbData)
        return false;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT ID, Code, Name FROM HTB ORDER BY Code"));
    if (!rs)
        return false;
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        auto *item = new QListWidgetItem(rs->Text(QStringLiteral("Code")) + QStringLiteral("  ") + rs->Text(QStringLiteral("Name")),
                                         lstProject);
        item->setData(Qt::UserRole, rs->Field(QStringLiteral("ID")).toLongLong());
    }
    // With the first project preselected, OK without a click yields that project. An empty table
    // still counts as loaded: nothing is current then and ChosenID gives 0.
    if (lstProject->count() > 0)
        lstProject->setCurrentRow(0);
    return true;
}

qint64 dlgSelectProject::ChosenID() const
{
    const QListWidgetItem *item = lstProject->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}
