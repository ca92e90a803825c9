// The save of the record dialog: the ordered checks, then one transaction for the master row, the
// detail rows and the save hooks; the caller's list row follows once it has committed.

#include "records/dialog/dlg_input_ex.h"

#include "users/login_records.h"

#include "bills/engine/order_numbering.h"
#include "bills/engine/row_lookups.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/dialog/detail_rows.h"
#include "records/dialog/record_save_hooks.h"
#include "records/dialog/repair_material_issue.h"
#include "records/ops/approval_list.h"
#include "records/rules/equipment_rules.h"
#include "users/right_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

QString plainNumber(double value)
{
    return vb::NumText(value);
}

} // namespace

// The checks run from cheap to costly and each one returns false before anything is written. True
// means the record is stored, except for mlngObjID -3, which ends the save early with nothing
// written and mRet untouched. bHide false saves and leaves the dialog open; bHide true closes it
// or prepares the next new record.
bool dlgInputEx::ProcSave(bool bHide)
{
    // The flow chosen on an asset's approval page is not kept with the record: the record is saved
    // and the flow is chosen again when it is submitted. Said only where the page offers a choice.
    if (mlngGridType == 5101 && !TabProp->isHidden() && TabProp->isTabVisible(1) && cmbFlow->isEnabled())
        ui::MsgBox(QStringLiteral("注意：流程选择不能保存！"), ui::vbExclamation);
    if (lblFlag->isVisible() && mlngCheckFlag == 1) {
        ui::MsgBox(QStringLiteral("单据记录已审核，不能再修改！"), ui::vbExclamation);
        return false;
    }
    // Operation 8 is tested with the right of operation 2; other operations are tested under their
    // own number.
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, mlngOperType == 8 ? 2 : mlngOperType))
        return false;
    if (mlngObjID == -3)
        return true;
    if (!mCtrlItems) {
        ui::MsgBox(QStringLiteral("系统无相关设置配置，请检查系统文件或者重新配置！"), ui::vbExclamation);
        return false;
    }
    if (!mdlControl::IsValidData(*mCtrlItems))
        return false;
    // Besides refusing, IsCanEdit takes mlngID from the row set for an edit, so it has to run
    // before writeRecord, which uses mlngID for the detail rows and the hooks.
    if (!IsCanEdit())
        return false;
    // A record saved already is written again only when it was changed since.
    if (!mblnSaveDone || mblnChanged) {
        // The two entries are compared only where the form has both fields; a form with one of
        // them or neither skips the test.
        if (Field(QStringLiteral("Pwd")) && Field(QStringLiteral("PwdEx"))
            && FieldText(QStringLiteral("Pwd")) != FieldText(QStringLiteral("PwdEx"))) {
            ui::MsgBox(QStringLiteral("两次密码输入不一致！"), ui::vbExclamation);
            return false;
        }
        if (ControlItem *group = Field(QStringLiteral("GroupID"))) {
            // An index below 0 means that nothing is picked in the list. A GroupID field without a
            // combo box is not tested here.
            if (group->cmbBox && group->cmbBox->currentIndex() < 0) {
                ui::MsgBox(QStringLiteral("请选定分组！"), ui::vbExclamation);
                group->SetFocus();
                return false;
            }
        }
        if (!mstrTableName.isEmpty()) {
            // The group table decides how strict the duplicate test is: with 0 the user may accept
            // a duplicate, with 1 it is refused. A group table in neither list gets no duplicate
            // test.
            const QString g = mstrTableGroup.toLower();
            if (g == QLatin1String("pub_cusgroup") || g == QLatin1String("pub_vengroup")
                || g == QLatin1String("equip_group") || g == QLatin1String("pub_cjgroup")
                || g == QLatin1String("rs_empgroup")) {
                if (!IsValidCrm(mstrTableName, 0))
                    return false;
            } else if (g == QLatin1String("sys_ugroup") || g == QLatin1String("ht_group")) {
                if (!IsValidCrm(mstrTableName, 1))
                    return false;
            }
        }
        if (mstrTableName.toUpper() == QLatin1String("HT_SFB") && Field(QStringLiteral("SSMoney"))
            && Field(QStringLiteral("YSMoney"))) {
            // With a plan of 100 and 120 received the user is asked; with 100 and 100 the save
            // goes on without a question. Text that is not a number is read by Val, so no separate
            // check of the format is made here.
            const double received = vb::Val(FieldText(QStringLiteral("SSMoney")));
            const double planned = vb::Val(FieldText(QStringLiteral("YSMoney")));
            if (planned < received
                && ui::MsgBox(QStringLiteral("实际收款[") + plainNumber(received) + QStringLiteral("]大于收付款计划金额[")
                                  + plainNumber(planned) + QStringLiteral("]，是否强制执行本次操作？"),
                              ui::vbYesNo | ui::vbQuestion)
                       != ui::vbYes)
                return false;
        }
        if (AddingNew() && vb::Val(mstrCheckCode) == 1 && Field(QStringLiteral("Code"))) {
            const QString code = FieldText(QStringLiteral("Code"));
            // An existing code is only a question here, and it is asked only for a new record and
            // when mstrCheckCode reads as 1. This runs outside the transaction, so writeRecord
            // looks again for an automatic code.
            if (mdlSystem::IsExistRs(mstrTableName, code, QStringLiteral("Code"))
                && ui::MsgBox(QStringLiteral("编码[") + code + QStringLiteral("]已存在，是否继续增加？"),
                              ui::vbYesNo | ui::vbQuestion)
                       != ui::vbYes)
                return false;
        }

        ui::BusyScope busy;
        QString error;
        // writeRecord hands its reason back in error. A refusal is shown in its own words, since
        // the text already explains it; other errors get the failure prefix.
        if (!writeRecord(error)) {
            // Nothing of the save is stored; the dialog keeps what was typed.
            ui::MsgBox(mdlVersion::IsRefusal(error) ? error : QStringLiteral("保存失败：") + error, ui::vbExclamation);
            return false;
        }
        // In tree mode no row is appended to the caller's grid; the 0 makes SaveData fall back to
        // that grid's current row. Both calls come after the commit, so the list does not show a
        // row that was rolled back.
        const int row = mblnTreeMode ? 0 : UpdateOwnerGrid();
        SaveData(row);
    }

    // Also reached when the record was saved before and not changed since, so closing after a
    // print still reports success. ObjectAddEdit returns mRet to its caller once the dialog has
    // ended.
    mRet = 1;
    mblnSaveDone = true;
    mblnChanged = false;
    if (!bHide) {
        // Saved without closing (printing): later changes go to the same row.
        mRowSaved = mlngOperType == 2 || mlngOperType == 8;
        return true;
    }
    const bool adding = mlngOperType == 2 || mlngOperType == 5 || mlngOperType == 8;
    // The dialog stays open for another record only when the box is ticked and the operation is 2,
    // 5 or 8. In every other case it closes.
    if (!chkAddType->isChecked() || mlngOperType == 3 || !adding) {
        hideDialog();
        return true;
    }
    // Clearing mblnSaveDone makes the next save write even if the user changes nothing more.
    // mblnChanged is cleared after SetNewCode, so that filling in the new code does not count as a
    // change.
    mblnSaveDone = false;
    mRowSaved = false;
    SetNewCode();
    mblnChanged = false;
    return true;
}

