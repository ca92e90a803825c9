/*
 * Plain conversions that keep no results between calls, each independent of the others.
 * DateRangeOf builds half-open ranges from month and day starts with the small helpers above it,
 * and turns them into inclusive ones only at the end. SqlToServer and ParseScaleBarCode each walk
 * their text once from left to right, the first tracking whether it is inside quotes, the second
 * pairing each character with a pattern letter.
 */
#include "core/date_presets.h"

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"


namespace mdlSystem {

namespace {

// A month such as 0 or 13 makes the QDate invalid and with it the result, which DateRangeOf relies
// on to reject a bad period.
QDateTime dayStart(int year, int month, int day = 1)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// The first month (1, 4, 7 or 10) of the quarter a month lies in.
int quarterStart(int month)
{
    // Integer division drops the place within the quarter: month 8 gives 7 / 3 = 2, then 2 * 3 + 1
    // = 7.
    return (month - 1) / 3 * 3 + 1;
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// Types 3, 41 and 48 share command 1084, so a command id does not lead back to a single bill type.
int GetObjIDByOrderType(int orderType)
{
    switch (orderType) {
    case 1: return 1221;
    case 2: return 1083;
    case 3:
    case 41:
    case 48: return 1084;
    case 4: return 1605;
    case 9: return 1611;
    case 31: return 1381;
    case 33: return 1080;
    case 35: return 1079;
    case 36: return 1081;
    case 42: return 1086;
    case 43: return 1087;
    case 44: return 1089;
    case 45: return 1088;
    case 51: return 1090;
    case 52: return 1047;
    case 53: return 1091;
    case 54: return 1049;
    case 55: return 1051;
    case 56: return 1382;
    case 57: return 1094;
    case 58: return 1092;
    case 71: return 1082;
    case 81: return 1085;
    case 101: return 1612;
    case 2451: return 1602;
    case 4701: return 1420;
    case 4702: return 1423;
    case 4703: return 1425;
    case 4704: return 1424;
    default: return 0;
    }
}


// Each branch sets the first moment and an exclusive end, so neighbouring ranges meet without a
// gap and no branch needs the length of a month. The outputs are written only after both dates
// prove valid; when the call throws, the caller's values are unchanged.
void DateRangeOf(const QString &preset, const QDateTime &now, int accYear, int accPeriod, QDateTime *start,
                 QDateTime *end)
{
    const QDate today = now.date();
    const int year = today.year();
    const QDateTime tomorrow(today.addDays(1), QTime(0, 0));
    const int q = quarterStart(today.month());
    const int accQ = quarterStart(accPeriod);

    QDateTime from, until; // until is exclusive
    if (preset == u"所有" || preset == u"自定义") {
        from = dayStart(1900, 1);
        until = now;
    } else if (preset == u"本年至今") {
        from = dayStart(year, 1);
        until = tomorrow;
    } else if (preset == u"本月至今") {
        from = dayStart(year, today.month());
        until = tomorrow;
    } else if (preset == u"本周至今") {
        // dayOfWeek() is 1 for Monday and 7 for Sunday, so a Wednesday goes back 2 days and a
        // Sunday 6.
        from = QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0)); // weeks begin on Monday
        until = tomorrow;
    } else if (preset == u"上季") {
        // In the first quarter the previous one lies in the year before: for a day in February
        // 2024, q is 1 and the range runs from 1 October 2023 to the last second of 31 December
        // 2023.
        from = q == 1 ? dayStart(year - 1, 10) : dayStart(year, q - 3);
        until = dayStart(year, q);
    } else if (preset == u"上年") {
        from = dayStart(year - 1, 1);
        until = dayStart(year, 1);
    } else if (preset == u"会计本期") {
        from = dayStart(accYear, accPeriod);
        // Period 12 must roll into January of the next year, because month 13 would give an
        // invalid date.
        until = accPeriod == 12 ? dayStart(accYear + 1, 1) : dayStart(accYear, accPeriod + 1);
    } else if (preset == u"会计本季") {
        // The accounting quarter is taken in the calendar year, as the period's quarter of now.
        from = dayStart(year, accQ);
        // For the last quarter accQ is 10, and 10 + 3 = 13 passes December, so the range ends
        // where the next year begins.
        until = accQ + 3 > 12 ? dayStart(year + 1, 1) : dayStart(year, accQ + 3);
    } else if (preset == u"会计本年") {
        from = dayStart(accYear, 1);
        until = dayStart(accYear + 1, 1);
    } else if (preset == u"会计上期") {
        // Period 1 goes back to December of the year before. A period of 13 still gives a valid
        // start here, month 12, and is caught only by the check of the end.
        from = accPeriod == 1 ? dayStart(accYear - 1, 12) : dayStart(accYear, accPeriod - 1);
        until = dayStart(accYear, accPeriod);
    } else if (preset == u"会计上季") {
        from = accQ == 1 ? dayStart(year - 1, 10) : dayStart(year, accQ - 3);
        until = dayStart(year, accQ);
    } else if (preset == u"会计上年") {
        from = dayStart(accYear - 1, 1);
        until = dayStart(accYear, 1);
    } else {
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    }
    // An accounting period outside 1..12 names no month.
    if (!from.isValid() || !until.isValid())
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    *start = from;
    *end = until.addSecs(-1);
}


QString GetFileURL(const QString &server, const QString &filePath, const QString &fileName, const QString &fileExt)
{
    // The test matches "https" as well, so a server given with either scheme keeps it.
    const QString base = server.startsWith(QLatin1String("http")) ? server : QStringLiteral("http://") + server;
    return base + QLatin1Char('/') + filePath + QLatin1Char('/') + fileName + QLatin1Char('.') + fileExt;
}

// Works character by character instead of by text replacement, because the same characters must be
// changed outside quotes and kept inside them.
QString SqlToServer(const QString &sql)
{
    static const QString calls[] = {QStringLiteral("time()"), QStringLiteral("now()"), QStringLiteral("date()")};
    const QString now = Dialect::Now(DbTool::PostgreSQL);

    QString out;
    out.reserve(sql.size() + 16);
    // Null means outside a quoted text. Remembering which character opened it lets the other kind
    // of quote appear inside without ending it.
    QChar quote; // the quote character while inside a quoted text
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote) {
                if (i + 1 < sql.size() && sql.at(i + 1) == quote)
                    out += sql.at(++i); // a doubled quote stays inside the text
                else
                    quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        // Reached only outside quotes. It does not set the quote state, so what stands between two
        // "#" is still scanned: #2024-01-01# becomes '2024-01-01'.
        if (c == QLatin1Char('#')) {
            out += QLatin1Char('\'');
            continue;
        }
        bool replaced = false;
        // The character before must not belong to a name, or the end of a longer name such as
        // mydate() would be taken for date().
        if (i == 0 || !isIdentChar(sql.at(i - 1))) {
            for (const QString &call : calls) {
                if (QStringView(sql).mid(i).startsWith(call)) {
                    out += now;
                    // One less than the length, since the loop adds the last step: for now() i
                    // moves by 4 and then by 1.
                    i += call.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += c;
    }
    return out;
}

// With the default pattern, 2112345012506 splits into flag 21, goods code 12345, quantity digits
// 01250 and check digit 6, so the quantity is 12.5. That pattern has no "E", so no amount digits
// are collected.
void ParseScaleBarCode(const QString &barCode, QString &goodsCode, double &quantity, double &amount,
                       QString &barCodeMode)
{
    if (barCodeMode.isEmpty())
        barCodeMode = QStringLiteral("FFWWWWWNNNNNC");
    QString code, quantityDigits, amountDigits;
    // Stops at the shorter of the two texts, so a short code yields fewer digits and neither text
    // is read past its end.
    for (qsizetype i = 0; i < barCode.size() && i < barCodeMode.size(); ++i) {
        switch (barCodeMode.at(i).unicode()) {
        case u'W': code += barCode.at(i); break;
        case u'N': quantityDigits += barCode.at(i); break;
        case u'E': amountDigits += barCode.at(i); break;
        default: break; // the flag, the check digit and unknown letters
        }
    }
    goodsCode = code;
    quantity = vb::Val(quantityDigits) / 100.0;
    amount = vb::Val(amountDigits) / 100.0;
}

} // namespace mdlSystem
