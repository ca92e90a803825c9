// The per-unit codes of a bill's goods lines: the detail grid beside the lines, scanning
// anti-counterfeit and carton codes in mixed mode, the code rows stored with the bill, and the
// input choices the window remembers per bill kind (input panel, mixed mode, input mode,
// separator).

#include "bills/window/dlg_order.h"

#include "bills/editing/bill_kind.h"
#include "bills/linegrid/line_grid.h"
#include "bills/sources/scan_codes.h"
#include "bills/window/code_detail.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "goods/goods_lookups.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_sum_rows.h"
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

void dlgOrder::buildCodeDetailUi()
{
    auto *main = qobject_cast<QVBoxLayout *>(layout());
    if (!main)
        return;
    // The lines with their totals on the left, the codes with theirs on the right.
    const int at = main->indexOf(grdPage);
    main->removeWidget(grdPage);
    main->removeWidget(grdSum);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("elcGrid"));
    auto *lines = new QWidget(split);
    auto *linesBox = new QVBoxLayout(lines);
    linesBox->setContentsMargins(0, 0, 0, 0);
    linesBox->setSpacing(2);
    grdPage->setParent(lines);
    grdSum->setParent(lines);
    linesBox->addWidget(grdPage, 1);
    linesBox->addWidget(grdSum);
    auto *frameDetail = new QWidget(split);
    frameDetail->setObjectName(QStringLiteral("frameDetail"));
    auto *detailBox = new QVBoxLayout(frameDetail);
    detailBox->setContentsMargins(0, 0, 0, 0);
    detailBox->setSpacing(2);
    grdDetail = new FlexGrid(frameDetail);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    grdDetailSum = new FlexGrid(frameDetail);
    grdDetailSum->setObjectName(QStringLiteral("grdDetailSum"));
    // A total row keeps room for its scroll bar, which scrolls its grid sideways, when the
    // lines share the width with the codes.
    grdSum->setMaximumHeight(grdSum->maximumHeight() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    grdDetailSum->setMaximumHeight(grdSum->maximumHeight());
    grdDetailSum->SetEditable(flex::EditNone);
    detailBox->addWidget(grdDetail, 1);
    detailBox->addWidget(grdDetailSum);
    split->addWidget(lines);
    split->addWidget(frameDetail);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    frameDetail->setVisible(false);
    main->insertWidget(at < 0 ? main->count() : at, split, 1);

    connect(grdDetail, &FlexGrid::ValidateEdit, this,
            [this](int row, int col, bool &cancel) { grdDetail_ValidateEdit(row, col, cancel); });
    connect(grdDetail, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button != Qt::RightButton)
            return;
        const QList<mdlLineEdit::PopupItem> items = DetailPopupItems();
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Popup"));
        for (const mdlLineEdit::PopupItem &item : items)
            menu.addAction(item.caption)->setData(item.id);
        if (QAction *chosen = menu.exec(QCursor::pos()))
            DetailCmdExecute(chosen->data().toInt());
    });
    connect(grdDetail, &FlexGrid::AfterUserResize, this, [this](int, int col) {
        if (col > 0 && col < grdDetailSum->Cols())
            grdDetailSum->SetColWidth(col, grdDetail->ColWidth(col));
    });
    connect(grdDetailSum, &FlexGrid::AfterScroll, this,
            [this](int, int, int, int newLeftCol) { grdDetail->SetLeftCol(newLeftCol); });

    // "辅助输入" shows the input panel (mode buttons and the scan or manual strip).
    if (auto *panel = findChild<QWidget *>(QStringLiteral("frameRelOper"))) {
        chkShowFZInPut = new QCheckBox(QStringLiteral("辅助输入"), panel);
        chkShowFZInPut->setObjectName(QStringLiteral("chkShowFZInPut"));
        if (auto *row = qobject_cast<QHBoxLayout *>(panel->layout()))
            row->insertWidget(row->indexOf(tbrRelOper) + 1, chkShowFZInPut);
        connect(chkShowFZInPut, &QCheckBox::toggled, this, [this](bool on) {
            mlngShowFZInPut = on ? 1 : 0;
            ShowCodeDetail();
        });
    }
    connect(chkBarCodeMode, &QCheckBox::toggled, this, [this](bool on) {
        mlngBarCodeMode = on ? 1 : 0;
        ShowCodeDetail();
    });
    for (int i = 0; i < 2; ++i) {
        if (auto *opt = findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(i)))
            connect(opt, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    mlngInputMode = i;
            });
    }
}

