// The record dialog's field rules (derived values while typing, checks when a field is left),
// and the audit and execution of the open record.

#include "records/dialog/dlg_input_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/transaction_run.h"
#include "fields/control_item.h"
#include "fields/combo_sources.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "fields/field_clicks.h"
#include "fields/field_focus.h"
#include "fields/trees/dlg_tree.h"
#include "grid/grid_drop_button.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/ops/equip_amount.h"
#include "records/rules/detail_grid_rules.h"
#include "records/rules/field_event_rules.h"
#include "records/rules/field_values.h"
#include "records/rules/record_states.h"
#include "shell/frm_main.h"
#include "shell/list_target.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// The dialog's field controls as the rules read and write them.
class ControlFieldValues : public mdlRecords::FieldValues
{
public:
    // Keeps a reference, not a copy: the ControlItems must outlive this object. The event handlers
    // build one on the stack for each event.
    explicit ControlFieldValues(ControlItems &items) : mItems(items) {}
    // Tells a missing field from a blank one, since Text() returns an empty string for both.
    bool Has(const QString &field) const override { return mItems.GetItem(field) != nullptr; }
    QString Text(const QString &field) const override
    {
        const ControlItem *item = mItems.GetItem(field);
        return item ? item->Text() : QString();
    }
    // Writing a control raises Change, which leads through mCtrlItems_Change to FieldChanged and
    // possibly back here. If A sets B and B then derives the same A again, the second write is
    // skipped and the chain ends. A missing field is ignored.
    void SetText(const QString &field, const QString &text) override
    {
        // An unchanged text raises no change, so two fields that derive each other settle.
        if (ControlItem *item = mItems.GetItem(field); item && item->Text() != text)
            item->SetText(text);
    }

private:
    ControlItems &mItems;
};

// A control type other than the four named ones counts as a button.
mdlRecords::FieldKind kindOf(const ControlItem &item)
{
    switch (item.ControlType) {
    case CtrlType::TextBox: return mdlRecords::FieldKind::Text;
    case CtrlType::ComboBox: return mdlRecords::FieldKind::List;
    case CtrlType::DatePicker: return mdlRecords::FieldKind::Date;
    case CtrlType::CheckBox: return mdlRecords::FieldKind::Check;
    default: return mdlRecords::FieldKind::Button;
    }
}

} // namespace

// Change, Validate and Click ignore events until mblnLayoutDone is set; GotFocus and KeyPress do
// not look at that flag.
void dlgInputEx::connectFieldRules()
{
    connect(mCtrlItems, &ControlItems::Change, this, &dlgInputEx::mCtrlItems_Change);
    connect(mCtrlItems, &ControlItems::Validate, this, &dlgInputEx::mCtrlItems_Validate);
    connect(mCtrlItems, &ControlItems::KeyPress, this, &dlgInputEx::mCtrlItems_KeyPress);
    connect(mCtrlItems, &ControlItems::Click, this, &dlgInputEx::mCtrlItems_Click);
    connect(mCtrlItems, &ControlItems::GotFocus, this, &dlgInputEx::mCtrlItems_GotFocus);
}

// Fills a combo box when it first gets the focus instead of when the dialog opens. Items without a
// combo box, or already marked as loaded, are left alone.
void dlgInputEx::mCtrlItems_GotFocus(ControlItem *item)
{
    if (!item || !item->cmbBox || item->IsLoadList)
        return;
    const QString key = item->FieldName.toLower();
    try {
        // The department list is not loaded here, and its flag stays unset.
        if (key == QLatin1String("groupid"))
            return;
        if (key == QLatin1String("sfkname")) {
            // Without a parent row the owner is 0, and the query below runs with that value.
            const qint64 owner = mrsParent && mrsParent->RecordCount() > 0 ? qint64(std::llround(vb::Val(mrsParent->Text(QStringLiteral("ID"))))) : 0;
            QString remembered = QStringLiteral("*");
            mdlControl::LoadComboListBySql(item->cmbBox, dataDb(), QStringLiteral("SELECT * FROM HT_SFJH WHERE ObjID = ?"),
                                           QStringLiteral("SFKName"), remembered, false, {owner});
            // Marked only after the load has returned: if it throws, the flag stays false and the
            // next focus tries again.
            item->IsLoadList = true;
            return;
        }
        mdlControl::CtrlItems_GotFocus(*mCtrlItems, *item, mlngGridType);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_GotFocus"), {}, e.Number, e.Text);
    }
}

