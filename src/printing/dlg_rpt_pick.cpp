/*
 * Shows captions in a list and returns the cell text behind the one picked. The two static
 * builders make the entries, from record sets or from fixed formulas; the caller passes them to
 * Init, which keeps each text as hidden data on its row, and accept copies the current row's text
 * into mChosen. Chosen keeps its earlier value when the dialog is cancelled.
 */
#include "printing/dlg_rpt_pick.h"

#include "platform/db/recordset.h"
#include "platform/report/rpt_formula.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

dlgRptPick::dlgRptPick(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRptPick"));
    auto *layout = new QVBoxLayout(this);
    lblPrompt = new QLabel(this);
    layout->addWidget(lblPrompt);
    lstItems = new QListWidget(this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    layout->addWidget(lstItems, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(360, 380);
    connect(cmdOK, &QPushButton::clicked, this, &dlgRptPick::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstItems, &QListWidget::itemDoubleClicked, this, &dlgRptPick::accept);
}

void dlgRptPick::Init(const QString &title, const QString &prompt, const QList<QPair<QString, QString>> &entries)
{
    setWindowTitle(title);
    lblPrompt->setText(prompt);
    lstItems->clear();
    for (const auto &[caption, text] : entries) {
        // The list owns the item through its parent argument.
        auto *item = new QListWidgetItem(caption, lstItems);
        item->setData(Qt::UserRole, text);
    }
    // The first entry is preselected, so OK works at once; an empty list leaves no current row and
    // accept then does nothing.
    if (lstItems->count() > 0)
        lstItems->setCurrentRow(0);
}

QList<QPair<QString, QString>> dlgRptPick::FieldEntries(const Recordset *master, const Recordset *detail)
{
    QList<QPair<QString, QString>> entries;
    const auto add = [&entries](const Recordset *rs, const QString &kind, QChar marker) {
        if (!rs)
            return;
        // A field Qty in the master set gives the caption 主表字段：Qty and the text @Qty; master
        // fields come before detail fields.
        for (int i = 0; i < rs->FieldCount(); ++i)
            entries.append({kind + rs->FieldName(i), QString(marker) + rs->FieldName(i)});
    };
    add(master, QStringLiteral("主表字段："), u'@');
    add(detail, QStringLiteral("明细字段："), u'#');
    return entries;
}

QList<QPair<QString, QString>> dlgRptPick::FormulaEntries(int col)
{
    // Row 0 as the end of a block stands for the row above the formula's own.
    const QString column = rpt::ColumnName(col);
    // Each arg call fills the lowest-numbered placeholder wherever it occurs, so the column name
    // goes in twice: column C gives =Sum(C1:C0).
    return {{QStringLiteral("求和：本列以上各行的数值之和"), QStringLiteral("=Sum(%1%2:%1%3)").arg(column).arg(1).arg(0)},
            {QStringLiteral("分页小计：本页明细SumP之和"), QStringLiteral("=FieldPageCount(\"@SumP\"，0)")},
            {QStringLiteral("打印页码：第几页共几页"), QStringLiteral("=\"第\"&Page()&\"页  共\"& MaxPage()&\"页\"")},
            {QStringLiteral("打印时间"), QStringLiteral("=Now()")}};
}

int dlgRptPick::Count() const
{
    return lstItems->count();
}

void dlgRptPick::accept()
{
    const QListWidgetItem *item = lstItems->currentItem();
    if (!item)
        return;
    mChosen = item->data(Qt::UserRole).toString();
    QDialog::accept();
}
