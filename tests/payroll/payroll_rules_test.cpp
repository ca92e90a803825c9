// The payroll months without a window: amounts as whole fen, adding a month with its lines and the
// items of the default month in one transaction, the lines a month lacks when it is opened, its
// working days and the totals of its items.

#include "payroll_fixture.h"

#include "core/transaction_run.h"
#include "core/fen_amounts.h"
#include "payroll/payroll_months.h"
#include "platform/sys/clock.h"

namespace {

using mdlMoney::ToFen;

// Checks the conversion between amounts and whole fen on plain values, then runs the payroll month
// functions against tables that each test fills for itself. A test builds a set, its members and a
// month, adds lines by fixture helper or raw SQL, calls mdlPayroll, and reads the tables back
// through `item` and `lines`. Amounts are compared as integers, so no tolerance is needed, and -1
// stands for a null column. Where a write has to fail, `refuse` is set up after the seed rows,
// since it would refuse those as well.
TEST(PayrollAmounts, TypedAndStoredAmountsBecomeWholeFen)
{
    // Accepted text may have blanks around it, a sign, no digit before the point and up to two
    // decimals: "120.5" is 120 * 100 + 50 = 12050. A third decimal is refused instead of rounded,
    // as "1.005" shows, and so are an exponent, trailing letters, a lone sign and a number of
    // thirteen digits.
    const struct {
        const char *text;
        bool ok;
        qint64 fen;
    } typed[] = {{"120.5", true, 12050}, {" 3000 ", true, 300000}, {"-0.05", true, -5}, {".5", true, 50},
                 {"0.10", true, 10},     {"", false, 0},           {"abc", false, 0},    {"1.005", false, 0},
                 {"12a", false, 0},      {"1e3", false, 0},        {"-", false, 0},      {"1234567890123", false, 0}};
    for (const auto &c : typed) {
        SCOPED_TRACE(c.text);
        // No accepted case expects -1, so a parser that answers true without writing the amount
        // fails the comparison below. After a refusal the value is not looked at.
        qint64 fen = -1;
        EXPECT_EQ(mdlMoney::ParseFen(QString::fromLatin1(c.text), fen), c.ok);
        if (c.ok) {
            EXPECT_EQ(fen, c.fen);
        }
    }
    // 0.1 has no exact binary form, so the stored double has to be rounded to the nearest fen, not
    // cut off.
    EXPECT_EQ(ToFen(QVariant(0.1)), 10);
    EXPECT_EQ(ToFen(QVariant(120.5)), 12050);
    EXPECT_EQ(ToFen(QVariant(2.675)), 268); // stored as 2.67499999…: the nearest fen
    EXPECT_EQ(ToFen(QVariant(QStringLiteral("3000.00"))), 300000);
    EXPECT_EQ(ToFen(QVariant(7)), 700);
    // A null column counts as 0 fen, so callers that must tell empty from zero have to test for
    // null first, as `item` does.
    EXPECT_EQ(ToFen(QVariant()), 0);
    // Starts as true so that the check below proves the call itself cleared it.
    bool ok = true;
    EXPECT_EQ(ToFen(QVariant(QStringLiteral("12x")), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(mdlMoney::FenText(300000), QStringLiteral("3000.00"));
    // -5 / 100 is 0 in integer division, which loses the sign; the minus has to come from the
    // amount and not from its yuan part.
    EXPECT_EQ(mdlMoney::FenText(-5), QStringLiteral("-0.05"));
    EXPECT_EQ(mdlMoney::FenText(0), QStringLiteral("0.00"));
}

// Adds readers for month lines to the payroll fixture. They go to the tables directly and not
// through mdlPayroll, so a mistake in the code under test cannot hide itself in the reading.
class PayrollRules : public PayrollTest
{
protected:
    qint64 fen(const QString &sql, const QVariantList &params)
    {
        bool ok = false;
        const qint64 f = ToFen(value(sql, params), &ok);
        EXPECT_TRUE(ok) << sql.toStdString();
        return f;
    }
    // The amount of column `column` in the line of employee `emp` of month `month`; null as -1.
    qint64 item(qint64 month, qint64 emp, const char *column)
    {
        // A placeholder can bind a value but not a column name, so the name is put into the SQL
        // text; pass only fixed names from the tests. -1 is also what -0.01 would give, so the
        // amounts seeded for this helper stay at zero or above.
        const QVariant v = value(QStringLiteral("Select %1 From GZ_GZDetail Where ObjID = ? And EmpID = ?").arg(QLatin1String(column)),
                                 {month, emp});
        return v.isNull() ? -1 : ToFen(v);
    }
    // Counts every line of the month, including those whose EmpID is null or 0.
    int lines(qint64 month) { return count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ?"), {month}); }
};

TEST_P(PayrollRules, AMonthIsNamedCountedAndAddedOncePerSet)
{
    // The fixed day lies in June, outside all the months added below, so GZDate can match it only
    // by taking the day of adding and not a day of the payroll month.
    vb::FixedClock clock(QDateTime(QDate(2024, 6, 3), QTime(10, 15)));
    addSet(1, QStringLiteral("工资一"), {7, 8});
    addSet(2, QStringLiteral("工资二"));
    const struct {
        int year, month;
        const char *name;
        // The calendar days of the month: 29 and 28 tell a leap February from an ordinary one.
        int days;
    } months[] = {{2024, 2, "2024年2月", 29}, {2023, 2, "2023年2月", 28}, {2024, 3, "2024年3月", 31}};
    for (const auto &m : months) {
        SCOPED_TRACE(m.name);
        const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, m.year, m.month);
        ASSERT_GT(added.ID, 0) << added.Refusal.toStdString();
        const auto rs = db().OpenRecordset(QStringLiteral("Select * From GZ_GZZT Where ID = ?"), {added.ID});
        ASSERT_TRUE(rs && !rs->IsEOF());
        EXPECT_EQ(rs->Text(QStringLiteral("Name")), QString::fromUtf8(m.name));
        EXPECT_EQ(rs->Number(QStringLiteral("GZDays")), m.days);
        EXPECT_EQ(rs->Number(QStringLiteral("ZTID")), 1);
        EXPECT_EQ(rs->Number(QStringLiteral("GZYear")), m.year);
        EXPECT_EQ(rs->Number(QStringLiteral("GZMonth")), m.month);
        EXPECT_EQ(rs->Value(QStringLiteral("GZDate")).toDateTime().date(), QDate(2024, 6, 3));
        // No default month exists in this test, so the two lines come from the set's members 7 and
        // 8 alone.
        EXPECT_EQ(lines(added.ID), 2);
    }
    // The same month again is refused and adds nothing; another set may have it.
    const mdlPayroll::AddedMonth again = mdlPayroll::AddMonth(db(), 1, 2024, 3);
    EXPECT_EQ(again.ID, 0);
    EXPECT_EQ(again.Refusal, QStringLiteral("帐套 已经存在,请重新输入!"));
    // Failed stays false for a refusal by rule, such as a month that exists already; the tests
    // with a refused write expect it to be true.
    EXPECT_FALSE(again.Failed);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT Where ZTID = 1")), 3);
    // Three months with two lines each; the refused fourth call added none.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail")), 6);
    // A month is unique within its set only. Set 2 has no employees, so this month gets its row
    // without any line.
    EXPECT_GT(mdlPayroll::AddMonth(db(), 2, 2024, 3).ID, 0);
    // Months outside 1 to 12 and a year of 0 are refused.
    for (const auto &[year, month] : {std::pair{2024, 13}, std::pair{2024, 0}, std::pair{0, 5}}) {
        const mdlPayroll::AddedMonth refused = mdlPayroll::AddMonth(db(), 1, year, month);
        EXPECT_EQ(refused.ID, 0);
        // AddMonth has to pass on the very text of CheckYearMonth, so a change of wording there
        // needs no change here.
        EXPECT_EQ(refused.Refusal, mdlPayroll::CheckYearMonth(year, month));
        EXPECT_FALSE(refused.Refusal.isEmpty());
    }
    // Three months of set 1 and one of set 2.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT")), 4);
}

TEST_P(PayrollRules, ANewMonthTakesTheNumericItemsOfTheDefaultMonth)
{
    addSet(1, QStringLiteral("工资一"), {7, 8});
    // The tests pass a final 1 to addMonth where the month is to serve as the default month, whose
    // items AddMonth copies.
    addMonth(10, 1, 2024, 1, 1);
    // QQDays, CQDays, Sum, SJ and Signer are filled on purpose: if they are empty in the new
    // month, they were left out and not merely empty at the source. BT is null to show what
    // becomes of an empty item.
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ, JJ, BT, QQDays, CQDays, Sum, SJ, Signer) "
                        "Values (100, 10, 7, 3000, 120.5, NULL, 0.5, 21, 99, 3120.5, '张三')"));
    // Employee 9 is not in the set but has the highest line ID, 101, so the new lines start at
    // 102.
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ) Values (101, 10, 9, 500)"));

    const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, 2024, 2);
    ASSERT_GT(added.ID, 0) << added.Refusal.toStdString();
    EXPECT_EQ(lines(added.ID), 2);
    // The lines are numbered on from the highest line, in the order of the set's employees.
    EXPECT_EQ(value(QStringLiteral("Select ID From GZ_GZDetail Where ObjID = ? And EmpID = 7"), {added.ID}).toInt(), 102);
    EXPECT_EQ(value(QStringLiteral("Select ID From GZ_GZDetail Where ObjID = ? And EmpID = 8"), {added.ID}).toInt(), 103);
    EXPECT_EQ(item(added.ID, 7, "JBGZ"), 300000);
    EXPECT_EQ(item(added.ID, 7, "JJ"), 12050);
    // An empty item of an existing default line arrives as 0, whereas an employee without a
    // default line keeps null, read as -1 further down.
    EXPECT_EQ(item(added.ID, 7, "BT"), 0); // empty in the default month
    // System columns and text columns are not taken.
    for (const char *column : {"QQDays", "CQDays", "Sum", "SJ"})
        EXPECT_EQ(item(added.ID, 7, column), -1) << column;
    EXPECT_EQ(value(QStringLiteral("Select Signer From GZ_GZDetail Where ObjID = ? And EmpID = 7"), {added.ID}).toString(),
              QString());
    // An employee without a line in the default month keeps an empty line; one who is not in the
    // set gets none.
    EXPECT_EQ(item(added.ID, 8, "JBGZ"), -1);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ? And EmpID = 9"), {added.ID}), 0);

    // Initialising the month again replaces its lines.
    addMember(1, 11);
    // Every line now holds 100 fen, so a line that survived the next step would show up as neither
    // 300000 nor empty.
    exec(QStringLiteral("Update GZ_GZDetail Set JBGZ = 1 Where ObjID = ?"), {added.ID});
    // InitMonthLines is given the transaction's own connection, so dropping the old lines and
    // writing the new ones stand or fall together. Employee 11, who joined meanwhile, brings the
    // count from 2 to 3.
    ASSERT_TRUE(mdlJxc::RunInTransaction(db(), [&](DbTool &d) { mdlPayroll::InitMonthLines(d, added.ID, 1); }, nullptr));
    EXPECT_EQ(lines(added.ID), 3);
    EXPECT_EQ(item(added.ID, 7, "JBGZ"), 300000);
    EXPECT_EQ(item(added.ID, 8, "JBGZ"), -1);
    EXPECT_EQ(item(added.ID, 11, "JBGZ"), -1);
}

