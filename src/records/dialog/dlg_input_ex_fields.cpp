// Moving the record between its row set and the dialog's fields, with the values the dialog
// computes rather than the user types.

#include "records/dialog/dlg_input_ex.h"

#include "bills/engine/order_numbering.h"
#include "bills/engine/partner_totals.h"
#include "bills/engine/row_lookups.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/text_utils.h"
#include "fields/combo_sources.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_binding.h"
#include "fields/trees/tree_search.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "records/dialog/seat_type_names.h"
#include "records/rules/equipment_stats.h"
#include "records/rules/next_flow_step.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "users/data_scope.h"
#include "users/password_hash.h"
#include "users/users_globals.h"

#include <QComboBox>
#include <QDateTime>
#include <QPlainTextEdit>

namespace {

QString nowText()
{
    return vb::Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Runs one rule; a missing column or field, or a failing look-up, leaves the value as it was.
template <typename F>
void quietly(F &&rule)
{
    // Only VbError is swallowed. Other exceptions still pass through, and whatever the rule
    // changed before it threw stays changed, so a flag that marks a rule as finished has to be set
    // on its last line.
    try {
        rule();
    } catch (const VbError &) {
    }
}

// False for an empty row set and also when the cursor has run past either end, the two cases in
// which there is no current row to read.
bool hasRow(const Recordset &rs)
{
    return !rs.IsEOF() && !rs.IsBOF();
}

} // namespace

// Loads the fields when bLoad is true, otherwise saves them. Mode 2 is a new record. Mode 8 is a
// copy: it loads an existing row like an edit but saves through AddNew. Other modes update the
// first row of mAdoRs. A false return means that nothing could be loaded or saved, or that the
// approval flow has no further step; a VbError is logged and also gives false.
bool dlgInputEx::SerialControls(bool bLoad, int mode)
{
    if (!mCtrlItems || !mAdoRs)
        return false;
    try {
        if (bLoad) {
            // Has to come first: it fills the drop-down lists and sets mlngObjID and mrsParent,
            // which the defaults for a new record then use.
            LoadSerialControl(*mAdoRs);
            if (mode == 2 && !PreLoadSerialControl())
                return false;
            mdlControl::SerialAdoRs(mCtrlItems, mAdoRs.get(), true);
            if (mode == 8) {
                if (mlngGridType == 6080)
                    SetFieldText(QStringLiteral("GBCode"),
                                 mdlSystem::GetOrderCodeEx(mstrTableName, QStringLiteral("GBCode"), {}, mstrFormat,
                                                           vb::DateText(vb::Clock::Today()), mstrDateField));
                if (ControlItem *item = Field(QStringLiteral("BookInDate")))
                    item->SetValue(vb::Clock::Now());
                if (!PresetFlowStep())
                    return false;
                SetNewCode();
                // A copy must not inherit the approval of the row it came from, so result, status
                // and both approvers are blanked and the step goes back to 0.
                for (const char *name : {"AuthResult", "AuthStatus", "AuthMan", "NextAuthMan"})
                    SetFieldText(QString::fromLatin1(name), QString());
                SetFieldText(QStringLiteral("AuthStepNo"), QStringLiteral("0"));
            }
            // Runs after the fields have been filled from the row, so that a stored hash does not
            // stay in the password boxes.
            LoadPwdControl(*mAdoRs);
            return true;
        }

        if (mode == 2 || mode == 8) {
            mAdoRs->AddNew();
            // For a copy, mlngID still holds the source row's ID from the load. It is replaced
            // here before anything is written, so the new row gets its own ID and the source row
            // is untouched.
            mlngID = mdlIndex::GetNewID(dataDb(), mstrTableName);
            mAdoRs->SetValue(QStringLiteral("ID"), mlngID);
            if (Field(QStringLiteral("FilePath")))
                mAdoRs->SetValue(QStringLiteral("RelPath"), GetRelPath());
        } else {
            if (!hasRow(*mAdoRs))
                return false;
            mAdoRs->MoveFirst();
            mlngID = qint64(vb::Val(mAdoRs->Text(QStringLiteral("ID"))));
        }
        // Totals the postings keep may have moved since the dialog read them.
        if (!mdlControl::SerialAdoRs(mCtrlItems, mAdoRs.get(), false, mdlJxc::PostedColumns(mstrTableName)))
            return false;
        // Runs between the field transfer and Update: the computed values have to overwrite what
        // the fields just wrote, and both go out in the same update.
        SaveSerialControl(*mAdoRs);
        return mAdoRs->Update();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("SerialControls"), QStringLiteral("|"), e.Number, e.Text);
        return false;
    }
}

