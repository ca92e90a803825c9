#pragma once
// One cell of a report sheet: its text (a formula when it starts with "="), the user number and
// user text that steer filling (data-source code, master-detail flag, parameter keys), its style.

#include "platform/report/rpt_style.h"

#include <QString>

namespace rpt {

struct RptCell
{
    QString text;
    QString userText;
    double userNumber = 0;
    RptStyle style;

    bool isFormula() const { return text.startsWith(QLatin1Char('=')); }
};

} // namespace rpt
