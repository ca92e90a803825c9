/*
 * Edits the bill kinds in an upper grid and the style of the current kind in a caption box and a
 * lower grid. The caller names the kind and business type with Init and then shows the window; the
 * first show checks the rights and runs Form_Load. Moving to another kind or business type first
 * writes a pending style through saveChangedStyle, which relies on mOrderType still naming the old
 * kind. Edits in the kind grid go to gDbSys cell by cell, while edits in the style grid wait
 * behind mChanged. mFilling silences the handlers while code fills the controls.
 */
#include "designers/dlg_style.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "designers/order_style_store.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "shell/shell_services.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kAdminOnly =
    QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！");

// The bill-kind grid: key, caption, width in twips.
const std::tuple<const char *, const char *, int> kKindCols[]{
    {"", "", 315}, {"OrderType", "类型", 1065}, {"PreCode", "前缀", 900},
    {"Name", "名称", 2115}, {"Caption", "标题", 2205}, {"RptFileName", "缺省报表", 2235}};
// The style grid.
const std::tuple<const char *, const char *, int> kStyleCols[]{
    {"", "", 315},         {"", "", 900},          {"Title1", "标题1", 1320}, {"Field1", "内容1", 1305},
    {"Title2", "标题2", 1170}, {"Field2", "内容2", 1230}, {"Title3", "标题3", 1335}, {"Field3", "内容3", 1380}};

// N is deduced from the table, so the grid gets as many columns as the table has rows: 6 for
// kKindCols, 8 for kStyleCols. The column keys set here are what ColIndex and ColKey work with in
// the rest of the class, so a column may be moved in the table without touching the handlers, as
// long as the fixed ones stay in front.
template<std::size_t N>
void layOut(FlexGrid &grid, const std::tuple<const char *, const char *, int> (&cols)[N], int fixedCols)
{
    grid.SetCols(int(N));
    grid.SetFixedRows(1);
    grid.SetFixedCols(fixedCols);
    for (int c = 0; c < int(N); ++c) {
        const auto &[key, caption, width] = cols[c];
        grid.SetColKey(c, QString::fromLatin1(key));
        grid.SetTextMatrix(0, c, QString::fromUtf8(caption));
        grid.SetColWidth(c, width);
    }
}

} // namespace