void dlgInputEx::rememberRow(const Recordset &rs)
{
    // Cleared before the row check, so an empty row set leaves no values from an earlier record
    // behind. Keys are lower case because column and field names may differ in case; look-ups must
    // lower their key too.
    mLoadedValues.clear();
    if (!hasRow(rs))
        return;
    for (int i = 0; i < rs.FieldCount(); ++i)
        mLoadedValues.insert(rs.FieldName(i).toLower(), rs.Value(rs.FieldName(i)));
}

void dlgInputEx::LoadSerialControl(Recordset &rs)
{
    rememberRow(rs);
    ControlItem *group = Field(QStringLiteral("GroupID"));
    // IsLoadList makes this a one-time fill. It is set as the last step inside the rule, so a
    // failed query leaves it false and the next load tries again.
    if (group && group->cmbBox && !group->IsLoadList && !mstrTableGroup.isEmpty()) {
        quietly([&] {
            const QString table = mstrTableGroup.toLower();
            const SqlName groupTable = SqlName::Checked(mstrTableGroup);
            SqlCondition filter;
            static const QStringList scoped{QStringLiteral("pub_cusgroup"), QStringLiteral("equip_group"),
                                            QStringLiteral("mem_group"), QStringLiteral("ht_group"),
                                            QStringLiteral("rs_empgroup"), QStringLiteral("sys_ugroup")};
            // The listed group tables are narrowed to the user's data scope, except for grid type
            // 6082, which gets the full list. The condition's text goes into the SQL while its
            // values travel separately to LoadComboListBySql.
            if (scoped.contains(table) && mlngGridType != 6082)
                filter = mdlSystem::GetDataScope(mstrTableGroup, QStringLiteral("ID"));
            const QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE 1=1"), {groupTable}) + filter.Text
                                + QStringLiteral(" ORDER BY ParentID, OrderNo");
            DbTool &db = (mDbAdo && table == QLatin1String("pub_cjgroup")) ? *mDbAdo : dataDb();
            group->cmbBox->clear();
            QString key = QStringLiteral("*");
            mdlControl::LoadComboListBySql(group->cmbBox, db, sql, QStringLiteral("Name"), key, false, filter.Values);
            group->cmbBox->setCurrentIndex(-1);
            group->IsLoadList = true;
        });
    }
    // A front-desk seat picks its type from the types kept for its kind of seat.
    ControlItem *seatType = Field(QStringLiteral("GroupName"));
    const QString typeTable = mdlRecords::SeatTypeTable(mstrTableName);
    if (seatType && seatType->cmbBox && !seatType->IsLoadList && !typeTable.isEmpty()) {
        quietly([&] {
            const QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY ParentID, OrderNo, ID"), {SqlName::Checked(typeTable)});
            seatType->cmbBox->clear();
            QString key = QStringLiteral("*");
            mdlControl::LoadComboListBySql(seatType->cmbBox, dataDb(), sql, QStringLiteral("Name"), key, false, {});
            // QComboBox selects the first entry when an empty list is filled. Without this reset,
            // SaveSerialControl would see an index of 0 and take the first type as the user's
            // choice.
            seatType->cmbBox->setCurrentIndex(-1);
            seatType->IsLoadList = true;
        });
    }
    const bool row = hasRow(rs);
    // Fetches the owner's row into mrsParent by mlngObjID. Without a positive ID or a group table
    // it leaves mrsParent as it was, so callers still check it before reading.
    auto ownerRow = [&] {
        if (mlngObjID > 0 && !mstrTableGroup.isEmpty()) {
            DbTool *db = &dataDb();
            mrsParent = mdlJxc::GetTableRsByID(mlngObjID, db, mstrTableGroup);
        }
    };
    if (Field(QStringLiteral("ObjName")) && row) {
        quietly([&] {
            mlngObjID = int(vb::Val(rs.Text(QStringLiteral("ObjID"))));
            ownerRow();
            if (mrsParent && hasRow(*mrsParent))
                SetFieldText(QStringLiteral("ObjName"), mrsParent->Text(QStringLiteral("Name")));
        });
    }
    // The field shows a name while its tag carries the ID. SaveSerialControl writes the tag back
    // to XMID, so code that changes the name must change the tag as well.
    if (rs.HasField(QStringLiteral("XMID")) && row)
        if (ControlItem *xm = Field(QStringLiteral("XMName")))
            xm->SetTag(QString::number(qint64(vb::Val(rs.Text(QStringLiteral("XMID"))))));
    if (rs.HasField(QStringLiteral("ObjID")) && row) {
        quietly([&] {
            mlngObjID = int(vb::Val(rs.Text(QStringLiteral("ObjID"))));
            ownerRow();
        });
        // The tag on txtDetail is the ID that the save reads back when mlngShowSelObj is 1: an
        // ObjID of 42 becomes the tag "42" and is written as 42 again.
        if (mlngShowSelObj == 1 || (mlngObjID > 0 && mlngGridTypeG > 0))
            txtDetail->setProperty("Tag", QString::number(mlngObjID));
    }
    // Everything below reads the current row. With no row, the dialog keeps the ID, group and
    // flags it already had.
    if (!row)
        return;
    // Only fills a gap: a group already set on the dialog wins over the one stored in the row.
    if (mlngGroupID == 0 && rs.HasField(QStringLiteral("GroupID")))
        mlngGroupID = int(vb::Val(rs.Text(QStringLiteral("GroupID"))));
    if (rs.HasField(QStringLiteral("AuthMan")))
        mstrAuthMan = rs.Text(QStringLiteral("AuthMan"));
    if (rs.HasField(QStringLiteral("BillMan")))
        mstrBillMan = rs.Text(QStringLiteral("BillMan"));
    if (mlngGridType == 4002 && rs.HasField(QStringLiteral("HTSFType")))
        if (ControlItem *sfk = Field(QStringLiteral("SFKName")))
            sfk->SetTag(QString::number(int(vb::Val(rs.Text(QStringLiteral("HTSFType"))))));
    mlngID = qint64(vb::Val(rs.Text(QStringLiteral("ID"))));
    if (rs.HasField(QStringLiteral("CheckFlag")))
        mlngCheckFlag = int(vb::Val(rs.Text(QStringLiteral("CheckFlag"))));
    if (mlngShowExec == 1)
        mlngFlagE = int(vb::Val(rs.Text(QStringLiteral("FlagE"))));
}

