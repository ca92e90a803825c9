#pragma once
// The money totals of a bill from its lines. Goods lines sum their line amounts into the bill
// total, the amount before discount and (bill type 47) the points; fee lines sum what is received
// or paid this time and then apply the header's discount fields. The results go into the bill and
// into whichever header fields show them (a missing field is skipped).

#include "bills/model/bill_lines.h"
#include "bills/model/keyed_line.h"

#include <QString>

#include <functional>

class clsOrder;

namespace mdlLineEdit {

// The header fields as the totals see them: the text of a field (nullopt-like: `has` false when
// the kind has no such field) and a writer that shows a value in a field it has.
struct HeaderFields
{
    std::function<bool(const QString &name)> has;
    std::function<QString(const QString &name)> text;
    std::function<void(const QString &name, const QString &text)> show;
};

// The line sums the bill's layout shows; a sum it does not show counts as 0.
struct ShownSums
{
    bool SumP = true;  // the line amount, at the money decimals
    bool SumHK = true; // the amount before discount
    bool SumJF = true; // the points
};

// Goods totals over `lines` (null entries skipped): TotalPrice the sum of the line amounts,
// TotalSumHK of the amounts before discount (the total itself when that is 0), the header "Price"
// as total / header "Amount", points for bill type 47.
void CalcOrderMtlPrice(const MtlLines &lines, const ShownSums &shown, clsOrder &order, const HeaderFields &fields);

// Fee totals over the "BCSFMoney" of `lines` after a change of the header field `fieldName`
// ("TotalPrice", "YHMoney", "Agio" in any case) or of a line (empty name).
void CalcOrderFeePrice(const KeyedLines &lines, clsOrder &order, const QString &fieldName, const HeaderFields &fields);

} // namespace mdlLineEdit