dlgStyle::dlgStyle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgStyle"));
    setWindowTitle(QStringLiteral("单据样式设计"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    tbrToolBar = new QToolBar(this);
    tbrToolBar->setObjectName(QStringLiteral("tbrToolBar"));
    tbrToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The key serves both as the action's object name and as the argument of
    // tbrToolBar_ButtonClick. The lambda holds its own copy of k, because the loop variables are
    // gone by the time a button is pressed.
    for (const auto &[key, caption] : {std::pair{"Insert", "添加"}, std::pair{"Del", "删除"}, std::pair{"SaveAs", "另存"},
                                       std::pair{"OK", "确定"}, std::pair{"Close", "关闭"}}) {
        QAction *action = tbrToolBar->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        action->setObjectName(k);
        connect(action, &QAction::triggered, this, [this, k] { tbrToolBar_ButtonClick(k); });
    }
    mdlSystem::InitDlgIcons(tbrToolBar);

    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setEditable(false);
    // The business type travels as item data because it differs from the position: the last item
    // has index 4 but data 5. Code must therefore go through findData and currentData, not the
    // index.
    for (const auto &[caption, data] : {std::pair{"所有单据", 0}, std::pair{"进货管理", 1}, std::pair{"销售管理", 2},
                                        std::pair{"仓库管理", 3}, std::pair{"现金银行", 5}})
        cmbType->addItem(QString::fromUtf8(caption), data);
    // A combo box selects its first item as soon as one is added. Clearing the selection before
    // the signal is connected keeps construction from counting as a choice of "所有单据".
    cmbType->setCurrentIndex(-1);
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!mFilling)
            cmbType_Click();
    });

    grdOrderList = new FlexGrid(this);
    grdOrderList->setObjectName(QStringLiteral("grdOrderList"));
    layOut(*grdOrderList, kKindCols, 2);
    grdOrderList->SetRows(1);
    // Editing is enabled for the whole grid here; grdOrderList_BeforeEdit then refuses the cells
    // that must stay read-only.
    grdOrderList->SetEditable(flex::EditKeyboardMouse);
    if (const int col = grdOrderList->ColIndex(u"RptFileName"); col > 0)
        grdOrderList->SetColComboList(col, QStringLiteral("..."));
    connect(grdOrderList, &FlexGrid::AfterRowColChange, this, &dlgStyle::grdOrderList_AfterRowColChange);
    connect(grdOrderList, &FlexGrid::BeforeEdit, this, &dlgStyle::grdOrderList_BeforeEdit);
    connect(grdOrderList, &FlexGrid::ValidateEdit, this, &dlgStyle::grdOrderList_ValidateEdit);
    connect(grdOrderList, &FlexGrid::CellButtonClick, this, &dlgStyle::grdOrderList_CellButtonClick);

    grdStyle = new FlexGrid(this);
    grdStyle->setObjectName(QStringLiteral("grdStyle"));
    layOut(*grdStyle, kStyleCols, 2);
    // One header row plus four style rows: 1 to 3 for the bill body and 4 for the footer.
    // LoadOrderStyle and SaveOrderStyle compute row numbers against this fixed layout.
    grdStyle->SetRows(5);
    for (int r = 1; r <= 4; ++r) {
        grdStyle->SetTextMatrix(r, 0, QString::number(r));
        grdStyle->SetTextMatrix(r, 1, r < 4 ? QStringLiteral("单据体") : QStringLiteral("单据尾"));
    }
    grdStyle->SetEditable(flex::EditKeyboardMouse);
    // An edit that reaches validation marks the style as changed without comparing old and new
    // text, so retyping the same value also leads to a save.
    connect(grdStyle, &FlexGrid::ValidateEdit, this, [this](int, int, bool &) { mChanged = true; });

    txtCaption = new QLineEdit(this);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));

    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("业务类型："), this));
    typeRow->addWidget(cmbType);
    typeRow->addStretch(1);
    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(new QLabel(QStringLiteral("当前单据："), this));
    captionRow->addWidget(txtCaption, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(tbrToolBar);
    layout->addLayout(typeRow);
    layout->addWidget(grdOrderList, 3);
    layout->addLayout(captionRow);
    layout->addWidget(grdStyle, 2);
    resize(640, 480);
}

void dlgStyle::Init(int lngOrderType, int lngBusinessType)
{
    mOrderType = lngOrderType;
    mBusinessType = lngBusinessType;
}

// The rights check sits here, before the base class shows anything, so a refused operator sees
// only the message. A denial of either right is enough to refuse. Later calls, such as hide()
// after OK or a second show, go straight to QDialog because mLoaded is set.
void dlgStyle::setVisible(bool visible)
{
    if (visible && !mLoaded) {
        if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
            ui::MsgBox(kAdminOnly, ui::vbExclamation);
            mLoaded = true;
            mRet = 2;
            // Deletion is deferred because the caller's show call is still running inside this
            // object.
            deleteLater();
            return;
        }
        // Set before the window becomes visible, so that a nested show during loading cannot run
        // Form_Load a second time.
        mLoaded = true;
        QDialog::setVisible(true);
        Form_Load();
        return;
    }
    QDialog::setVisible(visible);
}

void dlgStyle::Form_Load()
{
    // The signal is muted and cmbType_Click called by hand, so the list is loaded exactly once
    // whether or not the index really changes. A business type that is not among the items gives
    // index -1, and the kind list then stays empty.
    mFilling = true;
    cmbType->setCurrentIndex(cmbType->findData(mBusinessType));
    mFilling = false;
    if (cmbType->currentIndex() >= 0)
        cmbType_Click();
    // Loads the style explicitly, since the kind given to Init may be absent from the list and
    // then no row change would bring its style up.
    LoadOrderStyle(mOrderType);
    mdlReg::LoadFormPos(this);
}

void dlgStyle::closeEvent(QCloseEvent *event)
{
    if (mLoaded)
        mdlReg::SaveFormPos(this);
    // Clearing the flag is what drops unsaved style edits on closing. The result becomes 2 unless
    // OK had already set 1 and hidden the window.
    mChanged = false;
    mRet = mRet == 1 && !isVisible() ? 1 : 2;
    QDialog::closeEvent(event);
}

