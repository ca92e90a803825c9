/*
 * Runs the attachment dialog of one bill: ShowBillAttachments creates it on the stack, Init points
 * the panel at the bill kind's table, and exec blocks until the user closes it.
 */
#include "records/attach/dlg_bill_attach.h"

#include "bills/engine/order_tables.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "records/attach/attachment_panel.h"

#include <QVBoxLayout>

dlgBillAttach::dlgBillAttach(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgBillAttach"));
    setWindowTitle(QStringLiteral("附件"));
    auto *layout = new QVBoxLayout(this);
    panel = new AttachmentPanel(this);
    layout->addWidget(panel);
    resize(560, 380);
}

void dlgBillAttach::Init(int orderType, qint64 billID)
{
    // LoadListViewPic takes no arguments, so table and bill must be set first.
    panel->SetOwner(gDbData.get(), mdlDraw::BillAttachTable(orderType), billID);
    panel->LoadListViewPic();
}

namespace mdlDraw {

QString BillAttachTable(int orderType)
{
    const QString header = mdlJxc::GetOrderTable(orderType);
    // A header table X gives XFJ; an empty name stays empty instead of becoming a bare "FJ".
    return header.isEmpty() ? QString() : header + QStringLiteral("FJ");
}

void ShowBillAttachments(QWidget *parent, int orderType, qint64 billID)
{
    if (!gDbData)
        return;
    dlgBillAttach dialog(parent);
    dialog.Init(orderType, billID);
    dialog.exec();
}

} // namespace mdlDraw
