/*
 * Translates between ADO type codes, the engines' own types and QVariant values. On the way in,
 * ForColumn fits a value to a column and BindValue gives it the form that is bound; on the way
 * back, FromStorage restores dates and Booleans. StoredForm joins the two directions to work out
 * what a value would read back as, without asking the database. It does so by imitating SQLite's
 * affinity rules or the PostgreSQL driver's read types, so a change to binding or reading has to
 * be matched there.
 */
#include "platform/db/sql_types.h"

#include "platform/db/sql_name.h"

#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"

#include <QDateTime>

#include <array>

#include <cmath>

namespace SqlTypes {

// The first match wins, so narrow names are tested before the ones they contain: "BIGINT" and
// "INT8" would otherwise end as Integer at the "INT" test, and "TIMESTAMP" as Time. Sizes do no
// harm, as in "NUMERIC(12,2)". No declared type gives 0, an unknown one VarWChar.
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

// These are the fixed numbers of PostgreSQL's built-in types. citext comes from an extension and
// gets its number when that is installed, so it can only be caught by the default.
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
    // Goes by the type the variant carries, even when it is null. A QDate counts as DateTime, in
    // line with BindValue, which binds it with a midnight time.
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

namespace {

// Writes `v` as `n` digits at `out`.
void putDigits(QChar *out, int v, int n)
{
    // Fills from the right, which pads with zeros: 7 in two digits gives "07". The value must not
    // be negative, and digits beyond n are lost.
    for (int i = n - 1; i >= 0; --i, v /= 10)
        out[i] = QChar(u'0' + v % 10);
}

// "yyyy-MM-dd HH:mm:ss" of a valid date and time of the years 1 to 9999, written directly (the
// general formatter reads its format on every call).
QString plainIsoText(int year, int month, int day, const QTime &time)
{
    // A save binds the same few moments on every line (the bill's date, today, the date that
    // stands for none): the texts made last are handed out again, shared, instead of made anew.
    struct Made
    {
        int year = 0;
        int month = 0;
        int day = 0;
        // Marks an unused slot: the search runs only for seconds of 0 or more, so an empty slot
        // cannot match.
        int seconds = -1;
        QString text;
    };
    // One small store per thread, so no lock is needed.
    thread_local std::array<Made, 8> made;
    thread_local std::size_t next = 0;
    // Milliseconds are cut off, so 10:00:00.250 and 10:00:00.900 share one text. An invalid time
    // gives -1 and bypasses the store.
    const int seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1;
    if (seconds >= 0)
        for (const Made &m : made)
            if (m.seconds == seconds && m.day == day && m.month == month && m.year == year)
                return m.text;
    // The characters start out undefined; the writes below must cover all 19 positions.
    QString text(19, Qt::Uninitialized);
    QChar *p = text.data();
    putDigits(p, year, 4);
    p[4] = u'-';
    putDigits(p + 5, month, 2);
    p[7] = u'-';
    putDigits(p + 8, day, 2);
    p[10] = u' ';
    putDigits(p + 11, time.hour(), 2);
    p[13] = u':';
    putDigits(p + 14, time.minute(), 2);
    p[16] = u':';
    putDigits(p + 17, time.second(), 2);
    if (seconds >= 0) {
        made[next] = {year, month, day, seconds, text};
        // Goes round the eight slots, so a new text replaces the oldest one.
        next = (next + 1) % made.size();
    }
    return text;
}

} // namespace

static QDateTime parseIso(const QString &s)
{
    const QString t = s.trimmed();
    // The forms the engines give dates back in, read without the general parser: every date a
    // row set reads or stores passes here.
    if (QDateTime plain; vb::ReadPlainDate(t, &plain) && plain.isValid())
        return plain;
    // From here the forms are tried from the fullest to the barest, a lone date becoming midnight.
    // If none fits, the result is invalid: FromStorage then keeps the text and ForColumn reports a
    // failure.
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
        // Text that is no date is handed back as it was stored, so a reader still sees what the
        // column holds.
        return d.isValid() ? QVariant(d) : stored;
    }
    // SQLite has no Boolean of its own and returns a number: 0 is false, anything else true.
    if (adoType == AdoType::Boolean && stored.typeId() != QMetaType::Bool)
        return QVariant(stored.toLongLong() != 0);
    return stored;
}