// Runs the derived-value rules for each change, including changes the rules themselves cause.
// Events before the layout is done neither derive values nor mark the record as changed.
void dlgInputEx::mCtrlItems_Change(ControlItem *item)
{
    if (!mblnLayoutDone || !item)
        return;
    try {
        ControlFieldValues values(*mCtrlItems);
        const QString key = item->FieldName.toLower();
        // Both name and control type must match: a "period" that is not a text box goes to the
        // general FieldChanged rules, and so does a "datel" that is not a date picker.
        if (item->ControlType == CtrlType::TextBox && key == QLatin1String("period"))
            mdlControl::CalcNextDate(*mCtrlItems);
        else if (item->ControlType == CtrlType::DatePicker && key == QLatin1String("datel"))
            mdlControl::CalcNextDate(*mCtrlItems);
        else
            mdlRecords::FieldChanged(values, item->FieldName, kindOf(*item));
        mblnChanged = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_Change"), {}, e.Number, e.Text);
    }
}

// Checks a text box when it is left. Other control types run no rule here, but they still mark the
// record as changed.
void dlgInputEx::mCtrlItems_Validate(ControlItem *item, bool &cancel)
{
    if (!mblnLayoutDone || !item)
        return;
    try {
        if (item->ControlType == CtrlType::TextBox) {
            ControlFieldValues values(*mCtrlItems);
            const bool parentRow = mrsParent && mrsParent->RecordCount() > 0;
            // The rule answers with a refusal text, empty when the value is accepted. It gets
            // values as well, so it can read and write other fields.
            const QString refusal = mdlRecords::FieldLeft(values, item->FieldName, parentRow);
            if (!refusal.isEmpty()) {
                ui::MsgBox(refusal, ui::vbOKOnly);
                // Reports the refusal to the sender of the signal, and also keeps the hours below
                // from being computed from a refused value.
                cancel = true;
            }
            // The operating hours so far: every other running record of the asset plus this one.
            if (!cancel && item->FieldName.compare(QLatin1String("Period"), Qt::CaseInsensitive) == 0 &&
                Field(QStringLiteral("LJYZHours")) && gDbData) {
                // A new record has no stored row to leave out, so 0 stands in for its ID. With
                // 120.5 hours before and 8 typed, LJYZHours becomes 128.5. Fifteen significant
                // digits keep binary rounding tails out of the field: 0.1 + 0.2 shows as 0.3.
                const double before = RunningHoursBefore(AddingNew() ? 0 : mlngID);
                SetFieldText(QStringLiteral("LJYZHours"), QString::number(before + vb::Val(item->Text()), 'g', 15));
            }
        }
        mblnChanged = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_Validate"), {}, e.Number, e.Text);
    }
}

