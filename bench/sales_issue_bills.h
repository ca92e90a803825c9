#pragma once
// The 10-line sales issues the posting benchmarks save: goods codes, names and prices, the line
// grid the bill window hands over and the bill header.

#include "bills/engine/cls_mtl.h"
#include "bills/engine/cls_order.h"
#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QString>

#include <functional>
#include <memory>

namespace benchbills {

constexpr int kLinesPerBill = 10;

inline QString GoodsCode(int i) { return QStringLiteral("SP%1").arg(i + 1, 6, 10, QLatin1Char('0')); }
inline QString GoodsName(int i) { return QStringLiteral("商品%1").arg(i + 1); }
inline double GoodsPrice(int i) { return 5 + (i % 97) * 0.5; }

// A grid with key columns "Code" and "Amount", as the bill window's goods grid has them.
inline void SetUpGrid(FlexGrid &grid)
{
    grid.SetCols(3);
    grid.SetFixedCols(1);
    grid.SetRows(1);
    grid.SetFixedRows(1);
    grid.SetColKey(1, QStringLiteral("Code"));
    grid.SetColKey(2, QStringLiteral("Amount"));
}

// One new goods line per row: line i on goods goodsOf(i), quantity 1 + i % 3, sold at 1.3 times
// the goods price.
inline void FillGrid(FlexGrid &grid, const std::function<int(int)> &goodsOf)
{
    grid.SetRows(grid.FixedRows());
    grid.SetRows(grid.FixedRows() + kLinesPerBill);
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
        const int row = grid.FixedRows() + i;
        grid.SetTextMatrix(row, 1, m->Code);
        grid.SetTextMatrix(row, 2, vb::NumText(m->Amount()));
        grid.SetRowObject(row, m);
    }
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

} // namespace benchbills
