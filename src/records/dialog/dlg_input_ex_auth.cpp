// The record dialog's approval panel: where the record stands in its approval flow, its history,
// the flows its maker may start and their steps, and the approver's result and opinion.

#include "records/dialog/dlg_input_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_items.h"
#include "fields/field_clicks.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "records/ops/approval_list.h"
#include "workflow/flow_approvers.h"
#include "users/users_globals.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

// Fills the approval panel from the open record and answers what the user does in it. LoadAuthInfo
// settles the flow first, then the step reached, then the history and step grids, and last which
// buttons and fields are usable. The methods share mlngFlowID: LoadAuthInfo or cmbFlow_Click sets
// it and LoadAuthStep reads the steps of that flow, so it must be set before that call.
// mlngAuthMode 1 means approving; other values give the maker's view. The grid handlers open the
// column settings and the user picker, and ProcProp hands new detail rows to the add-and-edit
// service.
void dlgInputEx::LoadAuthInfo()
{
    try {
        DbTool &db = dataDb();
        const bool approving = mlngAuthMode == 1;
        // Operation 8 counts as having no stored record even when mAdoRs holds rows: the ID stays
        // 0, the state stays empty, the current user is taken as maker and no history is read.
        const bool exists = mAdoRs && mAdoRs->RecordCount() > 0 && mlngOperType != 8;
        QAction *submit = TopButton(QStringLiteral("BatchSubmit"));
        if (!approving)
            submit->setText(QStringLiteral("提交"));
        qint64 recordID = 0;
        QString state, approvers, maker = gstrUserName;
        if (exists) {
            mAdoRs->MoveFirst();
            recordID = qint64(mAdoRs->Number(QStringLiteral("ID")));
            mlngFlowID = int(mAdoRs->Number(QStringLiteral("FlowID")));
            state = mAdoRs->Text(QStringLiteral("AuthStatus"));
            approvers = mAdoRs->Text(QStringLiteral("NextAuthMan"));
            if (!mAdoRs->Text(QStringLiteral("BillMan")).isEmpty())
                maker = mAdoRs->Text(QStringLiteral("BillMan"));
        }
        lblAuthStatus->setText(state);
        // A record without a flow gets one from the maker's own list. This has to come before the
        // step and history queries below, which all take mlngFlowID.
        if (mlngFlowID == 0)
            mlngFlowID = mdlDoc::LoadUserFlowList(db, maker, mlngGridType);
        const int last = mdlDoc::GetFlowMaxStepNo(db, mlngFlowID);
        for (QWidget *w : {static_cast<QWidget *>(lblAuthResult), static_cast<QWidget *>(cmbAuthResult),
                           static_cast<QWidget *>(lblAuthsug), static_cast<QWidget *>(cmbAuthNote),
                           static_cast<QWidget *>(lblAuthManList), static_cast<QWidget *>(lblAuthing)})
            w->setVisible(approving);
        txtAuthManList->setText(approvers);
        QAction *ok = TopButton(QStringLiteral("OK"));
        if (approving)
            ok->setEnabled(false);
        submit->setVisible(true);

        // The approvers in hand: those the latest step named, or the first step's own.
        int step = mdlDoc::GetCurAuthStep(db, recordID, mlngGridType, mlngFlowID, nullptr, &approvers);
        // The step is kept as it was read, before the approving branch further down raises the
        // local copy by one.
        mlngShownStep = step;
        if (recordID > 0) {
            auto history = db.OpenRecordset(
                QStringLiteral("SELECT * FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID = ? ORDER BY ID"),
                {mlngGridType, mlngFlowID, recordID});
            if (history)
                mdlGridEx::LoadGridByRs(*grdAuth, *history);
        }
        cmbFlow->clear();
        for (const auto &[id, name] : mdlDoc::UserFlows(db, maker, mlngGridType))
            cmbFlow->addItem(name, id);
        // findData gives -1 for a flow that is not among the maker's flows, and the box then shows
        // no selection.
        cmbFlow->setCurrentIndex(cmbFlow->findData(mlngFlowID));
        LoadAuthStep(*grdAuthStep);
        cmbFlow->setEnabled(false);

        // Either condition ends the flow: with last = 3, a step of 3 comes here whatever the state
        // text says. The test must use the step before it is raised below, or an approver on the
        // final step would be taken for finished.
        if (state == QStringLiteral("办理审结") || step >= last) {
            // The flow is finished: nothing is left to approve here.
            lblStepNo->setText(QStringLiteral("审批状态提示："));
            lblAuthing->setText(QStringLiteral("已经审核通过,请点击取消或者关闭按钮退出审核界面"));
            lblAuthing->show();
            for (QWidget *w : {static_cast<QWidget *>(lblAuthResult), static_cast<QWidget *>(cmbAuthResult),
                               static_cast<QWidget *>(lblAuthsug), static_cast<QWidget *>(cmbAuthNote),
                               static_cast<QWidget *>(lblAuthManList), static_cast<QWidget *>(lblAuthManListNext),
                               static_cast<QWidget *>(txtNextAuthManList), static_cast<QWidget *>(cmdSelAuth)})
                w->hide();
            submit->setVisible(false);
            // A finished record keeps its strictly controlled fields as approved.
            if (!mstrFieldStrict.isEmpty() && mCtrlItems)
                mCtrlItems->EnalbleByField(mstrFieldStrict, false);
            TopButton(QStringLiteral("Print"))->setVisible(true);
            // Type 6094 keeps its detail toolbar on a finished record so that the rows can still
            // be printed, with picking and deleting turned off. For other types the whole toolbar
            // is disabled.
            tbrProp->setEnabled(mlngGridTypeC == 6094);
            if (mlngGridTypeC == 6094) {
                PropButton(QStringLiteral("Print"))->setVisible(true);
                PropButton(QStringLiteral("Sel"))->setEnabled(false);
                PropButton(QStringLiteral("Delete"))->setEnabled(false);
            }
            return;
        }
        // An approver works on the step after the one reached. With last = 3 and step 2 read, step
        // becomes 3, equals last, and the button offers the final approval. Without approving it
        // stays 2 and the approvers of step 3 are listed as next.
        if (approving)
            ++step;
        lblStepNo->setText(mdlDoc::GetFlowStepName(db, mlngFlowID, step));
        txtAuthManList->setText(approvers);
        lblAuthManList->setText(QStringLiteral("本阶段审核人:") + approvers);
        if (step == last) {
            txtNextAuthManList->hide();
            cmdSelAuth->hide();
            lblAuthManListNext->setText(QStringLiteral("终审"));
            submit->setText(QStringLiteral("审核"));
        } else {
            txtNextAuthManList->setText(mdlDoc::GetStepAuthManList(db, mlngFlowID, step + 1, maker));
        }
        // Outside approval the record can be submitted only while its state is empty or says it is
        // unsubmitted or was refused, so one already in the flow is not submitted twice.
        if (!approving)
            submit->setEnabled(state.isEmpty() || state == QStringLiteral("未提交/未通过"));
        if (step > 1)
            ok->setEnabled(false);
        if (step == 0) {
            // Not yet submitted, or sent back: the maker completes the record and may choose the flow.
            txtNextAuthManList->hide();
            cmdSelAuth->hide();
            lblAuthManListNext->hide();
            lblStepNo->setText(QStringLiteral("完善数据"));
            tbrProp->setEnabled(true);
            ok->setText(QStringLiteral("保存"));
            cmbFlow->setEnabled(true);
        } else {
            tbrProp->setEnabled(false);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadAuthInfo"), QString(), e.Number, e.Text);
    }
}

// Reloads the step grid for mlngFlowID. Outside approval it also clears the next approvers, which
// may belong to another flow. LoadAuthInfo therefore calls it before writing that box, or the
// names would be lost.
void dlgInputEx::LoadAuthStep(FlexGrid &grid)
{
    if (mlngAuthMode != 1)
        txtNextAuthManList->clear();
    auto steps = dataDb().OpenRecordset(QStringLiteral("SELECT * FROM OA_FlowStep WHERE ObjID = ? ORDER BY StepNo"), {mlngFlowID});
    mdlGridEx::InitGridByType(grid, 8165, true, 0);
    if (steps)
        mdlGridEx::LoadGridByRs(grid, *steps);
}

// Replaces the opinion with the standard wording for a pass or a refusal, overwriting typed text;
// another result leaves the opinion alone.
void dlgInputEx::cmbAuthResult_Click()
{
    const QString result = cmbAuthResult->currentText();
    if (result == QStringLiteral("通过"))
        cmbAuthNote->setText(QStringLiteral("同意"));
    else if (result == QStringLiteral("未通过"))
        cmbAuthNote->setText(QStringLiteral("不同意"));
}

void dlgInputEx::cmbFlow_Click()
{
    // The ID is stored before LoadAuthStep runs because that method reads it. With nothing
    // selected, currentData is invalid and the ID becomes 0.
    mlngFlowID = cmbFlow->currentData().toInt();
    // The step shown belonged to the flow chosen before.
    mlngShownStep = -1;
    LoadAuthStep(*grdAuthStep);
}

void dlgInputEx::grdAuth_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    QMenu menu(this);
    QAction *columns = menu.addAction(QStringLiteral("显示隐藏列"));
    // exec waits until the menu closes and returns null when it is dismissed, so the settings
    // dialog opens only on a real choice.
    if (menu.exec(QCursor::pos()) != columns)
        return;
    QWidget *owner = frmMain::instance();
    dlgGridSet dialog(owner ? owner : this);
    dialog.Init(grdAuth, 95, 0, nullptr);
    dialog.exec();
}