TEST_P(PayrollRules, ANewMonthFollowsTheSetAsItIsNowWithAnItemAddedSinceTheDefaultMonth)
{
    // The default month was made for employees 1, 2 and 9; 9 has left the set since, 7 joined,
    // and an item was added to the sheet.
    addSet(1, QStringLiteral("工资一"), {2, 1, 7});
    // Employee 9 exists but is no member, so the line in the default month must not carry over.
    addEmployee(9);
    addMonth(10, 1, 2024, 1, 1);
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ, JJ) Values (300, 10, 1, 3000, 12.5)"));
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ) Values (301, 10, 2, 2000)"));
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ) Values (302, 10, 9, 900)"));
    exec(QStringLiteral("Alter Table GZ_GZDetail Add XM01 Numeric(14,2)"));
    // Has to follow the Alter Table and precede AddMonth: columns remembered from before would
    // lack XM01, and the new item would not be copied.
    db().ForgetSchema();
    exec(QStringLiteral("Update GZ_GZDetail Set XM01 = 5.5 Where ID = 300"));

    const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, 2024, 2);
    ASSERT_GT(added.ID, 0) << added.Refusal.toStdString();
    // The highest line is 302, so numbering goes on at 303 in the set's order. Employee 1 has
    // 3000, 12.5 and 5.5, giving 300000, 1250 and 550 fen. Employee 2 has a line with only JBGZ
    // filled, so the other two become 0. Employee 7 has no default line and stays empty
    // throughout.
    const struct {
        qint64 emp, id, jbgz, jj, xm01; // -1: empty
    } expected[] = {{2, 303, 200000, 0, 0}, {1, 304, 300000, 1250, 550}, {7, 305, -1, -1, -1}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.emp);
        EXPECT_EQ(value(QStringLiteral("Select ID From GZ_GZDetail Where ObjID = ? And EmpID = ?"), {added.ID, e.emp}).toLongLong(), e.id);
        EXPECT_EQ(item(added.ID, e.emp, "JBGZ"), e.jbgz);
        EXPECT_EQ(item(added.ID, e.emp, "JJ"), e.jj);
        EXPECT_EQ(item(added.ID, e.emp, "XM01"), e.xm01);
    }
    EXPECT_EQ(lines(added.ID), 3);
    // The default month is only read: its three lines remain, that of employee 9 included.
    EXPECT_EQ(lines(10), 3);
}

