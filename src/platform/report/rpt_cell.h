#pragma once
// One cell of a report sheet: its text (a formula when it starts with "="), the user number and
// user text that steer filling (data-source code, master-detail flag, parameter keys), its style
// and an optional picture.

#include "platform/report/rpt_style.h"

#include <QImage>
#include <QString>

namespace rpt {

struct RptCell
{
    QString text;
    QString userText;
    double userNumber = 0;
    RptStyle style;
    QImage picture; // drawn inside the cell (merged block), keeping its proportions

    bool isFormula() const { return text.startsWith(QLatin1Char('=')); }
};

} // namespace rpt
