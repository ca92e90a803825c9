#include "bills/lines/bill_totals.h"

#include "bills/model/cls_order.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

namespace {

void show(const HeaderFields &fields, const QString &name, double value)
{
    if (fields.has(name))
        fields.show(name, vb::NumText(value));
}

} // namespace

double SumVisibleCol(const FlexGrid &grid, const QString &key)
{
    const int col = grid.ColIndex(key);
    if (col < 0)
        return 0;
    double sum = 0;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!grid.RowHidden(r))
            sum += vb::Val(grid.TextMatrix(r, col));
    return sum;
}

void CalcOrderMtlPrice(const FlexGrid &grid, clsOrder &order, const HeaderFields &fields)
{
    const double total = SumVisibleCol(grid, QStringLiteral("SumP"));
    double beforeDiscount = SumVisibleCol(grid, QStringLiteral("SumHK"));
    if (beforeDiscount == 0)
        beforeDiscount = total;
    order.TotalPrice = total;
    show(fields, QStringLiteral("TotalPrice"), total);
    order.TotalSumHK = beforeDiscount;
    show(fields, QStringLiteral("TotalSumHK"), beforeDiscount);
    if (fields.has(QStringLiteral("Amount"))) {
        const double amount = vb::Val(fields.text(QStringLiteral("Amount")));
        show(fields, QStringLiteral("Price"), amount == 0 ? total : total / amount);
    }
    if (order.OrderType() == 47) {
        order.TotalJF = SumVisibleCol(grid, QStringLiteral("SumJF"));
        show(fields, QStringLiteral("TotalJF"), order.TotalJF);
    }
}

void CalcOrderFeePrice(const FlexGrid &grid, clsOrder &order, const QString &fieldName, const HeaderFields &fields)
{
    const double sum = SumVisibleCol(grid, QStringLiteral("BCSFMoney"));
    order.TotalSumHK = sum;
    show(fields, QStringLiteral("TotalSumHK"), sum);
    const QString field = fieldName.toLower();
    if (field == QLatin1String("totalprice")) {
        if (fields.has(QStringLiteral("TotalPrice")))
            order.TotalPrice = vb::Val(fields.text(QStringLiteral("TotalPrice")));
        show(fields, QStringLiteral("YHMoney"), order.YHMoney());
    } else if (field == QLatin1String("yhmoney")) {
        if (fields.has(QStringLiteral("YHMoney")))
            order.SetYHMoney(vb::Val(fields.text(QStringLiteral("YHMoney"))));
        show(fields, QStringLiteral("TotalPrice"), order.TotalPrice);
    } else if (field == QLatin1String("agio")) {
        order.TotalPrice = order.Agio * order.TotalSumHK;
        show(fields, QStringLiteral("TotalSumHK"), order.TotalSumHK);
        show(fields, QStringLiteral("YHMoney"), order.YHMoney());
        show(fields, QStringLiteral("TotalPrice"), order.TotalPrice);
    } else {
        order.TotalPrice = sum;
        show(fields, QStringLiteral("TotalPrice"), order.TotalPrice);
        show(fields, QStringLiteral("TotalSumHK"), order.TotalSumHK);
        if (fields.has(QStringLiteral("YHMoney")))
            fields.show(QStringLiteral("YHMoney"), QStringLiteral("0"));
    }
    order.RealSFMoney = order.TotalPrice;
    if (order.Agio != 0)
        show(fields, QStringLiteral("RealSFMoney"), order.Agio * sum);
}

} // namespace mdlLineEdit
