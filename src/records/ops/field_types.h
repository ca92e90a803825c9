#pragma once
// How a column is classed before a text is written into it: numeric, date and time, boolean or
// other, by the ADO type number the data layer reports for it (DbTool::ColumnType).

#include <QString>

namespace mdlDoc {

bool IsOrderKind1(int lType); // numeric
bool IsOrderKind2(int lType); // date and time
// 1 numeric, 2 date and time, 3 boolean, 0 other.
int GetOrderKind(int lType);
// "" false; a number: false for 0, true otherwise; "True"/"False" in any case; anything else false.
bool StrToBool(const QString &strValue);

} // namespace mdlDoc
