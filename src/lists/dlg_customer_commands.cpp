// The commands of the list window: its command handler, its toolbar keys, its right-click menus,
// the hand-back of a picker and the member-card prompt.

#include "lists/dlg_customer.h"

#include "fields/metadata_lookups.h"

#include "bills/engine/order_header_fields.h"
#include "bills/engine/row_lookups.h"

#include "core/error_log.h"
#include "platform/db/sql_name.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "fields/dlg_input.h"
#include "fields/grid_batch_edit.h"
#include "fields/pick_reply.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "grid/dlg_grid_set.h"
#include "grid/dlg_prop_set.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_mark_rows.h"
#include "grid/grid_pinyin.h"
#include "grid/grid_row_order.h"
#include "grid/grid_sum_rows.h"
#include "list_rules/grid_edit.h"
#include "records/attach/doc_files.h"
#include "shell/perm_target.h"
#include "lists/date_range_menu.h"
#include "fields/dlg_adv_sql.h"
#include "lists/list_query.h"
#include "shell/frm_main.h"
#include "shell/designer_window.h"
#include "lists/user_list_edits.h"
#include "shell/list_services.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/wait_cursor.h"
#include "shell/nav_registry.h"
#include "shell/object_add_exec.h"
#include "shell/number_target.h"
#include "users/card_password.h"
#include "users/password_hash.h"
#include "users/right_check.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>

#include <optional>

namespace {

// Closes the refusal texts of this window that point to the rights settings. Callers put two
// carriage returns before it, so it stands apart from the reason for the refusal.
const QString kHint = QStringLiteral("您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");

// No role is read here: a user counts as administrator when operation 1 is granted under both
// command 1073 and command 1249. One refusal of the two is enough to fail the test. The function
// shows no text, so callers give their own refusal.
bool isAdministrator()
{
    return !mdlSystem::IsOperDenied(1073, 1) && !mdlSystem::IsOperDenied(1249, 1);
}

void warn(const QString &text)
{
    ui::MsgBox(text, ui::vbExclamation);
}

// Adds (2), copies (8) or edits (3) a record of the list through the record entry point, under
// the list's command (1133 when it has none); addChild 1 makes the new record a child of the
// current row.
void addEditRecord(dlgCustomer &list, int oper, int addChild)
{
    // A user's password is never typed into the record dialog: users are added and changed
    // through the user dialogs.
    if (mdlList::IsUserTable(list.GetTableName())) {
        // Operations 3 and 5 both edit the user of the current row. Everything else, copying (8)
        // included, opens the dialog for a new user, so a user is not copied here. The list is
        // read again only when AddListUser reports true.
        if (oper == 3 || oper == 5)
            mdlList::EditListUser(&list, *list.grdPage, isAdministrator());
        else if (mdlList::AddListUser(&list, list.mCurGroupIndex > 0 ? list.mCurGroupIndex : 0))
            list.LoadData({}, 0);
        return;
    }
    const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
    // The entry point is a service that may not be registered. Menus grey the entry out in that
    // case through CommandAvailable, but the toolbar keys and the double-click come here directly,
    // so the test is needed again.
    if (!addEdit)
        return;
    mdlNav::ObjectAddArgs args;
    args.OperType = oper;
    args.Grid = list.grdPage;
    // mCurGroupIndex is -1 or 0 when no group is chosen, and both go out as parent 0.
    args.ParentID = list.mCurGroupIndex > 0 ? list.mCurGroupIndex : 0;
    args.GridKind = list.GetGridTye();
    args.Table = list.GetTableName();
    args.TableGroup = list.GetTableGroup();
    // The fallback goes into the request alone and leaves the list's member as it is, unlike
    // deniedWithMessage, which stores 1133 in it.
    args.PermID = list.mlngMsgID > 0 ? list.mlngMsgID : 1133;
    args.AddChild = addChild;
    args.NeedAuth = list.mlngNeedAuth;
    addEdit(args);
}

} // namespace

// ---- rights ----

bool dlgCustomer::deniedWithMessage(int oper, const QString &refusal)
{
    // The fallback is kept in the member, so once this has run, later tests of mlngMsgID != 0,
    // such as the one of command 1138, ask for the rights of 1133 instead of being skipped.
    if (mlngMsgID == 0)
        mlngMsgID = 1133;
    // The result is true for a refusal, and the message has been shown by then. Callers return on
    // true without a text of their own.
    if (!mdlSystem::IsOperDenied(mlngMsgID, oper))
        return false;
    warn(QStringLiteral("用户") + gstrUserName + refusal + QStringLiteral("\r\r") + kHint);
    return true;
}