// Fills the defaults of a new record. A VbError part way is logged and the remaining defaults are
// skipped, but the record still opens; only PresetFlowStep can make this return false.
bool dlgInputEx::PreLoadSerialControl()
{
    SetFieldText(QStringLiteral("BillMan"), gstrUserName);
    SetFieldText(QStringLiteral("EmpMan"), gstrUserName);
    SetFieldText(QStringLiteral("DepartMent"), gstrUserDept);
    try {
        if (mlngGridType == 6060)
            SetFieldText(QStringLiteral("PeriodUnit"), QStringLiteral("小时"));
        if (ControlItem *group = Field(QStringLiteral("GroupID"))) {
            if (mlngObjID == 0)
                mlngObjID = mdlIndex::GetRelValue(mstrTableGroup).toInt();
            if (group->cmbBox) {
                // Matches on the ID stored with each entry, not on its position. With entries 3, 7
                // and 9, an mlngObjID of 7 selects index 1, while 5 finds nothing and clears the
                // selection with -1.
                int found = -1;
                for (int i = 0; i < group->cmbBox->count(); ++i)
                    if (group->cmbBox->itemData(i).toInt() == mlngObjID)
                        found = i;
                group->cmbBox->setCurrentIndex(found);
            }
        }
        SetFieldText(QStringLiteral("ObjID"), QString::number(mlngObjID));
        // A new seat added under a type starts with that type.
        if (ControlItem *seatType = Field(QStringLiteral("GroupName")); seatType && seatType->cmbBox && mlngObjID > 0)
            for (int i = 0; i < seatType->cmbBox->count(); ++i)
                if (seatType->cmbBox->itemData(i).toInt() == mlngObjID)
                    seatType->cmbBox->setCurrentIndex(i);
        // A new running record starts from the asset's operating hours so far.
        if (Field(QStringLiteral("LJYZHours")) && gDbData)
            SetFieldText(QStringLiteral("LJYZHours"), QString::number(RunningHoursBefore(0), 'g', 15));
        SetNewCode();
        switch (mlngGridType) {
        case 4077: SetFieldText(QStringLiteral("JCState"), QStringLiteral("进行中")); break;
        case 4108:
            SetFieldText(QStringLiteral("ZCIOType"), QStringLiteral("出库"));
            SetFieldText(QStringLiteral("JCState"), QStringLiteral("进行中"));
            break;
        case 5008:
        case 6008:
            // Copies the owner's present department, person, address and team into the Old fields,
            // so the record keeps the state before the change. Without an owner row they stay as
            // they are.
            if (mrsParent && hasRow(*mrsParent)) {
                SetFieldText(QStringLiteral("OldDepartMent"), mrsParent->Text(QStringLiteral("UseDepartMent")));
                SetFieldText(QStringLiteral("OldEmpMan"), mrsParent->Text(QStringLiteral("BGMan")));
                SetFieldText(QStringLiteral("OldAddress"), mrsParent->Text(QStringLiteral("Address")));
                SetFieldText(QStringLiteral("OldTeam"), mrsParent->Text(QStringLiteral("UseTeam")));
            }
            break;
        case 6107: SetFieldText(QStringLiteral("Amount"), QStringLiteral("1")); break;
        case 7002:
            if (mrsParent && hasRow(*mrsParent)) {
                SetFieldText(QStringLiteral("OldDepartMent"), mrsParent->Text(QStringLiteral("NewDepartMent")));
                SetFieldText(QStringLiteral("OldHeadShip"), mrsParent->Text(QStringLiteral("HeadShip")));
            }
            break;
        default: break;
        }
        SetFieldText(QStringLiteral("AuthMan"), gstrUserName);
        if (ControlItem *date = Field(QStringLiteral("AuthDate"))) {
            // A date picker takes a date value; any other control gets the same moment as
            // formatted text.
            if (date->ControlType == CtrlType::DatePicker)
                date->SetValue(vb::Clock::Now());
            else
                date->SetText(nowText());
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("PreLoadSerialControl"), {}, e.Number, e.Text);
    }
    return PresetFlowStep();
}

