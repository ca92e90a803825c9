#pragma once
// Subtotal rows "小计：" and total rows "合计：". Columns of data type 3 or 5 are summed; the
// labels go into the first visible data column. Every sum lives in the cell text.

#include <QHash>
#include <QList>
#include <QVector>
#include <QString>

#include <optional>

class DbTool;
class FlexGrid;
class Recordset;

namespace mdlGridEx {

struct PagedQuery;
struct PagedStart;

// Loads `rs` (or page `lngPage` of `lngPageSize` records) with a subtotal row after each run of
// equal texts in the field of column 1's key, and a total row over the subtotals (or over every
// data row) with the ratio columns PerSumLR, PerAmount and PerSumPrice. True when it ran to its
// end, false after an error (logged), no value when nothing was loaded.
std::optional<bool> LoadGridByRsSum(FlexGrid &grd, Recordset &rs, bool blnSubTotal, bool blnTotal, bool blnClear = true,
                                    int lngMergeMode = 0, int lngPage = 1, int lngPageSize = 0);
// Appends a total row over every data row (only the subtotal rows with blnSubTotal).
void AddGridSumRow(FlexGrid &grd, bool blnSubTotal);
// Writes a total row over the rows above it: appended when blnAddRow, otherwise into the grid's
// last row (appended all the same when the grid has no data row). Its summed cells start at "0".
void AddGridSumRowPrice(FlexGrid &grd, bool blnSubTotal, bool blnAddRow);
// Writes or refreshes the total row that stays the grid's last row (marked as an outline node).
void UpdateGridSumRow(FlexGrid &grd);
// Fills row 0 of the totals grid `grdSum` from the data rows of `grd`, with SumLRRate.
void GridSumRow(FlexGrid &grd, FlexGrid &grdSum);
// The summed cells (IsSumCol) of `rows` of `grd` added up, column by column, for GridSumRowMove.
QVector<double> SumOfRows(const FlexGrid &grd, const QList<int> &rows);
// Moves row 0 of `grdSum`, as GridSumRow wrote it for `grd`, by rows that changed since, without
// reading the others: their summed cells added up to `before` (SumOfRows, rows since removed
// included) and add up to `after` now; each moved total keeps the fifteen significant digits of
// the largest of its figures, as a total's text does. Totals every row again (GridSumRow) where
// moving could come out otherwise: a list left without rows, a total row with a profit rate.
void GridSumRowMove(FlexGrid &grd, FlexGrid &grdSum, const QVector<double> &before, const QVector<double> &after);

// The same for the whole result of a paged query whose first page `start` is in `grd`, by one
// aggregate statement over the query's rows, without reading the rows still to come. A summed
// column sums its field, or takes the SQL aggregate `exprs` gives for its key (over the query's
// fields, naming them only, holding no value); one fed by neither sums the rows the grid holds,
// whose cells only the window wrote. False, with nothing written, when a summed field is not a
// number or the statement fails: the caller then totals the rows themselves (GridSumRow).
bool GridSumRowBySql(FlexGrid &grd, FlexGrid &grdSum, DbTool &db, const PagedQuery &q, const PagedStart &start,
                     const QHash<QString, QString> &exprs = {});

// The first data column that is not hidden; 0 when all are.
int SumLabelCol(const FlexGrid &grd);
bool IsSumCol(const FlexGrid &grd, int col);

} // namespace mdlGridEx
