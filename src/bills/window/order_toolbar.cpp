// The bill window's main toolbar: its buttons, which of them show for the kind and the window's
// modes, the operations menu, follow-up bills, and the settings and design windows.

#include "bills/window/order_toolbar.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_header_fields.h"
#include "bills/window/order_printing.h"
#include "grid/keyed_toolbar.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_oper_menu.h"
#include "bills/engine/order_print_data.h"
#include "bills/engine/order_tables.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "shell/designer_window.h"
#include "shell/frm_main.h"
#include "shell/dictionary_target.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QToolBar>

#include <exception>

// Builds the two bars, then the tooltips, then the operations menu. Both bars must exist before
// the first Button() call, since SaveAdd is found on tbrTop1, and the results are used without a
// null test, so each key named below must stand in one of the two lists.
OrderToolbar::OrderToolbar(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    tbrTop = mdlGridEx::MakeKeyedToolBar(
        &mWin, QStringLiteral("tbrTop"),
        {{u"增加", "Add"},     {u"修改", "Edit"},    {u"删除", "Delete"},  {nullptr, nullptr},   {u"首项", "First"},
         {u"前项", "Pre"},     {u"后项", "Next"},    {u"末项", "Last"},    {nullptr, nullptr},   {u"审核", "Audit"},
         {u"操作", "Oper"},    {nullptr, nullptr},   {u"设置", "Set"},     {u"设计", "Design"},  {u"保存", "Save"},
         {u"确定", "OK"},      {u"退出", "Exit"}},
        [this](const QString &key) { mWin.ButtonClick(key); });
    tbrTop1 = mdlGridEx::MakeKeyedToolBar(&mWin, QStringLiteral("tbrTop1"), {{u"保存并增加", "SaveAdd"}},
                                          [this](const QString &key) { mWin.ButtonClick(key); });
    // SetToolbarState enables or disables Edit but does not show it again, so the button stays
    // hidden through its refreshes.
    Button(QStringLiteral("Edit"))->setVisible(false);
    Button(QStringLiteral("Delete"))->setToolTip(QStringLiteral("删除当前记录"));
    Button(QStringLiteral("First"))->setToolTip(QStringLiteral("跳转到首项"));
    Button(QStringLiteral("Pre"))->setToolTip(QStringLiteral("跳转到前项"));
    Button(QStringLiteral("Next"))->setToolTip(QStringLiteral("跳转到下项"));
    Button(QStringLiteral("Last"))->setToolTip(QStringLiteral("跳转到最后项"));
    Button(QStringLiteral("Audit"))->setToolTip(QStringLiteral("审核单据"));
    Button(QStringLiteral("Oper"))->setToolTip(QStringLiteral("反审核单据"));
    Button(QStringLiteral("Set"))->setToolTip(QStringLiteral("设置一些参数"));
    Button(QStringLiteral("Design"))->setToolTip(QStringLiteral("设计单据样式"));
    Button(QStringLiteral("Save"))->setToolTip(QStringLiteral("保存当前单据"));
    Button(QStringLiteral("SaveAdd"))->setToolTip(QStringLiteral("保存当前单据并增加一个新的单据"));
    mOperMenu = new QMenu(&mWin);
    mOperMenu->setObjectName(QStringLiteral("mnuOper"));
    Button(QStringLiteral("Oper"))->setMenu(mOperMenu);
    // Connected to the menu and not to its entries, so the link survives each refill by
    // FillOperMenu. The key travels as the action's data.
    connect(mOperMenu, &QMenu::triggered, this, [this](QAction *a) { operMenuClick(a->data().toString()); });
}

// The four flag keys are tried first, then the print entries; a key that neither takes is treated
// as a follow-up bill. For example "unexecf" ends in ProcExecF(0), while an unknown key falls
// through to OpenFollowUp.
void OrderToolbar::operMenuClick(const QString &key)
{
    if (!mWin.Order())
        return;
    if (key == QLatin1String("exec"))
        mWin.ProcExec(1);
    else if (key == QLatin1String("unexec"))
        mWin.ProcExec(0);
    else if (key == QLatin1String("execf"))
        mWin.ProcExecF(1);
    else if (key == QLatin1String("unexecf"))
        mWin.ProcExecF(0);
    else if (!mWin.Printing().PrintMenuClick(key))
        OpenFollowUp(key);
}

