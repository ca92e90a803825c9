// The reference toolbar of the bill window and the lines taken from source bills: the partner
// checks before "相关订单" opens, and the goods lines with their unexecuted quantities or the fee
// lines with their open amounts that the picker hands back.

#include "bills/window/order_sources.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_front_desk.h"
#include "bills/window/order_line_commands.h"

#include "bills/editing/bill_editor.h"
#include "bills/engine/order_header_fields.h"
#include "bills/linegrid/line_grid.h"
#include "bills/sources/rel_order_lines.h"
#include "bills/sources/scan_codes.h"
#include "bills/window/dlg_rel_order.h"
#include "bills/window/line_sum_strip.h"
#include "core/error_log.h"
#include "core/transaction_run.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/goods_lookups.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/bill_query_target.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

// Builds the reference and input strip above the bill's lines grid and carries chosen source rows
// into the bill. The constructor creates and wires the widgets, Init restores the remembered
// choices, and InitSources decides from the bill kind and line layout which parts are seen. The
// toolbar button and most of its menu entries lead to ProcRelOrder, which collects the partner
// from the header and opens the picker with this object as receiver. InsertRelOrderInfo takes the
// selected rows and has the bill editor add them as goods, production or fee lines. The panel
// switch and input mode live in fields that showInputPanel turns into visibility.
OrderSources::OrderSources(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    auto *panel = new QWidget(&mWin);
    panel->setObjectName(QStringLiteral("frameRelOper"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    tbrRelOper = new QToolBar(panel);
    tbrRelOper->setObjectName(QStringLiteral("tbrRelOper"));
    tbrRelOper->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A button with a drop-down menu of keyed entries: the button and the entries go to their handlers.
    const auto dropDown = [this, panel](const char *key, const QString &caption,
                                        std::initializer_list<std::pair<const char *, const char16_t *>> entries) {
        // The toolbar must be the action's parent: InitSources and ProcRelOrder look the action up
        // later with findChild on the toolbar, by the object name set here.
        auto *action = new QAction(caption, tbrRelOper);
        action->setObjectName(QString::fromLatin1(key));
        auto *menu = new QMenu(panel);
        for (const auto &[entry, text] : entries)
            menu->addAction(QString::fromUtf16(text))->setData(QString::fromLatin1(entry));
        action->setMenu(menu);
        tbrRelOper->addAction(action);
        // The tool button exists only once the action has been added, so the popup mode comes
        // last. With MenuButtonPopup a click on the text triggers the action itself, and the arrow
        // beside it opens the menu.
        if (auto *button = qobject_cast<QToolButton *>(tbrRelOper->widgetForAction(action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
        const QString k = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this, [this, k] { tbrRelOper_ButtonClick(k); });
        connect(menu, &QMenu::triggered, this, [this](QAction *a) { tbrRelOper_ButtonMenuClick(a->data().toString()); });
        // Both parts go back to the caller, since one drop-down needs its menu named and the other
        // needs its action hidden.
        return std::pair{action, menu};
    };
    dropDown("relorder", QStringLiteral("引用订单  "),
             {{"preorder", u"引用出入库商品"}, {"relcgjh", u"引用采购计划"}, {"relcgsq", u"引用采购申请单"},
              {"relxsdd", u"引用销售订单"}, {"relfksq", u"引用付款申请"}})
        .second->setObjectName(QStringLiteral("mnuRelOrder"));
    // "尺码显示" lays out the size columns of the current line's size group; its menu entries are
    // placeholders that do nothing.
    QAction *sizes = dropDown("sizecols", QStringLiteral("尺码显示"),
                              {{"sizeset", u"尺码组设置"}, {"colorset", u"颜色组设置"}, {"testamount", u"输入数量"}})
                         .first;
    row->addWidget(tbrRelOper);
    chkGCLInPutType = new QCheckBox(QStringLiteral("显示尺码"), panel);
    chkGCLInPutType->setObjectName(QStringLiteral("chkGCLInPutType"));
    row->addWidget(chkGCLInPutType);
    connect(chkGCLInPutType, &QCheckBox::toggled, this, [this](bool on) { mlngShowSizeCols = on ? 1 : 0; });
    // Shown once the kind's line layout is known to have sizes.
    sizes->setVisible(false);
    chkGCLInPutType->setVisible(false);
    // "辅助输入" shows the input panel (mode buttons and the scan or manual strip).
    chkShowFZInPut = new QCheckBox(QStringLiteral("辅助输入"), panel);
    chkShowFZInPut->setObjectName(QStringLiteral("chkShowFZInPut"));
    row->addWidget(chkShowFZInPut);
    connect(chkShowFZInPut, &QCheckBox::toggled, this, [this](bool on) {
        mlngShowFZInPut = on ? 1 : 0;
        showInputPanel();
    });
    chkFZUnit = new QCheckBox(QStringLiteral("多单位"), panel);
    chkFZUnit->setObjectName(QStringLiteral("chkFZUnit"));
    row->addWidget(chkFZUnit);
    connect(chkFZUnit, &QCheckBox::toggled, this, [this](bool on) { chkFZUnit_Click(on); });

    // The input modes: the scan box, or the manual row of goods code, quantity and price.
    const QString modes[] = {QStringLiteral("条码扫描模式"), QStringLiteral("手工模式")};
    for (int i = 0; i < 2; ++i) {
        auto *opt = new QRadioButton(modes[i], panel);
        opt->setObjectName(QStringLiteral("optInputMode%1").arg(i));
        // Set before the signal is connected, so the handler does not run while the strips it
        // switches between are still being built.
        opt->setChecked(i == 0);
        connect(opt, &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching modes toggles two buttons, one off and one on. Only the one going on acts,
            // so the mode is set once per switch.
            if (!on)
                return;
            mlngInputMode = i;
            optInputMode_Click(i);
        });
        row->addWidget(opt);
        frameInput[i] = new QWidget(panel);
        frameInput[i]->setObjectName(QStringLiteral("frameInput%1").arg(i));
    }
    auto *manual = new QHBoxLayout(frameInput[1]);
    manual->setContentsMargins(0, 0, 0, 0);
    InitQuickInput(*manual);
    row->addWidget(frameInput[1]);
    // Hidden to match the scan mode that starts out checked; showInputPanel decides from then on.
    frameInput[1]->setVisible(false);

    // The scan box: Enter turns its text into lines.
    auto *scanRow = new QHBoxLayout(frameInput[0]);
    scanRow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(frameInput[0]);
    // From here panel and row stand for the scan strip, so the widgets that follow land inside it
    // and hide with it. Both are put back before txtScanStatus, which belongs to the outer strip
    // and so stays when the scan box is hidden.
    QWidget *scanPanel = panel;
    panel = frameInput[0];
    row = scanRow;
    row->addWidget(new QLabel(QStringLiteral("条码"), panel));
    txtBarCode = new QLineEdit(panel);
    txtBarCode->setObjectName(QStringLiteral("txtBarCode"));
    txtBarCode->setMinimumWidth(vb::TwipsToPixelsX(2400));
    connect(txtBarCode, &QLineEdit::returnPressed, this, [this] { txtBarCode_KeyPress(); });
    row->addWidget(txtBarCode);
    row->addWidget(new QLabel(QStringLiteral("条码数量分隔符："), panel));
    cmbSep = new QComboBox(panel);
    cmbSep->setObjectName(QStringLiteral("cmbSep"));
    cmbSep->addItems({QStringLiteral("Tab键"), QStringLiteral("逗号")});
    row->addWidget(cmbSep);
    chkBarCodeMode = new QCheckBox(QStringLiteral("带防伪码混合输入"), panel);
    chkBarCodeMode->setObjectName(QStringLiteral("chkBarCodeMode"));
    row->addWidget(chkBarCodeMode);
    connect(chkBarCodeMode, &QCheckBox::toggled, this, [this] { chkBarCodeMode_Click(); });
    panel = scanPanel;
    row = qobject_cast<QHBoxLayout *>(panel->layout());
    txtScanStatus = new QLineEdit(panel);
    txtScanStatus->setObjectName(QStringLiteral("txtScanStatus"));
    txtScanStatus->setReadOnly(true);
    txtScanStatus->setFrame(false);
    // Stretch 1 gives the status text the width the other widgets leave over.
    row->addWidget(txtScanStatus, 1);

    // Placed directly above the lines grid, so grdPage must already be in the window's layout when
    // this object is constructed.
    if (auto *main = qobject_cast<QVBoxLayout *>(mWin.layout()))
        main->insertWidget(main->indexOf(mWin.grdPage), panel);
}

// The remembered choices of the kind; before the bill is shown, so that its codes load with it.
void OrderSources::Init()
{
    // The panel switch, scan option and input mode are stored per bill kind, with the kind number
    // at the end of the name. The separator and the size switch are stored without it and are
    // therefore shared by all kinds.
    const QString kind = QString::number(mWin.KindID());
    const auto setting = [&](const char *word, int dft) {
        return int(vb::Val(mdlReg::GetRegSetting(QStringLiteral("dlgOrder") + QLatin1String(word) + kind, dft).toString()));
    };
    mlngShowFZInPut = setting("ShowTMInput", 0);
    mlngBarCodeMode = setting("BarCodeMode", 0);
    // Every stored value but 1 becomes 0, which keeps the mode a valid index into the two input
    // strips.
    mlngInputMode = setting("InputMode", 0) == 1 ? 1 : 0;
    const int sep = cmbSep->findText(mdlReg::GetRegSetting(QStringLiteral("BarCodeSep"), QStringLiteral("Tab键")).toString());
    // A stored text that is no longer in the list gives -1, and the box then keeps its present
    // choice.
    if (sep >= 0)
        cmbSep->setCurrentIndex(sep);
    const int mode = mlngInputMode;
    if (auto *opt = mWin.findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(mode)))
        opt->setChecked(true);
    // Called outright because checking a button that is already checked sends no signal: with mode
    // 0 the scan button has been on since construction, and the handler would otherwise not run.
    optInputMode_Click(mode);
    chkShowFZInPut->setChecked(mlngShowFZInPut == 1);
    chkBarCodeMode->setChecked(mlngBarCodeMode == 1);
    mlngShowSizeCols = int(vb::Val(mdlReg::GetRegSetting(QStringLiteral("GCLInPutType"), 1).toString()));
    chkGCLInPutType->setChecked(mlngShowSizeCols == 1);
    // The switch as the user left it, in any bill window; setting it here changes nothing.
    chkFZUnit->setChecked(glngUseFZUnit == 1);
    // The boxes above signal only when their state changes, so a stored 0 on an unticked box
    // triggers nothing. This call brings the strip into line in that case too.
    showInputPanel();
}

void OrderSources::chkFZUnit_Click(bool on)
{
    // The switch is global, not per window: it changes the shared variable, the stored setting,
    // the layout table and the cached layouts, and last the grids of this window. The early return
    // for an unchanged value keeps Init, which ticks the box from the same variable, from writing
    // to the database.
    const int value = on ? 1 : 0;
    if (value == glngUseFZUnit)
        return;
    glngUseFZUnit = value;
    mdlReg::SaveRegSetting(QStringLiteral("UseFZUnit"), value);
    // The columns of every line layout follow, so the next window of any kind shows the same.
    if (gDbSys)
        mdlJxc::RunInTransaction(*gDbSys, QStringLiteral("chkFZUnit_Click"), QString(), [value](DbTool &db) {
            // The flag is the reverse of the switch: ticking the box gives value 1 and stores
            // IsHidden 0 for the six auxiliary unit columns, unticking gives 0 and stores 1. There
            // is no filter on the grid type, so the rows of all layouts change.
            if (!db.Execute(QStringLiteral("Update GridDisp Set IsHidden = ? Where Key In (?, ?, ?, ?, ?, ?)"),
                            {value == 1 ? 0 : 1, QStringLiteral("FZUnit"), QStringLiteral("UAmount1"),
                             QStringLiteral("UAmount2"), QStringLiteral("UPrice1"), QStringLiteral("UPrice2"),
                             QStringLiteral("UBAmount")}))
                mdlJxc::ThrowDbFailure(db);
        });
    // Every cached layout is read afresh when next used, so windows of other kinds follow too.
    mdlGridEx::InitGridDispFromDB();
    // The cache had to be reset after the update and before this window's grid is laid out again,
    // or the old hidden flags would be applied once more. A kind without a line layout stops here,
    // with the global part already done.
    const int gridType = mHost.Kind().ChildGridType;
    if (gridType == 0)
        return;
    // The lines keep their rows; the totals row keeps the columns of the lines.
    mdlGridEx::UpdateGridDisp(*mWin.grdPage, gridType, 0);
    // The totals grid copies the hidden state column by column, so a total stays under its own
    // column. The loop ends at the smaller column count of the two grids.
    for (int c = 0; c < mWin.grdPage->Cols() && c < mWin.grdSum->Cols(); ++c)
        mWin.grdSum->SetColHidden(c, mWin.grdPage->ColHidden(c));
}

void OrderSources::SaveSettings()
{
    // Writes back what Init reads, under the same names. The auxiliary unit switch is missing here
    // because chkFZUnit_Click stores it at once.
    const QString kind = QString::number(mWin.KindID());
    const auto save = [&](const char *word, int value) {
        mdlReg::SaveRegSetting(QStringLiteral("dlgOrder") + QLatin1String(word) + kind, value);
    };
    save("ShowTMInput", mlngShowFZInPut);
    save("BarCodeMode", mlngBarCodeMode);
    mdlReg::SaveRegSetting(QStringLiteral("BarCodeSep"), cmbSep->currentText());
    // Taken from the check box and not from mlngShowSizeCols, because ShowSizeCols sets that field
    // to 0 without touching the box.
    mdlReg::SaveRegSetting(QStringLiteral("GCLInPutType"), chkGCLInPutType->isChecked() ? 1 : 0);
    for (int i = 0; i < 2; ++i)
        if (auto *opt = mWin.findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(i)); opt && opt->isChecked())
            save("InputMode", i);
}

void OrderSources::showInputPanel()
{
    // The single place that turns the panel switch and input mode into visibility. The radio
    // buttons show with the panel, and of the two strips only the one of the current mode: with
    // the panel on and mode 1, the manual row shows and the scan strip hides.
    const bool panel = mlngShowFZInPut == 1;
    for (int i = 0; i < 2; ++i) {
        if (auto *opt = mWin.findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(i)))
            opt->setVisible(panel);
        frameInput[i]->setVisible(panel && i == mlngInputMode);
    }
    mWin.Codes().Show();
}

