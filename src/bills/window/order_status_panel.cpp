// The bill window's title and status widgets.

#include "bills/window/order_status_panel.h"

#include "bills/model/cls_order.h"
#include "platform/sys/runtime.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The box is read-only to the user, but code can still fill it with setText. Its object name
// matters too: the constructor derives the caption label's name from it.
QLineEdit *lockedBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

// Builds two frames as children of the window, one for title, flags, date and number, one for the
// stamps. Neither is added to a layout here, so the caller has to place them. Qt's parent
// ownership frees the widgets.
OrderStatusPanel::OrderStatusPanel(QWidget &window)
    : QObject(&window)
{
    frameOrder = new QFrame(&window);
    frameOrder->setObjectName(QStringLiteral("frameOrder"));
    auto *top = new QGridLayout(frameOrder);
    top->setContentsMargins(0, 0, 0, 0);
    lblOrderName = new QLabel(frameOrder);
    lblOrderName->setObjectName(QStringLiteral("lblOrderName"));
    // font() returns a copy, so the changed font has to be set back on the label to take effect.
    QFont title = lblOrderName->font();
    title.setPointSizeF(14.4);
    title.setBold(true);
    lblOrderName->setFont(title);
    lblOrderName->setAlignment(Qt::AlignCenter);
    lblFlag = new QLabel(QStringLiteral("审核标志"), frameOrder);
    lblFlag->setObjectName(QStringLiteral("lblFlag"));
    QFont flag = lblFlag->font();
    flag.setPointSize(12);
    flag.setBold(true);
    lblFlag->setFont(flag);
    lblFlagF = new QLabel(QStringLiteral("引用标志"), frameOrder);
    lblFlagF->setObjectName(QStringLiteral("lblFlagF"));
    lblSFK = new QLabel(frameOrder);
    lblSFK->setObjectName(QStringLiteral("lblSFK"));
    dtpDate = new QDateTimeEdit(QDateTime::currentDateTime(), frameOrder);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    // Only the day is displayed, yet the value keeps its time of day. dlgOrder::collectInput
    // writes both into BillDate while the bill's ID is 0.
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    txtCode = lockedBox(frameOrder, QStringLiteral("txtCode"));
    top->addWidget(lblFlag, 0, 0);
    top->addWidget(lblOrderName, 0, 1, 1, 3);
    top->addWidget(lblFlagF, 0, 4);
    top->addWidget(lblSFK, 0, 5);
    lblDate = new QLabel(QStringLiteral("日期"), frameOrder);
    top->addWidget(lblDate, 1, 0);
    top->addWidget(dtpDate, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("单据编号"), frameOrder), 1, 2);
    top->addWidget(txtCode, 1, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    frameStatus = new QFrame(&window);
    frameStatus->setObjectName(QStringLiteral("frameStatus"));
    auto *status = new QHBoxLayout(frameStatus);
    status->setContentsMargins(0, 0, 0, 0);
    txtBillMan = lockedBox(frameStatus, QStringLiteral("txtBillMan"));
    txtBillDate = lockedBox(frameStatus, QStringLiteral("txtBillDate"));
    txtAuthMan = lockedBox(frameStatus, QStringLiteral("txtAuthMan"));
    txtAuthDate = lockedBox(frameStatus, QStringLiteral("txtAuthDate"));
    const std::pair<const char16_t *, QLineEdit *> boxes[] = {
        {u"操作员", txtBillMan}, {u"制单日期", txtBillDate}, {u"审核人", txtAuthMan}, {u"审核日期", txtAuthDate}};
    for (const auto &[caption, box] : boxes) {
        auto *label = new QLabel(QString::fromUtf16(caption), frameStatus);
        // Dropping the three-letter prefix pairs the names: "txtBillMan" gives "lblBillMan".
        label->setObjectName(QStringLiteral("lbl") + box->objectName().mid(3));
        // CaptionOf finds a caption through this buddy link, so a box added without it would have
        // none.
        label->setBuddy(box);
        status->addWidget(label);
        status->addWidget(box, 1);
    }
}

// Searches only the labels directly inside frameStatus. A box of the upper frame, such as txtCode,
// yields nullptr, so callers must check the result.
QLabel *OrderStatusPanel::CaptionOf(const QLineEdit *box) const
{
    for (QLabel *label : frameStatus->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (label->buddy() == box)
            return label;
    return nullptr;
}

void OrderStatusPanel::ShowFlag(const QString &text, bool red)
{
    lblFlag->setText(text);
    // The empty style sheet removes the red left by an earlier flag, such as "作废".
    lblFlag->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

// Only a CheckFlag of exactly 1 reads as audited. ShowFlag replaces the whole text first, so the
// suffix never piles up on repeated calls: CheckFlag 1 with FlagE 1 gives "已审核[已执行]" each time.
void OrderStatusPanel::UpdateFlagLabel(const clsOrder &order)
{
    ShowFlag(order.CheckFlag == 1 ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    if (order.FlagE > 0)
        lblFlag->setText(lblFlag->text() + QStringLiteral("[已执行]"));
}

// Hides the label unless the type is 31 or 41 and FlagE is not -1. It is shown again explicitly
// because an earlier bill may have hidden it.
void OrderStatusPanel::ShowUnpaid(const clsOrder &order, int orderType)
{
    if (order.FlagE == -1 || (orderType != 31 && orderType != 41)) {
        lblSFK->setVisible(false);
        return;
    }
    lblSFK->setVisible(true);
    const double owed = order.WSFMoney();
    if (owed != 0) {
        lblSFK->setText(QStringLiteral("未收付款：") + vb::NumText(vb::Round(owed, 2)));
        lblSFK->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        lblSFK->setText(QStringLiteral("无欠款"));
        // Clears the red of a previous unpaid amount, since the label is reused.
        lblSFK->setStyleSheet(QString());
    }
}

void OrderStatusPanel::ShowReferenced(bool referenced)
{
    lblFlagF->setText(referenced ? QStringLiteral("已被引用") : QStringLiteral("未引用"));
}

void OrderStatusPanel::ShowStamps(const clsOrder &order)
{
    txtBillMan->setText(order.BillMan);
    txtBillDate->setText(order.BillDate);
    // A bill going through an approval flow keeps its last approver in the same column as the
    // auditor: "审核人" and "审核日期" show only on an audited bill.
    const bool audited = order.CheckFlag == 1;
    // Empty strings wipe the auditor and date of the bill shown before, or of this one once its
    // audit is reversed.
    txtAuthMan->setText(audited ? order.AuthMan : QString());
    txtAuthDate->setText(audited ? order.AuthDate : QString());
}
