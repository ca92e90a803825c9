// Bill and record numbers: the layouts of every format, the counting periods, stepping on past
// taken numbers and the failures that give no number.

#include "bills/engine/order_numbering.h"
#include "core/globals.h"
#include "bills_fixture.h"

#include "platform/sys/clock.h"

#include <QDir>


namespace {

class OrderNumbering : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user ID is printed with at least two digits, so it appears as 07 in the expected
        // numbers.
        glngUserID = 7;
    }

    void TearDown() override
    {
        // The department code is global and would otherwise end up in the prefixes of a later
        // test.
        gstrDeptCode.clear();
        BillsTest::TearDown();
    }

    // Without a code the bill is called B and its ID, which cannot collide with the XS numbers
    // under test. Such bills raise the count but never occupy a candidate number.
    void addBill(int id, int orderType, const QString &billDate, const QString &code = {},
                 const QString &table = QStringLiteral("JXC_Order"))
    {
        exec(QStringLiteral("INSERT INTO %1 (ID, Code, OrderType, BillDate) VALUES (?, ?, ?, ?)").arg(table),
             {id, code.isEmpty() ? QStringLiteral("B%1").arg(id) : code, orderType, billDate});
    }

    // `n` bills of type `orderType` on `billDate`, IDs from `firstId` on.
    void addBills(int n, int orderType, const QString &billDate, int firstId = 1)
    {
        for (int i = 0; i < n; ++i)
            addBill(firstId + i, orderType, billDate);
    }

    // A record table of the record dialog's kind.
    void makeRecordTable()
    {
        exec(QStringLiteral("CREATE TABLE T_NumRec (ID INTEGER NOT NULL PRIMARY KEY, Code CITEXT COLLATE zhci, "
                            "InDate TIMESTAMP)"));
    }
    void addRecord(int id, const QString &date, const QString &code = {})
    {
        exec(QStringLiteral("INSERT INTO T_NumRec (ID, Code, InDate) VALUES (?, ?, ?)"),
             {id, code.isEmpty() ? QStringLiteral("R%1").arg(id) : code, date});
    }

    // Today is fixed at 15 March 2024, so numbers made without a date can be predicted.
    vb::FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(9, 30))};
};

struct FormatCase
{
    const char *format;
    const char *number;
};

// Twelve bills of the type in the counted period (whatever the period), none of the candidates taken.
TEST_P(OrderNumbering, EveryFormatLaysOutTheThirteenthBill)
{
    // The twelve bills have the IDs 1 to 12 and lie on one day. Day, month and year all count 12
    // and the highest ID is 12 too, so 13 comes next whichever way a format counts.
    addBills(12, 2, "2024-03-15 10:00:00");
    // A format of date letters alone gives prefix, date, user and a counter of at least two
    // digits: XS, 20240315, 07, 13. One with zeros after the date leaves the user out and takes
    // the counter's width from the zeros. Zeros alone bring the user back in place of the date. An
    // empty format works as yyyymmdd.
    const FormatCase cases[] = {
        {"yyyymmdd", "XS202403150713"},      {"", "XS202403150713"},         {"YYYYMMDD", "XS202403150713"},
        {"yymmdd", "XS2403150713"},          {"_yyyymmdd_", "XS_2024031507_13"}, {"yyyymmdd-0000", "XS20240315-0013"},
        {"yyyy0000", "XS20240013"},          {"yyyymm0000", "XS2024030013"}, {"YYYYMM0000", "XS2024030013"},
        {"yyyymm-0000", "XS202403-0013"},    {"000000", "XS07000013"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QLatin1String(c.format), QStringLiteral("2024-03-15")),
                  QLatin1String(c.number))
            << c.format;
}

struct PeriodCase
{
    const char *format;
    const char *number; // with bills on 14 Mar, 15 Mar (2), 1 Apr 2024, 31 Dec 2023 and 1 Jan 2025, and another type
};

