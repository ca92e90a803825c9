#pragma once
// The operation-log row of a bill: its number, its kind's caption and what was done to it.

#include <QList>
#include <QString>

#include "users/login_records.h"

class clsOrder;

namespace mdlJxc {

// One Sys_Log row with bill code = order.Code, operation = order.OrderCaption and `action`,
// written only while "AutoLog" is on. True when a row was written; a failed write is in the
// error log.
bool AddLogInfo(const clsOrder &order, const QString &action);
// The same on `db` instead of the open account set.
bool AddLogInfo(DbTool &db, const clsOrder &order, const QString &action);
// The same row appended to `later` instead, for a caller that sends it with the rest of its save
// in one transaction; false, with nothing appended, when AddLogInfo would write no row.
bool AddLogInfo(DbTool &db, const clsOrder &order, const QString &action, QList<DbUnprepared::Statement> &later);

// The same for any other record that carries a number `Code` and a caption `OrderCaption`.
template<class Record>
bool AddLogInfo(const Record &record, const QString &action)
{
    return AddLogInfoEx(record.Code, record.OrderCaption, action, 0);
}

} // namespace mdlJxc
