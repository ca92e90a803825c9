#pragma once
// Discounts and header values pushed into the goods lines of a bill: the bill's discount rate
// with the group discounts of its discount type or member grade, its tax rate, a quantity factor,
// and the discount of the selected lines.

#include "bills/model/bill_lines.h"

#include <QString>

#include <vector>

class clsMtl;

namespace mdlLineEdit {

// The group discount list "name:ratio;name:ratio;…" (the last entry may lack its ";"): the
// ratio of the entry whose name is exactly the line's group name, else `dAgio`. A line without a
// group name takes `dAgio`.
void UpdateMtlAgio(clsMtl &cMtl, double dAgio, const QString &strAgioList);

// Applies a header value to `lines` (null entries skipped): "Agio" the discount rate (goods that
// take no discount keep 1 unless their group is listed in `agioList`), "Cess" the tax rate,
// "Amount" a factor on every quantity. The lines touched are marked unsaved; a line whose change
// fails is logged and left out. The indexes of the lines changed, in order.
std::vector<int> UpdateMtlPrice(const MtlLines &lines, const QString &strField, double dValue, const QString &agioList);

// Asks for a ratio and discounts `selected` (the selected lines; null entries skipped) by it,
// marking them unsaved; false with `message` when none is selected. An empty, zero or
// non-numeric answer changes nothing (true, `changed` false).
bool ProcBacthEdit(const MtlLines &selected, QString &message, bool &changed);

} // namespace mdlLineEdit