// Adding 0.10 a thousand times in binary floating point drifts away from 100, so exact totals show
// that the sum is taken without that error. 1000 * 10 fen is 10000, and 1000 * 100001 fen is
// 100001000.
TEST_P(PayrollRules, AThousandLinesOfTenFenTotalExactlyOneHundredYuan)
{
    addSet(1, QStringLiteral("工资一"));
    addMonth(10, 1, 2024, 1, 1);
    // Yields the numbers 1 to 1000 inside the database, so that a single statement can write all
    // rows of a table.
    const QString numbers = QStringLiteral("(With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 1000) "
                                           "Select i From n) As s");
    // Only membership rows are written, without employee rows; AddMonth gives these members their
    // lines all the same.
    exec(QStringLiteral("Insert Into GZ_ZTRYB (ID, ZTID, EmpID, OrderNo) Select i, 1, i, i From ") + numbers);
    exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JJ, JBGZ) Select i, 10, i, 0.10, 1000.01 From ") + numbers);

    const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, 2024, 2);
    ASSERT_GT(added.ID, 0) << added.Refusal.toStdString();
    EXPECT_EQ(lines(added.ID), 1000);
    for (const qint64 month : {qint64(10), added.ID}) {
        QString error;
        const QMap<QString, qint64> totals = mdlPayroll::MonthItemTotals(db(), month, &error);
        EXPECT_EQ(error, QString());
        // The keys are column names in lower case. The default of -1 makes a missing item fail
        // here instead of passing for a total of 0, which is a real answer for BT below.
        EXPECT_EQ(totals.value(QStringLiteral("jj"), -1), 10000) << month;
        EXPECT_EQ(totals.value(QStringLiteral("jbgz"), -1), 100001000) << month;
        EXPECT_EQ(totals.value(QStringLiteral("bt"), -1), 0) << month;
        // EmpID holds numbers too, but it identifies the line and must not be summed as an item.
        EXPECT_FALSE(totals.contains(QStringLiteral("empid")));
    }
}

