/*
 * Edits the TabPropInfo rows of one tab set, from the call of Init to the closing of the window.
 * Init has to come before show, because the first showEvent lays out the grid and reads the rows
 * by the numbers Init stored. Cell edits stay in the grid and raise IsChangeGrid until Apply or OK
 * writes them and calls the list window's slot. The move buttons take another path, straight to
 * the database through ProcGridMove. Accept and reject both end in done, which stores the window's
 * place.
 */
#include "grid/dlg_prop_set.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_order.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

dlgPropSet::dlgPropSet(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgPropSet"));
    setWindowTitle(QStringLiteral("属性页显示设置"));
    // The second text of each pair is the key the handler receives; tbrTop_ButtonClick lowers its
    // case before comparing.
    tbrTop = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop"),
                                         {{u"顶部", "Top"}, {u"向上", "Up"}, {u"向下", "Down"}, {u"底部", "Bottom"},
                                          {u"列设置", "Set"}, {u"确定", "OK"}, {u"应用", "Apply"}, {u"取消", "Cancel"}},
                                         [this](const QString &key) { tbrTop_ButtonClick(key); });
    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);
    // BeforeEdit decides whether a cell may be edited at all; ValidateEdit then notes that
    // something was edited.
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgPropSet::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgPropSet::grdPage_ValidateEdit);
    chkSqlNo = new QCheckBox(QStringLiteral("显示排序设置（次序>0才参与排序）"), this);
    chkSqlNo->setObjectName(QStringLiteral("chkSqlNo"));
    chkSqlNo->setVisible(false);
    connect(chkSqlNo, &QCheckBox::clicked, this, &dlgPropSet::chkSqlNo_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tbrTop);
    layout->addWidget(grdPage, 1);
    layout->addWidget(chkSqlNo);
    // 9570 x 5700 twips as designed.
    resize(638, 380);
}

void dlgPropSet::Init(QWidget *frmP, int lGridType, int lSoftID)
{
    // Held as a QPointer, so it turns null when the list window is destroyed first, and
    // ApplySetting tests it.
    mParent = frmP;
    mGridType = lGridType;
    mSoftID = lSoftID;
    // Used for moving rows; the SELECT and UPDATE statements name the table themselves.
    mTable = QStringLiteral("TabPropInfo");
}

void dlgPropSet::chkSqlNo_Click()
{
    const bool sortView = chkSqlNo->isChecked();
    // The layout decides which columns exist, so a key without a column is passed over.
    for (const char16_t *key : {u"Width", u"DataType", u"Alignment", u"Format"})
        if (const int col = grdPage->ColIndex(QStringView(key)); col >= 0)
            grdPage->SetColHidden(col, sortView);
    if (const int col = grdPage->ColIndex(u"SqlNo"); col >= 0)
        grdPage->SetColHidden(col, !sortView);
}

void dlgPropSet::showEvent(QShowEvent *event)
{
    // A second opening while the dialog is up keeps the rows loaded first.
    if (!mLoaded)
        Form_Load();
    QDialog::showEvent(event);
}

void dlgPropSet::Form_Load()
{
    // Set before anything can fail: a failed load is not tried again at the next showEvent, and
    // Form_Unload may store the place.
    mLoaded = true;
    mdlReg::LoadFormPosEx(this, QString::number(mGridType));
    // The columns must exist before LoadGridByRs fills them further down.
    mdlGridEx::InitGridByType(*grdPage, mGridType, true, 0);
    if (!gDbSys)
        return;
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM TabPropInfo WHERE SoftID = ? ORDER BY OrderNo"), {mSoftID});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString::number(mSoftID), 0, gDbSys->LastError());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdPage, *rs, true, 0, true);
}

void dlgPropSet::grdPage_BeforeEdit(int, int col, bool &cancel)
{
    static const QStringList kEditable{QStringLiteral("IsShow"), QStringLiteral("TabCaption"), QStringLiteral("TabVisible"),
                                       QStringLiteral("DataType"), QStringLiteral("Alignment")};
    // The column key decides, whatever the row; a column outside the list is read-only.
    if (!kEditable.contains(grdPage->ColKey(col), Qt::CaseInsensitive))
        cancel = true;
}

