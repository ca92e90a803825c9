// The bill query window's members, layout, loading, unloading and kind list.

#include "bills/query/dlg_find_order.h"
#include "bills/query/find_order_state.h"

#include "bills/engine/order_tables.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/combo_sources.h"
#include "fields/control_items.h"
#include "grid/grid_layouts.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "bills/print/order_print.h"
#include "records/attach/attachment_panel.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/dictionary_target.h"
#include "shell/shell_services.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The members that select the window's use and kind outlive the window: the next opening starts
// from them (a plain query opened without set-up takes the kind of the last use).
struct FindOrderState {
    // The starting kind for the first opening in a session; LoadOrderList falls back to the same
    // 41 when no kind has been stored.
    int OrderType = 41;
    int GridType = 0;
    QString Table = QStringLiteral("JXC_IOCK");
    QString RptFileName;
    QString ParentPath;
    int MsgID = 0;
    int PickMode = 0;
    int AuthMode = 0;
    int PropGridType = 0;
    QString HTCode;
    qint64 HTID = 0;
    QString HTName;
    QString GCType;
};

// One object, made at the first call and kept until the program ends. Windows open at the same
// time share it, so a change made through one of them is seen by the others.
FindOrderState &state()
{
    static FindOrderState s;
    return s;
}

void logError(QObject *window, const QString &proc, const QString &context, const std::exception &e)
{
    mdlFile::WriteErrLog(window, proc, context, 0, QString::fromUtf8(e.what()));
}

} // namespace

namespace dlgFindOrderState {
// These accessors return references, so the window's other sources read and write the same shared
// state directly, and the references stay valid after a window is gone.
int &OrderType() { return state().OrderType; }
int &GridType() { return state().GridType; }
QString &Table() { return state().Table; }
QString &RptFileName() { return state().RptFileName; }
QString &ParentPath() { return state().ParentPath; }
int &MsgID() { return state().MsgID; }
int &PickMode() { return state().PickMode; }
int &AuthMode() { return state().AuthMode; }
int &PropGridType() { return state().PropGridType; }
QString &HTCode() { return state().HTCode; }
qint64 &HTID() { return state().HTID; }
QString &HTName() { return state().HTName; }
QString &GCType() { return state().GCType; }
} // namespace dlgFindOrderState

