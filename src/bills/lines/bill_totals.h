#pragma once
// The money totals of a bill from its lines. Goods lines sum their line amounts into the bill
// total, the amount before discount and (bill type 47) the points; fee lines sum what is received
// or paid this time and then apply the header's discount fields. The results go into the bill and
// into whichever header fields show them (a missing field is skipped).

#include <QString>

#include <functional>

class FlexGrid;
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

// Sum of the leading numbers of column `key` over the visible data rows; 0 without the column.
double SumVisibleCol(const FlexGrid &grid, const QString &key);

// Goods totals: TotalPrice from "SumP", TotalSumHK from "SumHK" (the total itself without that
// column), the header "Price" as total / header "Amount", points for bill type 47.
void CalcOrderMtlPrice(const FlexGrid &grid, clsOrder &order, const HeaderFields &fields);

// Fee totals after a change of the header field `fieldName` ("TotalPrice", "YHMoney", "Agio" in
// any case) or of a line (empty name).
void CalcOrderFeePrice(const FlexGrid &grid, clsOrder &order, const QString &fieldName, const HeaderFields &fields);

} // namespace mdlLineEdit
