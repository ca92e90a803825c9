/*
 * Computes period bounds from the dates passed in, without reading a clock. DayStart turns the
 * day-start setting into a time, which the presets, the frame defaults and DayRange put on their
 * dates. Presets and frame defaults end one second before the next period would begin, while
 * months and quarters end at midnight of their last day. The text functions at the end give such
 * values a fixed format.
 */
#include "reports/work/report_periods.h"

#include <array>

namespace mdlRpt {

QTime DayStart(const QString &dayTimeStart)
{
    // The first format that fits wins: "8:30" fails both formats with seconds and is read by
    // "H:mm".
    for (const char *format : {"H:mm:ss", "HH:mm:ss", "H:mm", "HH:mm"}) {
        const QTime t = QTime::fromString(dayTimeStart.trimmed(), QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return QTime(0, 0);
}

bool IsValidDayTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // These are the formats DayStart tries, so a text accepted here is one it reads and does not
    // replace with midnight. Keep the two lists alike.
    for (const char *format : {"H:mm:ss", "HH:mm:ss", "H:mm", "HH:mm"}) {
        if (QTime::fromString(t, QString::fromLatin1(format)).isValid())
            return true;
    }
    return false;
}

Period MonthOfYear(int year, int month)
{
    const QDate first(year, month, 1);
    // One month on and one day back finds the last day whatever the month's length: February 2024
    // goes to 1 March and back to 29 February.
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1).addDays(-1), QTime(0, 0))};
}

Period QuarterOfYear(int year, int quarter)
{
    // Quarter 3 starts in month 3 * 3 - 2 = 7 and so ends on 30 September.
    const QDate first(year, quarter * 3 - 2, 1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(3).addDays(-1), QTime(0, 0))};
}

int GetSeasonOfMonth(int month)
{
    if (month < 1 || month > 12)
        return 0;
    // Integer division groups the months in threes: month 3 gives 2 / 3 + 1 = 1, month 4 gives 3 /
    // 3 + 1 = 2.
    return (month - 1) / 3 + 1;
}

Period DayRange(const QDateTime &start, const QDateTime &end, const QString &dayTimeStart)
{
    const QTime d = DayStart(dayTimeStart);
    // With a day start of 08:30, a picker at midnight becomes 08:30 of the same date and one at
    // 14:00 stays. The end is treated like the start, and no second is taken off it.
    auto bound = [&d](const QDateTime &v) { return v.time() == QTime(0, 0) ? QDateTime(v.date(), d) : v; };
    return {bound(start), bound(end)};
}

bool PresetRange(const QString &key, const QDate &today, const QString &dayTimeStart, Period *period)
{
    const QTime t = DayStart(dayTimeStart);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Monday stays where it is and a Sunday
    // goes back six days.
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    const QDate tomorrow = today.addDays(1);
    const QDate firstOfMonth(today.year(), today.month(), 1);
    auto at = [&t](const QDate &d) { return QDateTime(d, t); };
    struct Preset {
        const char *key;
        QDateTime start;
        QDateTime end;
    };
    // The ends in this table are exclusive; the second comes off once, when a preset is picked.
    // "lastweek" and the start of "thisweek" use midnight instead of the day start.
    const std::array presets{
        Preset{"daycur", at(today), at(tomorrow)},
        Preset{"daypre", at(today.addDays(-1)), at(today)},
        Preset{"dayprepre", at(today.addDays(-2)), at(today.addDays(-1))},
        Preset{"daythree", at(today.addDays(-2)), at(tomorrow)},
        Preset{"week", at(today.addDays(-6)), at(tomorrow)},
        Preset{"lastweek", QDateTime(monday.addDays(-7), QTime(0, 0)), QDateTime(monday, QTime(0, 0))},
        Preset{"thisweek", QDateTime(monday, QTime(0, 0)), at(tomorrow)},
        Preset{"monthcur", at(firstOfMonth), at(tomorrow)},
        Preset{"monthone", at(firstOfMonth.addMonths(-1)), at(firstOfMonth)},
        Preset{"halfyear", at(QDate(today.year(), 1, 1)), at(QDate(today.year(), 7, 1))},
        Preset{"halfyearnext", at(QDate(today.year(), 7, 1)), at(QDate(today.year() + 1, 1, 1))},
        Preset{"year", at(QDate(today.year(), 1, 1)), at(tomorrow)},
        Preset{"alldate", at(QDate(2000, 1, 1)), at(tomorrow)},
    };
    const QString k = key.toLower();
    for (const Preset &p : presets) {
        // "daycur" on 5 May with a day start of 08:30 gives 5 May 08:30:00 to 6 May 08:29:59. When
        // no key matches, *period is left as it was.
        if (k == QLatin1String(p.key)) {
            *period = {p.start, p.end.addSecs(-1)};
            return true;
        }
    }
    return false;
}

Period Frame0Start(const QDate &today, const QString &dayTimeStart, int softID)
{
    const QTime t = DayStart(dayTimeStart);
    // One second past midnight counts as a time of day for DayRange, which would replace plain
    // midnight with the day start.
    const QDateTime start = softID == 95 ? QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1))
                                         : QDateTime(today.addDays(-30), t);
    return {start, QDateTime(today.addDays(1), t).addSecs(-1)};
}

Period Frame2Start(const QDate &today, const QString &dayTimeStart)
{
    const QTime t = DayStart(dayTimeStart);
    return {QDateTime(today, t), QDateTime(today.addDays(1), t).addSecs(-1)};
}

QString DateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace mdlRpt
