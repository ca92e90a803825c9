// The record dialog's approval panel: where the record stands in its approval flow, its history,
// the flows its maker may start and their steps, and the approver's result and opinion.

#include "records/dialog/dlg_input_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "records/ops/approval_list.h"
#include "workflow/flow_approvers.h"
#include "users/users_globals.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

void dlgInputEx::LoadAuthInfo()
{
    try {
        DbTool &db = dataDb();
        const bool approving = mlngAuthMode == 1;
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
        cmbFlow->setCurrentIndex(cmbFlow->findData(mlngFlowID));
        LoadAuthStep(*grdAuthStep);
        cmbFlow->setEnabled(false);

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
            TopButton(QStringLiteral("Print"))->setVisible(true);
            tbrProp->setEnabled(mlngGridTypeC == 6094);
            if (mlngGridTypeC == 6094) {
                PropButton(QStringLiteral("Print"))->setVisible(true);
                PropButton(QStringLiteral("Sel"))->setEnabled(false);
                PropButton(QStringLiteral("Delete"))->setEnabled(false);
            }
            return;
        }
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

void dlgInputEx::LoadAuthStep(FlexGrid &grid)
{
    if (mlngAuthMode != 1)
        txtNextAuthManList->clear();
    auto steps = dataDb().OpenRecordset(QStringLiteral("SELECT * FROM OA_FlowStep WHERE ObjID = ? ORDER BY StepNo"), {mlngFlowID});
    mdlGridEx::InitGridByType(grid, 8165, true, 0);
    if (steps)
        mdlGridEx::LoadGridByRs(grid, *steps);
}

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
    mlngFlowID = cmbFlow->currentData().toInt();
    LoadAuthStep(*grdAuthStep);
}
