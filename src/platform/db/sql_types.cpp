#include "platform/db/sql_types.h"

#include "platform/db/recordset.h"

#include <QDateTime>

namespace SqlTypes {

int AdoTypeFromName(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.isEmpty())
        return 0;
    if (t.startsWith(QLatin1String("BOOL")))
        return AdoType::Boolean;
    if (t.contains(QLatin1String("BIGINT")) || t == QLatin1String("INT8"))
        return AdoType::BigInt;
    if (t.contains(QLatin1String("SMALLINT")) || t == QLatin1String("INT2"))
        return AdoType::SmallInt;
    if (t.contains(QLatin1String("INT")))
        return AdoType::Integer;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")))
        return AdoType::LongVarBinary;
    if (t.contains(QLatin1String("TIMESTAMP")) || t.contains(QLatin1String("DATETIME")))
        return AdoType::DateTime;
    if (t == QLatin1String("DATE"))
        return AdoType::Date;
    if (t.startsWith(QLatin1String("TIME")))
        return AdoType::Time;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CITEXT")))
        return AdoType::VarWChar;
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return AdoType::LongVarWChar;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("FLOA")))
        return AdoType::Double;
    if (t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("MONEY")))
        return AdoType::Numeric;
    return AdoType::VarWChar;
}

int AdoTypeFromPgOid(int oid)
{
    switch (oid) {
    case 16: return AdoType::Boolean;
    case 20: return AdoType::BigInt;
    case 21: return AdoType::SmallInt;
    case 23: case 26: return AdoType::Integer;
    case 700: return AdoType::Single;
    case 701: return AdoType::Double;
    case 790: case 1700: return AdoType::Numeric;
    case 1082: return AdoType::Date;
    case 1083: case 1266: return AdoType::Time;
    case 1114: case 1184: return AdoType::DateTime;
    case 17: return AdoType::LongVarBinary;
    case 25: return AdoType::LongVarWChar;
    default: return AdoType::VarWChar; // varchar, char, citext and other text-like types
    }
}

int AdoTypeFromValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: return AdoType::Integer;
    case QMetaType::LongLong: case QMetaType::ULongLong: return AdoType::BigInt;
    case QMetaType::Double: case QMetaType::Float: return AdoType::Double;
    case QMetaType::Bool: return AdoType::Boolean;
    case QMetaType::QByteArray: return AdoType::LongVarBinary;
    case QMetaType::QDateTime: case QMetaType::QDate: return AdoType::DateTime;
    default: return AdoType::VarWChar;
    }
}

static QDateTime parseIso(const QString &s)
{
    const QString t = s.trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!d.isValid()) {
        const QDate dd = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (!dd.isValid())
            return {};
        d = QDateTime(dd, QTime(0, 0));
    }
    return d;
}

QVariant FromStorage(int adoType, const QVariant &stored)
{
    if (stored.isNull())
        return stored;
    if (AdoType::IsDate(adoType) && stored.typeId() == QMetaType::QString) {
        const QDateTime d = parseIso(stored.toString());
        return d.isValid() ? QVariant(d) : stored;
    }
    if (adoType == AdoType::Boolean && stored.typeId() != QMetaType::Bool)
        return QVariant(stored.toLongLong() != 0);
    return stored;
}

QVariant BindValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        // An untyped '1'/'0' fits both a Boolean and a whole-number column on either engine.
        return QVariant(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    default:
        return v;
    }
}

QVariant ForColumn(int adoType, const QVariant &v, bool *ok)
{
    *ok = true;
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (AdoType::IsNumeric(adoType)) {
        if (v.typeId() == QMetaType::Bool)
            return QVariant(v.toBool() ? 1 : 0);
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            bool good = false;
            const double d = t.toDouble(&good);
            if (!good) {
                *ok = false;
                return {};
            }
            return adoType == AdoType::Double || adoType == AdoType::Single || adoType == AdoType::Numeric
                       ? QVariant(d) : QVariant(qint64(d));
        }
        return v;
    }
    if (AdoType::IsDate(adoType)) {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return QVariant();
        const QDateTime d = parseIso(t);
        if (!d.isValid()) {
            *ok = false;
            return {};
        }
        return d;
    }
    if (adoType == AdoType::Boolean) {
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty())
                return false;
            bool good = false;
            const double d = t.toDouble(&good);
            if (!good) {
                *ok = false;
                return {};
            }
            return d != 0;
        }
        return v.toBool();
    }
    if (adoType == AdoType::LongVarBinary)
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

bool IsIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 128 || name.at(0).isDigit())
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'))
            return false;
    }
    return true;
}

QString BaseTableOf(const QString &sql)
{
    // Walk the text at parenthesis depth 0, outside quotes, to the first FROM.
    const int n = int(sql.size());
    int depth = 0;
    int i = 0;
    auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const QChar q = c;
            ++i;
            while (i < n && sql.at(i) != q)
                ++i;
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) { ++depth; ++i; continue; }
        if (c == QLatin1Char(')')) { --depth; ++i; continue; }
        if (depth == 0 && isWord(c) && (i == 0 || !isWord(sql.at(i - 1)))) {
            int j = i;
            while (j < n && isWord(sql.at(j)))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (word.compare(QLatin1String("from"), Qt::CaseInsensitive) == 0) {
                while (j < n && sql.at(j).isSpace())
                    ++j;
                int k = j;
                while (k < n && isWord(sql.at(k)))
                    ++k;
                const QString name = sql.mid(j, k - j);
                return IsIdentifier(name) ? name : QString();
            }
            i = j;
            continue;
        }
        ++i;
    }
    return {};
}

} // namespace SqlTypes

namespace AdoType {
bool IsNumeric(int t)
{
    return (t >= 2 && t <= 6) || t == 14 || (t >= 16 && t <= 21) || t == 131;
}
bool IsDate(int t)
{
    return t == 7 || (t >= 133 && t <= 135);
}
} // namespace AdoType
