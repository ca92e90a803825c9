#include "platform/sys/runtime.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <iconv.h>

namespace vb {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ---- Decimal digits of a double ---------------------------------------------
// Rounding and formatting work on the decimal text of a value rather than on
// its binary form, so that 2.675 behaves as the 2.675 the user sees.

constexpr int kSignificant = 15;

// value = (negative ? -1 : 1) * 0.digits * 10^point: `point` is the number of
// digits before the decimal point (0 or less for values below 1).
// `digits` has no trailing zeros; an empty `digits` is zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int point = 0;
};

void Normalise(Decimal &d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d = Decimal{};
}

// The parts of a number written by std::to_chars in scientific form ("-d.ddde+XX"), the digits
// as written (trailing zeros included).
struct ScientificParts
{
    bool negative = false;
    std::array<char, 24> digits{};
    int count = 0;
    int exponent = 0;
};

ScientificParts ReadScientific(const char *p, const char *end)
{
    ScientificParts parts;
    if (p != end && *p == '-') {
        parts.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.' && parts.count < int(parts.digits.size()))
            parts.digits[parts.count++] = *p;
    if (p != end) {
        ++p;
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, parts.exponent);
    }
    return parts;
}

// The value with 15 significant digits (finite values only).
Decimal ToDecimal(double value)
{
    std::array<char, 40> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, kSignificant - 1);
    const ScientificParts parts = ReadScientific(buf.data(), res.ptr);
    Decimal d;
    d.negative = parts.negative;
    d.digits.assign(parts.digits.data(), std::size_t(parts.count));
    d.point = parts.exponent + 1;
    Normalise(d);
    return d;
}

double ToDouble(const Decimal &d)
{
    if (d.digits.empty())
        return 0.0;
    const std::string text = (d.negative ? "-" : "") + d.digits + 'e'
                             + std::to_string(d.point - int(d.digits.size()));
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Rounds to `decimals` digits after the point; halves go to the even
// neighbour or away from zero.
enum class Half { ToEven, AwayFromZero };

void RoundDecimal(Decimal &d, int decimals, Half half)
{
    const int keep = d.point + decimals;
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const char first = d.digits[keep];
    const bool more = keep + 1 < int(d.digits.size()); // digits are non-zero at the end
    bool up = first > '5' || (first == '5' && more);
    if (first == '5' && !more) {
        const bool lastOdd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
        up = half == Half::AwayFromZero || lastOdd;
    }
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    Normalise(d);
}

// Fixed-point text: at least `minInt` digits before the point, the fraction
// padded with zeros to `minDec` digits, whole part grouped by thousands when
// asked. The caller has already rounded the fraction to its longest length.
QString FixedText(const Decimal &d, int minInt, int minDec, bool group)
{
    std::string whole;
    for (int i = 0; i < d.point; ++i)
        whole.push_back(i < int(d.digits.size()) ? d.digits[i] : '0');
    if (int(whole.size()) < minInt)
        whole.insert(0, minInt - whole.size(), '0');
    if (group) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, 1, ',');
    }
    std::string fraction;
    if (d.point < 0)
        fraction.assign(-d.point, '0');
    if (int(d.digits.size()) > std::max(d.point, 0))
        fraction += d.digits.substr(std::max(d.point, 0));
    if (int(fraction.size()) < minDec)
        fraction.append(minDec - fraction.size(), '0');

    std::string text = (d.negative ? "-" : "") + whole;
    if (!fraction.empty())
        text += '.' + fraction;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString ScientificText(const Decimal &d)
{
    const int exponent = d.point - 1;
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += '.' + d.digits.substr(1);
    const std::string e = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    text += (e.size() < 2 ? "0" : "") + e;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// ---- Date pictures -------------------------------------------------------------

struct DateToken
{
    QChar letter; // 'y', 'M' (month), 'm' (month or minutes), 'd', 'h', 'n', 's'; null for a literal
    int count = 0;
    QString literal;
};

QList<DateToken> TokenizeDatePattern(QStringView pattern)
{
    QList<DateToken> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        QChar letter = c == u'M' ? c : c.toLower();
        if (!QStringView(u"yMmdhns").contains(letter)) {
            if (tokens.isEmpty() || !tokens.last().letter.isNull())
                tokens.append(DateToken{});
            tokens.last().literal += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == c)
            ++j;
        tokens.append(DateToken{letter, int(j - i), {}});
        i = j;
    }
    // A lower-case "m" is minutes next to hours or seconds, the month elsewhere.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].letter != u'm')
            continue;
        QChar before, after;
        for (qsizetype k = i - 1; k >= 0 && before.isNull(); --k)
            before = tokens[k].letter;
        for (qsizetype k = i + 1; k < tokens.size() && after.isNull(); ++k)
            after = tokens[k].letter;
        tokens[i].letter = (before == u'h' || after == u's') ? u'n' : u'M';
    }
    return tokens;
}