TEST_P(OrderNumbering, EachFormatCountsItsOwnPeriodAndBillType)
{
    // The dates sit on the edges of the periods: one second before the day, its first second, and
    // the first moment of the next month and of the next year. A range off by one at either end
    // changes a count.
    addBill(1, 2, "2024-03-14 23:59:59");
    addBill(2, 2, "2024-03-15 00:00:00");
    addBill(3, 2, "2024-03-15 18:00:00");
    addBill(4, 2, "2024-04-01 00:00:00");
    addBill(5, 2, "2023-12-31 12:00:00");
    addBill(6, 2, "2025-01-01 00:00:00");
    addBill(7, 3, "2024-03-15 12:00:00"); // another bill type of the same table
    // yymmdd prints the day but counts the month, so bills 1, 2 and 3 give 04 where yyyymmdd gives
    // 03. Without a period the base is ID 7, which belongs to the other bill type, and the next
    // number is 8.
    const PeriodCase cases[] = {
        {"yyyymmdd", "XS202403150703"},  // the day: 2 bills
        {"yyyymmdd-0000", "XS20240315-0003"},
        {"yymmdd", "XS2403150704"},      // the month: 3 bills
        {"yyyymm0000", "XS2024030004"},
        {"yyyy0000", "XS20240005"},      // the year: 4 bills
        {"0000", "XS070008"},            // no period: the highest ID of the table, all types
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QLatin1String(c.format), QStringLiteral("2024-03-15")),
                  QLatin1String(c.number))
            << c.format;
}

TEST_P(OrderNumbering, StepsOnPastNumbersTakenByAnyTypeOfTheTable)
{
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QStringLiteral("yyyymmdd"), QStringLiteral("2024-03-15")),
              QStringLiteral("XS202403150701"));
    // Stored by another bill type on another day, and in another letter case.
    addBill(1, 5, "2024-01-02 00:00:00", QStringLiteral("xs202403150701"));
    addBill(2, 1, "2024-01-02 00:00:00", QStringLiteral("XS202403150702"));
    // No bill of type 2 exists, so counting starts at 01. That is taken in lower case and 02 by
    // type 1, so the third candidate is the first free one.
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QStringLiteral("yyyymmdd"), QStringLiteral("2024-03-15")),
              QStringLiteral("XS202403150703"));
    // A number stored in another header table does not count.
    addBill(1, 21, "2024-03-15 00:00:00", QStringLiteral("XS202403150703"), QStringLiteral("JXC_IOCK"));
    // The lookup for taken numbers stays within the header table of the bill type, so 03 is still
    // free for type 2.
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QStringLiteral("yyyymmdd"), QStringLiteral("2024-03-15")),
              QStringLiteral("XS202403150703"));
}

TEST_P(OrderNumbering, DateUserAndCounterRules)
{
    // An empty date is today (the fixed clock); letters before the date are dropped.
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QString(), QString()), QStringLiteral("XS202403150701"));
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QString(), QStringLiteral("ab2024-05-06")),
              QStringLiteral("XS202405060701"));
    // The first bill of a year.
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QStringLiteral("yyyy0000"), QStringLiteral("2024-07-01")),
              QStringLiteral("XS20240001"));
    // Widths are minimums: a three-digit user ID, the 100th bill of a day.
    glngUserID = 123;
    // 99 bills make this the hundredth, and neither the user ID 123 nor the counter 100 is cut to
    // two digits. The number simply grows longer.
    addBills(99, 2, "2024-03-15 08:00:00");
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QStringLiteral("yyyymmdd"), QStringLiteral("2024-03-15")),
              QStringLiteral("XS20240315123100"));
}

TEST_P(OrderNumbering, DepartmentTokenOfThePrefix)
{
    // Two spellings of the token are replaced, [DeptCode] and [deptcode]. In capitals it is
    // ordinary text and stays in the number as written.
    const std::pair<const char *, const char *> cases[] = {
        {"XS[DeptCode]", "XSD1202403150701"}, {"XS[deptcode]-", "XSD1-202403150701"}, {"XS[DEPTCODE]", "XS[DEPTCODE]202403150701"}};
    gstrDeptCode = QStringLiteral("D1");
    for (const auto &[prefix, number] : cases)
        EXPECT_EQ(mdlSystem::GetOrderCode(2, QLatin1String(prefix), QString(), QString()), QLatin1String(number)) << prefix;
    gstrDeptCode.clear();
    // With no department code the token disappears and leaves no gap in the number.
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS[DeptCode]"), QString(), QString()),
              QStringLiteral("XS202403150701"));
}

