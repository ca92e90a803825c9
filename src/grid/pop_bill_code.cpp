/*
 * Runs a picker dialog around one grid and leads Enter, Escape and double clicks to finish, which
 * records the result and closes the dialog. Keys come in through the event filter or
 * keyPressEvent, and both go on to Form_KeyPress. The caller fills grdPage before exec and reads
 * ModalResult and the current row afterwards.
 */
#include "grid/pop_bill_code.h"

#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

popBillCode::popBillCode(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("popBillCode"));
    setBackgroundRole(QPalette::Base);
    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(grdPage);
    resize(vb::TwipsToPixelsX(8415), vb::TwipsToPixelsY(3540));
    grdPage->installEventFilter(this);
    // Qt delivers a scroll area's mouse events to its viewport and keys to the focused grid
    // itself, so both are watched.
    grdPage->viewport()->installEventFilter(this);
    connect(grdPage, &QAbstractItemView::doubleClicked, this, &popBillCode::grdPage_DblClick);
}

void popBillCode::finish(int result)
{
    // Set before accept or reject, which end exec, so the caller reads the final value.
    ModalResult = result;
    if (result == 1)
        accept();
    else
        reject();
}

void popBillCode::Form_KeyPress(int keyAscii)
{
    if (keyAscii == 27)
        finish(2);
    else if (keyAscii == 13)
        finish(1);
}

void popBillCode::grdPage_DblClick()
{
    finish(1);
}

void popBillCode::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        Form_KeyPress(27);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Form_KeyPress(13);
    else
        QDialog::keyPressEvent(event);
}

bool popBillCode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            // Consumed, so the grid doesn't act on Enter or Escape itself.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && !IsDblClick &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        finish(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
