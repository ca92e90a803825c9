#pragma once
// The payroll months of a payroll account set (GZ_ZTB): adding a month with one line per employee
// of the set (GZ_ZTRYB) and the items of the set's default month, adding the lines a month lacks,
// its working days, and the totals of its items. Each write is one transaction: a failure stores
// nothing of it and is answered as text for the window to show.

#include <QMap>
#include <QString>

class DbTool;

namespace mdlPayroll {

// "" for a year and month a month can be added for; otherwise why not, for the user.
QString CheckYearMonth(int year, int month);
// The name of a month: "2024年2月".
QString MonthName(int year, int month);

struct AddedMonth
{
    qint64 ID = 0;       // the new GZ_GZZT row; 0 when none was added
    QString Refusal;     // why none was added: a refused month, or the reason a write failed
    bool Failed = false; // a write failed (and nothing of it was stored)
};
// Adds month `month` of `year` to set `setID`, named by MonthName, dated today, with its days,
// and its lines (InitMonthLines), in one transaction. A set holds one month per year and month.
AddedMonth AddMonth(DbTool &db, qint64 setID, int year, int month);

// Gives month `monthID` one line per employee of set `setID` (ID, ObjID and EmpID), replacing the
// lines it had; then each line takes, from the line of the same employee in the set's default
// month (IsDft 1), the value of every numeric column that is not a system column of the sheet
// (names compared without case): whole numbers as they are, other numbers as fen, an empty value
// as 0. Joins the caller's transaction; throws a VbError when a statement is refused.
void InitMonthLines(DbTool &db, qint64 monthID, qint64 setID);

struct MonthStaff
{
    int Members = 0; // employees of the set that exist in RS_Employee
    int Lines = 0;   // lines of the month whose employee exists
    QString Error;   // why they could not be counted
};
// Before a month is opened: deletes its invalid lines (ID 0) and counts its staff.
MonthStaff PrepareOpen(DbTool &db, qint64 setID, qint64 monthID);
// Adds a line (ID, ObjID, EmpID) for every employee of the set without one in the month, in one
// transaction; the number added, or -1 with `error` set.
int AddMissingLines(DbTool &db, qint64 setID, qint64 monthID, QString *error);

// Stores the typed working days of a month (QQDays), a number with at most two decimals, or
// nothing for an empty text. "" when stored; otherwise why not.
QString SetWorkDays(DbTool &db, qint64 monthID, const QString &typed);

// The totals of a month's amount columns (the numeric columns of GZ_GZDetail that hold decimals),
// in fen, keyed by the lower-case column name. Failures give an empty map with `error` set.
QMap<QString, qint64> MonthItemTotals(DbTool &db, qint64 monthID, QString *error = nullptr);

} // namespace mdlPayroll
