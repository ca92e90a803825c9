/*
 * Fills a fee record from keyed text by way of two tables that pair a key with a member pointer,
 * one for text and one for numbers. To carry another member over, add a pair to the table of its
 * type.
 */
#include "bills/lines/fee_rows.h"

#include "bills/model/cls_fee.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

void FeeFromLine(const KeyedLine &line, clsFee &fee)
{
    const std::pair<const char *, QString clsFee::*> texts[] = {
        {"BillCode", &clsFee::BillCode}, {"RelBillCode", &clsFee::RelBillCode}, {"RelBillDate", &clsFee::RelBillDate},
        {"Remark", &clsFee::Remark},     {"FeeType", &clsFee::FeeType},         {"FeeName", &clsFee::FeeName}};
    const std::pair<const char *, double clsFee::*> numbers[] = {
        {"RelTotalPrice", &clsFee::RelTotalPrice}, {"YSFMoney", &clsFee::YSFMoney}, {"YTMoney", &clsFee::YTMoney},
        {"WSFMoney", &clsFee::WSFMoney},           {"BCSFMoney", &clsFee::BCSFMoney}};
    // Values are taken in their stored order, so if a key occurs twice the later one wins. Keys
    // found in neither table are ignored.
    for (const KeyedLine::Value &value : line.Values()) {
        for (const auto &[name, member] : texts)
            if (value.Key == QLatin1String(name))
                fee.*member = value.Text;
        for (const auto &[name, member] : numbers)
            if (value.Key == QLatin1String(name))
                fee.*member = vb::Val(value.Text);
    }
}


} // namespace mdlLineEdit
