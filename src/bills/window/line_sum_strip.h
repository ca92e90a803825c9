#pragma once
// The totals strips under the bill window's grids: a one-row grid laid out like the grid above
// it, showing the totals row of the lines that grid holds (bills/lines/line_sum_row.h). The
// strip only shows; the sums come from the rows' records (goods lines, code rows) through what
// their columns show, and for fee, voucher and room lines from the values each line holds.

class FlexGrid;

namespace mdlLineEdit {

// Row 0 of `sum` shows the totals row of the lines `lines` holds: its goods lines in a grid of
// goods lines, its code rows in a grid of per-unit codes (code_detail.h), otherwise the fee,
// settlement, voucher, room or approval lines of its rows. Hidden rows count. Column 0 of `sum`
// takes the width of column 0 of `lines`.
void ShowSumRow(const FlexGrid &lines, FlexGrid &sum);

} // namespace mdlLineEdit
