/*
 * Turns the text cells of a libpq result into QVariants, choosing the type by the column's type
 * number, and describes the result's columns for a Recordset. Value first maps the number to a Qt
 * type through driverType and then parses the text by that type; Fields takes its types from
 * SqlTypes instead. Both only read the result, which stays the caller's to clear.
 */
#include "platform/db/pg_direct.h"

#include "platform/db/sql_types.h"


#include <QDateTime>
#include <QString>
#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>

namespace PgDirect {

namespace {

// PostgreSQL's type numbers, as the driver sorts them.
enum : unsigned {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kRegProc = 24, kInt4 = 23, kOid = 26, kXid = 28, kCid = 29,
    kFloat4 = 700, kFloat8 = 701, kAbsTime = 702, kRelTime = 703, kDate = 1082, kTime = 1083, kTimestamp = 1114,
    kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700
};

// Type numbers not listed become QString, so text, varchar and the server's other types arrive as
// the text it sent.
QMetaType driverType(unsigned oid)
{
    switch (oid) {
    case kBool: return QMetaType::fromType<bool>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2: case kInt4: case kOid: case kRegProc: case kXid: case kCid: return QMetaType::fromType<int>();
    case kNumeric: case kFloat4: case kFloat8: return QMetaType::fromType<double>();
    case kAbsTime: case kRelTime: case kDate: return QMetaType::fromType<QDate>();
    case kTime: case kTimeTz: return QMetaType::fromType<QTime>();
    case kTimestamp: case kTimestampTz: return QMetaType::fromType<QDateTime>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}

} // namespace

QVariant Value(const pg_result *result, int row, int column)
{
    const unsigned oid = PQftype(result, column);
    const QMetaType type = driverType(oid);
    // The null still carries the column's type, so a caller can tell a null date from a null
    // number.
    if (PQgetisnull(result, row, column))
        return QVariant(type, nullptr);
    const char *val = PQgetvalue(result, row, column);
    switch (type.id()) {
    case QMetaType::Bool:
        return QVariant(bool(val[0] == 't'));
    case QMetaType::QString:
        return QVariant(QString::fromUtf8(val, PQgetlength(result, row, column)));
    case QMetaType::LongLong: {
        // fromRawData copies nothing; the bytes belong to the result, and the view is used up
        // before this case returns. The sign picks the type: "-5" becomes a qlonglong, "5" a
        // qulonglong.
        const QByteArray text = QByteArray::fromRawData(val, PQgetlength(result, row, column));
        return val[0] == '-' ? QVariant(text.toLongLong()) : QVariant(text.toULongLong());
    }
    case QMetaType::Int:
        return QVariant(std::atoi(val));
    case QMetaType::Double: {
        bool ok = false;
        double d = QByteArray::fromRawData(val, PQgetlength(result, row, column)).toDouble(&ok);
        if (!ok) {
            if (qstricmp(val, "NaN") == 0)
                d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0)
                d = qInf();
            else if (qstricmp(val, "-Infinity") == 0)
                d = -qInf();
            else
                return QVariant();
        }
        return QVariant(d);
    }
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QDateTime:
        return QVariant(QDateTime::fromString(QString::fromLatin1(val), Qt::ISODate));
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char *data = PQunescapeBytea(reinterpret_cast<const unsigned char *>(val), &length);
        // This constructor copies the bytes, so the buffer libpq allocated can be freed before
        // returning.
        const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(length));
        PQfreemem(data);
        return QVariant(bytes);
    }
    default:
        return QVariant();
    }
}

QVector<Recordset::FieldInfo> Fields(const pg_result *result)
{
    const int n = PQnfields(result);
    QVector<Recordset::FieldInfo> fields(n);
    for (int i = 0; i < n; ++i) {
        fields[i].Name = QString::fromUtf8(PQfname(result, i));
        // The ADO type comes from the same type number Value sorts by, but through a separate
        // table: a type added to one has to be considered in the other.
        fields[i].Type = SqlTypes::AdoTypeFromPgOid(int(PQftype(result, i)));
        fields[i].InBaseTable = false;
    }
    return fields;
}

} // namespace PgDirect
