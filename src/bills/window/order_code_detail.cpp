// The per-unit codes of a bill's goods lines: the detail grid beside the lines, scanning
// anti-counterfeit and carton codes in mixed mode, the code rows stored with the bill, and the
// input choices the window remembers per bill kind (input panel, mixed mode, input mode,
// separator).

#include "bills/window/order_code_detail.h"
#include "window_kit/form_helpers.h"
#include "bills/window/order_approval.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_goods_taking.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_sources.h"

#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_kind.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/code_columns.h"
#include "bills/sources/scan_codes.h"
#include "bills/window/code_detail.h"
#include "bills/window/line_sum_strip.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "goods/goods_lookups.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_row_helpers.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QHash>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The receipt that carries a code says which goods it is: a code of a receipt of the window's
// own bill does not count as received before.
bool receivedBefore(const QString &code, const QString &billCode)
{
    QString barCode;
    std::shared_ptr<clsMtl> line;
    return !mdlMtl::GetMtlCodeByAntiCode(code, barCode, line, billCode).isEmpty();
}

} // namespace

OrderCodeDetail::OrderCodeDetail(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    auto *main = qobject_cast<QVBoxLayout *>(mWin.layout());
    if (!main)
        return;
    FlexGrid *grdPage = mWin.grdPage;
    FlexGrid *grdSum = mWin.grdSum;
    // The lines with their totals on the left, the codes with theirs on the right.
    const int at = main->indexOf(grdPage);
    main->removeWidget(grdPage);
    main->removeWidget(grdSum);
    mSplit = new QSplitter(Qt::Horizontal, &mWin);
    mSplit->setObjectName(QStringLiteral("elcGrid"));
    auto *lines = new QWidget(mSplit);
    auto *linesBox = new QVBoxLayout(lines);
    linesBox->setContentsMargins(0, 0, 0, 0);
    linesBox->setSpacing(2);
    grdPage->setParent(lines);
    grdSum->setParent(lines);
    linesBox->addWidget(grdPage, 1);
    linesBox->addWidget(grdSum);
    mFrame = new QWidget(mSplit);
    mFrame->setObjectName(QStringLiteral("frameDetail"));
    auto *detailBox = new QVBoxLayout(mFrame);
    detailBox->setContentsMargins(0, 0, 0, 0);
    detailBox->setSpacing(2);
    grdDetail = new FlexGrid(mFrame);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    grdDetailSum = new FlexGrid(mFrame);
    grdDetailSum->setObjectName(QStringLiteral("grdDetailSum"));
    // A total row keeps room for its scroll bar, which scrolls its grid sideways, when the
    // lines share the width with the codes.
    grdSum->setMaximumHeight(grdSum->maximumHeight() + mWin.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    grdDetailSum->setMaximumHeight(grdSum->maximumHeight());
    grdDetailSum->SetEditable(flex::EditNone);
    detailBox->addWidget(grdDetail, 1);
    detailBox->addWidget(grdDetailSum);
    mSplit->addWidget(lines);
    mSplit->addWidget(mFrame);
    mSplit->setStretchFactor(0, 3);
    mSplit->setStretchFactor(1, 1);
    mFrame->setVisible(false);
    main->insertWidget(at < 0 ? main->count() : at, mSplit, 1);

    connect(grdDetail, &FlexGrid::ValidateEdit, this,
            [this](int row, int col, bool &cancel) { grdDetail_ValidateEdit(row, col, cancel); });
    connect(grdDetail, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { grdDetail_MouseDown(button); });
    connect(grdDetail, &FlexGrid::AfterUserResize, this, [this](int, int col) {
        if (col > 0 && col < grdDetailSum->Cols())
            grdDetailSum->SetColWidth(col, grdDetail->ColWidth(col));
    });
    connect(grdDetailSum, &FlexGrid::AfterScroll, this,
            [this](int, int, int, int newLeftCol) { grdDetail->SetLeftCol(newLeftCol); });
}

void OrderCodeDetail::grdDetail_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    const QList<mdlLineEdit::PopupItem> items = DetailPopupItems();
    QMenu menu(&mWin);
    menu.setObjectName(QStringLiteral("Popup"));
    for (const mdlLineEdit::PopupItem &item : items)
        menu.addAction(item.caption)->setData(item.id);
    if (QAction *chosen = menu.exec(QCursor::pos()))
        DetailCmdExecute(chosen->data().toInt());
}

