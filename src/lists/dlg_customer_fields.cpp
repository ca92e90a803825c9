// The entry fields of the list window's field page: the record type's own entry form, built from
// its field definitions as the record dialog builds it, showing the current record and saving
// it back from the page's "修改" button.

#include "lists/dlg_customer.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/combo_sources.h"
#include "fields/entry_fields.h"
#include "fields/field_binding.h"
#include "fields/field_clicks.h"
#include "fields/field_focus.h"
#include "fields/field_names.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "users/data_scope.h"
#include "users/right_check.h"

#include <QComboBox>

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The fields named by the list's pickers that answer into the field page.
bool isDepartmentField(const QString &canonical)
{
    static const QStringList kinds{QStringLiteral("department"),    QStringLiteral("wxdepartment"),
                                   QStringLiteral("jsdepartment"),  QStringLiteral("indepartment"),
                                   QStringLiteral("outdepartment"), QStringLiteral("usedepartment"),
                                   QStringLiteral("newdepartment"), QStringLiteral("olddepartment")};
    return kinds.contains(canonical);
}

} // namespace

bool dlgCustomer::InitDynamicControl()
{
    if (mCtrlItems)
        return true;
    if (!gDbSys || !TabProp)
        return false;
    try {
        auto rows = mdlControl::OpenEntryFieldRows(*gDbSys, mlngGridType);
        if (!rows)
            throw VbError(VbErr::DbFailure, gDbSys->LastError());
        if (rows->IsEOF())
            return false;
        rows->MoveFirst();
        // The page scrolls: an entry form is taller than the band below the list.
        QWidget *page = TabProp->widget(0);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(page);
        scroll->setObjectName(QStringLiteral("scrollProp0"));
        scroll->setFrameShape(QFrame::NoFrame);
        frameProp0 = new QWidget(scroll);
        frameProp0->setObjectName(QStringLiteral("frameParent"));
        for (int i = 0; i < 3; ++i) {
            auto *remark = new QPlainTextEdit(frameProp0);
            remark->setObjectName(QStringLiteral("txtRemark_%1").arg(i));
            remark->hide();
        }
        mCtrlItems = new ControlItems(this);
        mCtrlItems->SetForm(this, frameProp0);
        mCtrlItems->SetRemarkTextBox(frameProp0, 3);
        mdlControl::InitControls(*mCtrlItems, *rows);
        int right = 0, bottom = 0;
        for (QWidget *w : frameProp0->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isHidden())
                continue;
            right = std::max(right, w->geometry().right());
            bottom = std::max(bottom, w->geometry().bottom());
        }
        frameProp0->setMinimumSize(right + 12, bottom + 12);
        frameProp0->resize(right + 12, bottom + 12);
        scroll->setWidget(frameProp0);
        layout->addWidget(scroll);

        // The group field offers the list's groups, within the user's data scope.
        ControlItem *group = mCtrlItems->GetItem(QStringLiteral("GroupID"));
        const std::optional<SqlName> groupTable = SqlName::From(mstrTableGroup);
        if (group && group->cmbBox && groupTable && mDbAdo) {
            const SqlCondition scope = mdlSystem::GetDataScope(mstrTableGroup, QStringLiteral("ID"));
            const QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE 1=1"), {*groupTable}) + scope.Text
                                + QStringLiteral(" ORDER BY ParentID, OrderNo");
            QString key = QStringLiteral("*");
            mdlControl::LoadComboListBySql(group->cmbBox, *mDbAdo, sql, QStringLiteral("Name"), key, false, scope.Values);
            group->IsLoadList = true;
        }

        connect(mCtrlItems, &ControlItems::Click, this, [this](ControlItem *item) {
            if (!item)
                return;
            mstrSelField = item->FieldName;
            mdlControl::CtrlItems_Click(*mCtrlItems, *item);
        });
        connect(mCtrlItems, &ControlItems::GotFocus, this, [this](ControlItem *item) {
            if (item)
                mdlControl::CtrlItems_GotFocus(*mCtrlItems, *item, 0);
        });
        connect(mCtrlItems, &ControlItems::KeyPress, this, [this](ControlItem *item, int &keyAscii) {
            if (item)
                mdlControl::CtrlItems_KeyPress(*mCtrlItems, *item, keyAscii);
        });
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitDynamicControl"), {}, e.Number, e.Text);
        return false;
    }
}

