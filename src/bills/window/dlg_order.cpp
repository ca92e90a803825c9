// The bill window's state, opening, layout and closing.

#include "bills/window/dlg_order.h"
#include "bills/editing/bill_kind.h"

#include "bills/window/order_cell_pickers.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_front_desk.h"
#include "bills/window/order_header_fields.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_printing.h"
#include "bills/window/order_sources.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_tables.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/bill_document.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "grid/grid_layouts.h"
#include "grid/grid_sum_rows.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "window_kit/form_pos.h"

#include <QSet>
#include <QAction>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

QLineEdit *lockedBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

dlgOrder::dlgOrder(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgOrder"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    mEditor = new BillEditor(this);
    mEditor->SetCollector([this](BillDocument &doc, BillEditResult &result) { return collectInput(doc, result); });
    // The required header fields say themselves what is missing.
    mEditor->SetInputCheck([this](BillEditResult &) { return !mCtrlItems || mdlControl::IsValidData(*mCtrlItems); });
    buildUi();
    mHeader = new OrderHeaderFields(*this);
    mSources = new OrderSources(*this);
    mCodes = new OrderCodeDetail(*this);
}

dlgOrder::~dlgOrder() = default;

void dlgOrder::buildUi()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);

    auto *bars = new QHBoxLayout;
    tbrTop = mdlGridEx::MakeKeyedToolBar(
        this, QStringLiteral("tbrTop"),
        {{u"增加", "Add"},     {u"修改", "Edit"},    {u"删除", "Delete"},  {nullptr, nullptr},   {u"首项", "First"},
         {u"前项", "Pre"},     {u"后项", "Next"},    {u"末项", "Last"},    {nullptr, nullptr},   {u"审核", "Audit"},
         {u"操作", "Oper"},    {nullptr, nullptr},   {u"设置", "Set"},     {u"设计", "Design"},  {u"保存", "Save"},
         {u"确定", "OK"},      {u"退出", "Exit"}},
        [this](const QString &key) { ButtonClick(key); });
    tbrTop1 = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop1"), {{u"保存并增加", "SaveAdd"}},
                                          [this](const QString &key) { ButtonClick(key); });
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
    mOperMenu = new QMenu(this);
    mOperMenu->setObjectName(QStringLiteral("mnuOper"));
    Button(QStringLiteral("Oper"))->setMenu(mOperMenu);
    connect(mOperMenu, &QMenu::triggered, this, [this](QAction *a) {
        const QString key = a->data().toString();
        if (!mOrder)
            return;
        if (key == QLatin1String("exec"))
            ProcExec(1);
        else if (key == QLatin1String("unexec"))
            ProcExec(0);
        else if (key == QLatin1String("execf"))
            ProcExecF(1);
        else if (key == QLatin1String("unexecf"))
            ProcExecF(0);
        else if (!mPrinting->PrintMenuClick(key))
            OpenFollowUp(key);
    });
    bars->addWidget(tbrTop);
    bars->addWidget(tbrTop1);
    bars->addStretch();
    main->addLayout(bars);
    mPrinting = new OrderPrinting(*this);
    main->addWidget(mPrinting->tbrPrint);

    // The header: title, status, date and number, then the fields of the kind.
    auto *frameOrder = new QFrame(this);
    frameOrder->setObjectName(QStringLiteral("frameOrder"));
    auto *top = new QGridLayout(frameOrder);
    top->setContentsMargins(0, 0, 0, 0);
    lblOrderName = new QLabel(frameOrder);
    lblOrderName->setObjectName(QStringLiteral("lblOrderName"));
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
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    txtCode = lockedBox(frameOrder, QStringLiteral("txtCode"));
    top->addWidget(lblFlag, 0, 0);
    top->addWidget(lblOrderName, 0, 1, 1, 3);
    top->addWidget(lblFlagF, 0, 4);
    top->addWidget(lblSFK, 0, 5);
    top->addWidget(new QLabel(QStringLiteral("日期"), frameOrder), 1, 0);
    top->addWidget(dtpDate, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("单据编号"), frameOrder), 1, 2);
    top->addWidget(txtCode, 1, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    main->addWidget(frameOrder);
    connect(dtpDate, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &d) {
        // A new bill takes the next number of its date; a stored bill keeps its number.
        if (!mblnLoaded || !mOrder || mOrder->ID != 0)
            return;
        mOrder->BillDate = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        mOrder->Code = mdlSystem::GetOrderCode(kind().OrderType, kind().PreCode, kind().Format, mOrder->BillDate);
        txtCode->setText(mOrder->Code);
    });

    frameLine = new QWidget(this);
    frameLine->setObjectName(QStringLiteral("frameLine"));
    main->addWidget(frameLine);

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdSum = new FlexGrid(this);
    grdSum->setObjectName(QStringLiteral("grdSum"));
    grdSum->setMaximumHeight(vb::TwipsToPixelsY(420));
    grdSum->SetEditable(flex::EditNone);
    main->addWidget(grdPage, 1);
    main->addWidget(grdSum);
    connect(grdPage, &FlexGrid::AfterEdit, this, [this](int row, int col) { grdPage_AfterEdit(row, col); });

    auto *frameStatus = new QFrame(this);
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
        label->setObjectName(QStringLiteral("lbl") + box->objectName().mid(3));
        status->addWidget(label);
        status->addWidget(box, 1);
    }
    main->addWidget(frameStatus);
    mLineCommands = new OrderLineCommands(*this);
    mCellPickers = new OrderCellPickers(*this);
    resize(vb::TwipsToPixelsX(12600), vb::TwipsToPixelsY(8400));
}