QString Padded(int value, int count)
{
    return QString::number(value).rightJustified(count >= 2 ? 2 : 1, u'0');
}

QString DateField(const DateToken &t, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    switch (t.letter.unicode()) {
    case u'y':
        return t.count >= 3 ? QString::number(date.year()).rightJustified(4, u'0')
                            : Padded(date.year() % 100, 2);
    case u'M':
        return Padded(date.month(), t.count);
    case u'd':
        return Padded(date.day(), t.count);
    case u'h':
        return Padded(time.hour(), t.count);
    case u'n':
        return Padded(time.minute(), t.count);
    case u's':
        return Padded(time.second(), t.count);
    default:
        return t.literal;
    }
}

// ---- Clock-face seconds -------------------------------------------------------
// Date arithmetic by hours, minutes and seconds counts on the clock face (a
// stored date is a calendar date and a time of day), never in elapsed seconds
// across a daylight-saving change.

qint64 FaceSeconds(const QDateTime &moment)
{
    return moment.date().toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

qint64 FloorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The same kind of moment (time zone kind, offset) at another date and time.
QDateTime Moved(const QDateTime &like, QDate date, QTime time)
{
    QDateTime result = like;
    result.setDate(date);
    result.setTime(time);
    return result;
}

QDateTime FromFaceSeconds(qint64 seconds, const QDateTime &like)
{
    const qint64 day = FloorDiv(seconds, 86400);
    return Moved(like, QDate::fromJulianDay(day), QTime(0, 0).addSecs(int(seconds - day * 86400)));
}

// ---- iconv --------------------------------------------------------------------

// One conversion direction of glibc iconv, opened once per thread.
class IconvHandle
{
public:
    IconvHandle(const char *to, const char *from) : mHandle(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (IsOpen())
            iconv_close(mHandle);
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;

    bool IsOpen() const { return mHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; on input the target cannot take, writes `replacement` and
    // skips `unit` bytes of input.
    QByteArray Convert(const QByteArray &in, size_t unit, const QByteArray &replacement)
    {
        QByteArray out;
        if (!IsOpen())
            return out;
        iconv(mHandle, nullptr, nullptr, nullptr, nullptr); // fresh shift state
        out.resize(in.size() * 2 + 16);
        char *src = const_cast<char *>(in.constData());
        size_t srcLeft = size_t(in.size());
        size_t used = 0;
        while (srcLeft > 0) {
            char *dst = out.data() + used;
            size_t dstLeft = size_t(out.size()) - used;
            const size_t rc = iconv(mHandle, &src, &srcLeft, &dst, &dstLeft);
            used = size_t(out.size()) - dstLeft;
            if (rc != size_t(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else { // EILSEQ or EINVAL: a character the other side lacks
                out.resize(qMax(qsizetype(used + replacement.size() + 16), out.size()));
                std::copy(replacement.begin(), replacement.end(), out.data() + used);
                used += size_t(replacement.size());
                const size_t skip = qMin(unit, srcLeft);
                src += skip;
                srcLeft -= skip;
            }
        }
        out.resize(qsizetype(used));
        return out;
    }

private:
    iconv_t mHandle;
};

QByteArray Utf32Le(QStringView text)
{
    QByteArray bytes;
    const QList<uint> codes = text.toUcs4();
    bytes.reserve(codes.size() * 4);
    for (const uint code : codes) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((code >> shift) & 0xFF));
    }
    return bytes;
}

QString FromUtf32Le(const QByteArray &bytes)
{
    QList<char32_t> codes;
    codes.reserve(bytes.size() / 4);
    for (qsizetype i = 0; i + 3 < bytes.size(); i += 4) {
        char32_t code = 0;
        for (int k = 3; k >= 0; --k)
            code = (code << 8) | uchar(bytes[i + k]);
        codes.append(code);
    }
    return QString::fromUcs4(codes.constData(), codes.size());
}

} // namespace

// ---- Numbers from text ---------------------------------------------------------

double Val(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    for (; i < n && IsAsciiDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && IsAsciiDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype k = j;
        while (k < n && IsAsciiDigit(text[k]))
            ++k;
        if (k > j) // "1e" and "1e+" are just 1
            end = k;
    }
    const QStringView number = text.sliced(start, end - start);
    // The scan above left only ASCII. The standard library reads it to the same nearest double as
    // the locale does, at a twentieth of the cost; a save reads a few dozen numbers so.
    std::array<char, 64> ascii;
    if (number.size() <= qsizetype(ascii.size())) {
        for (qsizetype k = 0; k < number.size(); ++k)
            ascii[std::size_t(k)] = char(number[k].unicode());
        const char *first = ascii.data();
        const char *const last = first + number.size();
        const bool negative = *first == '-';
        if (*first == '-' || *first == '+')
            ++first;
        double value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        if (error == std::errc() && stop == last)
            return negative ? -value : value;
    }
    // Out of range gives an infinity or 0, which is what Val reports then.
    return QLocale::c().toDouble(number);
}

// ---- Rounding -------------------------------------------------------------------

qint64 CLng(double value)
{
    if (std::isnan(value))
        return 0;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

double Round(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = ToDecimal(value);
    RoundDecimal(d, qBound(0, digits, kSignificant), Half::ToEven);
    return ToDouble(d);
}

qint64 Mod(qint64 dividend, qint64 divisor)
{
    if (divisor == 0 || divisor == -1) // -1: avoids the overflow of min % -1
        return 0;
    return dividend % divisor;
}

// ---- Numbers to text --------------------------------------------------------------

// Every number a grid shows from a query passes here, so the common forms are written into one
// buffer on the stack: a whole number below 10^15 (exact as a double, so its 15 significant digits
// are its own digits) straight from the integer, a fixed-point text from the digits in place. The
// digits are the shortest that read back as the same double when there are at most 15 of them:
// the value is then nearer to them than half a unit of the 15th digit, so they are also its 15
// significant digits, which a longer shortest form makes the general conversion work out. The
// texts are those of the general path (ToDecimal, FixedText, ScientificText), which the rare
// scientific form still takes.
int NumChars(double value, char *out)
{
    // The rare texts made elsewhere, copied over.
    const auto copy = [out](const QString &text) {
        const QByteArray latin = text.toLatin1();
        std::copy(latin.begin(), latin.end(), out);
        return int(latin.size());
    };
    if (!std::isfinite(value))
        return copy(QString::number(value));
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto res = std::to_chars(out, out + NumCharsRoom, qint64(value));
        return int(res.ptr - out);
    }
    std::array<char, 40> buf{};
    // The shortest form has at most 17 digits.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    ScientificParts parts = ReadScientific(buf.data(), res.ptr);
    if (parts.count > kSignificant) {
        res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific,
                            kSignificant - 1);
        parts = ReadScientific(buf.data(), res.ptr);
    }
    const bool negative = parts.negative;
    const auto &digits = parts.digits;
    const int exponent = parts.exponent;
    int count = parts.count;
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0) {
        out[0] = '0';
        return 1;
    }
    if (exponent < -4 || exponent >= kSignificant)
        return copy(ScientificText(ToDecimal(value)));
    const int point = exponent + 1;
    int n = 0;
    if (negative)
        out[n++] = '-';
    if (point <= 0)
        out[n++] = '0';
    for (int i = 0; i < point; ++i)
        out[n++] = i < count ? digits[i] : '0';
    if (count > point) {
        out[n++] = '.';
        for (int i = point; i < 0; ++i)
            out[n++] = '0';
        for (int i = std::max(point, 0); i < count; ++i)
            out[n++] = digits[i];
    }
    return n;
}

