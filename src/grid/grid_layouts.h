#pragma once
// The process-wide cache of grid layouts and the routines that lay them onto the windows' grids,
// write user-set column widths back and hide the columns a user may not see.

#include "grid/cls_grid_disp.h"

#include <QHash>
#include <QString>
#include <memory>

class FlexGrid;

namespace mdlGridEx {

// One layout per grid kind under "K" + the kind ("K4"); lives for the whole run.
using GridDispCache = QHash<QString, std::shared_ptr<clsGridDisp>>;
GridDispCache &gcolGridDisp();
QString GridDispKey(int gridType);

// Builds the cache from GridList of gDbSys (display options only; columns are read on first
// use). Registered as a late start-up step.
void InitGridDispFromDB();

// Lays the layout of `lGridType` onto `grid`, writes the kind into its Tag and hides the cost
// and masked columns the user may not see. Kind 0 leaves the grid alone.
void InitGridByType(FlexGrid &grid, int lGridType, bool bCaption, int lObjID);
// Writes the grid's column widths into GridDisp and refreshes the layout.
void SaveGridColWidth(FlexGrid &grid, int lGridType);
// Re-reads the layout of `lGridType` into the cache and re-lays it onto `grid`, keeping its rows.
void UpdateGridDisp(FlexGrid &grid, int lGridType, int lObjID);

// Hides `sColKey` and "SumCost" for a user refused operation 6 on the goods command 1245.
void HideCostCols(FlexGrid &grid, const QString &sColKey);
// Hides the keys of the parameter "<kind>fieldcrypt" ("A|B|": each key followed by a bar) for a
// user refused operation 6 on `lObjID`.
void HideCryptCols(FlexGrid &grid, int lGridType, int lObjID);

// Column 0 becomes (digits of Rows) × 125 + 125 twips wide.
void SetRowNumColWidth(FlexGrid &grid);

} // namespace mdlGridEx