// Collects what the save needs from the controls, then runs each step inside one transaction. On
// failure the members the steps may have altered are put back and error holds the reason; on
// success the stored IDs go to the detail grid.
bool dlgInputEx::writeRecord(QString &error)
{
    DbTool &db = dataDb();
    // A rollback restores the database but not the objects in memory, so the row set, the ID and
    // the code are remembered before the first step can alter them.
    const auto before = mAdoRs ? mAdoRs->Clone() : nullptr;
    const qint64 idBefore = mlngID;
    const QString codeBefore = FieldText(QStringLiteral("Code"));
    mdlRecords::DetailRows details;
    takeDetailRows(details);
    QVector<qint64> savedIDs;
    // Both maps are keyed by the lower-case field name, so hooks must look up in lower case.
    // fields holds the text of each control; listData holds the data behind a selected list entry,
    // and a list with nothing selected has no entry in it.
    QHash<QString, QString> fields;
    QHash<QString, QVariant> listData;
    for (ControlItem *item : mCtrlItems->Items()) {
        fields.insert(item->FieldName.toLower(), item->Text());
        if (item->cmbBox && item->cmbBox->currentIndex() >= 0)
            listData.insert(item->FieldName.toLower(), item->cmbBox->currentData());
    }
    // Asked before the transaction, so that no lock waits for the answer.
    const bool removeScrapped = mdlRecords::RemovesScrappedAssets(mlngGridType, fields)
                                && ui::MsgBox(mdlRecords::ScrapRemovalQuestion(), ui::vbOKCancel | ui::vbQuestion) == ui::vbOK;
    // A repair's spare parts leave stock in the same transaction; their bill opens after it.
    const MtlLines spareParts = mdlRecords::RepairSpareParts(mlngGridType, Field(QStringLiteral("WXCorpType")), grdPage->Model());
    mdlJxc::RelOrderResult issue;
    bool ok = false;
    {
        // ok gates each step: after the first failure the later ones are skipped and the block is
        // left without Commit. The braces end the life of tx before the members are restored and
        // the error is logged below.
        Transaction tx(db);
        if (!tx.IsActive()) {
            error = db.LastError();
        } else {
            ok = true;
            // An edit writes only over the version the dialog read; the check and the raise are
            // one statement, so of two workstations saving one version only one can. The row set
            // then holds what the claim stored, so that the row's own write keeps it.
            if (!AddingNew() && mAdoRs && !mAdoRs->IsEOF() && !mAdoRs->IsBOF()) {
                const mdlVersion::ClaimResult claim =
                    mdlVersion::ClaimRow(db, mstrTableName, qint64(vb::Val(mAdoRs->Text(QStringLiteral("ID")))),
                                         mdlVersion::ReadVersion(*mAdoRs), mdlVersion::Kind::Record);
                if (claim.Outcome == mdlVersion::Claim::Done) {
                    mdlVersion::KeepClaim(*mAdoRs, claim);
                } else {
                    // A claim that is not Done stops the save before the master row is touched,
                    // and its text becomes the message the user sees.
                    ok = false;
                    error = claim.Text;
                }
            }
            // The shown automatic code is taken now, under the numbering lock; another
            // workstation may have taken it since it was shown.
            if (ok && AddingNew() && mblnAutoCode && Field(QStringLiteral("Code")) && !mAutoCode.isEmpty()
                && codeBefore == mAutoCode && mdlSystem::IsExistRs(mstrTableName, codeBefore, QStringLiteral("Code"))) {
                // Only a code still equal to mAutoCode is replaced; one typed over by the user
                // stays as typed. If the dialog shows 0012 and another workstation has stored 0012
                // meanwhile, SetNewCode works out a new one. This must precede SerialControls,
                // which writes the fields.
                mdlIndex::GetNewID(db, mstrTableName);
                SetNewCode();
            }
            // The master row goes first because the detail rows, the hooks and the material issue
            // below refer to it through mlngID. When it is not a new row, the operation passed is
            // 3, whatever mlngOperType says, as after a save that left the dialog open. A failure
            // without a database error still needs a text, hence the fallback.
            if (ok && !SerialControls(false, AddingNew() ? mlngOperType : 3)) {
                ok = false;
                error = db.LastError().isEmpty() ? QStringLiteral("记录没有写入") : db.LastError();
            }
            if (ok && mlngNeedAuth > 0 && mAdoRs
                && !mdlDoc::AddEditAuthList(db, mlngGridType, mstrCaption, mstrTableName, *mAdoRs, error))
                ok = false;
            // Runs only when the dialog has both a detail grid type and a detail table. savedIDs
            // is filled here but reaches the grid only after the commit.
            if (ok && mlngGridTypeC > 0 && !mstrTableSub.isEmpty()
                && !mdlRecords::SaveDetailRows(db, mstrTableSub, mstrRelField, mlngID, details, savedIDs, error))
                ok = false;
            if (ok) {
                mdlRecords::SavedRecord record;
                record.GridType = mlngGridType;
                record.TableName = mstrTableName;
                // The hooks receive ID 0 for these two grid types and the record's own ID for the
                // others, so a hook serving them cannot rely on ID.
                record.ID = (mlngGridType == 4077 || mlngGridType == 4106) ? 0 : mlngID;
                record.ObjID = mlngObjID;
                record.OperType = mlngOperType;
                record.Fields = fields;
                record.ListData = listData;
                record.RemoveScrapped = removeScrapped;
                record.TableSub = mstrTableSub;
                record.DetailKeys = details.Keys;
                record.DetailRows = details.Cells;
                // The hooks run after the master and detail rows within the same transaction, so
                // they can read both through db, and a hook that returns false takes both back.
                ok = mdlRecords::RunRecordSaveHooks(db, record, error);
            }
            // A record that carries out a plan row is logged with its save: a log that cannot be
            // written undoes the save.
            if (ok && AddingNew() && mlngRelID > 0 && glngAutoLog != 0
                && !mdlJxc::AddLogInfoEx(db, QString(), QString(), QStringLiteral("增加"), 0)) {
                ok = false;
                error = db.LastError().isEmpty() ? QStringLiteral("操作日志没有写入") : db.LastError();
            }
            if (ok)
                ok = mdlRecords::BuildRepairMaterialIssue(db, mstrTableName, mlngID, spareParts, issue, error);
            // A failed commit is handled like a failed step, so the members are restored in that
            // case too.
            if (ok && !tx.Commit()) {
                ok = false;
                error = db.LastError();
            }
        }
    }
    // The caller's dialog stays open after a failure, and the next attempt has to start from the
    // same row set, ID and code as this one. Code is set back because SetNewCode may have replaced
    // it inside the transaction.
    if (!ok) {
        mAdoRs = before ? before->Clone() : nullptr;
        mlngID = idBefore;
        if (Field(QStringLiteral("Code")))
            SetFieldText(QStringLiteral("Code"), codeBefore);
        // Last resort for a step that failed without giving a reason.
        if (error.isEmpty())
            error = db.LastError();
        // Another workstation's change is no failure of this program: it is only told.
        if (!mdlVersion::IsRefusal(error))
            mdlFile::WriteErrLog(this, QStringLiteral("ProcSave"), mstrTableName, VbErr::DbFailure, error);
        return false;
    }
    // Assigned only now, because IDs from a rolled back save would make the grid refer to rows
    // that do not exist.
    applyDetailIDs(details, savedIDs);
    mdlRecords::OpenRepairMaterialIssue(issue);
    return true;
}

