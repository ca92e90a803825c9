/*
 * Runs the front desk's operations on a seat inside the ordinary bill window: opening, booking,
 * consumption, deposit, checkout, merging, splitting, changing rooms, guest data, counter sale and
 * expenses. InitEx must come first; it stores the seat twice, as handed over (mCaller) and as the
 * copy being edited (mWorking). InitHotelUI then builds the panels and lets LoadOrderEx prepare
 * the operation given by MsgID. mLineKind says what the grid holds, 1 goods, 2 fees or 3 seats,
 * and mLines keeps those lines beside the grid, so grid edits are taken over before mLines is
 * changed or saved. SaveOrderEx reads the fields back into mWorking and passes the record and
 * lines to the mdlHotelDesk save of the operation; ProcOK adds printing, the board refresh and
 * closing.
 */
#include "bills/window/order_front_desk.h"
#include "fields/dlg_input.h"

#include "bills/window/dlg_order.h"
#include "bills/window/frm_hotel.h"
#include "bills/window/order_desk_printing.h"
#include "bills/window/order_hotel_fields.h"
#include "bills/window/order_printing.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_toolbar.h"
#include "bills/window/line_sum_strip.h"

#include "bills/desk/desk_print.h"
#include "bills/desk/desk_member.h"
#include "bills/desk/desk_checkout_kinds.h"
#include "bills/desk/desk_checkout_totals.h"
#include "bills/desk/desk_on_account.h"
#include "bills/desk/desk_timed.h"
#include "bills/desk/hotel_desk.h"
#include "bills/editing/bill_kind.h"
#include "bills/editing/bill_editor.h"
#include "bills/editing/hotel_bills.h"
#include "bills/engine/order_numbering.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/hotel_seats.h"
#include "core/error_log.h"
#include "core/fen_amounts.h"
#include "core/globals.h"
#include "core/hotel_charging.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "goods/goods_lookups.h"
#include "grid/grid_row_helpers.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "platform/report/report_data.h"
#include "printing/frm_preview.h"
#include "shell/list_target.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidgetItemIterator>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <string>

namespace {

// Loaded appends this to the kind's caption, so the keys named here have to agree with KeyPress.
const QString kShortcuts = QStringLiteral(" 【快捷键 F5增加消费 F7开始结账 F8确定 F9保存 F10打印】");
// The last letter of a key tells the node's sort: K a group, C a goods or seat, T the placeholder
// of a group not loaded yet. Group 12 has "12K", item 5 in it "12K5C" and its placeholder
// "12K\rT".
constexpr int kKeyRole = Qt::UserRole;      // node key
const QString kAllGoodsKey = QStringLiteral("0K"); // the root of every goods
constexpr int kTagRole = Qt::UserRole + 1;  // item code
constexpr int kNameRole = Qt::UserRole + 2; // item name
// Filled for goods only. A seat carries an invalid QVariant here, and the handler of the code box
// tells goods from seats by that.
constexpr int kPriceRole = Qt::UserRole + 3; // goods sale price

QString num(double value)
{
    return vb::NumText(value);
}

// Asked before the consumption of a bill is loaded: only these editions have the
// minimum-consumption line taken out at that point.
bool isDeskEdition(int softID)
{
    return softID == 21 || softID == 22 || softID == 24;
}

// The keys of the grid's columns after its fixed ones, in column order.
QStringList columnKeys(const FlexGrid &grid)
{
    // Starting at FixedCols leaves out the row-number column and keeps the keys in the order in
    // which lines are written to the grid.
    QStringList keys;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
        keys.append(grid.ColKey(col));
    return keys;
}

} // namespace

// The window must be the parent: Of searches only its direct children, and the window's end is
// also the end of this panel.
OrderFrontDesk::OrderFrontDesk(dlgOrder &w) : QObject(&w), mWin(w)
{
    setObjectName(QStringLiteral("OrderFrontDesk"));
}

// A window that has a desk panel already gets it filled anew instead of a second one. An error on
// the way is logged and the panel is returned all the same, with whatever was set up to then.
OrderFrontDesk &OrderFrontDesk::InitEx(dlgOrder &w, const clsHotel &cHotle, int kindID, int lngModal, int lngObjID,
                                       const QString &strMsg)
{
    OrderFrontDesk *desk = Of(w);
    if (!desk)
        desk = new OrderFrontDesk(w);
    try {
        // The kind's row is read as for any bill; the window then starts no ordinary bill.
        w.Init(static_cast<clsOrder *>(nullptr), kindID, lngModal, lngObjID, strMsg);
        // The flag is kept apart because LoadOrderEx may change mWorking.FlagF at checkout, while
        // SaveCheckout is still given the state the seat came with.
        desk->mEditState = cHotle.FlagF;
        // Fields and totals change this copy only. mCaller keeps the seat as it was, and the saves
        // that need both get both.
        desk->mWorking = cHotle.Clone();
        // A KTV room is booked and extended by the hour: its planned end follows the hours.
        desk->mWorking.IsKTV = mdlHotelSeats::SeatTable(glngSoftID, cHotle.IsHotel) == QLatin1String("YL_Hotel");
        desk->mCaller = cHotle;
        desk->mRelOper = 0;
        desk->mIsHotel = cHotle.IsHotel;
        // mKind supplies the table names, the numbering format and the caption used from here on,
        // so it has to be read before InitHotelUI runs.
        mdlHotelDesk::DeskKind::Read(kindID, desk->mKind);
        BillKind kind;
        // When the kind's row cannot be read, the business type keeps the value it had; goods are
        // looked up with it later.
        if (BillKind::Read(kindID, kind))
            desk->mBusinessType = kind.BusinessType;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&w, QStringLiteral("InitEx"), QStringLiteral("cHotle"), 0, QString::fromUtf8(e.what()));
    }
    return *desk;
}

// Null for a window that runs an ordinary bill; callers must test the result.
OrderFrontDesk *OrderFrontDesk::Of(const dlgOrder &w)
{
    return w.findChild<OrderFrontDesk *>(QString(), Qt::FindDirectChildrenOnly);
}

int OrderFrontDesk::MsgID() const
{
    return mWin.GetMsgID();
}

// The noun depends on the edition and the seat kind alone, so a context with just these two is
// enough. The messages and labels use it to speak of the right sort of seat.
QString OrderFrontDesk::SeatNoun() const
{
    mdlHotelDesk::DeskContext ctx;
    ctx.SoftID = glngSoftID;
    ctx.IsHotel = mIsHotel;
    return ctx.SeatNoun();
}

// A clock set in mClock replaces the system's for the times and numbers made through here, which
// allows a fixed time.
QDateTime OrderFrontDesk::now() const
{
    return mClock ? mClock() : vb::Clock::Now();
}

// The number follows the kind's prefix and format whichever table it is drawn for. Without
// `withDate` an empty date goes along; the deposit's number is drawn that way, the bills' numbers
// with today's date.
QString OrderFrontDesk::newNumber(const QString &table, bool withDate) const
{
    return mdlSystem::GetOrderCodeEx(table, QStringLiteral("BillCode"), mKind.PreCode, mKind.Format,
                                     withDate ? now().toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                     QStringLiteral("BillDate"));
}

// ---- layout ----

