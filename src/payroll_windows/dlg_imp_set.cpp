/*
 * Lets the user pick a payroll set, one of its months and the wage items to import. The first
 * showing restores the window and fills the set list; each change of set then reloads the months
 * and the item grid through cmbZT_Click. OK records the chosen month and only hides the window, so
 * the opener can still read the marks in the grid. Position and set choice are stored once, at the
 * first close or at destruction. The grid kind must be given through Init before the first
 * showing, because loading uses it for the layout and the saved position.
 */
#include "payroll_windows/dlg_imp_set.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/combo_sources.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/shell_services.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Names the stored setting for the chosen set; Form_Load reads it and Form_Unload writes it, so
// both must use the same text.
const QString kSetChoice = QStringLiteral("dlgImpSetcmbZT");

} // namespace

dlgImpSet::dlgImpSet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgImpSet"));
    setWindowTitle(QStringLiteral("工资帐套导入设置"));
    resize(460, 420);

    cmbZT = new QComboBox(this);
    cmbZT->setObjectName(QStringLiteral("cmbZT"));
    connect(cmbZT, &QComboBox::currentIndexChanged, this, [this] { cmbZT_Click(); });
    cmbGZZT = new QComboBox(this);
    cmbGZZT->setObjectName(QStringLiteral("cmbGZZT"));

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);
    grdPage->SetExtendLastCol(true);
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only the import mark is the user's to change.
    connect(grdPage, &FlexGrid::BeforeEdit, this, [this](int, int col, bool &cancel) {
        // Column keys are compared without case, so a layout may spell the key in its own way.
        if (grdPage->ColKey(col).compare(QLatin1String("IsUse"), Qt::CaseInsensitive) != 0)
            cancel = true;
    });
    connect(grdPage, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(0); });

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbrTop->setMovable(false);
    for (const auto &[key, caption] : {std::pair{"OK", "确定"}, std::pair{"Cancel", "取消"}}) {
        const QString k = QString::fromLatin1(key);
        QAction *action = tbrTop->addAction(QString::fromUtf8(caption));
        action->setObjectName(k);
        connect(action, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
    }

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("帐套类型"), this), 0, 0);
    choices->addWidget(cmbZT, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("工资帐套"), this), 1, 0);
    choices->addWidget(cmbGZZT, 1, 1);
    choices->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(QStringLiteral("导入字段选择"), this));
    layout->addWidget(grdPage, 1);
    layout->addWidget(tbrTop);
}

dlgImpSet::~dlgImpSet()
{
    // Covers a window that was hidden by OK and then destroyed without a close. The child widgets
    // still exist here, since QWidget deletes them only after this body has run.
    Form_Unload();
}

void dlgImpSet::setVisible(bool visible)
{
    if (visible && !mLoaded) {
        // Loading waits for the first showing, when Init has already set the grid kind, and comes
        // before the base call so the window appears filled. A later showing keeps the user's
        // choices.
        mLoaded = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
}

void dlgImpSet::Form_Load()
{
    mdlReg::LoadFormPosEx(this, QString::number(mlngGridType));
    mdlSystem::InitDlgIcons(tbrTop);
    mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, 0);
    if (!gDbData)
        return;
    {
        // Filling the list changes its current index, and each change would run cmbZT_Click. The
        // signals are held back, and the one call below loads the set finally selected.
        const QSignalBlocker quiet(cmbZT);
        QString key = kSetChoice;
        mdlControl::LoadComboListByTable(cmbZT, *gDbData, QStringLiteral("GZ_ZTB"), QStringLiteral("Name"), key, true);
    }
    cmbZT_Click();
}

void dlgImpSet::cmbZT_Click()
{
    // Both lists are emptied before the checks, so with no set chosen no month or item of the
    // former set remains to be picked.
    cmbGZZT->clear();
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbData || cmbZT->currentIndex() < 0)
        return;
    const qint64 id = cmbZT->currentData().toLongLong();
    if (auto months = gDbData->OpenReadOnly(QStringLiteral("Select * From GZ_GZZT Where ZTID = ? Order By GZYear, GZMonth"), {id})) {
        QString key = QStringLiteral("dlgImpSetcmbGZZT");
        mdlControl::LoadComboListByRs(cmbGZZT, *months, QStringLiteral("Name"), key, true);
    } else {
        mdlFile::WriteErrLog(this, QStringLiteral("cmbZT_Click"), QString::number(id), 0, gDbData->LastError());
    }
    // Only items of kind 0 that belong to the set are offered; ID settles the order of items with
    // the same OrderNo.
    if (auto items = gDbData->OpenReadOnly(
            QStringLiteral("Select * From GZ_ZTDetail Where TypeF = 0 And ObjID = ? Order By OrderNo, ID"), {id}))
        mdlGridEx::LoadGridByRs(*grdPage, *items, true, 0, true);
    else
        mdlFile::WriteErrLog(this, QStringLiteral("cmbZT_Click"), QString::number(id), 0, gDbData->LastError());
}

void dlgImpSet::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("ok")) {
        if (cmbGZZT->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("请选择要导入的工资帐套！"), ui::vbExclamation);
            cmbGZZT->setFocus();
            return;
        }
        // The month ID and mRet are set before hide, because hiding ends a modal showing and the
        // opener reads them right after. OK without a month never gets here, so mRet 1 comes with
        // a selected month.
        mlngGZZTID = cmbGZZT->currentData().toLongLong();
        mRet = 1;
        hide();
    } else if (k == QLatin1String("cancel") || k == QLatin1String("exit")) {
        mRet = 2;
        close();
    }
}

void dlgImpSet::ShowPopupMenu(int iType)
{
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Popup"));
    if (iType == 0) {
        popup.addAction(QStringLiteral("选择所有"))->setData(2);
        popup.addAction(QStringLiteral("取消所有选择"))->setData(3);
        popup.addSeparator();
        popup.addAction(QStringLiteral("显示隐藏列"))->setData(4);
    }
    // A menu dismissed without a choice returns null, and nothing is run.
    if (QAction *chosen = popup.exec(QCursor::pos()))
        CmdBars_Execute(chosen->data().toInt());
}

void dlgImpSet::CmdBars_Execute(int id)
{
    switch (id) {
    case 2: mdlSystem::SelectGridByCol(*grdPage, QStringLiteral("selall"), QStringLiteral("IsUse")); break;
    case 3: mdlSystem::SelectGridByCol(*grdPage, QStringLiteral("unselall"), QStringLiteral("IsUse")); break;
    case 4: {
        QWidget *owner = frmMain::instance();
        dlgGridSet dialog(owner ? owner : this);
        dialog.Init(grdPage, mlngGridType, 0, nullptr);
        dialog.exec();
        break;
    }
    default: break;
    }
}

void dlgImpSet::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar also passes here but leaves mRet as it was, 0 if no button was
    // used; the opener should therefore test for 1.
    Form_Unload();
    QDialog::closeEvent(event);
}

void dlgImpSet::Form_Unload()
{
    // A close followed by destruction calls this twice, and the flag keeps the second call from
    // saving again. A window never shown has restored nothing, so saving would overwrite the
    // stored position and choice with defaults.
    if (mUnloaded || !mLoaded)
        return;
    mUnloaded = true;
    mdlReg::SaveFormPosEx(this, QString::number(mlngGridType));
    // What is kept is the position in the list, not the ID of the set.
    mdlReg::SaveRegSetting(kSetChoice, cmbZT->currentIndex());
}