TEST_P(OrderNumbering, NoNumberWithoutAHeaderTableOrAUsableDate)
{
    // These two types have no header table to count in, so the result is empty even though prefix
    // and date are usable.
    for (const int type : {20, 60})
        EXPECT_EQ(mdlSystem::GetOrderCode(type, QStringLiteral("XS"), QString(), QStringLiteral("2024-03-15")), QString())
            << type;
    EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QString(), QStringLiteral("not a date")), QString());
    // The caller only sees an empty number. The reason goes to the log, where the bill type in
    // brackets tells the three failures apart.
    const QString log = home.log();
    EXPECT_TRUE(log.contains(QStringLiteral("mdlSystemGetOrderCode(20)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("mdlSystemGetOrderCode(60)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("mdlSystemGetOrderCode(2)"))) << log.toStdString();
}

TEST_P(OrderNumbering, AnOtherFormatIsAppliedToTheCounterAsTyped)
{
    // No period: the base is the highest ID of the header table.
    addBill(4, 9, "2020-01-01 00:00:00", QStringLiteral("XS07005"));
    // The highest ID is 4, so the counter starts at 5. With 000 that makes XS07005, which bill 4
    // already has, and the next step gives XS07006. The other two formats print a bare 5 after the
    // user ID, and XS075 is free.
    const FormatCase cases[] = {{"000", "XS07006"}, {"#,##0", "XS075"}, {"X", "XS075"}};
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::GetOrderCode(2, QStringLiteral("XS"), QLatin1String(c.format), QString()),
                  QLatin1String(c.number))
            << c.format;
}