// Searches the main bar, then the print bar, then the bar of SaveAdd; the first bar that has the
// key answers.
QAction *OrderToolbar::Button(const QString &key) const
{
    // Held in a local because the pointers from constData() must stay valid through all three
    // lookups.
    const QByteArray k = key.toLatin1();
    if (QAction *a = mdlGridEx::KeyedButton(tbrTop, k.constData()))
        return a;
    // The print bar comes after the main bars; until it is built only these answer.
    auto *printBar = mWin.findChild<QToolBar *>(QStringLiteral("tbrPrint"));
    if (QAction *a = printBar ? mdlGridEx::KeyedButton(printBar, k.constData()) : nullptr)
        return a;
    return mdlGridEx::KeyedButton(tbrTop1, k.constData());
}

// The steps build on one another and their order matters: the modal test sets the buttons first,
// then view mode 1 hides them again. With modal 1 and seeMode 1, OK is shown and then hidden. It
// can be run again whenever the bill or the modes change.
void OrderToolbar::SetToolbarState()
{
    // A key without a button is passed over, so naming one here does no harm.
    const auto show = [this](const char *key, bool visible) {
        if (QAction *a = Button(QLatin1String(key)))
            a->setVisible(visible);
    };
    // Enabling is separate from showing: without a bill these buttons are greyed, and the steps
    // below decide whether Delete and Oper can be seen.
    for (const char *key : {"Oper", "Delete", "Edit"}) {
        if (QAction *a = Button(QLatin1String(key)))
            a->setEnabled(mWin.Order() != nullptr);
    }
    const bool modal = mHost.State().modal == 1;
    show("OK", modal);
    for (const char *key : {"Save", "Add", "Delete", "First", "Pre", "Next", "Last"})
        show(key, !modal);
    if (mHost.State().seeMode == 1) {
        for (const char *key : {"OK", "Save", "Add", "Delete", "First", "Pre", "Next", "Last"})
            show(key, false);
    }
    // DelState is one of the options LoadSysParms reads; at 1 the button speaks of voiding instead
    // of deleting.
    if (glngDelState == 1)
        Button(QStringLiteral("Delete"))->setText(QStringLiteral("作废"));
    show("Audit", true);
    show("Oper", true);
    // The designer of bill kinds shows only where it is built.
    show("Design", mdlNav::DesignerAvailable());
    tbrTop1->setVisible(!modal);
}

// Refills the menu from the editor's items and then sets which entries are enabled. Call it again
// when another bill is shown, since both depend on the bill. Pointers to earlier entries must not
// be kept, because clear() deletes the actions the menu owns.
void OrderToolbar::FillOperMenu()
{
    mOperMenu->clear();
    for (const auto &[key, caption] : mWin.Editor().OperMenuItems()) {
        QAction *a = mOperMenu->addAction(caption);
        a->setObjectName(key);
        // operMenuClick and EnableOrderOperMenu both recognise an entry by this data, not by its
        // caption.
        a->setData(key);
    }
    if (QAction *oper = Button(QStringLiteral("Oper")))
        oper->setEnabled(mWin.Order() != nullptr);
    // A stored production bill offers finishing or taking it back as it was left.
    const int type = mHost.Kind().OrderType;
    // An ID of 0 marks a bill not yet stored, which has no row to read a finish flag from. A new
    // bill of type 4702 therefore passes 0, as does a bill of another type; a 4702 bill with ID 15
    // passes the flag of row 15.
    const bool stored = mWin.Order() && mWin.Order()->ID != 0;
    EnableOrderOperMenu(type == 4702 && stored ? mdlJxc::OrderFinishFlag(mdlJxc::GetOrderTable(type), int(mWin.Order()->ID)) : 0);
}

