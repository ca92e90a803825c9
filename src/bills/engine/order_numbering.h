#pragma once
// Bill and record numbers: prefix + date part + counter. A number is not reserved; it is taken
// when the bill or record is saved.

#include <QString>

#include <functional>

class DbTool;

namespace mdlSystem {

// Empty billDate means today; an empty result means the number could not be computed.
QString GetOrderCode(int orderType, const QString &prefix, const QString &format, const QString &billDate);
// The same, with `taken` telling which numbers cannot be had (instead of their being stored).
QString GetOrderCode(int orderType, const QString &prefix, const QString &format, const QString &billDate,
                     const std::function<bool(const QString &)> &taken);
// The same on `db` instead of the open account set.
QString GetOrderCode(DbTool &db, int orderType, const QString &prefix, const QString &format,
                     const QString &billDate, const std::function<bool(const QString &)> &taken = {});
QString GetOrderCodeEx(const QString &table, const QString &numberField, const QString &prefix,
                       const QString &format, const QString &date, const QString &dateField);
// The same on `db` (inside the caller's transaction the rows it has added count); "" when the
// count cannot be read. With `taken`, the numbers it says cannot be had are passed over instead of
// the numbers stored.
QString GetOrderCodeEx(DbTool &db, const QString &table, const QString &numberField, const QString &prefix,
                       const QString &format, const QString &date, const QString &dateField,
                       const std::function<bool(const QString &)> &taken = {});
void UpdateOrderCodeNumber(int orderType, int direction);

} // namespace mdlSystem
