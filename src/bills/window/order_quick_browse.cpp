// The "..." button of the quick-input row: the goods window opens to pick one goods, which goes
// into the row's code box instead of the header or the lines.

#include "bills/window/dlg_order.h"

#include "shell/goods_target.h"
#include "shell/nav_registry.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>

void dlgOrder::InitQuickBrowse()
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

void dlgOrder::cmdBrow_Click()
{
    mstrPickField = QStringLiteral("clcode");
    mlngBrowFlag = 1;
    ShowGoodsChooser(nullptr, true);
}

void dlgOrder::ShowGoodsChooser(clsMtl *line, bool intoField)
{
    QWidget *owner = parentWidget() ? parentWidget() : this;
    QWidget *w = mdlNav::NewWindow(QStringLiteral("frmGoods"), owner);
    if (!w)
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *goods = mdlNav::As<GoodsTarget>(w)) {
        goods->Init(1, this, line);
        if (intoField)
            goods->SetEditTextBox();
    }
    mdlNav::ShowWindow(w, mlngModal == 1);
}