// An export has to pass several rights: operation 7 under the list's own command and under 1073,
// and operation 1 under 1249. A single refusal stops it.
bool dlgCustomer::exportAllowed()
{
    // A list without a command skips this first check. A refusal here returns without the warning
    // below, so the user does not get that text on top of this one.
    if (mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
        return false;
    if (mdlSystem::IsOperDenied(mlngMsgID, 7) || mdlSystem::IsOperDenied(1073, 7) || mdlSystem::IsOperDenied(1249, 1)) {
        warn(QStringLiteral("用户") + gstrUserName + QStringLiteral("需要有操作员管理权限,才能导出数据！") + QStringLiteral("\r\r")
             + kHint);
        return false;
    }
    return true;
}

// Tells whether a command can work in this list: the service it needs is registered, the table
// fits, a page or column is there. BuildPopupMenu greys out entries by it. None of the cases asks
// for the user's rights; that happens when the command runs.
bool dlgCustomer::CommandAvailable(int id) const
{
    // The edition is tested before the switch, so a command it excludes stays off even where a
    // case below, or the default, would answer true.
    if (!mdlSystem::IsEditionCommand(id))
        return false;
    const mdlList::ListServices &s = mdlList::Services();
    switch (id) {
    case 1134:
    case 12:
    case 1135:
    // A list of users needs no record entry point, because addEditRecord sends it to the user
    // dialogs. Deletion follows the same pattern with DeleteListUsers.
    case 1136: return bool(mdlNav::GetServices().ObjectAddEdit) || mdlList::IsUserTable(mstrTableName);
    case 1137: return bool(s.ObjectDel) || mdlList::IsUserTable(mstrTableName);
    case 1138: return bool(s.ObjectDelNull);
    case 1159: return bool(s.ObjectReCode);
    case 2:
    case 1075:
    case 1094: return bool(s.ProcExport);
    case 1076: return bool(s.ProcImport);
    case 1077: return bool(mdlNav::GetServices().ShowReport);
    case 1031: return mdlNav::IsRegistered(QStringLiteral("dlgSysLog"));
    case 1145:
    // Handing a choice back needs the window that asked for it; ProcSelInsert leaves at once
    // without one.
    case 15: return mfrmParent != nullptr;
    case 20031:
    // The card commands are tied to list 3 because CheckMemCardPwd, which both go through, refuses
    // any other mlngSoftID.
    case 20032: return mlngSoftID == 3;
    case 1155:
    case 1142:
    case 1127:
    case -3:
    case 7:
    case 1150: return true;
    case 20: return CurrentProp() != nullptr;
    case 1034: return mdlNav::IsRegistered(QStringLiteral("dlgPerm"));
    case 20033: return mlngSoftID == 3 && bool(mdlNav::GetServices().ObjectAddEdit);
    case 13: return grdPage->ColIndex(u"FilePath") >= 0;
    // A target of kind 0 means that the page's table has no record to carry out a plan row with.
    // WinCmdMsg tests the same thing before it creates one.
    case 1044: return bool(mdlNav::GetServices().ObjectAddEdit) && CurrentProp()
                      && mdlMain::PlanTargetOf(CurrentProp()->TableName).kind != 0;
    case 1901:
    case 1156:
    case 1154:
    case 1855: return false;
    case 1124:
    case 1125:
    case 1126:
    case 14: return !mColProp.isEmpty();
    case 1129: return bool(s.ProcExportGrid) && CurrentProp();
    case 1052: return bool(s.ProcExportGrid) && CurrentProp();
    case 1068:
    case 1069: return mDbAdo != nullptr;
    case 17:
    case 18:
    case 19: return bool(mdlNav::GetServices().ObjectAddEdit);
    case 1131: return CurrentProp() && CurrentProp()->ControlType == 6;
    case 1151: return bool(s.ScrapForm) && mstrTableName.compare(QLatin1String("EquipMent"), Qt::CaseInsensitive) == 0;
    case 1467: return mDbAdo != nullptr;
    case 1468: return mDbAdo != nullptr && glngSoftID == 89;
    case 1829: return mDbAdo != nullptr && gDbSys != nullptr && (mlngGridType == 5301 || (mlngGridType == 5101 && glngSoftID == 95));
    case 1515: {
        const QString table = mstrTableName.toLower();
        return (table == QLatin1String("rs_employee") || table == QLatin1String("ht_zwb"));
    }
    case 1123: return true; // refused for non-administrators; the editor itself comes later
    case 1903:
    // The input layout is stored per group in the table mstrTableGroup, so a list without a group
    // table has nowhere to keep it.
    case 1904: return mdlNav::DesignerAvailable() && !mstrTableGroup.isEmpty();
    // A command without a case of its own counts as available. A new command that depends on a
    // service, a column or a page needs its case above, or the menu offers it where it can do
    // nothing.
    default: return true;
    }
}

// ---- the command handler ----

void dlgCustomer::WinCmdMsg(int iMsgID)
{
    const mdlList::ListServices &s = mdlList::Services();
    try {
        // Nothing runs after the switch, so break and return inside a case both end the command.
        // Work added behind the switch would be skipped by the cases that return.
        switch (iMsgID) {
        case 21:
            // The attachment pages show the files of the web server for the rest of the run.
            glngImgSaveMode = 1;
            break;
        case 65532:
            // The box that is showing takes the focus. Were both visible, the second call would
            // win and the cursor would end in cmbValue.
            if (txtValue->isVisible())
                txtValue->setFocus();
            if (cmbValue->isVisible())
                cmbValue->setFocus();
            break;
        case 1031:
            if (QWidget *w = mdlNav::SharedWindow(QStringLiteral("dlgSysLog"), window())) {
                if (auto *t = mdlNav::As<NumberTarget>(w))
                    t->Init(110);
                mdlNav::ShowWindow(w);
            }
            break;
        case 1077:
            if (const auto &show = mdlNav::GetServices().ShowReport)
                show(-1, true);
            break;
        case -2:
            if (deniedWithMessage(6, QStringLiteral("需要有") + windowCaption() + QStringLiteral("操作【执行】权限,才能批量修改数据！")))
                return;
            mdlGridEx::GridBatchEdit(*grdPage, mstrTableName, mstrTableGroup);
            break;
        case 1066:
        case 1067: {
            // The loop moves at least once and then goes on over hidden rows. From row 3, with
            // rows 4 and 5 hidden, command 1067 passes 4 and 5 and stops at 6.
            int row = grdPage->Row();
            const int step = iMsgID == 1066 ? -1 : 1;
            do
                row += step;
            while (row >= grdPage->FixedRows() && row < grdPage->Rows() && grdPage->RowHidden(row));
            // When no visible row is left in that direction, the loop ends outside the record rows
            // and the current row stays where it was.
            if (row >= grdPage->FixedRows() && row < grdPage->Rows())
                grdPage->SetRow(row);
            break;
        }
        case 3:
            mdlGridEx::RefreshOrderNo(*grdPage, grdPage->FixedRows(), grdPage->Rows() - 1, true, gDbData.get(), mstrTableName);
            break;
        case 1158: {
            mlngElcState = mlngElcState == 1 ? 0 : 1;
            // The grid type is part of the name, so lists of different types keep their panel
            // state apart: type 5301 gives dlgCustomer5301elcRight. The new state is saved under
            // this name before it is read back.
            const QString name = QStringLiteral("dlgCustomer") + QString::number(mlngGridType) + QStringLiteral("elcRight");
            mdlControl::RegSaveElasticPos(name, elcRight, 4, 2, mlngElcState);
            mdlControl::RegLoadSaveElasticPos(name, elcRight, 4, 2, mlngElcState);
            break;
        }
        case 1216:
            LoadNavigate();
            LoadData({}, 0);
            break;
        case 1144: ProcAdvSearch(0); break;
        case 1134:
        case 12:
        case 1135:
        case 1136:
            // 1134 and 12 add, 1135 copies and 1136 edits. Command 12 is the one that passes 1 for
            // addChild, which puts the new record under the current row.
            addEditRecord(*this, iMsgID == 1135 ? 8 : iMsgID == 1136 ? 3 : 2, iMsgID == 12 ? 1 : 0);
            // The pages show the saved record.
            grdPage_AfterRowColChange(-1, grdPage->Row());
            break;
        case 1137:
            // This right is asked before the branch, so it covers the deletion of users as well as
            // that of other records.
            if (mdlSystem::IsOperDeniedMsg(1133, 4))
                return;
            if (mdlList::IsUserTable(mstrTableName)) {
                if (mdlList::DeleteListUsers(*grdPage))
                    LoadData({}, 0);
                break;
            }
            if (s.ObjectDel)
                s.ObjectDel(*this);
            break;
        case 1138:
            // Both the general command 1133 and the list's own command have to grant the
            // operation. A list with command 0 has no rights of its own to ask for, so 1133
            // decides alone. Command 1159 works the same way with operation 6.
            if (mdlSystem::IsOperDeniedMsg(1133, 4) || (mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 4)))
                return;
            if (s.ObjectDelNull)
                s.ObjectDelNull(*this);
            break;
        case 1159:
            if (mdlSystem::IsOperDeniedMsg(1133, 6) || (mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 6)))
                return;
            if (s.ObjectReCode)
                s.ObjectReCode(*this);
            break;
        case 1092: mdlSystem::BuildPYCode(*grdPage, mstrTableName); break;
        case 1152: ProcFindSame(QStringLiteral("Code")); break;
        case 0:
        case 1146: ProcFindSame(QStringLiteral("Name")); break;
        case 1147: ProcFindSame(QStringLiteral("Mobile")); break;
        case 1148: ProcFindSame(QStringLiteral("Email")); break;
        case 1153: ProcFindSame(QStringLiteral("CorpName")); break;
        case 9:
        case 11:
        case 10: {
            const QString column = iMsgID == 9 ? QStringLiteral("Code") : iMsgID == 11 ? QStringLiteral("BarCode") : QStringLiteral("Name");
            // The list's view is preferred to its table. HasColumn is asked first because lists
            // differ in their columns: command 11 on a source without BarCode leaves the list
            // unchanged instead of sending a statement that would fail.
            const QString source = mstrViewName.isEmpty() ? mstrTableName : mstrViewName;
            if (mDbAdo && mDbAdo->HasColumn(source, column))
                reloadAfterSearch(mdlList::DuplicateSql(column, source));
            break;
        }
        case 1080:
        case 1149: {
            const int col = grdPage->ColIndex(u"Email");
            QStringList to;
            // The column test sits in the loop condition, so a list without an Email column
            // collects nothing and ends in the same message as a selection without addresses.
            for (int i = 0; col >= 0 && i < grdPage->SelectedRows(); ++i) {
                const QString mail = grdPage->TextMatrix(grdPage->SelectedRow(i), col).trimmed();
                if (!mail.isEmpty())
                    to << mail;
            }
            if (!to.isEmpty())
                ui::ShellOpen(QStringLiteral("mailto:") + to.join(QLatin1Char(';')));
            else
                ui::MsgBox(QStringLiteral("在选定的用户中没有Email，请重新选择！"), ui::vbExclamation);
            break;
        }
        case 1124: ProcProp(2); break;
        case 1125: ProcProp(3); break;
        case 1126: ProcProp(4); break;
        case 14: PropPropCopy(); break;
        case 1129:
            // A grid page exports its rows; any other page the list of its files.
            if (CurrentProp() && CurrentProp()->ControlType != 5) {
                if (s.ProcExportGrid)
                    s.ProcExportGrid(*this, *grdPropPic, CurrentProp()->TabCaption);
                break;
            }
            tbrPropEx_ButtonClick(QStringLiteral("Export"));
            break;
        case 1052:
            // The page's rows as the page grid shows them, whatever kind of page it is.
            if (CurrentProp() && s.ProcExportGrid)
                s.ProcExportGrid(*this, *grdProp, CurrentProp()->TabCaption);
            break;
        case 1068:
            if (mDbAdo)
                mdlGridEx::ClearMarkF(*grdPage, *mDbAdo, mstrTableName);
            break;
        case 1069:
            if (mDbAdo)
                mdlGridEx::ReloadGridRowByID(*grdPage, *mDbAdo, mstrTableName);
            break;
        case 17:
        case 18:
        case 19: {
            // An asset receipt (17) or issue (18, 19), under the rights of its own command.
            const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
            if (!addEdit)
                return;
            mdlNav::ObjectAddArgs args;
            args.OperType = 2;
            args.GridKind = iMsgID == 17 ? 6073 : 6027;
            args.Table = QStringLiteral("Equip_IOM");
            args.PermID = iMsgID == 17 ? 1813 : 1814;
            addEdit(args);
            break;
        }
        case 1131: ViewPropFile(); break;
        case 1151: ProcEquipBF(); break;
        case 1515: ProcAutoCalc(); break;
        case 1467:
        case 1468:
        case 1829: ProcEquipJob(iMsgID); break;
        case 1145: ProcSelInsert(0); break;
        case 15: ProcSelInsert(1); break;
        case 1075:
        case 1094:
        case 2:
            // Command 2 passes true, as the exportfield key of the toolbar menu does; 1075 and
            // 1094 pass false, like the export button.
            if (s.ProcExport)
                s.ProcExport(*this, iMsgID == 2);
            break;
        case 1076:
            if (deniedWithMessage(6, QStringLiteral("需要有") + windowCaption() + QStringLiteral("操作【执行】权限,才能批量导入数据！")))
                return;
            if (s.ProcImport)
                s.ProcImport(*this);
            break;
        case 1035:
        case 1036:
        case 1037:
        case 1038:
        case 1039:
        case 1040:
        case 1041:
        case 1042: runGroupCommand(iMsgID); break;
        case 1034:
            if (!isAdministrator()) {
                warn(mdlSystem::PermRefusalText());
                return;
            }
            if (QWidget *rights = mdlNav::NewWindow(QStringLiteral("dlgPerm"), designerOwner())) {
                if (auto *perm = mdlNav::As<PermTarget>(rights))
                    perm->SetGroupSet(mstrTableGroup);
                mdlNav::ShowWindow(rights, true);
            }
            break;
        case 1155: showGridSet(grdPage, mlngGridType, 1, false); break;
        // The main grid has two settings commands: 1155 uses the list's grid type with sort mode
        // 1, this one the type kept in the grid's tag with mode 0. A tag that reads as 0 opens
        // nothing, since showGridSet leaves on type 0.
        case 1142: showGridSet(grdPage, int(vb::Val(grdPage->Tag())), 0, false); break;
        case 1127: showGridSet(grdProp, int(vb::Val(grdProp->Tag())), 0, true); break;
        case -3: showGridSet(grdPropEx, int(vb::Val(grdPropEx->Tag())), 0, true); break;
        case 7: showGridSet(grdPropPic, mlngGridTypePic, 0, false); break;
        case 20: {
            const clsProp *prop = CurrentProp();
            if (!prop)
                return;
            // A page of its own kind is shown in the page grid; the attachment pages in theirs.
            if (prop->GridType == 0 || prop->GridType == mlngGridTypePic)
                showGridSet(grdPropPic, mlngGridTypePic, 1, false);
            else
                showGridSet(grdProp, prop->GridType, 1, false);
            break;
        }
        case 1150:
            // One settings window per list: asked again, the open one comes to the front.
            if (!mPropSet) {
                // The window deletes itself when closed, so mPropSet has to become null with it.
                // The test above relies on that to tell an open window from one that is gone.
                auto *set = new dlgPropSet(designerOwner());
                set->setAttribute(Qt::WA_DeleteOnClose);
                set->Init(this, 112, mlngPropID != 0 ? mlngPropID : mlngSoftID);
                mPropSet = set;
            }
            mPropSet->show();
            mPropSet->raise();
            break;
        case 20033: {
            const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
            // The request below edits the current record, so it needs a row under the fixed ones;
            // a header row ends the command.
            if (!addEdit || grdPage->Row() < grdPage->FixedRows())
                return;
            mdlNav::ObjectAddArgs args;
            args.OperType = 3;
            args.Grid = grdPage;
            args.ParentID = mCurGroupIndex;
            args.GridKind = 3008;
            args.Table = mstrTableName;
            args.TableGroup = mstrTableGroup;
            args.Detail = GetDetailInfo();
            addEdit(args);
            RefreshCurRow();
            break;
        }
        case 13: mdlDraw::OpenDocFile(*grdPage, QString(), mstrTableName); break;
        case 1044: {
            // The record that carries out the chosen plan row: a repair or an inspection.
            const clsProp *prop = CurrentProp();
            if (!prop || mdlMain::PlanTargetOf(prop->TableName).kind == 0)
                return;
            // With no current record mlngCurObjID may be -1, which goes out as 0 here and in the
            // reload of the page below. The reload keeps the page that was open and lets it show
            // what became of the plan row.
            mdlMain::ObjectAddExec(*grdProp, prop->TableName, mlngCurObjID > 0 ? int(mlngCurObjID) : 0, GetDetailInfo());
            LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, false);
            break;
        }
        case 1123: SaveNavIndex(); break;
        case 1903: GroupdSetGridType(0); break;
        case 1904: GroupdSetGridType(1); break;
        // 20031 reports the card lost and makes it unusable, 20032 makes it usable again. The
        // second text is what the user sees when the card already has that state, in which case
        // nothing is written.
        case 20031: setCardState(QStringLiteral("不可用"), QStringLiteral("该卡已经挂失!")); break;
        case 20032: setCardState(QStringLiteral("可用"), QStringLiteral("该卡还未挂失!")); break;
        case 1855: unsetCursor(); break;
        default: break;
        }
    } catch (const VbError &e) {
        // A failing step ends the command quietly; the error log keeps it.
        mdlFile::WriteErrLog(this, QStringLiteral("WinCmdMsg"), QString::number(iMsgID), e.Number, e.Text);
    }
}