// Handles Enter first, as a command, and then filters characters. Setting keyAscii to 0 drops the
// key.
void dlgInputEx::mCtrlItems_KeyPress(ControlItem *item, int &keyAscii)
{
    if (!item)
        return;
    const QString key = item->FieldName.toLower();
    if (keyAscii == 13) {
        ControlFieldValues values(*mCtrlItems);
        try {
            // Three steps in order: an employee code fills the employee fields, then the record
            // rules get their chance, and the shared key handler runs only if FieldEntered
            // returned false.
            if (key == QLatin1String("empcode"))
                mdlControl::SetEmpByCode(*mCtrlItems, item->Text());
            else if (!mdlRecords::FieldEntered(values, item->FieldName))
                mdlControl::CtrlItems_KeyPress(*mCtrlItems, *item, keyAscii);
        } catch (const VbError &e) {
            mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_KeyPress"), {}, e.Number, e.Text);
        }
        // Enter moves on to the next field, as Tab does.
        if (QWidget *control = item->mCtrl.data())
            control->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        // Enter is used up here even when a rule threw, because the exception is caught above and
        // the focus still moves on.
        keyAscii = 0;
        return;
    }
    // A field of numbers, dates or times takes only their characters.
    if (item->ControlType == CtrlType::TextBox && item->DateType == 1) {
        // Backspace leaves before the length test below, so a full number field can still be
        // shortened.
        if (keyAscii == 8)
            return;
        // Codes 46 to 58 are the full stop, the slash, the digits 0 to 9 and the colon. A minus
        // sign (45) or a comma (44) is dropped like a letter.
        if (keyAscii < 46 || keyAscii > 58)
            keyAscii = 0;
    }
    // Limits the period to four characters: with "1234" in the field, a fifth key is dropped.
    if (key == QLatin1String("period") && item->Text().size() >= 4)
        keyAscii = 0;
}

void dlgInputEx::ProcAudit(int lAudit)
{
    procRecordState(true, lAudit);
}

void dlgInputEx::ProcExec(int lExec)
{
    procRecordState(false, lExec);
}

// Audit and execution share this path. The audit flag picks the right to test (5 or 6), the state
// member, the button, the label and the messages; the change itself is left to ChangeRecordState.
void dlgInputEx::procRecordState(bool audit, int value)
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, audit ? 5 : 6))
        return;
    // A reference, so storing the outcome further down updates mlngCheckFlag or mlngFlagE itself.
    int &state = audit ? mlngCheckFlag : mlngFlagE;
    // Only setting a state that is already 1 is refused here. Any other value goes on to
    // ChangeRecordState.
    if (value == 1 && state == 1) {
        ui::MsgBox(audit ? QStringLiteral("已经审核不能再审核！") : QStringLiteral("已经执行不能再执行！"), ui::vbExclamation);
        return;
    }
    QAction *button = TopButton(audit ? QStringLiteral("Audit") : QStringLiteral("Exec"));
    mdlRecords::StateRequest r;
    r.Kind = audit ? mdlRecords::RecordState::Audit : mdlRecords::RecordState::Exec;
    r.Table = mstrTableName;
    // A record still being added goes in with ID 0.
    r.ID = AddingNew() ? 0 : mlngID;
    r.Value = value;
    r.User = gstrUserName;
    r.ObjID = mlngObjID;
    // An audit is logged under the record; a payment plan row under its contract and the plan.
    if (audit && mAdoRs && mAdoRs->RecordCount() > 0) {
        r.LogCode = mAdoRs->Text(QStringLiteral("Code"));
        r.LogName = mAdoRs->Text(QStringLiteral("Name"));
        if (mlngGridType == 4006 && mrsParent && mrsParent->RecordCount() > 0) {
            r.LogCode = mrsParent->Text(QStringLiteral("Code"));
            // The plan name follows the contract name in brackets: contract "Pump hire" with plan
            // "Deposit" is logged as "Pump hire[Deposit]".
            r.LogName = mrsParent->Text(QStringLiteral("Name")) + QStringLiteral("[")
                        + mAdoRs->Text(QStringLiteral("SFKName")) + QStringLiteral("]");
        }
    }
    if (audit)
        r.LogAction = mstrCaption + QStringLiteral(":") + button->text();
    // A negative Stored means there is no state to show: the member, label and button stay as they
    // were. A state of 0 or more is taken over even when Done is false, so the dialog follows the
    // reported state after a refused change too.
    const mdlRecords::StateOutcome out = mdlRecords::ChangeRecordState(dataDb(), r);
    if (out.Stored >= 0)
        state = out.Stored;
    ui::MsgBox(out.Message, out.Done ? ui::vbInformation : ui::vbExclamation);
    if (out.Stored < 0)
        return;
    if (audit) {
        // Has to come after the log text was built above, since that text uses the button's
        // caption from before the change.
        lblFlag->setText(state == 1 ? QStringLiteral("已审核") : QStringLiteral("未审核"));
        button->setText(state != 0 ? gstrUnAuditCaption : gstrAuditCaption);
    } else {
        lblExec->setText(state != 0 ? QStringLiteral("已执行") : QStringLiteral("未执行"));
        button->setText(state != 0 ? QStringLiteral("反执行") : QStringLiteral("执行"));
    }
    // Only a completed change is saved on. The row comes from the owner's grid, or is 0 when the
    // dialog was opened without one.
    if (out.Done)
        SaveData(mgrdOwner ? mgrdOwner->Row() : 0);
}

