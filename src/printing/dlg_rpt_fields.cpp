/*
 * Lists the fields of up to two record sets and remembers the cell text of the one picked. Init
 * stores that text with each row, "@" before a master field and "#" before a detail field, and
 * accept copies it out of the current row into mChosen. The OK button and a double click both end
 * in accept, so Chosen is filled once the dialog closes as accepted.
 */
#include "printing/dlg_rpt_fields.h"

#include "platform/db/recordset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

dlgRptFields::dlgRptFields(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRptFields"));
    setWindowTitle(QStringLiteral("设置取数向导"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("选择要放入当前单元格的数据字段："), this));
    lstFields = new QListWidget(this);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    layout->addWidget(lstFields, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(320, 380);
    connect(cmdOK, &QPushButton::clicked, this, &dlgRptFields::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFields, &QListWidget::itemDoubleClicked, this, &dlgRptFields::accept);
}

void dlgRptFields::Init(const Recordset *master, const Recordset *detail)
{
    lstFields->clear();
    const auto add = [this](const Recordset *rs, const QString &kind, QChar marker) {
        if (!rs)
            return;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            // Giving the list as parent appends the item and hands it over, so it needs no addItem
            // or delete.
            auto *item = new QListWidgetItem(kind + rs->FieldName(i), lstFields);
            item->setData(Qt::UserRole, QString(marker) + rs->FieldName(i));
        }
    };
    add(master, QStringLiteral("主表字段："), u'@');
    add(detail, QStringLiteral("明细字段："), u'#');
    if (lstFields->count() > 0)
        lstFields->setCurrentRow(0);
}

int dlgRptFields::Count() const
{
    return lstFields->count();
}

void dlgRptFields::accept()
{
    const QListWidgetItem *item = lstFields->currentItem();
    // With no row to take, the dialog stays open instead of closing as accepted.
    if (!item)
        return;
    mChosen = item->data(Qt::UserRole).toString();
    QDialog::accept();
}
