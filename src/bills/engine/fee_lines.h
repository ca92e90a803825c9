#pragma once
// The lines of receipts, payments, fee bills and vouchers, stored from the bill window's line grid
// (one row per line below the fixed rows, each column keyed by the line-table column it shows):
// the bill's stored lines go and one row per grid row is appended. Each routine runs in one
// transaction that joins the caller's; on false the failure has been logged and the caller's
// transaction is doomed.

#include <QString>

class DbTool;
class FlexGridModel;
class clsFee;

namespace mdlJxc {

// Fee and settlement lines: every grid column whose key names a column of `table` is stored from
// its cell (numbers by their leading number, dates when the text is one and today otherwise,
// anything else as text), then FeeType, FeeName and RelOrderType from the row's clsFee (a row
// without one counts as an empty fee line), BillCode `code` and a new ID. A line that settles a
// bill (RelBillCode) brings that bill's received or paid money up to date. Blank rows without a
// fee line are not stored.
// Each routine works on `db`; the overloads without one on the open account set.
bool SaveFee(DbTool &db, const QString &code, FlexGridModel &grid, int type, const QString &table);
bool SaveFee(const QString &code, FlexGridModel &grid, int type, const QString &table);
// Voucher lines: the cells as SaveFee stores them, BillCode and a new ID; every row is stored.
bool SaveCWDetail(DbTool &db, const QString &code, FlexGridModel &grid, int type, const QString &table);
bool SaveCWDetail(const QString &code, FlexGridModel &grid, int type, const QString &table);
// The bill's lines become this one fee line (its BillCode and new ID are set). No settled bill is
// recounted.
bool AddFee(DbTool &db, const QString &code, clsFee &fee, int type, const QString &table);
bool AddFee(const QString &code, clsFee &fee, int type, const QString &table);

} // namespace mdlJxc