void OrderFrontDesk::buildUi()
{
    // The left panel (tree or list, with the two move buttons) left of the lines grid.
    QSplitter *split = mWin.Codes().Split();
    auto *left = new QWidget(&mWin);
    left->setObjectName(QStringLiteral("frameLeft"));
    mLeft = left;
    auto *leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    treeNavigate = new QTreeWidget(left);
    treeNavigate->setObjectName(QStringLiteral("treeNavigate"));
    treeNavigate->setHeaderHidden(true);
    grdLeft = new QTreeWidget(left);
    grdLeft->setObjectName(QStringLiteral("grdLeft"));
    grdLeft->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("账单号"), QStringLiteral("客人"),
                              QStringLiteral("消费金额")});
    grdLeft->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Bill numbers and amounts are read whole.
    grdLeft->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdLeft->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is fetched on each right click, so its ticks show the columns as they stand then.
    // The position comes in viewport coordinates and has to be mapped from there.
    connect(grdLeft, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PickListMenu()->popup(grdLeft->viewport()->mapToGlobal(at)); });
    applyPickColumns();
    leftBox->addWidget(treeNavigate, 1);
    leftBox->addWidget(grdLeft, 1);
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdSelect[size_t(i)] = new QPushButton(i == 0 ? QStringLiteral(">>") : QStringLiteral("<<"), left);
        cmdSelect[size_t(i)]->setObjectName(QStringLiteral("cmdSelect_%1").arg(i));
        buttons->addWidget(cmdSelect[size_t(i)]);
        // The index is captured by value; the loop variable is gone when the button is clicked.
        connect(cmdSelect[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelect_Click(i); });
    }
    leftBox->addLayout(buttons);
    left->setMinimumWidth(vb::TwipsToPixelsX(2800));
    left->setMaximumWidth(vb::TwipsToPixelsX(4200));
    // A window without the splitter keeps the panel as a plain child. With it, stretch 0 against 1
    // gives added width to the lines grid.
    if (split) {
        split->insertWidget(0, left);
        split->setStretchFactor(0, 0);
        split->setStretchFactor(1, 1);
    }
    left->setVisible(true);
    connect(treeNavigate, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *n) { treeNavigate_Expand(n); });
    // A double click on a seat or goods does the same as the ">>" button, since both end in
    // treeNavigate_DblClick.
    connect(treeNavigate, &QTreeWidget::itemDoubleClicked, this, [this] { treeNavigate_DblClick(); });
    connect(grdLeft, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(0); });
    connect(grdLeft, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { grdLeft_RowChange(item); });

    // The options, the checkout kinds and the signing panel under the header.
    auto *desk = new QWidget(&mWin);
    desk->setObjectName(QStringLiteral("frameDesk"));
    auto *deskRow = new QHBoxLayout(desk);
    deskRow->setContentsMargins(0, 0, 0, 0);
    lblDate = new QLabel(desk);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    chkRelOper = new QCheckBox(desk);
    chkRelOper->setObjectName(QStringLiteral("chkRelOper"));
    chkPrintOrder = new QCheckBox(desk);
    chkPrintOrder->setObjectName(QStringLiteral("chkPrintOrder"));
    chkBCard = new QCheckBox(QStringLiteral("开单时制作门卡"), desk);
    chkBCard->setObjectName(QStringLiteral("chkBCard"));
    chkShowCode = new QCheckBox(QStringLiteral("显示编码"), desk);
    chkShowCode->setObjectName(QStringLiteral("chkShowCode"));
    lblTipMsg = new QLabel(desk);
    lblTipMsg->setObjectName(QStringLiteral("lblTipMsg"));
    lblTipMsg->setStyleSheet(QStringLiteral("color: red"));
    deskRow->addWidget(lblDate);
    deskRow->addWidget(chkRelOper);
    deskRow->addWidget(chkPrintOrder);
    deskRow->addWidget(chkBCard);
    deskRow->addWidget(chkShowCode);
    deskRow->addWidget(lblTipMsg, 1);

    frameFkType = new QFrame(desk);
    frameFkType->setObjectName(QStringLiteral("frameFkType"));
    frameFkType->setFrameShape(QFrame::StyledPanel);
    auto *fk = new QHBoxLayout(frameFkType);
    fk->setContentsMargins(4, 2, 4, 2);
    // The order is fixed: the position is the index given to chkFkType_Click and on to the desk's
    // checkout rules. Index 1 is the on-account box and index 4 the deposit refund, and both are
    // addressed by number elsewhere.
    const char16_t *captions[] = {u"签单", u"挂账", u"免费", u"退单", u"退押金", u"开发票"};
    for (int i = 0; i < 6; ++i) {
        QCheckBox *box = new QCheckBox(QString::fromUtf16(captions[i]), frameFkType);
        box->setObjectName(QStringLiteral("chkFkType_%1").arg(i));
        chkFkType[size_t(i)] = box;
        fk->addWidget(box);
        // Every change of the value runs the handler, also one made by another box's handler.
        connect(box, &QCheckBox::toggled, this, [this, i] { chkFkType_Click(i); });
    }
    chkFkType[4]->setEnabled(false);
    FrameGZ = new QFrame(frameFkType);
    FrameGZ->setObjectName(QStringLiteral("FrameGZ"));
    auto *gz = new QHBoxLayout(FrameGZ);
    gz->setContentsMargins(0, 0, 0, 0);
    gz->addWidget(new QLabel(QStringLiteral("请输入挂账金额"), FrameGZ));
    txtGZMoney = new QLineEdit(FrameGZ);
    txtGZMoney->setObjectName(QStringLiteral("txtGZMoney"));
    gz->addWidget(txtGZMoney);
    fk->addWidget(FrameGZ);
    // The amount box appears only when the rules of the checkout kinds ask for it, see
    // chkFkType_Click.
    FrameGZ->setVisible(false);
    connect(txtGZMoney, &QLineEdit::textChanged, this, [this] { txtGZMoney_Change(); });
    deskRow->addWidget(frameFkType);

    frameQD = new QFrame(desk);
    frameQD->setObjectName(QStringLiteral("frameQD"));
    frameQD->setFrameShape(QFrame::StyledPanel);
    auto *qd = new QHBoxLayout(frameQD);
    qd->setContentsMargins(4, 2, 4, 2);
    txtUser = new QLineEdit(frameQD);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtPwd = new QLineEdit(frameQD);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    txtQDMoney = new QLineEdit(frameQD);
    txtQDMoney->setObjectName(QStringLiteral("txtQDMoney"));
    cmdOK = new QPushButton(QStringLiteral("确定"), frameQD);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdExit = new QPushButton(QStringLiteral("×"), frameQD);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setFixedWidth(vb::TwipsToPixelsX(360));
    qd->addWidget(new QLabel(QStringLiteral("用户"), frameQD));
    qd->addWidget(txtUser);
    qd->addWidget(new QLabel(QStringLiteral("密码"), frameQD));
    qd->addWidget(txtPwd);
    qd->addWidget(new QLabel(QStringLiteral("签单金额"), frameQD));
    qd->addWidget(txtQDMoney);
    qd->addWidget(cmdOK);
    qd->addWidget(cmdExit);
    // The signing panel starts hidden; chkFkType_Click opens it, and cmdOK_Click closes it once
    // the signer is accepted.
    frameQD->setVisible(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    deskRow->addWidget(frameQD);
    // Under the header fields, in the header's own pane.
    QWidget *headerPane = mWin.frameLine->parentWidget();
    // The panel is placed only if the header pane is laid out in a vertical box. For any other
    // layout it stays an unplaced child of the window.
    if (auto *header = headerPane ? qobject_cast<QVBoxLayout *>(headerPane->layout()) : nullptr) {
        // indexOf gives -1 when the fields are not direct entries of the layout; the panel then
        // goes to the top, at 0. With the fields at 2 it goes to 3, right below them.
        const int fields = header->indexOf(mWin.frameLine);
        header->insertWidget(fields >= 0 ? fields + 1 : 0, desk);
    }
    // The window is on screen already while it loads: the new panel shows itself.
    desk->setVisible(true);
    // Showing the parent would show these as well, so each is hidden by itself. LoadOrderEx then
    // shows those its operation needs; the clock label is not in the list and stays visible.
    for (QWidget *w : {static_cast<QWidget *>(chkRelOper), static_cast<QWidget *>(chkPrintOrder),
                       static_cast<QWidget *>(chkBCard), static_cast<QWidget *>(chkShowCode),
                       static_cast<QWidget *>(frameFkType),
                       static_cast<QWidget *>(lblTipMsg)})
        w->setVisible(false);
    // Only the member is set here. The two choices kept under this box are stored in ProcOK, after
    // a successful save.
    connect(chkRelOper, &QCheckBox::toggled, this, [this](bool on) { mRelOper = on ? 1 : 0; });
    // The print and door-card boxes keep their choice per bill kind for the next window.
    connect(chkPrintOrder, &QCheckBox::toggled, this, [this](bool on) {
        mPrintOrder = on ? 1 : 0;
        // The kind's number ends the key, so every bill kind has its own choice: kind 7 uses
        // "dlgOrderchkPrintOrder7".
        mdlReg::SaveRegSetting(QStringLiteral("dlgOrderchkPrintOrder") + QString::number(mWin.KindID()), mPrintOrder);
    });
    connect(chkBCard, &QCheckBox::toggled, this, [this](bool on) {
        mBCard = on ? 1 : 0;
        mdlReg::SaveRegSetting(QStringLiteral("dlgOrderBCard") + QString::number(mWin.KindID()), mBCard);
    });
    // The nodes loaded so far change their texts at once; later ones load with the choice.
    connect(chkShowCode, &QCheckBox::toggled, this, [this](bool on) {
        mShowCode = on ? 1 : 0;
        mdlReg::SaveRegSetting(QStringLiteral("dlgOrderShowCode") + QString::number(mWin.KindID()), mShowCode);
        // The iterator visits nodes of all levels, also collapsed ones. Only keys ending in C
        // carry the code, name and price from which the text can be made again; groups and
        // placeholders keep theirs.
        for (QTreeWidgetItemIterator it(treeNavigate); *it; ++it) {
            QTreeWidgetItem *item = *it;
            if (item->data(0, kKeyRole).toString().endsWith(QLatin1Char('C')))
                item->setText(0, itemText(item->data(0, kTagRole).toString(), item->data(0, kNameRole).toString(),
                                          item->data(0, kPriceRole).isValid(), item->data(0, kPriceRole)));
        }
    });

    // The clock, while the date picker is hidden.
    mTimer = new QTimer(this);
    mTimer->setInterval(1000);
    // The label is left alone while the date picker is visible. commonSteps hides the picker,
    // which is what lets the clock run.
    connect(mTimer, &QTimer::timeout, this, [this] {
        if (!mWin.Status().dtpDate->isVisible())
            lblDate->setText(QStringLiteral("时间:\r") + vb::DateTimeText(now()));
    });
}

// ---- set-up ----

void OrderFrontDesk::InitHotelUI()
{
    // The order matters. The widgets have to exist before LoadOrderEx fills them, and watchGrid
    // has to connect before LoadOrderEx lets a counter sale follow its lines, because slots run in
    // the order they were connected.
    buildUi();
    watchGrid();
    // The auditor's boxes go together with their captions, otherwise the captions would stand
    // alone.
    mWin.Status().txtAuthMan->setVisible(false);
    mWin.Status().txtAuthDate->setVisible(false);
    for (const QLineEdit *box : {mWin.Status().txtAuthMan, mWin.Status().txtAuthDate})
        if (QLabel *label = mWin.Status().CaptionOf(box))
            label->setVisible(false);
    // The line toolbar serves the consumption lines only, as the consumption bar; the stepping
    // through stored bills belongs to ordinary bills.
    if (QToolBar *lineBar = mWin.LineCommands().tbrProp) {
        // The line bar is for adding consumption and the counter sale. The same flag makes the
        // grid editable below.
        const bool consumption = MsgID() == mdlHotelDesk::OpAddConsume || MsgID() == mdlHotelDesk::OpCounterSale;
        lineBar->setVisible(consumption);
        // An empty caption hides the button, so the import and export entries are hidden through
        // the same loop that renames the others.
        const std::pair<const char *, QString> captions[] = {
            {"Add", QStringLiteral("增加消费")},
            {"AddLike", QStringLiteral("消费退单")},
            {"Delete", MsgID() == mdlHotelDesk::OpCounterSale ? QStringLiteral("删除") : QStringLiteral("删除消费")},
            {"Import", QString()},
            {"Excel", QString()}};
        for (const auto &[key, caption] : captions) {
            if (QAction *button = mdlGridEx::KeyedButton(lineBar, key)) {
                button->setVisible(!caption.isEmpty());
                button->setText(caption);
            }
        }
        if (consumption)
            mWin.grdPage->SetEditable(flex::EditKeyboardMouse);
    }
    showDeskButtons();
    // A record that brings no paid amount starts with the amount due, before LoadOrderEx shows it.
    if (mWorking.BKZFMoney == 0)
        mWorking.BKZFMoney = mWorking.SSMoney();
    // The Change handler is connected only after this, so the first filling of the fields does not
    // work out the departure anew.
    LoadOrderEx();
    if (ControlItems *items = mWin.CtrlItems()) {
        // The planned departure follows the nights (a KTV room's hours) as they are typed.
        connect(items, &ControlItems::Change, this, [this](ControlItem *item) { followBookedStay(item); });
        // These two fields get their lists prepared here, found by name without regard to case. A
        // header layout without them is simply passed over.
        for (const QString &name : {QStringLiteral("inaccount"), QStringLiteral("skmode")}) {
            OrderHotelFields fields(*items);
            for (int i = 0; i < fields.Count(); ++i)
                if (fields.FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
                    fields.PrepareList(i);
        }
    }
    if (ControlItem *paid = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("BKZFMoney")) : nullptr) {
        // With 120 due, 120 is proposed as paid. With -30 due, nothing is to be paid and 30 is
        // shown as change. The figure is read once, before the paid amount is touched.
        const double due = mWorking.SSMoney();
        if (due >= 0) {
            mWorking.BKZFMoney = due;
        } else {
            mWorking.BKZFMoney = 0;
            mWorking.ZLMoney = std::abs(due);
        }
        paid->SetText(num(mWorking.BKZFMoney));
        // Only a field that has a text box can be selected and focused. Selecting everything lets
        // the cashier type over the proposed amount.
        if (paid->txtBox) {
            paid->txtBox->selectAll();
            paid->txtBox->setFocus();
        }
        if (ControlItem *change = mWin.CtrlItems()->GetItem(QStringLiteral("ZLMoney")))
            change->SetText(num(mWorking.ZLMoney));
    }
    // Started last, when the label and the record the clock runs beside are ready.
    mTimer->start();
}

void OrderFrontDesk::Loaded()
{
    mWin.setWindowTitle(mKind.Caption + kShortcuts);
    // The bill window's own toolbar state shows its browsing buttons and hides OK for a window
    // that is not modal; a seat's window has no bills to browse and is confirmed by OK.
    showDeskButtons();
}

// Works only on visibility and can run again at any time; it is called during set-up and once more
// from Loaded, after the window has set its own toolbar state.
void OrderFrontDesk::showDeskButtons()
{
    for (const char *key : {"Add", "Delete", "First", "Pre", "Next", "Last", "Audit", "Oper", "SaveAdd"})
        if (QAction *button = mWin.Button(QString::fromLatin1(key)))
            button->setVisible(false);
    QAction *ok = mWin.Button(QStringLiteral("OK"));
    if (!ok)
        return;
    ok->setVisible(true);
    // A separator stands only between two visible buttons.
    for (QObject *owner : ok->associatedObjects()) {
        // An action's associated objects need not be toolbars; the others are skipped.
        auto *bar = qobject_cast<QToolBar *>(owner);
        if (!bar)
            continue;
        // A separator is held back until a visible button follows it. In "A | | B |" the first
        // separator is remembered at A, the second finds no button before it, B shows the first,
        // and the last stays hidden for want of a button after it.
        QAction *pending = nullptr;
        bool buttonBefore = false;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator()) {
                a->setVisible(false);
                if (buttonBefore)
                    pending = a;
                buttonBefore = false;
            } else if (a->isVisible()) {
                if (pending)
                    pending->setVisible(true);
                pending = nullptr;
                buttonBefore = true;
            }
        }
    }
}

// What the operations share, run before the operation's own case; the cases rely on the line kind
// and the seat kind set here.
void OrderFrontDesk::commonSteps()
{
    mWin.Status().dtpDate->setDate(now().date());
    // Goods lines are the rule. Opening, booking, merging and splitting change this to 3 for seats
    // and expenses to 2; ShowLines, TakeShownLines and ProcAddDelLine all go by it.
    mLineKind = 1;
    mWin.Status().dtpDate->setVisible(false);
    // The clock takes the date's place.
    mWin.Status().lblDate->setVisible(false);
    lblDate->setText(QStringLiteral("时间:\r") + vb::DateTimeText(now()));
    lblDate->setMinimumHeight(vb::TwipsToPixelsY(600));
    // The hand-tag editions book hotel rooms only.
    if ((glngSoftID == 26 || glngSoftID == 27 || glngSoftID == 29) && MsgID() == mdlHotelDesk::OpBook) {
        // The record and the panel's own flag are changed together and before the seat table is
        // chosen, so table, noun and saves agree on the kind of seat.
        mWorking.IsHotel = 1;
        mIsHotel = 1;
    }
    mSeatTable = mdlHotelSeats::SeatTable(glngSoftID, mIsHotel);
    QFont f = mWin.Status().lblFlag->font();
    f.setPointSize(11);
    mWin.Status().lblFlag->setFont(f);
    mWin.Status().lblFlag->setText(SeatNoun() + QStringLiteral("号：") + mWorking.Code);
    mWin.Status().lblFlag->setMinimumWidth(mWin.Status().lblFlag->sizeHint().width()); // the seat or bill shown whole
}

