// The approval actions of the record dialog: "提交" saves the record and submits it to the flow
// chosen on the approval page, or, while approving, records the approver's result and opinion;
// "..." adds users to the approvers of the next step.

#include "records/dialog/dlg_input_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/field_clicks.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/ops/flow_checks.h"
#include "workflow/auth_step.h"

#include <QComboBox>
#include <QLineEdit>

void dlgInputEx::SaveAuthInfo()
{
    try {
        DbTool &db = dataDb();
        QString message;
        if (mlngAuthMode == 1) {
            if (cmbAuthResult->currentText().isEmpty()) {
                ui::MsgBox(QStringLiteral("请选择审核意见！"), ui::vbExclamation);
                cmbAuthResult->setFocus();
                return;
            }
            // Only the approvers of the step in hand may record it.
            if (!mdlDoc::CheckFlowAuthRight(txtAuthManList->text(), message)) {
                ui::MsgBox(message, ui::vbExclamation);
                return;
            }
        } else {
            if (mlngNeedAuth == 1 && !mdlDoc::IsFlowAuthDone(db, mlngID, mlngGridType, message)) {
                ui::MsgBox(message, ui::vbExclamation);
                return;
            }
            if (cmbFlow->currentIndex() < 0 || cmbFlow->currentData().toInt() < 1) {
                ui::MsgBox(QStringLiteral("还未选定流程!"));
                return;
            }
            mlngFlowID = cmbFlow->currentData().toInt();
        }
        // The record is saved first, in its own transaction; a refused or failed save records no step.
        if (!ProcSave(false))
            return;
        const qint64 recordID = mAdoRs && !mAdoRs->IsEOF() ? qint64(mAdoRs->Number(QStringLiteral("ID"))) : mlngID;
        QString error;
        if (!mdlDoc::SaveAuthInfoOne(db, *gDbSys, mstrCaption, mlngFlowID, mlngGridType, mstrTableName, recordID,
                                     cmbAuthResult->currentText(), cmbAuthNote->text(), txtNextAuthManList->text(),
                                     mlngShownStep, error)) {
            // The record stays saved; the step is not recorded and the dialog stays open.
            ui::MsgBox(error.isEmpty() ? QStringLiteral("审批没有保存。") : error, ui::vbExclamation);
            return;
        }
        // The caller's row shows the record's new approval state.
        SaveData(0);
        hideDialog();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("SaveAuthInfo"), {}, e.Number, e.Text);
    }
}

void dlgInputEx::cmdSelAuth_Click()
{
    const auto &pick = mdlControl::Pickers().ShowUserPick;
    if (!pick)
        return;
    // The users chosen come back through SetControlText, which adds them to the next approvers.
    mlngSelUserMode = 2;
    pick(this, 1);
    mlngSelUserMode = 0;
}
