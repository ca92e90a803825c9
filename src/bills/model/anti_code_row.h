#pragma once
// One per-unit (anti-counterfeit or carton) code of a stock bill's goods, as the bill keeps it
// beside its lines and stores it in JXC_IOCKCJBAnti.

#include <QList>
#include <QString>

namespace mdlJxc {

struct AntiCodeRow
{
    QString CLCode;
    QString BarCode;
    QString AntiCode;
    double Amount = 0;
};
using AntiCodeRows = QList<AntiCodeRow>;

} // namespace mdlJxc