// ---- clicks on lists, check boxes and field buttons ----

void dlgInputEx::mCtrlItems_Click(ControlItem *item)
{
    if (!mblnLayoutDone || !item)
        return;
    // Branches go by control type first and then by field name in lower case, so the names
    // compared below must be written in lower case.
    const QString key = item->FieldName.toLower();
    try {
        if (item->ControlType == CtrlType::ComboBox) {
            const QString text = item->Text();
            // Only 在检 gives 0; any other text gives 1. grdPage_BeforeEdit passes this state to
            // DetailCellEditable, so the choice can change which detail cells may be edited.
            if (key == QLatin1String("jystate")) {
                mlngJYState = text == QStringLiteral("在检") ? 0 : 1;
            } else if (key == QLatin1String("groupid")) {
                // Without a selected entry mlngGroupID keeps its old value, and the exception ends
                // in the log below.
                if (!item->cmbBox || item->cmbBox->currentIndex() < 0)
                    throw VbError(VbErr::BadIndex, QStringLiteral("没有选中的部门"));
                mlngGroupID = item->cmbBox->currentData().toInt();
            } else if (key == QLatin1String("zciotype") && mlngGridType == 6027) {
                // For this type the two buttons exclude each other: 出库 hides cmdAddLike and
                // enables OK, while other choices show cmdAddLike and disable OK.
                cmdAddLike->setVisible(text != QStringLiteral("出库"));
                TopButton(QStringLiteral("OK"))->setEnabled(!cmdAddLike->isVisible());
            } else if (key == QLatin1String("jffrom") || key == QLatin1String("lytype")) {
                CalcPropTotal();
            }
            // Combo boxes run the shared click rules after their own branch. Check boxes differ:
            // only names not handled here reach the shared rules.
            mdlControl::CtrlItems_Click(*mCtrlItems, *item);
        } else if (item->ControlType == CtrlType::CheckBox) {
            const bool ticked = item->chkBox && item->chkBox->isChecked();
            if (key == QLatin1String("dbtype")) {
                // A transfer between departments moves one asset.
                if (ticked && grdPage->Rows() > 2) {
                    // The limit counts the heading as well: with one heading row, one asset makes
                    // 2 rows and passes, and two assets make 3 and are refused.
                    ui::MsgBox(QStringLiteral("多台设备不能做部门级之间调拨！"), ui::vbExclamation);
                    // Takes the tick back. The return that follows also skips the changed mark,
                    // since nothing was altered.
                    item->chkBox->setChecked(false);
                    return;
                }
            } else if (key == QLatin1String("dbtype1")) {
                ControlItem *group = mCtrlItems->GetItem(QStringLiteral("groupid"));
                if (!group)
                    throw VbError(VbErr::ItemNotFound, QStringLiteral("没有字段 GroupID"));
                if (ticked) {
                    // A temporary transfer has no group of its own, so the field is emptied and
                    // locked.
                    group->SetText({});
                    group->SetEnabled(false);
                } else {
                    // The box has only an OK button: it announces the copy below and offers no way
                    // to stop it.
                    ui::MsgBox(QStringLiteral("是否取消临时调拨，取消后，调入单位自动变成为调拨来源了"), ui::vbOKOnly);
                    ControlItem *target = mCtrlItems->GetItem(QStringLiteral("newdepartment"));
                    ControlItem *source = mCtrlItems->GetItem(QStringLiteral("olddepartment"));
                    if (!target || !source)
                        throw VbError(VbErr::ItemNotFound, QStringLiteral("没有调拨部门字段"));
                    // Both fields were looked up before this write, so a missing one leaves the
                    // departments untouched.
                    target->SetText(source->Text());
                }
            } else if (key == QLatin1String("delflag")) {
                if (ticked) {
                    // The column is checked before the loop, so a grid without it ends in the log
                    // instead of being half written.
                    const int col = grdPage->ColIndex(u"UseState");
                    if (col < 0)
                        throw VbError(VbErr::ItemNotFound, QStringLiteral("没有列 UseState"));
                    // Starts below the headings and marks every asset row. Only the grid text
                    // changes here; unticking does not put the earlier states back.
                    for (int row = grdPage->FixedRows(); row < grdPage->Rows(); ++row)
                        grdPage->SetTextMatrix(row, col, QStringLiteral("已报废"));
                }
            } else if (key == QLatin1String("cwflag")) {
                // Only a user who may execute reverses a financial write-off.
                if (!ticked) {
                    // Reversing needs a stored row to compare with. Without one the handler stops
                    // with a log entry.
                    if (!mAdoRs || mAdoRs->RecordCount() == 0)
                        throw VbError(VbErr::ItemNotFound, QStringLiteral("记录还未保存"));
                    // The stored flag counts, not the box: a tick that was never saved can be
                    // removed without the right, while a saved 1 needs right 6.
                    if (int(vb::Val(mAdoRs->Text(QStringLiteral("cwflag")))) == 1 && mdlSystem::IsOperDenied(mlngMsgID, 6)) {
                        item->chkBox->setChecked(true);
                        ui::MsgBox(QStringLiteral("需要取得财务核销执行权限，才能反核销操作!"), ui::vbExclamation);
                        return;
                    }
                }
            } else {
                mdlControl::CtrlItems_Click(*mCtrlItems, *item);
            }
        } else if (item->ControlType == CtrlType::Button) {
            // The field is recorded before any picker opens, so that it is known which field asked
            // for the choice.
            SetSelField(item->FieldName);
            if (key == QLatin1String("objid") || key == QLatin1String("objname"))
                showOwnerPicker();
            else if (key == QLatin1String("groupid") || key == QLatin1String("oldgroupid"))
                mdlDoc::ShowTreePick(this, mlngMsgID, mlngObjID, mstrTableGroup, 0);
            else
                mdlControl::CtrlItems_Click(*mCtrlItems, *item);
        }
        // Not reached after the early returns above or after a VbError, so a refused click does
        // not mark the record as changed.
        mblnChanged = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("mCtrlItems_Click"), {}, e.Number, e.Text);
    }
}