// The detail grid laid out for the kind (90 the codes, 92 the approval steps).
void OrderCodeDetail::Init(int gridType)
{
    mlngGridTypeD = gridType;
    if (mlngGridTypeD > 0) {
        mdlGridEx::InitGridByType(*grdDetail, mlngGridTypeD, true, 0);
        mdlGridEx::InitGridByType(*grdDetailSum, mlngGridTypeD, false, 0);
        grdDetailSum->SetEditable(flex::EditNone);
        // The rows of the codes' layout are the bill's code rows; approval steps are read-only text.
        if (mlngGridTypeD == 90)
            mdlLineEdit::BindCodeRows(grdDetail->Model());
        else if (grdDetail->Model().BoundRecords())
            grdDetail->Model().BindRecords(nullptr, false);
    }
}

namespace {

QString detailPaneKey(int kindID)
{
    return QStringLiteral("dlgOrderelcGrid") + QString::number(kindID);
}

} // namespace

void OrderCodeDetail::SaveSettings()
{
    if (mlngGridTypeD > 0)
        mdlGridEx::SaveGridColWidth(*grdDetail, mlngGridTypeD);
    // The width the user gave the pane, for the next window of the kind that shows it.
    if (mSplit && mFrame && mFrame->isVisibleTo(&mWin))
        mdlControl::RegSaveElasticPos(detailPaneKey(mWin.KindID()), mSplit, 5, mSplit->indexOf(mFrame), 1);
}

void OrderCodeDetail::Show()
{
    if (!mFrame || !mSplit)
        return;
    const bool codes = mlngGridTypeD == 90 && mWin.Sources().CodesScanned();
    mFrame->setVisible(codes || mlngGridTypeD == 92);
    // A pane shown for the first time takes the width it was left with, else two fifths.
    const int at = mSplit->indexOf(mFrame);
    if (mFrame->isVisibleTo(&mWin) && mSplit->sizes().value(at) == 0) {
        const int width = std::max(mSplit->width(), vb::TwipsToPixelsX(12000));
        QList<int> sizes = mSplit->sizes();
        sizes[at] = width * 2 / 5;
        sizes[at - 1] = std::max(0, sizes[at - 1] - sizes[at]);
        if (at == 1)
            sizes[0] = width * 3 / 5;
        mSplit->setSizes(sizes);
        RestoreWidth();
    }
}

void OrderCodeDetail::RestoreWidth()
{
    if (!mSplit || !mFrame || !mFrame->isVisibleTo(&mWin))
        return;
    int state = 1;
    mdlControl::RegLoadSaveElasticPos(detailPaneKey(mWin.KindID()), mSplit, 5, mSplit->indexOf(mFrame), state);
}

void OrderCodeDetail::Load(const clsOrder &order)
{
    if (!grdDetail || mlngGridTypeD <= 0)
        return;
    grdDetail->SetRows(grdDetail->FixedRows());
    // Codes are edited while the lines are.
    grdDetail->SetEditable(mlngGridTypeD == 90 ? mWin.grdPage->Editable() : flex::EditNone);
    if (order.ID != 0 && mlngGridTypeD == 92) {
        mdlJxc::AuthSteps steps;
        if (mdlJxc::LoadOrderAuth(mHost.Kind().GridType, order, steps))
            mdlLineEdit::FillAuthSteps(grdDetail->Model(), steps, order.Code);
    } else if (order.ID != 0 && mWin.Sources().CodesScanned() && mHost.State().propType == 1) {
        mdlJxc::AntiCodeRows codes;
        if (mdlJxc::LoadDetail(order, codes))
            mdlLineEdit::FillCodeRows(grdDetail->Model(), codes, order.Code);
    }
    mdlLineEdit::ShowSumRow(*grdDetail, *grdDetailSum);
}

void OrderCodeDetail::codeRowsToSave(mdlJxc::AntiCodeRows &rows, bool &store)
{
    // Codes are stored only while they are shown and scanned; otherwise the stored ones stay.
    store = grdDetail && mlngGridTypeD == 90 && mWin.Sources().CodesScanned() && mHost.State().propType == 1;
    if (store)
        rows = mdlLineEdit::CodeRowsOfGrid(grdDetail->Model());
}

QStringList OrderCodeDetail::listedCodes() const
{
    QStringList out;
    for (const mdlJxc::AntiCodeRow &row : mdlLineEdit::CodeRowsOfGrid(grdDetail->Model()))
        out << row.AntiCode;
    return out;
}