// Gives the current record as text for the Detail argument of the record commands. The record is
// chosen by mlngCurObjID; the grid row is only tested to be a record row. The result is empty when
// there is no current record, it is not found, or reading it fails.
QString dlgCustomer::GetDetailInfo()
{
    if (grdPage->Row() < grdPage->FixedRows() || !mDbAdo || mlngCurObjID <= 0)
        return {};
    // A row set of its own: the record's fields on the page keep theirs.
    DbTool *db = mDbAdo;
    // The error is caught here and not left to WinCmdMsg. The calling command therefore goes on
    // with an empty detail instead of being broken off.
    try {
        const std::unique_ptr<Recordset> rs = mdlJxc::GetTableRsByID(int(mlngCurObjID), db, mstrTableName);
        if (!rs || rs->RecordCount() == 0)
            return {};
        rs->MoveFirst();
        return mdlJxc::GetTextFromRs(mlngGridType, *rs, 0);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("GetDetailInfo"), mstrTableName, e.Number, e.Text);
        return {};
    }
}

void dlgCustomer::runGroupCommand(int id)
{
    // Several cases below hand *mDbAdo on as a reference, so the connection is tested once for the
    // whole switch. Without it even folding and unfolding the tree does nothing.
    if (!mDbAdo)
        return;
    switch (id) {
    case 1035: mdlIndex::IndexAdd(*treeGroup, *mDbAdo, 0); break;
    case 1036: mdlIndex::IndexAdd(*treeGroup, *mDbAdo, 1); break;
    case 1037:
        if (!isAdministrator()) {
            warn(QStringLiteral("您没有权限执行此项操作，请联系管理员为您开通此权限， 只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"));
            return;
        }
        deleteGroup();
        break;
    case 1038: renameGroup(); break;
    case 1039: mdlIndex::ExpandNode(*treeGroup); break;
    case 1040: mdlIndex::ColapseNode(*treeGroup); break;
    case 1041: mdlIndex::IndexMoveEx(*treeGroup, *mDbAdo, 0); break;
    case 1042: mdlIndex::IndexMoveEx(*treeGroup, *mDbAdo, 1); break;
    default: break;
    }
}

