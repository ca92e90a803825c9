// The bill window's state, opening, layout and closing.

#include "bills/window/dlg_order.h"
#include "bills/editing/bill_kind.h"

#include "bills/window/order_approval.h"
#include "bills/window/order_cell_pickers.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_grid_edits.h"
#include "bills/window/order_front_desk.h"
#include "bills/window/order_header_fields.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_panes.h"
#include "bills/window/order_printing.h"
#include "bills/window/order_sources.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_toolbar.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_tables.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/bill_document.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "grid/grid_layouts.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "window_kit/form_pos.h"

#include <QSet>
#include <QAction>
#include <QApplication>
#include <QMetaObject>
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

dlgOrder::dlgOrder(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgOrder"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    mEditor = new BillEditor(this);
    mEditor->SetCollector([this](BillDocument &doc, BillEditResult &result) { return collectInput(doc, result); });
    // The editor's line commands work on the rows the grid shows; a row not typed into yet takes
    // an empty line, so that a line's index is its row's place. A fee or voucher bill's rows are
    // its keyed lines.
    mEditor->SetLinesCollector([this](BillDocument &doc) {
        if (doc.LineKind() != BillLineKind::Goods) {
            doc.SetFeeLines(mdlLineGrid::LinesOfGrid(grdPage->Model()));
            return;
        }
        MtlLines lines;
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
            lines.push_back(mdlMtl::RowLine(grdPage->Model(), r));
        doc.SetGoodsLines(std::move(lines));
    });
    // The required header fields say themselves what is missing.
    mEditor->SetInputCheck([this](BillEditResult &) { return !mCtrlItems || mdlControl::IsValidData(*mCtrlItems); });
    buildUi();
    mHeader = new OrderHeaderFields(*this, *this);
    mSources = new OrderSources(*this, *this);
    mCodes = new OrderCodeDetail(*this, *this);
    new OrderApproval(*this);
    new OrderPanes(*this);
}

dlgOrder::~dlgOrder() = default;

void dlgOrder::buildUi()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);

    auto *bars = new QHBoxLayout;
    mToolbar = new OrderToolbar(*this, *this);
    bars->addWidget(mToolbar->tbrTop);
    bars->addWidget(mToolbar->tbrTop1);
    bars->addStretch();
    main->addLayout(bars);
    mPrinting = new OrderPrinting(*this, *this);
    main->addWidget(mPrinting->tbrPrint);

    // The header: title, status, date and number, then the fields of the kind.
    mStatus = new OrderStatusPanel(*this);
    main->addWidget(mStatus->frameOrder);
    connect(mStatus->dtpDate, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &d) {
        // A new bill takes the next number of its date; a stored bill keeps its number.
        if (!mState.loaded || !mOrder || mOrder->ID != 0)
            return;
        mOrder->BillDate = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        mOrder->Code = mdlSystem::GetOrderCode(Kind().OrderType, Kind().PreCode, Kind().Format, mOrder->BillDate);
        mStatus->txtCode->setText(mOrder->Code);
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
    mGridEdits = new OrderGridEdits(*this, *this);

    main->addWidget(mStatus->frameStatus);
    mLineCommands = new OrderLineCommands(*this, *this);
    mCellPickers = new OrderCellPickers(*this, *this);
    resize(vb::TwipsToPixelsX(12600), vb::TwipsToPixelsY(8400));
}

QAction *dlgOrder::Button(const QString &key) const
{
    return mToolbar->Button(key);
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
    mState.msgID = lRoleID;
    mEditor->SetMsgID(lRoleID);
}

void dlgOrder::SetControlText(const QString &sCode, const QString &sText, qint64 lngID)
{
    mHeader->SetControlText(sCode, sText, lngID);
}

void dlgOrder::InsertMtlEx(const QString &sCode, const QString &sName, const QString &sOrderNo)
{
    if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
        desk->InsertMtlEx(sCode, sName, sOrderNo);
}

const BillDocument &dlgOrder::Document() const
{
    return mEditor->Document();
}

const BillKind &dlgOrder::Kind() const
{
    return mEditor->Kind();
}

int dlgOrder::OrderTypeOfKind() const
{
    return Kind().OrderType;
}

