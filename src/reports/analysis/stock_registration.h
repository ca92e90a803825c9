#pragma once
// Plugs the stock analyses into the report window's dispatch by grid kind.

namespace mdlRpt {

// The stock ledger (73 to 76, 183 to 186, 420, 423), the stock detail ledger (405, 413, 415),
// stock by month and stock structure (71, 72, 181, 182) and purchases against sales (65, 175).
void RegisterStockAnalyses();

} // namespace mdlRpt