// Decides by grid type, user and rights whether this user may save the record, and tells the user
// why not. It also sets mlngID for an edit.
bool dlgInputEx::IsCanEdit()
{
    if (mlngOperType == 3 && mAdoRs && !mAdoRs->IsEOF())
        mlngID = qint64(vb::Val(mAdoRs->Text(QStringLiteral("ID"))));
    if (mlngGridType == 4048) {
        // For this grid type an edit passes if the user has right 5 or is named in one of the
        // three fields. The names are read from the controls, so what counts is the text now in
        // the form.
        if (mlngOperType == 3 && mdlSystem::IsOperDenied(mlngMsgID, 5)
            && gstrUserName != FieldText(QStringLiteral("PrjManager"))
            && gstrUserName != FieldText(QStringLiteral("FZMan")) && gstrUserName != FieldText(QStringLiteral("JSMan"))) {
            ui::MsgBox(QStringLiteral("只有具有项目管理审核权限能够修改项目信息，或者自己建立的项目能够修改自己的项目！ "),
                       ui::vbExclamation);
            return false;
        }
    } else if (mlngGridType != 4 && mlngGridType != 5122) {
        // An empty mstrBillMan means no owner to protect, so the save is allowed. Otherwise
        // another user's record needs right 5. Grid types 4 and 5122 skip this test altogether.
        if (!mstrBillMan.isEmpty() && mstrBillMan != gstrUserName && mdlSystem::IsOperDenied(mlngMsgID, 5)) {
            ui::MsgBox(QStringLiteral("只有具审核权限能够修改其他人的信息，无审核权限只能修改自己的信息！ "),
                       ui::vbExclamation);
            return false;
        }
    }
    // Rows() includes the fixed rows: with 1 fixed row, a count of 1 is an empty grid and is
    // refused, while 2 means one asset and passes.
    if (mlngGridTypeC > 0 && mlngPropType == 6 && grdPage->Rows() <= grdPage->FixedRows()) {
        ui::MsgBox(QStringLiteral("还未引用资产，请先引用再保存！"), ui::vbExclamation);
        return false;
    }
    return true;
}

