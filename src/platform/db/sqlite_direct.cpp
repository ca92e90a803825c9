#include "platform/db/sqlite_direct.h"

#include "platform/db/sql_types.h"

#include <QChar>
#include <QStringView>

#include <sqlite3.h>

namespace SqliteDirect {

namespace {

// Writes the UTF-8 bytes of `text` at `out` as QString::toUtf8 writes them (a surrogate without
// its other half as '?') and returns the end of them; at most three bytes per UTF-16 unit.
char *appendUtf8(char *out, QStringView text)
{
    const char16_t *s = text.utf16();
    const char16_t *const end = s + text.size();
    while (s < end) {
        const char16_t u = *s++;
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && s < end && QChar::isLowSurrogate(*s)) {
            const char32_t c = QChar::surrogateToUcs4(u, *s++);
            *out++ = char(0xf0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3f));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

} // namespace

bool Bind(sqlite3_stmt *stmt, const QVariantList &params, std::vector<QByteArray> &texts, int *rc)
{
    *rc = SQLITE_OK;
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        return false;
    // The values are checked and the room their texts take is counted in one pass, before the
    // statement is touched: the texts of a statement go into one buffer, made large enough for all
    // of them at once (it never moves once bound): a bill line binds a score of short texts, and a
    // buffer of its own for each was a good part of its binding.
    qsizetype room = 0;
    for (const QVariant &p : params) {
        const int type = p.typeId();
        switch (type) {
        case QMetaType::UnknownType:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Double:
            break;
        case QMetaType::QString:
            room += 3 * static_cast<const QString *>(p.constData())->size();
            break;
        default:
            if (SqlTypes::BindsInOtherForm(type))
                room += 64;
            else if (!p.isNull())
                return false;
        }
    }
    sqlite3_reset(stmt);
    texts.clear();
    texts.emplace_back(room, Qt::Uninitialized);
    char *next = texts.back().data();
    const char *const last = next + room;
    QVariant converted;
    for (qsizetype i = 0; i < params.size() && *rc == SQLITE_OK; ++i) {
        const QVariant *v = &params.at(i);
        // Each value's type is looked up once.
        int type = v->typeId();
        if (SqlTypes::BindsInOtherForm(type)) {
            converted = SqlTypes::BindValue(*v);
            v = &converted;
            type = v->typeId();
        }
        const int at = int(i) + 1;
        if (type == QMetaType::UnknownType || v->isNull()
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
            const QString &text = *static_cast<const QString *>(v->constData());
            char *const from = next;
            // A text made from a value bound as text (a moment, a flag) may outgrow its room.
            if (3 * text.size() > last - next) {
                texts.push_back(text.toUtf8());
                *rc = sqlite3_bind_text(stmt, at, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
                break;
            }
            next = appendUtf8(next, text);
            *rc = sqlite3_bind_text(stmt, at, from, int(next - from), SQLITE_STATIC);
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
