/*
 * Two flags let showing load the window at most once and closing unload it once.
 */
#include "admin/admin_window.h"

#include "core/mdl_reg.h"
#include "window_kit/form_pos.h"

#include <QCloseEvent>

AdminWindow::AdminWindow(QWidget *parent, const QString &className, const QString &caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    setObjectName(className);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool AdminWindow::Load()
{
    // Set before Form_Load, so a showing during the load cannot start another.
    mLoaded = true;
    return Form_Load();
}

void AdminWindow::Form_Unload()
{
    mdlReg::SaveFormPos(this);
}

void AdminWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mLoaded)
        return;
    // Queued so that the close runs after this show event has finished.
    if (!Load())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void AdminWindow::closeEvent(QCloseEvent *event)
{
    // A window that never loaded skips the unload.
    if (mLoaded && !mUnloaded) {
        mUnloaded = true;
        Form_Unload();
    }
    QDialog::closeEvent(event);
}
