#pragma once
// A fee line read from its row of a fee grid.

class FlexGrid;
class clsFee;

namespace mdlLineEdit {

// Copies the cells of `row` whose key names a fee member into `fee` ("BillCode", "RelBillCode",
// "RelBillDate", "Remark", "FeeType" and "FeeName" as text; "RelTotalPrice", "YSFMoney",
// "YTMoney", "WSFMoney" and "BCSFMoney" by their leading number); other members keep their values.
void GetFeeFromGridByRow(const FlexGrid &grid, int row, clsFee &fee);

} // namespace mdlLineEdit