double dlgInputEx::RunningHoursBefore(qint64 leftOut) const
{
    // Calculates for the asset in mlngObjID up to the current year and month. gDbData is
    // dereferenced unchecked, so the caller tests it first; a new record passes 0 for leftOut.
    const QDate today = vb::Clock::Today();
    return mdlRpt::CalcEquipTJOne(*gDbData, QStringLiteral("LJYZHours"), mlngObjID, today.year(), today.month(), leftOut);
}

bool dlgInputEx::PresetFlowStep()
{
    // Applies to grid type 6085 alone; other types pass straight through. GetNextFlowStep returns
    // the step's name and fills its number into step. An empty name means the flow is finished:
    // the user is told, mblnFlowDone is set and the load stops. mlngObjID must be settled before
    // the call.
    if (mlngGridType != 6085)
        return true;
    // The approval records of equipment bills follow flow 1, the flow whose steps the step
    // field's drop-down offers.
    constexpr int kFlow = 1;
    int step = 0;
    const QString name = mdlSystem::GetNextFlowStep(dataDb(), kFlow, mlngObjID, mstrTableName, step);
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("已经审核完毕，无需再审核！"), ui::vbExclamation);
        mblnFlowDone = true;
        return false;
    }
    SetFieldText(QStringLiteral("FlowCurNo"), QString::number(step));
    SetFieldText(QStringLiteral("FlowCurStep"), name);
    return true;
}

