// Approval from the list window: the batch of ticked rows, and the record of a waiting row
// opened for its approval step.

#include "lists/dlg_customer.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/dlg_input.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/ops/approval_list.h"
#include "shell/frm_main.h"
#include "shell/list_services.h"
#include "shell/nav_registry.h"
#include "workflow/list_approval.h"

#include <QComboBox>

void dlgCustomer::batchSubmit()
{
    if (!mDbAdo || !gDbSys)
        return;
    int mode = mlngAuthState;
    int flow = 0;
    // A to-do list holds records of several types, each sent back from a flow of its own type:
    // every row goes into its own flow again, and there is no one flow to choose.
    if (mode == 0 && grdPage->ColIndex(u"DBID") > 0)
        mode = 2;
    if (mode == 0) {
        // One flow for every ticked row, among those the user may start.
        dlgInput dlg(frmMain::instance() ? static_cast<QWidget *>(frmMain::instance()) : this);
        dlg.SetGridType(mlngGridType);
        dlg.SetFlows(mdlDoc::UserFlows(*mDbAdo, gstrUserName, mlngGridType));
        dlg.Init(21, QString());
        dlg.exec();
        if (dlg.mRet != 1)
            return;
        if (dlg.cmbEdit->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("还未选定审核流程!"), ui::vbExclamation);
            return;
        }
        flow = dlg.cmbEdit->currentData().toInt();
    }
    const QString summary = mdlDoc::SaveAuthInfoAll(*mDbAdo, *gDbSys, mode, mstrCaption, grdPage->Model(), mlngGridType,
                                                    mstrTableName, flow);
    ui::MsgBox(summary, ui::vbInformation);
    LoadData({}, 0);
}

void dlgCustomer::openForApproval()
{
    // A list approving in batches keeps its select-all row above the records.
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() + (mlngAuthBatch == 1 ? 1 : 0) || !gDbSys)
        return;
    // A list of bills approves them in their own window.
    if (mstrTypeTable.compare(QLatin1String("OrderList"), Qt::CaseInsensitive) == 0) {
        openBillOfRow(row, 5);
        LoadData({}, 0);
        return;
    }
    mdlNav::ObjectAddArgs args;
    args.OperType = 5;
    args.NeedAuth = 1;
    const int typeCol = grdPage->ColIndex(u"DBID");
    if (typeCol > 0) {
        // A to-do row: its record is of its own type, in that type's table.
        args.GridKind = int(vb::Val(grdPage->TextMatrix(row, typeCol)));
        args.RecordID = int(vb::Val(grdPage->TextMatrix(row, grdPage->ColIndex(u"ObjID"))));
        args.Table = gDbSys->Scalar(QStringLiteral("SELECT tblName FROM DBTblList WHERE ID = ?"), {args.GridKind}).toString();
        args.TableGroup = gDbSys->Scalar(QStringLiteral("SELECT TableGroup FROM DBTblList WHERE ID = ?"), {args.GridKind}).toString();
        // A bill waits in the bill window of the kind filed under the row's type.
        const int billKind = args.Table.isEmpty() ? mdlDoc::BillKindOfObjectType(*gDbSys, args.GridKind) : 0;
        const auto &openBill = mdlList::Services().OpenBill;
        if (billKind > 0 && args.RecordID > 0 && openBill) {
            openBill(*this, billKind, args.RecordID, 5, 1);
            LoadData({}, 0);
            return;
        }
    } else {
        args.Grid = grdPage;
        args.GridKind = mlngGridType;
        args.Table = mstrTableName;
        args.TableGroup = mstrTableGroup;
        args.PermID = mlngMsgID;
    }
    if (args.Table.isEmpty() || (typeCol > 0 && args.RecordID <= 0)) {
        ui::MsgBox(QStringLiteral("这一行的记录没有录入界面，请在它的单据窗口中审批！"), ui::vbExclamation);
        return;
    }
    const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
    if (!addEdit)
        return;
    addEdit(args);
    LoadData({}, 0);
}

bool dlgCustomer::openBillOfRow(int row, int oper)
{
    const auto &openBill = mdlList::Services().OpenBill;
    const int idCol = grdPage->ColIndex(u"ID");
    if (!openBill || idCol < 0 || row < grdPage->FixedRows() || row >= grdPage->Rows())
        return false;
    const int typeCol = grdPage->ColIndex(u"OrderType");
    const int rowKind = typeCol >= 0 ? int(vb::Val(grdPage->TextMatrix(row, typeCol))) : 0;
    return openBill(*this, rowKind > 0 ? rowKind : mlngOrderType, qint64(vb::Val(grdPage->TextMatrix(row, idCol))), oper,
                    mlngNeedAuth);
}