void dlgInputEx::showOwnerPicker()
{
    // A record type outside the owner ranges has no owner to pick.
    const int list = mdlRecords::OwnerPickerList(mlngGridType);
    if (list == 0)
        return;
    // The registered list window deletes itself when it closes.
    QWidget *window = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), frmMain::instance());
    // The cast gives null when the registered window is not a list target; then nothing is shown.
    auto *picker = mdlNav::As<ListTarget>(window);
    if (!picker)
        return;
    // These two lists open with navigation but without the property pane or toolbar. The settings
    // are made before ShowWindow, so the window appears in its final form.
    if (list == 4247 || list == 5011) {
        picker->InitEx(list, QStringLiteral("DBTblList"), this);
        picker->SetShowNav(true);
        picker->SetShowProp(false);
        picker->SetHideToolBar(1);
    } else {
        picker->Init(list, this);
    }
    mdlNav::ShowWindow(window, true);
}

// Works like showOwnerPicker but chooses the list by the group table, not by the record type.
void dlgInputEx::cmdSelObj_Click()
{
    // The owner's list by the record type's group table: assets (list 6), employees (list 7),
    // contracts (the list of the group's own record type).
    const QString group = mstrTableGroup.toLower();
    int list = 0;
    if (group == QLatin1String("equipment"))
        list = 6;
    else if (group == QLatin1String("rs_employee") || group == QLatin1String("rs_empgroup"))
        list = 7;
    else if (group == QLatin1String("htb") || group == QLatin1String("ht_sb") || group == QLatin1String("ht_group"))
        list = mlngGridTypeG;
    // Covers both an unknown group table, which leaves 0, and a contract group whose mlngGridTypeG
    // holds no usable list number.
    if (list <= 0)
        return;
    try {
        // Set only once a list is known, so a click that opens nothing leaves the earlier field in
        // place.
        mstrSelField = QStringLiteral("objid");
        QWidget *window = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), frmMain::instance());
        auto *picker = mdlNav::As<ListTarget>(window);
        if (!picker)
            return;
        picker->Init(list, this);
        mdlNav::ShowWindow(window, true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmdSelObj_Click"), {}, e.Number, e.Text);
    }
}