// The remembered choices, then the detail grid laid out for the kind; before the bill is shown,
// so that its codes load with it.
void dlgOrder::InitCodeDetailUi()
{
    const QString kind = QString::number(mlngKindID);
    const auto setting = [&](const char *word, int dft) {
        return int(vb::Val(mdlReg::GetRegSetting(QStringLiteral("dlgOrder") + QLatin1String(word) + kind, dft).toString()));
    };
    mlngShowFZInPut = setting("ShowTMInput", 0);
    mlngBarCodeMode = setting("BarCodeMode", 0);
    mlngInputMode = setting("InputMode", 0) == 1 ? 1 : 0;
    const int sep = cmbSep->findText(mdlReg::GetRegSetting(QStringLiteral("BarCodeSep"), QStringLiteral("Tab键")).toString());
    if (sep >= 0)
        cmbSep->setCurrentIndex(sep);
    if (mlngGridTypeD > 0) {
        mdlGridEx::InitGridByType(*grdDetail, mlngGridTypeD, true, 0);
        mdlGridEx::InitGridByType(*grdDetailSum, mlngGridTypeD, false, 0);
        grdDetailSum->SetEditable(flex::EditNone);
    }
    const int mode = mlngInputMode;
    if (auto *opt = findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(mode)))
        opt->setChecked(true);
    optInputMode_Click(mode);
    if (chkShowFZInPut)
        chkShowFZInPut->setChecked(mlngShowFZInPut == 1);
    chkBarCodeMode->setChecked(mlngBarCodeMode == 1);
    ShowCodeDetail();
}

void dlgOrder::SaveCodeSettings()
{
    const QString kind = QString::number(mlngKindID);
    const auto save = [&](const char *word, int value) {
        mdlReg::SaveRegSetting(QStringLiteral("dlgOrder") + QLatin1String(word) + kind, value);
    };
    save("ShowTMInput", mlngShowFZInPut);
    save("BarCodeMode", mlngBarCodeMode);
    mdlReg::SaveRegSetting(QStringLiteral("BarCodeSep"), cmbSep->currentText());
    for (int i = 0; i < 2; ++i)
        if (auto *opt = findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(i)); opt && opt->isChecked())
            save("InputMode", i);
    if (mlngGridTypeD > 0)
        mdlGridEx::SaveGridColWidth(*grdDetail, mlngGridTypeD);
}

void dlgOrder::ShowCodeDetail()
{
    const bool panel = mlngShowFZInPut == 1;
    for (int i = 0; i < 2; ++i) {
        if (auto *opt = findChild<QRadioButton *>(QStringLiteral("optInputMode%1").arg(i)))
            opt->setVisible(panel);
        frameInput[i]->setVisible(panel && i == mlngInputMode);
    }
    const bool codes = mlngGridTypeD == 90 && mlngBarCodeMode == 1 && panel;
    QWidget *frame = findChild<QWidget *>(QStringLiteral("frameDetail"));
    auto *split = findChild<QSplitter *>(QStringLiteral("elcGrid"));
    if (!frame || !split)
        return;
    frame->setVisible(codes || mlngGridTypeD == 92);
    // A pane shown for the first time starts at two fifths of the width.
    if (frame->isVisibleTo(this) && split->sizes().value(1) == 0) {
        const int width = std::max(split->width(), vb::TwipsToPixelsX(12000));
        split->setSizes({width * 3 / 5, width * 2 / 5});
    }
}

