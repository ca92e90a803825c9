#pragma once
// Columns of two lists that depend on today's date, recomputed at most once a day per account set
// when such a list loads, and at any time on the list's "自动计算" command: the age and years of
// service of employees (RS_Employee) and the lease state of lease positions (HT_ZWB). The day of
// the last run is the account-set parameter "RSAutoCalcAge" or "HT_ZWBCalc"; it is stored in the
// run's own transaction, so a run that failed leaves the day as it was and the next load tries
// again. Today is the program's clock.

#include <QString>

class DbTool;

namespace mdlSystem {

struct AutoCalcOutcome
{
    // The recomputation ran and committed.
    bool Ran = false;
    // It ran and was refused; nothing of it is stored. Error says why (it is logged as well).
    bool Failed = false;
    QString Error;
};

// For the list of `table` (compared without case; other tables have nothing to recompute): runs
// the recomputation when `force` is set or the parameter holds no date of today.
AutoCalcOutcome AutoCalcAll(DbTool &db, const QString &table, bool force);

// Years of service of employed staff ("在职") and age of every employee: this year's number minus
// the year of joining or of birth (calendar years, not completed ones). Joins the caller's
// transaction; throws a VbError when a statement is refused.
void RSAutoCalcAge(DbTool &db);

// Positions marked "出租" or "承租" become "未租"; then each position under a lease line in force
// now (strictly after its begin and before its end) becomes "承租" under a payment contract and
// "出租" under a receipt contract, a receipt winning over a payment. Other states ("" among them)
// are set only by a line in force. Joins the caller's transaction; throws a VbError when a
// statement is refused.
void HTZWAutoCalc(DbTool &db);

// The text shown after the command has run.
QString AutoCalcDoneText();

} // namespace mdlSystem