TEST_P(OrderNumbering, RecordCodesCountTheDateFieldOrAllRows)
{
    makeRecordTable();
    // The IDs start at 11, well above the five rows stored, so a number based on the highest ID
    // cannot be mistaken for one based on a row count.
    addRecord(11, "2024-03-14 10:00:00");
    addRecord(12, "2024-03-15 10:00:00");
    addRecord(13, "2024-03-31 10:00:00");
    addRecord(14, "2024-12-31 00:00:00");
    addRecord(15, "2024-12-31 10:00:00"); // after midnight of the last day: outside "up to 31 December"
    // Counting by InDate gives 1 for the day, 3 for March and 4 for the year, and the code takes
    // the next number. With no date field all five rows count and the result is 06 or 000006.
    const struct
    {
        const char *format;
        const char *dateField;
        const char *code;
    } cases[] = {
        {"yyyymmdd", "InDate", "KH202403150702"}, // the day
        {"yymmdd", "InDate", "KH2403150702"},     // records count the day, bills the month
        {"yyyymm0000", "InDate", "KH2024030004"},
        {"yyyy0000", "InDate", "KH20240005"},
        {"yyyymmdd-0000", "InDate", "KH20240315-0002"},
        {"000000", "InDate", "KH000016"},         // the highest ID, without the user's ID
        {"yyyymmdd", "", "KH202403150706"},       // no date field: every row counts, whatever the format
        {"000000", "", "KH000006"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::GetOrderCodeEx(QStringLiteral("T_NumRec"), QStringLiteral("Code"), QStringLiteral("KH"),
                                            QLatin1String(c.format), QStringLiteral("2024-03-15"), QLatin1String(c.dateField)),
                  QLatin1String(c.code))
            << c.format << " / " << c.dateField;
}

TEST_P(OrderNumbering, RecordCodesStepOnAndRefuseBadNames)
{
    makeRecordTable();
    // Two rows without a date field make 3 the first candidate. KH000003 is taken, so the result
    // is 4. KH000002 lies below the start and is never tried.
    addRecord(1, "2024-03-15 10:00:00", QStringLiteral("KH000002"));
    addRecord(2, "2024-03-15 10:00:00", QStringLiteral("KH000003"));
    EXPECT_EQ(mdlSystem::GetOrderCodeEx(QStringLiteral("T_NumRec"), QStringLiteral("Code"), QStringLiteral("KH"),
                                        QStringLiteral("000000"), QString(), QString()),
              QStringLiteral("KH000004"));
    // Table and field names become part of the SQL text and cannot be bound as parameters.
    // Anything that is not a plain name is therefore refused before a query runs, and the date
    // field is held to the same rule.
    EXPECT_EQ(mdlSystem::GetOrderCodeEx(QStringLiteral("T_NumRec; DROP TABLE T_NumRec"), QStringLiteral("Code"),
                                        QStringLiteral("KH"), QString(), QString(), QString()),
              QString());
    EXPECT_EQ(mdlSystem::GetOrderCodeEx(QStringLiteral("T_NumRec"), QStringLiteral("Code"), QStringLiteral("KH"),
                                        QString(), QString(), QStringLiteral("InDate>0 OR 1")),
              QString());
    // Both rows are still there, so no part of the refused table name was executed.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM T_NumRec")), 2);
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlSystemGetOrderCodeEx("))) << home.log().toStdString();
}

TEST_P(OrderNumbering, RecordCodeIsEmptyWhenItsQueriesFail)
{
    makeRecordTable();
    addRecord(1, "2024-03-15 10:00:00", QStringLiteral("KH000002"));
    // The first case gets through the count and fails only when its candidate is looked up. A
    // failed lookup must not pass for a free number, or a duplicate could be handed out.
    const struct
    {
        const char *table;
        const char *numberField;
        const char *dateField;
    } cases[] = {
        {"T_NumRec", "NoSuchCode", ""},      // the existence test fails
        {"T_NumRec", "Code", "NoSuchDate"},  // the count fails
        {"T_NoSuchTable", "Code", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mdlSystem::GetOrderCodeEx(QLatin1String(c.table), QLatin1String(c.numberField), QStringLiteral("KH"),
                                            QStringLiteral("yyyymmdd"), QStringLiteral("2024-03-15"),
                                            QLatin1String(c.dateField)),
                  QString())
            << c.table << " " << c.numberField << " " << c.dateField;
    }
    // One log entry for each of the three calls: a failure ends the call at once and is not
    // retried with the next candidate.
    EXPECT_EQ(home.log().count(QStringLiteral("mdlSystemGetOrderCodeEx(")), 3) << home.log().toStdString();
}

TEST_P(OrderNumbering, CounterOfABillTypeMovesOnlyAboveZero)
{
    // Three rows of type 2 hold a positive, a zero and a negative counter. The row of type 5 shows
    // whether a change spills over to another bill type.
    exec(QStringLiteral("INSERT INTO TP_OrderCode (ID, OrderType, OrderNumber) VALUES (1, 2, 3), (2, 2, 0), "
                        "(3, 2, -1), (4, 5, 3)"));
    const auto numbers = [this] {
        QList<int> out;
        auto rs = db().OpenRecordset(QStringLiteral("SELECT OrderNumber FROM TP_OrderCode ORDER BY ID"));
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << rs->Field(0).toInt();
        return out;
    };
    // The 3 falls to 2. The 0 stays and does not become -1, and the row of type 5 keeps its 3.
    mdlSystem::UpdateOrderCodeNumber(2, -1);
    EXPECT_EQ(numbers(), (QList<int>{2, 0, -1, 3}));
    // Zero does not move upwards either, so a counter that has reached 0 is not started again by
    // this call.
    mdlSystem::UpdateOrderCodeNumber(2, 1);
    EXPECT_EQ(numbers(), (QList<int>{3, 0, -1, 3}));
    // The 7 sets only the direction, not the size of the step: 3 becomes 2.
    mdlSystem::UpdateOrderCodeNumber(2, 7); // any direction but 1 lowers
    EXPECT_EQ(numbers(), (QList<int>{2, 0, -1, 3}));
}

INSTANTIATE_ENGINES(OrderNumbering);

} // namespace
