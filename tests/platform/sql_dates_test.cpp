// Dates travel to the engines as "yyyy-MM-dd HH:mm:ss" texts and come back from SQLite as texts:
// the direct writing and reading of the plain forms must give what the general formatter and
// parser give, and leave every other form to them.

#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"

#include <QDateTime>
#include <gtest/gtest.h>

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