// Prepares fields, lists and lines for one operation. An error is logged and ends the method at
// once, so the status fields at the bottom are then not filled.
void OrderFrontDesk::LoadOrderEx()
{
    const int msg = MsgID();
    commonSteps();
    try {
        // Ticking the box runs its toggled handler, which puts the choice into mBCard. Nothing
        // stored counts as off, while the code box below counts as on.
        chkBCard->setChecked(mdlReg::GetRegSetting(QStringLiteral("dlgOrderBCard") + QString::number(mWin.KindID()), 0).toInt() == 1);
        chkShowCode->setChecked(
            int(vb::Val(mdlReg::GetRegSetting(QStringLiteral("dlgOrderShowCode") + QString::number(mWin.KindID()), 1).toString())) == 1);
        // Set by hand because a box whose state does not change sends no signal, and the tree
        // texts depend on this value from the first node on.
        mShowCode = chkShowCode->isChecked() ? 1 : 0;
        treeNavigate->setProperty("table", mKind.TableGroup);
        // Hidden unless the operation needs it: checkout, merging and splitting bring the list
        // back and hide the tree.
        grdLeft->setVisible(false);
        // The tree serves the operations that pick seats or goods.
        treeNavigate->setVisible(msg == mdlHotelDesk::OpOpen || msg == mdlHotelDesk::OpBook
                                 || msg == mdlHotelDesk::OpAddConsume || msg == mdlHotelDesk::OpCounterSale);
        // isVisibleTo asks whether the tree would show once the window does. Plain isVisible would
        // be false for as long as the window itself is not on screen.
        chkShowCode->setVisible(treeNavigate->isVisibleTo(&mWin));
        switch (msg) {
        case mdlHotelDesk::OpOpen: {
            mLineKind = 3;
            // A seat in state 2 has its deposit and day price read again from the stored seat. In
            // other states the prices handed over are kept, and so they are when the seat is not
            // found.
            if (mWorking.State == 2 && gDbData) {
                if (auto seat = mdlHotel::GetHotelByCode(*gDbData, mWorking.Code, mKind.TableGroupEx, QStringLiteral("Code"))) {
                    mWorking.PriceYJ = seat->PriceYJ;
                    mWorking.PriceDay = seat->PriceDay;
                }
            }
            // The number is drawn for the kind's own table with today's date. The save may return
            // another one, which SaveOrderEx then takes over.
            mWorking.BillCode = newNumber(mKind.TableName, true);
            mWorking.BillDate = vb::DateTimeText(now());
            mWorking.EndDate = vb::DateTimeText(now().addDays(1));
            if (mWorking.IsHotel != 0 || glngSoftID == 21) {
                // One night or day is proposed and the deposit follows it: with PriceYJ at 200,
                // YJMoney becomes 1 * 200 = 200.
                mWorking.YZDays = 1;
                mWorking.YJMoney = mWorking.YZDays * mWorking.PriceYJ;
            }
            // An empty answer means no end can be planned; the departure already in the record
            // then stays.
            if (const QString planned = mdlHotelDesk::PlannedEnd(deskContext(), mWorking.BeginDate, mWorking.YZDays);
                !planned.isEmpty())
                mWorking.YDLKDate = planned;
            // Edition 21 without hourly charging (HourJF 0) takes the day price, all other cases
            // the hour price. Price starts equal to OriginPrice, and a discount of 1 leaves it so.
            mWorking.OriginPrice = glngSoftID == 21 && mWorking.HourJF == 0 ? mWorking.PriceDay : mWorking.PriceHour;
            mWorking.Price = mWorking.OriginPrice;
            mWorking.Agio = 1;
            mWorking.CusCount = 1;
            showRecord();
            loadSeatTree();
            // The seat the window was opened for is the first line. cmdSelect_Click refuses to
            // take it out again.
            addSeat(mCaller);
            if (glngSoftID != 21) {
                chkRelOper->setText(QStringLiteral("开单后立即增加消费"));
                chkRelOper->setVisible(true);
                // This choice has one fixed key for all bill kinds and counts as on until
                // something is stored. ProcOK writes it back after a successful save.
                chkRelOper->setChecked(mdlReg::GetRegSetting(QStringLiteral("chkRelOper1162"), 1).toInt() == 1);
                // Copied by hand: if the tick already stood as restored, no toggled signal has set
                // mRelOper.
                mRelOper = chkRelOper->isChecked() ? 1 : 0;
            }
            chkPrintOrder->setText(QStringLiteral("开单后立即打印单据"));
            chkPrintOrder->setVisible(true);
            // A stored 1 ticks the box, and its toggled handler sets mPrintOrder, by which ProcOK
            // decides whether to print.
            chkPrintOrder->setChecked(
                mdlReg::GetRegSetting(QStringLiteral("dlgOrderchkPrintOrder") + QString::number(mWin.KindID()), 0).toInt() == 1);
            break;
        }
        case mdlHotelDesk::OpBook: {
            mLineKind = 3;
            // With FlagF 3 the record is shown as it came, with its own number and dates.
            // Otherwise it is a new booking and gets a number, the time and the starting values of
            // StartBooking.
            if (mWorking.FlagF != 3) {
                mdlHotelDesk::DeskContext ctx;
                ctx.SoftID = glngSoftID;
                // Given the panel's clock so that the booking's dates and the bill date above come
                // from the same source.
                ctx.Clock = [this] { return now(); };
                mWorking.BillCode = newNumber(mKind.TableName, true);
                mWorking.BillDate = vb::DateTimeText(now());
                mdlHotelDesk::StartBooking(ctx, mWorking);
                mWorking.CusCount = 1;
            }
            showRecord();
            addSeat(mCaller);
            loadSeatTree();
            break;
        }
        case mdlHotelDesk::OpAddConsume: {
            mWin.Toolbar().tbrTop1->setVisible(true);
            if (QAction *jz = mWin.Toolbar().tbrTop1->addAction(QStringLiteral("开始结账"))) {
                jz->setObjectName(QStringLiteral("JZ"));
                jz->setData(QStringLiteral("JZ"));
                // Does what F7 does: with mRelOper at 1, ProcOK saves, closes and passes the seat
                // on to frmHotel::ReopenHotelOrder.
                connect(jz, &QAction::triggered, this, [this] {
                    mRelOper = 1;
                    ProcOK();
                });
            }
            if (QAction *saveAdd = mWin.Button(QStringLiteral("SaveAdd")))
                saveAdd->setVisible(false);
            if (isDeskEdition(glngSoftID) && gDbData)
                mdlHotel::DelMinConsumeLine(*gDbData, mWorking);
            // The stored bill is changed first, by removing the minimum line and charging the time
            // used; then its totals are worked out, and only then are fields and lines filled.
            // Reading the lines earlier would show the amounts from before the charge.
            chargeTime(mWorking.BillCode);
            if (gDbData)
                mdlHotel::CalcHotel(*gDbData, mWorking.BillCode, &mWorking);
            showRecord();
            // The grid's model has to be bound to goods lines before ShowLines writes the first
            // one.
            mdlMtl::BindGoodsLines(mWin.grdPage->Model());
            if (gDbData) {
                if (auto lines = mdlHotel::LoadPropMtlRs(*gDbData, mKind.TableProp, mWorking.BillCode))
                    mLines.SetGoodsLines(std::move(*lines));
            }
            ShowLines();
            loadGoodsTree();
            break;
        }
        case mdlHotelDesk::OpDeposit:
            // A further deposit starts from zero. The number comes from the deposit table
            // Hotel_YJGL instead of the kind's table, and without a date.
            mWorking.YJMoney = 0;
            mWorking.XZDays = 0;
            mWorking.BillCode = newNumber(QStringLiteral("Hotel_YJGL"), false);
            mWorking.TotalPrice = 0;
            showRecord();
            break;
        case mdlHotelDesk::OpCheckout: {
            chkRelOper->setText(QStringLiteral("结帐后立刻打印账单"));
            chkRelOper->setVisible(true);
            chkRelOper->setChecked(mdlReg::GetRegSetting(QStringLiteral("chkRelOper1166"), 0).toInt() == 1);
            frameFkType->setVisible(true);
            cmdSelect[0]->setVisible(false);
            cmdSelect[1]->setVisible(false);
            treeNavigate->setVisible(false);
            grdLeft->setVisible(true);
            if (QAction *ok = mWin.Button(QStringLiteral("OK")))
                ok->setText(QStringLiteral("结账"));
            // An empty state means not settled yet, "已结账" means settled. FlagF 3 stands for the
            // settled bill in the rest of this case; the flag the seat came with is still in
            // mEditState.
            if (mWorking.JSState.isEmpty())
                mWorking.FlagF = 0;
            else if (mWorking.JSState == QStringLiteral("已结账"))
                mWorking.FlagF = 3;
            // Here the bill is still open: the list shows the open seats of the group. The other
            // branch takes a bill on account or settled, whose seats may long have been given to
            // others, and lists the stored bills instead.
            if (mWorking.JSState != QStringLiteral("挂账") && mWorking.FlagF != 3) {
                loadGroupList();
                // Every bill in the list is charged up to now before the totals are settled; the
                // other way round the total would lack the time used since the last charge.
                for (QTreeWidgetItemIterator it(grdLeft); *it; ++it)
                    chargeTime((*it)->text(1));
                if (gDbData) {
                    mdlHotelDesk::SettleCheckoutTotals(*gDbData, glngSoftID, mWorking);
                    // The list shows each bill at what it is charged, top-up included.
                    showGroupCharges();
                }
                QFont f = mWin.Status().lblFlag->font();
                // A smaller size than the 11 points set in commonSteps, as the text is longer than
                // a seat number.
                f.setPointSize(9);
                mWin.Status().lblFlag->setFont(f);
                mWin.Status().lblFlag->setText(QStringLiteral("消费金额：") + num(mWorking.TotalSumHK));
                mWin.Status().lblFlag->setMinimumWidth(mWin.Status().lblFlag->sizeHint().width()); // the seat or bill shown whole
            } else {
                // Either on account already or settled: the on-account box is locked.
                chkFkType[1]->setEnabled(false);
                mWin.Status().lblFlag->setText(QStringLiteral("结账单号：") + mWorking.BillCode);
                mWin.Status().lblFlag->setMinimumWidth(mWin.Status().lblFlag->sizeHint().width()); // the seat or bill shown whole
                grdLeft->clear();
                if (gDbData) {
                    // RelBillCode ties the opened bills to their settlement. mWorking.BillCode
                    // must therefore still hold the old number here; further down it may be
                    // replaced.
                    auto rs = gDbData->OpenRecordset(
                        QStringLiteral("Select Code, BillCode, Customer, TotalPrice From Hotel_BKKD Where RelBillCode = ?"),
                        {mWorking.BillCode});
                    for (; rs && !rs->IsEOF(); rs->MoveNext())
                        new QTreeWidgetItem(grdLeft, QStringList{rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("BillCode")),
                                                      rs->Text(QStringLiteral("Customer")),
                                                      mdlMoney::FenText(mdlMoney::ToFen(rs->Number(QStringLiteral("TotalPrice"))))});
                }
                mWorking.JSState.clear();
            }
            // Needs the filled list, because the lines are gathered bill by bill from its rows.
            loadGroupLines();
            // A settlement not made yet gets a new ID and number. A settled one keeps both, and
            // its total can be edited instead.
            if (mWorking.FlagF != 3) {
                if (gDbData)
                    mWorking.ID = mdlIndex::GetNewID(*gDbData, mKind.TableName);
                mWorking.BillCode = newNumber(mKind.TableName, true);
            } else if (ControlItem *total = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("TotalPrice")) : nullptr) {
                total->SetEnabled(true);
            }
            chkBCard->setText(QStringLiteral("结账时自动退房卡"));
            showRecord();
            break;
        }
        case mdlHotelDesk::OpMerge:
        case mdlHotelDesk::OpSplit: {
            mLineKind = 3;
            // Merging shows the record because a main seat can be typed into the header; splitting
            // works from the list alone.
            if (msg == mdlHotelDesk::OpMerge)
                showRecord();
            treeNavigate->setVisible(false);
            grdLeft->setVisible(true);
            cmdSelect[0]->setVisible(false);
            // "<<" moves a chosen seat into the lines grid when merging. A split saves the rows
            // selected in the list and needs no button.
            cmdSelect[1]->setVisible(msg == mdlHotelDesk::OpMerge);
            if (msg == mdlHotelDesk::OpMerge)
                mWin.Status().lblFlag->setVisible(false);
            grdLeft->clear();
            if (const auto seats = SqlName::From(mKind.TableGroupEx); gDbData && seats) {
                // The open main seats with the seats joined to them.
                auto rs = gDbData->OpenRecordset(
                    SqlName::Fill(QStringLiteral("Select * From %1 Where State = 1 Order By ObjID, OrderNo"), {*seats}));
                // Main seats are collected by ID first and the joined ones put aside, because the
                // order by ObjID and OrderNo does not promise that a main seat comes before its
                // joined seats.
                QMap<int, QTreeWidgetItem *> mains;
                QList<std::pair<int, QStringList>> children;
                for (; rs && !rs->IsEOF(); rs->MoveNext()) {
                    const QStringList cells{rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("BillCode")), QString(), QString()};
                    const int parent = int(rs->Number(QStringLiteral("ParentID")));
                    if (parent == 0) {
                        // A seat cannot be merged into itself. As it is missing from `mains`, the
                        // seats joined to it are left out below as well.
                        if (msg == mdlHotelDesk::OpMerge && cells.first() == mWorking.Code)
                            continue;
                        mains.insert(int(rs->Number(QStringLiteral("ID"))), new QTreeWidgetItem(grdLeft, cells));
                    } else {
                        children.append({parent, cells});
                    }
                }
                // A joined seat whose main seat is not in the list is dropped: value() returns
                // null for an unknown ID.
                for (const auto &[parent, cells] : children)
                    if (QTreeWidgetItem *main = mains.value(parent))
                        new QTreeWidgetItem(main, cells);
                if (msg == mdlHotelDesk::OpSplit) {
                    // Only groups remain.
                    for (QTreeWidgetItem *main : mains)
                        if (main->childCount() == 0)
                            delete main;
                }
                grdLeft->expandAll();
            }
            break;
        }
        case mdlHotelDesk::OpChangeRoom: {
            QFont f = mWin.Status().lblFlag->font();
            // Smaller than the usual 11 points, since the label carries the old seat's number and
            // its type.
            f.setPointSize(9);
            mWin.Status().lblFlag->setFont(f);
            mWin.Status().lblFlag->setText(QStringLiteral("原") + SeatNoun() + QStringLiteral("号：") + mWorking.Code
                                  + QStringLiteral("类型：") + mWorking.GroupName);
            if (mKind.OrderType == 2110) {
                // The tip is for order type 2110 only; lblTipMsg stays hidden for the others.
                lblTipMsg->setText(QStringLiteral("注意：调换同类型房间时，房价更改无效！\r\n类型不同时，不输入房价则目标房价同原房间相同！"));
                lblTipMsg->setVisible(true);
            }
            break;
        }
        case mdlHotelDesk::OpGuestData:
            showRecord();
            break;
        case mdlHotelDesk::OpCounterSale: {
            if (QAction *ok = mWin.Button(QStringLiteral("OK")))
                ok->setText(QStringLiteral("开始结账"));
            if (QAction *save = mWin.Button(QStringLiteral("Save")))
                save->setVisible(true);
            mWin.Status().lblFlag->setText(QString());
            mWin.Status().lblFlag->setMinimumWidth(mWin.Status().lblFlag->sizeHint().width()); // the seat or bill shown whole
            mdlMtl::BindGoodsLines(mWin.grdPage->Model());
            // Only the counter sale follows its lines into the total. The first showing of the
            // record comes after, so the fields start from the record and move with each line.
            followLines();
            mWorking.BillCode = newNumber(mKind.TableName, true);
            mWorking.BillDate = vb::DateTimeText(now());
            mWorking.BeginDate = mWorking.BillDate;
            mWorking.EndDate = vb::DateTimeText(now().addSecs(8640));
            showRecord();
            loadGoodsTree();
            break;
        }
        case mdlHotelDesk::OpExpense:
            // Set before anything touches the grid: with kind 2, ShowLines and TakeShownLines
            // leave the grid alone, which is itself where the fees are typed.
            mLineKind = 2;
            // The fee lines are typed into the grid, each entry into its fee line.
            mWin.grdPage->SetEditable(flex::EditKeyboardMouse);
            // The fee lines take their column keys from the grid's layout, so the texts typed
            // later can be stored by column key.
            mLines.SetFeeKeys(columnKeys(*mWin.grdPage));
            if (QAction *audit = mWin.Button(QStringLiteral("Audit")))
                audit->setVisible(false);
            treeNavigate->setVisible(false);
            if (gDbData)
                mWorking.ID = mdlIndex::GetNewID(*gDbData, mKind.TableName);
            mWorking.BillCode = newNumber(mKind.TableName, true);
            showRecord();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("LoadOrderEx"), QStringLiteral("MSGID=") + QString::number(msg), 0,
                             QString::fromUtf8(e.what()));
        return;
    }
    // Without tree and list the lines take the whole width.
    mLeft->setVisible(!treeNavigate->isHidden() || !grdLeft->isHidden());
    // The bill's number, time and maker.
    mWin.Status().txtCode->setText(mWorking.BillCode);
    mWin.Status().txtBillDate->setText(mWorking.BillDate);
    if (QLabel *label = mWin.Status().CaptionOf(mWin.Status().txtBillDate))
        label->setText(QStringLiteral("制单时间"));
    // The current user becomes the maker, also for a bill somebody else started. It is set after
    // the case has shown the record.
    mWorking.BillMan = gstrUserName;
    mWin.Status().txtBillMan->setText(mWorking.BillMan);
}

