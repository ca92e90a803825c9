#include "platform/db/sqlite_direct.h"

#include "platform/db/sql_types.h"

#include <sqlite3.h>

namespace SqliteDirect {

namespace {

// The kinds of values SqlTypes::BindValue writes as texts before they are bound.
bool boundAsText(int typeId)
{
    return typeId == QMetaType::QDateTime || typeId == QMetaType::QDate || typeId == QMetaType::Bool;
}

} // namespace

bool Bind(sqlite3_stmt *stmt, const QVariantList &params, std::vector<QByteArray> &texts, int *rc)
{
    *rc = SQLITE_OK;
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        return false;
    for (const QVariant &p : params) {
        switch (p.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::QString:
            break;
        default:
            if (!boundAsText(p.typeId()) && !p.isNull())
                return false;
        }
    }
    sqlite3_reset(stmt);
    texts.clear();
    texts.reserve(std::size_t(params.size()));
    QVariant converted;
    for (qsizetype i = 0; i < params.size() && *rc == SQLITE_OK; ++i) {
        const QVariant *v = &params.at(i);
        if (boundAsText(v->typeId())) {
            converted = SqlTypes::BindValue(*v);
            v = &converted;
        }
        const int at = int(i) + 1;
        const int type = v->typeId();
        if (!v->isValid() || v->isNull()
            || (type == QMetaType::QString && static_cast<const QString *>(v->constData())->isNull())) {
            *rc = sqlite3_bind_null(stmt, at);
            continue;
        }
        switch (type) {
        case QMetaType::Int:
            *rc = sqlite3_bind_int(stmt, at, *static_cast<const int *>(v->constData()));
            break;
        case QMetaType::UInt:
            *rc = sqlite3_bind_int64(stmt, at, *static_cast<const uint *>(v->constData()));
            break;
        case QMetaType::LongLong:
            *rc = sqlite3_bind_int64(stmt, at, *static_cast<const qlonglong *>(v->constData()));
            break;
        case QMetaType::Double:
            *rc = sqlite3_bind_double(stmt, at, *static_cast<const double *>(v->constData()));
            break;
        case QMetaType::QString: {
            // Moved into the vector, a text keeps its bytes where SQLite was told they are.
            texts.push_back(static_cast<const QString *>(v->constData())->toUtf8());
            const QByteArray &text = texts.back();
            *rc = sqlite3_bind_text(stmt, at, text.constData(), int(text.size()), SQLITE_STATIC);
            break;
        }
        default:
            *rc = sqlite3_bind_null(stmt, at); // a null value of another kind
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