// ---- the detail grid ----

namespace {

// A detail row as the rules see it; the cell being edited reads and writes its editor's text.
class GridRowValues : public mdlRecords::FieldValues
{
public:
    // Bound to one row and, during an edit, to one column. The default of -1 means that no cell is
    // being edited. The grid is only referenced and must outlive the object.
    GridRowValues(FlexGrid &grid, int row, int editCol = -1) : mGrid(grid), mRow(row), mEditCol(editCol) {}
    // Column 0 does not count as a field: only indexes from 1 up are accepted, and Text() draws
    // the same line.
    bool Has(const QString &key) const override { return mGrid.ColIndex(key) > 0; }
    QString Text(const QString &key) const override
    {
        const int col = mGrid.ColIndex(key);
        if (col <= 0)
            return {};
        // During validation the grid still holds the old text and the editor the new one: if a
        // cell with 5 is being changed to 7, TextMatrix gives 5 and EditText gives 7. The rules
        // have to calculate with 7.
        return col == mEditCol ? mGrid.EditText() : mGrid.TextMatrix(mRow, col);
    }
    // A value for the edited cell goes into the editor, so the text accepted at the end of the
    // edit is the corrected one.
    void SetText(const QString &key, const QString &text) override
    {
        const int col = mGrid.ColIndex(key);
        if (col == mEditCol)
            mGrid.SetEditText(text);
        else if (col > 0)
            mGrid.SetTextMatrix(mRow, col, text);
    }

private:
    FlexGrid &mGrid;
    int mRow, mEditCol;
};

} // namespace

void dlgInputEx::connectDetailRules()
{
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgInputEx::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgInputEx::grdPage_ValidateEdit);
    connect(grdPage, &FlexGrid::BeforeMouseDown, this, &dlgInputEx::grdPage_BeforeMouseDown);
}

void dlgInputEx::grdPage_BeforeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int, bool &)
{
    // The user-list columns hold names picked from the user list: a press on such a cell shows
    // its drop button at the right edge, and a press on that button opens the list, several
    // users at a time.
    static const QStringList userLists{QStringLiteral("userlistsee"), QStringLiteral("authmanlist"),
                                       QStringLiteral("userlistperm")};
    const int row = grdPage->MouseRow(), col = grdPage->MouseCol();
    // Presses with other buttons, on headings or outside the rows leave the current drop button as
    // it is.
    if (button != Qt::LeftButton || row < grdPage->FixedRows() || row >= grdPage->Rows() || col < 0)
        return;
    // One cell at a time shows the button: the cell pressed before gives it up.
    setDropButton(-1, -1, false);
    const QString key = grdPage->ColKey(col).toLower();
    if (!userLists.contains(key))
        return;
    mstrSelField = key;
    // The first press only draws the raised button and makes the row current. The list opens if
    // the press also falls within the button's width.
    setDropButton(row, col, false);
    grdPage->SetRow(row);
    const QRect cell = grdPage->CellRect(row, col);
    const int buttonWidth = mdlGridEx::DropButtonPicture(true).width();
    const auto &pick = mdlControl::Pickers().ShowUserPick;
    // Measures from the right edge: with the edge at 200 and a button 16 wide, a press at 184
    // counts as on the button and one at 183 does not. An empty cell rectangle or an unset picker
    // also ends here.
    if (cell.isEmpty() || cell.right() - x > buttonWidth || !pick)
        return;
    setDropButton(row, col, true);
    // The mode is 1 only while the picker call runs and is put back straight after it.
    mlngSelUserMode = 1;
    pick(this, 1);
    mlngSelUserMode = 0;
    setDropButton(-1, -1, false);
}

