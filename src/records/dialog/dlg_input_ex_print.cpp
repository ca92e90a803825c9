// Printing the record shown: preview, direct print and template design through the record
// type's template.

#include "records/dialog/dlg_input_ex.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "printing/frm_preview.h"
#include "records/rules/equipment_print.h"
#include "records/rules/record_print.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QFileInfo>

#include <memory>

// Prints what the dialog shows, along two paths. One takes the open record: parameters and row
// sets are built from the record type's settings and shown through its template. The other takes
// the rows selected in the detail grid, stores them as a numbered batch and prints that batch as
// read back from the database. Both test right 7 on mlngMsgID before anything else and share one
// way of finding the template. Both hand frmPreview raw recordset pointers, so the owners of those
// recordsets must live until exec() returns.
QString dlgInputEx::RptFilePath() const
{
    const QString chosen = cmbFile ? cmbFile->currentText() : QString();
    // The trimmed text serves only the blank test: a choice of spaces falls back to
    // mstrRptFileName, while a real choice is passed on exactly as the combo shows it.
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
    // Right 6 decides who sees these columns. QSet compares case-sensitively, so a lookup in
    // masked has to use the lower-case name too.
    if (mdlSystem::IsOperDenied(mlngMsgID, 6))
        for (const QString &name : listNames(mstrFieldCrypt))
            masked.insert(name.toLower());
    vb::OrderedDict<QString> parms;
    QStringList repeated;
    QString error;
    // A failure ends the print before any window opens, and its reason goes to the error log.
    if (!mdlRecords::RecordPrintParms(db, parms, src, mrsParent.get(), masked, repeated, error)) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPrintPreview"), {}, 0, error);
        return;
    }
    // Repeated parameter names do not stop the print; they are only logged.
    if (!repeated.isEmpty())
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPrintPreview"), {}, 0,
                             QStringLiteral("打印参数重复，保留第一个：") + repeated.join(QLatin1Char(',')));

    const QString path = RptFilePath();
    if (!QFileInfo::exists(path)) {
        ui::MsgBox(mdlRecords::MissingTemplateText(path), ui::vbExclamation);
        return;
    }
    // An empty text means the print may go on. The test needs the resolved template path, so it
    // follows the check that the file exists.
    const QString refusal = mdlRecords::SettlementRefusal(path, lViewType, mAdoRs.get());
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return;
    }
    // The fallback is kept in the member, so it outlasts this print. It has to be settled before
    // src.TableSubView is filled and the rows are read.
    if (mlngGridTypeC > 0 && mstrTableSubView.isEmpty())
        mstrTableSubView = mstrTableSub;
    src.TableSubView = mstrTableSubView;
    // rows owns the recordsets behind master and detail. It is declared before preview and
    // therefore destroyed after it.
    mdlRecords::RecordPrintData rows = mdlRecords::RecordPrintRows(db, src);
    Recordset *master = mAdoRs.get();
    Recordset *detail = mAdoRs.get();
    if (rows.Master)
        master = rows.Master.get();
    // With a detail type, missing detail rows make the master serve as detail too. Without one,
    // the detail stays the dialog's own record even if rows.Master has replaced the master.
    if (mlngGridTypeC > 0)
        detail = rows.Detail ? rows.Detail.get() : master;
    else if (rows.Detail)
        detail = rows.Detail.get();
    if (master && master->RecordCount() > 0)
        master->MoveFirst();

    frmPreview preview(this);
    preview.Init(lViewType == 1 ? 1 : 0, path, &db, master, detail);
    // Direct printing is passed on only for view type 0; design mode ignores it.
    if (lViewType == 0)
        preview.SetDirectToPrint(lDirectToPrint);
    preview.SetParms(&parms, QString(), nullptr);
    preview.exec();
}

