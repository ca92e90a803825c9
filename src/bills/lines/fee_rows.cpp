#include "bills/lines/fee_rows.h"

#include "bills/model/cls_fee.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

void GetFeeFromGridByRow(const FlexGrid &grid, int row, clsFee &fee)
{
    const std::pair<const char *, QString clsFee::*> texts[] = {
        {"BillCode", &clsFee::BillCode}, {"RelBillCode", &clsFee::RelBillCode}, {"RelBillDate", &clsFee::RelBillDate},
        {"Remark", &clsFee::Remark},     {"FeeType", &clsFee::FeeType},         {"FeeName", &clsFee::FeeName}};
    const std::pair<const char *, double clsFee::*> numbers[] = {
        {"RelTotalPrice", &clsFee::RelTotalPrice}, {"YSFMoney", &clsFee::YSFMoney}, {"YTMoney", &clsFee::YTMoney},
        {"WSFMoney", &clsFee::WSFMoney},           {"BCSFMoney", &clsFee::BCSFMoney}};
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        for (const auto &[name, member] : texts)
            if (key == QLatin1String(name))
                fee.*member = grid.TextMatrix(row, c);
        for (const auto &[name, member] : numbers)
            if (key == QLatin1String(name))
                fee.*member = vb::Val(grid.TextMatrix(row, c));
    }
}

} // namespace mdlLineEdit