void dlgPropSet::grdPage_ValidateEdit(int, int, bool &)
{
    IsChangeGrid = true;
}

// Text that is no number counts as visible: "False", "0" and "0.0" give 0, while "True", "-1" and
// an empty cell give 1.
int dlgPropSet::TabVisibleOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    bool isNumber = false;
    const double n = t.toDouble(&isNumber);
    return isNumber && n == 0 ? 0 : 1;
}

void dlgPropSet::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("ok")) {
        OkSetting();
    } else if (k == QLatin1String("apply")) {
        ApplySetting();
    } else if (k == QLatin1String("cancel")) {
        CancelSetting();
    } else if (k == QLatin1String("set")) {
        // Parented to the list window where there is one, so that closing this dialog does not
        // destroy the settings window with it. It frees itself on closing and holds grdPage in a
        // QPointer, which turns null if the grid goes first.
        auto *set = new dlgGridSet(parentWidget() ? parentWidget() : this);
        set->setAttribute(Qt::WA_DeleteOnClose);
        set->Init(grdPage, mGridType, 0, nullptr);
        // Not modal: the call returns at once and both windows stay usable.
        set->show();
    } else if (const int move = mdlGridEx::GridMoveCode(k); move && gDbSys) {
        mdlGridEx::ProcGridMove(*grdPage, move, true, gDbSys.get(), mTable);
    }
}

void dlgPropSet::ApplySetting()
{
    SaveTabProp();
    // Called by name, so the list window needs no shared base class; a window without the slot is
    // left as it is.
    if (mParent)
        QMetaObject::invokeMethod(mParent, "InitTabPropEx", Q_ARG(int, 0));
    ModalResult = 1;
}

void dlgPropSet::OkSetting()
{
    // Applying comes first, so the list window has been told to rebuild its tabs before this
    // window closes.
    ApplySetting();
    accept();
}

void dlgPropSet::CancelSetting()
{
    ModalResult = 2;
    reject();
}

// Writes nothing until a cell was edited, then updates every row that has an ID, changed or not.
void dlgPropSet::SaveTabProp()
{
    if (!IsChangeGrid || !gDbSys)
        return;
    DbTool &db = *gDbSys;
    // The three columns are looked up before the transaction starts; a layout lacking one of them
    // writes nothing.
    const int idCol = grdPage->ColIndex(u"ID");
    const int visibleCol = grdPage->ColIndex(u"TabVisible");
    const int captionCol = grdPage->ColIndex(u"TabCaption");
    if (idCol < 0 || visibleCol < 0 || captionCol < 0)
        return;
    Transaction trans(db);
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
        bool isNumber = false;
        const int id = grdPage->TextMatrix(r, idCol).toInt(&isNumber);
        if (!isNumber)
            continue; // a row without an ID stands for no stored tab
        if (!db.Execute(QStringLiteral("UPDATE TabPropInfo SET TabVisible = ?, TabCaption = ? WHERE ID = ?"),
                        {TabVisibleOf(grdPage->TextMatrix(r, visibleCol)), grdPage->TextMatrix(r, captionCol), id})) {
            mdlFile::WriteErrLog(this, QStringLiteral("SaveTabProp"), QString::number(id), 0, db.LastError());
            ui::MsgBox(QStringLiteral("属性页设置保存失败：") + db.LastError(), ui::vbExclamation, gstrAppTitle);
            // Leaves before Commit, so the rows updated earlier in this loop are not committed
            // either.
            return;
        }
    }
    if (!trans.Commit())
        ui::MsgBox(QStringLiteral("属性页设置保存失败：") + db.LastError(), ui::vbExclamation, gstrAppTitle);
}

void dlgPropSet::done(int result)
{
    // The place is stored while the window still stands, before QDialog::done hides it.
    Form_Unload();
    QDialog::done(result);
}

void dlgPropSet::Form_Unload()
{
    // A dialog that was never shown has restored no place and must not overwrite the stored one.
    if (mLoaded)
        mdlReg::SaveFormPosEx(this, QString::number(mGridType));
}