namespace {

bool isUserListColumn(const QString &key)
{
    const QString k = key.toLower();
    return k == QLatin1String("authmanlist") || k == QLatin1String("uselist") || k == QLatin1String("uselistperm");
}

} // namespace

void dlgInputEx::grdAuth_BeforeEdit(int, int col, bool &)
{
    if (isUserListColumn(grdAuth->ColKey(col)))
        grdAuth->SetComboList(QStringLiteral("..."));
}

// Only the approver column opens the picker, although grdAuth_BeforeEdit marks two more columns.
// The picker is a callback that may not be set, in which case the click does nothing.
void dlgInputEx::grdAuth_CellButtonClick(int, int col)
{
    if (grdAuth->ColKey(col).toLower() != QLatin1String("authmanlist"))
        return;
    const auto &pick = mdlControl::Pickers().ShowUserPick;
    if (!pick)
        return;
    // The users chosen come back through SetControlText; the history cell itself keeps its text.
    pick(this, 1);
}

void dlgInputEx::ProcProp(int oper)
{
    const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
    // Without the service, a detail type or a detail table there is nothing to add to, so the call
    // ends quietly.
    if (!addEdit || mlngGridTypeC <= 0 || mstrTableSub.isEmpty())
        return;
    try {
        mdlNav::ObjectAddArgs args;
        args.OperType = oper;
        args.Grid = grdPage;
        args.GridKind = mlngGridTypeC;
        args.Table = mstrTableSub;
        args.TableGroup = mstrTableGroup;
        // The dialog's own command: adding a detail row is tested like the record's other changes.
        args.PermID = mlngMsgID;
        addEdit(args);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcProp"), {}, e.Number, e.Text);
    }
}