void OrderSources::chkBarCodeMode_Click()
{
    // Also runs from Init when the stored value changes the box. The panel is shown anew so that
    // the window's code display is refreshed with the new setting.
    mlngBarCodeMode = chkBarCodeMode->isChecked() ? 1 : 0;
    showInputPanel();
}

void OrderSources::InitSources()
{
    QAction *rel = tbrRelOper->findChild<QAction *>(QStringLiteral("relorder"));
    if (!rel)
        return;
    QString caption = rel->text();
    // The caption goes in with the button's present text and may come back changed.
    // IsExistRelOrder is asked only when no caption was reported, and either answer is enough to
    // show the button.
    const bool shown = mdlJxc::GetRelOrderCaption(mHost.Kind().OrderType, caption) || IsExistRelOrder();
    // More than a label: ProcRelOrder later derives the source kind from this text.
    rel->setText(caption);
    rel->setVisible(shown);
    const bool goodsLines = mHost.State().propType == 1 && mHost.Kind().ChildGridType != 0;
    // The whole strip goes only when it has neither a source button nor goods lines to serve. A
    // kind with source bills but no goods lines keeps it, with both input strips disabled below.
    tbrRelOper->parentWidget()->setVisible(shown || goodsLines);
    for (QWidget *w : frameInput)
        w->setEnabled(goodsLines);
    // Sizes are offered where the line layout has a size column.
    const bool sizes = goodsLines && mWin.grdPage->ColIndex(u"SizeEx") >= 0;
    if (QAction *sizeCols = tbrRelOper->findChild<QAction *>(QStringLiteral("sizecols")))
        sizeCols->setVisible(sizes);
    chkGCLInPutType->setVisible(sizes);
    // Auxiliary units belong to goods lines; the front desk has none.
    chkFZUnit->setVisible(goodsLines && !OrderFrontDesk::Of(mWin));
}

