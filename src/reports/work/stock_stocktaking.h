#pragma once
// The book stock of a warehouse for a stocktaking bill: one line per goods (code, unit, name,
// model, colour and size) with the summed movements of the warehouse up to now as the book
// quantity, preset as the counted quantity.
#include "bills/model/bill_lines.h"

#include <QString>

#include <memory>
#include <vector>

class clsMtl;

namespace mdlRpt {

struct StocktakeLine {
    std::shared_ptr<clsMtl> Mtl; // quantity 0, list and deal price the goods' cost price, ID -1
    double QMAmount = 0;         // book quantity
    double PDAmount = 0;         // counted quantity, preset to the book quantity
};

struct StocktakeResult {
    bool Ok = false;
    QString Message; // what the bill window shows (with the warning icon) when not Ok
    std::vector<StocktakeLine> Lines; // in goods-group order, then by code, name and unit
};

// The lines of the warehouse named `warehouse` (the bill's field "InCK"): every movement dated
// before the moment of the call counts, goods netting to zero included. An empty name gives the
// message "请选择要盘点的仓库！" and no lines. The sums pass through the user's copy of Anly_CKCJB.
StocktakeResult AnlyPDCKCJB(const QString &warehouse);

// The goods lines of a stocktaking bill from the result: each carries its book (QMAmount) and
// counted quantity (PDAmount), the difference as its quantity.
MtlLines CountedLines(const StocktakeResult &result);

} // namespace mdlRpt
