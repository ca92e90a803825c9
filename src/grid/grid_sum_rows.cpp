/*
 * Computes subtotals and totals for grids, written either into the grid itself or into a separate
 * one-row totals grid. The sums are mostly taken from the cell texts; GridSumRowBySql instead asks
 * the database, for grids that hold just part of their rows. The functions share one notion of a
 * summed column, its data type, and list such columns from left to right, so a vector of sums
 * matches its columns by position. Row data 1 marks a subtotal row, and the label "合计：" marks a
 * total row.
 */
#include "grid/grid_sum_rows.h"

#include "core/error_log.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <algorithm>
#include <cmath>

namespace mdlGridEx {

namespace {

// UpdateGridSumRow recognises an existing total row by the text of kTotal, so a changed text would
// make it add a second one.
const QString kSub = QStringLiteral("小计：");
const QString kTotal = QStringLiteral("合计：");

double cellNumber(const FlexGrid &grd, int row, int col)
{
    return vb::Val(grd.TextMatrix(row, col));
}

// Adds the cells of `cols` in rows first..last (only subtotal rows with onlySubtotals) into `sums`.
void addRows(const FlexGrid &grd, int first, int last, const QVector<int> &cols, bool onlySubtotals,
             QVector<double> &sums)
{
    // `sums` must already have one entry for each column; the amounts are added to what it holds.
    // With `last` below `first` nothing happens, which covers an empty grid.
    for (int r = first; r <= last; ++r) {
        if (onlySubtotals && grd.RowData(r).toInt() != 1)
            continue;
        for (int i = 0; i < cols.size(); ++i)
            sums[i] += cellNumber(grd, r, cols.at(i));
    }
}

// Writes one summary row in a single pass: label, sums, column 0.
void writeSumRow(FlexGrid &grd, int row, const QString &col0, int labelCol, const QString &label,
                 const QVector<int> &cols, const QVector<double> &sums)
{
    QStringList cells;
    cells.reserve(grd.Cols());
    // The row's present texts are read first because the whole row is written back; columns that
    // are neither label nor sum keep their content.
    for (int c = 0; c < grd.Cols(); ++c)
        cells.append(grd.TextMatrix(row, c));
    cells[0] = col0;
    if (labelCol >= 0 && labelCol < cells.size())
        cells[labelCol] = label;
    // Comes after the label, so if the first visible column is itself summed, its figure replaces
    // the label.
    for (int i = 0; i < cols.size(); ++i)
        cells[cols.at(i)] = vb::NumText(sums.at(i));
    grd.SetRowCells(row, 0, cells);
}

// With `bound`, columns that no recordset field fills are left out; a null pointer takes every
// numeric column. Positions past the end of `bound` count as unfilled.
QVector<int> sumCols(const FlexGrid &grd, const QVector<int> *bound)
{
    QVector<int> cols;
    for (int c = grd.FixedCols(); c < grd.Cols(); ++c)
        if (IsSumCol(grd, c) && (!bound || bound->value(c, -1) >= 0))
            cols.append(c);
    return cols;
}

// A missing column reads as 0, so callers need not check for it, but a divisor taken from here
// must be tested.
double cellByKey(const FlexGrid &grd, int row, const QString &key)
{
    const int c = grd.ColIndex(key);
    return c >= 0 ? cellNumber(grd, row, c) : 0;
}

// The totals grid's profit rate from its profit and cost totals.
void writeProfitRate(FlexGrid &grdSum)
{
    const int rate = grdSum.ColIndex(u"SumLRRate");
    if (rate >= 1) {
        const double cost = cellByKey(grdSum, 0, QStringLiteral("SumCost"));
        // Profit 25 on cost 200 gives 12.5. With cost 0 no rate can be worked out, and the cell
        // keeps what it has.
        if (cost != 0)
            grdSum.SetTextMatrix(0, rate, vb::NumText(cellByKey(grdSum, 0, QStringLiteral("SumLR")) * 100 / cost));
    }
}

// `value`, got by adding and taking away figures none larger than `largest`, to the fifteen
// significant digits of `largest`, the most a total's text carries: what lies past them is only
// what the binary sums leave over (0.3 less 0.1 and 0.2 is 0, not 5.55E-17).
double toDigitsOf(double value, double largest)
{
    if (value == 0 || !std::isfinite(value) || !(largest > 0) || !std::isfinite(largest))
        return value;
    // Decimal places left once the digits before the point are counted: for 1234.5 the logarithm's
    // floor is 3, so 11 places remain and 4 + 11 = 15. From 1E14 upwards the result is 0 places,
    // rounding to whole numbers.
    const int places = std::max(0, 14 - int(std::floor(std::log10(largest))));
    // Powers of ten are exact in a double up to 10^22. A `largest` below 1E-8 would need a bigger
    // scale, so the value is returned unrounded.
    if (places > 22)
        return value;
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

} // namespace

bool GridSumRowBySql(FlexGrid &grd, FlexGrid &grdSum, DbTool &db, const PagedQuery &q, const PagedStart &start,
                     const QHash<QString, QString> &exprs)
{
    // Per summed column: the position of its sum in the statement, or -1 for the rows held.
    const QVector<int> cols = sumCols(grd, nullptr);
    QVector<int> at(cols.size(), -1);
    // The count takes position 0 and tells an empty result from sums that are 0, so the first
    // summed column lands at position 1.
    QStringList sums{QStringLiteral("COUNT(*)")};
    for (int i = 0; i < cols.size(); ++i) {
        const QString key = grd.ColKey(cols.at(i));
        const auto expr = exprs.constFind(key);
        // An expression given for the key wins over a field of the same name and enters the
        // statement as it stands.
        if (expr != exprs.constEnd()) {
            sums << *expr;
        } else {
            const int field = start.Field(key);
            // `at` stays -1 for a column the query does not deliver; its sum then comes from the
            // rows loaded in the grid.
            if (field < 0)
                continue;
            const std::optional<SqlName> name = SqlName::From(start.Fields.at(field));
            // Returns before the totals grid has been touched, so the caller can still fall back
            // to another way of summing.
            if (!name || !start.Numeric.value(field))
                return false;
            sums << SqlName::Fill(QStringLiteral("SUM(%1)"), {*name});
        }
        at[i] = int(sums.size()) - 1;
    }
    // Row order does not change a sum, so the unordered statement is preferred when there is one.
    // The same bound values serve both.
    const QString from = q.Unordered.isEmpty() ? q.Sql : q.Unordered;
    const auto rs = db.OpenReadOnly(QStringLiteral("SELECT ") + sums.join(QLatin1Char(',')) + QStringLiteral(" FROM (")
                                        + from + QStringLiteral(") paged_rows"),
                                    q.Values);
    if (!rs || rs->RecordCount() < 1) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridSumRowBySql"), from, 0,
                             db.LastError());
        return false;
    }
    rs->MoveFirst();
    if (grdSum.Rows() < 1)
        grdSum.SetRows(1);
    // Clears old figures before the count is looked at, so an empty result shows zeros without a
    // label.
    for (int c = grd.FixedCols(); c < grd.Cols(); ++c)
        if (c < grdSum.Cols())
            grdSum.SetTextMatrix(0, c, IsSumCol(grd, c) ? QStringLiteral("0") : QString());
    if (rs->Field(0).toLongLong() > 0) {
        const int labelCol = SumLabelCol(grd);
        if (labelCol > 0 && labelCol < grdSum.Cols())
            grdSum.SetTextMatrix(0, labelCol, kTotal);
        QVector<double> held(cols.size(), 0.0);
        // Adds up the loaded rows for all summed columns, though only those with `at` = -1 use the
        // outcome.
        addRows(grd, grd.FixedRows(), grd.LoadedRows() - 1, cols, false, held);
        for (int i = 0; i < cols.size(); ++i) {
            const double sum = at.at(i) >= 0 ? rs->Field(at.at(i)).toDouble() : held.at(i);
            if (cols.at(i) < grdSum.Cols())
                grdSum.SetTextMatrix(0, cols.at(i), vb::NumText(sum));
        }
        writeProfitRate(grdSum);
    }
    grdSum.SetColWidth(0, grd.ColWidth(0));
    return true;
}