bool OrderSources::IsExistRelOrder() const
{
    return BillSources::IsExistRelOrder(mHost.Kind().OrderType);
}

void OrderSources::tbrRelOper_ButtonClick(const QString &key)
{
    try {
        if (key.toLower() == QLatin1String("relorder")) {
            // 0 means that no source kind was picked, as opposed to a menu entry, which brings its
            // own. It needs a variable because ProcRelOrder writes the kind it settles on back
            // into it.
            int kind = 0;
            ProcRelOrder(kind);
        } else if (key.toLower() == QLatin1String("addlike")) {
            mWin.LineCommands().ProcXFTD();
        } else if (key.toLower() == QLatin1String("sizecols")) {
            ShowSizeCols();
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("tbrRelOper_ButtonClick"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderSources::ShowSizeCols()
{
    // The field is cleared even when the current row holds no goods and the method leaves early.
    mlngShowSizeCols = 0;
    FlexGrid &lines = *mWin.grdPage;
    const int row = lines.Row();
    if (row < lines.FixedRows() || row >= lines.Rows())
        return;
    const std::shared_ptr<clsMtl> line = lines.RowObject<clsMtl>(row);
    if (!line)
        return;
    // Lines and totals are given the same size group so that their columns stay matched; the last
    // argument tells the totals grid from the lines grid.
    mdlGridEx::GridUpdateSizeColList(line->SizeGroupID, lines, false);
    mdlGridEx::GridUpdateSizeColList(line->SizeGroupID, *mWin.grdSum, true);
}

void OrderSources::tbrRelOper_ButtonMenuClick(const QString &key)
{
    try {
        const QString k = key.toLower();
        // This entry bypasses the partner checks and the picker, and opens the bill query window
        // instead.
        if (k == QLatin1String("preorder")) {
            openLinePicker();
            return;
        }
        // -1 stands for an entry without a source kind, such as those of the size menu, which then
        // do nothing. 0 would not serve, as ProcRelOrder takes it for a click on the button
        // itself.
        int kind = -1;
        if (k == QLatin1String("relcgjh"))
            kind = 4;
        else if (k == QLatin1String("relcgsq"))
            kind = 9;
        else if (k == QLatin1String("relxsdd"))
            kind = 2;
        else if (k == QLatin1String("relfksq"))
            kind = 101;
        if (kind >= 0)
            ProcRelOrder(kind);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("tbrRelOper_ButtonMenuClick"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderSources::openLinePicker()
{
    // The bill query window over the goods lines of earlier bills; the lines chosen there come
    // back through InsertMtl. There is one query window: an open one ends its use first.
    frmMain *main = frmMain::instance();
    if (main)
        main->UnloadDlg(QStringLiteral("dlgFindOrder"));
    QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgFindOrder"), main);
    if (auto *t = mdlNav::As<BillQueryTarget>(w)) {
        // The query window learns which bill window and kind it works for before it is shown.
        t->InitEx(&mWin, mHost.Kind().OrderType);
        mdlNav::ShowWindow(w, false);
    }
}

void OrderSources::ProcRelOrder(int &lngRelOrderType)
{
    // Checked again here because InitSources also shows the button on the strength of a caption
    // alone.
    if (!IsExistRelOrder()) {
        ui::MsgBox(QStringLiteral("该类型单据无相关单据信息"), ui::vbExclamation);
        return;
    }
    // Whatever stays empty here reaches the picker as empty text. The loop below fills these from
    // the header fields, and the first required field found empty ends the method with a message
    // and the focus on that field.
    QString vender, customer;
    const auto refuse = [](ControlItem *item, const QString &text) {
        ui::MsgBox(text, ui::vbExclamation);
        item->SetFocus();
    };
    if (mWin.CtrlItems()) {
        for (ControlItem *item : mWin.CtrlItems()->Items()) {
            if (item->ControlType == CtrlType::Label || item->ControlType == CtrlType::Button)
                continue;
            const QString name = item->FieldName.toLower();
            const QString text = item->Text();
            // The supplier counts only for a click on the button itself. Kinds 1 and 5 pass over
            // it and hand none on, kind 71 hands on whatever is there, and other kinds refuse an
            // empty one. A menu entry such as "引用采购计划" brings kind 4, so the supplier is neither
            // required nor passed on.
            if (name == QLatin1String("vender") && lngRelOrderType == 0) {
                if (mHost.Kind().OrderType == 1 || mHost.Kind().OrderType == 5)
                    continue;
                if (mHost.Kind().OrderType != 71 && text.isEmpty()) {
                    refuse(item, QStringLiteral("请选择供应商！"));
                    return;
                }
                vender = text;
            } else if (name == QLatin1String("customer") && lngRelOrderType != 2) {
                if (text.isEmpty()) {
                    refuse(item, QStringLiteral("请选择客户！"));
                    return;
                }
                customer = text;
            } else if (name == QLatin1String("sccj")) {
                if ((mHost.Kind().OrderType == 4703 || mHost.Kind().OrderType == 4704) && text.isEmpty()) {
                    refuse(item, QStringLiteral("请选择生产车间！"));
                    return;
                }
                // For these two kinds the workshop travels in the customer argument of the picker.
                if (mHost.Kind().OrderType == 4703 || mHost.Kind().OrderType == 4704)
                    customer = text;
                // A header with this field turns the source kind into 4701, whatever was asked for
                // and whatever the bill kind. Only the caption lookup after the loop can still
                // replace it.
                lngRelOrderType = 4701;
            }
        }
    }
    // The caption has the last word: the kind found so far goes in and the result replaces it,
    // also in the caller's variable.
    if (QAction *rel = tbrRelOper->findChild<QAction *>(QStringLiteral("relorder")))
        lngRelOrderType = BillSources::RelKindByCaption(rel->text(), lngRelOrderType);
    dlgRelOrder picker(&mWin);
    // The picker gets this object so that it can hand chosen rows back while exec holds the bill
    // window.
    picker.Init(vender, customer, mHost.Kind().OrderType, mHost.Kind().RelGridType, this);
    picker.SetRelOrderType(lngRelOrderType);
    picker.exec();
}

// ---- lines taken from source bills ----

bool OrderSources::InsertRelOrderInfo(FlexGrid &grdSrc)
{
    try {
        // The window's own kind picks the route: below 60 goods lines, 4702 to 4704 production
        // lines, otherwise fee lines. The type in the source row matters to the route only in that
        // last group. A missing column reads as empty text or 0.
        const int codeCol = grdSrc.ColIndex(u"Code"), typeCol = grdSrc.ColIndex(u"OrderType");
        for (int i = 0; i < grdSrc.SelectedRows(); ++i) {
            const int row = grdSrc.SelectedRow(i);
            // Header rows can be part of the selection and are no source bills.
            if (row < grdSrc.FixedRows())
                continue;
            const QString code = codeCol >= 0 ? grdSrc.TextMatrix(row, codeCol) : QString();
            const int type = typeCol >= 0 ? int(vb::Val(grdSrc.TextMatrix(row, typeCol))) : 0;
            // A refused bill does not stop the next one.
            if (mHost.Kind().OrderType < 60) {
                InsertMtlByRelOrder(code, type);
            } else if (mHost.Kind().OrderType >= 4702 && mHost.Kind().OrderType <= 4704) {
                insertProductionLine(grdSrc, row);
            } else if (type == 101) {
                // A requisition is only a list of other bills, so each of its lines names the bill
                // and type whose fees are taken. A null record set means nothing to take, and the
                // loop is skipped.
                auto rs = BillSources::OpenRequisitionLines(code);
                for (; rs && !rs->IsEOF(); rs->MoveNext())
                    InsertFeeBySQD(rs->Text(QStringLiteral("RelBillCode")), int(rs->Number(QStringLiteral("RelOrderType"))));
            } else {
                InsertFeeByRelOrder(code, type);
            }
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertRelOrderInfo"), {}, 0, QString::fromUtf8(e.what()));
        // Reached only by an exception that the called methods did not catch themselves, for
        // instance from insertProductionLine; rows taken before it stay in the bill. Refused bills
        // do not count, so true does not mean that every row was taken.
        return false;
    }
    return true;
}

bool OrderSources::InsertMtlByRelOrder(const QString &sCode, int lngOrderType, const QString &sCLCode, qint64 lngID)
{
    try {
        // The editor changes the bill and showEdited presents the outcome, whose result is
        // returned. The goods code and line id are handed straight to the editor;
        // InsertRelOrderInfo leaves both out.
        return mWin.LineCommands().showEdited(mWin.Editor().TakeSourceLines(sCode, lngOrderType, sCLCode, lngID));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByRelOrder"), {}, 0, QString::fromUtf8(e.what()));
        return false;
    }
}

bool OrderSources::insertProductionLine(FlexGrid &grdSrc, int row)
{
    // Production bills take goods lines: the source row's goods at its remaining quantity.
    const auto cell = [&](const char16_t *key) {
        // Columns are found by key, so their order in the source grid is free, and an absent one
        // reads as empty text.
        const int c = grdSrc.ColIndex(QStringView(key));
        return c >= 0 ? grdSrc.TextMatrix(row, c) : QString();
    };
    // The source bill's code and type go along with the goods and quantity, so the editor knows
    // which bill the line comes from.
    const BillEditResult taken = mWin.Editor().TakeProductionLine(cell(u"CLCode"), vb::Val(cell(u"BCAmount")),
                                                                  cell(u"Code"), int(vb::Val(cell(u"OrderType"))));
    return mWin.LineCommands().showEdited(taken);
}

bool OrderSources::insertFeeRows(const QString &sCode, int lngOrderType, bool requisition)
{
    try {
        // Shared by both fee routes, which differ only in the requisition flag.
        const BillEditResult taken = mWin.Editor().TakeSourceFeeLines(sCode, lngOrderType, requisition);
        // A refusal is told to the user and leaves the grid and the changed mark as they were.
        if (!taken.Done) {
            mHost.Tell(taken);
            return false;
        }
        // Settlement lines have no goods totals: only their sum row follows.
        mHost.ShowLines();
        // The sum row is computed from the grid, so it follows once the new lines are shown.
        mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
        mHost.State().changed = true;
        return true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("insertFeeRows"), {}, 0, QString::fromUtf8(e.what()));
        return false;
    }
}

bool OrderSources::InsertFeeByRelOrder(const QString &sCode, int lngOrderType)
{
    // The source row names the bill itself, so the requisition flag is off.
    return insertFeeRows(sCode, lngOrderType, false);
}

bool OrderSources::InsertFeeBySQD(const QString &sCode, int lngOrderType)
{
    // The bill was reached through a requisition line, and the flag tells the editor so.
    return insertFeeRows(sCode, lngOrderType, true);
}
