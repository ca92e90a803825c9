#pragma once
// Reading the rows of a kept PostgreSQL statement run through libpq's protocol for prepared
// statements (its values go as DbUnprepared::PgValues): the rows read into the QVariant types the
// driver gives, so that callers see the same values whichever way a statement ran.

#include <QByteArray>
#include <QVariant>
#include <QVector>

#include "platform/db/recordset.h"


struct pg_result;

namespace PgDirect {

// The value of a column of a row as the driver reads it: by the column's type a bool, int,
// qlonglong (qulonglong when not negative, as the driver does), double, QDate, QTime, QDateTime,
// QByteArray or QString; null as a null value of that type.
QVariant Value(const pg_result *result, int row, int column);

// The columns of a result as a row set describes them: named and typed as the server gives them,
// none tied to a table yet.
QVector<Recordset::FieldInfo> Fields(const pg_result *result);

} // namespace PgDirect
