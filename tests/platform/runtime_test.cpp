/*
 * Pins down the results of the vb conversion, rounding, formatting, date, GBK and twips helpers,
 * whose edge cases differ in places from plain C++ or Qt behaviour. Most tests walk a local table
 * of inputs and expected results and stream the failing input into the message, so a new case is
 * usually just one more row. The helpers are called directly and need no set-up. The clock is the
 * exception: its fixed moment outlives a single call, so the last test keeps it inside a block and
 * then checks that real time is back.
 */
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Leaving out the time gives midnight. With no zone named, the QDateTime is in local time, so the
// expected moments are local too.
QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Reading skips leading blanks and stops at the first character that cannot continue the number,
// so "1,234" gives 1 and "1.2.3" gives 1.2. An exponent without digits is dropped whole: "1e+" is
// 1. Text with no leading number gives 0, and full-width digits do not count as digits.
TEST(RuntimeVal, ReadsTheLeadingNumber)
{
    const struct
    {
        const char16_t *text;
        double expected;
    } cases[] = {
        {u"12.5abc", 12.5}, {u"1,234", 1},     {u" 7", 7},      {u"abc", 0},    {u"", 0},
        {u"-3.5x", -3.5},   {u"2024-03-15", 2024}, {u"1e3", 1000}, {u"1e", 1},  {u".5", 0.5},
        {u"\t+4", 4},       {u"-.25", -0.25},  {u"5.", 5},      {u"1.2.3", 1.2}, {u"2E-2x", 0.02},
        {u"1e+", 1},        {u"-", 0},         {u".", 0},       {u"x12", 0},    {u"１２", 0},
        {u"007", 7},        {u"1 2", 1},
    };
    // This comparison tolerates a few units in the last place; exactness is demanded separately by
    // the next test.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// A number's text reads as the nearest double, exactly: amounts read back from the database go on
// into sums and comparisons.
TEST(RuntimeVal, ReadsTheNearestDouble)
{
    // Above 2^53 doubles are two apart, so 9007199254740993 lies midway between ...992 and ...994
    // and must take the one with the even significand. The rows near the largest and smallest
    // doubles guard the ends of the range, where scaling by powers of ten in steps could overflow
    // or lose bits.
    const struct
    {
        const char16_t *text;
        double expected;
    } cases[] = {
        {u"0.1", 0.1},
        {u"2.675", 2.675},
        {u"0.30000000000000004", 0.1 + 0.2},
        {u"9007199254740993", 9007199254740992.0}, // halfway: to the even neighbour
        {u"-9007199254740995", -9007199254740996.0},
        {u"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {u"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {u"2.2250738585072011e-308", 2.2250738585072011e-308},
        {u"3.14159265358979323846264338327950288", 3.14159265358979323846},
        {u"+1234.5678E+2", 123456.78},
        // longer than the fast path takes
        {u"0.000000000000000000000000000000000000000000000000000000000000000000012345", 1.2345e-68},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Val(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
    // Equality cannot tell -0.0 from 0.0, so the sign bit is checked on its own.
    EXPECT_TRUE(std::signbit(vb::Val(u"-0")));
    EXPECT_FALSE(std::signbit(vb::Val(u"+0")));
}

// Overflow keeps the sign and becomes infinity, while a magnitude too small to represent becomes
// zero; neither falls back to the "no number" result.
TEST(RuntimeVal, OutOfRangeGivesInfinityOrZero)
{
    EXPECT_TRUE(std::isinf(vb::Val(u"1e999")));
    EXPECT_LT(vb::Val(u"-1e999"), 0);
    EXPECT_EQ(vb::Val(u"1e-999"), 0.0);
}

// Only an exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5001 gives 3.
// The value 1e10 + 0.5 is exactly representable, so it is a true half, and its result does not fit
// in 32 bits.
TEST(RuntimeRound, CLngRoundsHalvesToEven)
{
    const struct
    {
        double value;
        qint64 expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},    {-2.5, -2}, {0.5, 0},   {1.5, 2},   {-1.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {-2.6, -3}, {7.0, 7},   {1e10 + 0.5, 10000000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::CLng(c.value), c.expected) << c.value;
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so these inputs
    // need their own results: 0 for NaN, and the nearest qint64 limit for values that are too
    // large or too small.
    EXPECT_EQ(vb::CLng(std::nan("")), 0);
    EXPECT_EQ(vb::CLng(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(vb::CLng(-1e300), std::numeric_limits<qint64>::min());
}

// The half is judged on the decimal digits a user would see, not on the binary value. The double
// for 2.675 lies slightly below 2.675, yet it counts as a half and goes to the even digit, 2.68;
// 2.665 likewise gives 2.66. A negative digit count acts like 0 here: 2.5 at -1 gives 2.
TEST(RuntimeRound, RoundDecidesHalvesOnTheShownDecimalText)
{
    const struct
    {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},   {0.125, 2, 0.12},  {0.135, 2, 0.14},   {2.665, 2, 2.66},
        {-0.125, 2, -0.12}, {-2.675, 2, -2.68}, {2.5, 0, 2},       {3.5, 0, 4},
        {1.005, 2, 1.0},    {1.0051, 2, 1.01}, {0.1 + 0.2, 2, 0.3}, {9.995, 2, 10.0},
        {99.5, 0, 100},     {0.004, 2, 0},     {0.0051, 2, 0.01},  {123.456, 0, 123},
        {1e20, 2, 1e20},    {12.34, 5, 12.34}, {0.5, 0, 0},        {0.05, 1, 0},
        {2.6750000000000003, 2, 2.68}, {2.5, -1, 2},
        // Products whose binary value lies just below the half the user sees:
        // 1.3 * 1.15 is 1.4949999999999999 but shows as 1.495.
        {1.3 * 1.15, 2, 1.5}, {0.1 * 1.15, 2, 0.12}, {0.7 * 0.35, 2, 0.24},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Round(c.value, c.digits), c.expected) << c.value << " at " << c.digits;
    // A negative value that rounds away must lose its sign, or later text output could show a
    // minus before zero.
    EXPECT_FALSE(std::signbit(vb::Round(-0.001, 2))); // rounds to a plain 0
}

// The result takes the sign of the left operand: -7 Mod 3 is -1 and 7 Mod -3 is 1. A zero divisor
// gives 0. The smallest qint64 with -1 has its own row because the plain % operator overflows
// there, which is undefined in C++.
TEST(RuntimeMod, TruncatesTowardZero)
{
    const struct
    {
        qint64 a, b, expected;
    } cases[] = {
        {7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {6, 3, 0}, {5, 0, 0},
        {std::numeric_limits<qint64>::min(), -1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Mod(c.a, c.b), c.expected) << c.a << " Mod " << c.b;
}

// At most 15 significant digits are kept and trailing zeros dropped, which turns 0.1 + 0.2 into
// "0.3". Whole numbers stay plain up to 15 digits and 1e15 switches to an exponent of at least two
// digits; on the small side 0.0001 is plain but 0.00001 is "1E-05". The choice follows rounding:
// 99999999999999.99 becomes 100000000000000, which still has 15 digits.
TEST(RuntimeNumText, WritesTheGeneralNumberText)
{
    const struct
    {
        double value;
        const char *expected;
    } cases[] = {
        {100, "100"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-0.0, "0"},
        {0, "0"},
        {1e20, "1E+20"},
        {-2.5, "-2.5"},
        {1234567.891, "1234567.891"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {2.0 / 3, "0.666666666666667"},
        {1e100, "1E+100"},
        {-7, "-7"},
        {999999999999999.0, "999999999999999"},
        {-123456789012345.0, "-123456789012345"},
        {4503599627370497.0, "4.5035996273705E+15"},
        {-0.001234, "-0.001234"},
        {0.5, "0.5"},
        {1200.25, "1200.25"},
        {99999999999999.99, "100000000000000"},
        {-0.00001, "-1E-05"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::NumText(c.value).toStdString(), c.expected) << c.value;
}

// Halves go away from zero here, unlike in Round: 0.125 gives "0.13" as "0.00" but 0.12 from Round
// at two digits. Rounding comes before grouping, so -999.999 gains a separator and becomes
// "-1,000.00", and a result of zero carries no minus. A pattern with no digit placeholder falls
// back to the general number text.
TEST(RuntimeFormat, NumberPictures)
{
    const struct
    {
        double value;
        const char16_t *pattern;
        const char *expected;
    } cases[] = {
        {7, u"000", "007"},
        {1234, u"000", "1234"},
        {5, u"00", "05"},
        {0, u"0", "0"},
        {2.5, u"0", "3"},
        {3.14159, u"0.00", "3.14"},
        {0.125, u"0.00", "0.13"},
        {2.675, u"0.00", "2.68"},
        {-2.5, u"0", "-3"},
        {1234.5, u"#,##0.00", "1,234.50"},
        {1234567.891, u"#,##0.00", "1,234,567.89"},
        {-999.999, u"#,##0.00", "-1,000.00"},
        {12, u"#,##0.00", "12.00"},
        {1.5, u"0.0000", "1.5000"},
        {0.00005, u"0.0000", "0.0001"},
        {-0.001, u"0.00", "0.00"},
        {0.5, u"#", "1"},
        {12.5, u"", "12.5"},
        {12.5, u"abc", "12.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern).toStdString(), c.expected)
            << c.value << " as " << QString::fromUtf16(c.pattern).toStdString();
}

// The letters mm mean minutes beside hours or seconds and months elsewhere, whatever their case.
// In "yymmddhhmmss" the first mm is therefore 03 and the second 07, even with no separators
// between them, and "mm:ss" gives minutes although no hour precedes it. The form nn is minutes
// outright.
TEST(RuntimeFormat, DatePicturesTellMonthsFromMinutes)
{
    // Month, day, hour, minute and second all differ, so a mix-up of two parts shows in the text.
    const QDateTime moment = At(2024, 3, 5, 8, 7, 9);
    const struct
    {
        const char16_t *pattern;
        const char *expected;
    } cases[] = {
        {u"yyyy-mm-dd", "2024-03-05"},
        {u"yyyy-MM-dd HH:mm:ss", "2024-03-05 08:07:09"},
        {u"yyyymmdd", "20240305"},
        {u"yymmdd", "240305"},
        {u"yyyymm", "202403"},
        {u"yymmddhhmmss", "240305080709"},
        {u"hh:mm", "08:07"},
        {u"hh:mm:ss", "08:07:09"},
        {u"mm:ss", "07:09"},
        {u"yyyy年m月d日", "2024年3月5日"},
        {u"h:nn", "8:07"},
        {u"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Format(moment, c.pattern).toStdString(), c.expected)
            << QString::fromUtf16(c.pattern).toStdString();
    EXPECT_EQ(vb::Format(At(2024, 12, 31, 23, 59, 58), u"yymmddhhmmss"), u"241231235958");
    // An invalid moment gives empty text under a real pattern, just as an empty pattern does for a
    // valid moment.
    EXPECT_EQ(vb::Format(QDateTime(), u"yyyy-mm-dd"), QString());
}

TEST(RuntimeFormat, StandardDateTexts)
{
    EXPECT_EQ(vb::DateTimeText(At(2024, 3, 5, 8, 7, 9)), u"2024-03-05 08:07:09");
    EXPECT_EQ(vb::DateText(QDate(2024, 3, 5)), u"2024-03-05");
    EXPECT_EQ(vb::DateText(QDate()), QString());
}

// Text counts as true or false by word in any case, or as a number that is true when not zero,
// with surrounding blanks ignored. The whole text must be a number, so "1abc" is refused although
// Val would read 1 from it. Null and unreadable values return false with ok false, which is how a
// caller tells them from a real false.
TEST(RuntimeBool, TextsAndConversions)
{
    EXPECT_EQ(vb::BoolText(true), u"True");
    EXPECT_EQ(vb::BoolText(false), u"False");

    const struct
    {
        QVariant value;
        bool expected;
        bool ok;
    } cases[] = {
        {QStringLiteral("True"), true, true},   {QStringLiteral("false"), false, true},
        {QStringLiteral("TRUE"), true, true},   {QStringLiteral(" -1 "), true, true},
        {QStringLiteral("0"), false, true},     {QStringLiteral("2.5"), true, true},
        {QStringLiteral(""), false, false},     {QStringLiteral("yes"), false, false},
        {QStringLiteral("1abc"), false, false}, {QVariant(5), true, true},
        {QVariant(0), false, true},             {QVariant(0.25), true, true},
        {QVariant(true), true, true},           {QVariant(false), false, true},
        {QVariant(), false, false},             {QVariant(QMetaType::fromType<int>()), false, false},
        {QVariant(QByteArray("true")), true, true},
    };
    for (const auto &c : cases) {
        // Starting from the opposite of the expected flag makes the check fail if CBool leaves ok
        // untouched.
        bool ok = !c.ok;
        EXPECT_EQ(vb::CBool(c.value, &ok), c.expected) << c.value.toString().toStdString();
        EXPECT_EQ(ok, c.ok) << c.value.toString().toStdString();
    }
}

// Month and day may have one digit, and the separator may be a dash or a slash but not one of
// each. The date must exist: 2023-02-29 is refused, as is 24:00:00, rather than rolled over to the
// next day.
TEST(RuntimeDate, ReadsDateTexts)
{
    const struct
    {
        const char16_t *text;
        QDateTime expected; // invalid: not a date
    } cases[] = {
        {u"2024-03-15", At(2024, 3, 15)},
        {u"2024-3-5", At(2024, 3, 5)},
        {u"2024/3/5", At(2024, 3, 5)},
        {u"2024-03-15 08:30", At(2024, 3, 15, 8, 30)},
        {u"2024-03-15 08:30:45", At(2024, 3, 15, 8, 30, 45)},
        {u" 2024/12/31 23:59:59 ", At(2024, 12, 31, 23, 59, 59)},
        {u"2024-02-30", QDateTime()},
        {u"2023-02-29", QDateTime()},
        {u"2024-03-15 25:00", QDateTime()},
        {u"2024-03-15 24:00:00", QDateTime()},
        {u"2024-13-01", QDateTime()},
        {u"2024-03-1x", QDateTime()},
        {u"2024-03/15", QDateTime()},
        {u"15/03/2024", QDateTime()},
        {u"2024-03-15abc", QDateTime()},
        {u"abc", QDateTime()},
        {u"", QDateTime()},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        bool ok = false;
        // Invalid QDateTime values compare equal in Qt, so the same comparison also covers the
        // rows that are not dates.
        EXPECT_EQ(vb::CDate(text, &ok), c.expected) << text.toStdString();
        EXPECT_EQ(ok, c.expected.isValid()) << text.toStdString();
        // IsDate must agree with CDate on every row, so that text accepted by the check also
        // converts.
        EXPECT_EQ(vb::IsDate(text), c.expected.isValid()) << text.toStdString();
    }
}

// Here m is months and n is minutes; a capital M is months as well. When the target month is too
// short, the day moves back to its last day: 31 January plus 3 months is 30 April, and 29 February
// 2024 plus a year is 28 February 2025. The time of day is kept.
TEST(RuntimeDate, DateAddClampsToTheMonthEnd)
{
    const struct
    {
        char unit;
        int n;
        QDateTime from, expected;
    } cases[] = {
        {'m', 3, At(2023, 1, 31, 10, 0), At(2023, 4, 30, 10, 0)},
        {'m', 1, At(2024, 1, 31), At(2024, 2, 29)},
        {'m', -1, At(2024, 3, 31), At(2024, 2, 29)},
        {'m', 12, At(2024, 5, 15), At(2025, 5, 15)},
        {'y', 1, At(2024, 2, 29), At(2025, 2, 28)},
        {'d', 1, At(2024, 12, 31, 23, 0), At(2025, 1, 1, 23, 0)},
        {'d', -1, At(2024, 3, 1), At(2024, 2, 29)},
        {'h', 2, At(2024, 3, 15, 23, 30), At(2024, 3, 16, 1, 30)},
        {'h', -1, At(2024, 3, 15, 0, 30), At(2024, 3, 14, 23, 30)},
        {'n', 90, At(2024, 3, 15, 8, 0), At(2024, 3, 15, 9, 30)},
        {'s', -1, At(2024, 1, 1), At(2023, 12, 31, 23, 59, 59)},
        {'M', 1, At(2024, 1, 15), At(2024, 2, 15)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::DateAdd(QChar(c.unit), c.n, c.from), c.expected)
            << c.unit << c.n << " " << vb::DateTimeText(c.from).toStdString();
    // An unknown unit gives an invalid moment, not the starting one unchanged.
    EXPECT_FALSE(vb::DateAdd(u'x', 1, At(2024, 1, 1)).isValid());
}

// What counts is how many unit boundaries lie between the moments, not the elapsed time. From
// 10:59 to 11:00 is one hour, while 10:00:00 to 10:00:59 is no minute at all. Going backwards
// gives a negative count: 00:01 back to 23:59:30 the day before crosses two minute starts, hence
// -2. An unknown unit gives 0.
TEST(RuntimeDate, DateDiffCountsBoundaries)
{
    const struct
    {
        char unit;
        QDateTime a, b;
        qint64 expected;
    } cases[] = {
        {'d', At(2024, 3, 15, 23, 59), At(2024, 3, 16, 0, 1), 1},
        {'d', At(2024, 3, 16), At(2024, 3, 15, 23, 0), -1},
        {'d', At(2024, 1, 1), At(2025, 1, 1), 366},
        {'m', At(2024, 1, 31), At(2024, 2, 1), 1},
        {'m', At(2023, 12, 1), At(2024, 11, 30), 11},
        {'y', At(2023, 12, 31), At(2024, 1, 1), 1},
        {'y', At(2024, 1, 1), At(2024, 12, 31), 0},
        {'h', At(2024, 3, 15, 10, 59), At(2024, 3, 15, 11, 0), 1},
        {'n', At(2024, 3, 15, 10, 0, 59), At(2024, 3, 15, 10, 1, 0), 1},
        {'n', At(2024, 3, 15, 10, 0, 0), At(2024, 3, 15, 10, 0, 59), 0},
        {'n', At(2024, 3, 15, 23, 59), At(2024, 3, 16, 0, 1), 2},
        {'n', At(2024, 3, 16, 0, 1), At(2024, 3, 15, 23, 59, 30), -2},
        {'s', At(2024, 3, 15, 23, 59, 59), At(2024, 3, 16), 1},
        {'q', At(2024, 1, 1), At(2024, 12, 1), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::DateDiff(QChar(c.unit), c.a, c.b), c.expected)
            << c.unit << " " << vb::DateTimeText(c.a).toStdString() << " -> "
            << vb::DateTimeText(c.b).toStdString();
}

// Days run from Monday as 1 to Sunday as 7, leaving 0 free to mean an invalid date.
TEST(RuntimeDate, WeekdayAndDaysOfMonth)
{
    EXPECT_EQ(vb::Weekday(QDate(2024, 3, 11)), 1); // a Monday
    EXPECT_EQ(vb::Weekday(QDate(2024, 3, 16)), 6);
    EXPECT_EQ(vb::Weekday(QDate(2024, 3, 17)), 7);
    EXPECT_EQ(vb::Weekday(QDate()), 0);

    // The year 1900 is not a leap year but 2000 is, by the Gregorian century rule. A month outside
    // 1 to 12 gives 0 days and does not carry into another year.
    const struct
    {
        int year, month, expected;
    } cases[] = {
        {2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2023, 13, 0},
        {2023, 0, 0},  {2023, 4, 30}, {2023, 12, 31},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::DaysOfMonth(c.year, c.month), c.expected) << c.year << "-" << c.month;
}

TEST(RuntimeGbk, EncodesDecodesAndMeasures)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and a, b
    // and c would be read as part of \xC4.
    EXPECT_EQ(vb::ToGbk(u"中文abc"), QByteArray("\xD6\xD0\xCE\xC4" "abc"));
    EXPECT_EQ(vb::FromGbk(QByteArray("\xD6\xD0\xCE\xC4" "abc")), u"中文abc");
    // The emoji is two UTF-16 units but must give a single question mark.
    EXPECT_EQ(vb::ToGbk(u"a😀b"), QByteArray("a?b")); // outside GBK
    EXPECT_EQ(vb::FromGbk(QByteArray("a\xFF" "b")), u"a?b");
    EXPECT_EQ(vb::FromGbk(QByteArray("ab\xD6")), u"ab?"); // cut in the middle of a character
    EXPECT_EQ(vb::ToGbk(u""), QByteArray());

    // Lengths are in GBK bytes: each Chinese character or full-width mark takes two and each ASCII
    // character one, so "A1供应商" is 2 + 6 = 8.
    const struct
    {
        const char16_t *text;
        int expected;
    } cases[] = {{u"", 0}, {u"abc", 3}, {u"进销存", 6}, {u"A1供应商", 8}, {u"，。", 4}};
    for (const auto &c : cases)
        EXPECT_EQ(vb::GbkLength(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();

    // Long input of 10001 characters and 20001 bytes must survive the round trip, with no
    // character lost or split along the way.
    const QString longText = QStringLiteral("货品").repeated(5000) + u'x';
    EXPECT_EQ(vb::FromGbk(vb::ToGbk(longText)), longText);
}

TEST(RuntimeTwips, FifteenTwipsPerPixel)
{
    static_assert(vb::TwipsPerPixel == 15);
    EXPECT_EQ(vb::TwipsToPixelsX(1500), 100);
    EXPECT_EQ(vb::TwipsToPixelsY(1440), 96);
    EXPECT_EQ(vb::TwipsToPixelsX(22.5), 2); // 1.5 pixels, half to even
    EXPECT_EQ(vb::TwipsToPixelsX(37.5), 2); // 2.5 pixels
    EXPECT_EQ(vb::PixelsToTwipsX(100), 1500);
    EXPECT_EQ(vb::PixelsToTwipsY(-2), -30);
}

TEST(RuntimeClock, FixedClockFreezesNowAndToday)
{
    const QDateTime moment = At(2024, 3, 15, 8, 30, 5);
    {
        const vb::FixedClock clock(moment);
        EXPECT_EQ(vb::Clock::Now(), moment);
        EXPECT_EQ(vb::Clock::Today(), QDate(2024, 3, 15));
        // Changing the moment inside the scope takes effect at once, and leaving the block must
        // still bring back the running clock.
        vb::Clock::SetFixed(At(2025, 1, 1));
        EXPECT_EQ(vb::Clock::Today(), QDate(2025, 1, 1));
    }
    // Now drops the milliseconds, so it can read up to a second earlier than the system time taken
    // just before it; the lower bound is moved back to allow for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = vb::Clock::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());
    EXPECT_EQ(now.time().msec(), 0);
}

} // namespace