// Builds the controls but loads no data. Loading waits for the first show, which leaves room for
// Init, InitEx, InitAuth or SetMsgID in between.
dlgFindOrder::dlgFindOrder(QWidget *parent)
    : QDialog(parent)
{
    // The name is also part of the key under which the chosen print template is stored, so
    // renaming the window would lose the remembered choices.
    setObjectName(QStringLiteral("dlgFindOrder"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("查找订单"));
    buildUi();
}

// FormUnload reads the grids and boxes; that works here because the child widgets are deleted
// after this body has run. After a normal close the call returns at once.
dlgFindOrder::~dlgFindOrder()
{
    // A window destroyed without closing still ends its use.
    if (mblnLoaded)
        FormUnload();
}

int dlgFindOrder::OrderType() const { return state().OrderType; }
int dlgFindOrder::GridType() const { return state().GridType; }
int dlgFindOrder::MsgID() const { return state().MsgID; }
int dlgFindOrder::PickMode() const { return state().PickMode; }
QString dlgFindOrder::Table() const { return state().Table; }

QAction *dlgFindOrder::Button(const QString &key) const
{
    return mdlGridEx::KeyedButton(tbrTop, key.toLatin1().constData());
}

void dlgFindOrder::buildUi()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);

    tbrTop = mdlGridEx::MakeKeyedToolBar(
        this, QStringLiteral("tbrTop"),
        {{u"增加", "Add"},      {u"修改", "Edit"},   {u"删除", "Delete"},   {u"查找", "FindOrder"}, {u"导出", "Export"},
         {nullptr, nullptr},    {u"顶部", "First"},  {u"向上", "Up"},       {u"向下", "Down"},      {u"底部", "Last"},
         {nullptr, nullptr},    {u"审核", "Audit"},  {u"套打", "PrintPreview"}, {u"取消", "Cancel"}, {u"设置", "Set"},
         {u"刷新", "Refresh"},  {u"生成", "Build"},  {u"退出", "Exit"}},
        [this](const QString &key) { ButtonClick(key); });
    // The keys stay in the bar although hidden, so Button can still find them and they can be
    // shown later.
    for (const char *key : {"Add", "Edit", "Delete", "First", "Up", "Down", "Last", "Audit", "Cancel", "Refresh"})
        mdlGridEx::KeyedButton(tbrTop, key)->setVisible(false);
    Button(QStringLiteral("Build"))->setToolTip(QStringLiteral("自动生成收付款单"));
    // The drop-down entries of "套打" and "设置".
    auto addMenu = [this](const char *key, std::initializer_list<std::pair<const char16_t *, const char *>> entries) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("mnu") + QLatin1String(key));
        for (const auto &[caption, entryKey] : entries) {
            QAction *a = menu->addAction(QString::fromUtf16(caption));
            // The entry's key travels in the action's data, so one handler serves the entries of
            // both menus.
            a->setData(QString::fromLatin1(entryKey));
        }
        connect(menu, &QMenu::triggered, this, [this](QAction *a) { ButtonMenuClick(a->data().toString()); });
        QAction *button = mdlGridEx::KeyedButton(tbrTop, key);
        button->setMenu(menu);
        // With this mode a click on the button itself still runs its command, and the menu opens
        // from the arrow beside it.
        if (auto *tool = qobject_cast<QToolButton *>(tbrTop->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    };
    addMenu("PrintPreview", {{u"打印所有", "PrintList"}, {u"套打所有", "PrintAll"}, {u"套打选中", "PrintSel"},
                             {u"报表设置", "PrintSet"}});
    addMenu("Set", {{u"设置显示订单", "SetOrderList"}});
    cmbFile = new QComboBox(this);
    cmbFile->setObjectName(QStringLiteral("cmbFile"));
    cmbFile->setMinimumWidth(160);
    tbrTop->addWidget(cmbFile);
    // This signal comes from a choice by the user, not from setCurrentIndex, so filling the box
    // for another kind does not overwrite the stored choice.
    connect(cmbFile, &QComboBox::activated, this, [this](int index) {
        // Kept under the key the template list reads back.
        mdlReg::SaveRegSetting((cmbFile->window() ? cmbFile->window()->objectName() : QString()) + cmbFile->objectName()
                                   + QString::number(state().OrderType),
                               index);
        state().RptFileName = cmbFile->currentText();
    });
    mdlSystem::InitDlgIcons(tbrTop);
    main->addWidget(tbrTop);

    // The kind row.
    frameKind = new QWidget(this);
    frameKind->setObjectName(QStringLiteral("Frame2"));
    auto *kind = new QHBoxLayout(frameKind);
    kind->setContentsMargins(0, 0, 0, 0);
    lblType = new QLabel(QStringLiteral("查找订单类型："), frameKind);
    cmbType = new QComboBox(frameKind);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setMinimumWidth(140);
    cmdSql = new QPushButton(QStringLiteral("设置过滤条件"), frameKind);
    cmdSql->setObjectName(QStringLiteral("cmdSql"));
    cmbAutdit = new QComboBox(frameKind);
    cmbAutdit->setObjectName(QStringLiteral("cmbAutdit"));
    cmbUserID = new QComboBox(frameKind);
    cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
    cmbUserID->setEditable(true);
    cmbUserID->setMinimumWidth(100);
    chkShowDel = new QCheckBox(QStringLiteral("显示作废"), frameKind);
    chkShowDel->setObjectName(QStringLiteral("chkShowDel"));
    chkShowWSF = new QCheckBox(QStringLiteral("仅显示未收付"), frameKind);
    chkShowWSF->setObjectName(QStringLiteral("chkShowWSF"));
    // Shown again by FormLoad for the receivable and payable lists, the two uses in which it
    // appears.
    chkShowWSF->setVisible(false);
    lblCode = new QLabel(QStringLiteral("单号："), frameKind);
    txtCode = new QLineEdit(frameKind);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMinimumWidth(120);
    kind->addWidget(lblType);
    kind->addWidget(cmbType);
    kind->addWidget(cmdSql);
    kind->addWidget(new QLabel(QStringLiteral("审核状态"), frameKind));
    kind->addWidget(cmbAutdit);
    kind->addWidget(new QLabel(QStringLiteral("制单员"), frameKind));
    kind->addWidget(cmbUserID);
    kind->addWidget(chkShowDel);
    kind->addWidget(chkShowWSF);
    kind->addWidget(lblCode);
    kind->addWidget(txtCode);
    kind->addStretch();
    main->addWidget(frameKind);
    // Fires for changes made by code too. That is why the loading routines block this signal while
    // they fill the box and then call cmbType_Click once themselves. An emptied box gives index
    // -1, on which cmbType_Click does nothing.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this](int) {
        if (mblnLoaded || cmbType->currentIndex() >= 0)
            cmbType_Click();
    });
    connect(cmdSql, &QPushButton::clicked, this, [this] { cmdSql_Click(); });
    connect(txtCode, &QLineEdit::returnPressed, this, [this] { LoadRsOrderToGrid(); });

    // The project row of the audit list.
    frameHT = new QGroupBox(QStringLiteral("请选择项目"), this);
    frameHT->setObjectName(QStringLiteral("frameHT"));
    auto *ht = new QHBoxLayout(frameHT);
    cmdSelHT = new QPushButton(QStringLiteral("选择工程项目"), frameHT);
    cmdSelHT->setObjectName(QStringLiteral("cmdSelHT"));
    cmdAudidBtn = new QPushButton(QStringLiteral("允许项目结算"), frameHT);
    cmdAudidBtn->setObjectName(QStringLiteral("cmdAudid"));
    cmdAuthTemp = new QPushButton(QStringLiteral("编辑审核模板"), frameHT);
    cmdAuthTemp->setObjectName(QStringLiteral("cmdAuthTemp"));
    lblGCType = new QLabel(frameHT);
    lblGCType->setObjectName(QStringLiteral("lblGCType"));
    ht->addWidget(cmdSelHT);
    ht->addWidget(cmdAudidBtn);
    ht->addWidget(cmdAuthTemp);
    ht->addWidget(lblGCType);
    ht->addStretch();
    frameHT->setVisible(false);
    main->addWidget(frameHT);
    connect(cmdSelHT, &QPushButton::clicked, this, [this] { cmdSelHT_Click(); });
    connect(cmdAudidBtn, &QPushButton::clicked, this, [this] { cmdAudid_Click(); });
    connect(cmdAuthTemp, &QPushButton::clicked, this, [this] {
        QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgTypeSet"), frmMain::instance());
        // The new window is set up before it is shown, and it is shown only if it takes a
        // dictionary set-up.
        if (auto *t = mdlNav::As<DictionaryTarget>(w)) {
            t->Init(QStringLiteral("308K"), gDbData.get(), QStringLiteral("Pub_TypeDetail"), false);
            mdlNav::ShowWindow(w, true);
        }
    });

    // The period.
    frameDates = new QGroupBox(QStringLiteral("查询条件"), this);
    frameDates->setObjectName(QStringLiteral("frameSql0"));
    auto *dates = new QHBoxLayout(frameDates);
    dtpStart = new QDateEdit(frameDates);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    dtpEnd = new QDateEdit(frameDates);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    for (QDateEdit *d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    dates->addWidget(new QLabel(QStringLiteral("起始日期："), frameDates));
    dates->addWidget(dtpStart);
    dates->addWidget(new QLabel(QStringLiteral("终止日期："), frameDates));
    dates->addWidget(dtpEnd);
    dates->addStretch();
    main->addWidget(frameDates);

    frameLine = new QFrame(this);
    frameLine->setObjectName(QStringLiteral("frameLine"));
    frameLine->setVisible(false);
    main->addWidget(frameLine);

    // The list with its total row, and the attachment pane beside it.
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    grdPage = new FlexGrid(left);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdSum = new FlexGrid(left);
    grdSum->setObjectName(QStringLiteral("grdSum"));
    grdSum->setFixedHeight(48);
    grdSum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftLayout->addWidget(grdPage);
    leftLayout->addWidget(grdSum);
    propPane = new AttachmentPanel(split);
    propPane->setObjectName(QStringLiteral("grdProp"));
    propPane->setVisible(false);
    split->addWidget(left);
    split->addWidget(propPane);
    split->setStretchFactor(0, 1);
    main->addWidget(split, 1);

    // The cancel flag is passed on by reference, so what the handler sets reaches the grid.
    connect(grdPage, &FlexGrid::BeforeEdit, this, [this](int r, int c, bool &cancel) { grdPage_BeforeEdit(r, c, cancel); });
    connect(grdPage, &FlexGrid::ValidateEdit, this, [this](int r, int c, bool &cancel) { grdPage_ValidateEdit(r, c, cancel); });
    connect(grdPage, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int oldCol, int newRow, int newCol) { grdPage_AfterRowColChange(oldRow, oldCol, newRow, newCol); });
    connect(grdPage, &FlexGrid::AfterEdit, this, [this](int, int col) {
        // The key is compared in lower case, so the spelling in the stored layout does not matter.
        // Entries in columns other than these two do not recompute the total row.
        const QString key = grdPage->ColKey(col).toLower();
        if (key == QLatin1String("bcsfmoney") || key == QLatin1String("sfkflag"))
            refreshSum();
    });
    connect(grdPage, &FlexGrid::DblClick, this, [this] { grdPage_DblClick(); });
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            ShowPopupMenu(0);
    });
    // Keeps the total row's cells under the columns they add up. Column 0 and columns the total
    // grid lacks are left out.
    connect(grdPage, &FlexGrid::AfterUserResize, this, [this](int, int col) {
        if (col > 0 && col < grdSum->Cols())
            grdSum->SetColWidth(col, grdPage->ColWidth(col));
    });
    // The total grid drives the list: scrolling it sideways moves the list to the same left
    // column.
    connect(grdSum, &FlexGrid::AfterScroll, this, [this](int, int, int, int newLeft) { grdPage->SetLeftCol(newLeft); });
    // The attachment toolbar's keys go to the window's commands, which check the bill and rights.
    if (propPane->tbrPropEx) {
        for (QAction *a : propPane->tbrPropEx->actions()) {
            // Cuts the links from this action to the panel alone. Without it the panel's own
            // handler would run besides the window's command.
            disconnect(a, nullptr, propPane, nullptr);
            connect(a, &QAction::triggered, this, [this, a] {
                const QString key = a->objectName().toLower();
                if (key == QLatin1String("add"))
                    WinCmdMsg(1124);
                else if (key == QLatin1String("delete") || key == QLatin1String("del"))
                    WinCmdMsg(1126);
                else if (key == QLatin1String("find") || key == QLatin1String("edit"))
                    WinCmdMsg(1131);
                else if (key == QLatin1String("rename"))
                    WinCmdMsg(1125);
            });
        }
    }
    resize(1000, 620);
}

