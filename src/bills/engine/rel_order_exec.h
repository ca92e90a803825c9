#pragma once
// Bringing source bills up to date after a bill made from them was saved or deleted: how much of
// each source line has been carried out (AmountExec), the latest receipt date on purchase-order
// lines, the money returned against and received or paid for a stock bill, whether a source bill
// still has an open line (FlagF), and the production figures of plans, processing orders and
// their material lines.
//
// Every figure is recounted from the rows stored at that moment and written over the old value,
// so running an update again changes nothing. Each routine runs in a Transaction on the connection it is given (the overloads without one:
// gDbData) that
// joins the caller's (the bill save is one transaction) and answers true when done; on false the
// failure has been logged and the caller's transaction is doomed.

#include <QString>

#include "bills/model/bill_lines.h"

class DbTool;
class clsMtl;
class clsOrder;

namespace mdlJxc {

// Source bill `code` of type `relType`, referenced by bills of `type`. `bill` is the referencing
// bill; the processing order (4702) and the production acceptance (4704) need it, the other types
// may pass nullptr. A return (33, 42) also recomputes the orders behind the returned bill when the
// account set asks for it ("THAutoCalcDD").
bool UpdateRelOrderExec(DbTool &db, const QString &code, int type, int relType, const clsOrder *bill);
bool UpdateRelOrderExec(const QString &code, int type, int relType, const clsOrder *bill);

// FlagF of an order or stock bill: 1 when none of its lines is open any more, 0 otherwise.
// Other bill families, types 4 and 7 and an empty code are left alone.
bool UpdateRelOrderFlag(DbTool &db, const QString &code, int relType);
bool UpdateRelOrderFlag(const QString &code, int relType);

// The executed quantity of the source line that `line` names, from every stock line of the bill's
// line table that names the same source and goods (voided lines left out above database version 10).
bool UpdateRelOrderByMtl(DbTool &db, const clsOrder &bill, const clsMtl &line);
bool UpdateRelOrderByMtl(const clsOrder &bill, const clsMtl &line);

// The money settled against stock bill `code` by every receipt, payment and fee line; a sales
// receipt (81) also copies `remark` onto the settled bill's lines when "AutoCalcCMtlAmount" is on.
// A database whose JXC_IOCK lacks YSFMoney shows the upgrade message and ends the program
// (ProgramEnd is thrown).
bool UpdateRelOrderByFee(DbTool &db, const QString &code, int type, int relType, const QString &remark);
bool UpdateRelOrderByFee(const QString &code, int type, int relType, const QString &remark);

// After `bill` was deleted or voided: every source named by its stored lines (goods lines for 31,
// 33, 41, 42 and 51, fee lines for 71 and 81) is recounted without it.
bool UpdateRelOrderInfo(DbTool &db, const clsOrder &bill, const MtlLines &lines, const FeeLines &fees);
bool UpdateRelOrderInfo(const clsOrder &bill, const MtlLines &lines, const FeeLines &fees);

} // namespace mdlJxc