TEST_P(PayrollRules, ARefusedLineLeavesNeitherTheMonthNorAnyLine)
{
    addSet(1, QStringLiteral("工资一"), {7, 8, 9});
    addMonth(10, 1, 2024, 1, 1);
    for (const int emp : {7, 8, 9})
        exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ) Values (?, 10, ?, 2000)"), {90 + emp, emp});
    // The items are written to the new lines by Update, after the month and its lines were
    // inserted. Refusing employee 9 there means that earlier writes exist and have to be rolled
    // back.
    refuse(QStringLiteral("GZ_GZDetail"), QStringLiteral("UPDATE"), QStringLiteral("NEW.EmpID = 9"));

    const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, 2024, 2);
    EXPECT_EQ(added.ID, 0);
    EXPECT_TRUE(added.Failed);
    EXPECT_TRUE(added.Refusal.contains(QStringLiteral("refused"))) << added.Refusal.toStdString();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT")), 1);
    // These are the three lines of the default month.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail")), 3);
}

// Wherever a new month is refused (its row, a line, the lines' items), nothing of it is stored,
// and the same connection then adds the month as if nothing had happened.
TEST_P(PayrollRules, AMonthRefusedAtAnyStepLeavesNothingAndIsAddedAfterwards)
{
    addSet(1, QStringLiteral("工资一"), {7, 8, 9});
    addMonth(10, 1, 2024, 1, 1);
    for (const int emp : {7, 8, 9})
        exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ) Values (?, 10, ?, 2000)"), {90 + emp, emp});
    // The steps follow the order in which AddMonth writes: the month's row, its lines, then their
    // items. Each condition matches a row of the new month, so the later a step is, the more has
    // to be undone.
    const struct {
        const char *table, *event, *condition;
    } steps[] = {{"GZ_GZZT", "INSERT", "NEW.GZMonth = 2"},
                 {"GZ_GZDetail", "INSERT", "NEW.EmpID = 8"},
                 {"GZ_GZDetail", "UPDATE", "NEW.EmpID = 9"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.table) + " " + step.event);
        const QString table = QString::fromLatin1(step.table);
        refuse(table, QString::fromLatin1(step.event), QString::fromLatin1(step.condition));
        const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, 2024, 2);
        EXPECT_EQ(added.ID, 0);
        EXPECT_TRUE(added.Failed);
        EXPECT_TRUE(added.Refusal.contains(QStringLiteral("refused"))) << added.Refusal.toStdString();
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT")), 1);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail")), 3);
        // The next round creates refuse_it again, so the name must be free by then. On PostgreSQL
        // a trigger is dropped by table, and before its function, because the function cannot go
        // while the trigger depends on it.
        if (engine() == testkit::SQLite) {
            exec(QStringLiteral("DROP TRIGGER refuse_it"));
        } else {
            exec(QStringLiteral("DROP TRIGGER refuse_it ON ") + table);
            exec(QStringLiteral("DROP FUNCTION refuse_it()"));
        }
    }
    // Only adding the month on the same connection shows that no failed transaction was left open
    // by the three refusals.
    const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db(), 1, 2024, 2);
    ASSERT_GT(added.ID, 0) << added.Refusal.toStdString();
    EXPECT_EQ(lines(added.ID), 3);
    for (const int emp : {7, 8, 9})
        EXPECT_EQ(item(added.ID, emp, "JBGZ"), 200000);
}