void dlgOrder::LoadCodeDetail(const clsOrder &order)
{
    if (!grdDetail || mlngGridTypeD <= 0)
        return;
    grdDetail->SetRows(grdDetail->FixedRows());
    // Codes are edited while the lines are.
    grdDetail->SetEditable(mlngGridTypeD == 90 ? grdPage->Editable() : flex::EditNone);
    if (order.ID != 0 && mlngGridTypeD == 92) {
        mdlJxc::AuthSteps steps;
        if (mdlJxc::LoadOrderAuth(kind().GridType, order, steps))
            mdlLineEdit::FillAuthSteps(grdDetail->Model(), steps, order.Code);
    } else if (order.ID != 0 && mlngBarCodeMode == 1 && mlngPropType == 1) {
        mdlJxc::AntiCodeRows codes;
        if (mdlJxc::LoadDetail(order, codes))
            mdlLineEdit::FillCodeRows(grdDetail->Model(), codes, order.Code);
    }
    mdlGridEx::GridSumRow(*grdDetail, *grdDetailSum);
}

bool dlgOrder::codeRowsToSave(mdlJxc::AntiCodeRows &rows, bool &store, QString &why)
{
    // Codes are stored only while they are shown and scanned; otherwise the stored ones stay.
    store = grdDetail && mlngGridTypeD == 90 && mlngBarCodeMode == 1 && mlngShowFZInPut == 1 && mlngPropType == 1;
    if (!store)
        return true;
    QString bad;
    if (mdlLineEdit::CodeRowsOfGrid(grdDetail->Model(), rows, bad))
        return true;
    why = QStringLiteral("防伪码数量不是数字：") + bad;
    return false;
}

QStringList dlgOrder::listedCodes() const
{
    QStringList out;
    const int col = grdDetail->ColIndex(u"AntiCode");
    if (col < 0)
        return out;
    for (int r = grdDetail->FixedRows(); r < grdDetail->Rows(); ++r)
        out << grdDetail->TextMatrix(r, col);
    return out;
}

void dlgOrder::recordCode(const QString &code, int units)
{
    const int row = grdDetail->Rows();
    grdDetail->SetRows(row + 1);
    const auto set = [&](const char16_t *key, const QString &text) {
        const int col = grdDetail->ColIndex(key);
        if (col >= 0)
            grdDetail->SetTextMatrix(row, col, text);
    };
    set(u"BillCode", txtCode->text());
    set(u"CLCode", mcCurMtl ? mcCurMtl->Code : QString());
    set(u"AntiCode", code);
    set(u"BarCode", mcCurMtl ? mcCurMtl->BarCode : QString());
    set(u"Amount", QString::number(units));
    mdlGridEx::GridSumRow(*grdDetail, *grdDetailSum);
    mblnChanged = true;
}

bool dlgOrder::bookOnCurrentLine(const QString &code, int units)
{
    const int row = grdPage->Row();
    std::shared_ptr<clsMtl> current;
    if (row >= grdPage->FixedRows() && row < grdPage->Rows())
        current = grdPage->RowObject<clsMtl>(row);
    mcCurMtl = current ? current : std::make_shared<clsMtl>();
    if (mcCurMtl->BarCode.isEmpty()) {
        scanReport(QStringLiteral("当前行没有商品条码，请先扫描商品条码：") + code);
        return false;
    }
    if (listedCodes().contains(code)) {
        scanReport(QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！"));
        return false;
    }
    if (receivedBefore(code, mOrder ? mOrder->Code : txtCode->text())) {
        scanReport(QStringLiteral("条码[") + code + QStringLiteral("]已经入库，不能重复入库！"));
        return false;
    }
    recordCode(code, units);
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
        auto line = grdPage->RowObject<clsMtl>(r);
        if (!line || line->Code != mcCurMtl->Code)
            continue;
        line->SetAmount(line->Amount() + units);
        mdlMtl::AttachLine(grdPage->Model(), line, r, true);
        mcCurMtl = line;
        break;
    }
    return true;
}

