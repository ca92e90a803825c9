/*
 * Reads the field definitions and their kind's layout in one inner join on gDbSys, so a kind with
 * fields but no OrderList row gives an empty row set, which callers must tell apart from null.
 */
#include "bills/engine/order_field_rows.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

namespace mdlOrderFields {

std::unique_ptr<Recordset> OpenOrderListFields(int kindID)
{
    if (!gDbSys)
        return nullptr;
    return gDbSys->OpenRecordset(
        QStringLiteral("SELECT f.ObjID, f.Code, f.Title, f.Style, f.Row, f.Col, f.RowCount, f.ColCount, f.HasButton, "
                       "f.DataType, f.DataFormat, f.IsLocked, f.\"NotNull\", f.CmbStyle, l.lblWidth, l.ColWidth, "
                       "l.RowHeight, l.SpaceColWidth, l.SpaceRowHeight "
                       "FROM OrderField f JOIN OrderList l ON l.ID = f.ObjID WHERE f.ObjID = ? ORDER BY f.Row, f.Col"),
        {kindID});
}

} // namespace mdlOrderFields
