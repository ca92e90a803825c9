// Period frames and the presets of the find button, with today fixed.
#include "reports/work/report_periods.h"

#include <gtest/gtest.h>

namespace {

QString text(const QDateTime &dt)
{
    return mdlRpt::DateTimeText(dt);
}

TEST(ReportPeriods, FramesOfYearMonthAndQuarter)
{
    const mdlRpt::Period q2 = mdlRpt::QuarterOfYear(2024, 2);
    EXPECT_EQ(mdlRpt::DateText(q2.Start.date()), QStringLiteral("2024-04-01"));
    EXPECT_EQ(mdlRpt::DateText(q2.End.date()), QStringLiteral("2024-06-30"));
    // 2024 is a leap year, so the end has to come from the calendar and not from a fixed 28 days.
    // December, checked next, must end in its own year although the following month lies in 2024.
    const mdlRpt::Period feb = mdlRpt::MonthOfYear(2024, 2);
    EXPECT_EQ(mdlRpt::DateText(feb.End.date()), QStringLiteral("2024-02-29"));
    EXPECT_EQ(mdlRpt::DateText(mdlRpt::MonthOfYear(2023, 12).End.date()), QStringLiteral("2023-12-31"));
    // Both edges of the quarters are covered, such as 3 giving 1 and 4 giving 2. A month outside 1
    // to 12 gives 0 and is not moved to the nearest quarter.
    for (const auto &[month, quarter] : {std::pair{1, 1}, {3, 1}, {4, 2}, {9, 3}, {10, 4}, {12, 4}, {0, 0}, {13, 0}})
        EXPECT_EQ(mdlRpt::GetSeasonOfMonth(month), quarter) << month;
}

TEST(ReportPeriods, DateRangeTakesTheBusinessDayStartAtMidnight)
{
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime end(QDate(2024, 1, 31), QTime(0, 0));
    // The end takes 08:00 on the 31st itself, not on the day after, so the range stops when that
    // day's shift begins.
    const mdlRpt::Period r = mdlRpt::DayRange(start, end, QStringLiteral("08:00:00"));
    EXPECT_EQ(text(r.Start), QStringLiteral("2024-01-01 08:00:00"));
    EXPECT_EQ(text(r.End), QStringLiteral("2024-01-31 08:00:00"));
    // A picker with a time of day keeps it.
    const mdlRpt::Period t = mdlRpt::DayRange(QDateTime(QDate(2024, 1, 1), QTime(9, 15)), end, QStringLiteral("08:00:00"));
    EXPECT_EQ(text(t.Start), QStringLiteral("2024-01-01 09:15:00"));
}

TEST(ReportPeriods, PresetsOnAWednesdayWithAShiftStart)
{
    const QDate today(2024, 1, 17); // a Wednesday
    struct Case {
        const char *key;
        const char *start;
        const char *end;
    };
    // With a 02:00 shift start, a day runs to one second before the next day's start, so the 17th
    // ends on the 18th at 01:59:59. The week presets differ: lastweek uses plain calendar days,
    // while thisweek begins on Monday at midnight but ends with today's shift.
    const Case cases[] = {
        {"DayCur", "2024-01-17 02:00:00", "2024-01-18 01:59:59"},
        {"DayPre", "2024-01-16 02:00:00", "2024-01-17 01:59:59"},
        {"DayThree", "2024-01-15 02:00:00", "2024-01-18 01:59:59"},
        {"MonthOne", "2023-12-01 02:00:00", "2024-01-01 01:59:59"},
        {"lastweek", "2024-01-08 00:00:00", "2024-01-14 23:59:59"},
        {"thisweek", "2024-01-15 00:00:00", "2024-01-18 01:59:59"},
        {"HalfYear", "2024-01-01 02:00:00", "2024-07-01 01:59:59"},
        {"halfyearnext", "2024-07-01 02:00:00", "2025-01-01 01:59:59"},
        {"AllDate", "2000-01-01 02:00:00", "2024-01-18 01:59:59"},
    };
    for (const Case &c : cases) {
        mdlRpt::Period p;
        // The assertion stops the test on an unknown key, since the texts below would otherwise be
        // compared with a period that was not filled.
        ASSERT_TRUE(mdlRpt::PresetRange(QString::fromLatin1(c.key), today, QStringLiteral("02:00:00"), &p)) << c.key;
        EXPECT_EQ(text(p.Start), QString::fromLatin1(c.start)) << c.key;
        EXPECT_EQ(text(p.End), QString::fromLatin1(c.end)) << c.key;
    }
    mdlRpt::Period p;
    EXPECT_FALSE(mdlRpt::PresetRange(QStringLiteral("Someday"), today, {}, &p));
    // On a Sunday the previous week is the one before the current Monday.
    ASSERT_TRUE(mdlRpt::PresetRange(QStringLiteral("lastweek"), QDate(2024, 1, 21), {}, &p));
    // January 21 belongs to the week of Monday the 15th, so seven days earlier gives the 8th. A
    // week starting on Sunday would give the 15th.
    EXPECT_EQ(text(p.Start), QStringLiteral("2024-01-08 00:00:00"));
}

TEST(ReportPeriods, ShiftTimes)
{
    // A single-digit hour, missing seconds and surrounding blanks are accepted, but an empty text
    // is not a valid time.
    EXPECT_TRUE(mdlRpt::IsValidDayTime(QStringLiteral("8:30")));
    EXPECT_TRUE(mdlRpt::IsValidDayTime(QStringLiteral(" 02:00:00 ")));
    EXPECT_FALSE(mdlRpt::IsValidDayTime(QStringLiteral("25:00")));
    EXPECT_FALSE(mdlRpt::IsValidDayTime(QString()));
    EXPECT_FALSE(mdlRpt::IsValidDayTime(QStringLiteral("abc")));
}

} // namespace
