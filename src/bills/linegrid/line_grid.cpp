/*
 * Ties clsMtl objects to grid rows and collects them again. UpdateMtlToGrid and RowLine attach a
 * line after making sure the shared goods columns are bound; UpdateTailGridByRow recalculates an
 * attached line and announces the change. GridLines and TidyGridLines return the same shared
 * objects the rows hold, so a change made through the result reaches the grid's own lines.
 */
#include "bills/linegrid/line_grid.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/vb_error.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace mdlMtl {

namespace {

// Rows not stored yet and edited rows.
const QColor kMarkColour(128, 228, 58);

// The last column is clamped to the grid, so a request for columns 0 to 3 on a three-column grid
// paints 0 to 2.
void paint(FlexGridModel &grid, int row, int lastCol, const QColor &colour)
{
    grid.SetCell(flex::CellBackColor, row, 0, row, std::min(lastCol, grid.Cols() - 1), colour);
}

bool isRow(const FlexGridModel &grid, int row)
{
    // Requiring a column keeps paint from being given -1 as its last column.
    return row >= grid.FixedRows() && row < grid.Rows() && grid.Cols() > 0;
}

void bind(FlexGridModel &grid)
{
    const auto map = MtlColumns::Shared();
    // A grid already bound to the shared map is left alone, so one set up by BindGoodsLines is not
    // bound again with the other flag.
    if (grid.BoundRecords() != map.get())
        grid.BindRecords(map, false);
}

} // namespace

bool UpdateMtlToGrid(FlexGridModel &grid, const std::shared_ptr<clsMtl> &line, int row, bool tail)
{
    if (!line)
        return false;
    if (!isRow(grid, row))
        return true;
    bind(grid);
    grid.SetRowObject(row, line);
    grid.SetTextMatrix(row, 0, QString::number(row - grid.FixedRows() + 1));
    // Marks, later ones over earlier ones.
    if (!line->IsSaved)
        paint(grid, row, 3, kMarkColour);
    // Painted over the unsaved mark, so an unsaved line with a negative quantity shows the dark
    // colour. EditFlag 1 is painted last and covers both.
    if (line->TDFlag != 0 || line->Amount() < 0)
        paint(grid, row, 3, QGuiApplication::palette().color(QPalette::Dark));
    if (line->EditFlag == 1)
        paint(grid, row, grid.Cols() - 1, kMarkColour);
    if (tail)
        UpdateTailGridByRow(grid, row);
    return true;
}

QStringList BindGoodsLines(FlexGridModel &grid)
{
    grid.BindRecords(MtlColumns::Shared(), true);
    QStringList keys;
    for (int col = 1; col < grid.Cols(); ++col)
        keys << grid.ColKey(col);
    return MtlColumns::Unknown(keys);
}

std::shared_ptr<clsMtl> RowLine(FlexGridModel &grid, int row)
{
    auto line = grid.RowObject<clsMtl>(row);
    if (!line) {
        bind(grid);
        line = std::make_shared<clsMtl>();
        line->ID = -1;
        grid.SetRowObject(row, line);
    }
    return line;
}

void UpdateTailGridByRow(FlexGridModel &grid, int row)
{
    if (!isRow(grid, row))
        return;
    const auto line = grid.RowObject<clsMtl>(row);
    if (!line)
        return;
    // The test is above 0, so a key found in column 0 counts as absent, just like a missing one.
    RefreshLineTail(*line, grid.ColIndex(u"UBAmount") > 0);
    grid.RecordsChanged(row, row);
}

MtlLines GridLines(const FlexGridModel &grid)
{
    MtlLines lines;
    // Rows without a line are skipped, so a position in the result need not match the row's
    // position in the grid.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (auto line = grid.RowObject<clsMtl>(row))
            lines.push_back(std::move(line));
    return lines;
}

MtlLines TidyGridLines(FlexGridModel &grid)
{
    const bool hasAmount = grid.ColIndex(u"Amount") > 0;
    // Bottom to top, so a removal never shifts a row still to be visited.
    for (int row = grid.Rows() - 1; row >= grid.FixedRows(); --row) {
        const auto line = grid.RowObject<clsMtl>(row);
        // Without an "Amount" column a zero quantity is no reason to remove a row.
        if (!line || (line->Code.isEmpty() && line->name.isEmpty()) || (line->Amount() == 0 && hasAmount))
            grid.RemoveItem(row);
    }
    MtlLines lines;
    // Every row left has a line, so no null is pushed, and entry i belongs to row FixedRows() + i.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        lines.push_back(grid.RowObject<clsMtl>(row));
    return lines;
}

} // namespace mdlMtl