// Prepares the shared state for a plain query and has to be called before the window is first
// shown, because FormLoad reads it. MsgID and PickMode are set back here, so SetMsgID must come
// after this call. The attachment layout depends on the kind: kind 4 gets 516, kind 41 gets 517.
void dlgFindOrder::Init(clsOrder *, int lngOrderType)
{
    try {
        if (frmMain *main = frmMain::instance())
            main->UnloadDlg(QStringLiteral("dlgOrder"));
        FindOrderState &s = state();
        s.OrderType = lngOrderType;
        s.Table = mdlJxc::GetOrderTable(lngOrderType);
        s.MsgID = 0;
        s.PickMode = 0;
        s.PropGridType = lngOrderType < 10 ? 516 : 517;
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("Init"), QStringLiteral("cOrder"), e);
    }
}

// Prepares picking goods lines from earlier bills. PickMode 1 leads FormLoad into its pick branch,
// where Table and GridType are replaced according to the kind. FormLoad tests MsgID first, so a
// MsgID of 1404 or 1405 would win over the pick.
void dlgFindOrder::InitEx(QWidget *frmP, int lngOrderType)
{
    mfrmParent = frmP;
    FindOrderState &s = state();
    s.OrderType = lngOrderType;
    s.Table = QStringLiteral("v_cjio");
    s.PickMode = 1;
    s.GridType = 304;
}