// ---- the record and the fields ----

void OrderFrontDesk::showRecord()
{
    // The same SerialControls call works both ways: true writes the record to the fields, false in
    // takeFields reads it back. An error while showing is only logged, while one in reading back
    // stops the save with a message.
    if (ControlItems *items = mWin.CtrlItems()) {
        OrderHotelFields fields(*items);
        const QString error = mWorking.SerialControls(true, &fields);
        if (!error.isEmpty())
            mdlFile::WriteErrLog(&mWin, QStringLiteral("SerialControls"), {}, 0, error);
    }
}

void OrderFrontDesk::followBookedStay(ControlItem *item)
{
    // Every header field reports here; only the number of nights or hours, YZDays, goes on. That
    // test also ends the matter should setting the departure report a change of its own.
    ControlItems *items = mWin.CtrlItems();
    if (!item || !items || item->FieldName.compare(QStringLiteral("YZDays"), Qt::CaseInsensitive) != 0)
        return;
    ControlItem *departure = items->GetItem(QStringLiteral("YDLKDate"));
    if (!departure)
        return;
    const ControlItem *start = items->GetItem(QStringLiteral("BeginDate"));
    // The start is taken from the field when there is one, since a date typed there is not in the
    // record until takeFields. A typed "3" goes through Val and CLng to 3 and so plans three
    // nights, or three hours for a KTV room.
    const QString planned = mdlHotelDesk::PlannedEnd(deskContext(), start ? start->Text() : mWorking.BeginDate,
                                                     int(vb::CLng(vb::Val(item->Text()))));
    // Without a planned end both the record and the field keep the departure they had.
    if (!planned.isEmpty()) {
        mWorking.YDLKDate = planned;
        departure->SetText(planned);
    }
}

void OrderFrontDesk::showMoney()
{
    // Shows the amount due, the amount paid and the change after they were worked out anew. A
    // field missing from the layout is skipped.
    ControlItems *items = mWin.CtrlItems();
    if (!items)
        return;
    if (ControlItem *f = items->GetItem(QStringLiteral("SSMoney")))
        f->SetText(num(mWorking.SSMoney()));
    if (ControlItem *f = items->GetItem(QStringLiteral("BKZFMoney")))
        f->SetText(num(mWorking.BKZFMoney));
    if (ControlItem *f = items->GetItem(QStringLiteral("ZLMoney")))
        f->SetText(num(mWorking.GetZLMoney()));
}

void OrderFrontDesk::followLines()
{
    // Connected after the window's own handlers, so an edited line is worked out before the total.
    FlexGridModel &model = mWin.grdPage->Model();
    // One slot for all ways the lines can change: rows added or removed, cells changed, the model
    // reset and an edit ended. One action may run it more than once, which does no harm because
    // the sums are taken from mLines each time.
    const auto follow = [this] { linesToTotal(); };
    connect(&model, &QAbstractItemModel::rowsInserted, this, follow);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(&model, &QAbstractItemModel::dataChanged, this, follow);
    connect(&model, &QAbstractItemModel::modelReset, this, follow);
    connect(mWin.grdPage, &FlexGrid::AfterEdit, this, follow);
}

void OrderFrontDesk::linesToTotal()
{
    const double price = mLines.SumP();
    const double listAmount = mLines.SumHK();
    // The amount due has to be read before the new totals go into the record; afterwards there is
    // no telling whether the paid field was still following it.
    const double dueBefore = std::max(mWorking.SSMoney(), 0.0);
    // Rounded to two decimals here, so the record and the fields carry the same sum.
    mWorking.TotalPrice = vb::Round(price, 2);
    mWorking.TotalSumHK = vb::Round(listAmount, 2);
    ControlItems *items = mWin.CtrlItems();
    if (!items)
        return;
    for (const auto &[name, value] : {std::pair{QStringLiteral("TotalPrice"), mWorking.TotalPrice},
                                      std::pair{QStringLiteral("TotalSumHK"), mWorking.TotalSumHK}})
        if (ControlItem *f = items->GetItem(name))
            f->SetText(num(value));
    // The money paid goes on following the amount due until the user types another amount.
    if (const ControlItem *paid = items->GetItem(QStringLiteral("BKZFMoney"))) {
        const double typed = vb::Val(paid->Text());
        // If 50 was due and 50 stands in the field, and the lines raise the due amount to 80, then
        // 80 is put in. A typed 100 differs from 50 and stays. A negative due amount counts as 0
        // in both comparisons.
        mWorking.BKZFMoney = typed == dueBefore ? std::max(mWorking.SSMoney(), 0.0) : typed;
    }
    showMoney();
}

// False leaves the caller without a save, after the message has been shown. A window without
// header fields has nothing to refuse and passes.
bool OrderFrontDesk::takeFields()
{
    ControlItems *items = mWin.CtrlItems();
    if (!items)
        return true;
    OrderHotelFields fields(*items);
    const QString error = mWorking.SerialControls(false, &fields);
    if (error.isEmpty())
        return true;
    ui::MsgBox(error, ui::vbExclamation);
    return false;
}

// ---- the checkout-kind boxes and the signing panel ----

void OrderFrontDesk::chkFkType_Click(int index)
{
    if (index < 0 || index > 5)
        return;
    // The box has changed already when this runs, so `on` is its new state.
    const bool on = chkFkType[size_t(index)]->isChecked();
    // The answer holds optional values: one not set means that the panel or box stays as it is,
    // which differs from an answer of false.
    const mdlHotelDesk::CheckoutKindFollows follows = mdlHotelDesk::CheckoutKindFollowing(index, on);
    if (follows.ShowSigning) {
        frameQD->setVisible(*follows.ShowSigning);
        frameQD->raise();
    }
    if (follows.ShowOnAccount)
        FrameGZ->setVisible(*follows.ShowOnAccount);
    // Setting another box runs this handler for that box, to its end, before the loop goes on. The
    // chain comes to rest because toggled is sent only when a box really changes.
    for (size_t i = 0; i < follows.Boxes.size(); ++i)
        if (follows.Boxes[i])
            chkFkType[i]->setChecked(*follows.Boxes[i]);
    if (const auto text = mdlHotelDesk::CheckoutKindClicked(mWorking, index, on, chkFkType[1]->isChecked())) {
        // The text is set silently, or txtGZMoney_Change would work out the figures a second time.
        // As that handler is skipped, mGZText has to be brought up to date by hand.
        const QSignalBlocker quiet(txtGZMoney);
        txtGZMoney->setText(*text);
        mGZText = *text;
    }
    chkFkType[4]->setEnabled(!mWorking.JSState.isEmpty());
    // What the user typed into the custom fields survives showing the record again.
    ControlItems *items = mWin.CtrlItems();
    // showRecord writes the record over the fields, and text typed into Custom1 to Custom4 is not
    // in the record yet. It is put aside here and put back right after.
    QStringList custom;
    for (int i = 1; i <= 4; ++i) {
        ControlItem *f = items ? items->GetItem(QStringLiteral("Custom%1").arg(i)) : nullptr;
        custom.append(f ? f->Text() : QString());
    }
    showRecord();
    for (int i = 1; i <= 4; ++i)
        if (ControlItem *f = items ? items->GetItem(QStringLiteral("Custom%1").arg(i)) : nullptr)
            f->SetText(custom.at(i - 1));
    // Last, so that the money fields show the figures as the new checkout kind leaves them.
    showMoney();
}

