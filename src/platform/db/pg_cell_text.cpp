#include "platform/db/pg_cell_text.h"

#include "platform/db/pg_direct.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/grid/cell_row.h"
#include "platform/sys/runtime.h"

#include <QDateTime>
#include <libpq-fe.h>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// PostgreSQL's type numbers of the kinds written straight.
enum : unsigned {
    kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114,
    kNumeric = 1700
};

// The types PgDirect::Value reads as something other than a text; every other one it gives as
// the text the server sent.
bool readAsText(unsigned oid)
{
    switch (oid) {
    case 16: case 17: case 20: case 21: case 23: case 24: case 26: case 28: case 29: case 700: case 701:
    case 702: case 703: case 1082: case 1083: case 1114: case 1184: case 1266: case 1700:
        return false;
    default:
        return true;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digits(const char *text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// "yyyy-MM-dd" at `text`, its parts read; false for any other form or an impossible day.
bool readDay(const char *text, int &year, int &month, int &day)
{
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i]))
            return false;
    if (text[4] != '-' || text[7] != '-')
        return false;
    year = digits(text, 4);
    month = digits(text + 5, 2);
    day = digits(text + 8, 2);
    return QDate::isValid(year, month, day);
}

// A number in plain digits ("-12.5", "3e+20"), as the server writes numbers, read as the
// driver reads it; false for any other form and for what the driver would not read as that
// number (out of range, too small to be a normal number).
bool readNumber(const char *text, int length, double &value)
{
    if (length == 0 || length > 64)
        return false;
    bool digit = false, nonZero = false, point = false, exponent = false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (!exponent) {
                digit = true;
                nonZero = nonZero || c != '0';
            }
        } else if (c == '-' && (i == 0 || (exponent && (text[i - 1] == 'e' || text[i - 1] == 'E')))) {
        } else if (c == '+' && exponent && (text[i - 1] == 'e' || text[i - 1] == 'E')) {
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digit && !exponent) {
            exponent = true;
        } else {
            return false;
        }
    }
    if (!digit)
        return false;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc() || end != text + length || !std::isfinite(value))
        return false;
    return value == 0 ? !nonZero : std::fabs(value) >= DBL_MIN;
}

// The text vb::NumChars gives the number a plain decimal text of at most 15 significant digits
// is read as, made from the text itself: that number's shortest digits are the text's own (no
// two such texts read as the same number), so the general text is the text without its
// leading and trailing zeros, "-" before a zero left out. Written at `out` (room for the
// text's length); 0 for a text of another form, of more digits, or one the general text gives
// with an exponent (from 10^15 up, below 10^-4).
int plainNumber(const char *text, int length, char *out)
{
    const char *p = text;
    const char *const end = text + length;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char *const whole = p;
    while (p < end && isDigit(*p))
        ++p;
    const char *const wholeEnd = p;
    const char *fraction = p, *fractionEnd = p;
    if (p < end && *p == '.') {
        fraction = ++p;
        while (p < end && isDigit(*p))
            ++p;
        fractionEnd = p;
    }
    // As the server writes them: digits before the point, and after it when there is one.
    if (p != end || wholeEnd == whole || (fraction > wholeEnd && fractionEnd == fraction))
        return 0;
    const char *first = whole;
    while (first < wholeEnd && *first == '0')
        ++first;
    while (fractionEnd > fraction && fractionEnd[-1] == '0')
        --fractionEnd;
    int n = 0;
    if (first < wholeEnd) {
        // Digits before the point: at most 15 of them and of all significant ones.
        if ((wholeEnd - first) + (fractionEnd - fraction) > 15)
            return 0;
        if (negative)
            out[n++] = '-';
        for (const char *d = first; d < wholeEnd; ++d)
            out[n++] = *d;
    } else {
        const char *lead = fraction;
        while (lead < fractionEnd && *lead == '0')
            ++lead;
        if (lead == fractionEnd) {
            out[n++] = '0'; // zero, whatever its sign
            return n;
        }
        if (lead - fraction > 3 || fractionEnd - lead > 15)
            return 0;
        if (negative)
            out[n++] = '-';
        out[n++] = '0';
    }
    if (fractionEnd > fraction) {
        out[n++] = '.';
        for (const char *d = fraction; d < fractionEnd; ++d)
            out[n++] = *d;
    }
    return n;
}

} // namespace

