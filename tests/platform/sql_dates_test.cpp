// Dates travel to the engines as "yyyy-MM-dd HH:mm:ss" texts and come back from SQLite as texts:
// the direct writing and reading of the plain forms must give what the general formatter and
// parser give, and leave every other form to them.

#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(SqlDates, BoundTextIsTheFormattersText)
{
    const QDateTime moments[] = {
        QDateTime(QDate(2024, 3, 5), QTime(8, 30, 5)),
        QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)), // milliseconds are dropped
        QDateTime(QDate(1901, 1, 1), QTime(0, 0)),
        QDateTime(QDate(99, 7, 4), QTime(1, 2, 3)), // a year of fewer digits is padded
        QDateTime(QDate(9999, 12, 31), QTime(12, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0)), // before the year 1: the formatter's own form
        QDateTime(QDate(12345, 1, 1), QTime(0, 0)),
        QDateTime(),
    };
    for (const QDateTime &d : moments) {
        SCOPED_TRACE(d.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(SqlTypes::BindValue(d), QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        const QDate day = d.date();
        EXPECT_EQ(SqlTypes::BindValue(day),
                  QVariant(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")));
    }
}

// Moments a save binds again and again, each beside others that differ from it in one part only,
// in more of them than are ever bound at once: each gives its own text every time, on every
// thread.
TEST(SqlDates, RecurringMomentsKeepTheirOwnTexts)
{
    const QDate day(2024, 3, 5);
    const QTime time(8, 30, 5, 250);
    const std::vector<QDateTime> moments = {
        QDateTime(day, time),
        QDateTime(day, QTime(8, 30, 5, 900)), // the same second
        QDateTime(day, QTime(8, 30, 6)),
        QDateTime(day, QTime(8, 31, 5)),
        QDateTime(day, QTime(9, 30, 5)),
        QDateTime(day.addDays(1), time),
        QDateTime(day.addMonths(1), time),
        QDateTime(day.addYears(1), time),
        QDateTime(day, time, Qt::UTC),
        QDateTime(day, time).toUTC(),
        QDateTime(day, QTime(0, 0)),
        QDateTime(QDate(1901, 1, 1), QTime(0, 0)),
        QDateTime(QDate(2024, 5, 3), time),
    };
    const auto wrongTexts = [&moments](int rounds) {
        int wrong = 0;
        for (int r = 0; r < rounds; ++r)
            for (std::size_t k = 0; k < moments.size(); ++k) {
                // Forwards, backwards and by a stride, so each comes after different ones.
                const QDateTime &d = moments[r % 3 == 0 ? k : r % 3 == 1 ? moments.size() - 1 - k
                                                                         : (k * 5) % moments.size()];
                if (SqlTypes::BindValue(d) != QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
                    ++wrong;
                if (SqlTypes::BindValue(d.date())
                    != QVariant(d.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")))
                    ++wrong;
            }
        return wrong;
    };
    EXPECT_EQ(wrongTexts(6), 0);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] { wrong += wrongTexts(300); });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(SqlDates, StoredTextReadsAsTheParserReadsIt)
{
    struct Case
    {
        const char *text;
        QDateTime expected; // invalid: stays the text
    };
    const Case cases[] = {
        {"2024-03-05 08:30:05", QDateTime(QDate(2024, 3, 5), QTime(8, 30, 5))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {" 2024-03-05 08:30:05 ", QDateTime(QDate(2024, 3, 5), QTime(8, 30, 5))},
        {"2024-03-05T08:30:05", QDateTime(QDate(2024, 3, 5), QTime(8, 30, 5))},
        {"2024-03-05 08:30:05.250", QDateTime(QDate(2024, 3, 5), QTime(8, 30, 5, 250))},
        {"2024-03-05 08:30", QDateTime(QDate(2024, 3, 5), QTime(8, 30))},
        {"2024-02-30 08:30:05", QDateTime()},
        {"2024-13-01", QDateTime()},
        {"2024-03-05 25:00:00", QDateTime()},
        {"2024-03-0x", QDateTime()},
        {"20240305", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QVariant read = SqlTypes::FromStorage(AdoType::DateTime, text);
        if (c.expected.isValid()) {
            ASSERT_EQ(read.typeId(), QMetaType::QDateTime);
            EXPECT_EQ(read.toDateTime(), c.expected);
            EXPECT_EQ(read.toDateTime().timeSpec(), Qt::LocalTime);
        } else {
            EXPECT_EQ(read, QVariant(text));
        }
    }
}

} // namespace
