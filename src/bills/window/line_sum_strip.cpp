/*
 * Fills the one-row strip under a grid with the totals of that grid's lines. ShowSumRow picks the
 * source of the sums by the type of the records bound to the grid, and passes show a function that
 * gives the sum for a column key. The shared show then lays out the cells column by column.
 */
#include "bills/window/line_sum_strip.h"

#include "bills/lines/line_sum_row.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/code_columns.h"
#include "bills/model/mtl_columns.h"
#include "bills/window/code_detail.h"
#include "grid/grid_sum_rows.h"
#include "platform/grid/flexgrid.h"

#include <vector>

namespace mdlLineEdit {

namespace {

void show(const FlexGrid &lines, FlexGrid &sum, const ColumnSum &sumOf)
{
    std::vector<SumColumn> columns;
    columns.reserve(size_t(lines.Cols()));
    for (int c = 0; c < lines.Cols(); ++c)
        columns.push_back({lines.ColKey(c), mdlGridEx::IsSumCol(lines, c), lines.ColHidden(c)});
    // The third argument tells whether the grid has any data row at all.
    const QStringList cells = SumRowCells(columns, lines.FixedCols(), lines.Rows() > lines.FixedRows(), sumOf);
    if (sum.Rows() < 1)
        sum.SetRows(1);
    // Fixed columns keep their text, and columns the strip lacks are left out.
    for (int c = lines.FixedCols(); c < cells.size() && c < sum.Cols(); ++c)
        sum.SetTextMatrix(0, c, cells.at(c));
    sum.SetColWidth(0, lines.ColWidth(0));
}

} // namespace

void ShowSumRow(const FlexGrid &lines, FlexGrid &sum)
{
    // A grid without bound records fails both casts and is summed from its keyed lines.
    if (dynamic_cast<const MtlColumns *>(lines.Model().BoundRecords())) {
        const MtlLines goods = mdlMtl::GridLines(lines.Model());
        show(lines, sum, [&goods](const QString &key) { return GoodsColumnSum(goods, key); });
        return;
    }
    if (dynamic_cast<const AntiCodeColumns *>(lines.Model().BoundRecords())) {
        const mdlJxc::AntiCodeRows codes = CodeRowsOfGrid(lines.Model());
        show(lines, sum, [&codes](const QString &key) { return CodeColumnSum(codes, key); });
        return;
    }
    const KeyedLines keyed = mdlLineGrid::LinesOfGrid(lines.Model());
    show(lines, sum, [&keyed](const QString &key) { return KeyedColumnSum(keyed, key); });
}

} // namespace mdlLineEdit
