/*
 * Checks the pure helpers of mdlSystem with tables of inputs and expected results. Most tests hold
 * their cases in a local array, loop over it and stream the input into each check, so that a
 * failure names its row. The date tests hand the current time in as an argument, which keeps their
 * results independent of the day they run. No test needs a database or leaves state for another.
 */
#include "core/date_presets.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"


#include <gtest/gtest.h>

namespace {

// Reads the fixed 19-character form used in the tables. Text of another form gives an invalid
// QDateTime, so a new row must keep the leading zeros and the seconds.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(DatePresets, CommandIdOfBillType)
{
    // Several bill types may share one command: 3, 41 and 48 all give 1084. Types without a
    // command, here 20, 60 and 61, give 0 and do not throw.
    const struct {
        int type, id;
    } cases[] = {{1, 1221}, {3, 1084}, {41, 1084}, {48, 1084}, {52, 1047}, {2451, 1602},
                 {4704, 1424}, {20, 0},   {60, 0},     {61, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::GetObjIDByOrderType(c.type), c.id) << c.type;
}

TEST(DatePresets, Ranges)
{
    // Both ends are inclusive to the second. Open ranges stop one second before now (10:20:30
    // gives 10:20:29), while the others run to 23:59:59. Weeks start on Monday, so Sunday the 19th
    // still reaches back to the 13th. Period 1 of 2023 steps back to December 2022. The accounting
    // quarter rows take the quarter from accPeriod and the year from now: period 11 with now in
    // 2024 gives October to December 2024.
    const struct {
        const char *now, *preset;
        int accYear, accPeriod;
        const char *start, *end;
    } cases[] = {
        {"2024-05-15 10:20:30", "所有", 0, 0, "1900-01-01 00:00:00", "2024-05-15 10:20:29"},
        {"2024-05-15 10:20:30", "自定义", 0, 0, "1900-01-01 00:00:00", "2024-05-15 10:20:29"},
        {"2024-05-15 10:20:30", "本年至今", 0, 0, "2024-01-01 00:00:00", "2024-05-15 23:59:59"},
        {"2024-05-15 10:20:30", "本月至今", 0, 0, "2024-05-01 00:00:00", "2024-05-15 23:59:59"},
        {"2024-05-13 08:00:00", "本周至今", 0, 0, "2024-05-13 00:00:00", "2024-05-13 23:59:59"}, // Monday
        {"2024-05-19 08:00:00", "本周至今", 0, 0, "2024-05-13 00:00:00", "2024-05-19 23:59:59"}, // Sunday
        {"2024-02-15 08:00:00", "上季", 0, 0, "2023-10-01 00:00:00", "2023-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "上季", 0, 0, "2024-01-01 00:00:00", "2024-03-31 23:59:59"},
        {"2024-05-15 08:00:00", "上年", 0, 0, "2023-01-01 00:00:00", "2023-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "会计本期", 2023, 12, "2023-12-01 00:00:00", "2023-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "会计本期", 2023, 2, "2023-02-01 00:00:00", "2023-02-28 23:59:59"},
        {"2024-05-15 08:00:00", "会计本季", 2023, 11, "2024-10-01 00:00:00", "2024-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "会计本季", 2023, 5, "2024-04-01 00:00:00", "2024-06-30 23:59:59"},
        {"2024-05-15 08:00:00", "会计本年", 2023, 5, "2023-01-01 00:00:00", "2023-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "会计上期", 2023, 1, "2022-12-01 00:00:00", "2022-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "会计上期", 2023, 7, "2023-06-01 00:00:00", "2023-06-30 23:59:59"},
        {"2024-05-15 08:00:00", "会计上季", 2023, 2, "2023-10-01 00:00:00", "2023-12-31 23:59:59"},
        {"2024-05-15 08:00:00", "会计上季", 2023, 8, "2024-04-01 00:00:00", "2024-06-30 23:59:59"},
        {"2024-05-15 08:00:00", "会计上年", 2023, 8, "2022-01-01 00:00:00", "2022-12-31 23:59:59"},
    };
    for (const auto &c : cases) {
        QDateTime start, end;
        mdlSystem::DateRangeOf(QString::fromUtf8(c.preset), at(c.now), c.accYear, c.accPeriod, &start, &end);
        EXPECT_EQ(start, at(c.start)) << c.preset << " " << c.now;
        EXPECT_EQ(end, at(c.end)) << c.preset << " " << c.now;
    }
}

TEST(DatePresets, UnknownPresetOrPeriodFails)
{
    QDateTime start, end;
    EXPECT_THROW(mdlSystem::DateRangeOf(QStringLiteral("明年"), at("2024-05-15 08:00:00"), 2024, 5, &start, &end),
                 VbError);
    // Period 13 is no month. The preset itself is known, so it is the period that makes this call
    // throw.
    EXPECT_THROW(mdlSystem::DateRangeOf(QStringLiteral("会计本期"), at("2024-05-15 08:00:00"), 2024, 13, &start, &end),
                 VbError);
    // A default QDateTime is invalid, so this shows that neither failing call had written a start
    // date before it threw.
    EXPECT_FALSE(start.isValid());
}

TEST(DatePresets, AttachmentAddress)
{
    EXPECT_EQ(mdlSystem::GetFileURL(QStringLiteral("files.local:8080"), QStringLiteral("2024/05"),
                                    QStringLiteral("合同"), QStringLiteral("pdf")),
              QStringLiteral("http://files.local:8080/2024/05/合同.pdf"));
    EXPECT_EQ(mdlSystem::GetFileURL(QStringLiteral("https://srv"), QStringLiteral("p"), QStringLiteral("n"),
                                    QStringLiteral("e")),
              QStringLiteral("https://srv/p/n.e"));
    EXPECT_EQ(mdlSystem::GetFileURL(QStringLiteral("HTTP://srv"), QStringLiteral("p"), QStringLiteral("n"),
                                    QStringLiteral("e")),
              QStringLiteral("http://HTTP://srv/p/n.e"));
}

TEST(DatePresets, SqlToServer)
{
    // The expected text is built from the PostgreSQL dialect's own expression, so a change of that
    // expression does not break these rows.
    const QString now = Dialect::Now(DbTool::PostgreSQL);
    // Date literals in # become quoted strings, and lower-case now(), date() and time() become the
    // server's expression. Quoted text must pass unchanged, with either kind of quote, and a
    // doubled '' does not end the string. The name must match as a whole: mydate() stays.
    const struct {
        const char *access;
        QString server;
    } cases[] = {
        {"Select * From T Where D>=#2020-01-01# And E<now()",
         QStringLiteral("Select * From T Where D>='2020-01-01' And E<") + now},
        {"Alter Table T Add D datetime Default (date())", QStringLiteral("Alter Table T Add D datetime Default (") + now + ")"},
        {"Select time(), NOW() From T", QStringLiteral("Select ") + now + QStringLiteral(", NOW() From T")},
        {"Update T Set Memo='#1 at now()' Where N=\"a#b\"",
         QStringLiteral("Update T Set Memo='#1 at now()' Where N=\"a#b\"")},
        {"Update T Set Memo='it''s #2' Where D=#2021-03-04#",
         QStringLiteral("Update T Set Memo='it''s #2' Where D='2021-03-04'")},
        {"Select mydate() From T", QStringLiteral("Select mydate() From T")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::SqlToServer(QString::fromUtf8(c.access)), c.server) << c.access;
}

TEST(DatePresets, ScaleBarCode)
{
    // Each pattern letter covers the character of the code at the same position. For
    // FFWWWWWNNNNNC, 2101234012505 splits into 21, 01234, 01250 and 5; the W part is the goods
    // code and the N part divided by 100 is the quantity, 12.5. The E part gives the amount in the
    // same way: 001234 is 12.34.
    const struct {
        const char *mode, *code;
        const char *goods;
        double quantity, amount;
    } cases[] = {
        {"", "2101234012505", "01234", 12.5, 0},
        {"FFWWWWWNNNNNC", "21012", "012", 0, 0},                 // shorter than the pattern
        {"FFWWWWWNNNNNC", "21012340125059999", "01234", 12.5, 0}, // extra characters ignored
        {"FWWWWEEEEEENNNNC", "2A1B2001234015097", "A1B2", 1.5, 12.34},
        {"fwwwwNNC", "2A1B2017", "", 0.01, 0}, // lower-case letters are no pattern letters
    };
    for (const auto &c : cases) {
        // The call may write to mode, so each row gets a fresh one. The other outputs start with
        // stale values to show that they are overwritten even when the code has no digits for
        // them, as in the row with 21012.
        QString mode = QString::fromUtf8(c.mode);
        QString goods = QStringLiteral("old");
        double quantity = -1, amount = -1;
        mdlSystem::ParseScaleBarCode(QString::fromUtf8(c.code), goods, quantity, amount, mode);
        EXPECT_EQ(goods, QString::fromUtf8(c.goods)) << c.code;
        EXPECT_DOUBLE_EQ(quantity, c.quantity) << c.code;
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.code;
    }
    QString mode;
    QString goods;
    double quantity = 0, amount = 0;
    mdlSystem::ParseScaleBarCode(QStringLiteral("2101234012505"), goods, quantity, amount, mode);
    EXPECT_EQ(mode, QStringLiteral("FFWWWWWNNNNNC")); // the default is kept from then on
}

} // namespace
