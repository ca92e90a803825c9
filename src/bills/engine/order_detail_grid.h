#pragma once
// The bill window's detail grid: per-unit (anti-counterfeit) codes of a stock bill's goods, kept
// in JXC_IOCKCJBAnti, and the approval history of a bill approved through a flow. The grid is
// read and filled by its columns' keys; rows below the fixed rows are data rows.

#include <QList>
#include <QString>

class DbTool;
class FlexGridModel;
class clsOrder;

namespace mdlJxc {

// One per-unit code of a bill as the detail grid lists it.
struct AntiCodeRow
{
    QString CLCode;
    QString BarCode;
    QString AntiCode;
    double Amount = 0;
};
using AntiCodeRows = QList<AntiCodeRow>;

// The code rows of the grid (keys "CLCode", "BarCode", "AntiCode", "Amount"), in grid order. False
// with the offending text in `bad` when an Amount cell is no number (an empty one counts 0).
bool DetailRows(const FlexGridModel &grid, AntiCodeRows &rows, QString &bad);
// The bill's stored code rows become `rows`: one transaction joining the caller's, so a bill save
// that calls it stores its codes with it or not at all.
bool SaveDetail(const AntiCodeRows &rows, const clsOrder &order);
bool SaveDetail(DbTool &db, const AntiCodeRows &rows, const clsOrder &order);

// The bill's code rows become the grid's rows (keys "CLCode", "BarCode", "AntiCode", "Amount"),
// all of them or none: one transaction joining the caller's. An Amount that is no number stores
// nothing and answers false (logged).
bool SaveDetail(FlexGridModel &grid, const clsOrder &order);
// The grid is cut back to its fixed rows and gets one row per stored code row of the bill, its
// "BillCode" cell the bill's number. False (logged) when the grid lacks one of the five keys or
// the rows cannot be read; the rows appended so far stay.
bool LoadDetail(FlexGridModel &grid, const clsOrder &order);
// The approval steps of the bill (object type `objectType`, the bill's flow and ID) in step order:
// "BillCode", "AuthMan", "AuthTime" always, "AuthCont" and "AuthResult" only where the grid has
// such a column after its first one. A missing column of the grid or the table is passed over.
bool LoadOrderAuth(FlexGridModel &grid, int objectType, const clsOrder &order);

} // namespace mdlJxc