void dlgOrder::chooseLineByBarCode(const QString &code)
{
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
        if (auto line = grdPage->RowObject<clsMtl>(r); line && !code.isEmpty() && line->BarCode == code) {
            // The codes scanned next are booked on this line.
            mcCurMtl = line;
            grdPage->SetRow(r);
            return;
        }
    }
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(code, mlngBusinessType, QString(), QStringLiteral("BarCode"));
    if (goods.Code.isEmpty()) {
        scanReport(QStringLiteral("条码[") + code + QStringLiteral("]没有对应的商品！"));
        return;
    }
    goods.SetAmount(0);
    InsertMtl(goods);
    mcCurMtl = grdPage->RowObject<clsMtl>(grdPage->Row());
}

int dlgOrder::InsertMtlByAntiCode(const QString &code)
{
    try {
        if (!LinesEditable() || !grdDetail)
            return 0;
        if (mlngInOutType == 1) {
            if (code.size() >= 8 && code.size() <= 11)
                bookOnCurrentLine(code, BillSources::AntiCodeUnits(code));
            else if (code.size() == 13)
                chooseLineByBarCode(code);
            else
                scanReport(QStringLiteral("无法识别的条码：") + code);
            return 0;
        }
        if (code.size() < 8 || code.size() > 11) {
            scanReport(QStringLiteral("无法识别的防伪码：") + code);
            return 0;
        }
        if (listedCodes().contains(code)) {
            scanReport(QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！"));
            return 0;
        }
        // The receipt that took the code in; a 10- or 11-character code may have been received
        // by its first 8 characters.
        QString barCode;
        std::shared_ptr<clsMtl> received;
        QString goodsCode = mdlMtl::GetMtlCodeByAntiCode(code, barCode, received);
        if (goodsCode.isEmpty() && code.size() >= 10)
            goodsCode = mdlMtl::GetMtlCodeByAntiCode(code.left(code.size() - 2), barCode, received);
        if (goodsCode.isEmpty()) {
            scanReport(QStringLiteral("防伪码[") + code + QStringLiteral("]还未入库！"));
            return 0;
        }
        const int units = BillSources::AntiCodeUnits(code);
        std::shared_ptr<clsMtl> target;
        for (int r = grdPage->FixedRows(); r < grdPage->Rows() && !target; ++r) {
            auto line = grdPage->RowObject<clsMtl>(r);
            if (!line || barCode.isEmpty() || line->BarCode != barCode)
                continue;
            line->SetAmount(line->Amount() + units);
            mdlMtl::AttachLine(grdPage->Model(), line, r, true);
            target = line;
        }
        if (!target) {
            clsMtl goods = mdlMtl::GetMtlFromDBByCode(goodsCode, mlngBusinessType, QString(), QStringLiteral("Code"));
            if (goods.Code.isEmpty()) {
                scanReport(QStringLiteral("防伪码[") + code + QStringLiteral("]的商品[") + goodsCode + QStringLiteral("]不存在！"));
                return 0;
            }
            goods.SetAmount(units);
            if (received) {
                goods.CusText1 = received->CusText1;
                goods.CusText2 = received->CusText2;
                goods.CusText3 = received->CusText3;
            }
            InsertMtl(goods);
            target = grdPage->RowObject<clsMtl>(grdPage->Row());
        }
        mcCurMtl = target;
        recordCode(code, units);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InsertMtlByAntiCode"), code, 0, QString::fromUtf8(e.what()));
    }
    return 0;
}

int dlgOrder::InsertMtlByBarCodeEx(const QString &code)
{
    try {
        if (!LinesEditable() || !grdDetail)
            return 0;
        const bool carton = code.size() == 8 || code.size() == 10 || code.size() == 12;
        if (mlngInOutType == 1) {
            if (carton)
                bookOnCurrentLine(code, BillSources::CartonCodeUnits(code, true));
            else
                chooseLineByBarCode(code);
            return 0;
        }
        if (!carton) {
            scanReport(QStringLiteral("无法识别的箱码：") + code);
            return 0;
        }
        if (grdPage->Row() < grdPage->FixedRows() && grdPage->Rows() > grdPage->FixedRows())
            grdPage->SetRow(grdPage->Rows() - 1);
        const int row = grdPage->Row();
        mcCurMtl = row >= grdPage->FixedRows() && row < grdPage->Rows() ? grdPage->RowObject<clsMtl>(row) : nullptr;
        if (!mcCurMtl || mcCurMtl->Code.isEmpty()) {
            // A code on no goods would count on no line.
            mcCurMtl.reset();
            scanReport(QStringLiteral("请先选择商品行，再扫描箱码：") + code);
            return 0;
        }
        if (BillSources::CartonCodeTaken(listedCodes(), code)) {
            scanReport(QStringLiteral("已经扫描过该条码[") + code + QStringLiteral("]，请勿重复扫描！"));
            return 0;
        }
        recordCode(code, BillSources::CartonCodeUnits(code, false));
        UpdateMtlAmountByDetail(mcCurMtl->Code);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InsertMtlByBarCodeEx"), code, 0, QString::fromUtf8(e.what()));
    }
    return 0;
}

void dlgOrder::UpdateMtlAmountByDetail(const QString &code)
{
    mdlLineEdit::UpdateMtlAmountByDetail(*grdDetail, *grdPage, code);
    mblnChanged = true;
}

void dlgOrder::grdDetail_ValidateEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(cancel);
    if (row < grdDetail->FixedRows())
        return;
    const QString text = grdDetail->EditText();
    mdlLineEdit::DetailValidateEdit(*grdDetail, *grdPage, row, col, text);
    // The cell keeps the number its line was counted with, so the save can store it.
    if (grdDetail->ColKey(col) == QLatin1String("Amount"))
        grdDetail->SetEditText(vb::NumText(vb::Val(text)));
    mdlGridEx::GridSumRow(*grdDetail, *grdDetailSum);
    CalcOrderMtlPrice();
    mblnChanged = true;
}