// Works out the states on a fresh item list of the kind, then copies them to the menu's actions by
// key. An action whose key is not in that list keeps the state it had.
void OrderToolbar::EnableOrderOperMenu(int flagFinish)
{
    mdlJxc::OrderOperMenu menu = mdlJxc::InitOrderOperMenu(mHost.Kind().OrderType);
    mdlJxc::EnableOrderOperMenu(menu, mHost.Kind().OrderType, flagFinish);
    for (QAction *a : mOperMenu->actions())
        for (const mdlJxc::OrderOperItem &item : menu.Items)
            if (item.Key == a->data().toString())
                a->setEnabled(item.Enabled);
}

// Has the editor build the bill, tells the user, and opens the result in a new bill window. If the
// editor refuses, its answer is told and no window opens.
void OrderToolbar::OpenFollowUp(const QString &key)
{
    if (!mWin.Order())
        return;
    // Shared ownership, because the new window is handed the bill and goes on using it after this
    // method returns.
    auto built = std::make_shared<clsOrder>();
    const BillEditResult made = mWin.Editor().BuildFollowUp(key, *built);
    if (!made.Done) {
        mHost.Tell(made);
        return;
    }
    const int type = built->OrderType();
    // The number stands in as caption when the system database is absent or has no caption for it.
    QString caption = QString::number(type);
    if (gDbSys) {
        const QString c = gDbSys->Scalar(QStringLiteral("SELECT Caption FROM OrderList WHERE ID = ?"), {type}).toString();
        if (!c.isEmpty())
            caption = c;
    }
    ui::MsgBox(QStringLiteral("已经成功生成[") + caption + QStringLiteral("]，还有部分信息未完善，请继续完善并保存"),
               ui::vbInformation);
    // The new window gets this window's own parent, making the two siblings; this window is the
    // owner only when it has no parent.
    QWidget *owner = mWin.parentWidget() ? mWin.parentWidget() : &mWin;
    auto *w = qobject_cast<dlgOrder *>(mdlNav::NewWindow(QStringLiteral("dlgOrder"), owner));
    if (!w)
        return;
    w->Init(built, type, 0, 0, QString());
    // The rights to check follow from the type of the built bill, not from the command this window
    // was opened with.
    w->SetMsgID(mdlSystem::GetObjIDByOrderType(type));
    mdlNav::ShowWindow(w);
}

// The administrator test: the right to open both the permissions and the user settings.
static bool adminDenied()
{
    // Refusal of either right is enough. The message is shown here, so a caller that gets true
    // just returns.
    if (mdlSystem::IsOperDenied(1249, 1) || mdlSystem::IsOperDenied(1073, 1)) {
        ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation);
        return true;
    }
    return false;
}

// adminDenied runs, and can show its message, only after the first right has been granted.
void OrderToolbar::ProcSet()
{
    if (mdlSystem::IsOperDeniedMsg(1246, 1) || adminDenied())
        return;
    QWidget *owner = mWin.parentWidget() ? mWin.parentWidget() : &mWin;
    QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgTypeSet"), owner);
    if (!w)
        return;
    // The window deletes itself when closed, so the pointer must not be kept beyond this method.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Only a window that is a DictionaryTarget is given the table to edit. The database is lent as
    // a plain pointer; gDbData keeps ownership.
    if (auto *t = mdlNav::As<DictionaryTarget>(w))
        t->Init(QString(), gDbData.get(), QStringLiteral("Pub_TypeDetail"), true);
    mdlNav::ShowWindow(w);
}

// Describes the kind of this window to the designer and takes the result in only when it answers
// 1; with another answer the window stays as it is.
void OrderToolbar::ProcDesign()
{
    // The designer asks for the administrator itself and says so when refused.
    mdlNav::DesignerRequest request;
    request.BillKind = true;
    request.ObjID = mHost.State().kindID;
    request.SoftID = mHost.Kind().BusinessType;
    request.RptTable = QStringLiteral("OrderDftRpt");
    QWidget *main = frmMain::instance();
    if (mdlNav::ShowDesigner(main ? main : static_cast<QWidget *>(&mWin), request).Ret != 1)
        return;
    // The kind may have changed: its row is read again and the header rebuilt.
    mHost.KindRedesigned();
}