// A changed style is saved for the kind it belongs to before anything else is shown.
void dlgStyle::saveChangedStyle()
{
    // Must run before mOrderType is replaced, since the grid's contents are written under that
    // number. The flag is cleared only when the save succeeded.
    if (mChanged && SaveOrderStyle(mOrderType))
        mChanged = false;
}

void dlgStyle::cmbType_Click()
{
    saveChangedStyle();
    mBusinessType = cmbType->currentData().toInt();
    LoadOrderList();
}

void dlgStyle::LoadOrderList()
{
    if (!gDbSys)
        return;
    // Shrinking and growing the grid can move its current row; with mFilling set,
    // grdOrderList_AfterRowColChange ignores that and does not take a half-filled row for the
    // user's choice.
    mFilling = true;
    grdOrderList->SetRows(1);
    const QVector<mdlOrderStyle::BillKind> kinds = mdlOrderStyle::ReadBillKinds(*gDbSys, mBusinessType);
    int current = -1;
    for (const mdlOrderStyle::BillKind &kind : kinds) {
        const int row = grdOrderList->Rows();
        grdOrderList->SetRows(row + 1);
        // The kind's number is kept as row data, and the handlers read it from there rather than
        // from the displayed text.
        grdOrderList->SetRowData(row, kind.OrderType);
        const auto put = [&](const char16_t *key, const QString &text) {
            grdOrderList->SetTextMatrix(row, grdOrderList->ColIndex(key), text);
        };
        put(u"OrderType", QString::number(kind.OrderType));
        put(u"Name", kind.Name);
        put(u"Caption", kind.Caption);
        put(u"PreCode", kind.PreCode);
        put(u"RptFileName", kind.RptFileName);
        if (kind.OrderType == mOrderType && current < 0)
            current = row;
    }
    mFilling = false;
    // Row 0 is the header, so a match is 1 or higher and -1 means the current kind is not in this
    // business type; the selection is then left alone. Column 2 is the first one after the two
    // fixed columns.
    if (current > 0) {
        grdOrderList->SetRow(current);
        grdOrderList->ShowCell(current, grdOrderList->Col() > 0 ? grdOrderList->Col() : 2);
    }
}

void dlgStyle::LoadOrderStyle(int orderType)
{
    if (!gDbSys)
        return;
    const mdlOrderStyle::KindStyle style = mdlOrderStyle::ReadKindStyle(*gDbSys, orderType);
    if (!style.Found)
        return;
    txtCaption->setText(style.Caption);
    for (int n = 0; n < mdlOrderStyle::SlotCount; ++n) {
        // Slots run left to right and then down, three to a row. Slot 7 gives row 7 / 3 + 1 = 3
        // and place 7 % 3 + 1 = 2, so it fills Title2 and Field2 of the third body row.
        // SaveOrderStyle uses the same arithmetic, and the two must stay in step.
        const int row = n / 3 + 1;
        const QString place = QString::number(n % 3 + 1);
        grdStyle->SetTextMatrix(row, grdStyle->ColIndex(QStringLiteral("Title") + place), style.Slots.at(n).Title);
        grdStyle->SetTextMatrix(row, grdStyle->ColIndex(QStringLiteral("Field") + place), style.Slots.at(n).Field);
    }
    // The grid now matches the store, so nothing is pending for this kind.
    mChanged = false;
}

bool dlgStyle::SaveOrderStyle(int orderType)
{
    if (!gDbSys)
        return false;
    QVector<mdlOrderStyle::StyleSlot> fieldSlots;
    for (int n = 0; n < mdlOrderStyle::SlotCount; ++n) {
        const int row = n / 3 + 1;
        const QString place = QString::number(n % 3 + 1);
        fieldSlots.append({grdStyle->TextMatrix(row, grdStyle->ColIndex(QStringLiteral("Title") + place)),
                      grdStyle->TextMatrix(row, grdStyle->ColIndex(QStringLiteral("Field") + place))});
    }
    // The caption and the slots are handed over in one call. An empty answer means success;
    // otherwise it is the reason, which is logged and shown, and the false result keeps the window
    // open after OK.
    const QString why = mdlOrderStyle::SaveKindStyle(*gDbSys, orderType, txtCaption->text(), fieldSlots);
    if (!why.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("SaveOrderStyle"), QString::number(orderType), 0, why);
        ui::MsgBox(QStringLiteral("保存单据样式失败，没有做任何修改：") + why, ui::vbExclamation);
        return false;
    }
    return true;
}

