#pragma once
// Deleting the selected rows of a grid from their table, with confirmation.

#include <QString>
#include <QVector>

class DbTool;
class FlexGrid;

namespace mdlGridEx {

// Asks to delete the selected rows (the first eight listed). `strMsg`: the caller's question in
// (empty: the standard one), the listed rows out. True on Yes, with the rows in `lRows`.
bool ShowDelMsg(FlexGrid &grid, QString &strMsg, QVector<int> &lRows);

// Deletes the selected rows from `strTablName` by their "ID" cells, then renumbers OrderNo.
// Unless `bForce`, a selected row marked "IsSys" refuses the whole deletion before anything is
// deleted. The rows go in one transaction: a failing statement deletes none and is reported.
// bSumRow rebuilds the grid's total row afterwards. The asset case (lObjType 5106) is not handled here.
void GridDelFromDB(FlexGrid &grid, DbTool &db, const QString &strTablName, bool bForce, bool bSumRow = false,
                   int lObjType = 0);
// The same, also deleting the rows of `sTblChild` whose ObjID is a deleted ID.
void GridDelFromDBEx(FlexGrid &grid, DbTool &db, const QString &strTablName, const QString &sTblChild, bool bForce);

} // namespace mdlGridEx
