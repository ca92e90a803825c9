// The bill window's main toolbar: which buttons show for the kind and the window's modes, what a
// click runs, the operations menu and OK.

#include "bills/window/dlg_order.h"
#include "bills/window/order_front_desk.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_header_fields.h"
#include "bills/window/order_printing.h"

#include "bills/editing/bill_editor.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "shell/designer_window.h"
#include "shell/dictionary_target.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QToolBar>

#include <exception>

void dlgOrder::SetToolbarState()
{
    const auto show = [this](const char *key, bool visible) {
        if (QAction *a = Button(QLatin1String(key)))
            a->setVisible(visible);
    };
    for (const char *key : {"Oper", "Delete", "Edit"}) {
        if (QAction *a = Button(QLatin1String(key)))
            a->setEnabled(mOrder != nullptr);
    }
    const bool modal = mlngModal == 1;
    show("OK", modal);
    for (const char *key : {"Save", "Add", "Delete", "First", "Pre", "Next", "Last"})
        show(key, !modal);
    if (mlngSeeMode == 1) {
        for (const char *key : {"OK", "Save", "Add", "Delete", "First", "Pre", "Next", "Last"})
            show(key, false);
    }
    if (glngDelState == 1)
        Button(QStringLiteral("Delete"))->setText(QStringLiteral("作废"));
    show("Audit", true);
    show("Oper", true);
    // The designer of bill kinds shows only where it is built.
    show("Design", mdlNav::DesignerAvailable());
    tbrTop1->setVisible(!modal);
}

void dlgOrder::FillOperMenu()
{
    mOperMenu->clear();
    for (const auto &[key, caption] : mEditor->OperMenuItems()) {
        QAction *a = mOperMenu->addAction(caption);
        a->setObjectName(key);
        a->setData(key);
    }
    if (QAction *oper = Button(QStringLiteral("Oper")))
        oper->setEnabled(mOrder != nullptr);
}

void dlgOrder::ButtonClick(const QString &key)
{
    QAction *button = Button(key);
    if (button)
        button->setEnabled(false);
    try {
        if (key == QLatin1String("Add")) {
            ProcOrder(2, true);
        } else if (key == QLatin1String("Edit")) {
            ProcOrder(3, true);
        } else if (key == QLatin1String("Delete")) {
            ProcOrder(button && button->text() == QStringLiteral("作废") ? 9 : 4, true);
        } else if (key == QLatin1String("First")) {
            FindOrder(0);
        } else if (key == QLatin1String("Pre")) {
            FindOrder(1);
        } else if (key == QLatin1String("Next")) {
            FindOrder(2);
        } else if (key == QLatin1String("Last")) {
            FindOrder(3);
        } else if (key == QLatin1String("Save")) {
            if (ProcSaveOrder(false))
                mRet = 1;
        } else if (key == QLatin1String("SaveAdd")) {
            ProcSaveOrder(true);
        } else if (key == QLatin1String("OK")) {
            ProcOK();
        } else if (key == QLatin1String("Audit")) {
            ProcAudit(button && button->text() == gstrAuditCaption ? 1 : 0);
        } else if (key == QLatin1String("Oper")) {
            ProcExec(button && button->text() == QStringLiteral("执行") ? 1 : 0);
        } else if (key == QLatin1String("Exit")) {
            close();
        } else if (key == QLatin1String("Set")) {
            ProcSet();
        } else if (key == QLatin1String("Design")) {
            ProcDesign();
        } else {
            mPrinting->PrintMenuClick(key);
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("tbrTop_ButtonClick"), {}, 0,
                             QString::fromUtf8(e.what()));
    }
    // The button may have gone with the window (Exit); a delete or void re-enables by state.
    if (button)
        button->setEnabled(key == QLatin1String("Oper") || key == QLatin1String("Delete") ? mOrder != nullptr : true);
}

void dlgOrder::ProcOK()
{
    if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
        return desk->ProcOK();
    if (!ProcSaveOrder(false))
        return;
    // The list window that asked for the bill adds or refreshes its row.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("dlgCustomer") && w != this) {
            QMetaObject::invokeMethod(w, "LoadOrderToGridByRow", Q_ARG(clsOrder *, mOrder.get()),
                                      Q_ARG(int, mlngOperType));
            break;
        }
    }
    mRet = 1;
    close();
}

void dlgOrder::OpenFollowUp(const QString &key)
{
    if (!mOrder)
        return;
    auto built = std::make_shared<clsOrder>();
    const BillEditResult made = mEditor->BuildFollowUp(key, *built);
    if (!made.Done) {
        tell(made);
        return;
    }
    const int type = built->OrderType();
    QString caption = QString::number(type);
    if (gDbSys) {
        const QString c = gDbSys->Scalar(QStringLiteral("SELECT Caption FROM OrderList WHERE ID = ?"), {type}).toString();
        if (!c.isEmpty())
            caption = c;
    }
    ui::MsgBox(QStringLiteral("已经成功生成[") + caption + QStringLiteral("]，还有部分信息未完善，请继续完善并保存"),
               ui::vbInformation);
    QWidget *owner = parentWidget() ? parentWidget() : this;
    auto *w = qobject_cast<dlgOrder *>(mdlNav::NewWindow(QStringLiteral("dlgOrder"), owner));
    if (!w)
        return;
    w->Init(built, type, 0, 0, QString());
    w->SetMsgID(mdlSystem::GetObjIDByOrderType(type));
    mdlNav::ShowWindow(w);
}

// The administrator test: the right to open both the permissions and the user settings.
static bool adminDenied()
{
    if (mdlSystem::IsOperDenied(1249, 1) || mdlSystem::IsOperDenied(1073, 1)) {
        ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation);
        return true;
    }
    return false;
}

void dlgOrder::ProcSet()
{
    if (mdlSystem::IsOperDeniedMsg(1246, 1) || adminDenied())
        return;
    QWidget *owner = parentWidget() ? parentWidget() : this;
    QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgTypeSet"), owner);
    if (!w)
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *t = mdlNav::As<DictionaryTarget>(w))
        t->Init(QString(), gDbData.get(), QStringLiteral("Pub_TypeDetail"), true);
    mdlNav::ShowWindow(w);
}

void dlgOrder::ProcDesign()
{
    if (adminDenied())
        return;
    mdlNav::DesignerRequest request;
    request.BillKind = true;
    request.ObjID = mlngKindID;
    request.SoftID = kind().BusinessType;
    request.RptTable = QStringLiteral("OrderDftRpt");
    if (mdlNav::ShowDesigner(this, request).Ret != 1)
        return;
    // The kind may have changed: its row is read again and the header rebuilt.
    mEditor->RereadKind();
    takeKind();
    mHeader->InitDynamicControl();
    LoadUIFromOrder(mOrder.get());
}