void OrderCodeDetail::recordCode(const QString &code, int units)
{
    const int row = grdDetail->Rows();
    grdDetail->SetRows(row + 1);
    const auto set = [&](const char16_t *key, const QString &text) {
        const int col = grdDetail->ColIndex(key);
        if (col >= 0)
            grdDetail->SetTextMatrix(row, col, text);
    };
    set(u"BillCode", mWin.Status().txtCode->text());
    set(u"CLCode", mcCurMtl ? mcCurMtl->Code : QString());
    set(u"AntiCode", code);
    set(u"BarCode", mcCurMtl ? mcCurMtl->BarCode : QString());
    set(u"Amount", QString::number(units));
    mdlLineEdit::ShowSumRow(*grdDetail, *grdDetailSum);
    mHost.State().changed = true;
}

bool OrderCodeDetail::bookOnCurrentLine(const QString &code, int units)
{
    const int row = mWin.grdPage->Row();
    std::shared_ptr<clsMtl> current;
    if (row >= mWin.grdPage->FixedRows() && row < mWin.grdPage->Rows())
        current = mWin.grdPage->RowObject<clsMtl>(row);
    mcCurMtl = current ? current : std::make_shared<clsMtl>();
    if (mcCurMtl->BarCode.isEmpty()) {
        mWin.Sources().scanReport(QStringLiteral("当前行没有商品条码，请先扫描商品条码：") + code);
        return false;
    }
    if (listedCodes().contains(code)) {
        mWin.Sources().scanReport(QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！"));
        return false;
    }
    if (receivedBefore(code, mWin.Order() ? mWin.Order()->Code : mWin.Status().txtCode->text())) {
        mWin.Sources().scanReport(QStringLiteral("条码[") + code + QStringLiteral("]已经入库，不能重复入库！"));
        return false;
    }
    recordCode(code, units);
    // The first line of the goods counts the code's units.
    int counted = -1;
    if (OrderGoodsTaking(mWin, mHost).Show(mWin.Editor().CountGoodsUp(mcCurMtl->Code, units, &counted), counted))
        mcCurMtl = mWin.Editor().Document().Line(counted);
    return true;
}

void OrderCodeDetail::chooseLineByBarCode(const QString &code)
{
    // The line of the barcode, or a new one of its goods: the codes scanned next are booked on it.
    const OrderGoodsTaking taking(mWin, mHost);
    if (!taking.Ready())
        return;
    int row = -1;
    const BillEditResult taken = mWin.Editor().TakeBarCodeGoods(code, taking.NewLinePlace(true), &row);
    if (!taking.Show(taken, row)) {
        mWin.Sources().scanReport(taken.Notice.Text);
        return;
    }
    mcCurMtl = mWin.Editor().Document().Line(row);
}

int OrderCodeDetail::InsertMtlByAntiCode(const QString &code)
{
    try {
        if (!mWin.LinesEditable() || !grdDetail)
            return 0;
        if (mHost.Kind().InOutType == 1) {
            if (code.size() >= 8 && code.size() <= 11)
                bookOnCurrentLine(code, BillSources::AntiCodeUnits(code));
            else if (code.size() == 13)
                chooseLineByBarCode(code);
            else
                mWin.Sources().scanReport(QStringLiteral("无法识别的条码：") + code);
            return 0;
        }
        if (code.size() < 8 || code.size() > 11) {
            mWin.Sources().scanReport(QStringLiteral("无法识别的防伪码：") + code);
            return 0;
        }
        if (listedCodes().contains(code)) {
            mWin.Sources().scanReport(QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！"));
            return 0;
        }
        // The line of the barcode the code was received under counts its units, or a new line
        // of its goods takes them.
        const OrderGoodsTaking taking(mWin, mHost);
        if (!taking.Ready())
            return 0;
        const int units = BillSources::AntiCodeUnits(code);
        int row = -1;
        const BillEditResult taken = mWin.Editor().TakeAntiCodeGoods(code, units, taking.NewLinePlace(true), &row);
        if (!taking.Show(taken, row)) {
            mWin.Sources().scanReport(taken.Notice.Text);
            return 0;
        }
        mcCurMtl = mWin.Editor().Document().Line(row);
        recordCode(code, units);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByAntiCode"), code, 0, QString::fromUtf8(e.what()));
    }
    return 0;
}

int OrderCodeDetail::InsertMtlByBarCodeEx(const QString &code)
{
    try {
        if (!mWin.LinesEditable() || !grdDetail)
            return 0;
        const bool carton = code.size() == 8 || code.size() == 10 || code.size() == 12;
        if (mHost.Kind().InOutType == 1) {
            if (carton)
                bookOnCurrentLine(code, BillSources::CartonCodeUnits(code, true));
            else
                chooseLineByBarCode(code);
            return 0;
        }
        if (!carton) {
            mWin.Sources().scanReport(QStringLiteral("无法识别的箱码：") + code);
            return 0;
        }
        if (mWin.grdPage->Row() < mWin.grdPage->FixedRows() && mWin.grdPage->Rows() > mWin.grdPage->FixedRows())
            mWin.grdPage->SetRow(mWin.grdPage->Rows() - 1);
        const int row = mWin.grdPage->Row();
        mcCurMtl = row >= mWin.grdPage->FixedRows() && row < mWin.grdPage->Rows() ? mWin.grdPage->RowObject<clsMtl>(row) : nullptr;
        if (!mcCurMtl || mcCurMtl->Code.isEmpty()) {
            // A code on no goods would count on no line.
            mcCurMtl.reset();
            mWin.Sources().scanReport(QStringLiteral("请先选择商品行，再扫描箱码：") + code);
            return 0;
        }
        if (BillSources::CartonCodeTaken(listedCodes(), code)) {
            mWin.Sources().scanReport(QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！"));
            return 0;
        }
        recordCode(code, BillSources::CartonCodeUnits(code, false));
        UpdateMtlAmountByDetail(mcCurMtl->Code);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("InsertMtlByBarCodeEx"), code, 0, QString::fromUtf8(e.what()));
    }
    return 0;
}

void OrderCodeDetail::UpdateMtlAmountByDetail(const QString &code)
{
    countLines({code});
}

bool OrderCodeDetail::countLines(const QStringList &goods)
{
    // The editor counts the lines from the code rows; the grid shows its lines again, on the row
    // the user was on.
    FlexGrid &lines = *mWin.grdPage;
    const int current = lines.Row();
    int row = -1;
    const BillEditResult counted =
        mWin.Editor().CountLinesByCodes(mdlLineEdit::CodeRowsOfGrid(grdDetail->Model()), goods, &row);
    if (!counted.Done) {
        mHost.Tell(counted);
        return false;
    }
    if (row >= 0) {
        mHost.ShowLines();
        if (current >= lines.FixedRows() && current < lines.Rows())
            lines.SetRow(current);
    }
    mHost.State().changed = true;
    return true;
}

void OrderCodeDetail::grdDetail_ValidateEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(cancel);
    if (row < grdDetail->FixedRows())
        return;
    if (grdDetail->ColKey(col) == QLatin1String("Amount")) {
        // The row's code takes the entry as a number, and the cell keeps the number its line was
        // counted with, so the save stores it.
        const QString number = vb::NumText(vb::Val(grdDetail->EditText()));
        grdDetail->SetTextMatrix(row, col, number);
        grdDetail->SetEditText(number);
        if (const auto code = AntiCodeColumns::RowOf(grdDetail->RowData(row)))
            UpdateMtlAmountByDetail(code->CLCode);
    }
    mdlLineEdit::ShowSumRow(*grdDetail, *grdDetailSum);
    mWin.CalcOrderMtlPrice();
    mHost.State().changed = true;
}

QList<mdlLineEdit::PopupItem> OrderCodeDetail::DetailPopupItems() const
{
    return mdlLineEdit::PopupMenuItems(mdlLineEdit::DetailMenuKind(mlngGridTypeD), mHost.State().propType, mHost.Kind().OrderType,
                                       glngSoftFlag);
}

bool OrderCodeDetail::DetailCmdExecute(int id)
{
    if (id == 1125) {
        OrderApproval::Of(mWin)->ProcAuth(3);
        return true;
    }
    if (id == 1126) {
        // The lines of the goods whose codes went count what is left of their codes.
        const auto goodsCounts = [&] {
            QHash<QString, int> counts;
            for (const mdlJxc::AntiCodeRow &row : mdlLineEdit::CodeRowsOfGrid(grdDetail->Model()))
                ++counts[row.CLCode];
            return counts;
        };
        const QHash<QString, int> before = goodsCounts();
        if (mdlSystem::GridDeleteRows(*grdDetail, QString())) {
            const QHash<QString, int> after = goodsCounts();
            QStringList recount;
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (after.value(it.key()) != it.value())
                    recount << it.key();
            countLines(recount);
            mdlLineEdit::ShowSumRow(*grdDetail, *grdDetailSum);
            mWin.CalcOrderMtlPrice();
        }
        return true;
    }
    if (id == 1127) {
        dlgGridSet dialog(&mWin);
        dialog.Init(grdDetail, mlngGridTypeD, 0, grdDetailSum);
        dialog.exec();
        return true;
    }
    return false;
}