// Gives 0 when every column is hidden; the totals-grid functions then write no label.
int SumLabelCol(const FlexGrid &grd)
{
    for (int c = grd.FixedCols(); c < grd.Cols(); ++c)
        if (!grd.ColHidden(c))
            return c;
    return 0;
}

bool IsSumCol(const FlexGrid &grd, int col)
{
    const int type = grd.ColDataType(col);
    return type == flex::TypeLong || type == flex::TypeDouble;
}

// The result has three states: true when rows were loaded, false after a VbError, and no value
// when the recordset or the requested page is empty.
std::optional<bool> LoadGridByRsSum(FlexGrid &grd, Recordset &rs, bool blnSubTotal, bool blnTotal, bool blnClear,
                                    int lngMergeMode, int lngPage, int lngPageSize)
{
    // Each way out has to restore this state, including the early returns, or the grid would stay
    // frozen.
    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    std::optional<bool> result;
    try {
        grd.SetMergeCells(lngMergeMode == 1 ? flex::MergeRestrictColumns : flex::MergeFixedOnly);
        const QString groupKey = grd.Cols() > 1 ? grd.ColKey(1) : QString();
        if (blnClear)
            grd.SetRows(grd.FixedRows());
        const int labelCol = SumLabelCol(grd);
        const QVector<int> bound = BindColumns(grd, rs);
        const QVector<int> cols = sumCols(grd, &bound);
        const int groupField = rs.FieldIndex(groupKey);
        int groupStart = grd.FixedRows();
        if (rs.RecordCount() < 1) {
            grd.SetRedraw(redraw);
            return result;
        }
        rs.MoveFirst();
        // Page 3 with 50 rows a page skips (3 - 1) * 50 = 100 records. A page below 1 counts as 1,
        // and page size 0 skips nothing.
        if (lngPageSize != 0)
            rs.Move((qMax(1, lngPage) - 1) * lngPageSize);
        const QString noGroup(QChar(13));
        QString previous = noGroup;
        // Appends the subtotal of the rows from `groupStart` to the end of the grid, then moves
        // `groupStart` past it. Row data 1 is what lets the total pick out subtotals later.
        const auto closeGroup = [&](bool numbered) {
            const int row = grd.Rows();
            grd.SetRows(row + 1);
            QVector<double> sums(cols.size(), 0.0);
            addRows(grd, groupStart, row - 1, cols, false, sums);
            grd.SetRowData(row, 1);
            writeSumRow(grd, row, numbered ? QString::number(row) : QString(), labelCol, kSub, cols, sums);
            groupStart = row + 1;
        };
        QStringList cells;
        for (int counter = 0; !rs.IsEOF();) {
            const QString group = groupField >= 0 ? CellText(rs.Field(groupField)) : QString();
            // Must run before the new record gets its row. With groups A, A, B the third record
            // closes A first, and the subtotal lands between A and B. Records have to arrive
            // sorted by group, or a group gets several subtotals.
            if (blnSubTotal && group != previous && previous != noGroup)
                closeGroup(true);
            const int row = grd.Rows();
            grd.SetRows(row + 1);
            cells.clear();
            cells.append(QString::number(row));
            // Column 0 already holds the row number, so the fields begin at 1. A column without a
            // field stays empty.
            for (int c = 1; c < grd.Cols(); ++c)
                cells.append(bound.value(c, -1) >= 0 ? CellText(rs.Field(bound.at(c))) : QString());
            grd.SetRowCells(row, 0, cells);
            grd.SetRowData(row, 0);
            previous = group;
            ++counter;
            rs.MoveNext();
            if (lngPageSize >= 2 && counter >= lngPageSize)
                break;
        }
        // The page lay beyond the last record, so no summary rows are added.
        if (grd.Rows() <= grd.FixedRows()) {
            grd.SetRedraw(redraw);
            return result;
        }
        // The last group has no following record to close it. Its subtotal must be in place before
        // the total, which adds up subtotals.
        if (blnSubTotal)
            closeGroup(false);
        if (blnTotal) {
            const int total = grd.Rows();
            grd.SetRows(total + 1);
            if (grd.Rows() < 2) {
                grd.SetRedraw(redraw);
                return result;
            }
            QVector<double> sums(cols.size(), 0.0);
            // With subtotals, just those rows are added, so amounts do not count twice: 10 and 20
            // with subtotal 30, then 5 with subtotal 5, make 35 and not 70.
            addRows(grd, grd.FixedRows(), total - 1, cols, blnSubTotal, sums);
            writeSumRow(grd, total, QString(), labelCol, kTotal, cols, sums);
            if (const int c = grd.ColIndex(u"PerSumLR"); c >= 0) {
                const double real = cellByKey(grd, total, QStringLiteral("SumRealPrice"));
                // The throw goes to the handler below: it is logged and the function returns
                // false, while the rows already written stay in the grid.
                if (real == 0)
                    throw VbError(11, QStringLiteral("除数为零"));
                grd.SetTextMatrix(total, c, vb::NumText(cellByKey(grd, total, QStringLiteral("SumLR")) * 100 / real));
            }
            // Does nothing unless both the `key` and the `pre` column exist. An increase of 20 on
            // a previous 80 gives 25; a previous figure of 0 is shown as 100.
            const auto ratio = [&](const QString &key, const QString &inc, const QString &pre) {
                const int c = grd.ColIndex(key);
                if (c < 0 || grd.ColIndex(pre) < 0)
                    return;
                const double base = cellByKey(grd, total, pre);
                // In per cent, as the rows show it.
                grd.SetTextMatrix(total, c,
                                  base == 0 ? QStringLiteral("100") : vb::NumText(100 * cellByKey(grd, total, inc) / base));
            };
            ratio(QStringLiteral("PerAmount"), QStringLiteral("IncAmount"), QStringLiteral("PreAmount"));
            ratio(QStringLiteral("PerSumPrice"), QStringLiteral("IncSumPrice"), QStringLiteral("PreSumPrice"));
        }
        SetRowNumColWidth(grd);
        result = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridByRsSum"), QString(), e.Number, e.Text);
        result = false;
    }
    grd.SetRedraw(redraw);
    return result;
}

