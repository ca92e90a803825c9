#pragma once
// Carrying out a plan row: a maintenance-plan row becomes a repair record, an inspection-plan row
// an inspection record, each added through the record dialog and tied to the plan row. The list
// window's page command and the report window's plan reports share it.

#include <QString>

class FlexGrid;

namespace mdlMain {

// The record kind and table that carry out a row of plan table `planTable`; kind 0 for any
// other table.
struct PlanTarget
{
    int kind = 0;
    QString table;
};
PlanTarget PlanTargetOf(const QString &planTable);

// Adds the record that carries out the current row of `grid` (a row of `planTable`, its "ID" the
// related ID; none gives 0) for object `parentID`; the record dialog's result, 0 when none was
// shown. `detail` describes the object to the dialog.
int ObjectAddExec(const FlexGrid &grid, const QString &planTable, int parentID, const QString &detail = {});

} // namespace mdlMain
