/*
 * Runs the advanced search dialog, whose fields depend on the caller's grid kind. Init stores that
 * kind and must come before the dialog is shown, because the first show builds the fields through
 * Form_Load. The fields then report focus and clicks back through ControlItems, which serves the
 * period choosers. OK turns the entries into mstrSqlCont and sets mRet to 1; any other way out
 * leaves mRet at 2.
 */
#include "fields/dlg_adv_sql.h"

#include "core/mdl_reg.h"
#include "core/error_log.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/query_conditions.h"
#include "platform/sys/vb_error.h"
#include "window_kit/combo_lists.h"
#include "window_kit/form_pos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// One setting for all grid kinds, whereas the window position is stored for each kind separately.
const QString kSelType = QStringLiteral("dlgAdvSqlchkSelType");
}

dlgAdvSql::dlgAdvSql(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAdvSql"));
    setWindowTitle(QStringLiteral("高级查询"));
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    FrameParent = new QWidget(scroll);
    FrameParent->setObjectName(QStringLiteral("FrameParent"));
    FrameParent->setMinimumSize(740, 330);
    scroll->setWidget(FrameParent);
    // The frame grows with the dialog, and scroll bars appear once the view is smaller than the
    // minimum of 740 by 330.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto *bottom = new QHBoxLayout;
    chkSelType = new QCheckBox(QStringLiteral("模糊查询"), this);
    bottom->addWidget(chkSelType);
    bottom->addStretch(1);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto &[caption, key] : {std::pair{"设置", "Set"}, {"设计", "Design"}, {"确定", "OK"}, {"取消", "Cancel"}}) {
        QAction *a = bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(key));
        const QString k = QString::fromLatin1(key);
        connect(a, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
        if (k == QLatin1String("Set") || k == QLatin1String("Design"))
            a->setEnabled(false);
    }
    bottom->addWidget(bar);
    layout->addLayout(bottom);
    connect(chkSelType, &QCheckBox::toggled, this, [this](bool on) { mlngSelType = on ? 1 : 0; });
    resize(780, 426);
}

dlgAdvSql::~dlgAdvSql() = default;

// The record set is only borrowed, so it must stay alive until OK has used it. Clearing mLoaded
// makes the next show build the fields again.
void dlgAdvSql::Init(int lngGridType, int lngMsgID, const Recordset *rs, const QString &strTableGroup)
{
    mlngGridType = lngGridType;
    mlngMsgID = lngMsgID;
    mAdoRs = rs;
    mstrTableGroup = strTableGroup;
    mstrSqlCont = {};
    mRet = 2;
    mLoaded = false;
}

void dlgAdvSql::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come more than once, and the flag keeps a repeated one from rebuilding
    // fields the user has already filled.
    if (!mLoaded) {
        mLoaded = true;
        Form_Load();
    }
}

void dlgAdvSql::Form_Load()
{
    delete mCtrlItems;
    mCtrlItems = new ControlItems(this);
    mdlControl::InitDynamicControlSql(mCtrlItems, this, FrameParent, mlngGridType, 2);
    // Connected only after the fields are built, so signals raised while they are being made don't
    // reach the handlers.
    connect(mCtrlItems, &ControlItems::GotFocus, this, &dlgAdvSql::periodFocus);
    connect(mCtrlItems, &ControlItems::Click, this, &dlgAdvSql::periodClick);
    mdlReg::LoadFormPosEx(this, QString::number(mlngGridType), true);
    mlngSelType = mdlReg::GetRegSetting(kSelType, 0).toInt();
    chkSelType->setChecked(mlngSelType == 1);
}

void dlgAdvSql::periodFocus(ControlItem *item)
{
    // An empty tag means an ordinary combo box, and a list that already has entries is not loaded
    // again.
    if (!item || !item->cmbBox || item->Tag().isEmpty() || item->cmbBox->count() > 0)
        return;
    const QString text = item->cmbBox->currentText();
    // Without the blocker, filling the list would send the combo box's change signals as if the
    // user had picked a period.
    const QSignalBlocker quiet(item->cmbBox);
    mdlSystem::LoadDateRangeList(item->cmbBox);
    // Restores the earlier text; when the list lacks it, findText gives -1 and the first entry is
    // taken.
    item->cmbBox->setCurrentIndex(std::max(0, int(item->cmbBox->findText(text))));
}

void dlgAdvSql::periodClick(ControlItem *item)
{
    if (!item || !item->cmbBox || item->Tag().isEmpty() || !mCtrlItems)
        return;
    // A tag "Bill" leads to the fields "Billstart" and "Billend". The start date is required, the
    // end date may be missing and is then passed as null.
    const ControlItem *start = mCtrlItems->GetItem(item->Tag() + QStringLiteral("start"));
    const ControlItem *end = mCtrlItems->GetItem(item->Tag() + QStringLiteral("end"));
    if (!start || !start->dtp)
        return;
    try {
        mdlSystem::GetDateRange(item->cmbBox, start->dtp, end ? end->dtp.data() : nullptr);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_Click"), item->Tag(), e.Number, e.Text);
    }
}

void dlgAdvSql::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("ok")) {
        // The result and the condition are set before accept, which ends the dialog and returns
        // control to the caller.
        mRet = 1;
        if (mCtrlItems)
            mstrSqlCont = mdlControl::GetSqlByCtrlItems(*mCtrlItems, mAdoRs, mlngSelType);
        accept();
    } else if (k == QLatin1String("cancel")) {
        mRet = 2;
        reject();
    }
}

// OK, Cancel, Escape and the title-bar close all end here, so position and match mode are saved
// even when the search is cancelled.
void dlgAdvSql::done(int result)
{
    mdlReg::SaveFormPosEx(this, QString::number(mlngGridType));
    mdlReg::SaveRegSetting(kSelType, mlngSelType);
    QDialog::done(result);
}
