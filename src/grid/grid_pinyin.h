#pragma once
// Rebuilding the short search names (SName) of a list from its names.

#include <QString>

class FlexGrid;

namespace mdlSystem {

// For every data row of `grid` (columns keyed "ID" and "Name", optionally "SName") stores the
// pinyin initials of the name as SName of the row with that ID in `table` of the open account
// set, with progress in the main window, and shows the result in the SName cells. The rows are
// stored in one transaction: "拼音码生成成功！" when they all landed, otherwise a message that
// nothing was changed. A grid with only its header row shows nothing; a table that is not one
// of the set's tables with the columns ID and SName is refused with a message.
void BuildPYCode(FlexGrid &grid, const QString &table);

} // namespace mdlSystem