// Prepares the audit list, where the same number serves as kind and as grid layout. FormLoad then
// hides the toolbar, the kind row and the period.
void dlgFindOrder::InitAuth()
{
    FindOrderState &s = state();
    s.Table = QStringLiteral("HT_Auth");
    s.OrderType = 4089;
    s.GridType = 4089;
    s.AuthMode = 1;
}

void dlgFindOrder::SetMsgID(int lMsgID)
{
    state().MsgID = lMsgID;
}

// A show event also comes when a minimised window is restored; the flag keeps that from loading
// again and resetting the dates and filters.
void dlgFindOrder::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mblnLoaded)
        FormLoad();
}

void dlgFindOrder::closeEvent(QCloseEvent *event)
{
    FormUnload();
    QDialog::closeEvent(event);
}

// Fills the window for the use set in the shared state. The order of the steps counts: the use is
// settled first, then the audit list overrides it, and the grids are laid and the position
// restored once GridType is final.
void dlgFindOrder::FormLoad()
{
    FindOrderState &s = state();
    // Each step has its own catch, so one that fails is logged and the later ones still run, at
    // the cost of a partly filled window.
    auto step = [this](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            logError(this, QStringLiteral("Form_Load"), {}, e);
        }
    };
    step([&] {
        cmbAutdit->addItems({QStringLiteral("所有"), QStringLiteral("已审核"), QStringLiteral("未审核")});
        // The stored index is forced into the list's range: 7 becomes 2 and -1 becomes 0.
        cmbAutdit->setCurrentIndex(std::clamp(mdlReg::GetRegSetting(QStringLiteral("AuditListIndex"), 0).toInt(), 0, 2));
        chkShowWSF->setChecked(mdlReg::GetRegSetting(QStringLiteral("chkShowWSF"), 0).toInt() == 1);
        chkShowDel->setChecked(mdlReg::GetRegSetting(QStringLiteral("chkShowDel"), 0).toInt() == 1);
    });
    step([&] {
        QString key;
        if (gDbData)
            mdlControl::LoadComboListBySql(cmbUserID, *gDbData,
                                           QStringLiteral("Select ID, Name From Sys_Users Where ParentID<>0 Order By OrderNo"),
                                           QStringLiteral("Name"), key, false);
        // Clears the selection and the text so that the query starts without a chosen user,
        // whatever the loading selected.
        cmbUserID->setCurrentIndex(-1);
        cmbUserID->setEditText(QString());
    });
    dtpEnd->setDate(QDate::currentDate());
    // Today and the 30 days before it, so the default period covers 31 dates.
    dtpStart->setDate(QDate::currentDate().addDays(-30));
    step([&] { InitDynamicControl(); });
    step([&] {
        if (s.MsgID == 1404 || s.MsgID == 1405) {
            const bool receipts = s.MsgID == 1404;
            setWindowTitle(receipts ? QStringLiteral("应收管理") : QStringLiteral("应付管理"));
            s.OrderType = receipts ? 41 : 31;
            // Without the block the first item added would select itself and run cmbType_Click,
            // which is then called once by hand below. The block lasts to the end of this branch.
            const QSignalBlocker block(cmbType);
            cmbType->clear();
            cmbType->addItem(receipts ? QStringLiteral("销售出库单") : QStringLiteral("采购入库单"), s.OrderType);
            cmbType->setCurrentIndex(0);
            cmbType_Click();
            cmbType->setVisible(false);
            lblType->setVisible(false);
            chkShowWSF->setVisible(true);
            Button(QStringLiteral("Build"))->setVisible(true);
            grdPage->SetEditable(flex::EditKeyboardMouse);
        } else if (s.PickMode == 1) {
            // The goods lines of earlier bills: purchase-side kinds read the stock view, the
            // others the sales view.
            Button(QStringLiteral("Build"))->setVisible(false);
            {
                const QSignalBlocker block(cmbType);
                cmbType->clear();
                cmbType->addItem(QStringLiteral("相关订单"), s.OrderType);
                cmbType->setCurrentIndex(0);
            }
            // Has to come before the table and layout are set: it overwrites GridType with the
            // layout stored for the kind, so calling it later would undo the pick layout.
            cmbType_Click();
            // Kinds 31 and 36 give v_cjStock with layout 204; another kind, such as 41, gives
            // v_cjSale with layout 319.
            const bool stock = s.OrderType == 31 || s.OrderType == 36;
            s.Table = stock ? QStringLiteral("v_cjStock") : QStringLiteral("v_cjSale");
            s.GridType = stock ? 204 : 319;
            cmbType->setVisible(false);
            lblType->setVisible(false);
            grdPage->SetSelectionMode(flex::SelectionListBox);
        } else if (s.AuthMode != 1) {
            Button(QStringLiteral("Build"))->setVisible(false);
            // This layout stands when LoadOrderList finds no kind to select; otherwise
            // cmbType_Click sets it again for the selected kind.
            s.GridType = GetGridType(s.OrderType);
            LoadOrderList();
        } else {
            Button(QStringLiteral("Build"))->setVisible(false);
        }
    });
    step([&] {
        if (s.AuthMode == 1) {
            frameHT->setVisible(true);
            frameKind->setVisible(false);
            // Set once more after the branches above, so the audit layout holds even if MsgID or
            // PickMode led to a different one.
            s.GridType = s.OrderType = 4089;
            tbrTop->setVisible(false);
            frameDates->setVisible(false);
        } else {
            frameHT->setVisible(false);
        }
    });
    // A second laying is needed where GridType changed after cmbType_Click had laid the grids, as
    // in the pick branch.
    step([&] { layGrids(); });
    // The key joins layout and pick mode, so layout 319 in pick mode is kept under "3191" and has
    // its own position and size.
    step([&] { mdlReg::LoadFormPosEx(this, QString::number(s.GridType) + QString::number(s.PickMode)); });
    // Set last; from here on showEvent does not load again and the destructor knows there is a use
    // to end.
    mblnLoaded = true;
}

