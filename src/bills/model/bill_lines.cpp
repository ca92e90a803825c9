/*
 * Synchronises the grid with its line objects in two passes: the first gives each row an object
 * and deletes the empty rows, the second collects the survivors from top to bottom.
 */
#include "bills/model/bill_lines.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/grid_row_to_mtl.h"
#include "platform/grid/flexgrid_model.h"

namespace mdlMtl {

MtlLines TidyGridLines(FlexGridModel &grid)
{
    // Without a quantity column, zero says nothing about a row, so the amount test is then left
    // out. Column 0 does not count as one.
    const bool hasAmount = grid.ColIndex(u"Amount") > 0;
    // Bottom to top, so a removal never shifts a row still to be visited.
    for (int row = grid.Rows() - 1; row >= grid.FixedRows(); --row) {
        std::shared_ptr<clsMtl> line = grid.RowObject<clsMtl>(row);
        if (!line) {
            line = std::make_shared<clsMtl>();
            line->ID = -1;
            UpdateGridRowToMtl(grid, row, *line);
            // Attached to the row so that the second pass finds it and the grid shares the object
            // with the returned lines.
            grid.SetRowObject(row, line);
        }
        if ((line->Code.isEmpty() && line->name.isEmpty()) || (line->Amount() == 0 && hasAmount))
            grid.RemoveItem(row);
    }
    MtlLines lines;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        lines.push_back(grid.RowObject<clsMtl>(row));
    return lines;
}

} // namespace mdlMtl
