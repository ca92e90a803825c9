/*
 * Adds up goods lines or fee lines, stores the sums in the order and echoes them to the header.
 * Goods totals come from the lines, with the header asked only for the quantity behind the unit
 * price. Fee totals also read back the header field just edited, which decides what gets
 * recomputed. TotalSumHK is stored first there, because the Agio branch multiplies by it.
 */
#include "bills/lines/bill_totals.h"

#include "bills/model/cls_order.h"
#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

namespace {

void show(const HeaderFields &fields, const QString &name, double value)
{
    if (fields.has(name))
        fields.show(name, vb::NumText(value));
}

} // namespace

void CalcOrderMtlPrice(const MtlLines &lines, const ShownSums &shown, clsOrder &order, const HeaderFields &fields)
{
    double total = 0, beforeDiscount = 0, points = 0;
    for (const auto &line : lines) {
        if (!line)
            continue;
        // Each amount is rounded before it is added, so the total matches the rounded line
        // amounts: at two decimals, three lines of 0.333 make 0.99, not 1.
        if (shown.SumP)
            total += vb::Round(line->SumP(), glngMoneyLen);
        if (shown.SumHK)
            beforeDiscount += line->SumHK();
        if (shown.SumJF)
            points += line->SumJF();
    }
    // This also covers a layout that leaves SumHK out, since the sum then stays 0.
    if (beforeDiscount == 0)
        beforeDiscount = total;
    order.TotalPrice = total;
    show(fields, QStringLiteral("TotalPrice"), total);
    order.TotalSumHK = beforeDiscount;
    show(fields, QStringLiteral("TotalSumHK"), beforeDiscount);
    if (fields.has(QStringLiteral("Amount"))) {
        const double amount = vb::Val(fields.text(QStringLiteral("Amount")));
        // A quantity of 0 shows the total itself, which avoids a division by zero. A total of 300
        // over 4 shows 75.
        show(fields, QStringLiteral("Price"), amount == 0 ? total : total / amount);
    }
    if (order.OrderType() == 47) {
        order.TotalJF = points;
        show(fields, QStringLiteral("TotalJF"), order.TotalJF);
    }
}

void CalcOrderFeePrice(const KeyedLines &lines, clsOrder &order, const QString &fieldName, const HeaderFields &fields)
{
    double sum = 0;
    for (const KeyedLine &line : lines)
        sum += vb::Val(line.Text(u"BCSFMoney"));
    order.TotalSumHK = sum;
    show(fields, QStringLiteral("TotalSumHK"), sum);
    const QString field = fieldName.toLower();
    if (field == QLatin1String("totalprice")) {
        // The typed total is stored before YHMoney() is read, so the field shows the value that
        // belongs to the new total.
        if (fields.has(QStringLiteral("TotalPrice")))
            order.TotalPrice = vb::Val(fields.text(QStringLiteral("TotalPrice")));
        show(fields, QStringLiteral("YHMoney"), order.YHMoney());
    } else if (field == QLatin1String("yhmoney")) {
        if (fields.has(QStringLiteral("YHMoney")))
            order.SetYHMoney(vb::Val(fields.text(QStringLiteral("YHMoney"))));
        show(fields, QStringLiteral("TotalPrice"), order.TotalPrice);
    } else if (field == QLatin1String("agio")) {
        // The rate applies to the fresh line sum: 0.9 on 200 gives 180.
        order.TotalPrice = order.Agio * order.TotalSumHK;
        show(fields, QStringLiteral("TotalSumHK"), order.TotalSumHK);
        show(fields, QStringLiteral("YHMoney"), order.YHMoney());
        show(fields, QStringLiteral("TotalPrice"), order.TotalPrice);
    } else {
        // A change of a line drops the earlier header adjustment: the total returns to the plain
        // sum.
        order.TotalPrice = sum;
        show(fields, QStringLiteral("TotalPrice"), order.TotalPrice);
        show(fields, QStringLiteral("TotalSumHK"), order.TotalSumHK);
        if (fields.has(QStringLiteral("YHMoney")))
            fields.show(QStringLiteral("YHMoney"), QStringLiteral("0"));
    }
    // Placed after the branches so that it picks up whichever TotalPrice they left.
    order.RealSFMoney = order.TotalPrice;
    if (order.Agio != 0)
        show(fields, QStringLiteral("RealSFMoney"), order.Agio * sum);
}

} // namespace mdlLineEdit
