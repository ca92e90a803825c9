// The date ranges of the list window's search button.

#include "lists/date_range_menu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Formats to whole seconds, so milliseconds in a range's end do not take part in the comparison.
QString text(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A range's end is inclusive, one second before the next day begins. With a day start of 06:00 the
// Monday runs from 06:00:00 to 05:59:59 on Tuesday. "DayCur" beside "daycur" shows that the key's
// case is ignored.
TEST(DateRangeMenu, RangesByKeyDayAndDayStart)
{
    struct Case
    {
        const char *key;
        QDate today;
        // Not applied alike to each key: it shifts both ends of "daycur" and "monthone", only the
        // end of "thisweek", and neither end of "lastweek".
        QTime dayStart;
        const char *start;
        const char *end;
    };
    // The Sunday closes the week begun on Monday the 14th, so weeks start on Monday. The January
    // date makes "monthone" step back across the year's end into December 2026.
    const QDate monday(2026, 12, 14), sunday(2026, 12, 20), january(2027, 1, 15);
    const QTime midnight(0, 0), six(6, 0);
    for (const Case &c : {
             Case{"daycur", monday, midnight, "2026-12-14 00:00:00", "2026-12-14 23:59:59"},
             Case{"DayCur", monday, six, "2026-12-14 06:00:00", "2026-12-15 05:59:59"},
             Case{"daypre", monday, midnight, "2026-12-13 00:00:00", "2026-12-13 23:59:59"},
             Case{"dayprepre", monday, midnight, "2026-12-12 00:00:00", "2026-12-12 23:59:59"},
             Case{"daythree", monday, midnight, "2026-12-12 00:00:00", "2026-12-14 23:59:59"},
             Case{"thisweek", monday, six, "2026-12-14 00:00:00", "2026-12-15 05:59:59"},
             Case{"thisweek", sunday, midnight, "2026-12-14 00:00:00", "2026-12-20 23:59:59"},
             Case{"lastweek", monday, six, "2026-12-07 00:00:00", "2026-12-13 23:59:59"},
             Case{"week", monday, midnight, "2026-12-08 00:00:00", "2026-12-14 23:59:59"},
             Case{"monthcur", monday, midnight, "2026-12-01 00:00:00", "2026-12-14 23:59:59"},
             Case{"monthone", january, six, "2026-12-01 06:00:00", "2027-01-01 05:59:59"},
             Case{"halfyear", monday, midnight, "2026-01-01 00:00:00", "2026-06-30 23:59:59"},
             Case{"halfyearnext", monday, midnight, "2026-07-01 00:00:00", "2026-12-31 23:59:59"},
             Case{"year", monday, midnight, "2026-01-01 00:00:00", "2026-12-14 23:59:59"},
             Case{"alldate", monday, midnight, "2000-01-01 00:00:00", "2026-12-14 23:59:59"},
         }) {
        QDateTime start, end;
        ASSERT_TRUE(mdlSystem::TbrDateRange(QString::fromLatin1(c.key), c.today, c.dayStart, &start, &end)) << c.key;
        EXPECT_EQ(text(start), QString::fromLatin1(c.start)) << c.key;
        EXPECT_EQ(text(end), QString::fromLatin1(c.end)) << c.key;
    }
    QDateTime start, end;
    EXPECT_FALSE(mdlSystem::TbrDateRange(QStringLiteral("printset"), monday, midnight, &start, &end));
}

// The added entry is the witness: 13 entries plus one stay 14 after the second call, whereas a
// rebuilt menu would have lost the extra one or doubled the rest.
TEST(DateRangeMenu, TheMenuIsBuiltOncePerButton)
{
    QAction find;
    mdlSystem::InitTbrDateMenu(&find, 0);
    ASSERT_NE(find.menu(), nullptr);
    EXPECT_EQ(find.menu()->actions().size(), 13);
    EXPECT_EQ(find.menu()->actions().first()->text(), QStringLiteral("当日报表"));
    EXPECT_EQ(find.menu()->actions().last()->objectName(), QStringLiteral("alldate"));
    find.menu()->addAction(QStringLiteral("extra"));
    mdlSystem::InitTbrDateMenu(&find, 1);
    EXPECT_EQ(find.menu()->actions().size(), 14);
    // QAction::setMenu does not take ownership, so the action on the stack would not free the
    // menu.
    delete find.menu();
}

} // namespace