void dlgStyle::grdOrderList_AfterRowColChange(int oldRow, int, int newRow, int)
{
    // Moving sideways within a row keeps the kind, and a row above FixedRows() is a header without
    // one.
    if (mFilling || oldRow == newRow || newRow < grdOrderList->FixedRows())
        return;
    // The old kind's style is written first; once mOrderType changes, the pending text would be
    // stored under the wrong kind.
    saveChangedStyle();
    mOrderType = grdOrderList->RowData(newRow).toInt();
    LoadOrderStyle(mOrderType);
}

void dlgStyle::grdOrderList_BeforeEdit(int, int col, bool &cancel)
{
    if (col < grdOrderList->FixedCols() || grdOrderList->ColKey(col) == QLatin1String("Name"))
        cancel = true;
}

void dlgStyle::grdOrderList_ValidateEdit(int row, int col, bool &)
{
    const QString typed = grdOrderList->EditText();
    const QString old = grdOrderList->TextMatrix(row, col);
    // Leaving a cell without changing it writes nothing to the database.
    if (typed == old || !gDbSys)
        return;
    const int orderType = grdOrderList->RowData(row).toInt();
    const QString why = mdlOrderStyle::WriteKindSetting(*gDbSys, orderType, grdOrderList->ColKey(col), typed);
    if (!why.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdOrderList_ValidateEdit"), grdOrderList->ColKey(col), 0, why);
        ui::MsgBox(QStringLiteral("保存失败，没有做任何修改：") + why, ui::vbExclamation);
        // After a failed write the editor is given the old text back, so the cell ends up showing
        // what is still stored; the edit itself is not cancelled.
        grdOrderList->SetEditText(old);
    }
}

void dlgStyle::grdOrderList_CellButtonClick(int row, int col)
{
    if (grdOrderList->ColKey(col) != QLatin1String("RptFileName") || !gDbSys)
        return;
    const QString chosen = ui::GetOpenFile(QStringLiteral("打开"),
                                           QStringLiteral("报表文件(*.tab)|*.tab|报表文件(*.rpt)|*.rpt|所有文件(*.*)|*.*"),
                                           gstrDftPathRpt, QString(), QStringLiteral("tab"));
    // Only the name without folder and last extension is stored: "C:/rpt/sale.a.tab" becomes
    // "sale.a". An empty choice yields an empty name, and the setting then stays as it was.
    const QString name = QFileInfo(chosen).completeBaseName();
    if (name.isEmpty())
        return;
    const int orderType = grdOrderList->RowData(row).toInt();
    const QString why = mdlOrderStyle::WriteKindSetting(*gDbSys, orderType, QStringLiteral("RptFileName"), name);
    if (!why.isEmpty()) {
        ui::MsgBox(QStringLiteral("保存失败，没有做任何修改：") + why, ui::vbExclamation);
        return;
    }
    // The cell changes only after the write succeeded, so the grid does not show a report that was
    // not stored.
    grdOrderList->SetTextMatrix(row, col, name);
}

void dlgStyle::tbrToolBar_ButtonClick(const QString &key)
{
    if (key == QLatin1String("OK")) {
        // OK saves whether or not mChanged is set, which also carries over the text of txtCaption.
        // On failure the window stays open with the user's input intact.
        if (!SaveOrderStyle(mOrderType))
            return;
        mChanged = false;
        mRet = 1;
        // hide() raises no close event, so closeEvent does not run here and mRet stays 1 for the
        // caller.
        hide();
    } else if (key == QLatin1String("Save")) {
        if (SaveOrderStyle(mOrderType))
            mChanged = false;
    } else if (key == QLatin1String("Close")) {
        mRet = 2;
        close();
    }
}
