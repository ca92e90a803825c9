#include "fields/dlg_adv_sql.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "fields/control_items.h"
#include "fields/field_clicks.h"
#include "fields/field_focus.h"
#include "fields/query_conditions.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"
#include "window_kit/combo_lists.h"
#include "window_kit/form_pos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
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

void dlgAdvSql::Init(int lngGridType, int lngMsgID, const Recordset *rs, const QString &strTableGroup)
{
    mlngGridType = lngGridType;
    mlngMsgID = lngMsgID;
    mAdoRs = rs;
    mstrTableGroup = strTableGroup;
    mstrSqlCont = {};
    mRet = 2;
    mLoaded = false;
    mLaidOut = false;
    mstrSelField.clear();
}

void dlgAdvSql::SetControlText(const QString &sText, int lID)
{
    Q_UNUSED(lID);
    if (!mCtrlItems || mstrSelField.isEmpty())
        return;
    if (ControlItem *item = mCtrlItems->GetItem(mstrSelField))
        item->SetText(sText);
}

void dlgAdvSql::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mLoaded) {
        mLoaded = true;
        Form_Load();
    }
}

void dlgAdvSql::Form_Load()
{
    delete mCtrlItems;
    mCtrlItems = new ControlItems(this);
    mLaidOut = false;
    mdlControl::InitDynamicControlSql(mCtrlItems, this, FrameParent, mlngGridType, 2);
    connect(mCtrlItems, &ControlItems::GotFocus, this, &dlgAdvSql::mCtrlItems_GotFocus);
    connect(mCtrlItems, &ControlItems::Click, this, &dlgAdvSql::mCtrlItems_Click);
    mLaidOut = true;
    mdlReg::LoadFormPosEx(this, QString::number(mlngGridType), true);
    mlngSelType = mdlReg::GetRegSetting(kSelType, 0).toInt();
    chkSelType->setChecked(mlngSelType == 1);
}

void dlgAdvSql::mCtrlItems_GotFocus(ControlItem *item)
{
    if (!item || !item->cmbBox)
        return;
    QComboBox *cmb = item->cmbBox;
    const QString field = item->FieldName.toLower();
    try {
        if (field == QLatin1String("groupid")) {
            if (item->IsLoadList || mstrTableGroup.isEmpty() || !gDbData)
                return;
            const QSignalBlocker quiet(cmb);
            cmb->clear();
            cmb->addItem(QStringLiteral("所有"));
            QString key;
            mdlControl::LoadComboListBySql(
                cmb, *gDbData,
                SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {SqlName::Checked(mstrTableGroup)}),
                QStringLiteral("Name"), key, false);
            item->IsLoadList = true;
            return;
        }
        if (field == QLatin1String("corpcountry") || field == QLatin1String("corpprovince")) {
            mdlControl::CtrlItems_GotFocus(*mCtrlItems, *item, mlngGridType);
            return;
        }
        if (field == QLatin1String("corpcity") || item->IsLoadList)
            return;
        // Refilling keeps what the condition shows.
        const QString shown = cmb->currentText();
        const QSignalBlocker quiet(cmb);
        cmb->clear();
        if (!item->Tag().isEmpty()) {
            mdlSystem::LoadDateRangeList(cmb);
        } else {
            cmb->addItem(QStringLiteral("所有"));
            mdlSystem::LoadCmbList(cmb, field, false);
        }
        const int at = cmb->findText(shown);
        if (at >= 0)
            cmb->setCurrentIndex(at);
        else if (cmb->isEditable())
            cmb->setEditText(shown);
        else
            cmb->setCurrentIndex(-1);
        item->IsLoadList = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_GotFocus"), {}, e.Number, e.Text);
    }
}

void dlgAdvSql::mCtrlItems_Click(ControlItem *item)
{
    if (!mLaidOut || !item || !item->cmbBox)
        return;
    try {
        const QString tag = item->Tag();
        if (tag.isEmpty()) {
            mstrSelField = item->FieldName;
            mdlControl::CtrlItems_Click(*mCtrlItems, *item);
            return;
        }
        ControlItem *start = mCtrlItems->GetItem(tag + QStringLiteral("start"));
        ControlItem *end = mCtrlItems->GetItem(tag + QStringLiteral("end"));
        if (!start || !start->dtp || !end || !end->dtp)
            return;
        mdlSystem::GetDateRange(item->cmbBox, start->dtp, end->dtp);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_Click"), {}, e.Number, e.Text);
    }
}

void dlgAdvSql::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("ok")) {
        mRet = 1;
        if (mCtrlItems)
            mstrSqlCont = mdlControl::GetSqlByCtrlItems(*mCtrlItems, mAdoRs, mlngSelType);
        accept();
    } else if (k == QLatin1String("cancel")) {
        mRet = 2;
        reject();
    }
}

void dlgAdvSql::done(int result)
{
    mdlReg::SaveFormPosEx(this, QString::number(mlngGridType));
    mdlReg::SaveRegSetting(kSelType, mlngSelType);
    QDialog::done(result);
}