bool BindsInOtherForm(int typeId)
{
    // Has to name the same types that BindValue converts; a case added there belongs here too.
    return typeId == QMetaType::QDateTime || typeId == QMetaType::QDate || typeId == QMetaType::Bool;
}

QVariant BindValue(QVariant v)
{
    // Both date types become text of one layout, so a date alone and a moment compare correctly in
    // SQLite, which compares them as text: 1 May 2024 is bound as "2024-05-01 00:00:00". Years
    // outside 1 to 9999 do not fit the four digits plainIsoText writes and go through Qt's
    // formatter.
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        const QDate date = d.date();
        // The day's parts in one conversion of the day number (each of year(), month() and day()
        // makes its own): every moment of a save passes here.
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        if (date.isValid() && year >= 1 && year <= 9999)
            return plainIsoText(year, month, day, d.time());
        return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate date = v.toDate();
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        if (date.isValid() && year >= 1 && year <= 9999)
            return plainIsoText(year, month, day, QTime(0, 0));
        return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    }
    case QMetaType::Bool:
        // An untyped '1'/'0' fits both a Boolean and a whole-number column on either engine.
        return QVariant(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    default:
        return v;
    }
}

namespace {

// How SQLite stores a value in a column: by the affinity its declared type gives.
enum class Affinity { Integer, Real, Numeric, Text, Blob };

Affinity affinityOf(int adoType)
{
    switch (adoType) {
    case AdoType::SmallInt:
    case AdoType::Integer:
    case AdoType::BigInt:
        return Affinity::Integer;
    case AdoType::Single:
    case AdoType::Double:
        return Affinity::Real;
    case AdoType::VarChar:
    case AdoType::VarWChar:
    case AdoType::LongVarWChar:
        return Affinity::Text;
    default:
        return Affinity::Numeric; // TIMESTAMP, BOOLEAN, BYTEA and NUMERIC declarations
    }
}

// SQLite's text of a floating-point value ("%!.15g": always with a decimal point).
QString sqliteRealText(double d)
{
    QString t = QString::number(d, 'g', 15);
    if (!std::isfinite(d))
        return d > 0 ? QStringLiteral("Inf") : d < 0 ? QStringLiteral("-Inf") : QStringLiteral("NaN");
    // The point goes before an exponent, otherwise at the end: 3 becomes "3.0" and 1e+20 becomes
    // "1.0e+20".
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    const QStringView mantissa = QStringView(t).left(e < 0 ? t.size() : e);
    if (!mantissa.contains(QLatin1Char('.')))
        t.insert(e < 0 ? t.size() : e, QStringLiteral(".0"));
    return t;
}

// A REAL that holds a whole number fits an INTEGER column as one.
QVariant sqliteIntegral(double d)
{
    // As a double this constant rounds up to 2^63, one more than qlonglong can hold, hence the
    // strict comparison. 5.0 becomes 5, while 2.5 and values past the limit stay floating-point.
    constexpr double kLimit = 9223372036854775807.0;
    if (std::isfinite(d) && d == std::floor(d) && d > -kLimit && d < kLimit)
        return QVariant(qlonglong(d));
    return QVariant(d);
}

// A text that is a well-formed number becomes that number in a numeric column.
QVariant sqliteNumberFromText(const QString &text, Affinity a)
{
    const QString t = text.trimmed();
    bool isInt = false;
    // Whole numbers are tried first so that large ones keep every digit, which a double would lose
    // beyond 2^53.
    const qlonglong i = t.toLongLong(&isInt);
    if (isInt)
        return a == Affinity::Real ? QVariant(double(i)) : QVariant(i);
    for (const QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')
              || c == QLatin1Char('+') || c == QLatin1Char('-')))
            return text;
    bool isReal = false;
    const double d = t.toDouble(&isReal);
    if (!isReal)
        return text;
    // In a numeric column "3.0e2" ends as the whole number 300, and "2.5" as 2.5.
    return a == Affinity::Real ? QVariant(d) : sqliteIntegral(d);
}