void OrderFrontDesk::txtGZMoney_Change()
{
    // An amount up to the bill's total, nothing else: a refused edit puts the last one back.
    const QString text = txtGZMoney->text();
    if (!mdlHotelDesk::OnAccountTextAllowed(text, mWorking.TotalPrice)) {
        // Putting the text back sends textChanged and runs this handler again with the last
        // accepted amount. Outside that call nothing more is worked out for the refused text.
        txtGZMoney->setText(mGZText);
        return;
    }
    mGZText = text;
    // Changes the record and returns texts ready for the fields. Whether the change field is
    // written at all is decided by ShowsChange.
    const mdlHotelDesk::OnAccountFigures figures = mdlHotelDesk::OnAccountChanged(mWorking, text);
    ControlItems *items = mWin.CtrlItems();
    if (!items)
        return;
    if (ControlItem *f = items->GetItem(QStringLiteral("BKZFMoney")))
        f->SetText(figures.BKZFMoney);
    if (ControlItem *f = items->GetItem(QStringLiteral("SSMoney")))
        f->SetText(figures.SSMoney);
    if (ControlItem *f = items->GetItem(QStringLiteral("ZLMoney")); f && figures.ShowsChange)
        f->SetText(figures.ZLMoney);
}

void OrderFrontDesk::cmdOK_Click()
{
    const double amount = vb::Val(txtQDMoney->text());
    if (gDbData) {
        QString note;
        const QString refusal = mdlHotelDesk::CheckSigner(*gDbData, txtUser->text().trimmed(), txtPwd->text().trimmed(),
                                                          gstrUserName, amount, &note);
        // The password is cleared whether the signer is accepted or not. After a refusal the panel
        // stays open with user and amount for another try.
        txtPwd->clear();
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        // Kept until the save, where SaveOrderEx adds it to the remark.
        mSignNote = note;
    }
    frameQD->setVisible(false);
    // The signed amount has to be in the record before the two fields below are filled, as due
    // amount and change are worked out from the record.
    mWorking.QDMoney = amount;
    ControlItems *items = mWin.CtrlItems();
    if (!items)
        return;
    if (ControlItem *f = items->GetItem(QStringLiteral("SSMoney")))
        f->SetText(num(mWorking.SSMoney()));
    if (ControlItem *f = items->GetItem(QStringLiteral("ZLMoney")))
        f->SetText(num(mWorking.GetZLMoney()));
}

void OrderFrontDesk::cmdExit_Click()
{
    // Only hides the panel; an amount signed before stays in the record.
    frameQD->setVisible(false);
}

bool OrderFrontDesk::UpdateByCustomerCode(const QString &code)
{
    if (!gDbData)
        return false;
    // A refused card ends here with its message, before any line is priced or the fields are shown
    // again.
    if (const QString refusal = mdlHotelDesk::ReadMemberCard(*gDbData, code, mWorking); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return false;
    }
    // The card's discount prices the goods and service lines the window holds.
    TakeShownLines();
    // The call returns what it changed; with nothing changed, grid and line totals are left alone.
    // The lines were taken from the grid just before, so that the redraw does not lose what was
    // typed.
    if (!mdlHotelDesk::ApplyBillAgio(*gDbData, mLines.GoodsLines(), mWorking.Agio).empty()) {
        ShowLines();
        mWin.CalcOrderMtlPrice();
    }
    showRecord();
    return true;
}

// What the desk's saves and checks are given: the edition, the seat kind, the user, the clock and
// the bill kind.
mdlHotelDesk::DeskContext OrderFrontDesk::deskContext() const
{
    mdlHotelDesk::DeskContext ctx;
    ctx.SoftID = glngSoftID;
    ctx.IsHotel = mIsHotel;
    ctx.UserName = gstrUserName;
    // The clock refers back to this panel, so a context must not be kept longer than the panel
    // lives.
    ctx.Clock = [this] { return now(); };
    ctx.Kind = mKind;
    return ctx;
}

void OrderFrontDesk::PickMember()
{
    QWidget *window = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), mWin.window());
    if (auto *list = mdlNav::As<ListTarget>(window)) {
        // The picker gets the bill window as its target; nothing is returned here.
        list->Init(3, &mWin);
        mdlNav::ShowWindow(window, true);
    }
}

void OrderFrontDesk::PickFreeSeat(ControlItem &item)
{
    if (!gDbData)
        return;
    // The seat the window was opened for is passed along, and the edition and seat kind of the
    // context settle which seats come into question.
    const QStringList seats = mdlHotelDesk::FreeSeatCodes(*gDbData, deskContext(), mCaller.Code);
    if (seats.isEmpty()) {
        ui::MsgBox(QStringLiteral("没有可供的") + SeatNoun() + QStringLiteral("！"), ui::vbExclamation);
        return;
    }
    dlgInput dialog(mWin.window());
    dialog.Init(4, QString());
    dialog.setWindowTitle(QStringLiteral("更换") + SeatNoun());
    dialog.lblInput->setText(QStringLiteral("请选择可供的") + SeatNoun());
    dialog.cmbEdit->clear();
    dialog.cmbEdit->addItems(seats);
    dialog.exec();
    // A cancelled dialog or an empty choice leaves the field as it was.
    if (dialog.mRet != 1 || dialog.cmbEdit->currentIndex() < 0)
        return;
    // The field's entry, beside its button.
    ControlItem *entry = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(item.FieldName) : nullptr;
    (entry ? *entry : item).SetText(dialog.cmbEdit->currentText());
}

// ---- the navigation tree ----

void OrderFrontDesk::loadSeatTree()
{
    // Cleared before the checks, so a kind without a usable group table shows an empty tree rather
    // than old nodes.
    treeNavigate->clear();
    // A group table of the bill kind that breaks the rule of names shows no tree.
    const auto table = SqlName::From(mKind.TableGroup);
    if (!gDbData || !table)
        return;
    // Only the top groups are read. What lies below them is read by treeNavigate_Expand when a
    // group is opened. The table name goes in through SqlName because a name cannot be a bound
    // parameter.
    auto rs =
        gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select ID, Name From %1 Where ParentID = 0 Order By OrderNo"), {*table}));
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        auto *node = new QTreeWidgetItem(treeNavigate, QStringList{rs->Text(QStringLiteral("Name"))});
        const QString key = rs->Text(QStringLiteral("ID")) + QLatin1Char('K');
        node->setData(0, kKeyRole, key);
        // A node without children has no expander. The placeholder provides one, and its key, the
        // group's key plus "\rT", tells that the group has not been read yet.
        auto *placeholder = new QTreeWidgetItem(node);
        placeholder->setData(0, kKeyRole, key + QStringLiteral("\rT"));
    }
}

void OrderFrontDesk::loadGoodsTree()
{
    treeNavigate->setVisible(true);
    // Goods groups are laid out in the same way as seat groups, so the same loader does it; the
    // codes and the root of all goods are added afterwards.
    loadSeatTree();
    // Goods groups show their codes.
    if (const auto groups = SqlName::From(mKind.TableGroup); gDbData && groups) {
        for (int i = 0; i < treeNavigate->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = treeNavigate->topLevelItem(i);
            // Cuts the K off the key: "12K" gives the ID 12 for the query.
            const QString id = node->data(0, kKeyRole).toString().chopped(1);
            const QVariant code =
                gDbData->Scalar(SqlName::Fill(QStringLiteral("Select Code From %1 Where ID = ?"), {*groups}), {id.toInt()});
            // Group "Drinks" with code "A1" becomes "A1|Drinks"; a group without a code keeps its
            // bare name.
            if (!code.toString().isEmpty())
                node->setText(0, code.toString() + QLatin1Char('|') + node->text(0));
        }
    }
    // Every goods, grouped or not, under a root of its own: a fresh set has goods before groups.
    auto *all = new QTreeWidgetItem(treeNavigate, QStringList{QStringLiteral("所有商品")});
    all->setData(0, kKeyRole, kAllGoodsKey);
    (new QTreeWidgetItem(all))->setData(0, kKeyRole, kAllGoodsKey + QStringLiteral("\rT"));
    if (treeNavigate->topLevelItemCount() > 0)
        treeNavigate->topLevelItem(0)->setExpanded(true);
}

void OrderFrontDesk::treeNavigate_Expand(QTreeWidgetItem *node)
{
    if (!node || node->childCount() == 0 || !gDbData)
        return;
    const QString key = node->data(0, kKeyRole).toString();
    // Groups are read once. If the first child is not the placeholder, the group has been read
    // before, and closing and opening it changes nothing.
    if (node->child(0)->data(0, kKeyRole).toString() != key + QStringLiteral("\rT"))
        return;
    delete node->takeChild(0);
    // Splitting "12K" at K gives "12" and an empty part; the part second from the end is the ID,
    // 12. The root "0K" gives 0.
    const int groupID = key.section(QLatin1Char('K'), -2, -2).toInt();
    const bool goods = mKind.TableGroup.compare(QStringLiteral("pub_cjgroup"), Qt::CaseInsensitive) == 0;
    const auto items = SqlName::From(mKind.TableGroupEx);
    const auto groupTable = SqlName::From(mKind.TableGroup);
    if (!items || !groupTable)
        return;
    // The key alone is not enough: the root of all goods only has a meaning where the kind's group
    // table is the goods groups.
    const bool allGoods = goods && key == kAllGoodsKey;
    std::unique_ptr<Recordset> rs;
    // Opening lists seats in state 0 or 2 only, booking all seats of the group. For an operation
    // none of these branches fits, rs stays null, the loop is passed over and only subgroups
    // appear.
    if (allGoods)
        rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select ID, Code, Name, SalePrice From %1 Order By Code"), {*items}));
    else if (goods)
        rs = gDbData->OpenRecordset(
            SqlName::Fill(QStringLiteral("Select ID, Code, Name, SalePrice From %1 Where GroupID = ? Order By Code"), {*items}), {groupID});
    else if (MsgID() == mdlHotelDesk::OpOpen)
        rs = gDbData->OpenRecordset(
            SqlName::Fill(QStringLiteral("Select ID, Code, Name From %1 Where ObjID = ? And (State = 0 Or State = 2) Order By OrderNo"),
                          {*items}),
            {groupID});
    else if (MsgID() == mdlHotelDesk::OpBook)
        rs = gDbData->OpenRecordset(
            SqlName::Fill(QStringLiteral("Select ID, Code, Name From %1 Where ObjID = ? Order By OrderNo"), {*items}), {groupID});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("Code"));
        // For seats the price is an invalid value, not 0, so that a goods priced at 0 can still be
        // told from a seat.
        const QVariant price = goods ? QVariant(rs->Number(QStringLiteral("SalePrice"))) : QVariant();
        auto *item = new QTreeWidgetItem(node, QStringList{itemText(code, rs->Text(QStringLiteral("Name")), goods, price)});
        // Item 5 below group "12K" gets "12K5C". The C at the end makes it an item that can be
        // picked, the part before it makes it unique in the tree.
        item->setData(0, kKeyRole, key + rs->Text(QStringLiteral("ID")) + QLatin1Char('C'));
        item->setData(0, kTagRole, code);
        item->setData(0, kNameRole, rs->Text(QStringLiteral("Name")));
        item->setData(0, kPriceRole, price);
    }
    // The root of all goods has no subgroups; group 0 would otherwise bring in all top groups a
    // second time.
    if (allGoods)
        return;
    auto groups = gDbData->OpenRecordset(
        SqlName::Fill(QStringLiteral("Select ID, Name From %1 Where ParentID = ? Order By OrderNo"), {*groupTable}), {groupID});
    for (; groups && !groups->IsEOF(); groups->MoveNext()) {
        auto *sub = new QTreeWidgetItem(node, QStringList{groups->Text(QStringLiteral("Name"))});
        // A subgroup's key is its own ID with K, without the parent's key, so its ID is read in
        // the same way at every depth.
        const QString subKey = groups->Text(QStringLiteral("ID")) + QLatin1Char('K');
        sub->setData(0, kKeyRole, subKey);
        (new QTreeWidgetItem(sub))->setData(0, kKeyRole, subKey + QStringLiteral("\rT"));
    }
}

