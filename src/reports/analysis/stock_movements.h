#pragma once
// The terms over the stock movements (v_cjkc) that the stock analyses share.
#include <QString>

namespace mdlRpt::stock {

// Rows of the period that count as inflow: into stock, except sales returns (42) and material
// returns (52), and every purchase return (33) with its negative quantity.
inline QString InflowTerm()
{
    return QStringLiteral("((IOType=1 AND OrderType<>42 AND OrderType<>52) OR OrderType=33)");
}

// Rows of the period that count as outflow: out of stock except purchase returns, and every
// sales return and material return, whose quantities into stock lower the outflow.
inline QString OutflowTerm()
{
    return QStringLiteral("((IOType=-1 AND OrderType<>33) OR OrderType=42 OR OrderType=52)");
}

// Leaves out the transfers between warehouses (bill type 57), which change no total stock.
inline QString NoTransferTerm()
{
    return QStringLiteral("OrderType<>57");
}

// The movements of the bills dated up to the end bound (one value), reached through the bills'
// dates first: without the term the engine reads every line of the set and looks up its bill.
// The movements' own date condition stays beside it, so the rows are the same.
inline QString BillsUpToTerm()
{
    return QStringLiteral("BillCode IN (SELECT Code FROM JXC_IOCK WHERE Code<>'' AND BillDate <= ?)");
}

// The same for the bills dated within the period (two values: start, end).
inline QString BillsWithinTerm()
{
    return QStringLiteral("BillCode IN (SELECT Code FROM JXC_IOCK WHERE Code<>'' AND BillDate >= ? AND BillDate <= ?)");
}

} // namespace mdlRpt::stock
