// The manual row of the input panel: goods code with its "..." button, name, unit, quantity and
// price. Enter in the code box finds the goods and fills the row; Enter in the quantity or price
// box adds the line. The "..." button opens the goods window to pick one goods into the row
// instead of the header or the lines.

#include "bills/window/order_sources.h"

#include "bills/editing/bill_kind.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "fields/cmb_lists.h"
#include "goods/goods_lookups.h"
#include "grid/pop_pickers.h"
#include "platform/sys/runtime.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void OrderSources::InitQuickInput(QBoxLayout &row)
{
    QWidget *frame = row.parentWidget();
    const auto caption = [&](const char16_t *text) { row.addWidget(new QLabel(QString::fromUtf16(text), frame)); };
    const auto box = [&](const char16_t *text, const char *name) {
        caption(text);
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(name));
        row.addWidget(edit);
        return edit;
    };
    txtCLCode = box(u"商品编码", "txtCLCode");
    cmdBrow = new QToolButton(frame);
    cmdBrow->setObjectName(QStringLiteral("cmdBrow"));
    cmdBrow->setText(QStringLiteral("..."));
    cmdBrow->setToolTip(QStringLiteral("选择商品"));
    row.addWidget(cmdBrow);
    // The name follows the goods found; the unit may be changed for the line.
    txtCLName = box(u"名称", "txtCLName");
    txtCLName->setReadOnly(true);
    caption(u"单位");
    cmbUnit = new QComboBox(frame);
    cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
    cmbUnit->setEditable(true);
    cmbUnit->setMinimumWidth(vb::TwipsToPixelsX(900));
    row.addWidget(cmbUnit);
    txtAmount = box(u"数量", "txtAmount");
    txtPrice = box(u"单价", "txtPrice");

    connect(cmdBrow, &QToolButton::clicked, this, [this] { cmdBrow_Click(); });
    connect(txtCLCode, &QLineEdit::returnPressed, this, [this] { txtCLCode_KeyPress(); });
    // A code typed anew is another goods: the name and unit of the one before go.
    connect(txtCLCode, &QLineEdit::textEdited, this, [this] {
        txtCLName->clear();
        cmbUnit->setEditText(QString());
    });
    connect(txtAmount, &QLineEdit::returnPressed, this, [this] { txtAmount_KeyPress(); });
    connect(txtPrice, &QLineEdit::returnPressed, this, [this] { txtPrice_KeyPress(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && (now == cmbUnit || now->parentWidget() == cmbUnit))
            cmbUnit_GotFocus();
    });
}

void OrderSources::cmdBrow_Click()
{
    mHost.State().pickField = QStringLiteral("clcode");
    mlngBrowFlag = 1;
    mHost.ShowGoodsChooser(nullptr, true);
}

void OrderSources::SetQuickGoods(const clsMtl &goods)
{
    txtCLCode->setText(goods.Code);
    txtCLName->setText(goods.name);
    cmbUnit->setEditText(goods.Unit);
}

void OrderSources::cmbUnit_GotFocus()
{
    // The unit list is read once per window; the unit shown stays.
    if (cmbUnit->count() > 0)
        return;
    const QString shown = cmbUnit->currentText();
    mdlSystem::LoadCmbList(cmbUnit, QStringLiteral("unit"));
    cmbUnit->setEditText(shown);
}

void OrderSources::txtCLCode_KeyPress()
{
    const auto fill = [this](const QString &code) {
        const clsMtl goods = code.isEmpty() ? clsMtl() : mdlMtl::GetMtlFromDBByCode(code, 1, QString());
        cmbUnit->setEditText(goods.Unit);
        txtCLName->setText(goods.name);
        txtPrice->setText(vb::NumText(mHost.Kind().InOutType == 1 ? goods.CostPrice : goods.SalePrice));
        txtAmount->clear();
        return !goods.Code.isEmpty();
    };
    const QString typed = txtCLCode->text().trimmed();
    bool found = fill(typed);
    if (!found && !typed.isEmpty()) {
        // Part of a code or name: the pop-up list offers the goods that contain it.
        QString picked = typed;
        if (!mdlGridEx::ShowPopCodeListByTextBox(*txtCLCode, picked, typed))
            return;
        txtCLCode->setText(picked);
        found = fill(picked);
    }
    if (found)
        txtAmount->setFocus();
}

void OrderSources::txtAmount_KeyPress()
{
    if (glngKeyEnter != 0) {
        txtPrice->setFocus();
        txtPrice->selectAll();
    } else {
        InsertMtlByInput();
    }
}

void OrderSources::txtPrice_KeyPress()
{
    InsertMtlByInput();
}
