// Approval from the list window: the batch of ticked rows, and the record of a waiting row
// opened for its approval step.

#include "lists/dlg_customer.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/dlg_input.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_loading.h"
#include "grid/grid_sum_rows.h"
#include "lists/list_query.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/ops/approval_list.h"
#include "shell/frm_main.h"
#include "shell/list_services.h"
#include "shell/nav_registry.h"
#include "workflow/list_approval.h"

#include <QComboBox>
#include <QHash>

#include <algorithm>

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
    // The batch goes over every listed row, also those of a long list not read yet.
    grdPage->Model().FetchAllRows();
    // The batch writes only into ticked rows (a submission gives them its flow). When the tick
    // columns are check-box columns the grid knows the rows that may carry a tick.
    std::optional<QList<int>> written;
    bool checkBoxes = true;
    for (const char16_t *key : {u"@AuthSubmit", u"@AuthPass", u"@AuthNoPass"}) {
        const int col = grdPage->ColIndex(key);
        checkBoxes = checkBoxes && (col < 0 || grdPage->ColDataType(col) == flex::TypeBoolean);
    }
    if (checkBoxes)
        written = grdPage->Model().RowsMaybeTicked(grdPage->FixedRows());
    const QVector<double> before = written && mlngShowSum == 1 ? mdlGridEx::SumOfRows(*grdPage, *written) : QVector<double>();
    // The rows the batch records are those whose lock mark it sets.
    const int lockCol = grdPage->ColIndex(u"@IsLock");
    QList<int> recorded;
    const QString summary = mdlDoc::SaveAuthInfoAll(*mDbAdo, *gDbSys, mode, mstrCaption, grdPage->Model(), mlngGridType,
                                                    mstrTableName, flow, ui::Say(), &recorded);
    ui::MsgBox(summary, ui::vbInformation);
    if (lockCol < 0) {
        LoadData({}, 0);
        return;
    }
    refreshRecorded(recorded, written, before);
}

