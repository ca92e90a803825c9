#pragma once
// The posting engine reads goods grid rows and recounts stock rows through the goods subsystem,
// which sits above it. The goods subsystem registers its routines at start-up
// (mdlMtl::RegisterGoodsServices); until then the calls below fail with a VbError.

class FlexGrid;
class QString;
class clsMtl;

namespace GoodsServices {

using GridRowToMtl = void (*)(FlexGrid &grid, int row, clsMtl &line);
using StockRowRecount = void (*)(const QString &warehouse, clsMtl &line);

void Register(GridRowToMtl gridRowToMtl, StockRowRecount stockRowRecount);
bool IsRegistered();

// mdlMtl::UpdateGridRowToMtl: a line row without its line object is read from its cells.
void UpdateGridRowToMtl(FlexGrid &grid, int row, clsMtl &line);
// mdlMtl::UpdateCKKCRow: the stock row of the warehouse and the line's goods becomes the recount.
void UpdateCKKCRow(const QString &warehouse, clsMtl &line);

} // namespace GoodsServices
