#include "bills/linegrid/keyed_line_grid.h"

#include "bills/model/cls_fee.h"
#include "bills/model/keyed_line_columns.h"
#include "platform/grid/flexgrid_model.h"

#include <vector>

namespace mdlLineGrid {

namespace {

std::shared_ptr<KeyedLine> heldLine(const FlexGridModel &grid, int row)
{
    return HoldsKeyedLines(grid) ? KeyedLineColumns::LineOf(grid.RowData(row)) : nullptr;
}

// The column a line's value at column place `col` goes into: that column when it has the value's
// key, else the first column with the key; -1 when the grid has none.
int targetOf(const FlexGridModel &grid, int col, const QString &key)
{
    if (col < grid.Cols() && QStringView(grid.ColKey(col)).compare(key, Qt::CaseInsensitive) == 0)
        return col;
    return grid.ColIndex(key);
}

} // namespace

void BindKeyedLines(FlexGridModel &grid)
{
    if (!HoldsKeyedLines(grid))
        grid.BindRecords(KeyedLineColumns::Shared(), true);
}

bool HoldsKeyedLines(const FlexGridModel &grid)
{
    return grid.BoundRecords() == KeyedLineColumns::Shared().get();
}

KeyedLine LineOfRow(const FlexGridModel &grid, int row)
{
    // Laid out by the grid's columns, as the row shows it: a line typed into a new row holds only
    // the keys typed into.
    const auto held = heldLine(grid, row);
    KeyedLine line;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        const QString key = grid.ColKey(col);
        line.Append(key, held && col > 0 && !key.isEmpty() ? held->Text(key) : grid.TextMatrix(row, col));
    }
    line.Fee = held ? held->Fee : grid.RowObject<clsFee>(row);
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
    if (!HoldsKeyedLines(grid)) {
        int col = grid.FixedCols();
        for (const KeyedLine::Value &value : line.Values()) {
            if (const int target = targetOf(grid, col++, value.Key); target >= 0)
                grid.SetTextMatrix(row, target, value.Text);
        }
        if (line.Fee)
            grid.SetRowObject(row, line.Fee);
        return;
    }
    // The row's record becomes the line laid out by the grid's columns, by the same rule: what the
    // line does not say stays as the row held it.
    const auto held = heldLine(grid, row);
    const int first = grid.FixedCols();
    std::vector<QString> texts;
    for (int col = first; col < grid.Cols(); ++col)
        texts.push_back(held ? held->Text(grid.ColKey(col)) : QString());
    int col = first;
    for (const KeyedLine::Value &value : line.Values()) {
        if (const int target = targetOf(grid, col++, value.Key); target >= first)
            texts[std::size_t(target - first)] = value.Text;
    }
    KeyedLine laid;
    for (int c = first; c < grid.Cols(); ++c)
        laid.Append(grid.ColKey(c), texts[std::size_t(c - first)]);
    laid.Fee = line.Fee ? line.Fee : (held ? held->Fee : nullptr);
    // A row keeps its record, so whatever holds the row's line sees the change.
    if (held) {
        *held = std::move(laid);
        grid.RecordsChanged(row, row);
    } else {
        grid.SetRowData(row, KeyedLineColumns::RecordOf(std::move(laid)));
    }
}

std::shared_ptr<clsFee> RowFee(const FlexGridModel &grid, int row)
{
    if (const auto held = heldLine(grid, row))
        return held->Fee;
    return grid.RowObject<clsFee>(row);
}

void SetRowFee(FlexGridModel &grid, int row, std::shared_ptr<clsFee> fee)
{
    if (!HoldsKeyedLines(grid)) {
        grid.SetRowObject(row, std::move(fee));
        return;
    }
    if (const auto held = heldLine(grid, row)) {
        held->Fee = std::move(fee);
        return;
    }
    KeyedLine line = LineOfRow(grid, row);
    line.Fee = std::move(fee);
    grid.SetRowData(row, KeyedLineColumns::RecordOf(std::move(line)));
}

} // namespace mdlLineGrid
