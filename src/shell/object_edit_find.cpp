/*
 * Reads a record's identity from the current grid row, checks it, and asks the registered
 * ObjectAddEdit service to edit that record.
 */
#include "shell/object_edit_find.h"

#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "shell/nav_registry.h"

namespace mdlDoc {

int ObjectEditFind(const FlexGrid *grd, DbTool *dbAdo, int lMsgID)
{
    const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
    if (!grd || !addEdit)
        return 0;
    const int row = grd->Row();
    if (row < grd->FixedRows() || row >= grd->Rows())
        return 0;
    // A missing column reads as empty text, which Val turns into 0, so a grid without OrderID or
    // TableName stops at the check below.
    const auto cell = [&](const char16_t *key) {
        const int col = grd->ColIndex(QStringView(key));
        return col < 0 ? QString() : grd->TextMatrix(row, col);
    };
    const int id = int(vb::Val(cell(u"OrderID")));
    const QString table = cell(u"TableName").trimmed();
    if (id <= 0 || !SqlTypes::IsIdentifier(table))
        return 0;
    mdlNav::ObjectAddArgs args;
    args.OperType = 3;
    // Above 0 here, so the record is named directly and args.Grid can stay null.
    args.RecordID = id;
    args.GridKind = int(vb::Val(cell(u"OrderType")));
    args.ParentID = int(vb::Val(cell(u"ObjID")));
    args.Table = table;
    args.PermID = lMsgID;
    args.Db = dbAdo;
    args.WriteLog = false;
    return addEdit(args);
}

} // namespace mdlDoc