QAction *dlgOrder::Button(const QString &key) const
{
    if (QAction *a = mdlGridEx::KeyedButton(tbrTop, key.toLatin1().constData()))
        return a;
    if (QAction *a = mPrinting ? mdlGridEx::KeyedButton(mPrinting->tbrPrint, key.toLatin1().constData()) : nullptr)
        return a;
    return mdlGridEx::KeyedButton(tbrTop1, key.toLatin1().constData());
}

bool dlgOrder::LinesEditable() const
{
    return grdPage->Editable() != flex::EditNone;
}

int dlgOrder::GetPropType(int lngOrderType)
{
    return int(BillDocument::LineKindOf(lngOrderType));
}

void dlgOrder::SetMsgID(int lRoleID)
{
    mlngMsgID = lRoleID;
    mEditor->SetMsgID(lRoleID);
}

void dlgOrder::SetControlText(const QString &sCode, const QString &sText, qint64 lngID)
{
    mHeader->SetControlText(sCode, sText, lngID);
}

const BillDocument &dlgOrder::Document() const
{
    return mEditor->Document();
}

const BillKind &dlgOrder::kind() const
{
    return mEditor->Kind();
}

int dlgOrder::OrderTypeOfKind() const
{
    return kind().OrderType;
}

void dlgOrder::takeKind()
{
    mstrTableProp = mdlJxc::GetOrderDetailTable(kind().OrderType);
    mlngPropType = GetPropType(kind().OrderType);
}

void dlgOrder::followEditor()
{
    // The editor keeps its header for its whole life; the window only borrows it.
    if (clsOrder *header = mEditor->Header())
        mOrder = std::shared_ptr<clsOrder>(header, [](clsOrder *) {});
    else
        mOrder.reset();
}

void dlgOrder::Init(clsOrder *cOrder, int lngID, int lngModal, int lngObjID, const QString &strMsg)
{
    try {
        mlngModal = lngModal;
        mlngObjID = lngObjID;
        mlngKindID = lngID;
        mlngSeeMode = 0;
        mEditor->OpenKind(lngID);
        takeKind();
        mblnChanged = false;
        // Until the window loads, the caller's record names the bill to show (or the partner a
        // new bill starts with).
        if (cOrder)
            mOrder = std::shared_ptr<clsOrder>(cOrder, [](clsOrder *) {});
        else
            mOrder.reset();
        mstrMsg = strMsg;
        mRet = 2;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Init"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::Init(std::shared_ptr<clsOrder> cOrder, int lngID, int lngModal, int lngObjID, const QString &strMsg)
{
    Init(cOrder.get(), lngID, lngModal, lngObjID, strMsg);
    if (cOrder)
        mOrder = std::move(cOrder);
}

void dlgOrder::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mblnFormLoaded) {
        mblnFormLoaded = true;
        FormLoad();
    }
}

namespace {

// A layout column that names no member of a goods line shows plain text only: said once per
// layout, in the error log, so a mistyped key is found.
void reportUnknownColumns(int gridType, const QStringList &keys)
{
    static QSet<int> reported;
    if (keys.isEmpty() || reported.contains(gridType))
        return;
    reported.insert(gridType);
    mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("FormLoad"), QString::number(gridType), 0,
                         QStringLiteral("明细列不是商品行的字段：") + keys.join(QStringLiteral("、")));
}

} // namespace