void dlgOrder::takeKind()
{
    mState.tableProp = mdlJxc::GetOrderDetailTable(Kind().OrderType);
    mState.propType = GetPropType(Kind().OrderType);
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
        mState.modal = lngModal;
        mState.objID = lngObjID;
        mState.kindID = lngID;
        mState.seeMode = 0;
        mEditor->OpenKind(lngID);
        takeKind();
        mState.changed = false;
        // Until the window loads, the caller's record names the bill to show (or the partner a
        // new bill starts with).
        if (cOrder)
            mOrder = std::shared_ptr<clsOrder>(cOrder, [](clsOrder *) {});
        else
            mOrder.reset();
        mState.message = strMsg;
        OrderApproval::Of(*this)->Init(cOrder ? cOrder->OperType : 0);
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
    if (!mState.formLoaded) {
        mState.formLoaded = true;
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
    mState.loaded = false;
    try {
        mStatus->lblOrderName->setText(Kind().Caption);
        if (Kind().ChildGridType != 0) {
            mdlGridEx::InitGridByType(*grdPage, Kind().ChildGridType, true, 0);
            mdlGridEx::InitGridByType(*grdSum, Kind().ChildGridType, false, 0);
            // Goods, fee and voucher lines are the rows' records; room lines keep their cells.
            if (mState.propType == 1)
                reportUnknownColumns(Kind().ChildGridType, mdlMtl::BindGoodsLines(grdPage->Model()));
            else if (mState.propType == 2 || mState.propType == 4)
                mdlLineGrid::BindKeyedLines(grdPage->Model());
            else
                grdPage->Model().BindRecords(nullptr, false);
            grdSum->SetEditable(flex::EditNone);
        } else {
            grdPage->setVisible(false);
            grdSum->setVisible(false);
        }
        mCodes->Init(Kind().ChildGridType != 0 ? (Kind().OrderType == 9 ? 92 : 90) : 0);
        mSources->Init();
        mHeader->InitDynamicControl();
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
            desk->InitHotelUI();
        else
            InitOrderUI();
        mSources->InitSources();
        mToolbar->SetToolbarState();
        mPrinting->LoadTemplates();
        mPrinting->LoadSettings();
        mState.loaded = true;
        mState.changed = false;
        if (mState.seeMode == 1)
            setWindowTitle(QStringLiteral("[查看模式]") + Kind().Caption);
        else if (mState.seeMode == 2)
            setWindowTitle(QStringLiteral("[查找模式]") + Kind().Caption);
        else
            setWindowTitle(Kind().Caption);
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this))
            desk->Loaded();
        // The window loads once shown, so the fields and panels it gained are laid out now,
        // before its first paint, not when the event loop next comes round: till then the header
        // keeps its empty height and the bars, the tree and the grid lie over its fields.
        if (QLayout *box = layout())
            box->activate();
        mdlReg::LoadFormPosEx(this, mState.seeMode == 0 ? QString::number(mState.kindID)
                                                     : QString::number(mState.kindID) + QStringLiteral("_1"));
        OrderPanes::Of(*this)->Restore();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgOrder::InitOrderUI()
{
    if (Kind().OrderType == 3 || Kind().OrderType == 46 || Kind().OrderType == 47 || Kind().OrderType == 48) {
        mStatus->lblFlag->setVisible(false);
        mStatus->txtAuthMan->setVisible(false);
        mStatus->txtAuthDate->setVisible(false);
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
    if (mState.modal == 1 && !mState.message.isEmpty()) {
        QFont f = mStatus->lblFlag->font();
        f.setPointSize(9);
        mStatus->lblFlag->setFont(f);
        mStatus->lblFlag->setText(mState.message);
    }
    mToolbar->FillOperMenu();
}

void dlgOrder::closeEvent(QCloseEvent *event)
{
    try {
        static const int noQuestion[] = {2105, 2109, 2110, 2205, 2210};
        const bool quiet = std::find(std::begin(noQuestion), std::end(noQuestion), Kind().OrderType) != std::end(noQuestion);
        if (mOrder && mOrder->CheckFlag == 0 && mState.changed && !quiet && mState.seeMode == 0) {
            // Save and close, close without saving, or stay. A save that is refused has said why
            // and keeps the window, so the bill can be mended or the close answered "no".
            const int answer = ui::MsgBox(QStringLiteral("单据已经改变，是否保存当前单据?"), ui::vbYesNoCancel | ui::vbQuestion);
            if (answer == ui::vbCancel || (answer == ui::vbYes && !ProcSaveOrder(false))) {
                event->ignore();
                return;
            }
        }
        mdlReg::SaveFormPosEx(this, mState.seeMode == 0 ? QString::number(mState.kindID)
                                                     : QString::number(mState.kindID) + QStringLiteral("_1"));
        if (Kind().ChildGridType != 0)
            mdlGridEx::SaveGridColWidth(*grdPage, Kind().ChildGridType);
        mSources->SaveSettings();
        mCodes->SaveSettings();
        mPrinting->SaveSettings();
        OrderPanes::Of(*this)->Save();
        if (Kind().OrderType != 0 && !OrderFrontDesk::Of(*this))
            mdlSystem::UpdateOrderCodeNumber(Kind().OrderType, -1);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Unload"), {}, 0, QString::fromUtf8(e.what()));
    }
    event->accept();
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
            mToolbar->ProcSet();
        } else if (key == QLatin1String("Design")) {
            mToolbar->ProcDesign();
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
                                      Q_ARG(int, mState.operType));
            break;
        }
    }
    mRet = 1;
    close();
}

void dlgOrder::keyPressEvent(QKeyEvent *event)
{
    if (OrderFrontDesk *desk = OrderFrontDesk::Of(*this); desk && desk->KeyPress(event->key()))
        return;
    // The barcode box, the quantity cell and printing are commands of the line panel.
    if (const int id = OrderLineCommands::KeyCommand(event->key(), event->modifiers())) {
        mLineCommands->CmdExecute(id);
        return;
    }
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

void dlgOrder::KindRedesigned()
{
    mEditor->RereadKind();
    takeKind();
    mHeader->InitDynamicControl();
    LoadUIFromOrder(mOrder.get());
}