// Looks for other records that hold the same value in any field named in mstrFieldList, a list
// separated by "|". lForce 1 refuses the first duplicate found; otherwise the user is asked once
// for each field with a duplicate, and the first answer other than yes stops the save.
bool dlgInputEx::IsValidCrm(const QString &strTableName, int lForce)
{
    QString sql;
    try {
        // Table and field names cannot be bound as parameters, so they go through SqlName, while
        // the values are bound with "?".
        const SqlName table = SqlName::Checked(strTableName);
        const QStringList pieces = mstrFieldList.split(QLatin1Char('|'));
        // Every name of the list is tested, the last one too.
        for (const QString &piece : pieces) {
            const QString name = piece.trimmed();
            if (name.isEmpty())
                continue;
            ControlItem *item = Field(name);
            if (!item)
                continue;
            QString text = item->Text().trimmed();
            text.remove(QLatin1Char('\r'));
            text.remove(QLatin1Char('\n'));
            // The cleaned text goes back into the control, so the value stored is the value
            // tested. An entry "Ab", line break, "Cd" is tested and saved as "AbCd".
            item->SetText(text);
            // Blank values are not compared, so several records may leave the field empty.
            if (text.isEmpty())
                continue;
            const SqlName field = SqlName::Checked(item->FieldName);
            QVariantList params{text};
            sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?"), {table, field});
            if (!AddingNew()) {
                // The record being edited is left out by the code it was loaded with, not by the
                // one now typed. If A1 was loaded and changed to A2, the query excludes A1, which
                // is still the code stored in the table.
                sql += QStringLiteral(" AND Code <> ?");
                params << (mAdoRs ? mLoadedValues.value(QStringLiteral("code")).toString() : QString());
            }
            auto rs = dataDb().OpenRecordset(sql, params);
            if (!rs)
                throw VbError(VbErr::DbFailure, dataDb().LastError());
            if (rs->RecordCount() == 0)
                continue;
            rs->MoveFirst();
            const QString found = rs->Text(item->FieldName);
            if (lForce == 1) {
                ui::MsgBox(name + QStringLiteral("[") + found
                               + QStringLiteral("]资料已经存在,不能保存，请修改后再保存!"),
                           ui::vbExclamation);
                item->SetFocus();
                return false;
            }
            if (ui::MsgBox(name + QStringLiteral("[") + found + QStringLiteral("]资料已经存在，是否继续录入？"),
                           ui::vbYesNo | ui::vbQuestion)
                != ui::vbYes) {
                item->SetFocus();
                return false;
            }
        }
        return true;
    } catch (const VbError &e) {
        // A test that could not be carried out counts as not passed, so a database error stops the
        // save.
        mdlFile::WriteErrLog(this, QStringLiteral("IsValidCrm"), QStringLiteral("strsql=") + sql, e.Number, e.Text);
        return false;
    }
}