// Stores position, column widths and filters and ends the use. It is reached from closeEvent and
// from the destructor, and the second call must not store again, because the state has been reset
// by then.
void dlgFindOrder::FormUnload()
{
    if (mblnUnloaded)
        return;
    // Raised before the steps, so a failing step cannot cause a second run.
    mblnUnloaded = true;
    FindOrderState &s = state();
    auto step = [this](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            logError(this, QStringLiteral("Form_Unload"), {}, e);
        }
    };
    // Needs the PickMode of this use for the same key as in FormLoad, so it must run before the
    // reset at the end.
    step([&] { mdlReg::SaveFormPosEx(this, QString::number(s.GridType) + QString::number(s.PickMode)); });
    step([&] {
        // Layout 0 means the kind gave no layout number, and then there is nothing to store widths
        // under.
        if (s.GridType != 0)
            mdlGridEx::SaveGridColWidth(*grdPage, s.GridType);
    });
    step([&] {
        mdlReg::SaveRegSetting(QStringLiteral("AuditListIndex"), cmbAutdit->currentIndex());
        // What is stored is the kind number from the item's data, not the position in the list;
        // LoadOrderList looks for that number. With nothing selected the stored kind is kept.
        if (cmbType->currentIndex() >= 0)
            mdlReg::SaveRegSetting(QStringLiteral("OrderListIndex"), cmbType->currentData().toInt());
        mdlReg::SaveRegSetting(QStringLiteral("chkShowWSF"), chkShowWSF->isChecked() ? 1 : 0);
        mdlReg::SaveRegSetting(QStringLiteral("chkShowDel"), chkShowDel->isChecked() ? 1 : 0);
    });
    // The modes are cleared so that the next opening does not fall into this use's branch. Kind,
    // table and layout stay for it.
    s.MsgID = 0;
    s.PickMode = 0;
    s.AuthMode = 0;
}

