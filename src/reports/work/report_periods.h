#pragma once
// The periods of the report window: the starting values of the period frames, the thirteen period
// presets of the find button and the bounds a frame gives the report's date condition. Every
// "today" comes from the program clock, so the results can be fixed in tests.
//
// The business day starts at the setting "DayTimeStart" ("hh:mm:ss"): a period runs from that
// time on its first day to one second before that time after its last day.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace mdlRpt {

struct Period {
    QDateTime Start;
    QDateTime End;
};

// "08:30:00" as a time; midnight for a text that is not one.
QTime DayStart(const QString &dayTimeStart);
// Whether today's date, a blank and `text` read as a date and time ("8:30", "08:30:00").
bool IsValidDayTime(const QString &text);

// The first and last day of a month of a year (frame 1): neither carries a time.
Period MonthOfYear(int year, int month);
// The first and last day of a quarter 1..4 of a year (frame 6).
Period QuarterOfYear(int year, int quarter);
// The quarter 1..4 of a month 1..12; 0 for other values.
int GetSeasonOfMonth(int month);

// The bounds of a date range frame (0, 2, 4): a picker without a time of day (midnight) takes
// the business day's start time.
Period DayRange(const QDateTime &start, const QDateTime &end, const QString &dayTimeStart);

// A period preset by its key ("DayCur", "lastweek", ...; case-insensitive) for `today`: the end
// already one second before the exclusive end. False for a key that names no preset.
bool PresetRange(const QString &key, const QDate &today, const QString &dayTimeStart, Period *period);

// The starting values of the frames when the window loads: frame 0 from 30 days back, frame 2 the
// business day of today.
Period Frame0Start(const QDate &today, const QString &dayTimeStart, int softID);
Period Frame2Start(const QDate &today, const QString &dayTimeStart);

// Date-time text as the conditions bind it: "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" for a date.
QString DateTimeText(const QDateTime &dt);
QString DateText(const QDate &d);

} // namespace mdlRpt