QVariant sqliteStored(int adoType, const QVariant &bound)
{
    // A null of whatever type comes out as a null of type QString.
    if (bound.isNull() || !bound.isValid())
        return QVariant(QMetaType::fromType<QString>());
    const Affinity a = affinityOf(adoType);
    // Expects a value that has been through BindValue, so dates and Booleans arrive as text and
    // take the default branch: "1" for a Boolean column becomes the number 1. A byte array keeps
    // its form under every affinity. In a text column the number 5 becomes "5" but the
    // floating-point 5.0 becomes "5.0".
    switch (bound.typeId()) {
    case QMetaType::QByteArray:
        return bound;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        if (a == Affinity::Text)
            return QString::number(bound.toLongLong());
        return a == Affinity::Real ? QVariant(bound.toDouble()) : QVariant(bound.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        if (a == Affinity::Text)
            return sqliteRealText(bound.toDouble());
        return a == Affinity::Real || a == Affinity::Blob ? QVariant(bound.toDouble()) : sqliteIntegral(bound.toDouble());
    default: {
        const QString text = bound.toString();
        if (a == Affinity::Text || a == Affinity::Blob)
            return text;
        return sqliteNumberFromText(text, a);
    }
    }
}

// The Qt type the PostgreSQL driver reads a column of that type as.
QMetaType pgReadType(int adoType)
{
    switch (adoType) {
    case AdoType::SmallInt:
    case AdoType::Integer:
        return QMetaType::fromType<int>();
    case AdoType::BigInt:
        return QMetaType::fromType<qlonglong>();
    case AdoType::Single:
    case AdoType::Double:
    case AdoType::Numeric:
    case AdoType::Currency:
        return QMetaType::fromType<double>();
    case AdoType::Boolean:
        return QMetaType::fromType<bool>();
    case AdoType::Date:
        return QMetaType::fromType<QDate>();
    case AdoType::Time:
        return QMetaType::fromType<QTime>();
    case AdoType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case AdoType::LongVarBinary:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QVariant pgStored(int adoType, const QVariant &bound)
{
    const QMetaType type = pgReadType(adoType);
    // Unlike on SQLite, a null keeps the type of its column.
    if (bound.isNull() || !bound.isValid())
        return QVariant(type);
    switch (type.id()) {
    case QMetaType::Int:
        // A floating-point value is rounded, with halves going away from zero: 2.5 gives 3 and
        // -2.5 gives -3.
        return bound.typeId() == QMetaType::Double ? QVariant(int(std::llround(bound.toDouble())))
                                                   : QVariant(int(bound.toString().trimmed().toLongLong()));
    case QMetaType::LongLong:
        return bound.typeId() == QMetaType::Double ? QVariant(qlonglong(std::llround(bound.toDouble())))
                                                   : QVariant(bound.toString().trimmed().toLongLong());
    case QMetaType::Double:
        return QVariant(bound.toDouble());
    case QMetaType::Bool: {
        // BindValue turns a Bool into "1" or "0"; the other words are further spellings PostgreSQL
        // reads as true. Anything not listed counts as false.
        const QString t = bound.toString().trimmed().toLower();
        for (const char *yes : {"1", "t", "true", "y", "yes", "on"})
            if (t == QLatin1String(yes))
                return QVariant(true);
        return QVariant(false);
    }
    case QMetaType::QDateTime:
        return QVariant(parseIso(bound.toString()));
    case QMetaType::QDate:
        // The bound text carries a time as well, so only its first ten characters, the date, are
        // read.
        return QVariant(QDate::fromString(bound.toString().left(10), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(bound.toString().trimmed(), Qt::ISODate));
    case QMetaType::QByteArray:
        return bound.typeId() == QMetaType::QByteArray ? bound : QVariant(bound.toString().toUtf8());
    default:
        // 17 significant digits are enough to get the same double back from the text.
        return bound.typeId() == QMetaType::Double ? QVariant(QString::number(bound.toDouble(), 'g', 17))
                                                   : QVariant(bound.toString());
    }
}

} // namespace

QVariant StoredForm(int dbType, int adoType, const QVariant &v)
{
    // A moment into a date column of SQLite reads back as its text read as a local time: the same
    // date and time to the second, without going through the text.
    if (dbType == 0 && AdoType::IsDate(adoType) && v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        const QDate date = d.date();
        if (d.isValid() && date.year() >= 1 && date.year() <= 9999) {
            const QTime t = d.time();
            // A local time without milliseconds would come back unchanged, so it is returned as it
            // is. Otherwise the clock reading is kept, the fraction dropped and the result taken
            // as local: 10:15:30.250 gives 10:15:30.
            if (d.timeSpec() == Qt::LocalTime && t.msec() == 0)
                return v;
            return QDateTime(date, QTime(t.hour(), t.minute(), t.second()));
        }
    }
    // The values a new row mostly holds, answered without their bound form: nothing, a text in
    // a text column, a floating-point number in a floating-point column, a whole number in a
    // whole-number column (read back as a 64-bit one).
    if (dbType == 0 && !v.isNull()) {
        const Affinity a = affinityOf(adoType);
        switch (v.typeId()) {
        case QMetaType::QString:
            // A text for another kind of column takes the long way below, as it may turn into a
            // number: "007" in a numeric column reads back as 7.
            if (a == Affinity::Text)
                return v;
            break;
        case QMetaType::Double:
            if (a == Affinity::Real)
                return v;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            if (a == Affinity::Integer)
                return QVariant(v.toLongLong());
            break;
        default:
            break;
        }
    } else if (dbType == 0 && !v.isValid()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    // The full path, for a true in a Boolean column on SQLite: BindValue gives "1", sqliteStored
    // the number 1, and FromStorage true again.
    const QVariant bound = BindValue(v);
    return FromStorage(adoType, dbType == 0 ? sqliteStored(adoType, bound) : pgStored(adoType, bound));
}

QVariant DefaultConstant(const QString &expression, bool *constant)
{
    *constant = true;
    QString t = expression.trimmed();
    // Takes off outer brackets, so "((0))" gives "0". The two need not be a pair: "(1)+(2)" is
    // left as "1)+(2", which then fails as a number and is reported as not constant.
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        t = t.mid(1, t.size() - 2).trimmed();
    // An empty result with *constant still true means the default is Null; with *constant false it
    // means the engine has to work out the expression, as for CURRENT_TIMESTAMP.
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
        || t.startsWith(QLatin1String("NULL::"), Qt::CaseInsensitive))
        return {};
    QVariant value;
    qsizetype rest = 0;
    if (t.startsWith(QLatin1Char('\''))) {
        QString text;
        qsizetype i = 1;
        // A doubled quote yields one, so 'it''s' gives it's. The loop stops on the closing quote,
        // and rest then points just past it.
        for (; i < t.size(); ++i) {
            if (t.at(i) == QLatin1Char('\'')) {
                if (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                break;
            }
            text += t.at(i);
        }
        if (i >= t.size()) {
            *constant = false;
            return {};
        }
        value = text;
        rest = i + 1;
    } else {
        // The number ends where a cast begins: "5::numeric" is read as 5. A whole number is tried
        // before a floating-point one so that it stays exact.
        const qsizetype cast = t.indexOf(QLatin1String("::"));
        const QString number = (cast < 0 ? t : t.left(cast)).trimmed();
        bool ok = false;
        const qlonglong i = number.toLongLong(&ok);
        if (ok) {
            value = i;
        } else {
            const double d = number.toDouble(&ok);
            if (!ok || !std::isfinite(d)) {
                *constant = false;
                return {};
            }
            value = d;
        }
        rest = cast < 0 ? t.size() : cast;
    }
    // Only a type cast may follow the constant ("''::citext", "'0'::double precision").
    const QStringView tail = QStringView(t).mid(rest).trimmed();
    // For 'a' || 'b' the tail starts with "||", so this is an expression and not a constant.
    if (!tail.isEmpty() && !tail.startsWith(QLatin1String("::"))) {
        *constant = false;
        return {};
    }
    return value;
}

QVariant ForColumn(int adoType, QVariant v, bool *ok)
{
    *ok = true;
    // An empty result with *ok true stands for Null; *ok turns false only where a text cannot be
    // read as the column's type.
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (AdoType::IsNumeric(adoType)) {
        if (v.typeId() == QMetaType::Bool)
            return QVariant(v.toBool() ? 1 : 0);
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            // A blank text means no number, and so Null instead of 0.
            if (t.isEmpty())
                return QVariant();
            bool good = false;
            const double d = t.toDouble(&good);
            if (!good) {
                *ok = false;
                return {};
            }
            // For a whole-number column the fraction is cut off, not rounded: "3.7" in an Integer
            // column gives 3.
            return adoType == AdoType::Double || adoType == AdoType::Single || adoType == AdoType::Numeric
                       ? QVariant(d) : QVariant(qint64(d));
        }
        return v;
    }
    if (AdoType::IsDate(adoType)) {
        // Whatever form the date comes in, the result is a QDateTime, with midnight for a date
        // alone.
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
            // Here a blank text means false, where number and date columns take it as Null.
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty())
                return false;
            bool good = false;
            // Other texts are read as numbers, with 0 as false: "2" gives true, and "abc" fails.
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
    // Written in the layout BindValue uses, so a moment looks the same in a text column as in a
    // date column.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QString)
        return v;
    return v.toString();
}

bool IsIdentifier(const QString &name)
{
    return SqlName::IsValid(name);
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
            // A doubled quote ends this stretch and at once opens the next, so the whole text is
            // still skipped.
            while (i < n && sql.at(i) != q)
                ++i;
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) { ++depth; ++i; continue; }
        // Brackets hide inner queries: in "SELECT (SELECT max(x) FROM a) FROM Bill" the first FROM
        // stands at depth 1 and is passed over, so the answer is Bill.
        if (c == QLatin1Char(')')) { --depth; ++i; continue; }
        if (depth == 0 && isWord(c) && (i == 0 || !isWord(sql.at(i - 1)))) {
            int j = i;
            while (j < n && isWord(sql.at(j)))
                ++j;
            // The whole word is compared, so a column named valid_from does not pass for FROM.
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (word.compare(QLatin1String("from"), Qt::CaseInsensitive) == 0) {
                while (j < n && sql.at(j).isSpace())
                    ++j;
                int k = j;
                while (k < n && isWord(sql.at(k)))
                    ++k;
                const QString name = sql.mid(j, k - j);
                // When FROM is followed by "(" the name is empty, fails the check and gives an
                // empty result. In a join only the first table is named.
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
    // ForColumn asks this before its date and Boolean branches, so a code accepted here never gets
    // to those.
    return (t >= 2 && t <= 6) || t == 14 || (t >= 16 && t <= 21) || t == 131;
}
bool IsDate(int t)
{
    // Decides which columns have their text parsed as a date by FromStorage and ForColumn, and
    // which take StoredForm's short way.
    return t == 7 || (t >= 133 && t <= 135);
}
bool IsText(int t)
{
    // The same three types that affinityOf treats as text.
    return t == VarChar || t == VarWChar || t == LongVarWChar;
}
} // namespace AdoType
