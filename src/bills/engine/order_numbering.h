#pragma once
// Bill and record numbers: prefix + date part + counter. A number is not reserved; it is taken
// when the bill or record is saved.

#include <QString>

namespace mdlSystem {

// Empty billDate means today; an empty result means the number could not be computed.
QString GetOrderCode(int orderType, const QString &prefix, const QString &format, const QString &billDate);
QString GetOrderCodeEx(const QString &table, const QString &numberField, const QString &prefix,
                       const QString &format, const QString &date, const QString &dateField);
void UpdateOrderCodeNumber(int orderType, int direction);

} // namespace mdlSystem