void AddGridSumRow(FlexGrid &grd, bool blnSubTotal)
{
    AddGridSumRowPrice(grd, blnSubTotal, true);
}

void AddGridSumRowPrice(FlexGrid &grd, bool blnSubTotal, bool blnAddRow)
{
    const int labelCol = SumLabelCol(grd);
    // The header row is never overwritten by a total.
    if (blnAddRow || grd.Rows() <= grd.FixedRows())
        grd.SetRows(grd.Rows() + 1);
    // Without `blnAddRow` the last row is overwritten. It is left out of the sums, which stop one
    // row above it, so an old total there is not added in.
    const int row = grd.Rows() - 1;
    const QVector<int> cols = sumCols(grd, nullptr);
    QVector<double> sums(cols.size(), 0.0);
    addRows(grd, grd.FixedRows(), row - 1, cols, blnSubTotal, sums);
    writeSumRow(grd, row, grd.TextMatrix(row, 0), labelCol, kTotal, cols, sums);
}

void UpdateGridSumRow(FlexGrid &grd)
{
    if (grd.Rows() <= grd.FixedRows())
        return;
    const int labelCol = SumLabelCol(grd);
    // A total row from an earlier call is reused, so repeated calls do not pile up total rows.
    if (grd.TextMatrix(grd.Rows() - 1, labelCol) != kTotal)
        grd.SetRows(grd.Rows() + 1);
    const int row = grd.Rows() - 1;
    const QVector<int> cols = sumCols(grd, nullptr);
    QVector<double> sums(cols.size(), 0.0);
    addRows(grd, grd.FixedRows(), row - 1, cols, false, sums);
    grd.SetIsSubtotal(row, true);
    writeSumRow(grd, row, grd.TextMatrix(row, 0), labelCol, kTotal, cols, sums);
}

