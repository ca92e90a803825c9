#pragma once
// Storing the goods lines of one bill from its goods grid and posting them.

#include <QString>

class FlexGrid;
class clsOrder;

namespace mdlJxc {

// Appends one row per line row of `grid` to the line table of the bill's type (the caller has
// deleted the bill's stored lines), posts each stored line (UpdateMtlStock) for bill types above
// 10, then brings every source bill named by the lines up to date. The grid is tidied first: rows
// without goods code and name, and rows of quantity 0 when the grid has a column keyed "Amount",
// are removed; a row without its clsMtl is read from its cells and given one.
// `sign` (1 in, -1 out, 0 no stock) and `warehouse` go into every line of bill types above 10.
// `newIdFlag` 0 lets lines keep their stored IDs (a line with a negative ID draws a new one);
// 1 gives every line a new ID. It becomes 1 once a line has drawn a new ID.
// Runs in one transaction (joining the caller's); on false the failure has been logged and the
// caller's transaction is doomed.
bool SaveMtls(clsOrder &order, FlexGrid &grid, int &sign, QString &warehouse, int &newIdFlag);

} // namespace mdlJxc