void dlgCustomer::refreshRecorded(const QList<int> &rows, const std::optional<QList<int>> &written, const QVector<double> &before)
{
    const int idCol = grdPage->ColIndex(u"ID");
    // In a tree a row whose children show goes with them: the whole list is loaded again then.
    bool withChildren = false;
    for (const int r : rows)
        withChildren = withChildren
                       || (mlngShowTree != 0 && r + 1 < grdPage->Rows() && grdPage->RowOutlineLevel(r + 1) > grdPage->RowOutlineLevel(r));
    if (idCol < 0 || withChildren || !mDbAdo) {
        LoadData({}, 0);
        return;
    }
    QStringList ids;
    for (const int r : rows)
        ids << QString::number(qint64(vb::Val(grdPage->TextMatrix(r, idCol))));
    // The rows as the list's statement gives them now, by ID.
    QHash<QString, QStringList> fresh;
    if (!ids.isEmpty()) {
        QString sql;
        try {
            const mdlList::ListStatement st = mdlList::LoadSql(*this, mdlList::IdInListSql(*this, ids.join(QLatin1Char(','))),
                                                               mdlList::DataScope(*this), 0);
            sql = st.Sql;
            const auto rs = mDbAdo->OpenReadOnly(st.Sql, st.Values);
            if (!rs) {
                mdlFile::WriteErrLog(this, QStringLiteral("refreshRecorded"), st.Sql, VbErr::DbFailure, mDbAdo->LastError());
                LoadData({}, 0);
                return;
            }
            const QVector<int> bound = mdlGridEx::BindColumns(*grdPage, *rs);
            const int idField = bound.value(idCol, -1);
            for (bool more = rs->MoveFirst(); idField >= 0 && more && !rs->IsEOF(); more = rs->MoveNext()) {
                const QString id = mdlGridEx::CellText(rs->Field(idField));
                if (fresh.contains(id))
                    continue;
                QStringList cells;
                for (int c = 0; c < grdPage->Cols(); ++c)
                    cells << (c > 0 && bound.value(c, -1) >= 0 ? mdlGridEx::CellText(rs->Field(bound.at(c))) : QString());
                fresh.insert(id, cells);
            }
        } catch (const VbError &e) {
            mdlFile::WriteErrLog(this, QStringLiteral("refreshRecorded"), sql, e.Number, e.Text);
            LoadData({}, 0);
            return;
        }
    }
    const int fixed = grdPage->FixedRows();
    const int current = grdPage->Row();
    const qint64 currentID = current >= fixed && current < grdPage->LoadedRows()
                                 ? qint64(vb::Val(grdPage->TextMatrix(current, idCol)))
                                 : -1;
    QList<int> gone, kept;
    for (const int r : rows) {
        const auto found = fresh.constFind(QString::number(qint64(vb::Val(grdPage->TextMatrix(r, idCol)))));
        if (found == fresh.constEnd()) {
            gone << r;
            continue;
        }
        QStringList cells = found.value();
        cells[0] = grdPage->TextMatrix(r, 0);
        grdPage->SetRowCells(r, 0, cells);
        kept << r;
    }
    grdPage->RemoveRows(gone);
    // A row below a removed one moves up by the rows removed above it.
    const auto moved = [&gone](int r) { return r - int(std::lower_bound(gone.cbegin(), gone.cend(), r) - gone.cbegin()); };
    for (int &r : kept)
        r = moved(r);
    // The rows the batch wrote into that stay, where they are now.
    QList<int> stayed;
    for (const int r : written.value_or(QList<int>()))
        if (!std::binary_search(gone.cbegin(), gone.cend(), r))
            stayed << moved(r);
    // The row numbers run on as a load numbers them, under the tick-all row when there is one;
    // the rows above the first removed one keep theirs.
    const bool tickAll = mlngAuthBatch == 1 && grdPage->Rows() > fixed && grdPage->TextMatrix(fixed, idCol).isEmpty();
    if (!gone.isEmpty())
        for (int r = std::max(fixed + (tickAll ? 1 : 0), gone.constFirst()); r < grdPage->Rows(); ++r)
            grdPage->SetTextMatrix(r, 0, QString::number(r - fixed + (tickAll ? 0 : 1)));
    // The ticks go: those of the rows recorded, the tick-all row's and any the batch left (a row
    // it could not record); no other row carries one. Where the grid cannot tell the ticked rows,
    // every row is cleared.
    QList<int> touched;
    if (written) {
        touched = kept + stayed;
        if (grdPage->Rows() > fixed)
            touched << fixed;
        touched += grdPage->Model().RowsMaybeTicked(fixed);
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    } else {
        for (int r = fixed; r < grdPage->Rows(); ++r)
            touched << r;
    }
    for (const char *key : {"@AuthSubmit", "@AuthPass", "@AuthNoPass"}) {
        const int col = grdPage->ColIndex(QString::fromLatin1(key));
        for (const int r : touched)
            if (col >= 0 && r < grdPage->Rows())
                grdPage->SetTextMatrix(r, col, QStringLiteral("False"));
    }
    mdlGridEx::GridSetColor(*grdPage, mlngGridType, touched);
    // The total row moves by the change of the rows the batch wrote into: the others are as
    // they were when it was last totalled.
    if (mlngShowSum == 1 && written)
        mdlGridEx::GridSumRowMove(*grdPage, *grdSum, before, mdlGridEx::SumOfRows(*grdPage, stayed));
    else if (mlngShowSum == 1)
        mdlGridEx::GridSumRow(*grdPage, *grdSum);
    // The current record stays current while it is listed; otherwise the first row is.
    int row = -1;
    if (currentID > 0 && !std::binary_search(gone.cbegin(), gone.cend(), current))
        row = moved(current);
    if (row < 0 && grdPage->Rows() > fixed)
        row = fixed;
    mlngCurObjID = row >= 0 ? qint64(vb::Val(grdPage->TextMatrix(row, idCol))) : -1;
    if (row >= 0)
        grdPage->SetRow(row);
    LoadProp(mcurPropPage, mlngCurObjID > 0 ? mlngCurObjID : 0, false);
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
    if (!openBill || idCol < 0 || row < grdPage->FixedRows() || row >= grdPage->LoadedRows())
        return false;
    const int typeCol = grdPage->ColIndex(u"OrderType");
    const int rowKind = typeCol >= 0 ? int(vb::Val(grdPage->TextMatrix(row, typeCol))) : 0;
    return openBill(*this, rowKind > 0 ? rowKind : mlngOrderType, qint64(vb::Val(grdPage->TextMatrix(row, idCol))), oper,
                    mlngNeedAuth);
}
