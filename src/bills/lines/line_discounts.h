#pragma once
// Discounts and header values pushed into the goods lines of a bill: the bill's discount rate
// with the group discounts of its discount type or member grade, its tax rate, a quantity factor,
// and the discount of the selected lines.

#include <QString>

class FlexGrid;
class clsMtl;

namespace mdlLineEdit {

// The group discount list "name:ratio;name:ratio;…" (the last entry may lack its ";"): the
// ratio of the entry whose name is exactly the line's group name, else `dAgio`. A line without a
// group name takes `dAgio`.
void UpdateMtlAgio(clsMtl &cMtl, double dAgio, const QString &strAgioList);

// Applies a header value to every goods line of the grid: "Agio" the discount rate (goods that
// take no discount keep 1 unless their group is listed in `agioList`), "Cess" the tax rate,
// "Amount" a factor on every quantity. A grid without the column `strField` is left alone. The
// lines touched are marked unsaved and their computed cells rewritten.
void UpdateMtlPrice(FlexGrid &grid, const QString &strField, double dValue, const QString &agioList);

// Asks for a ratio and discounts the selected goods lines by it; false with `message` when no
// row is selected. An empty, zero or non-numeric answer changes nothing.
bool ProcBacthEdit(FlexGrid &grid, QString &message);

} // namespace mdlLineEdit
