#include "records/dialog/record_dialog_windows.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "lists/dlg_customer.h"
#include "lists/list_services.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/dialog/dlg_input_ex.h"
#include "users/right_check.h"

namespace mdlRecords {

int ListAddEdit(dlgCustomer &list, int oper, int addType)
{
    if (!gDbData || !list.grdPage)
        return 2;
    const QString table = list.GetTableName();
    try {
        mdlIndex::CheckName(table);
    } catch (const VbError &) {
        return 2;
    }
    FlexGrid &grid = *list.grdPage;
    const int idCol = grid.ColIndex(u"ID");
    const bool onRow = grid.Row() >= grid.FixedRows() && grid.Row() < grid.Rows() && idCol >= 0;
    const qint64 currentID = onRow ? qint64(vb::Val(grid.TextMatrix(grid.Row(), idCol))) : 0;
    // Edit and copy work on the current row; without one there is nothing to open.
    if ((oper == 3 || oper == 8 || addType == 1) && currentID <= 0)
        return 2;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ? ORDER BY ID"),
                                     {oper == 2 ? -1 : currentID});
    if (!rs)
        return 2;
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    dlgInputEx dialog(&list);
    dialog.Init(oper, list.GetGridTye(), list.mCurGroupIndex > 0 ? list.mCurGroupIndex : 0, &grid, rs.get(), {},
                nullptr, list.GetTableGroup(), list.mlngMsgID);
    if (list.mlngNeedAuth > 0)
        dialog.SetNeedAuth(list.mlngNeedAuth);
    if (addType == 1)
        dialog.SetPID(int(currentID));
    dialog.exec();
    return dialog.mRet;
}

int PropAddEdit(dlgCustomer &list, int oper, const clsProp &prop, qint64 objID)
{
    if (!gDbData || !list.grdProp || !SqlTypes::IsIdentifier(prop.TableName))
        return 2;
    FlexGrid &grid = *list.grdProp;
    const int idCol = grid.ColIndex(u"ID");
    const bool onRow = grid.Row() >= grid.FixedRows() && grid.Row() < grid.Rows() && idCol >= 0;
    const qint64 rowID = onRow ? qint64(vb::Val(grid.TextMatrix(grid.Row(), idCol))) : 0;
    if (oper == 3 && rowID <= 0)
        return 2;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM ") + prop.TableName + QStringLiteral(" WHERE ID = ?"),
                                     {oper == 2 ? -1 : rowID});
    if (!rs)
        return 2;
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    dlgInputEx dialog(&list);
    dialog.Init(oper, prop.GridType, int(objID), &grid, rs.get(), {}, list.mAdoRs.get(), {},
                mdlSystem::GetPropPermID(prop));
    dialog.exec();
    return dialog.mRet;
}

int ScrapForm(dlgCustomer &list, qint64 id)
{
    if (!gDbData)
        return 2;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM EquipMent WHERE ID = ?"), {id});
    if (!rs || rs->RecordCount() == 0)
        return 2;
    rs->MoveFirst();
    dlgInputEx dialog(&list);
    dialog.Init(3, 5010, list.mCurGroupIndex > 0 ? list.mCurGroupIndex : 0, list.grdPage, rs.get(), {}, nullptr,
                list.GetTableGroup(), 0);
    dialog.exec();
    return dialog.mRet;
}

} // namespace mdlRecords

void RegisterRecordDialog()
{
    mdlList::Services().ObjectAddDelEx = [](dlgCustomer &list, int oper, int addType) {
        mdlRecords::ListAddEdit(list, oper, addType);
    };
    mdlList::Services().PropAddEdit = &mdlRecords::PropAddEdit;
    mdlList::Services().ScrapForm = &mdlRecords::ScrapForm;
}
