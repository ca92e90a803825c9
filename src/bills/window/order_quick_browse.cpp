// The "..." button of the quick-input row: the goods window opens to pick one goods, which goes
// into the row's code box instead of the header or the lines.

#include "bills/window/order_sources.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"


#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>

void OrderSources::InitQuickBrowse()
{
    QWidget *row = txtCLCode ? txtCLCode->parentWidget() : nullptr;
    if (!row)
        return;
    cmdBrow = new QToolButton(row);
    cmdBrow->setObjectName(QStringLiteral("cmdBrow"));
    cmdBrow->setText(QStringLiteral("..."));
    cmdBrow->setToolTip(QStringLiteral("选择商品"));
    if (auto *layout = qobject_cast<QBoxLayout *>(row->layout()))
        layout->insertWidget(layout->indexOf(txtCLCode) + 1, cmdBrow);
    connect(cmdBrow, &QToolButton::clicked, this, [this] { cmdBrow_Click(); });
}

void OrderSources::cmdBrow_Click()
{
    mHost.State().pickField = QStringLiteral("clcode");
    mlngBrowFlag = 1;
    mHost.ShowGoodsChooser(nullptr, true);
}