// Both grids are addressed by the same column numbers, so `grdSum` must have its columns in the
// order of `grd`. Columns it lacks at the right are passed over.
void GridSumRow(FlexGrid &grd, FlexGrid &grdSum)
{
    if (grdSum.Rows() < 1)
        grdSum.SetRows(1);
    // Numeric columns start at 0; under a text column (names, units, remarks) a total means
    // nothing, so it stays empty.
    for (int c = grd.FixedCols(); c < grd.Cols(); ++c)
        if (c < grdSum.Cols())
            grdSum.SetTextMatrix(0, c, IsSumCol(grd, c) ? QStringLiteral("0") : QString());
    if (grd.Rows() > grd.FixedRows()) {
        const int labelCol = SumLabelCol(grd);
        if (labelCol > 0 && labelCol < grdSum.Cols())
            grdSum.SetTextMatrix(0, labelCol, kTotal);
        const QVector<int> cols = sumCols(grd, nullptr);
        QVector<double> sums(cols.size(), 0.0);
        addRows(grd, grd.FixedRows(), grd.Rows() - 1, cols, false, sums);
        // The cell was set to "0" above, so adding to its text gives the plain sum.
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i) < grdSum.Cols())
                grdSum.SetTextMatrix(0, cols.at(i), vb::NumText(vb::Val(grdSum.TextMatrix(0, cols.at(i))) + sums.at(i)));
        // Has to follow the sums, since the rate is worked out from the profit and cost cells just
        // written.
        writeProfitRate(grdSum);
    }
    grdSum.SetColWidth(0, grd.ColWidth(0));
}

