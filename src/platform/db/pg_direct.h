#pragma once
// Running a kept PostgreSQL statement through libpq's protocol for prepared statements instead of
// the driver's "EXECUTE name (literals)": the values sent beside the statement's name as the
// driver's literals of them would reach its parameters, the rows read into the QVariant types the
// driver gives, so that callers see the same values whichever way a statement ran.

#include <QByteArray>
#include <QVariant>

#include <vector>

struct pg_result;

namespace PgDirect {

// The values of one run of a statement whose parameters the server typed as `types` (from the
// statement's text, as it types a statement the driver prepares). The driver writes a number as a
// literal that the server converts to the parameter's type as it assigns it, so a number meant for
// a whole-number parameter is rounded here as that conversion rounds it; every other value goes as
// text for the server to read as a quoted literal, bytes as bytes, null as null.
struct Values
{
    Values(const QVariantList &params, const std::vector<unsigned> &types);
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
};

// The value of a column of a row as the driver reads it: by the column's type a bool, int,
// qlonglong (qulonglong when not negative, as the driver does), double, QDate, QTime, QDateTime,
// QByteArray or QString; null as a null value of that type.
QVariant Value(const pg_result *result, int row, int column);

} // namespace PgDirect
