#pragma once
// Reading source bills for the bill they are taken into: the lines of a source bill that are not
// yet carried out, a source bill's header with its open amount, the payment-requisition lines,
// and the temporary IDs of lines not yet stored. All on gDbData, values bound.

#include <QString>

#include <memory>

class Recordset;

namespace BillSources {

// The lines of source bill `code` (bill type `type`) with an unexecuted quantity above 0, as
// UnAmountExec, in ID order; only line `lineID` when it is not 0. Null when the type has no
// line table or the query fails (logged).
std::unique_ptr<Recordset> OpenUnexecutedLines(const QString &code, int type, qint64 lineID);

// The header of source bill `code` of type `type`; null when the type has no header table.
std::unique_ptr<Recordset> OpenSourceHeader(const QString &code, int type);

// The lines of payment requisition `code` (each names a bill to pay in RelBillCode, RelOrderType).
std::unique_ptr<Recordset> OpenRequisitionLines(const QString &code);
// Every payment-requisition line that names bill `relBillCode`.
std::unique_ptr<Recordset> OpenRequisitionLinesNaming(const QString &relBillCode);

// What a fee line taken from a source header shows.
struct OpenAmounts
{
    double settled = 0;  // received or paid so far, the advance included (YUSFK + YSFMoney)
    double returned = 0; // YTMoney
    double open = 0;     // TotalPrice − YUSFK − YSFMoney − YTMoney
};
OpenAmounts OpenAmountsOf(const Recordset &header);

// The first temporary ID for new lines: one below the smallest of `gridMin` (the smallest ID on
// the bill being entered) and every ID of `lineTable`, a positive smallest counting as 0.
int FirstTempId(const QString &lineTable, int gridMin);

} // namespace BillSources