// Removes the old button, forgets it, then draws the new one if the cell exists. Calling it with
// -1, -1 therefore just clears the button.
void dlgInputEx::setDropButton(int row, int col, bool pressed)
{
    const auto inGrid = [this](int r, int c) {
        return r >= grdPage->FixedRows() && r < grdPage->Rows() && c >= 0 && c < grdPage->Cols();
    };
    // The remembered cell is tested again because the grid may have lost rows or columns since it
    // was drawn.
    if (inGrid(mDropButtonCell.x(), mDropButtonCell.y()))
        grdPage->SetCell(flex::CellPicture, mDropButtonCell.x(), mDropButtonCell.y(), QPixmap());
    // Reset before the new cell is tested, so a cell outside the grid leaves no button remembered.
    mDropButtonCell = QPoint(-1, -1);
    if (!inGrid(row, col))
        return;
    grdPage->SetCell(flex::CellPicture, row, col, mdlGridEx::DropButtonPicture(pressed));
    grdPage->SetCell(flex::CellPictureAlignment, row, col, int(flex::AlignRightCenter));
    // The point holds the row in x and the column in y, the order in which it is read above.
    mDropButtonCell = QPoint(row, col);
}

// Only ever sets cancel to true, so a refusal already made by another handler is kept.
void dlgInputEx::grdPage_BeforeEdit(int, int col, bool &cancel)
{
    if (!mdlRecords::DetailCellEditable(mlngGridType, mlngPropType, mlngJYState != 0, grdPage->ColKey(col)))
        cancel = true;
}

// Works on the editor's text before it reaches the cell. Column keys are compared in their exact
// case here, unlike the field names in the control handlers.
void dlgInputEx::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    const QString key = grdPage->ColKey(col);
    GridRowValues values(*grdPage, row, col);
    try {
        const double entered = vb::Val(grdPage->EditText());
        if (key == QLatin1String("Amount")) {
            grdPage->SetEditText(vb::NumText(entered));
            // SumP follows only where the grid has both columns: a price of 12.5 and a quantity of
            // 4 give 50.
            if (values.Has(QStringLiteral("Price")) && values.Has(QStringLiteral("SumP")))
                values.SetText(QStringLiteral("SumP"), vb::NumText(vb::Val(values.Text(QStringLiteral("Price"))) * entered));
        } else if (key == QLatin1String("AmountEx")) {
            grdPage->SetEditText(vb::NumText(entered));
            // Without a ZCIOType field the refusal rule gets an empty kind.
            ControlItem *kindField = mCtrlItems ? mCtrlItems->GetItem(QStringLiteral("ZCIOType")) : nullptr;
            mdlRecords::LineAmounts line;
            line.Amount = vb::Val(values.Text(QStringLiteral("Amount")));
            line.AmountIn = vb::Val(values.Text(QStringLiteral("AmountIn")));
            line.AmountOut = vb::Val(values.Text(QStringLiteral("AmountOut")));
            line.AmountKC = vb::Val(values.Text(QStringLiteral("AmountKC")));
            // The new quantity is passed separately as entered, while line carries the row's other
            // amounts. The check comes before any sum is changed, so a refused quantity leaves the
            // row as it was.
            const QString refusal = mdlRecords::AmountExRefusal(kindField ? kindField->Text() : QString(), entered, line);
            if (!refusal.isEmpty()) {
                ui::MsgBox(refusal, ui::vbExclamation, gstrAppTitle);
                cancel = true;
            } else if (mlngGridType == 5106) {
                // For this type disposalEntered checks, stores and sums the line itself, so
                // CalcEquipAmount is not called. Its false result keeps the editor open.
                cancel = !disposalEntered(row, col, entered);
            } else {
                CalcEquipAmount(row, col);
            }
        } else if (key == QLatin1String("BJMoney") || key == QLatin1String("Price")) {
            grdPage->SetEditText(vb::NumText(entered));
            CalcEquipAmount(row, col);
        } else if (key == QLatin1String("IOState")) {
            // Written to the cell at once, so the grid already holds the new state when the total
            // below is calculated.
            grdPage->SetTextMatrix(row, col, grdPage->EditText());
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPage_ValidateEdit"), {}, e.Number, e.Text);
    }
    // Runs on every path, also after a refusal or a logged VbError.
    CalcPropTotal();
}