QString OrderFrontDesk::itemText(const QString &code, const QString &name, bool goods, const QVariant &price) const
{
    // Seats of edition 21 are known by their code alone.
    if (glngSoftID == 21 && !goods)
        return code;
    // Goods 1001 named Tea reads "1001|Tea" with codes shown and "Tea" without; goods add the
    // price in square brackets in either case.
    QString text = mShowCode == 1 ? code + QLatin1Char('|') + name : name;
    if (goods)
        text += QLatin1Char('[') + num(price.toDouble()) + QLatin1Char(']');
    return text;
}

void OrderFrontDesk::treeNavigate_DblClick()
{
    // Groups and placeholders are ignored by the key's last letter. For an item, mLineKind decides
    // whether it is looked up as goods or as a seat.
    QTreeWidgetItem *node = treeNavigate->currentItem();
    if (!node || !node->data(0, kKeyRole).toString().endsWith(QLatin1Char('C')) || !gDbData)
        return;
    const QString text = node->text(0);
    const QString code = text.contains(QLatin1Char('|')) ? text.section(QLatin1Char('|'), 0, 0)
                                                          : node->data(0, kTagRole).toString();
    if (mLineKind == 1) {
        // The lookup gets the business type and the customer along with the code.
        clsMtl goods = mdlMtl::GetMtlFromDBByCode(code, mBusinessType, mWorking.Customer);
        if (goods.MtlType == 1 || goods.MtlType == 2) {
            // The technician or room of the line is chosen next, in the picker.
            mPickKind = goods.MtlType == 1 ? QStringLiteral("js") : QStringLiteral("fj");
            // No line is added yet. The goods and the kind of pick wait here until the picker
            // answers through InsertMtlEx, which makes the line from them.
            mPickGoods = goods;
            QWidget *window = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), mWin.window());
            if (auto *list = mdlNav::As<ListTarget>(window)) {
                list->Init(goods.MtlType == 1 ? 262 : 264, &mWin);
                list->SetShowNav(true);
                list->SetLoadAll(1);
                mdlNav::ShowWindow(window, true);
            }
            return;
        }
        // A new line of one at the sale price, even when the goods is on a line already.
        addGoodsLine(goods);
        ShowLines();
        return;
    }
    if (mLineKind == 3) {
        auto seat = mdlHotel::GetHotelByCode(*gDbData, code, mKind.TableGroupEx, QStringLiteral("Code"));
        if (!seat)
            return;
        // A seat may be in the lines only once; the user is told so here. Goods, by contrast, may
        // repeat.
        if (mLines.HasSeat(seat->Code)) {
            ui::MsgBox(QStringLiteral("该") + SeatNoun() + QStringLiteral("已经选择！"), ui::vbExclamation);
            return;
        }
        addSeat(*seat);
    }
}

// What the two buttons do depends on the operation: ">>" adds from the tree, while "<<" removes
// seats when opening or booking but brings rows in for consumption and merging. Other combinations
// do nothing.
void OrderFrontDesk::cmdSelect_Click(int index)
{
    const int msg = MsgID();
    if (index == 0 && (msg == mdlHotelDesk::OpOpen || msg == mdlHotelDesk::OpBook || msg == mdlHotelDesk::OpAddConsume)) {
        treeNavigate_DblClick();
        return;
    }
    if (index == 1 && (msg == mdlHotelDesk::OpOpen || msg == mdlHotelDesk::OpBook)) {
        // The chosen seats leave the lines grid; the seat the window was opened for stays.
        FlexGrid &grid = *mWin.grdPage;
        // The positions are collected first and removed in one call; removing them one at a time
        // would shift those still to come.
        QList<int> indexes;
        for (int i = 0; i < grid.SelectedRows(); ++i) {
            const int seatIndex = grid.SelectedRow(i) - grid.FixedRows();
            if (seatIndex >= 0 && seatIndex < int(mLines.Seats().size())
                && mLines.Seats()[std::size_t(seatIndex)].Code.compare(mCaller.Code, Qt::CaseInsensitive) != 0)
                indexes << seatIndex;
        }
        if (mLines.RemoveSeats(indexes).Done)
            ShowLines();
        return;
    }
    if (index == 1 && msg == mdlHotelDesk::OpAddConsume) {
        // Each chosen row of the left list comes in as a new line.
        if (!gDbData)
            return;
        // Grid edits are taken over first, because ShowLines afterwards rebuilds the grid from
        // mLines.
        TakeShownLines();
        bool added = false;
        for (QTreeWidgetItem *item : grdLeft->selectedItems()) {
            // The list's first column may hold "code|name"; the part before the bar is the code,
            // and a text without a bar is taken whole.
            const QString code = item->text(0).section(QLatin1Char('|'), 0, 0).trimmed();
            if (code.isEmpty())
                continue;
            addGoodsLine(mdlMtl::GetMtlFromDBByCode(code, mBusinessType, mWorking.Customer));
            added = true;
        }
        if (added) {
            ShowLines();
            mWin.CalcOrderMtlPrice();
        }
        return;
    }
    if (index == 1 && msg == mdlHotelDesk::OpMerge) {
        // The chosen seat (with its joined seats) moves into the lines grid.
        QTreeWidgetItem *item = grdLeft->currentItem();
        if (!item || !gDbData)
            return;
        // The item and its children are noted before anything is deleted, since their texts are
        // still needed for the lookup.
        QList<QTreeWidgetItem *> picked{item};
        for (int i = 0; i < item->childCount(); ++i)
            picked.append(item->child(i));
        for (QTreeWidgetItem *p : picked)
            if (auto seat = mdlHotel::GetHotelByCode(*gDbData, p->text(0), mKind.TableGroupEx, QStringLiteral("Code")))
                addSeat(*seat);
        // Takes the seat out of the list together with its children, so it cannot be moved twice.
        delete item;
    }
}

// A goods code typed into a line not stored yet makes it a line of that goods; false when the
// entry is not taken (the grid keeps what it showed).
bool OrderFrontDesk::takeTypedCode(int row, const QString &code)
{
    FlexGrid &g = *mWin.grdPage;
    // Null for a row that has no goods yet, such as a blank one. A line already stored keeps its
    // goods, which is why its code is refused.
    const auto shown = g.RowObject<clsMtl>(row);
    if (code.isEmpty() || !gDbData || (shown && shown->IsSaved))
        return false;
    // The same code typed again, in upper or lower case, is let through and the line with its
    // quantity and price is left untouched.
    if (shown && shown->Code.compare(code, Qt::CaseInsensitive) == 0)
        return true;
    const clsMtl goods = mdlMtl::GetMtlFromDBByCode(code, mBusinessType, mWorking.Customer);
    // An empty code in the result means that no such goods was found.
    if (goods.Code.isEmpty()) {
        ui::MsgBox(QStringLiteral("编号") + code + QStringLiteral("不存在，请重新输入!"), ui::vbExclamation);
        return false;
    }
    TakeShownLines();
    int index = row - g.FixedRows();
    // A row below the last line has no line yet, so one is made at the end. With one fixed row and
    // three lines, row 4 gives index 3, which equals the line count.
    if (index >= mLines.LineCount())
        index = mLines.InsertLine(-1, std::make_shared<clsMtl>());
    if (!mLines.SetGoods(index, goods, mWorking.BillCode))
        return false;
    // The bill's discount is worked into the line before it is written to the grid, so the row
    // shows the final price.
    if (const auto line = mLines.Line(index))
        mdlHotelDesk::StartingAgio(*gDbData, *line, mWorking);
    // The row shows the new line at once; the entry itself is not written again.
    mdlMtl::UpdateMtlToGrid(g.Model(), mLines.Line(index), g.FixedRows() + index, true);
    mWin.CalcOrderMtlPrice();
    if (MsgID() == mdlHotelDesk::OpCounterSale)
        linesToTotal();
    // False cancels the edit although the goods was taken: the row has been written already, and
    // the editor's text would otherwise go over the code from the goods record.
    return false;
}

// A new line of the goods at the bill's discount (the seat's or the member card's).
void OrderFrontDesk::addGoodsLine(const clsMtl &goods)
{
    // A negative index means no line was made; there is then nothing to discount. The grid is not
    // redrawn here, which lets callers add several lines and call ShowLines once.
    const int index = mLines.AddGoods(goods, mWorking.BillCode);
    if (const auto line = index >= 0 && gDbData ? mLines.Line(index) : nullptr)
        mdlHotelDesk::StartingAgio(*gDbData, *line, mWorking);
}

void OrderFrontDesk::addSeat(const clsHotel &seat)
{
    // The grid is redrawn only if the seat was really added.
    if (mLines.AddSeat(seat))
        ShowLines();
}

// Rebuilds the grid from mLines, so text typed into the grid since the last TakeShownLines is
// lost. Fee lines are left out because there the grid itself holds what was typed.
void OrderFrontDesk::ShowLines()
{
    FlexGrid &grid = *mWin.grdPage;
    if (mLineKind == 2)
        return;
    // Emptying the grid loses the current row; it is noted here and set again at the end if it
    // still exists.
    const int current = grid.Row();
    grid.SetRows(grid.FixedRows());
    if (mLineKind == 3) {
        // A seat shows under the columns whose keys its record knows.
        KeyedLine blank;
        // All columns are entered with empty text first, so a column the seat's record knows
        // nothing about shows empty.
        for (const QString &key : columnKeys(grid))
            blank.Append(key, QString());
        for (const clsHotel &seat : mLines.Seats()) {
            const int row = grid.Rows();
            grid.SetRows(row + 1);
            KeyedLine shown = blank;
            clsHotel copy = seat;
            copy.SerialGridRow(true, shown);
            mdlLineGrid::WriteLine(grid.Model(), row, shown);
            // Numbers count from 1: with one fixed row, row 1 gives 1 - 1 + 1 = 1.
            grid.SetTextMatrix(row, 0, QString::number(row - grid.FixedRows() + 1));
        }
        return;
    }
    for (const auto &line : mLines.GoodsLines()) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        mdlMtl::UpdateMtlToGrid(grid.Model(), line, row, true);
    }
    if (current >= grid.FixedRows() && current < grid.Rows())
        grid.SetRow(current);
    // Reached by goods lines only; seats return above without a sum row.
    mdlLineEdit::ShowSumRow(grid, *mWin.grdSum);
}

// Puts a line next to the current one and returns its grid row, which also becomes the current
// row.
int OrderFrontDesk::InsertShownLine(std::shared_ptr<clsMtl> line, bool after)
{
    TakeShownLines();
    FlexGrid &grid = *mWin.grdPage;
    const int current = grid.Row();
    const bool onLine = current >= grid.FixedRows() && current < grid.Rows();
    // With one fixed row and row 3 current, the line shown is index 2: `after` inserts at 3,
    // otherwise at 2. Without a current line it goes to the top, at 0.
    const int index = mLines.InsertLine(onLine ? current - grid.FixedRows() + (after ? 1 : 0) : 0, std::move(line));
    ShowLines();
    // A refused insert gives a negative index; the first line's row is used then instead of a
    // fixed row.
    const int row = grid.FixedRows() + std::max(index, 0);
    if (row < grid.Rows())
        grid.SetRow(row);
    return row;
}

