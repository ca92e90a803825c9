#pragma once
// What the goods window asks of the other windows: re-coding the goods of its list lives with the
// record list operations, which register it at start-up. Until then the window offers no re-code.

#include <QString>

#include <functional>

class FlexGrid;

namespace GoodsWindowServices {

// Re-codes the selected (or all) records of `table` shown in `grid` by the re-coding options the
// user chooses and shows the new codes in the grid; with the dialog's export option `exportGrid`
// runs while the grid shows the old codes beside the new ones.
using ReCodeGridFn =
    std::function<void(FlexGrid &grid, const QString &table, const std::function<void()> &exportGrid)>;

void SetReCodeGrid(ReCodeGridFn fn);
// Empty until registered.
const ReCodeGridFn &ReCodeGrid();

} // namespace GoodsWindowServices
