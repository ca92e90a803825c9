/*
 * Maps a plan table to a record kind and table, fills in the arguments for a new record and hands
 * them to the registered ObjectAddEdit service, whose result is passed back.
 */
#include "shell/object_add_exec.h"

#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "shell/nav_registry.h"

namespace mdlMain {

PlanTarget PlanTargetOf(const QString &planTable)
{
    const QString plan = planTable.toLower();
    if (plan == QLatin1String("equip_wxjh"))
        return {6003, QStringLiteral("Equip_WX")};
    if (plan == QLatin1String("equip_jyjh"))
        return {6022, QStringLiteral("Equip_JYJLM")};
    return {};
}

int ObjectAddExec(const FlexGrid &grid, const QString &planTable, int parentID, const QString &detail)
{
    const auto &addEdit = mdlNav::GetServices().ObjectAddEdit;
    const PlanTarget target = PlanTargetOf(planTable);
    if (!addEdit || target.kind == 0)
        return 0;
    mdlNav::ObjectAddArgs args;
    args.OperType = 2;
    args.GridKind = target.kind;
    args.Table = target.table;
    args.ParentID = parentID > 0 ? parentID : 0;
    args.Detail = detail;
    const int row = grid.Row();
    const int idCol = grid.ColIndex(u"ID");
    // Without a valid current row or an ID column, RelatedID stays 0 and the dialog is still asked
    // for. A row of Equip_WXJH with ID 57 gives kind 6003, table Equip_WX and RelatedID 57.
    if (row >= grid.FixedRows() && row < grid.Rows() && idCol >= 0)
        args.RelatedID = int(vb::Val(grid.TextMatrix(row, idCol)));
    return addEdit(args);
}

} // namespace mdlMain
