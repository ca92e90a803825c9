#pragma once
// The date-range menu of the list window's search button: thirteen ready-made ranges (today,
// yesterday, this week, last month, the half years, since the books were opened …) that set the
// window's two date pickers. A business day begins at the day start time, the setting
// "DayTimeStart" (default "00:00:00"), and ends one second before the same time the next day.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class QAction;
class QDateTimeEdit;
class QObject;

namespace mdlSystem {

// Makes `button` a drop-down with the thirteen ranges, once per button; each entry's key is its
// object name. `kind` (0 for a date column, 1 otherwise) gives the same menu.
void InitTbrDateMenu(QAction *button, int kind);

// The range of entry `key` (any case) on day `today` with day start `dayStart`: the first moment
// and the last (one second before the range's end). False for a key that names no range.
bool TbrDateRange(const QString &key, const QDate &today, const QTime &dayStart, QDateTime *start, QDateTime *end);

// Sets the two pickers to the range of the chosen entry; an unknown key or a day start time that
// is no time is logged and leaves them as they were.
void TbrButtonMenuClick(const QString &key, QDateTimeEdit *start, QDateTimeEdit *end);

} // namespace mdlSystem