// Operation 2 inserts a line and 4 deletes; others do nothing. The result is true only when lines
// were removed, so an insert returns false as well.
bool OrderFrontDesk::ProcAddDelLine(int operation)
{
    FlexGrid &grid = *mWin.grdPage;
    TakeShownLines();
    if (operation == 2) {
        if (mLineKind == 1) {
            auto blank = std::make_shared<clsMtl>();
            // A blank line gets -1 as its ID and the discount 1. Its goods comes later, when a
            // code is typed, see takeTypedCode.
            blank->ID = -1;
            blank->SetAgio(1);
            InsertShownLine(std::move(blank), true);
        } else if (mLineKind == 2) {
            // An empty row to type into, and its fee line in the same place.
            mLines.InsertFeeLine(mdlSystem::GridInsertRow(&grid, true) - grid.FixedRows());
        }
        return false;
    }
    if (operation != 4)
        return false;
    if (mLineKind == 2) {
        // The typed rows go from the grid and their fee lines with them.
        const QList<int> rows = mdlSystem::GridAskDeleteRows(grid, QString(), 0);
        QList<int> fees;
        // Goes from the last row back, so that removing a row does not move the ones still to be
        // removed. The fee positions are those from before the deletion and are removed in one
        // call afterwards.
        for (int i = int(rows.size()) - 1; i >= 0; --i) {
            fees << rows.at(i) - grid.FixedRows();
            grid.RemoveItem(rows.at(i));
        }
        mLines.RemoveFeeLines(fees);
        return !rows.isEmpty();
    }
    QList<int> indexes;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        if (const int row = grid.SelectedRow(i); row >= grid.FixedRows() && row < grid.Rows())
            indexes << row - grid.FixedRows();
    // The question is handed over as a function, so the lines can refuse a deletion without the
    // user being asked first.
    const auto confirm = [&grid] { return !mdlSystem::GridAskDeleteRows(grid, QString(), 0).isEmpty(); };
    int refused = -1;
    const BillEditResult removed = mLineKind == 3 ? mLines.RemoveSeats(indexes, confirm)
                                                  : mLines.RemoveLines(indexes, mWin.OrderTypeOfKind() > 2000, confirm, &refused);
    // A line that may not be deleted loses its selection, so a second try goes on with the rest.
    // -1 means none was refused.
    if (refused >= 0)
        grid.SetIsSelected(grid.FixedRows() + refused, false);
    if (!removed.Notice.Text.isEmpty())
        ui::MsgBox(removed.Notice.Text, removed.Notice.Style, removed.Notice.Title);
    if (removed.Done)
        ShowLines();
    return removed.Done;
}

void OrderFrontDesk::watchGrid()
{
    FlexGrid &grid = *mWin.grdPage;
    // Connected before the counter sale follows its lines, so a typed line counts at once.
    connect(&grid, &FlexGrid::AfterEdit, this, [this] { TakeShownLines(); });
    connect(&grid, &FlexGrid::ValidateEdit, this, [this](int row, int col, bool &cancel) {
        FlexGrid &g = *mWin.grdPage;
        // The grid has not written the cell yet at this point, so the text comes from the editor.
        // An edit cancelled by an earlier handler is not stored.
        if (mLineKind == 2 && !cancel && row >= g.FixedRows())
            mLines.SetFeeText(row - g.FixedRows(), g.ColKey(col), g.EditText());
        // Only the code column looks up goods. `cancel` is the grid's own variable, and true keeps
        // the typed text out of the cell.
        if (mLineKind == 1 && !cancel && row >= g.FixedRows() && g.ColKey(col) == QLatin1String("Code"))
            cancel = !takeTypedCode(row, g.EditText().trimmed());
    });
}

void OrderFrontDesk::TakeShownLines()
{
    // Seats and fees are not read back as goods: the grid shows seats from mLines, and fees are
    // stored while they are typed.
    if (mLineKind != 1)
        return;
    MtlLines shown = mdlMtl::GridLines(mWin.grdPage->Model());
    // Lines that have not changed are not set again, so calling this often costs little.
    if (shown != mLines.GoodsLines())
        mLines.SetGoodsLines(std::move(shown));
}

// ---- the group of a checkout ----

void OrderFrontDesk::loadGroupList()
{
    grdLeft->clear();
    const auto view = SqlName::From(mKind.TableGroupEx);
    if (!gDbData || !view)
        return;
    // Lists one main seat with the seats joined to it. If the main seat itself is not among the
    // open ones, nothing is listed, which the fallback below relies on.
    const auto fill = [&](int mainID) {
        auto rs = gDbData->OpenRecordset(
            SqlName::Fill(QStringLiteral("Select * From %1 Where State = 1 And (ID = ? Or ParentID = ?) Order By ObjID, OrderNo"), {*view}),
            {mainID, mainID});
        QTreeWidgetItem *main = nullptr;
        // Joined seats are put aside until the whole result is read, since they may come before
        // their main seat.
        QList<QStringList> children;
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            const QStringList cells{rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("BillCode")), QString(), QString()};
            if (int(rs->Number(QStringLiteral("ID"))) == mainID)
                main = new QTreeWidgetItem(grdLeft, cells);
            else
                children.append(cells);
        }
        if (main)
            for (const QStringList &cells : children)
                new QTreeWidgetItem(main, cells);
    };
    // A joined seat opens the whole group: seat 7 with ParentID 3 lists seat 3 and all seats
    // joined to it. A seat of its own has ParentID 0 and starts from its own ID.
    fill(mWorking.ParentID != 0 ? mWorking.ParentID : mWorking.ID);
    // When the main seat is not open, the seat is tried by itself, so that it can still be checked
    // out alone.
    if (grdLeft->topLevelItemCount() == 0)
        fill(mWorking.ID);
    // The guest of each bill; its amount once the checkout's totals are settled.
    for (QTreeWidgetItemIterator it(grdLeft); *it; ++it) {
        auto rs = gDbData->OpenRecordset(QStringLiteral("Select Customer From Hotel_BKKD Where BillCode = ?"),
                                         {(*it)->text(1)});
        if (rs && !rs->IsEOF())
            (*it)->setText(2, rs->Text(QStringLiteral("Customer")));
    }
    grdLeft->expandAll();
}

void OrderFrontDesk::showGroupCharges()
{
    if (!gDbData)
        return;
    // Bills and rows are gathered in one pass and in the same order; the charge at position i
    // belongs to row i.
    QStringList bills;
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator it(grdLeft); *it; ++it) {
        bills << (*it)->text(1);
        rows << *it;
    }
    const auto charges = mdlHotelDesk::BillCharges(*gDbData, bills);
    // Without an answer the amount column stays as it was instead of showing zeros.
    if (!charges)
        return;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i]->setText(3, mdlMoney::FenText((*charges)[size_t(i)].Fen));
}

void OrderFrontDesk::InsertMtlEx(const QString &code, const QString &name, const QString &orderNo)
{
    clsMtl line;
    if (mPickKind.toLower() == QLatin1String("js")) {
        // Made from the goods chosen in the tree earlier. The working record is passed in as well,
        // and its remark and departure are then shown from it.
        line = mdlHotelDesk::TechnicianLine(mPickGoods, code, name, orderNo, mWorking);
        if (ControlItems *items = mWin.CtrlItems()) {
            if (ControlItem *f = items->GetItem(QStringLiteral("Remark")))
                f->SetText(mWorking.Remark);
            if (ControlItem *f = items->GetItem(QStringLiteral("YDLKDate")))
                f->SetText(mWorking.YDLKDate);
        }
    } else if (mPickKind.toLower() == QLatin1String("fj")) {
        // -1 stands for no rate chosen. Closing the dialog without OK still adds the room's line,
        // with that value.
        int rate = -1;
        dlgInput dialog(mWin.window());
        dialog.Init(4, QString());
        dialog.exec();
        if (dialog.mRet == 1 && dialog.cmbEdit->currentIndex() >= 0)
            rate = dialog.cmbEdit->currentData().toInt();
        line = mdlHotelDesk::RoomByTimeLine(mPickGoods, code, rate);
    } else {
        // No pick is under way, so there is no goods to make a line of.
        return;
    }
    // A line of its own, also for a technician or room on a line already, at the bill's discount.
    line.BillCode = mWorking.BillCode;
    if (gDbData)
        mdlHotelDesk::StartingAgio(*gDbData, line, mWorking);
    // The grid's edits come over before the new line is added at the end, and ShowLines then draws
    // both.
    TakeShownLines();
    mLines.InsertLine(mLines.LineCount(), std::make_shared<clsMtl>(line));
    ShowLines();
    mWin.CalcOrderMtlPrice();
}

// At checkout the lines shown follow the bill chosen on the left; a main room with rooms joined to
// it shows the lines of all of them.
namespace {
// One setting for all bill kinds: the numbers of the hidden columns joined by commas.
const QString kPickHidden = QStringLiteral("HotelPickListHidden");
}

void OrderFrontDesk::applyPickColumns()
{
    // "1,3" hides the bill number and the amount. Column 0 is not looked at, and with nothing
    // stored all columns show.
    const QStringList hidden = mdlReg::GetRegSetting(kPickHidden).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int col = 1; col < grdLeft->columnCount(); ++col)
        grdLeft->setColumnHidden(col, hidden.contains(QString::number(col)));
}

QMenu *OrderFrontDesk::PickListMenu()
{
    if (!mPickMenu)
        mPickMenu = new QMenu(grdLeft);
    // One menu is kept and filled anew each time, so the ticks match the columns as they are now.
    mPickMenu->clear();
    QMenu *columns = mPickMenu->addMenu(QStringLiteral("显示隐藏列"));
    // The seat's number stays: the list picks by it.
    for (int col = 1; col < grdLeft->columnCount(); ++col) {
        QAction *a = columns->addAction(grdLeft->headerItem()->text(col));
        a->setCheckable(true);
        // The tick is set before the handler is connected; building the menu therefore stores
        // nothing.
        a->setChecked(!grdLeft->isColumnHidden(col));
        connect(a, &QAction::toggled, this, [this, col](bool shown) {
            grdLeft->setColumnHidden(col, !shown);
            // The whole list is made again from the columns themselves, so the stored text cannot
            // drift away from what is shown.
            QStringList hidden;
            for (int c = 1; c < grdLeft->columnCount(); ++c)
                if (grdLeft->isColumnHidden(c))
                    hidden << QString::number(c);
            mdlReg::SaveRegSetting(kPickHidden, hidden.join(QLatin1Char(',')));
        });
    }
    return mPickMenu;
}

void OrderFrontDesk::grdLeft_RowChange(QTreeWidgetItem *item)
{
    // Also called with null when the list is emptied. In other operations the choice on the left
    // does not touch the lines.
    if (MsgID() != mdlHotelDesk::OpCheckout || !item)
        return;
    // A seat with joined seats gives an empty bill number, which stands for all bills of the
    // group.
    const QString bill = item->childCount() > 0 ? QString() : item->text(1);
    TakeShownLines();
    const std::vector<bool> shown = mdlHotel::UpdateGridShow(mLines.GoodsLines(), bill);
    FlexGrid &grid = *mWin.grdPage;
    // The answer has one entry per line in the order of the grid. Rows are hidden rather than
    // removed, so a checkout still saves the lines of all bills.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int row = grid.FixedRows() + int(i);
        if (row < grid.Rows())
            grid.SetRowHidden(row, !shown[i]);
    }
}

// The timed lines of the bill charge the time used until now.
void OrderFrontDesk::chargeTime(const QString &billCode)
{
    // A seat without a bill has nothing to charge. A failure is shown, and the caller goes on with
    // the amounts stored so far.
    if (gDbData && !billCode.isEmpty())
        if (const QString error = mdlHotelDesk::ChargeTimedLines(*gDbData, billCode, vb::Clock::Now(), mdlHotelCharging::Texts());
            !error.isEmpty())
            ui::MsgBox(error, ui::vbExclamation);
}

void OrderFrontDesk::loadGroupLines()
{
    mdlMtl::BindGoodsLines(mWin.grdPage->Model());
    // Emptied first, because the loop below appends bill after bill and would otherwise add to
    // lines from before.
    mLines.SetGoodsLines({});
    if (gDbData) {
        // Visits joined seats too, so the lines follow the order of the list. A bill whose lines
        // cannot be read is left out.
        for (QTreeWidgetItemIterator it(grdLeft); *it; ++it)
            if (auto lines = mdlHotel::LoadPropMtlRs(*gDbData, QStringLiteral("v_HotelXF"), (*it)->text(1)))
                mLines.AppendGoodsLines(*lines);
    }
    ShowLines();
}

