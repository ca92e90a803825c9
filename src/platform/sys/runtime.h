#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

// How the program turns texts into numbers, numbers and dates into texts, and
// rounds, dates and encodes them. The rules are the ones the stored data and
// the users' habits were built on, so they are kept exactly; every caller goes
// through these helpers instead of Qt's own conversions.
namespace vb {

// ---- Numbers from text -------------------------------------------------------

// The number a text begins with: leading spaces and tabs skipped, an optional
// sign, digits with at most one "." as decimal point, an optional exponent
// ("e" or "E", optional sign, digits). Reading stops at the first character
// that cannot continue the number, so "1,234" gives 1 and "2024-03-15" 2024.
// A text that does not begin with a number gives 0; never fails. A number too
// large for a double gives an infinity, one too small 0.
double Val(QStringView text);

// ---- Rounding ---------------------------------------------------------------

// To the nearest whole number, exact halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0; values beyond the range of
// qint64 give its limits.
qint64 CLng(double value);

// To `digits` decimals (0..15; fewer than 0 count as 0), exact halves to the
// even neighbour. The halves are judged on the value's decimal text with 15
// significant digits, the same text NumText() shows, not on its binary value:
// 2.675 (stored as 2.67499999...) rounds to 2.68 because its text is "2.675"
// and 7 is odd; 0.125 gives 0.12, 0.135 gives 0.14; 1.3 * 1.15 (stored as
// 1.4949999...) shows as 1.495 and gives 1.5. So the result is what a user who
// reads the shown number would work out by hand.
double Round(double value, int digits = 0);

// Whole-number remainder truncating toward zero: the sign follows the
// dividend (-7 Mod 3 = -1, 7 Mod -3 = 1). A divisor of 0 gives 0.
qint64 Mod(qint64 dividend, qint64 divisor);

// ---- Numbers to text ----------------------------------------------------------

// The general text of a number: at most 15 significant digits, no grouping, no
// trailing zeros, "." as decimal point, "-0" written "0". Exponent form from
// 1E+15 up and below 1E-04, written as stored texts spell it
// ("1E+20", "1.5E-07").
QString NumText(double value);
// The same text as Latin-1 characters written at `out`, which has room for NumCharsRoom of them;
// gives their number. For a caller that puts the text into a buffer of its own.
constexpr int NumCharsRoom = 48;
int NumChars(double value, char *out);

// A number through a picture of "0", "#", "," and one ".": "0" a digit always
// shown, "#" a digit shown when there is one, a "," anywhere before the point
// groups the whole part by thousands. So "000" pads to 3 digits, "#,##0.00"
// gives "1,234.50". The value is rounded to the picture's decimals halves away
// from zero, judged on the 15-digit decimal text (2.5 -> "3", 0.125 -> "0.13"),
// as figures are rounded for display everywhere. A result that rounds to zero
// carries no "-". Any other picture (or an empty one) gives NumText(value).
QString Format(double value, QStringView pattern);

// ---- Dates -------------------------------------------------------------------

// A date and time through a picture: "yyyy" year, "yy" year in two digits,
// "mm"/"m" month, "MM" month, "dd"/"d" day, "hh"/"HH"/"h"/"H" hour 00-23,
// "nn"/"n" minutes, "ss"/"s" seconds (two letters pad to two digits). A lower-case
// "mm" or "m" means minutes when the nearest field before it is an hour or the
// nearest field after it is seconds ("hh:mm", "yymmddhhmmss"), otherwise month
// ("yyyy-mm-dd"). Every other character is copied. An invalid moment gives "".
QString Format(const QDateTime &moment, QStringView pattern);

// "yyyy-MM-dd HH:mm:ss", the form dates and times are stored and shown in.
QString DateTimeText(const QDateTime &moment);
// "yyyy-MM-dd".
QString DateText(QDate date);

// The local moment of `date` and `time` (both valid), as QDateTime(date, time) gives it. Working
// out a local moment asks the time zone each time; a save turns the same few dates into moments
// on every line, so the last few are kept.
QDateTime LocalMoment(QDate date, QTime time);
// Reads the two forms dates are written and stored in, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss",
// without the general pattern: false for a text of any other form, otherwise true with `*result`
// (invalid when the day or time does not exist).
bool ReadPlainDate(QStringView text, QDateTime *result);
// True when CDate() reads the text.
bool IsDate(QStringView text);
// Reads "yyyy-MM-dd", "yyyy-M-d" or "yyyy/M/d", optionally followed by blanks
// and "H:mm" or "H:mm:ss"; surrounding blanks are ignored. Local time. A text in
// another form or naming a day or time that does not exist gives an invalid
// QDateTime and *ok false.
QDateTime CDate(QStringView text, bool *ok = nullptr);

// Adds `n` units to a moment: 'y' years, 'm' months, 'd' days, 'h' hours,
// 'n' minutes, 's' seconds (upper case too). Years and months keep the day but
// clamp it to the month's end (31 Jan + 3 months = 30 Apr). Hours, minutes and
// seconds count on the clock face, so no daylight-saving jump shifts them.
// Another unit gives an invalid QDateTime.
QDateTime DateAdd(QChar unit, int n, const QDateTime &moment);

// The number of unit boundaries crossed from `from` to `to` (negative when
// `to` is earlier): 'y' new years, 'm' first days of months, 'd' midnights,
// 'h' full hours, 'n' full minutes, 's' seconds (upper case too). So 23:59 to
// 00:01 the next day is 1 day and 2 minutes. Another unit gives 0.
qint64 DateDiff(QChar unit, const QDateTime &from, const QDateTime &to);

// Day of the week with Monday = 1 ... Sunday = 7 (the program always counts
// weeks from Monday). 0 for an invalid date.
int Weekday(QDate date);

// Days of a month, or 0 for a month outside 1..12.
int DaysOfMonth(int year, int month);

// ---- Truth values ------------------------------------------------------------

// "True" or "False", the texts stored settings and fields hold for Boolean values.
QString BoolText(bool value);

// A truth value from a variant: a bool as it is; a number true when not 0; a
// text "True"/"False" in any letter case, or a text that is a number as a whole
// (surrounding blanks allowed), true when not 0. Anything else (an empty text,
// an invalid or null variant, other text) gives false with *ok false.
bool CBool(const QVariant &value, bool *ok = nullptr);

// ---- GBK ---------------------------------------------------------------------

// Text in the Chinese ANSI code page (GBK) in which exported files are written and
// byte-length limits are measured. Characters GBK cannot encode become "?".
QByteArray ToGbk(QStringView text);
// Bytes that GBK cannot decode become "?".
QString FromGbk(const QByteArray &bytes);
// Length in GBK bytes: 1 for ASCII, 2 for Chinese.
int GbkLength(QStringView text);

// ---- Twips -------------------------------------------------------------------

// Stored layout sizes are in twips; the screen is taken as
// 96 dots per inch, so 15 twips make a pixel. Results round as CLng does.
constexpr int TwipsPerPixel = 15;
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
int PixelsToTwipsX(double pixels);
int PixelsToTwipsY(double pixels);

} // namespace vb
