#pragma once
// A fee line read from its keyed line.

#include "bills/model/keyed_line.h"

class clsFee;

namespace mdlLineEdit {

// Copies the values of `line` whose key names a fee member (exact, with case) into `fee`
// ("BillCode", "RelBillCode", "RelBillDate", "Remark", "FeeType" and "FeeName" as text;
// "RelTotalPrice", "YSFMoney", "YTMoney", "WSFMoney" and "BCSFMoney" by their leading number);
// other members keep their values.
void FeeFromLine(const KeyedLine &line, clsFee &fee);

} // namespace mdlLineEdit