QString NumText(double value)
{
    std::array<char, NumCharsRoom> out{};
    return QString::fromLatin1(out.data(), NumChars(value, out.data()));
}

QString Format(double value, QStringView pattern)
{
    const qsizetype dot = pattern.indexOf(u'.');
    const QStringView whole = dot < 0 ? pattern : pattern.first(dot);
    const QStringView fraction = dot < 0 ? QStringView() : pattern.sliced(dot + 1);
    const auto only = [](QStringView part, QStringView allowed) {
        for (const QChar c : part) {
            if (!allowed.contains(c))
                return false;
        }
        return true;
    };
    if (pattern.isEmpty() || !only(whole, u"0#,") || !only(fraction, u"0#")
        || !std::isfinite(value))
        return NumText(value);

    Decimal d = ToDecimal(value);
    RoundDecimal(d, int(fraction.size()), Half::AwayFromZero);
    return FixedText(d, int(whole.count(u'0')), int(fraction.count(u'0')), whole.contains(u','));
}

// ---- Dates --------------------------------------------------------------------------

QString Format(const QDateTime &moment, QStringView pattern)
{
    if (!moment.isValid())
        return QString();
    QString text;
    for (const DateToken &token : TokenizeDatePattern(pattern))
        text += DateField(token, moment);
    return text;
}

