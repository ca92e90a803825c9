// Printing the record shown: preview, direct print and template design through the record
// type's template.

#include "records/dialog/dlg_input_ex.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "printing/frm_preview.h"
#include "records/rules/record_print.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QFileInfo>

#include <memory>

QString dlgInputEx::RptFilePath() const
{
    const QString chosen = cmbFile ? cmbFile->currentText() : QString();
    return mdlRecords::RecordTemplatePath(gstrDftPathRpt, mstrParentPath, chosen.trimmed().isEmpty() ? mstrRptFileName : chosen);
}

void dlgInputEx::ProcPrintPreview(int lViewType, int lDirectToPrint)
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
        return;
    // Template design opens the designer or nothing, as in the bill window: a user who may print
    // but not design is told so instead of getting a preview.
    if (lViewType == 1 && !frmPreview::DesignAllowed()) {
        ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation);
        return;
    }
    DbTool &db = dataDb();
    mdlRecords::RecordPrintSource src;
    src.GridType = mlngGridType;
    src.GridTypeC = mlngGridTypeC;
    src.TableName = mstrTableName;
    src.TableView = mstrTableView;
    src.TableGroup = mstrTableGroup;
    src.TGField = mstrTGField;
    src.RelField = mstrRelField;
    src.ID = mlngID;
    src.NeedAuth = mlngNeedAuth == 1;
    src.FlowID = mlngFlowID;

    // Confidential columns of the parent stay out of the parameters for users who may not see them.
    QSet<QString> masked;
    if (mdlSystem::IsOperDenied(mlngMsgID, 6))
        for (const QString &name : listNames(mstrFieldCrypt))
            masked.insert(name.toLower());
    vb::OrderedDict<QString> parms;
    QStringList repeated;
    QString error;
    if (!mdlRecords::RecordPrintParms(db, parms, src, mrsParent.get(), masked, repeated, error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPrintPreview"), {}, 0, error);
        return;
    }
    if (!repeated.isEmpty())
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPrintPreview"), {}, 0,
                             QStringLiteral("打印参数重复，保留第一个：") + repeated.join(QLatin1Char(',')));

    const QString path = RptFilePath();
    if (!QFileInfo::exists(path)) {
        ui::MsgBox(mdlRecords::MissingTemplateText(path), ui::vbExclamation);
        return;
    }
    const QString refusal = mdlRecords::SettlementRefusal(path, lViewType, mAdoRs.get());
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return;
    }
    if (mlngGridTypeC > 0 && mstrTableSubView.isEmpty())
        mstrTableSubView = mstrTableSub;
    src.TableSubView = mstrTableSubView;
    mdlRecords::RecordPrintData rows = mdlRecords::RecordPrintRows(db, src);
    Recordset *master = mAdoRs.get();
    Recordset *detail = mAdoRs.get();
    if (rows.Master)
        master = rows.Master.get();
    if (mlngGridTypeC > 0)
        detail = rows.Detail ? rows.Detail.get() : master;
    else if (rows.Detail)
        detail = rows.Detail.get();
    if (master && master->RecordCount() > 0)
        master->MoveFirst();

    frmPreview preview(this);
    preview.Init(lViewType == 1 ? 1 : 0, path, &db, master, detail);
    if (lViewType == 0)
        preview.SetDirectToPrint(lDirectToPrint);
    preview.SetParms(&parms, QString(), nullptr);
    preview.exec();
}