// Returns false only when the rule refuses the quantity. Database failures leave as VbError and
// are logged by grdPage_ValidateEdit.
bool dlgInputEx::disposalEntered(int row, int col, double entered)
{
    GridRowValues values(*grdPage, row, col);
    const qint64 assetID = qint64(vb::Val(values.Text(QStringLiteral("ObjID"))));
    // Passed to the first count so that this line is left out. If the line is stored with 3 and
    // changed to 5, counting the 3 as well would charge the asset with 8.
    const qint64 lineID = qint64(vb::Val(values.Text(QStringLiteral("ID"))));
    DbTool &db = dataDb();
    // Checked against the asset itself, without this line.
    const mdlDoc::EquipAmounts counted = mdlDoc::CalcEquipSBAmount(db, assetID, 5106, lineID);
    const auto asset = db.OpenRecordset(QStringLiteral("SELECT * FROM EquipMent WHERE ID = ?"), {assetID});
    if (!asset)
        throw VbError(VbErr::DbFailure, db.LastError());
    mdlRecords::AssetDisposal disposal;
    disposal.Kind = asset->Text(QStringLiteral("ZCIOType"));
    disposal.AmountDJ = asset->Number(QStringLiteral("AmountDJ"));
    disposal.AmountOut = counted.AmountOut;
    disposal.AmountCZ = counted.AmountCZ;
    disposal.AmountHB = counted.AmountHB;
    // The price comes from the asset's own row, not from the grid, and both sums below use it.
    const double price = asset->Number(QStringLiteral("Price"));
    if (const QString refusal = mdlRecords::DisposalRefusal(disposal, entered); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation, gstrAppTitle);
        return false;
    }
    // Nothing is written before the refusal check has passed. AmountEx is the column being edited,
    // so its value goes to the editor while Amount goes to the cell.
    values.SetText(QStringLiteral("Amount"), vb::NumText(entered));
    values.SetText(QStringLiteral("AmountEx"), vb::NumText(entered));
    // The quantity is stored at once and the asset's own figures follow it.
    const SqlName table = SqlName::Checked(mstrTableName);
    // The lambda reports a failed update by throwing, so the transaction is not taken as
    // successful. The checked table name is filled into the text; quantity and ID are bound.
    mdlJxc::RunInTransaction(db, QStringLiteral("grdPage_ValidateEdit"), mstrTableName, [&](DbTool &t) {
        if (!t.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET AmountEx = ? WHERE ID = ?"), {table}), {entered, lineID}))
            throw VbError(VbErr::DbFailure, t.LastError());
    });
    // Reached only after the transaction has returned without throwing. A price of 200 and a
    // quantity of 3 give 600, in SumP and, where the column exists, in SumPrice.
    values.SetText(QStringLiteral("SumP"), vb::NumText(price * entered));
    if (values.Has(QStringLiteral("SumPrice")))
        values.SetText(QStringLiteral("SumPrice"), vb::NumText(price * entered));
    mdlDoc::CalcEquipSBAmount(db, assetID, 5106, 0);
    return true;
}

// Gives the amount rules a view of one row in which the edited column reads from the editor. It
// catches its own VbError, so the caller still goes on to CalcPropTotal.
void dlgInputEx::CalcEquipAmount(int row, int editCol)
{
    try {
        GridRowValues values(*grdPage, row, editCol);
        mdlRecords::CalcEquipAmount(values, mlngGridType);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("CalcEquipAmount"), {}, e.Number, e.Text);
    }
}