// Fills the generated numbers and overwrites what the fields hold. It serves the next record after
// a save, the add-similar button and the replacement of a code taken meanwhile.
void dlgInputEx::SetNewCode()
{
    const QString today = vb::DateText(vb::Clock::Today());
    if (mblnAutoCode) {
        if (mlngGridType != 6020 && Field(QStringLiteral("Code"))) {
            // The code is remembered in mAutoCode so that writeRecord can tell a code left as
            // generated from one the user typed.
            mAutoCode = mdlSystem::GetOrderCodeEx(mstrTableName, QStringLiteral("Code"), mstrPreCode, mstrFormat,
                                                  today, mstrDateField);
            SetFieldText(QStringLiteral("Code"), mAutoCode);
        }
        if (Field(QStringLiteral("BillCode")))
            SetFieldText(QStringLiteral("BillCode"),
                         mdlSystem::GetOrderCodeEx(mstrTableName, QStringLiteral("BillCode"), mstrPreCode, mstrFormat,
                                                   today, mstrDateField));
    }
    // The bar code is generated even when mblnAutoCode is off, and without the prefix.
    if (Field(QStringLiteral("BarCode"))) {
        bool numeric = false;
        // mstrFormat serves for the bar code only if it reads as a number: "0000" is used as it
        // is, while an empty format or one with other letters in it gives way to eight zeros.
        mstrFormat.toDouble(&numeric);
        SetFieldText(QStringLiteral("BarCode"),
                     mdlSystem::GetOrderCodeEx(mstrTableName, QStringLiteral("BarCode"), {},
                                               numeric ? mstrFormat : QStringLiteral("00000000"), today, mstrDateField));
    }
}

