#pragma once
// The stock check of one goods line before a bill is saved, by the bill's type and direction: an
// incoming line against its limits in the receiving warehouse, an outgoing line against the stock
// of the issuing warehouse while the stock reminder ("AutoCKTip") is on (the save itself refuses
// negative stock whatever the reminder says), both for a transfer.

class clsMtl;
class clsOrder;

namespace BillPosting {

// True when the line passes; what the check has to say (its refusal, a limit warning) has gone to
// ui::Say(). Sets the line's stock fields and KCFlag as mdlMtl::IsValidMtlEx does.
bool LineStockPasses(const clsOrder &order, clsMtl &line);

} // namespace BillPosting
