#pragma once
// The stock ledger: per goods key the opening stock before the period, the inflow and the
// outflow of the period and the closing stock, in quantity, in value at cost and in the three
// custom values; per warehouse, with the goods' prices and group, per goods group, or with all
// units turned into base units.
#include "reports/window/analysis_dispatch.h"

namespace mdlRpt {

// How a grid kind runs the ledger.
struct StockLedgerMode {
    bool ByCK = false; // a row per warehouse as well; transfers between warehouses then count
    int UnitHB = 0;    // 1: quantities in base units, the units of one goods merged
    int ShowMode = 0;  // 0 per goods key; 1 with cost price, sale price and group; 2 per goods group
};

// The ledger's figures come from v_cjkc in one grouped pass into the user's copy of Anly_CKCJB
// (suffix "1"); the result is left in the run's row set and grid. Options read from the run: the
// group column list, the field conditions, the zero-closing option and the sub-total and total
// boxes.
void AnlyCKCJB(AnalysisRun &run, const StockLedgerMode &mode);

} // namespace mdlRpt