QString DateTimeText(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString DateText(QDate date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool IsDate(QStringView text)
{
    bool ok = false;
    CDate(text, &ok);
    return ok;
}

namespace {

// `n` ASCII digits at `at` as a number, -1 when one of them is not a digit.
int digitsAt(QStringView t, qsizetype at, int n)
{
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

} // namespace

QDateTime LocalMoment(QDate date, QTime time)
{
    struct Kept
    {
        QDate date;
        QTime time;
        QDateTime moment;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local std::size_t next = 0;
    for (const Kept &k : kept)
        if (k.moment.isValid() && k.date == date && k.time == time)
            return k.moment;
    const QDateTime moment(date, time);
    kept[next] = {date, time, moment};
    next = (next + 1) % kept.size();
    return moment;
}

bool ReadPlainDate(QStringView t, QDateTime *result)
{
    if ((t.size() != 10 && t.size() != 19) || t[4] != u'-' || t[7] != u'-')
        return false;
    const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    int h = 0, mi = 0, s = 0;
    if (t.size() == 19) {
        if (t[10] != u' ' || t[13] != u':' || t[16] != u':')
            return false;
        h = digitsAt(t, 11, 2);
        mi = digitsAt(t, 14, 2);
        s = digitsAt(t, 17, 2);
        if (h < 0 || mi < 0 || s < 0)
            return false;
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    *result = date.isValid() && time.isValid() ? LocalMoment(date, time) : QDateTime();
    return true;
}

QDateTime CDate(QStringView text, bool *ok)
{
    QDateTime plain;
    if (ReadPlainDate(text, &plain)) {
        if (ok)
            *ok = plain.isValid();
        return plain;
    }
    // The written forms below take eight characters at the least ("2024-3-5").
    if (text.size() < 8) {
        if (ok)
            *ok = false;
        return {};
    }
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{4})([-/])(\d{1,2})\2(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    QDateTime result;
    if (m.hasMatch()) {
        const auto number = [&m](int group) { return m.capturedView(group).toInt(); };
        const QDate date(number(1), number(3), number(4));
        const QTime time(number(5), number(6), number(7));
        if (date.isValid() && time.isValid())
            result = LocalMoment(date, time);
    }
    if (ok)
        *ok = result.isValid();
    return result;
}

QDateTime DateAdd(QChar unit, int n, const QDateTime &moment)
{
    switch (unit.toLower().unicode()) {
    case u'y':
        return Moved(moment, moment.date().addYears(n), moment.time());
    case u'm':
        return Moved(moment, moment.date().addMonths(n), moment.time());
    case u'd':
        return Moved(moment, moment.date().addDays(n), moment.time());
    case u'h':
        return FromFaceSeconds(FaceSeconds(moment) + qint64(n) * 3600, moment);
    case u'n':
        return FromFaceSeconds(FaceSeconds(moment) + qint64(n) * 60, moment);
    case u's':
        return FromFaceSeconds(FaceSeconds(moment) + n, moment);
    default:
        return QDateTime();
    }
}

qint64 DateDiff(QChar unit, const QDateTime &from, const QDateTime &to)
{
    const QDate a = from.date();
    const QDate b = to.date();
    switch (unit.toLower().unicode()) {
    case u'y':
        return b.year() - a.year();
    case u'm':
        return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    case u'd':
        return a.daysTo(b);
    case u'h':
        return FloorDiv(FaceSeconds(to), 3600) - FloorDiv(FaceSeconds(from), 3600);
    case u'n':
        return FloorDiv(FaceSeconds(to), 60) - FloorDiv(FaceSeconds(from), 60);
    case u's':
        return FaceSeconds(to) - FaceSeconds(from);
    default:
        return 0;
    }
}

int Weekday(QDate date)
{
    return date.isValid() ? date.dayOfWeek() : 0;
}

int DaysOfMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

// ---- Truth values ------------------------------------------------------------------

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool CBool(const QVariant &value, bool *ok)
{
    bool good = false;
    bool result = false;
    if (value.isValid() && !value.isNull()) {
        switch (value.typeId()) {
        case QMetaType::Bool:
            good = true;
            result = value.toBool();
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = value.toString().trimmed();
            if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
                good = result = true;
            } else if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
                good = true;
            } else {
                const double number = QLocale::c().toDouble(text, &good);
                result = good && number != 0.0;
            }
            break;
        }
        default: {
            const double number = value.toDouble(&good);
            result = good && number != 0.0;
            break;
        }
        }
    }
    if (ok)
        *ok = good;
    return result;
}

// ---- GBK ----------------------------------------------------------------------------

QByteArray ToGbk(QStringView text)
{
    thread_local IconvHandle encoder("GBK", "UTF-32LE");
    return encoder.Convert(Utf32Le(text), 4, QByteArrayLiteral("?"));
}

QString FromGbk(const QByteArray &bytes)
{
    thread_local IconvHandle decoder("UTF-32LE", "GBK");
    return FromUtf32Le(decoder.Convert(bytes, 1, Utf32Le(u"?")));
}

int GbkLength(QStringView text)
{
    return int(ToGbk(text).size());
}

// ---- Twips ----------------------------------------------------------------------------

int TwipsToPixelsX(double twips)
{
    return int(CLng(twips / TwipsPerPixel));
}

int TwipsToPixelsY(double twips)
{
    return int(CLng(twips / TwipsPerPixel));
}

int PixelsToTwipsX(double pixels)
{
    return int(CLng(pixels * TwipsPerPixel));
}

int PixelsToTwipsY(double pixels)
{
    return int(CLng(pixels * TwipsPerPixel));
}

} // namespace vb
