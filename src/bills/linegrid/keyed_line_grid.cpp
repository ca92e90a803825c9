#include "bills/linegrid/keyed_line_grid.h"

#include "bills/model/cls_fee.h"
#include "platform/grid/flexgrid_model.h"

namespace mdlLineGrid {

KeyedLine LineOfRow(const FlexGridModel &grid, int row)
{
    KeyedLine line;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
        line.Append(grid.ColKey(col), grid.TextMatrix(row, col));
    line.Fee = grid.RowObject<clsFee>(row);
    return line;
}

KeyedLines LinesOfGrid(const FlexGridModel &grid)
{
    KeyedLines lines;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        lines.push_back(LineOfRow(grid, row));
    return lines;
}

void WriteLine(FlexGridModel &grid, int row, const KeyedLine &line)
{
    int col = grid.FixedCols();
    for (const KeyedLine::Value &value : line.Values()) {
        int target = col++;
        if (target >= grid.Cols() || QStringView(grid.ColKey(target)).compare(value.Key, Qt::CaseInsensitive) != 0)
            target = grid.ColIndex(value.Key);
        if (target >= 0)
            grid.SetTextMatrix(row, target, value.Text);
    }
    if (line.Fee)
        grid.SetRowObject(row, line.Fee);
}

} // namespace mdlLineGrid