// Everything up to EquipPrintBatch only reads and asks, so a cancel or refusal there leaves the
// data as it was. From that call on the batch number exists, whatever happens to the preview.
void dlgInputEx::PrintDetails(int lViewType, int lDirectToPrint)
{
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID, 7))
        return;
    mdlRpt::EquipPrintSelection s;
    s.GridType = mlngGridTypeC;
    s.TemplatePath = RptFilePath();
    // Keys and each row's cells are collected in the same column order, so cell c of a row belongs
    // to Keys[c].
    for (int c = 0; c < grdPage->Cols(); ++c)
        s.Keys << grdPage->ColKey(c);
    QList<int> rows;
    // Heading rows inside the selection are skipped, so rows holds data rows only.
    for (int i = 0; i < grdPage->SelectedRows(); ++i)
        if (const int r = grdPage->SelectedRow(i); r >= grdPage->FixedRows())
            rows << r;
    for (const int r : rows) {
        QStringList cells;
        for (int c = 0; c < grdPage->Cols(); ++c)
            cells << grdPage->TextMatrix(r, c);
        s.Rows << cells;
    }
    if (ui::MsgBox(QStringLiteral("请确认是打印单挑还是打印多条，如果打印多条，可以选中多条,单页每次打印最多8条，确信打印吗？"),
                   ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
        return;
    if (rows.size() > mdlRpt::kEquipPrintRowsAsk
        && ui::MsgBox(QStringLiteral("选中超过6条记录，可能导致一页无法打印，请选中不要超过6条记录,确信要打印吗?"),
                      ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
        return;
    if (const QString refusal = mdlRpt::CheckEquipPrint(s); !refusal.isEmpty()) {
        ui::MsgBox(refusal, rows.size() > 8 ? ui::vbInformation : ui::vbExclamation);
        return;
    }
    DbTool &db = dataDb();
    QString error;
    // An empty number is the sign of failure, with the reason in error.
    const QString number = mdlRpt::EquipPrintBatch(db, *gDbSys, s, error);
    if (number.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("PrintDetails"), {}, 0, error);
        ui::MsgBox(QStringLiteral("打印批次没有生成，数据没有改变：") + error, ui::vbExclamation);
        return;
    }
    if (const int col = grdPage->ColIndex(u"CWCode"); col >= 0)
        for (const int r : rows)
            grdPage->SetTextMatrix(r, col, number);
    const mdlRpt::EquipPrintSource source = mdlRpt::EquipPrintSourceOf(s.GridType);
    auto master = db.OpenRecordset(QStringLiteral("SELECT * FROM Equip_LSM WHERE CWCode = ?"), {number});
    const QString extra = s.GridType == 6094 ? QStringLiteral(", AmountEx * 1 AS AmountDJ") : QString();
    const std::optional<SqlName> view = SqlName::From(source.View);
    // A view name cannot be bound as a parameter, so it passes through SqlName, while the batch
    // number is bound. If the name is not accepted, detail stays null and the check below ends the
    // print.
    auto detail = view ? db.OpenRecordset(QStringLiteral("SELECT *") + extra
                                              + SqlName::Fill(QStringLiteral(" FROM %1 WHERE CWCode = ? ORDER BY DepartMent, LBSubject"), {*view}),
                                          {number})
                       : nullptr;
    if (!master || !detail) {
        mdlFile::WriteErrLog(this, QStringLiteral("PrintDetails"), {}, 0, db.LastError());
        return;
    }
    if (master->RecordCount() > 0)
        master->MoveFirst();
    frmPreview preview(this);
    // A batch without detail rows uses the master recordset in both roles.
    preview.Init(0, s.TemplatePath, &db, master.get(), detail->RecordCount() > 0 ? detail.get() : master.get());
    if (lViewType == 2) {
        const QString file = mdlFile::ShowSaveDlg(QString(), QStringLiteral("xls"), QString());
        // Leaving the save dialog without a name skips only the export; the batch is already
        // stored.
        if (file.isEmpty())
            return;
        preview.SetExportExcel(1, file);
    } else {
        preview.SetDirectToPrint(lDirectToPrint);
    }
    preview.exec();
}
