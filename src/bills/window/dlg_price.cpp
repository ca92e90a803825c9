/*
 * Edits the prices of one goods line through a private clsMtl. Init clones the line and fills the
 * boxes; a box left after typing goes through apply, which hands its number to the matching call
 * on the clone, and fill then writes the boxes again from it. The clone, not the boxes, holds the
 * state, so the rounding done for display reaches the model only through a box the user edits.
 * Init must run before the dialog is shown, and mRet turns 1 only through the OK button.
 */
#include "bills/window/dlg_price.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/sys/runtime.h"
#include "window_kit/form_pos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A box that applies its text when the focus leaves it.
class PriceBox : public QLineEdit
{
public:
    PriceBox(QWidget *parent, std::function<void()> left) : QLineEdit(parent), mLeft(std::move(left)) {}

protected:
    // The modified flag tells typing from mere tabbing: Qt sets it on user edits and clears it on
    // setText. Leaving an untouched box therefore never writes its rounded text back into the
    // line.
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        if (!isReadOnly() && isModified()) {
            // Cleared before the callback, so a second focus change during it cannot apply the
            // same text twice.
            setModified(false);
            mLeft();
        }
    }

private:
    std::function<void()> mLeft;
};

} // namespace

dlgPrice::dlgPrice(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgPrice"));
    setWindowTitle(QStringLiteral("材料单价"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout;
    const auto box = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setReadOnly(true);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    txtName = box("txtName");
    txtUnit = box("txtUnit");
    txtCess = box("txtCess");
    txtAmount = box("txtAmount");
    txtHK = box("txtHK");
    txtSumCess = box("txtSumCess");
    txtSumP = box("txtSumP");
    // The editable boxes apply their text when the focus leaves them.
    for (QLineEdit **slot : {&txtPrice, &txtOriginPrice, &txtAgio, &txtCJPrice}) {
        // The lambda keeps the address of the member, not its value, because the member is only
        // assigned on the next line; it is read when the focus leaves the box.
        auto *b = new PriceBox(this, [this, slot] { apply(*slot); });
        *slot = b;
    }
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    txtOriginPrice->setObjectName(QStringLiteral("txtOriginPrice"));
    txtAgio->setObjectName(QStringLiteral("txtAgio"));
    txtCJPrice->setObjectName(QStringLiteral("txtCJPrice"));
    // Two columns of labelled boxes; the name spans both.
    const struct
    {
        const char16_t *caption;
        QLineEdit *box;
        int row, col;
    } cells[] = {{u"商品名称：", txtName, 0, 0},     {u"单位：", txtUnit, 1, 0},     {u"税率：", txtCess, 1, 2},
                 {u"数量：", txtAmount, 2, 0},       {u"含税单价：", txtPrice, 2, 2}, {u"原始单价：", txtOriginPrice, 3, 0},
                 {u"货款：", txtHK, 3, 2},           {u"折扣比例：", txtAgio, 4, 0}, {u"税款：", txtSumCess, 4, 2},
                 {u"成交单价：", txtCJPrice, 5, 0},  {u"价税合计：", txtSumP, 5, 2}};
    for (const auto &cell : cells) {
        grid->addWidget(new QLabel(QString::fromUtf16(cell.caption), this), cell.row, cell.col);
        // The box sits right of its caption. The name's box starts in column 1 and spans 3, so it
        // ends under the right-hand boxes in column 3.
        grid->addWidget(cell.box, cell.row, cell.col + 1, 1, cell.box == txtName ? 3 : 1);
    }
    cmdOK = new QPushButton(QStringLiteral("确定(&Y)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
    for (QLineEdit *b : {txtAmount, txtPrice, txtOriginPrice, txtHK, txtAgio, txtSumCess, txtCJPrice, txtSumP, txtUnit, txtCess})
        b->setMinimumWidth(vb::TwipsToPixelsX(1800));
    setTabOrder(txtOriginPrice, txtAgio);
    setTabOrder(txtAgio, txtCJPrice);
    setTabOrder(txtCJPrice, txtPrice);
    setTabOrder(txtPrice, cmdOK);
    // Enter presses the default button without moving the focus, so no focusOutEvent has come for
    // the current box. Its text has to be applied before accept, or the caller would take a line
    // without the last entry.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // A box still being typed in counts as left.
        if (auto *box = qobject_cast<QLineEdit *>(focusWidget()); box && box->isModified())
            apply(box);
        mRet = 1;
        accept();
    });
    // Cancelling leaves mRet at the 2 that Init set.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlReg::LoadFormPos(this, true);
}

dlgPrice::~dlgPrice()
{
    mdlReg::SaveFormPos(this);
}

// mRet is reset as well, so a dialog used again does not report an earlier OK.
void dlgPrice::Init(const clsMtl &cMtl)
{
    mcMtl = cMtl.Clone();
    mRet = 2;
    fill();
    txtOriginPrice->setFocus();
}

// setText clears the modified flag, so leaving the box later would not apply this text; apply is
// called directly instead.
void dlgPrice::Enter(QLineEdit *box, const QString &text)
{
    box->setText(text);
    apply(box);
}

// Only the four editable boxes reach the model. For any other box nothing is set, and fill puts
// the line's own value back.
void dlgPrice::apply(QLineEdit *box)
{
    const double value = vb::Val(box->text());
    if (box == txtOriginPrice)
        mcMtl.SetOriginPrice(value);
    else if (box == txtAgio)
        mcMtl.SetAgio(value);
    else if (box == txtCJPrice)
        mcMtl.SetCJPrice(value);
    else if (box == txtPrice)
        mcMtl.UpdatePrice(value);
    fill();
}

void dlgPrice::fill()
{
    txtName->setText(mcMtl.name);
    txtUnit->setText(mcMtl.Unit);
    txtCess->setText(vb::NumText(vb::Round(mcMtl.Cess, glngMoneyLen)));
    txtAmount->setText(vb::NumText(mcMtl.Amount()));
    txtPrice->setText(vb::NumText(mcMtl.Price()));
    txtOriginPrice->setText(vb::NumText(vb::Round(mcMtl.OriginPrice(), 4)));
    txtCJPrice->setText(vb::NumText(vb::Round(mcMtl.CJPrice(), 4)));
    txtSumCess->setText(vb::NumText(vb::Round(mcMtl.SumCess(), 4)));
    txtSumP->setText(vb::NumText(vb::Round(mcMtl.SumP(), 4)));
    // Computed from the line's deal price, not from the rounded text: 3.33333 times 3 is 9.99999
    // and shows as 10, while the displayed 3.3333 would give 9.9999.
    txtHK->setText(vb::NumText(vb::Round(mcMtl.CJPrice() * mcMtl.Amount(), 4)));
    txtAgio->setText(vb::NumText(mcMtl.Agio()));
    // Text written here is not typing: the four boxes count as untouched until the user edits
    // them.
    for (QLineEdit *b : {txtPrice, txtOriginPrice, txtAgio, txtCJPrice})
        b->setModified(false);
}
