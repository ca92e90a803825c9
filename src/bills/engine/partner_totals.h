#pragma once
// Running totals of suppliers, customers and member cards, which lists and reports show without
// summing bills. Each routine recounts them from the bills stored at that moment and writes them
// over the old values, so running it again gives the same figures. Each runs in a Transaction on
// the connection it is given (without one, gDbData) that joins the caller's and answers true when done; on false the failure is logged and
// the caller's transaction is doomed.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/unprepared.h"

class DbTool;
class clsOrder;

namespace mdlJxc {

// After a purchase or sales bill (31, 33, 41, 42, 48) or a payment or receipt bill (71, 81) was
// saved, deleted or voided: TotalJE, TotalYSFMoney and TotalWSFMoney of the bill's partner, the
// Pub_Vender or Pub_Customer row with the bill's CustomerCode and partner name. Voided bills
// count only up to database version 10. Other bill types change nothing.
bool UpdateCrmInfoByOrder(DbTool &db, const clsOrder &order);
bool UpdateCrmInfoByOrder(const clsOrder &order);

// The same figures, moved by one bill instead of recounted, after a bill was saved (`before` the
// stored bill as it was, null for a new one; `after` as stored now), deleted (`after` null) or
// voided (`after` with FlagE -1): each partner's TotalJE changes by what the bill counts for it
// now less what it counted before, so the cost stays bounded by the bill however many goods bills
// the partner has; the money paid is summed over its payments as above and TotalWSFMoney follows.
// Payment and receipt bills (71, 81) are recounted as above. `first` runs before anything else,
// on a server in the same round trip as the totals' writes (the partners' locks, taken as late as
// that).
bool MoveCrmInfoByOrder(DbTool &db, const clsOrder *before, const clsOrder *after,
                        const QList<DbUnprepared::Statement> &first = {});
bool MoveCrmInfoByOrder(const clsOrder *before, const clsOrder *after);
// The writes MoveCrmInfoByOrder sends for goods bills, appended to `writes`, for a caller that
// sends them itself after the partners' locks; false (nothing appended) when either bill is no
// goods bill, whose partner is counted in full.
bool CrmMoveStatements(const clsOrder *before, const clsOrder *after, QList<DbUnprepared::Statement> &writes);

// After a member's payments were imported: the card's balance, points, consumption and card-paid
// consumption in Member, then its grade. `table` must be "Mem_Pay", "JXC_IOCK" or "Hotel_SFB"
// (any letter case), otherwise nothing is recounted; `code` is the member's card number. Payment
// and hospitality tables an account set does not have count as empty.
bool UpdateMemberTotals(DbTool &db, const QString &table, int memberID, const QString &code);
bool UpdateMemberTotals(const QString &table, int memberID, const QString &code);
// The same for the member with card number `code` (nothing when no member has it), as the front
// desk's checkout calls it. Both recount by one rule: paid in = the card's Mem_Pay.JFValue;
// consumption = its stock bills' outbound TotalPrice plus its Hotel_SFB settlements' TotalPrice;
// card spending = the same two sums paid "储值卡扣除"; balance = paid in less card spending.
bool UpdateMemberTotal(DbTool &db, const QString &table, const QString &code);

// The columns of `table` (Pub_Customer, Pub_Vender, Member, any letter case) that the routines
// above keep; empty for any other table. A form that shows them must not write them back: its
// figures may be older than the last posting.
QStringList PostedColumns(const QString &table);

} // namespace mdlJxc
