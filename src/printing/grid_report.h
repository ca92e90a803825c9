#pragma once
// A grid on screen copied into a report sheet (templates whose data-source code is "1000"): the
// grid's visible columns with their widths, its caption rows (equal captions merged) and its data
// rows with number styles taken from the columns' formats.

#include "platform/report/rpt_sheet.h"
#include "platform/sys/ordered_dict.h"

class FlexGrid;

namespace mdlRptGrid {

// "单价" CR "单价" gives "单价"; any other text comes back unchanged.
QString MergeText(const QString &sText);

// The number style and decimals a grid column's data type and format give its report cells.
struct NumStyle
{
    int style = 8;
    int decimals = 0;
};
NumStyle GridNumStyle(int dataType, const QString &format);

// Copies the grid into the sheet from the row in the user number of cell (2, 1) (at least 3);
// rows above it stay as the template has them. A non-empty title becomes the parameter
// "rpttitle". False when there is no grid or it has no rows.
bool BuildRptDataFromGrid(const FlexGrid *grid, rpt::RptSheet &sheet, const QString &title,
                          vb::OrderedDict<QString> &dicParms);

} // namespace mdlRptGrid