PgCellText::PgCellText(const pg_result *result) : mResult(result)
{
    const int n = PQnfields(result);
    mKinds.reserve(std::size_t(n));
    mAdoTypes.reserve(n);
    for (int c = 0; c < n; ++c) {
        const unsigned oid = PQftype(result, c);
        mAdoTypes << SqlTypes::AdoTypeFromPgOid(int(oid));
        switch (oid) {
        case kInt2: case kInt4: case kInt8: mKinds.push_back(Kind::Whole); break;
        case kFloat4: case kFloat8: case kNumeric: mKinds.push_back(Kind::Number); break;
        case kBool: mKinds.push_back(Kind::Flag); break;
        case kDate: mKinds.push_back(Kind::Day); break;
        case kTimestamp: mKinds.push_back(Kind::Moment); break;
        default: mKinds.push_back(readAsText(oid) ? Kind::Text : Kind::Other);
        }
    }
}

int PgCellText::Rows() const { return PQntuples(mResult); }

QVariant PgCellText::Value(int row, int column) const
{
    QVariant value = PgDirect::Value(mResult, row, column);
    // As ReadStored hands it over.
    const int type = mAdoTypes.value(column);
    if ((AdoType::IsDate(type) || type == AdoType::Boolean) && !value.isNull())
        value = SqlTypes::FromStorage(type, value);
    return value;
}

bool PgCellText::Write(int row, int column, cellrow::RowWriter &out)
{
    if (PQgetisnull(mResult, row, column)) {
        // Whatever its kind, an empty value shows as an empty cell.
        out.Add({});
        return true;
    }
    const char *text = PQgetvalue(mResult, row, column);
    const int length = PQgetlength(mResult, row, column);
    switch (mKinds[std::size_t(column)]) {
    case Kind::Text:
        out.AddUtf8(text, length);
        return true;
    case Kind::Whole:
        // The server writes whole numbers as plain decimal digits, as the cell shows them.
        out.AddLatin1(text, length);
        return true;
    case Kind::Flag:
        out.Add(text[0] == 't' ? QStringView(u"True") : QStringView(u"False"));
        return true;
    case Kind::Number: {
        if (length <= 64) {
            char plain[64];
            if (const int n = plainNumber(text, length, plain)) {
                out.AddLatin1(plain, n);
                return true;
            }
        }
        double value = 0;
        if (!readNumber(text, length, value))
            return false;
        char shown[vb::NumCharsRoom];
        out.AddLatin1(shown, vb::NumChars(value, shown));
        return true;
    }
    case Kind::Day: {
        int year = 0, month = 0, day = 0;
        if (length != 10 || !readDay(text, year, month, day))
            return false;
        out.AddLatin1(text, length);
        return true;
    }
    case Kind::Moment: {
        // "yyyy-MM-dd HH:mm:ss"; the cell leaves out a time of midnight.
        int year = 0, month = 0, day = 0;
        if (length != 19 || !readDay(text, year, month, day) || text[10] != ' ' || text[13] != ':' || text[16] != ':')
            return false;
        for (int i : {11, 12, 14, 15, 17, 18})
            if (!isDigit(text[i]))
                return false;
        if (!QTime::isValid(digits(text + 11, 2), digits(text + 14, 2), digits(text + 17, 2)))
            return false;
        if (nearClockChange(year, QDate(year, month, day).dayOfYear() - 1))
            return false;
        const bool midnight = std::equal(text + 11, text + 19, "00:00:00");
        out.AddLatin1(text, midnight ? 10 : 19);
        return true;
    }
    case Kind::Other:
        break;
    }
    return false;
}

bool PgCellText::nearClockChange(int year, int dayOfYear)
{
    if (year != mLastYear || !mLastDays) {
        auto it = mClockChanges.find(year);
        if (it == mClockChanges.end()) {
            // The local clock's distance from UTC at noon UTC of each day, from two days before
            // the year to two after: a change between two noons moves the local times of the
            // days around it, which the days within two of either noon cover, whatever the
            // distance (at most 14 hours) and however much the clock skips.
            const QDate first(year, 1, 1);
            const int days = first.daysInYear();
            std::vector<int> offsets;
            offsets.reserve(std::size_t(days) + 4);
            for (int d = -2; d < days + 2; ++d) {
                const qint64 noon = QDateTime(first.addDays(d), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
                offsets.push_back(QDateTime::fromMSecsSinceEpoch(noon, Qt::LocalTime).offsetFromUtc());
            }
            std::vector<bool> near(std::size_t(days), false);
            for (int d = 0; d < days; ++d)
                for (int i = d; i < d + 4; ++i)
                    if (offsets[std::size_t(i)] != offsets[std::size_t(i) + 1])
                        near[std::size_t(d)] = true;
            it = mClockChanges.emplace(year, std::move(near)).first;
        }
        mLastYear = year;
        mLastDays = &it->second;
    }
    return dayOfYear >= 0 && std::size_t(dayOfYear) < mLastDays->size() && (*mLastDays)[std::size_t(dayOfYear)];
}