// Gives groups another input layout, picked in the designer window. Mode 0 changes the current
// group. Mode 1 changes the groups listed in mstrNodeIndexs or, when that is empty, every group of
// the table after a question.
void dlgCustomer::GroupdSetGridType(int lMode)
{
    if (!mDbAdo || !mdlNav::DesignerAvailable())
        return;
    const TreeNode *node = treeGroup->SelectedItem();
    if (!node)
        warn(QStringLiteral("没有选择分组！"));
    const QString name = node ? node->Text() : QString();
    const int current = mdlSystem::GetGridTypeByID(mstrTableGroup, mCurGroupIndex).toInt();
    if (!isAdministrator()) {
        warn(QStringLiteral("用户") + gstrUserName + QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r") + kHint);
        return;
    }
    mdlNav::DesignerRequest request;
    request.ObjID = mlngGridType;
    request.SoftID = mlngSoftID;
    request.RptTable = QStringLiteral("DBTblDftRpt");
    request.GroupBase = mlngBaseGridType;
    request.GroupSelected = current;
    request.GroupName = name;
    const mdlNav::DesignerResult chosen = mdlNav::ShowDesigner(designerOwner(), request);
    // Leaving the designer without a choice gives 0, the same as choosing nothing, and the method
    // ends before anything is written.
    const int type = chosen.Ret == 1 ? chosen.SelObj : 0;
    if (type <= 0)
        return;
    QString error;
    bool ok = true;
    if (lMode != 1) {
        ok = mdlListEdit::MoveToGroup(*mDbAdo, mstrTableGroup, QStringLiteral("GridType"), type, {mCurGroupIndex}, &error);
    } else if (!mstrNodeIndexs.isEmpty()) {
        QVector<qint64> ids;
        // Empty pieces are skipped and blanks trimmed, so a text such as "3,, 7" yields the ids 3
        // and 7 and no 0 for the gap.
        for (const QString &piece : mdlList::IdList(mstrNodeIndexs).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << piece.trimmed().toLongLong();
        ok = mdlListEdit::MoveToGroup(*mDbAdo, mstrTableGroup, QStringLiteral("GridType"), type, ids, &error);
    } else {
        // No group chosen: every group of the table changes, so the user says so first.
        if (ui::MsgBox(QStringLiteral("没有选择分组，确实要将所有分组的录入界面格式都设为【%1】吗？").arg(type),
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
        ok = mdlListEdit::SetAllGroupsGridType(*mDbAdo, mstrTableGroup, type, &error);
    }
    if (!ok)
        warn(QStringLiteral("设置分组录入界面格式失败：") + error);
}

// Settings windows that stay open beside the list belong to the main window, so closing the list
// does not destroy them. Without a main window, the list's own top-level window takes its place.
QWidget *dlgCustomer::designerOwner()
{
    QWidget *main = frmMain::instance();
    return main ? main : window();
}

// The designer's result is dropped: the layout is opened for editing, and nothing chosen there is
// stored in the list or its groups. GroupdSetGridType uses the same window to pick a type.
void dlgCustomer::showDesigner(int gridType)
{
    mdlNav::DesignerRequest request;
    request.ObjID = gridType;
    request.SoftID = mlngSoftID;
    request.RptTable = QStringLiteral("DBTblDftRpt");
    mdlNav::ShowDesigner(designerOwner(), request);
}

void dlgCustomer::SaveNavIndex()
{
    // The navigation fields are stored in the shared definition: only an administrator.
    if (!isAdministrator()) {
        warn(mdlSystem::PermRefusalText());
        return;
    }
    // The choice is made in the dictionary editor's tick mode, which hands it to StoreNavIndex.
}

// Stores the ids of the navigation fields and then rebuilds the tree from them. The member and the
// tree change after the database has taken the list, so after a failure the window still shows the
// former setting. The result tells the caller which of the two happened.
bool dlgCustomer::StoreNavIndex(const QString &list)
{
    const QString ids = mdlList::IdList(list);
    bool stored = false;
    if (gDbSys) {
        Transaction t(*gDbSys);
        qint64 rows = 0;
        // The definition is found by grid type in DBTblList when glngSysVer is above 1, otherwise
        // by SoftID in SoftParm. An update that matches no row succeeds as a statement but stores
        // nothing, so rows > 0 is required as well.
        stored = t.IsActive()
                 && (glngSysVer > 1 ? gDbSys->Execute(QStringLiteral("Update DBTblList Set StrNavIndex = ? Where GridType = ?"),
                                                      {ids, mlngGridType}, &rows)
                                    : gDbSys->Execute(QStringLiteral("Update SoftParm Set StrNavIndex = ? Where SoftID = ?"),
                                                      {ids, mlngSoftID}, &rows))
                 && rows > 0;
        // A list of bills keeps a second copy under its order type. Both updates share the
        // transaction, and Commit is reached only when neither failed. The number of rows is not
        // asked here, so a missing OrderList row does not count as a failure.
        if (stored && mstrTypeTable == QLatin1String("OrderList"))
            stored = gDbSys->Execute(QStringLiteral("Update OrderList Set StrNavIndex = ? Where OrderType = ?"),
                                     {ids, mlngOrderType});
        stored = stored && t.Commit();
    }
    if (!stored) {
        warn(QStringLiteral("导航显示设置未能保存，仍使用原来的设置！"));
        return false;
    }
    mstrNavIndex = ids;
    if (ids.isEmpty())
        treeNavigate->Clear();
    LoadNavigate();
    return true;
}

// Type 0 asks for the condition in the search dialog; any other type reloads with an empty
// condition. Leaving the dialog without confirming keeps the list as it is.
void dlgCustomer::ProcAdvSearch(int lType)
{
    SqlCondition condition;
    if (lType == 0) {
        // Declared before the dialog, which receives a bare pointer to it. Locals are destroyed in
        // reverse order, so the row set outlives the dialog.
        std::unique_ptr<Recordset> rs;
        const int idCol = grdPage->ColIndex(u"ID");
        if (mDbAdo && grdPage->Row() >= grdPage->FixedRows() && idCol >= 0)
            rs = mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {mdlList::CheckedName(mstrTableName)}),
                                       {grdPage->TextMatrix(grdPage->Row(), idCol).toLongLong()});
        // With no current record, or when it could not be opened, a statement that matches nothing
        // still returns the table's columns. The dialog then has the fields to work with, just no
        // values.
        if (!rs && mDbAdo)
            rs = mDbAdo->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where 1=0"), {mdlList::CheckedName(mstrTableName)}));
        dlgAdvSql dialog(this);
        dialog.Init(mlngGridType, mlngMsgID, rs.get(), mstrTableGroup);
        dialog.exec();
        if (dialog.mRet != 1)
            return;
        condition = dialog.mstrSqlCont;
    }
    reloadAfterSearch(condition);
}

// ---- toolbars ----

void dlgCustomer::moveRow(const QString &key)
{
    if (deniedWithMessage(3, QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！")))
        return;
    if (gDbData)
        mdlGridEx::GridGotoPos(*grdPage, key, *gDbData, mstrTableName);
}

void dlgCustomer::tbrTop_ButtonClick(const QString &key)
{
    // Keys are compared in lower case, so a toolbar may spell them as it likes. Several are passed
    // on to WinCmdMsg under their command number, which puts the button under the same checks as
    // the menu entry.
    const QString k = key.toLower();
    const mdlList::ListServices &s = mdlList::Services();
    try {
        if (k == QLatin1String("add") || k == QLatin1String("addlike") || k == QLatin1String("addsame")
            || k == QLatin1String("edit")) {
            // Both addlike and addsame end up as a copy (8). None of these keys makes a child
            // record; command 12 does that.
            addEditRecord(*this, k == QLatin1String("add") ? 2 : k == QLatin1String("edit") ? 3 : 8, 0);
        } else if (k == QLatin1String("delete")) {
            WinCmdMsg(1137);
        } else if (k == QLatin1String("delnull")) {
            WinCmdMsg(1138);
        } else if (k == QLatin1String("excel") || k == QLatin1String("export")) {
            if (exportAllowed() && s.ProcExport)
                s.ProcExport(*this, false);
        } else if (k == QLatin1String("import")) {
            WinCmdMsg(1076);
        } else if (k == QLatin1String("first") || k == QLatin1String("last") || k == QLatin1String("pre")
                   || k == QLatin1String("next") || k == QLatin1String("top") || k == QLatin1String("bottom")
                   || k == QLatin1String("up") || k == QLatin1String("down")) {
            moveRow(k);
        } else if (k == QLatin1String("searchorder")) {
            WinCmdMsg(1155);
        } else if (k == QLatin1String("recode")) {
            WinCmdMsg(1159);
        } else if (k == QLatin1String("printpreview")) {
            WinCmdMsg(1077);
        } else if (k == QLatin1String("batchsubmit")) {
            batchSubmit();
        } else if (k == QLatin1String("design")) {
            if (mdlSystem::IsOperDenied(mlngMsgID, 6))
                warn(QStringLiteral("您没有权限执行此项操作，需要获得相应的操作执行权限！"));
            else
                showDesigner(mlngGridType);
        } else if (k == QLatin1String("find")) {
            SqlCondition c = GetSearchSql();
            // An empty condition is what a plain reload passes to LoadData. A search without
            // criteria therefore sends 1=1, a condition that every row meets.
            if (c.IsEmpty())
                c.Text = QStringLiteral("1=1");
            LoadData(c, 0);
        } else if (k == QLatin1String("advsql")) {
            ProcAdvSearch(0);
        } else if (k == QLatin1String("advsqlfind")) {
            ProcAdvSearch(1);
        } else if (k == QLatin1String("findprojio")) {
            // The project is the one named in the search value box.
            mstrSelField = QStringLiteral("projname");
            const QString project = cmbValue->currentText().trimmed();
            if (project.isEmpty())
                warn(QStringLiteral("请在查询值中输入工程名称，再查询历史工程！"));
            else
                SetControlText({}, project, 0);
        } else if (k == QLatin1String("exit")) {
            close();
        }
    } catch (const VbError &e) {
        // Qt does not support exceptions that leave a slot, so a database error has to end here.
        // An error inside a command passed to WinCmdMsg is already caught and logged there, under
        // the command's number.
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), key, e.Number, e.Text);
    }
}

void dlgCustomer::tbrTop_ButtonMenuClick(const QString &key)
{
    const QString k = key.toLower();
    const mdlList::ListServices &s = mdlList::Services();
    try {
        if (k == QLatin1String("exportfield")) {
            if (mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
                return;
            if (s.ProcExport)
                s.ProcExport(*this, true);
        } else if (k == QLatin1String("export")) {
            // The same rights as the button of the same name.
            if (exportAllowed() && s.ProcExport)
                s.ProcExport(*this, false);
        } else if (k == QLatin1String("advsql")) {
            ProcAdvSearch(0);
        } else if (k == QLatin1String("impgroup") || k == QLatin1String("imptable")) {
            if (mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
                return;
            // Both imports ask for an administrator on top of the list's own right 7. The two keys
            // share this branch and differ in the flag, which is true for impgroup.
            if (!isAdministrator())
                warn(QStringLiteral("用户") + gstrUserName + QStringLiteral("没有对该操作的权限，只有高级管理员才有此权限！")
                     + QStringLiteral("\r\r") + kHint);
            else if (s.ProcImportTable)
                s.ProcImportTable(*this, k == QLatin1String("impgroup"));
        } else if (k == QLatin1String("findprojio")) {
            LoadProjectAssets(cmbValue->currentText().trimmed());
        } else if (k == QLatin1String("printset")) {
        } else {
            // A date range of the search button's menu.
            mdlSystem::TbrButtonMenuClick(key, dtpStart, dtpEnd);
            // Any key not matched above arrives here and counts as a date range. The empty
            // printset branch keeps that key from reloading the list, and a new menu key needs a
            // branch before this one. The date boxes are filled before the condition is built.
            LoadData(GetSearchSql(), 0);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonMenuClick"), key, e.Number, e.Text);
    }
}

// ---- right-click menus ----

mdlList::MenuState dlgCustomer::MenuStateNow() const
{
    mdlList::MenuState m;
    // SoftID is this list's own number, while Edition further down takes the global glngSoftID.
    // The two are not interchangeable: CommandAvailable tests the first for the card commands and
    // the second for command 1468.
    m.SoftID = mlngSoftID;
    m.ShowTree = mlngShowTree;
    m.GridType = mlngGridType;
    m.TableName = mstrTableName;
    m.HasFilePath = grdPage->ColIndex(u"FilePath") > 0;
    m.Edition = glngSoftID;
    m.BrowState = mlngBrowState;
    m.AuthState = mlngAuthState;
    m.ShowProp = mbShowProp;
    return m;
}

// Builds the menu from the items PopupItems gives for the list's present state, without showing
// it. The menu is a child of this window and stays until the caller deletes it, as ShowPopupMenu
// does.
QMenu *dlgCustomer::BuildPopupMenu(int iType)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Popup"));
    // A lambda cannot call itself by name, so it is handed to itself as self. That lets submenus
    // nest to any depth.
    const auto add = [this](QMenu *bar, const mdlList::MenuItem &item, auto &self) -> void {
        if (item.BeginGroup && !bar->isEmpty())
            bar->addSeparator();
        // An entry with a submenu carries its number as data but is not connected to a command. It
        // is enabled by the item alone; CommandAvailable is asked for the entries inside it.
        if (!item.Sub.empty()) {
            QMenu *sub = bar->addMenu(item.Caption);
            sub->menuAction()->setData(item.ID);
            sub->menuAction()->setEnabled(item.Enabled);
            for (const mdlList::MenuItem &s : item.Sub)
                self(sub, s, self);
            return;
        }
        QAction *a = bar->addAction(item.Caption);
        a->setData(item.ID);
        a->setEnabled(item.Enabled && CommandAvailable(item.ID));
        // The number is copied because the item belongs to the temporary list of the loop below,
        // which is gone by the time the user clicks.
        const int id = item.ID;
        connect(a, &QAction::triggered, this, [this, id] { WinCmdMsg(id); });
    };
    for (const mdlList::MenuItem &item : mdlList::PopupItems(iType, MenuStateNow()))
        add(menu, item, add);
    return menu;
}

void dlgCustomer::ShowPopupMenu(int iType)
{
    QMenu *menu = BuildPopupMenu(iType);
    if (!menu->isEmpty())
        menu->exec(QCursor::pos());
    // A new menu is built for each right click and is a child of the window. Without this they
    // would pile up until the window closes.
    menu->deleteLater();
}

// ---- picker hand-back ----

void dlgCustomer::ProcSelInsert(int lMode)
{
    if (!mfrmParent)
        return;
    if (lMode == 1) {
        TreeNode *node = treeGroup->SelectedItem();
        if (!node)
            return;
        // The receiver is called by name, so this window need not know its class. It must offer an
        // invokable SetSelGroup with exactly these argument types, otherwise the call does
        // nothing. Handing back a group leaves the picker open.
        QMetaObject::invokeMethod(mfrmParent, "SetSelGroup", Qt::DirectConnection, Q_ARG(qint64, mdlIndex::NodeID(node)),
                                  Q_ARG(QString, node->Text()), Q_ARG(QString, treeGroup->Tag.toString()));
        return;
    }
    if (grdPage->Row() < grdPage->FixedRows())
        return;
    // A column the list does not have reads as an empty text, so the hand-back works for lists
    // that lack, say, a Code or an OrderNo.
    const auto cell = [this](int row, const char16_t *key) {
        const int col = grdPage->ColIndex(key);
        return col >= 0 ? grdPage->TextMatrix(row, col) : QString();
    };
    const int current = grdPage->Row();
    // These two lists hand back the current row alone, whatever else is selected, and only while
    // it is free. List 262 is free when JSState reads 闲. List 264 is free when State is 0, and an
    // empty State also converts to 0.
    if (mlngSoftID == 262 || mlngSoftID == 264) {
        const bool free = mlngSoftID == 262 ? cell(current, u"JSState") == QStringLiteral("闲")
                                            : int(cell(current, u"State").toDouble()) == 0;
        if (!free) {
            warn(mlngSoftID == 262 ? QStringLiteral("只有处于闲状态的技师才能够上钟！")
                                   : QStringLiteral("该房间已经处于占用状态，非可供状态，不能选用！"));
            return;
        }
        // InsertMtlEx takes three texts in both cases. List 262 fills the third with the order
        // number and list 264 passes it empty, so one receiving method serves both.
        if (mlngSoftID == 262)
            QMetaObject::invokeMethod(mfrmParent, "InsertMtlEx", Qt::DirectConnection, Q_ARG(QString, cell(current, u"Code")),
                                      Q_ARG(QString, cell(current, u"Name")), Q_ARG(QString, cell(current, u"OrderNo")));
        else
            QMetaObject::invokeMethod(mfrmParent, "InsertMtlEx", Qt::DirectConnection, Q_ARG(QString, cell(current, u"Code")),
                                      Q_ARG(QString, cell(current, u"Name")), Q_ARG(QString, QString()));
    } else {
        QList<int> rows;
        for (int i = 0; i < grdPage->SelectedRows(); ++i)
            rows << grdPage->SelectedRow(i);
        // With no selected rows the current one is handed back, so a plain double-click works too.
        if (rows.isEmpty())
            rows << current;
        // The rows are all handed over before the first is removed, because cell reads by row
        // number and a removal shifts the rows below it. With rows 4 and 7 chosen, 7 is then
        // removed before 4.
        for (const int row : rows)
            mdlControl::CallSetControlText(mfrmParent, cell(row, u"Code"), cell(row, u"Name"), cell(row, u"ID").toLongLong());
        // Rows handed back leave the list, the last first so the earlier numbers stay valid.
        QList<int> order = rows;
        std::sort(order.begin(), order.end());
        for (auto it = order.crbegin(); it != order.crend(); ++it)
            if (*it >= grdPage->FixedRows() && *it < grdPage->Rows())
                grdPage->RemoveItem(*it);
    }
    // A picker for a single choice closes as accepted after the hand-back; the others stay open
    // for the next one. A row refused above has returned already, so the user can pick another.
    if (mlngIsMulInsert == 0)
        done(QDialog::Accepted);
}

// ---- member cards ----

bool dlgCustomer::CheckMemCardPwd()
{
    // True means that a card is current and the right password was typed for it. A cancelled
    // prompt gives false without a message, a wrong password gives false with one, and there is no
    // second try within the call.
    if (mlngSoftID != 3 || !mDbAdo)
        return false;
    const int idCol = grdPage->ColIndex(u"ID");
    if (idCol < 0 || grdPage->Row() < grdPage->FixedRows())
        return false;
    // The card is read from the table and not from the grid, so the password compared is the one
    // stored now, even if the list was loaded some time ago.
    const auto rs = mDbAdo->OpenRecordset(
        SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {mdlList::CheckedName(mstrTableName)}),
        {grdPage->TextMatrix(grdPage->Row(), idCol).toLongLong()});
    if (!rs || rs->IsEOF())
        return false;
    const QString prompt = QStringLiteral("会员卡号:") + rs->Text(QStringLiteral("Code")) + QStringLiteral("  会员姓名：")
                           + rs->Text(QStringLiteral("Name")) + QStringLiteral("\r\n\r\n")
                           + QStringLiteral("注意密码为空则默认是当前登陆操作员的密码");
    dlgInput input(this);
    input.Init(2, prompt, QString());
    input.exec();
    if (input.mRet != 1)
        return false;
    const QString typed = input.txtEdit->text();
    const QString storedCard = rs->Text(QStringLiteral("Pwd"));
    bool ok = false;
    if (CardPassword::KindOf(storedCard) != CardPassword::Kind::None) {
        ok = CardPassword::Matches(storedCard, typed);
    } else {
        // A card without a password is guarded by the operator's own password.
        const QVariant stored = mDbAdo->Scalar(QStringLiteral("Select Pwd From Sys_Users Where ID = ?"), {glngUserID});
        // An invalid result fails the check before Verify is asked, so an operator whose record is
        // not found cannot confirm a card.
        ok = stored.isValid() && PasswordHash::Verify(stored.toString(), typed);
    }
    if (!ok)
        warn(QStringLiteral("密码错误，请重新输入！"));
    return ok;
}

// Sets UseFlag of the current card to the given state. The password is asked first, before the
// present state is looked at, so the message that nothing needs changing also comes after a
// correct password.
void dlgCustomer::setCardState(const QString &state, const QString &already)
{
    if (!CheckMemCardPwd())
        return;
    const int flagCol = grdPage->ColIndex(u"UseFlag");
    const int idCol = grdPage->ColIndex(u"ID");
    const int row = grdPage->Row();
    if (flagCol < 0 || idCol < 0 || row < grdPage->FixedRows())
        return;
    if (grdPage->TextMatrix(row, flagCol) == state) {
        warn(already);
        return;
    }
    qint64 changed = 0;
    {
        // The inner block ends the transaction before the grid is touched.
        Transaction t(*mDbAdo);
        // The chain stops at the first failure, so Commit is reached only when exactly one row was
        // changed. If the card was deleted in the meantime, the update succeeds with 0 rows and is
        // reported as a failure.
        if (!t.IsActive()
            || !mDbAdo->Execute(SqlName::Fill(QStringLiteral("Update %1 Set UseFlag = ? Where ID = ?"), {mdlList::CheckedName(mstrTableName)}),
                                {state, grdPage->TextMatrix(row, idCol).toLongLong()}, &changed)
            || changed != 1 || !t.Commit()) {
            mdlFile::WriteErrLog(this, QStringLiteral("WinCmdMsg"), state, VbErr::DbFailure, mDbAdo->LastError());
            warn(QStringLiteral("会员卡状态未能保存：") + mDbAdo->LastError());
            return;
        }
    }
    // The cell follows the database: it changes after the commit, so a failed update leaves the
    // old state in view.
    grdPage->SetTextMatrix(row, flagCol, state);
}

// ---- column settings, the current row, opening records ----

void dlgCustomer::showGridSet(FlexGrid *grid, int gridType, int sortMode, bool modal)
{
    // Type 0 stands for a grid without a layout of its own, for which there is nothing to set.
    if (!grid || gridType == 0)
        return;
    // The modal form lives on the stack and is finished when exec returns. The other is created on
    // the heap, returns at once and deletes itself when closed.
    if (modal) {
        dlgGridSet set(designerOwner());
        set.SetMsgID(mlngMsgID);
        set.Init(grid, gridType, sortMode, nullptr);
        set.exec();
        return;
    }
    // The settings stay open beside the list; the grid they lay out may go first.
    auto *set = new dlgGridSet(designerOwner());
    set->setAttribute(Qt::WA_DeleteOnClose);
    set->SetMsgID(mlngMsgID);
    set->Init(grid, gridType, sortMode, nullptr);
    set->show();
}

void dlgCustomer::RefreshCurRow()
{
    // Reads the current record again and rewrites its row, without reloading the list. A row
    // beyond LoadedRows has not been read yet and is left alone.
    const int row = grdPage->Row();
    if (!mDbAdo || row < grdPage->FixedRows() || row >= grdPage->LoadedRows())
        return;
    const int idCol = grdPage->ColIndex(u"ID");
    const qint64 id = idCol >= 0 ? qint64(vb::Val(grdPage->TextMatrix(row, idCol))) : 0;
    // The row shows what the list's view shows of the record.
    const QString source = mstrViewName.isEmpty() ? mstrTableName : mstrViewName;
    // A table name cannot be a bound value, so it has to pass SqlName before it goes into the
    // statement. The ID is bound as a parameter.
    const std::optional<SqlName> sourceName = SqlName::From(source);
    if (id <= 0 || !sourceName)
        return;
    // A record that no longer appears in the view returns no row. Its old cells then stay in the
    // list until the next full load.
    auto rs = mDbAdo->OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {*sourceName}), {id});
    if (!rs || rs->IsEOF())
        return;
    rs->MoveFirst();
    mdlGridEx::RefreshGridRowByRs(grdPage, *rs, row);
    mdlGridEx::GridSetColor(*grdPage, mlngGridType);
    // The total is worked out again after the cells have their new values, since it sums what the
    // grid holds.
    if (mlngShowSum == 1)
        mdlGridEx::GridSumRow(*grdPage, *grdSum);
}

void dlgCustomer::LoadOrderToGridByRow(clsOrder *order, int oper)
{
    // The bill serves only as a sign that there is one. What is refreshed depends on the operation
    // and on the kind of list, not on the bill's content.
    if (!order)
        return;
    // A bill went into its flow or through a step (5): the lists of approvals and of bills show
    // where it stands now, which may add or drop rows.
    if (oper == 5) {
        // Operation 5 ends here in any case. A list that shows neither approvals nor bills has
        // nothing to update after a flow step.
        if (mlngAuthBatch == 1 || mlngAuthState == 1 || mstrTypeTable.compare(QLatin1String("OrderList"), Qt::CaseInsensitive) == 0)
            LoadData({}, 0);
        return;
    }
    // A list of bills gains the new bill's row; otherwise the bill came from a bill page of the
    // current record, whose page and totals show it now.
    if (mstrTypeTable.compare(QLatin1String("OrderList"), Qt::CaseInsensitive) == 0 && oper == 2) {
        LoadData({}, 0);
        return;
    }
    // The page is loaded only when the list has pages and a current record; the row is refreshed
    // in either case.
    if (!mColProp.isEmpty() && mlngCurObjID > 0)
        LoadProp(mcurPropPage, mlngCurObjID, false);
    RefreshCurRow();
}

void dlgCustomer::grdPage_DblClick()
{
    // The tests of this method run from the special to the general, and the order matters. A
    // window opened as a picker hands its row back before anything else is looked at, so it does
    // not open the record.
    if (mfrmParent) {
        ProcSelInsert(0);
        return;
    }
    const bool browsing = mlngBrowState == 1;
    // A browsing list does not open records by double-click. Grid type 5114 is the exception, for
    // the user named admin in any spelling of case.
    if (browsing && !(mlngGridType == 5114 && gstrUserName.toLower() == QLatin1String("admin")))
        return;
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->LoadedRows())
        return;
    if (mlngAuthBatch == 1) {
        // A double-click on a tick column only ticks it.
        const int col = grdPage->MouseCol();
        if (col < 0)
            return;
        // These keys are matched without regard to case. In a list approving in batches, a
        // double-click on one of them must not open the record the user only meant to mark.
        static const QStringList kTicks{QStringLiteral("@AuthPass"), QStringLiteral("@IsLock"),
                                        QStringLiteral("@AuthSubmit"), QStringLiteral("@AuthNoPass")};
        if (kTicks.contains(grdPage->ColKey(col), Qt::CaseInsensitive))
            return;
    }
    if (mlngMsgID == 0)
        mlngMsgID = 1133;
    // Turns "no group" from -1 into 0. Command 20033 passes this member on as the parent without a
    // test of its own.
    if (mCurGroupIndex == -1)
        mCurGroupIndex = 0;
    // Rows waiting for approval, also a combined to-do list's records of other types, open in
    // the approval step and leave the list once handled.
    if (mlngAuthState == 1 && !browsing) {
        openForApproval();
        return;
    }
    // Bills are opened by their own window, not as records.
    if (mstrTypeTable.compare(QLatin1String("OrderList"), Qt::CaseInsensitive) == 0) {
        // openBillOfRow gives false when the row has no bill to open or the service is missing,
        // and the row is then not read again.
        if (openBillOfRow(row, 3))
            RefreshCurRow();
        return;
    }
    // Waiting rows of an ordinary list have left above, so 5 remains for a browsing list in
    // approval state with mbShowNav set. A browsing list without it gets 1, and an ordinary list
    // gets 3.
    const int oper = browsing && !mbShowNav ? 1 : mlngAuthState == 1 ? 5 : 3;
    addEditRecord(*this, oper, 0);
    if (!mbShowNav && mlngAuthState == 1) {
        // Handled items leave the to-do list.
        LoadData({}, 0);
        return;
    }
    // The row-change handler is called by hand because editing leaves the current row number as it
    // was, yet the record behind it may have changed. The -1 stands for the former row.
    grdPage_AfterRowColChange(-1, grdPage->Row());
}