void dlgInputEx::LoadPwdControl(Recordset &)
{
    // A stored password is a one-way hash: the fields start empty and a save keeps the stored
    // value unless a new password is entered twice.
    SetFieldText(QStringLiteral("Pwd"), QString());
    SetFieldText(QStringLiteral("PwdEx"), QString());
}

// Sets the columns the form does not supply, or whose form value must not stand. Inside the column
// loop a failing column is skipped and the others go on. After the loop nothing is caught here, so
// a VbError ends the save in SerialControls.
void dlgInputEx::SaveSerialControl(Recordset &rs)
{
    // The seat type picked in the form is the seat's type.
    if (ControlItem *seatType = Field(QStringLiteral("GroupName"));
        seatType && seatType->cmbBox && seatType->cmbBox->currentIndex() >= 0 && !mdlRecords::SeatTypeTable(mstrTableName).isEmpty())
        mlngObjID = seatType->cmbBox->currentData().toInt();
    auto set = [&](const QString &column, const QVariant &value) { rs.SetValue(column, value); };
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString column = rs.FieldName(i);
        const QString lower = column.toLower();
        quietly([&] {
            if (lower == QLatin1String("objid")) {
                if (mlngObjID > 0)
                    set(column, mlngObjID);
            } else if (lower == QLatin1String("groupid")) {
                // The owner's ID goes into GroupID only when the form has no such field; otherwise
                // it would overwrite the group picked there.
                if (!Field(QStringLiteral("GroupID")) && mlngObjID > 0)
                    set(column, mlngObjID);
            } else if (lower == QLatin1String("xmid")) {
                if (ControlItem *xm = Field(QStringLiteral("XMName")))
                    set(column, vb::Val(xm->Tag()));
            } else if (lower == QLatin1String("htsftype")) {
                if (mlngGridType == 4002 && !Field(QStringLiteral("HTSFType")))
                    if (ControlItem *sfk = Field(QStringLiteral("SFKName")))
                        set(column, vb::Val(sfk->Tag()));
            } else if (AdoType::IsDate(rs.FieldType(i)) && !Field(column)
                       && rs.Value(column).toString().isEmpty()) {
                // Reached only for date columns that have no field and are still empty. The four
                // listed ones get the current time, any other gets a null date; a date already
                // stored is never restamped.
                static const QStringList stamped{QStringLiteral("billdate"), QStringLiteral("lrdate"),
                                                 QStringLiteral("bookindate"), QStringLiteral("jddate")};
                set(column, stamped.contains(lower) ? QVariant(vb::Clock::Now()) : QVariant(QMetaType::fromType<QDateTime>()));
            }
        });
    }
    // A masked field shows stars to a user who may not see it: what it stored stays.
    if (mCtrlItems) {
        // Relies on rememberRow having run at load. A new record has no remembered values, so its
        // fields are left as written.
        for (ControlItem *item : mCtrlItems->Items())
            if (fieldMasked(item->FieldName) && mLoadedValues.contains(item->FieldName.toLower()))
                set(item->FieldName, mLoadedValues.value(item->FieldName.toLower()));
    }
    if (rs.HasField(QStringLiteral("SName"))) {
        if (ControlItem *s = Field(QStringLiteral("SName")))
            set(QStringLiteral("SName"), s->Text());
        else
            set(QStringLiteral("SName"), mdlString::GetPYCode(rs.Text(QStringLiteral("Name"))));
    }
    if (rs.HasField(QStringLiteral("Pwd")) && Field(QStringLiteral("Pwd"))) {
        const QString pwd = FieldText(QStringLiteral("Pwd"));
        // With both boxes blank, the hash remembered at load is written back, since the blank
        // field must not replace it. Any entry leads to a fresh hash.
        if (pwd.isEmpty() && FieldText(QStringLiteral("PwdEx")).isEmpty())
            set(QStringLiteral("Pwd"), mLoadedValues.value(QStringLiteral("pwd"), QString()));
        else
            set(QStringLiteral("Pwd"), PasswordHash::Hash(pwd));
    }
    if (rs.HasField(QStringLiteral("AuthStatus")) && rs.Text(QStringLiteral("AuthStatus")).isEmpty())
        set(QStringLiteral("AuthStatus"), Field(QStringLiteral("AuthStatus")) ? FieldText(QStringLiteral("AuthStatus"))
                                                                              : QStringLiteral("未提交/未通过"));
    if (rs.HasField(QStringLiteral("ParentID")) && mlngPID != 0 && mlngOperType != 3)
        set(QStringLiteral("ParentID"), mlngPID);
    if (rs.HasField(QStringLiteral("RelID")) && mlngRelID != 0)
        set(QStringLiteral("RelID"), mlngRelID);
    // Needs both no field and an empty column, so a later edit by another user does not replace
    // the original name. BillCode below follows the same rule and keeps its number once given.
    if (rs.HasField(QStringLiteral("BillMan")) && !Field(QStringLiteral("BillMan"))
        && rs.Text(QStringLiteral("BillMan")).isEmpty())
        set(QStringLiteral("BillMan"), gstrUserName);
    if (rs.HasField(QStringLiteral("BillCode")) && !Field(QStringLiteral("BillCode"))
        && rs.Text(QStringLiteral("BillCode")).isEmpty())
        set(QStringLiteral("BillCode"),
            mdlSystem::GetOrderCodeEx(mstrTableName, QStringLiteral("BillCode"), mstrPreCode, mstrFormat,
                                      vb::DateText(vb::Clock::Today()), mstrDateField));
    // PickDetails offers this type only rows whose IsMain is 0 or null, so setting 1 here keeps a
    // saved main record out of that list.
    if (mlngGridType == 5106 && rs.HasField(QStringLiteral("IsMain"))) {
        set(QStringLiteral("AmountDJ"), rs.Text(QStringLiteral("Amount")));
        set(QStringLiteral("IsMain"), 1);
    }
    if ((mlngGridType == 5101 || mlngGridType == 5301) && rs.HasField(QStringLiteral("AmountDJ")))
        set(QStringLiteral("AmountDJ"), rs.Text(QStringLiteral("Amount")));
    // Stamped on every save, edits included, so these columns name the last user to save and the
    // time.
    if (mlngGridType == 5115) {
        set(QStringLiteral("AuthMan"), gstrUserName);
        set(QStringLiteral("AuthTime"), vb::Clock::Now());
    }
    // Comes last so that the object held in the txtDetail tag overrides the ObjID set in the
    // column loop.
    if (mlngShowSelObj == 1 && rs.HasField(QStringLiteral("ObjID")))
        set(QStringLiteral("ObjID"), vb::Val(txtDetail->property("Tag").toString()));
}