// Returns the layout number of a kind and, as a side effect, puts the kind's ParentPath and
// RptFileName into the shared state. Without a database or a matching row it returns 31 and leaves
// both as they were. An empty GridType text reads as 0.
int dlgFindOrder::GetGridType(int lngOrderType)
{
    if (!gDbSys)
        return 31;
    auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From OrderList Where ID=?"), {lngOrderType});
    if (!rs || rs->RecordCount() == 0)
        return 31;
    rs->MoveFirst();
    state().ParentPath = rs->Text(QStringLiteral("ParentPath"));
    state().RptFileName = rs->Text(QStringLiteral("RptFileName"));
    return int(vb::Val(rs->Text(QStringLiteral("GridType"))));
}

// Fills the kind box with the kinds that are not hidden and selects the one stored at the last
// unload. If that one is not in the list nothing is selected and cmbType_Click does not run.
void dlgFindOrder::LoadOrderList()
{
    try {
        FindOrderState &s = state();
        s.OrderType = mdlReg::GetRegSetting(QStringLiteral("OrderListIndex"), 41).toInt();
        if (!gDbSys)
            return;
        auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From OrderList where IsHide=0 Order By SoftID,ID"));
        if (!rs || rs->RecordCount() == 0)
            return;
        const int wanted = s.OrderType;
        {
            const QSignalBlocker block(cmbType);
            cmbType->clear();
        }
        int chosen = -1;
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            const int type = int(vb::Val(rs->Text(QStringLiteral("OrderType"))));
            // The first item added to an empty box becomes current; unblocked, that would load the
            // first kind before the wanted one is found.
            const QSignalBlocker block(cmbType);
            cmbType->addItem(rs->Text(QStringLiteral("Name")), type);
            // The item just added is the last one, hence count minus one. If several rows carry
            // the wanted kind, the last of them is selected.
            if (type == wanted)
                chosen = cmbType->count() - 1;
        }
        const QSignalBlocker block(cmbType);
        cmbType->setCurrentIndex(chosen);
        if (chosen >= 0)
            cmbType_Click();
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("LoadOrderList"), {}, e);
    }
}