// Made for GridSumRowMove: call it for the affected rows before a change and again after it, and
// pass both results on.
QVector<double> SumOfRows(const FlexGrid &grd, const QList<int> &rows)
{
    const QVector<int> cols = sumCols(grd, nullptr);
    QVector<double> sums(cols.size(), 0.0);
    for (const int r : rows)
        for (int i = 0; i < cols.size(); ++i)
            sums[i] += cellNumber(grd, r, cols.at(i));
    return sums;
}

void GridSumRowMove(FlexGrid &grd, FlexGrid &grdSum, const QVector<double> &before, const QVector<double> &after)
{
    // If the number of summed columns no longer matches the vectors, their positions cannot be
    // relied on, and the totals are built from all rows again.
    const QVector<int> cols = sumCols(grd, nullptr);
    // The profit rate is worked out from the totals, not summed: it is written whole again.
    if (grd.Rows() <= grd.FixedRows() || grdSum.Rows() < 1 || grdSum.ColIndex(u"SumLRRate") >= 1 || before.size() != cols.size()
        || after.size() != cols.size()) {
        GridSumRow(grd, grdSum);
        return;
    }
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i) < grdSum.Cols()) {
            // Adjusts the shown total by the difference instead of reading the whole grid: total
            // 500, rows worth 40 before and 55 after, gives 515.
            const double total = vb::Val(grdSum.TextMatrix(0, cols.at(i)));
            // The largest of the three figures sets the rounding, because it decides how big the
            // leftover of the binary arithmetic can be.
            const double largest = std::max({std::fabs(total), std::fabs(before.at(i)), std::fabs(after.at(i))});
            grdSum.SetTextMatrix(0, cols.at(i), vb::NumText(toDigitsOf(total - before.at(i) + after.at(i), largest)));
        }
    grdSum.SetColWidth(0, grd.ColWidth(0));
}

} // namespace mdlGridEx
