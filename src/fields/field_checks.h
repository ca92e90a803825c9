#pragma once
// Checks and small routines on the entry fields of a record or bill form.

#include <QString>

class ControlItems;

namespace mdlControl {

// True when every enabled required text box and combo box is filled. At the first empty one the
// user is told "<its label caption>不能为空", the focus moves to it and the result is false.
bool IsValidData(ControlItems &items);

// Fills "EmpMan" and "DepartMent" (when the form has them) from the employee with `code`; false
// when there is none. The code is a bound value.
bool SetEmpByCode(ControlItems &items, const QString &code);

// Writes into "DateN" the date "Period" units of "PeriodUnit" (年, 月, 日, 小时) after "DateL";
// nothing when a part is missing, the period is not above 0 or "DateL" is no date.
void CalcNextDate(ControlItems &items);

} // namespace mdlControl