void dlgOrder::FormLoad()
{
    mblnLoaded = false;
    try {
        lblOrderName->setText(kind().Caption);
        if (kind().ChildGridType != 0) {
            mdlGridEx::InitGridByType(*grdPage, kind().ChildGridType, true, 0);
            mdlGridEx::InitGridByType(*grdSum, kind().ChildGridType, false, 0);
            // Goods lines are the rows themselves; the other line kinds keep their cells.
            if (mlngPropType == 1)
                reportUnknownColumns(kind().ChildGridType, mdlMtl::BindGoodsLines(grdPage->Model()));
            else
                grdPage->Model().BindRecords(nullptr, false);
            grdSum->SetEditable(flex::EditNone);
        } else {
            grdPage->setVisible(false);
            grdSum->setVisible(false);
        }
        mCodes->Init(kind().ChildGridType != 0 ? (kind().OrderType == 9 ? 92 : 90) : 0);
        mSources->Init();
        mHeader->InitDynamicControl();
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
            desk->InitHotelUI();
        else
            InitOrderUI();
        mSources->InitSources();
        SetToolbarState();
        mPrinting->LoadTemplates();
        mblnLoaded = true;
        mblnChanged = false;
        if (mlngSeeMode == 1)
            setWindowTitle(QStringLiteral("[查看模式]") + kind().Caption);
        else if (mlngSeeMode == 2)
            setWindowTitle(QStringLiteral("[查找模式]") + kind().Caption);
        else
            setWindowTitle(kind().Caption);
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
            desk->Loaded();
        mdlReg::LoadFormPosEx(this, mlngSeeMode == 0 ? QString::number(mlngKindID)
                                                     : QString::number(mlngKindID) + QStringLiteral("_1"));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::InitOrderUI()
{
    if (kind().OrderType == 3 || kind().OrderType == 46 || kind().OrderType == 47 || kind().OrderType == 48) {
        lblFlag->setVisible(false);
        txtAuthMan->setVisible(false);
        txtAuthDate->setVisible(false);
    }
    const std::shared_ptr<clsOrder> given = std::move(mOrder);
    if (given && !given->Code.isEmpty() && mEditor->Load(given->Code).Done) {
        followEditor();
    } else {
        // No bill, or a template: its partner carries over into a new bill.
        ProcOrder(2, true);
        if (mOrder && given) {
            mOrder->Customer = given->Customer;
            mOrder->Vender = given->Vender;
            mOrder->CustomerCode = given->CustomerCode;
            mOrder->MemGrade = given->MemGrade;
            mOrder->Agio = given->Agio;
        }
    }
    LoadUIFromOrder(mOrder.get());
    if (mlngModal == 1 && !mstrMsg.isEmpty()) {
        QFont f = lblFlag->font();
        f.setPointSize(9);
        lblFlag->setFont(f);
        lblFlag->setText(mstrMsg);
    }
    FillOperMenu();
}

void dlgOrder::closeEvent(QCloseEvent *event)
{
    try {
        static const int noQuestion[] = {2105, 2109, 2110, 2205, 2210};
        const bool quiet = std::find(std::begin(noQuestion), std::end(noQuestion), kind().OrderType) != std::end(noQuestion);
        if (mOrder && mOrder->CheckFlag == 0 && mblnChanged && !quiet && mlngSeeMode == 0) {
            if (ui::MsgBox(QStringLiteral("单据已经改变，是否保存当前单据?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
                ProcSaveOrder(false);
                event->ignore();
                return;
            }
        }
        mdlReg::SaveFormPosEx(this, mlngSeeMode == 0 ? QString::number(mlngKindID)
                                                     : QString::number(mlngKindID) + QStringLiteral("_1"));
        if (kind().ChildGridType != 0)
            mdlGridEx::SaveGridColWidth(*grdPage, kind().ChildGridType);
        mSources->SaveSettings();
        mCodes->SaveSettings();
        if (kind().OrderType != 0 && !OrderFrontDesk::Of(*this))
            mdlSystem::UpdateOrderCodeNumber(kind().OrderType, -1);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Unload"), {}, 0, QString::fromUtf8(e.what()));
    }
    event->accept();
}

void dlgOrder::keyPressEvent(QKeyEvent *event)
{
    if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this); desk && desk->KeyPress(event->key()))
        return;
    switch (event->key()) {
    case Qt::Key_F5:
    case Qt::Key_F7:
    case Qt::Key_F8:
        ProcOK();
        return;
    case Qt::Key_F9:
        if (ProcSaveOrder(false))
            mRet = 1;
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