TEST_P(PayrollRules, OpeningAddsTheMissingEmployeesOnce)
{
    addSet(1, QStringLiteral("工资一"), {1, 2, 3, 4, 5});
    addMonth(20, 1, 2024, 5);
    for (const int emp : {1, 2, 3})
        addLine(200 + emp, 20, emp);
    exec(QStringLiteral("Update GZ_GZDetail Set JBGZ = 100 Where ObjID = 20"));
    // Added after the Update, so it has no items. If the line with ID 0 counted, employee 4 would
    // seem to have a line, and one line too few would be added below.
    addLine(0, 20, 4); // never a valid line

    mdlPayroll::MonthStaff staff = mdlPayroll::PrepareOpen(db(), 1, 20);
    EXPECT_EQ(staff.Error, QString());
    EXPECT_EQ(staff.Members, 5);
    EXPECT_EQ(staff.Lines, 3);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ID = 0")), 0);

    QString error;
    EXPECT_EQ(mdlPayroll::AddMissingLines(db(), 1, 20, &error), 2);
    EXPECT_EQ(error, QString());
    const auto rs = db().OpenRecordset(QStringLiteral("Select * From GZ_GZDetail Where ObjID = 20 And EmpID In (4, 5) Order By EmpID"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    for (int emp : {4, 5}) {
        EXPECT_EQ(rs->Number(QStringLiteral("EmpID")), emp);
        // The highest line is 203, so new IDs start at 204 or later; the exact numbering is
        // checked in the next test.
        EXPECT_GE(rs->Number(QStringLiteral("ID")), 204);
        EXPECT_TRUE(rs->Value(QStringLiteral("JBGZ")).isNull());
        rs->MoveNext();
    }
    EXPECT_EQ(mdlPayroll::AddMissingLines(db(), 1, 20, &error), 0);
    EXPECT_EQ(lines(20), 5);

    // A member whose employee row is gone is not counted, but gets a line.
    addMember(1, 6, false);
    staff = mdlPayroll::PrepareOpen(db(), 1, 20);
    // Both counts are 5 although member 6 still lacks a line. Equal counts therefore do not prove
    // that no line is missing; AddMissingLines has to look for itself.
    EXPECT_EQ(staff.Members, 5);
    EXPECT_EQ(staff.Lines, 5);
    EXPECT_EQ(mdlPayroll::AddMissingLines(db(), 1, 20, &error), 1);
    EXPECT_EQ(lines(20), 6);
}

TEST_P(PayrollRules, TheMissingLinesAreTheSetsEmployeesWithoutOneNumberedOnInTheirOrder)
{
    // Employees and lines as numbers, -1 for none (a null EmpID). Each case has a set and a month
    // of its own; the other month of the set has a line for every employee of the case.
    const struct {
        const char *name;
        std::vector<int> members; // in the set's order
        std::vector<int> lines;   // the month's lines before
        // Missing lines are numbered by rising employee number, not in the set's order: members 3,
        // 1, 2 get lines for 1, 2, 3. This differs from AddMonth, which follows the set. A member
        // listed twice gets one line, and members with null and with 0 share a single line of 0.
        std::vector<int> added;   // the employees of the lines added, in the order of their IDs
    } cases[] = {
        {"some missing", {1, 2, 3, 4, 5}, {2, 4}, {1, 3, 5}},
        {"none missing", {1, 2}, {2, 1}, {}},
        {"all missing", {3, 1, 2}, {}, {1, 2, 3}},
        {"an employee who left keeps the line", {1, 2}, {1, 2, 9}, {}},
        {"an employee who joined", {1, 2, 7}, {1, 2}, {7}},
        {"twice in the set, one line", {4, 4, 5}, {5}, {4}},
        {"a member without an employee gets a line of 0", {-1, 0, 6}, {}, {0, 6}},
        {"a line without an employee stands for the member without one", {-1, 6}, {-1}, {6}},
        {"a line of 0 stands for a member without an employee", {-1}, {0}, {}},
        {"a line of a member without an employee does not stand for others", {8, -1}, {0}, {8}},
    };
    // Only negative numbers become null; 0 is stored as 0, because the cases tell the two apart.
    const auto emp = [](int e) { return e < 0 ? QVariant() : QVariant(e); };
    qint64 set = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++set;
        // Set 101 gets months 1010 and 1011, set 102 gets 1020 and 1021, so no case meets the rows
        // of another.
        const qint64 month = set * 10, other = set * 10 + 1;
        addSet(set, QStringLiteral("工资%1").arg(set));
        for (const int e : c.members) {
            // The same number comes up in several cases and twice within one, so addEmployee has
            // to accept an employee that exists already. Null and 0 get no employee row.
            if (e > 0)
                addEmployee(e);
            // The ID serves as OrderNo too, which makes the order of insertion the set's order.
            const qint64 id = value(QStringLiteral("Select Coalesce(Max(ID), 0) + 1 From GZ_ZTRYB")).toLongLong();
            exec(QStringLiteral("Insert Into GZ_ZTRYB (ID, ZTID, EmpID, OrderNo) Values (?, ?, ?, ?)"), {id, set, emp(e), id});
        }
        addMonth(month, set, 2024, 5);
        addMonth(other, set, 2024, 6);
        // Asks for the highest line anew at each call, over all months, since every insert moves
        // it on.
        const auto nextLine = [&] { return value(QStringLiteral("Select Coalesce(Max(ID), 0) + 1 From GZ_GZDetail")).toLongLong(); };
        // These lines would hide the missing ones if the search looked at the whole set and not at
        // the one month.
        for (const int e : c.members)
            exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID) Values (?, ?, ?)"), {nextLine(), other, emp(e)});
        for (const int e : c.lines)
            exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID, JBGZ) Values (?, ?, ?, 100)"), {nextLine(), month, emp(e)});
        // Taken before the call, it divides the month's lines below: smaller IDs were there
        // before, the others are new.
        const qint64 first = nextLine();

        QString error;
        EXPECT_EQ(mdlPayroll::AddMissingLines(db(), set, month, &error), int(c.added.size()));
        EXPECT_EQ(error, QString());
        // The lines before stay as they were; the new ones follow the highest line, one per
        // employee, without items.
        std::vector<int> before, added;
        const auto rs = db().OpenRecordset(QStringLiteral("Select ID, EmpID, JBGZ From GZ_GZDetail Where ObjID = ? Order By ID"), {month});
        ASSERT_TRUE(rs);
        qint64 expectedID = first;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const qint64 id = rs->Number(QStringLiteral("ID"));
            const QVariant e = rs->Value(QStringLiteral("EmpID"));
            const int number = e.isNull() ? -1 : e.toInt();
            if (id < first) {
                before.push_back(number);
                EXPECT_EQ(ToFen(rs->Value(QStringLiteral("JBGZ"))), 10000);
                continue;
            }
            // The new IDs must follow one another without a gap.
            EXPECT_EQ(id, expectedID++);
            added.push_back(number);
            EXPECT_TRUE(rs->Value(QStringLiteral("JBGZ")).isNull());
        }
        EXPECT_EQ(before, c.lines);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(lines(other), int(c.members.size()));
        // Opening the month again adds none.
        EXPECT_EQ(mdlPayroll::AddMissingLines(db(), set, month, &error), 0);
        EXPECT_EQ(lines(month), int(c.lines.size() + c.added.size()));
    }
}

