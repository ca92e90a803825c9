/*
 * Opens the record dialog to add or edit one record and reports whether it was saved.
 * ObjectAddEdit settles the permission number and tests the right, finds the selected record from
 * the arguments or the grid, loads it, and runs the dialog modally. The save itself happens in the
 * dialog, which leaves its outcome in mRet. Afterwards the operation is logged here, unless the
 * save has already logged it.
 */
#include "records/dialog/object_add_edit.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/dialog/dlg_input_ex.h"
#include "shell/frm_main.h"
#include "users/login_records.h"
#include "users/right_check.h"

namespace mdlDoc {

namespace {

const QString kOneLevel = QStringLiteral("只能增加一个层次的子节点，请移动到该节点的父节点再点击增加子节点！");

// The record the caller has selected.
struct Selection {
    // An ID below 1 stands for no selection; ObjectAddEdit then allows operation 2 only.
    qint64 ID = 0;
    QString Code;
    int Level = 0;
};

// A record ID given by the caller takes precedence over the grid. Code and Level then keep their
// defaults, so the level test for children passes and the log entry has no code.
Selection selected(const mdlNav::ObjectAddArgs &args)
{
    Selection s;
    if (args.RecordID >= 1) {
        s.ID = args.RecordID;
        return s;
    }
    const FlexGrid *grid = args.Grid;
    if (!grid)
        return s;
    const int row = grid->Row();
    // A current row among the fixed rows or past the end is no record.
    if (row < grid->FixedRows() || row >= grid->Rows())
        return s;
    const int idCol = grid->ColIndex(u"ID");
    if (idCol >= 0)
        s.ID = qint64(vb::Val(grid->TextMatrix(row, idCol)));
    s.Level = grid->RowOutlineLevel(row);
    const int codeCol = grid->ColIndex(u"Code");
    if (codeCol >= 1)
        s.Code = grid->TextMatrix(row, codeCol);
    return s;
}

// The window holding the grid (the main window for a grid inside it), else the main window.
QWidget *ownerOf(const FlexGrid *grid)
{
    return grid ? grid->window() : frmMain::instance();
}

} // namespace

// Maps the dialog's operation to the right tested before it opens: 8 counts as 2 and 3 counts as
// 1, while others stand for themselves.
int OperationTested(int operType)
{
    switch (operType) {
    case 8: return 2;
    case 3: return 1;
    default: return operType;
    }
}

// The caller's number comes first, then the one stored for the grid type in DBTblList, then 1133.
// A missing row or a null reads as 0 and so falls through to the default.
int ObjectPermID(int gridType, int msgID)
{
    if (msgID > 0)
        return msgID;
    if (gDbSys) {
        const int own = gDbSys->Scalar(QStringLiteral("SELECT MsgID FROM DBTblList WHERE ID = ?"), {gridType}).toInt();
        if (own > 0)
            return own;
    }
    return 1133;
}

// Returns 0 when the dialog was not opened or an error was caught, otherwise mRet, where 1 means
// saved.
int ObjectAddEdit(const mdlNav::ObjectAddArgs &args)
{
    try {
        const int oper = args.OperType;
        const int permID = ObjectPermID(args.GridKind, args.PermID);
        if (mdlSystem::IsOperDeniedMsg(permID, OperationTested(oper)))
            return 0;
        const SqlName table = SqlName::Checked(args.Table);
        const Selection sel = selected(args);
        if (oper != 2 && sel.ID < 1)
            return 0;
        // A child is one level deep: a row that is itself a child takes none.
        if (args.AddChild == 1 && sel.Level > 0) {
            ui::MsgBox(kOneLevel, ui::vbExclamation, gstrAppTitle);
            return 0;
        }
        DbTool *db = args.Db ? args.Db : gDbData.get();
        if (!db)
            return 0;
        const QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ? ORDER BY ID"), {table});
        // For a new record the ID -1 is meant to match nothing, so the row set brings the table's
        // columns without a row.
        auto rs = db->OpenRecordset(sql, {oper == 2 ? qint64(-1) : sel.ID});
        if (!rs)
            mdlFile::WriteErrLog(QStringLiteral("mdlDoc."), QStringLiteral("ObjectAddEdit"), sql, 0, db->LastError());
        else if (rs->RecordCount() > 0)
            rs->MoveFirst();

        dlgInputEx dialog(ownerOf(args.Grid));
        if (args.Db)
            dialog.SetDbAdo(args.Db);
        // The dialog gets a bare pointer; rs is owned here and, being declared before the dialog,
        // is destroyed after it.
        dialog.Init(oper, args.GridKind, args.ParentID, args.Grid, rs.get(), args.Detail, args.ParentRs,
                    args.TableGroup, permID);
        dialog.SetNeedAuth(args.NeedAuth);
        // The selected record becomes the parent of the new one.
        if (args.AddChild == 1)
            dialog.SetPID(int(sel.ID));
        if (args.RelatedID > 0)
            dialog.SetRelID(args.RelatedID);
        dialog.exec();
        const int result = dialog.mRet;
        // A record from a plan row was logged by its own save.
        if (result == 1 && args.RelatedID <= 0 && args.WriteLog)
            mdlJxc::AddLogInfoEx(sel.Code, {}, oper == 2 || oper == 8 ? QStringLiteral("增加") : QStringLiteral("修改"),
                                 0);
        return result;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlDoc."), QStringLiteral("ObjectAddEdit"), {}, e.Number, e.Text);
        return 0;
    }
}

} // namespace mdlDoc