QList<mdlLineEdit::PopupItem> dlgOrder::DetailPopupItems() const
{
    return mdlLineEdit::PopupMenuItems(mdlLineEdit::DetailMenuKind(mlngGridTypeD), mlngPropType, mlngOrderType,
                                       glngSoftFlag);
}

bool dlgOrder::DetailCmdExecute(int id)
{
    if (id == 1126) {
        // The lines of the goods whose codes went count what is left of their codes.
        const int codeCol = grdDetail->ColIndex(u"CLCode");
        const auto goodsCounts = [&] {
            QHash<QString, int> counts;
            for (int r = grdDetail->FixedRows(); codeCol >= 0 && r < grdDetail->Rows(); ++r)
                ++counts[grdDetail->TextMatrix(r, codeCol)];
            return counts;
        };
        const QHash<QString, int> before = goodsCounts();
        if (mdlSystem::GridDeleteRows(*grdDetail, QString())) {
            const QHash<QString, int> after = goodsCounts();
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (after.value(it.key()) != it.value())
                    UpdateMtlAmountByDetail(it.key());
            mdlGridEx::GridSumRow(*grdDetail, *grdDetailSum);
            CalcOrderMtlPrice();
        }
        return true;
    }
    if (id == 1127) {
        dlgGridSet dialog(this);
        dialog.Init(grdDetail, mlngGridTypeD, 0, grdDetailSum);
        dialog.exec();
        return true;
    }
    return false;
}