TEST_P(PayrollRules, ARefusedMissingLineAddsNone)
{
    addSet(1, QStringLiteral("工资一"), {1, 2, 3});
    addMonth(20, 1, 2024, 5);
    addLine(201, 20, 1);
    refuse(QStringLiteral("GZ_GZDetail"), QStringLiteral("INSERT"), QStringLiteral("NEW.EmpID = 3"));
    QString error;
    // -1 reports a failure and 0 that nothing was missing. Employee 2 could have had a line, but
    // the refusal of employee 3 takes it along.
    EXPECT_EQ(mdlPayroll::AddMissingLines(db(), 1, 20, &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(lines(20), 1);
}

TEST_P(PayrollRules, WorkingDaysTakeANumberOnly)
{
    addSet(1, QStringLiteral("工资一"));
    addMonth(20, 1, 2024, 5);
    // The cases build on each other, as all of them write to month 20: the refused texts leave the
    // 2175 of the first case in place. 21.75 days reads as 2175 because ToFen counts in
    // hundredths. The whole text has to be a number, so a leading 22 is not enough, and empty text
    // clears the column to null.
    const struct {
        const char *typed;
        const char *refusal;
        qint64 stored; // -1: empty
    } cases[] = {{"21.75", "", 2175},
                 {"abc", "全勤天数只能输入数字！", 2175},
                 {"22; Delete From GZ_GZZT", "全勤天数只能输入数字！", 2175},
                 {"22", "", 2200},
                 {"", "", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(mdlPayroll::SetWorkDays(db(), 20, QString::fromUtf8(c.typed)), QString::fromUtf8(c.refusal));
        const QVariant stored = value(QStringLiteral("Select QQDays From GZ_GZZT Where ID = 20"));
        EXPECT_EQ(stored.isNull() ? -1 : ToFen(stored), c.stored);
    }
}

// TEST_P cases run only for a suite that is instantiated; the plain TEST at the top needs no
// engine and runs once.
INSTANTIATE_ENGINES(PayrollRules);

} // namespace
