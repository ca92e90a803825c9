#pragma once
// The 10-line sales issues the posting benchmarks save: goods codes, names and prices, the lines
// the bill window hands over and the bill header.

#include "bills/model/bill_lines.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "core/globals.h"

#include <QString>

#include <functional>
#include <memory>

namespace benchbills {

constexpr int kLinesPerBill = 10;

inline QString GoodsCode(int i) { return QStringLiteral("SP%1").arg(i + 1, 6, 10, QLatin1Char('0')); }
inline QString GoodsName(int i) { return QStringLiteral("商品%1").arg(i + 1); }
inline double GoodsPrice(int i) { return 5 + (i % 97) * 0.5; }

// One new goods line each: line i on goods goodsOf(i), quantity 1 + i % 3, sold at 1.3 times the
// goods price.
inline MtlLines Lines(const std::function<int(int)> &goodsOf)
{
    MtlLines lines;
    for (int i = 0; i < kLinesPerBill; ++i) {
        const int g = goodsOf(i);
        auto m = std::make_shared<clsMtl>();
        m->ID = -(i + 1);
        m->Code = GoodsCode(g);
        m->name = GoodsName(g);
        m->Unit = QStringLiteral("个");
        m->CostPrice = GoodsPrice(g);
        m->SetCJPrice(GoodsPrice(g) * 1.3);
        m->SetAmount(1 + i % 3);
        lines.push_back(std::move(m));
    }
    return lines;
}

// The header of sales issue number n + 1.
inline clsOrder SalesIssue(int n, const QString &warehouse, const QString &customerCode, const QString &customer,
                           const QString &billDate)
{
    clsOrder o;
    o.SetOrderType(41);
    o.ObjID = 41;
    o.Code = QStringLiteral("XSCK%1").arg(n + 1, 6, 10, QLatin1Char('0'));
    o.OperType = 2;
    o.InOutType = -1;
    o.OutCK = warehouse;
    o.CustomerCode = customerCode;
    o.Customer = customer;
    o.BillDate = billDate;
    o.BillMan = gstrUserName;
    o.OrderCaption = QStringLiteral("销售出库单");
    o.Agio = 1;
    return o;
}

// The header's total as the bill window gives it before the save: the sum of its lines' money.
// The bound stores the same total; the partner's totals then move by it, so the save writes the
// customer's row as a real bill does (a total of 0 leaves the row as it was, and unwritten).
inline void GiveTotal(clsOrder &o, const MtlLines &lines)
{
    double total = 0;
    for (const auto &line : lines)
        total += line->SumP();
    o.TotalPrice = total;
}

} // namespace benchbills
