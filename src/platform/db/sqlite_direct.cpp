#include "platform/db/sqlite_direct.h"

#include "platform/db/sql_types.h"

#include <sqlite3.h>

namespace SqliteDirect {

bool Bind(sqlite3_stmt *stmt, const QVariantList &params, std::vector<QByteArray> &texts, int *rc)
{
    *rc = SQLITE_OK;
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        return false;
    std::vector<QVariant> values;
    values.reserve(std::size_t(params.size()));
    for (const QVariant &p : params) {
        values.push_back(SqlTypes::BindValue(p));
        switch (values.back().typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::QString:
            break;
        default:
            if (!values.back().isNull())
                return false;
        }
    }
    sqlite3_reset(stmt);
    texts.assign(values.size(), QByteArray());
    for (std::size_t i = 0; i < values.size() && *rc == SQLITE_OK; ++i) {
        const QVariant &v = values[i];
        const int at = int(i) + 1;
        const bool isText = v.typeId() == QMetaType::QString;
        if (!v.isValid() || v.isNull() || (isText && static_cast<const QString *>(v.constData())->isNull())) {
            *rc = sqlite3_bind_null(stmt, at);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
            *rc = sqlite3_bind_int(stmt, at, v.toInt());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            *rc = sqlite3_bind_int64(stmt, at, v.toLongLong());
            break;
        case QMetaType::Double:
            *rc = sqlite3_bind_double(stmt, at, v.toDouble());
            break;
        default:
            texts[i] = static_cast<const QString *>(v.constData())->toUtf8();
            *rc = sqlite3_bind_text(stmt, at, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
            break;
        }
    }
    return true;
}

QVariant Value(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)));
    }
    }
}

QString ColumnName(sqlite3_stmt *stmt, int i)
{
    return QString::fromUtf8(sqlite3_column_name(stmt, i)).remove(QLatin1Char('"'));
}

void Release(sqlite3_stmt *stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

} // namespace SqliteDirect