// Switches the window to the kind selected in the box: state, filter area, grids and templates. It
// runs no query; the rows of the former kind are dropped and the list stays empty until it is
// loaded.
void dlgFindOrder::cmbType_Click()
{
    if (cmbType->currentIndex() < 0)
        return;
    FindOrderState &s = state();
    s.OrderType = cmbType->currentData().toInt();
    // The flag, the button's caption and the filter frame describe one condition and are set back
    // together, so the new kind starts with the filter area closed.
    mbShowSql = false;
    cmdSql->setText(QStringLiteral("设置过滤条件"));
    frameLine->setVisible(false);
    // Must precede the template loading below, because this call also sets the RptFileName that is
    // selected there.
    s.GridType = GetGridType(s.OrderType);
    layGrids();
    // The kind's report templates, as the bill window offers them.
    const QSignalBlocker block(cmbFile);
    // LoadOrderDftRpt appends to the box, so without clearing, the templates of the former kind
    // would remain in it.
    cmbFile->clear();
    mdlRpt::LoadOrderDftRpt(s.OrderType, s.RptFileName, cmbFile);
}

// Lays the list and the total row from the same layout number, so a column has the same index in
// both; the width and scroll handlers rely on that.
void dlgFindOrder::layGrids()
{
    const int type = state().GridType;
    mdlGridEx::InitGridByType(*grdPage, type, true, 0);
    mdlGridEx::InitGridByType(*grdSum, type, false, 0);
    // The total grid is reduced to a single row and then loses its fixed rows, so that row is an
    // ordinary one.
    grdSum->SetRows(1);
    grdSum->SetFixedRows(0);
    // Cutting the list down to its fixed rows removes the data rows and keeps the headings.
    grdPage->SetRows(grdPage->FixedRows());
}
