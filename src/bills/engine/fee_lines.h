#pragma once
// The lines of receipts, payments, fee bills and vouchers, stored from their keyed lines (each
// value keyed by the line-table column it goes to): the bill's stored lines go and one row per
// line is appended. Each routine runs in one
// transaction that joins the caller's; on false the failure has been logged and the caller's
// transaction is doomed.

#include "bills/model/keyed_line.h"

#include <QString>

#include <span>

class DbTool;
class clsFee;

namespace mdlJxc {

// Fee and settlement lines: every value whose key names a column of `table` is stored from its
// text (numbers by their leading number, dates when the text is one and today otherwise,
// anything else as text), then FeeType, FeeName and RelOrderType from the line's clsFee (a line
// without one counts as an empty fee line), BillCode `code` and a new ID; each clsFee takes the
// BillCode. A line that settles a bill (RelBillCode) brings that bill's received or paid money up
// to date. Blank lines without a fee line are not stored.
// Each routine works on `db`; the overloads without one on the open account set.
bool SaveFee(DbTool &db, const QString &code, std::span<const KeyedLine> lines, int type, const QString &table);
bool SaveFee(const QString &code, std::span<const KeyedLine> lines, int type, const QString &table);
// Voucher lines: the values as SaveFee stores them, BillCode and a new ID; every line is stored.
bool SaveCWDetail(DbTool &db, const QString &code, std::span<const KeyedLine> lines, int type, const QString &table);
bool SaveCWDetail(const QString &code, std::span<const KeyedLine> lines, int type, const QString &table);
// The bill's lines become this one fee line (its BillCode and new ID are set). No settled bill is
// recounted.
bool AddFee(DbTool &db, const QString &code, clsFee &fee, int type, const QString &table);
bool AddFee(const QString &code, clsFee &fee, int type, const QString &table);

} // namespace mdlJxc