// ---- keys, OK and the save ----

bool OrderFrontDesk::KeyPress(int key)
{
    // The function keys return true even where the operation has no use for them, as F5 does
    // outside consumption and counter sale. Other keys return false.
    switch (key) {
    case Qt::Key_F5:
        if (MsgID() == mdlHotelDesk::OpAddConsume || MsgID() == mdlHotelDesk::OpCounterSale)
            treeNavigate_DblClick();
        return true;
    case Qt::Key_F7:
        if (MsgID() == mdlHotelDesk::OpAddConsume) {
            mRelOper = 1;
            ProcOK();
        }
        return true;
    case Qt::Key_F8:
        ProcOK();
        return true;
    case Qt::Key_F9:
        // F9 saves and leaves the window open, unlike F8, which goes through ProcOK, validates the
        // fields first and closes afterwards.
        if (SaveOrderEx()) {
            mWin.mRet = 1;
            refreshBoard();
        }
        return true;
    case Qt::Key_F10:
        PrintBill(0);
        return true;
    default:
        return false;
    }
}

void OrderFrontDesk::ProcOK()
{
    // Invalid fields and a refused save both end here with the window open and the input intact.
    if (mWin.CtrlItems() && !mdlControl::IsValidData(*mWin.CtrlItems()))
        return;
    if (!SaveOrderEx())
        return;
    mWin.mRet = 1;
    const int msg = MsgID();
    if (msg == mdlHotelDesk::OpOpen)
        mdlReg::SaveRegSetting(QStringLiteral("chkRelOper1162"), mRelOper);
    if (msg == mdlHotelDesk::OpCheckout)
        mdlReg::SaveRegSetting(QStringLiteral("chkRelOper1166"), mRelOper);
    // At checkout the option box means printing at once; in the other operations mPrintOrder
    // decides. At checkout either of the two is enough.
    const bool print = (msg == mdlHotelDesk::OpCheckout && mRelOper == 1) || mPrintOrder == 1;
    if (print)
        PrintBill(1);
    // Has to run before the window closes, since it reads the seats and bills from this panel's
    // list and lines.
    refreshBoard();
    // Copies of the seat, the option and the operation are made before close(): the panel belongs
    // to the window and may be gone after it.
    clsHotel next = mWorking;
    next.IsHotel = mIsHotel;
    const int relOper = mRelOper;
    mWin.close();
    if (relOper == 1 && (msg == mdlHotelDesk::OpOpen || msg == mdlHotelDesk::OpAddConsume))
        frmHotel::ReopenHotelOrder(msg, next);
}

// True only when the operation was stored. A refused check, a question answered with no and a
// failed save all return false, and the refusal has then been shown where there is a message.
bool OrderFrontDesk::SaveOrderEx()
{
    if (!gDbData)
        return false;
    if (!takeFields())
        return false;
    DbTool &db = *gDbData;
    const mdlHotelDesk::DeskContext ctx = deskContext();
    // Comes after takeFields, which may read the remark anew from its field and would drop the
    // note. An existing remark is kept and the note follows it after a space.
    if (!mSignNote.isEmpty())
        mWorking.Remark = mWorking.Remark.isEmpty() ? mSignNote : mWorking.Remark + QLatin1Char(' ') + mSignNote;

    mdlHotelDesk::DeskResult result;
    switch (MsgID()) {
    // mSaved decides: the first save opens the seat with all seats in the lines, a later one in
    // the same window corrects the guest data only, so F9 followed by F8 does not open the seat
    // twice.
    case mdlHotelDesk::OpOpen:
        // Saved once, the bill is open: saving again corrects its guest data.
        result = mSaved ? mdlHotelDesk::SaveGuestData(db, ctx, mWorking)
                        : mdlHotelDesk::SaveOpening(db, ctx, mCaller, mWorking, mLines.Seats());
        break;
    case mdlHotelDesk::OpBook:
        result = mdlHotelDesk::SaveBooking(db, ctx, mCaller, mWorking, mLines.Seats());
        break;
    case mdlHotelDesk::OpAddConsume: {
        MtlLines lines = tidyLines();
        result = mdlHotelDesk::SaveConsumption(db, ctx, mWorking, lines);
        break;
    }
    case mdlHotelDesk::OpDeposit:
        result = mdlHotelDesk::SaveDeposit(db, ctx, mCaller, mWorking);
        break;
    case mdlHotelDesk::OpCheckout: {
        // The checkout asks and checks in steps, and each can end it before anything is stored:
        // the question, the amounts, the member card and then its password.
        const QString question = mdlHotelDesk::CheckoutQuestion(mWorking);
        if (!question.isEmpty() && ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return false;
        if (const QString refusal = mdlHotelDesk::CheckCheckout(mWorking, vb::Val(txtGZMoney->text())); !refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return false;
        }
        // The card check answers in two ways: a refusal ends the checkout, while NeedsPassword
        // only adds the password step.
        const mdlHotelDesk::CardCheck card = mdlHotelDesk::IsCanJZ(db, mWorking, mWorking.CustomerCode, mWorking.SKMode);
        if (!card.Refusal.isEmpty()) {
            ui::MsgBox(card.Refusal, ui::vbExclamation);
            return false;
        }
        if (card.NeedsPassword) {
            // The card password is typed into a masked box; closing it without OK refuses quietly.
            dlgInput ask(&mWin);
            ask.Init(2, QStringLiteral("输入正确的密码才能从储值卡扣除！"), QString());
            ask.exec();
            if (ask.mRet != 1)
                return false;
            const QString password = ask.txtEdit->text();
            if (const QString refusal = mdlHotelDesk::CheckCardPassword(db, mWorking.CustomerCode, password);
                !refusal.isEmpty()) {
                ui::MsgBox(refusal, ui::vbExclamation);
                return false;
            }
        }
        mdlHotelDesk::CheckoutInput input;
        // The group is taken from the list, joined seats included, as pairs of seat and bill
        // number.
        for (QTreeWidgetItemIterator it(grdLeft); *it; ++it)
            input.Group.push_back({(*it)->text(0), (*it)->text(1)});
        TakeShownLines();
        input.Lines = mLines.GoodsLines();
        // The state the seat came with, since LoadOrderEx may have changed FlagF in the record.
        input.EditState = mEditState;
        input.HasSKModeField = mWin.CtrlItems() && mWin.CtrlItems()->GetItem(QStringLiteral("SKMode"));
        result = mdlHotelDesk::SaveCheckout(db, ctx, mCaller, mWorking, input);
        break;
    }
    case mdlHotelDesk::OpMerge: {
        if (ui::MsgBox(mdlHotelDesk::MergeQuestion(), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return false;
        // A main seat typed in the header takes the bills; one that no seat has refuses.
        clsHotel main;
        const mdlHotelDesk::DeskResult read = mdlHotelDesk::MergeMain(db, ctx, mCaller, mWorking, main);
        if (!read.Ok) {
            ui::MsgBox(read.Message, ui::vbExclamation);
            return false;
        }
        // From here on the window's record is the main seat, so the save, a print and the board
        // refresh all name the seat that takes the bills.
        mWorking = main;
        result = mdlHotelDesk::SaveMerge(db, ctx, mWorking, mLines.SeatCodes());
        break;
    }
    case mdlHotelDesk::OpSplit: {
        // Nothing is checked for an empty selection here; the list of codes goes to SaveSplit as
        // it is.
        QStringList codes;
        for (QTreeWidgetItem *item : grdLeft->selectedItems())
            codes.append(item->text(0));
        result = mdlHotelDesk::SaveSplit(db, ctx, codes);
        break;
    }
    case mdlHotelDesk::OpChangeRoom: {
        clsHotel target;
        const mdlHotelDesk::ChangeRoomCheck check = mdlHotelDesk::CheckChangeRoom(db, ctx, mCaller, mWorking, target);
        if (!check.Refusal.isEmpty()) {
            ui::MsgBox(check.Refusal, ui::vbExclamation);
            return false;
        }
        if (!check.Question.isEmpty() && ui::MsgBox(check.Question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return false;
        // A no to this question does not stop the change of room, unlike a no to the question
        // before it. It only leaves deleteOld at false.
        bool deleteOld = false;
        if (!check.DeleteQuestion.isEmpty())
            deleteOld = ui::MsgBox(check.DeleteQuestion, ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
        result = mdlHotelDesk::SaveChangeRoom(db, ctx, mCaller, target, deleteOld);
        break;
    }
    case mdlHotelDesk::OpGuestData:
        result = mdlHotelDesk::SaveGuestData(db, ctx, mWorking);
        break;
    case mdlHotelDesk::OpCounterSale: {
        MtlLines lines = tidyLines();
        result = mdlHotelDesk::SaveCounterSale(db, ctx, mCaller, mWorking, lines);
        break;
    }
    case mdlHotelDesk::OpExpense:
        // The fee lines need no reading back from the grid, as each entry was stored when it was
        // typed.
        result = mdlHotelDesk::SaveExpense(db, ctx, mWorking, mLines.FeeLines());
        break;
    default:
        return false;
    }
    if (!result.Ok) {
        // A failure without a message stays silent, but still counts as not saved.
        if (!result.Message.isEmpty())
            ui::MsgBox(result.Message, ui::vbExclamation);
        return false;
    }
    mSaved = true;
    // The save may give another number than the one proposed at loading; the record and the status
    // field take it over, so prints and the refresh use the stored one.
    if (!result.BillCode.isEmpty()) {
        mWorking.BillCode = result.BillCode;
        mWin.Status().txtCode->setText(result.BillCode);
    }
    return true;
}

void OrderFrontDesk::PrintBill(int directToPrint, int printNew)
{
    // Only added consumption has new lines; they print as stored, so the bill is saved first.
    const bool onlyNew = printNew == 1 && MsgID() == mdlHotelDesk::OpAddConsume;
    if (onlyNew) {
        // A refused save prints nothing, since the paper would show lines the bill does not have.
        if (!SaveOrderEx())
            return;
        mWin.mRet = 1;
        refreshBoard();
    }
    mdlHotelDesk::DeskPrintInput in;
    in.MsgID = MsgID();
    // Tells the print whether this window has stored the bill yet. The record and the seat it came
    // from are copied as they stand now.
    in.Saved = mSaved;
    in.PrintNew = onlyNew;
    in.Working = mWorking;
    in.Caller = mCaller;
    for (QTreeWidgetItemIterator it(grdLeft); *it; ++it)
        in.GroupBills.append((*it)->text(1));
    if (mLineKind == 3)
        in.SeatCodes = mLines.SeatCodes();
    in.HeaderTable = mKind.TableName;
    // At checkout the lines come from the view v_HotelXF, otherwise from the kind's line table.
    // The table name also counts in ProcPrintPreview, which marks lines as printed only for
    // Hotel_XFMX.
    in.LineTable = MsgID() == mdlHotelDesk::OpCheckout ? QStringLiteral("v_HotelXF") : mKind.TableProp;
    OrderDeskPrinting::Of(mWin).ProcPrintPreview(in, directToPrint);
}

MtlLines OrderFrontDesk::tidyLines()
{
    // Grid edits first, then the tidying, then the redraw: the user sees the same lines that are
    // handed to the save.
    TakeShownLines();
    // Lines of quantity 0 go only where the layout shows quantities.
    MtlLines lines = mLines.TidyGoodsLines(mWin.grdPage->ColIndex(u"Amount") > 0);
    ShowLines();
    return lines;
}

void OrderFrontDesk::refreshBoard()
{
    // Null when the board is not open; there is then nothing to refresh.
    auto *board = dynamic_cast<frmHotel *>(mdlNav::LoadedSharedWindow(QStringLiteral("frmHotel")));
    if (!board)
        return;
    // A save touches the seats this window names (its own, the one it was opened for, those of its
    // lines and of its bill's group) and the seats holding those bills; the board reads only them.
    QStringList codes{mWorking.Code, mCaller.Code};
    QStringList bills{mWorking.BillCode, mCaller.BillCode};
    codes += mLines.SeatCodes();
    // The list exists only after buildUi, so the pointer is tested before its rows are added.
    if (grdLeft)
        for (QTreeWidgetItemIterator it(grdLeft); *it; ++it) {
            codes.append((*it)->text(0));
            bills.append((*it)->text(1));
        }
    board->RefreshSeats(codes, bills);
}
