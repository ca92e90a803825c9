/*
 * Fills a button's drop-down from a fixed table of keys and captions and turns a chosen key into a
 * start and an end moment. Each entry carries its key as object name; TbrButtonMenuClick takes
 * such a key, reads the day start, lets TbrDateRange compute the range and writes it to the
 * pickers. TbrDateRange reads no setting, clock or widget, so equal arguments give equal ranges.
 */
#include "lists/date_range_menu.h"

#include "core/error_log.h"
#include "core/mdl_reg.h"
#include "platform/sys/clock.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QMenu>

#include <array>
#include <utility>

namespace mdlSystem {

namespace {

// A key added here needs its own branch in TbrDateRange, spelled in lower case there because the
// key is lowered before it is compared.
constexpr std::array<std::pair<const char *, const char *>, 13> kRanges{{
    {"daycur", "当日报表"},  {"daypre", "昨日报表"},    {"dayprepre", "前日报表"}, {"daythree", "近三日报表"},
    {"thisweek", "本周至今"}, {"lastweek", "上周报表"}, {"week", "最近一周"},      {"monthcur", "本月至今"},
    {"monthone", "上月"},     {"halfyear", "上半年"},   {"halfyearnext", "下半年"}, {"year", "本年至今"},
    {"alldate", "建账至今"},
}};

} // namespace

void InitTbrDateMenu(QAction *button, int)
{
    if (!button || button->property("Tag").toInt() == 1)
        return;
    QMenu *menu = button->menu();
    if (!menu) {
        menu = new QMenu(qobject_cast<QWidget *>(button->parent()));
        button->setMenu(menu);
    }
    // An existing menu is emptied and refilled, not replaced, so connections made to the menu
    // itself go on working.
    menu->clear();
    for (const auto &[key, caption] : kRanges)
        menu->addAction(QString::fromUtf8(caption))->setObjectName(QString::fromLatin1(key));
    button->setProperty("Tag", 1);
}

bool TbrDateRange(const QString &key, const QDate &today, const QTime &dayStart, QDateTime *start, QDateTime *end)
{
    const QString k = key.toLower();
    const int y = today.year();
    const int w = today.dayOfWeek();
    const auto at = [&dayStart](const QDate &d) { return QDateTime(d, dayStart); };
    const auto midnight = [](const QDate &d) { return QDateTime(d, QTime(0, 0)); };
    // `until` is the first moment after the range; one second comes off at the end. With day start
    // 08:00, "daycur" runs from 08:00:00 today to 07:59:59 tomorrow.
    QDateTime from, until;
    if (k == QLatin1String("daycur")) {
        from = at(today), until = at(today.addDays(1));
    } else if (k == QLatin1String("daypre")) {
        from = at(today.addDays(-1)), until = at(today);
    } else if (k == QLatin1String("dayprepre")) {
        from = at(today.addDays(-2)), until = at(today.addDays(-1));
    } else if (k == QLatin1String("daythree")) {
        from = at(today.addDays(-2)), until = at(today.addDays(1));
    } else if (k == QLatin1String("thisweek")) {
        from = midnight(today.addDays(1 - w)), until = at(today.addDays(1));
    } else if (k == QLatin1String("lastweek")) {
        // On a Wednesday w is 3, so -7 + 1 - 3 goes back nine days, to the Monday of the week
        // before.
        const QDate monday = today.addDays(-7 + 1 - w);
        from = midnight(monday), until = midnight(monday.addDays(7));
    } else if (k == QLatin1String("week")) {
        from = at(today.addDays(-6)), until = at(today.addDays(1));
    } else if (k == QLatin1String("monthcur")) {
        from = at(QDate(y, today.month(), 1)), until = at(today.addDays(1));
    } else if (k == QLatin1String("monthone")) {
        const QDate first(y, today.month(), 1);
        from = at(first.addMonths(-1)), until = at(first);
    } else if (k == QLatin1String("halfyear")) {
        from = at(QDate(y, 1, 1)), until = at(QDate(y, 7, 1));
    } else if (k == QLatin1String("halfyearnext")) {
        from = at(QDate(y, 7, 1)), until = at(QDate(y + 1, 1, 1));
    } else if (k == QLatin1String("year")) {
        from = at(QDate(y, 1, 1)), until = at(today.addDays(1));
    } else if (k == QLatin1String("alldate")) {
        from = at(QDate(2000, 1, 1)), until = at(today.addDays(1));
    } else {
        // Both results are still untouched here.
        return false;
    }
    *start = from;
    *end = until.addSecs(-1);
    return true;
}

void TbrButtonMenuClick(const QString &key, QDateTimeEdit *start, QDateTimeEdit *end)
{
    const QString text = mdlReg::GetRegSetting(QStringLiteral("DayTimeStart"), QStringLiteral("00:00:00")).toString();
    QTime dayStart = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    // The second format takes an hour of one digit, such as 8:30:00.
    if (!dayStart.isValid())
        dayStart = QTime::fromString(text, QStringLiteral("H:mm:ss"));
    QDateTime from, until;
    if (!dayStart.isValid() || !TbrDateRange(key, vb::Clock::Today(), dayStart, &from, &until)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("TbrButtonMenuClick"), QString(), 5,
                             QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    if (start)
        start->setDateTime(from);
    if (end)
        end->setDateTime(until);
}

} // namespace mdlSystem