bool dlgCustomer::SerialControls(bool load, int oper, QString *error)
{
    if (!mCtrlItems || !mAdoRs || !mDbAdo)
        return false;
    try {
        if (load) {
            // A value the record lacks must not show the previous record's.
            for (ControlItem *item : mCtrlItems->Items())
                if (item->cmbBox)
                    item->cmbBox->setCurrentIndex(-1);
            const bool ok = mdlControl::SerialAdoRs(mCtrlItems, mAdoRs.get(), true);
            mFieldTexts.clear();
            for (const ControlItem *item : mCtrlItems->Items())
                mFieldTexts.insert(item, item->Text());
            return ok;
        }
        // The record and whatever its fields carry are written together or not at all.
        Transaction tx(*mDbAdo);
        if (oper == 2) {
            mAdoRs->AddNew();
            mAdoRs->SetValue(QStringLiteral("ID"), mdlIndex::GetNewID(*mDbAdo, mstrTableName));
        } else {
            if (mAdoRs->IsEOF() && mAdoRs->IsBOF())
                return false;
            mAdoRs->MoveFirst();
        }
        const QVector<QVariant> before = oper == 2 ? QVector<QVariant>() : mAdoRs->CurrentRow();
        if (!mdlControl::SerialAdoRs(mCtrlItems, mAdoRs.get(), false)) {
            mAdoRs->CancelUpdate();
            return false;
        }
        if (oper != 2)
            keepUntouchedColumns(before);
        if (!mAdoRs->Update() || !tx.Commit()) {
            if (error)
                *error = mDbAdo->LastError();
            mAdoRs->CancelUpdate();
            return false;
        }
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("SerialControls"), {}, e.Number, e.Text);
        if (error)
            *error = e.Text;
        return false;
    }
}

void dlgCustomer::keepUntouchedColumns(const QVector<QVariant> &before)
{
    // Only what the user changed is written: a field whose list lacks the stored value (a group
    // outside the user's scope, a code no longer listed) keeps it instead of storing an empty one.
    QSet<QString> changed;
    for (const ControlItem *item : mCtrlItems->Items()) {
        if (mFieldTexts.contains(item) && mFieldTexts.value(item) == item->Text())
            continue;
        const QString field = item->FieldName.toLower();
        changed << field;
        if (field == QLatin1String("yhtype"))
            changed << QStringLiteral("yhtypeval");
        else if (field == QLatin1String("zjmethod"))
            changed << QStringLiteral("zjtype");
    }
    for (int col = 0; col < mAdoRs->FieldCount() && col < before.size(); ++col)
        if (!changed.contains(mAdoRs->FieldName(col).toLower()))
            mAdoRs->SetValue(col, before.at(col));
}

void dlgCustomer::LoadCtrlItems()
{
    if (!mCtrlItems)
        return;
    if (mAdoRs && !mAdoRs->IsEOF()) {
        SerialControls(true, 0);
        return;
    }
    // No current record: the fields show nothing of the one shown before.
    mCtrlItems->ClearText();
    for (ControlItem *item : mCtrlItems->Items())
        if (item->cmbBox)
            item->cmbBox->setCurrentIndex(-1);
    mFieldTexts.clear();
}

void dlgCustomer::SaveCtrlItems()
{
    const std::optional<SqlName> table = SqlName::From(mstrTableName);
    if (!mCtrlItems || !mDbAdo || mlngCurObjID <= 0 || !table)
        return;
    // The fields change the list's own record: the list's edit right, as for a cell edited in place.
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID > 0 ? mlngMsgID : 1133, 3))
        return;
    // The record as stored now, so the save changes only what the fields show.
    mAdoRs = mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {*table}), {mlngCurObjID});
    if (!mAdoRs || mAdoRs->IsEOF()) {
        ui::MsgBox(QStringLiteral("没有选择主表内容！"), ui::vbExclamation);
        return;
    }
    mAdoRs->MoveFirst();
    QString error;
    if (!SerialControls(false, 0, &error)) {
        ui::MsgBox(QStringLiteral("保存失败：") + error, ui::vbExclamation);
        return;
    }
    const int row = grdPage->Row();
    if (row >= grdPage->FixedRows() && row < grdPage->LoadedRows()) {
        auto stored = mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {*table}), {mlngCurObjID});
        if (stored && !stored->IsEOF()) {
            stored->MoveFirst();
            mdlGridEx::RefreshGridRowByRs(grdPage, *stored, row);
        }
    }
}

bool dlgCustomer::SetFieldPageText(const QString &sText)
{
    if (!mCtrlItems || !isDepartmentField(mdlControl::IsPersonField(mstrSelField).toLower()))
        return false;
    ControlItem *item = mCtrlItems->GetItem(mstrSelField);
    if (!item)
        return false;
    item->SetText(sText);
    return true;
}