// Returns the row of the caller's grid that SaveData should fill. A new record gets a row at the
// end, and an edit uses the current row. ProcSave calls it before it changes mRowSaved.
int dlgInputEx::UpdateOwnerGrid()
{
    if (!mgrdOwner)
        return 0;
    FlexGrid &grid = *mgrdOwner;
    if (AddingNew()) {
        grid.AddItem(QString());
        const int row = grid.Rows() - 1;
        // Column 0 carries a running number that starts at 1 below the fixed rows: with 1 fixed
        // row and the new row at index 4, the number is 4.
        grid.SetTextMatrix(row, 0, QString::number(row - grid.FixedRows() + 1));
        grid.SetRow(row);
        return row;
    }
    return grid.Row();
}

// Reads the stored record again, first for the dialog's own row set and then for the caller's list
// row. The record is already committed at this point, so an error is only logged and does not undo
// or fail the save.
void dlgInputEx::SaveData(int lRow)
{
    try {
        DbTool *db = &dataDb();
        // The caller reads the saved row from the dialog's own row set, which stays writable.
        if (auto own = mdlJxc::GetTableRsByID(int(mlngID), db, mstrTableName); own && own->RecordCount() > 0) {
            own->MoveFirst();
            // Replaced even when there is no caller's grid, so this comes before that test. If the
            // record cannot be read back, the former row set stays in use.
            mAdoRs = std::move(own);
            rememberRow(*mAdoRs);
        }
        if (!mgrdOwner)
            return;
        if (lRow <= 0)
            lRow = mgrdOwner->Row();
        std::unique_ptr<Recordset> rs;
        const QString tg = mstrTGField.toLower();
        // The list row comes from the view if there is one, else from the table joined with its
        // group, else from the table alone. The order matters because the list may show columns
        // that the plain table lacks.
        if (!mstrTableView.isEmpty()) {
            rs = mdlJxc::GetTableRsByID(int(mlngID), db, mstrTableView);
        } else if (!mstrTGField.isEmpty() && !mstrTableGroup.isEmpty()
                   && (tg == QLatin1String("objid") || tg == QLatin1String("groupid") || tg == QLatin1String("permid"))) {
            const SqlName groupTable = SqlName::Checked(mstrTableGroup);
            const SqlName table = SqlName::Checked(mstrTableName);
            // For "objid" the group's columns are named ObjCode and ObjName and the join uses
            // M.ObjID. "groupid" and "permid" both give GroupCode and GroupName, and differ only
            // in the join field. The left join keeps a record that has no group.
            const SqlName prefix = SqlName::Checked(tg == QLatin1String("objid") ? QStringLiteral("Obj") : QStringLiteral("Group"));
            const SqlName join = SqlName::Checked(tg == QLatin1String("objid")     ? QStringLiteral("ObjID")
                                                  : tg == QLatin1String("groupid") ? QStringLiteral("GroupID")
                                                                                   : QStringLiteral("PermID"));
            rs = db->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT G.Code AS %1Code, G.Name AS %1Name, M.* FROM %2 AS M LEFT JOIN %3 AS G "
                                                                "ON G.ID = M.%4 WHERE M.ID = ?"),
                                                 {prefix, table, groupTable, join}),
                                   {mlngID});
            if (!rs)
                throw VbError(VbErr::DbFailure, db->LastError());
        } else {
            rs = mdlJxc::GetTableRsByID(int(mlngID), db, mstrTableName);
        }
        // If the source returns no row, for example because a view filters the record out, the
        // list row keeps its contents.
        if (rs && rs->RecordCount() > 0) {
            rs->MoveFirst();
            mdlGridEx::RefreshGridRowByRs(mgrdOwner, *rs, lRow);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("SaveData"), {}, e.Number, e.Text);
    }
}

// Turns the open record into a template: the field values stay, the operation becomes 2, and
// clearing mRowSaved keeps the next save from going to the row saved before.
void dlgInputEx::cmdAddLike_Click()
{
    mlngOperType = 2;
    mRowSaved = false;
    setWindowTitle(mstrCaption + QStringLiteral("_增加类似"));
    SetNewCode();
    if (cmdAddLike->isVisible())
        TopButton(QStringLiteral("OK"))->setEnabled(true);
}
