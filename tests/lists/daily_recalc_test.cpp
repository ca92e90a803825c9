// The columns of the employee and lease-position lists that follow today's date: recomputed once
// a day when the list loads and on "自动计算", the day stored only with a run that committed.

#include "lists_fixture.h"

#include "core/account_parms.h"
#include "list_rules/daily_recalc.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <memory>

namespace {

// Compared whole with the last dialog text after a successful "自动计算", so the \r between the two
// sentences and the full-width punctuation must stay exactly as the program shows them.
const QString kDone = QStringLiteral("重算成功，请重新加载！\r注意：系统会每天自动计算一次，所以不必每次点击这个自动重算按钮！");

// Tests pin the clock first and then open a list, since showing the window triggers the day's
// recalculation before its rows are read. They then compare three places: the table through
// value(), the grid through cell(), and the stored day through storedDay(). The test parameter is
// the database engine, which the trigger helpers below have to ask for because the two SQL
// dialects differ.
class DailyRecalc : public ListTest
{
protected:
    // The employee list (edition list 7) or the lease-position list (record type 4150), rows
    // loaded without the navigation.
    std::unique_ptr<dlgCustomer> openEmployees()
    {
        // The list settings have to be in place before show(), because showing starts the load.
        // Once processEvents() returns, the recalculation and the load are over, so callers can
        // read the database or the grid straight away.
        auto w = std::make_unique<dlgCustomer>();
        w->Init(7, nullptr);
        w->SetMsgID(1244);
        w->SetShowNav(false);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    std::unique_ptr<dlgCustomer> openPositions()
    {
        auto w = std::make_unique<dlgCustomer>();
        w->InitEx(4150, QStringLiteral("DBTblList"), nullptr);
        w->SetShowNav(false);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static QString cell(const dlgCustomer &w, const QString &code, const char16_t *key)
    {
        const FlexGrid &g = *w.grdPage;
        const int codeCol = g.ColIndex(u"Code");
        const int col = g.ColIndex(key);
        for (int r = g.FixedRows(); codeCol >= 0 && col >= 0 && r < g.Rows(); ++r)
            if (g.TextMatrix(r, codeCol) == code)
                return g.TextMatrix(r, col);
        return QStringLiteral("<none>");
    }
    QVariant value(const QString &sql, const QVariantList &values = {}) { return data().Scalar(sql, values); }
    int age(int id) { return value(QStringLiteral("SELECT Age FROM RS_Employee WHERE ID = ?"), {id}).toInt(); }
    // Reads the parameter row itself instead of asking mdlSystem::GetParm, so that the first test
    // can check one against the other.
    QString storedDay(const char *code)
    {
        return value(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code = ?"), {QString::fromLatin1(code)}).toString();
    }
    // Makes an UPDATE on RS_Employee fail inside the engine while INSERT and SELECT keep working,
    // which lets a test seed a row and still have its recalculation refused. The triggers run per
    // row, so at least one employee must exist for the refusal to happen.
    void refuseEmployeeUpdates()
    {
        if (GetParam() == testkit::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER refuse_emp BEFORE UPDATE ON RS_Employee BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            return;
        }
        // PostgreSQL keeps the trigger's body in a separate function, which must exist before the
        // trigger that names it. SQLite above holds the body in the trigger itself.
        exec(QStringLiteral("CREATE FUNCTION refuse_emp() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_emp BEFORE UPDATE ON RS_Employee FOR EACH ROW EXECUTE FUNCTION refuse_emp()"));
    }
    // PostgreSQL needs the table name to drop a trigger and SQLite's statement has no ON clause,
    // hence the suffix. Just the trigger goes; the PostgreSQL function stays defined with nothing
    // calling it.
    void dropRefusal()
    {
        exec(QStringLiteral("DROP TRIGGER refuse_emp") + (GetParam() == testkit::SQLite ? QString() : QStringLiteral(" ON RS_Employee")));
    }
    void sayShot(QWidget &w, const char *name)
    {
        // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name));
    }
};

// Both figures are plain differences of year numbers, with month and day ignored. On 2025-01-01
// someone who joined on 2020-06-01 has 2025 - 2020 = 5 years although the fifth is not complete,
// and a birth one day earlier already counts as age 1.
TEST_P(DailyRecalc, AgesAndYearsOfServiceCountCalendarYears)
{
    vb::FixedClock clock(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    const struct {
        int id;
        const char *state;
        const char *joined;
        const char *born;
        // Chosen to differ from what a wrong run would leave. Rows 1 and 3 must change (0 to 5, 3
        // to 0), so a skipped update shows; row 2 must stay at 7, where a calculation from its
        // joining year would give 15.
        int storedYears;
        int years; // WorkYears after the run
        int age;
    } cases[] = {
        {1, "在职", "2020-06-01 00:00:00", "2024-12-31 00:00:00", 0, 5, 1}, // born on the last day of last year
        {2, "离职", "2010-01-01 00:00:00", "1990-01-01 00:00:00", 7, 7, 35}, // not employed: years kept
        {3, "在职", "2025-01-01 00:00:00", "1980-12-31 23:59:59", 3, 0, 45},
    };
    // Age goes in as 0 for the three employees, so the expected 1, 35 and 45 can come only from
    // the recalculation.
    for (const auto &c : cases)
        exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, Code, Name, ZZState, RZDate, Birthday, WorkYears, Age) "
                            "VALUES (?, 2, ?, ?, ?, ?, ?, ?, 0)"),
             {c.id, QStringLiteral("E%1").arg(c.id), QStringLiteral("员工%1").arg(c.id), QString::fromUtf8(c.state),
              QString::fromLatin1(c.joined), QString::fromLatin1(c.born), c.storedYears});

    auto w = openEmployees();
    // The table and the grid are both checked. The new age in the grid shows that the
    // recalculation had finished before the rows were read for display.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(value(QStringLiteral("SELECT WorkYears FROM RS_Employee WHERE ID = ?"), {c.id}).toInt(), c.years);
        EXPECT_EQ(age(c.id), c.age);
        EXPECT_EQ(cell(*w, QStringLiteral("E%1").arg(c.id), u"Age"), QString::number(c.age));
    }
    EXPECT_EQ(storedDay("RSAutoCalcAge"), QStringLiteral("2025-01-01"));
    EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("RSAutoCalcAge"), QString()), QStringLiteral("2025-01-01"));
    sayShot(*w, "employee_list.png");
    EXPECT_EQ(home.log(), QString());
}

// The expected 25 is 2025 - 2000, although the birthday on 1 May is still ahead on 10 March. The
// value 99 is a marker: where it survives no recalculation ran, and where it turns back into 25
// one did.
TEST_P(DailyRecalc, OnceADayOnLoadingEveryTimeOnTheCommand)
{
    vb::FixedClock clock(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, Code, Name, Birthday) VALUES (1, 2, 'E1', '甲', '2000-05-01 00:00:00')"));
    // The temporary window is destroyed at the end of this statement, so the opening further down
    // is a new load on the same day and not a refresh of this one.
    openEmployees()->close();
    EXPECT_EQ(age(1), 25);

    // Loaded again the same day: what was stored meanwhile stays.
    exec(QStringLiteral("UPDATE RS_Employee SET Age = 99"));
    auto w = openEmployees();
    EXPECT_EQ(age(1), 99);
    EXPECT_EQ(cell(*w, QStringLiteral("E1"), u"Age"), QStringLiteral("99"));

    // The command offered in the list's menu recomputes at once and says so, every time.
    std::unique_ptr<QMenu> menu(w->BuildPopupMenu(1));
    QAction *calc = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("自动计算"))
            calc = a;
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->isEnabled());
    // The first pass shows that the day already stored by the load does not hold the command back,
    // the second that the command does not hold back its own repetition. Writing 99 before each
    // pass makes each of them prove its own update.
    for (int run = 0; run < 2; ++run) {
        exec(QStringLiteral("UPDATE RS_Employee SET Age = 99"));
        w->WinCmdMsg(1515);
        EXPECT_EQ(age(1), 25);
        EXPECT_EQ(dialogs.lastMessage(), kDone);
    }
    // Two messages for two commands also means that the loads above, with and without a
    // recalculation, showed no dialog.
    EXPECT_EQ(dialogs.messages().size(), 2);
    w->close();

    // The next day the first load recomputes before the rows are shown.
    exec(QStringLiteral("UPDATE RS_Employee SET Age = 99"));
    // Just over 16 hours after the first run and one second into the new day: what counts is the
    // calendar date changing, not 24 hours passing.
    vb::Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(0, 0, 1)));
    auto next = openEmployees();
    EXPECT_EQ(cell(*next, QStringLiteral("E1"), u"Age"), QStringLiteral("25"));
    EXPECT_EQ(storedDay("RSAutoCalcAge"), QStringLiteral("2025-03-11"));

    // Another list has nothing to recompute and does not offer the command.
    const mdlSystem::AutoCalcOutcome other = mdlSystem::AutoCalcAll(data(), QStringLiteral("Pub_Customer"), true);
    // A table without such columns is a quiet no-op: the outcome reports neither a run nor a
    // failure, even though the call names it directly.
    EXPECT_FALSE(other.Ran || other.Failed);
    auto customers = std::make_unique<dlgCustomer>();
    customers->Init(2, nullptr);
    EXPECT_FALSE(customers->CommandAvailable(1515));
    EXPECT_EQ(home.log(), QString());
}

// The stored day is the retry mechanism. It starts at yesterday so that the load on the 10th is
// due, and it must still be yesterday after a refusal; had it moved to the 10th, later loads that
// day would skip the work and leave the age at 7.
TEST_P(DailyRecalc, ARefusedRunStoresNoDayAndTheNextLoadRunsIt)
{
    vb::FixedClock clock(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
    exec(QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES ('RSAutoCalcAge', '2025-03-09')"));
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, GroupID, Code, Name, Birthday, Age) VALUES (1, 2, 'E1', '甲', '2000-05-01 00:00:00', 7)"));
    refuseEmployeeUpdates();

    // The rows still load, as they are stored; the refusal is logged.
    auto w = openEmployees();
    EXPECT_EQ(cell(*w, QStringLiteral("E1"), u"Age"), QStringLiteral("7"));
    EXPECT_EQ(storedDay("RSAutoCalcAge"), QStringLiteral("2025-03-09"));
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlSystemRSAutoCalcAge(RS_Employee)"))) << home.log().toStdString();

    // The command says that nothing changed.
    w->WinCmdMsg(1515);
    // Only the fixed beginning is compared; the reason after the colon is left open and printed if
    // the check fails.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("自动计算失败，数据没有改变："))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(storedDay("RSAutoCalcAge"), QStringLiteral("2025-03-09"));
    w->close();

    // The clock is still on 10 March, so the next load recalculates only because the refused
    // attempts left the 9th as the stored day.
    dropRefusal();
    auto again = openEmployees();
    EXPECT_EQ(age(1), 25);
    EXPECT_EQ(storedDay("RSAutoCalcAge"), QStringLiteral("2025-03-10"));
}

// A position's state comes from the lease lines whose period contains the present moment. A line
// of a contract with HTSFType 1 gives 出租, one with -1 gives 承租, and none gives 未租. The comparison
// is to the second: at 10:00:00, P2's line ended at 09:59:59 and P7's starts at 10:00:01, so
// neither counts.
TEST_P(DailyRecalc, LeaseStatesFollowTheLinesInForce)
{
    vb::FixedClock clock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, Name, HTSFType) VALUES (1, 'HT-IN', '出租合同', 1), "
                        "(2, 'HT-OUT', '承租合同', -1), (3, 'HT-OLD', '到期合同', 1)"));
    const struct {
        const char *code;
        const char *before;
        const char *contract; // "" for none
        const char *begin;
        const char *end;
        const char *after;
    } cases[] = {
        {"P1", "未租", "HT-IN", "2025-01-01 00:00:00", "2025-12-31 00:00:00", "出租"},
        {"P2", "出租", "HT-OLD", "2024-01-01 00:00:00", "2025-06-15 09:59:59", "未租"}, // ended this morning
        {"P3", "未租", "HT-OUT", "2025-06-01 00:00:00", "2026-05-31 00:00:00", "承租"},
        {"P4", "", "", "", "", ""},                                                  // an empty state is untouched
        {"P5", "承租", "", "", "", "未租"},
        {"P6", "未租", "HT-OUT", "2025-01-01 00:00:00", "2025-12-31 00:00:00", "出租"}, // and let out under HT-IN
        {"P7", "未租", "HT-IN", "2025-06-15 10:00:01", "2025-12-31 00:00:00", "未租"}, // begins in a second
    };
    // Numbers the lease lines separately from the positions, as P4 and P5 have none: P6's first
    // line gets 4, P7's gets 5, and the extra line after the loop gets 6.
    int line = 0;
    for (const auto &c : cases) {
        // The offset of the element in the array gives the ID, P1 being 0 + 1. This works because
        // the loop variable is a reference into the array and not a copy.
        const int id = int(&c - cases) + 1;
        exec(QStringLiteral("INSERT INTO HT_ZWB (ID, Code, Name, ZLState) VALUES (?, ?, ?, ?)"),
             {id, QString::fromLatin1(c.code), QStringLiteral("位置%1").arg(id), QString::fromUtf8(c.before)});
        // The contract's ID is looked up by its code inside the INSERT. A code missing from HTB
        // would insert no line and raise no error, so the codes in the table above must match
        // those stored in HTB.
        if (*c.contract)
            exec(QStringLiteral("INSERT INTO HT_ZLB (ID, ObjID, ZLCode, BeginDate, EndDate) "
                                "SELECT ?, ID, ?, ?, ? FROM HTB WHERE Code = ?"),
                 {++line, QString::fromLatin1(c.code), QString::fromLatin1(c.begin), QString::fromLatin1(c.end),
                  QString::fromLatin1(c.contract)});
    }
    // Gives P6 a second line in force, under contract 1, beside its line under HT-OUT. The
    // expected 出租 shows two rules at once: letting out wins over renting in, and codes match
    // without regard to case, since this line says 'p6' and the position 'P6'.
    exec(QStringLiteral("INSERT INTO HT_ZLB (ID, ObjID, ZLCode, BeginDate, EndDate) VALUES (?, 1, 'p6', '2025-03-01 00:00:00', '2025-09-30 00:00:00')"),
         {++line});

    auto w = openPositions();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("租赁位置"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cell(*w, QString::fromLatin1(c.code), u"ZLState"), QString::fromUtf8(c.after));
    }
    EXPECT_EQ(storedDay("HT_ZWBCalc"), QStringLiteral("2025-06-15"));
    EXPECT_TRUE(w->CommandAvailable(1515));
    sayShot(*w, "lease_positions.png");

    // After the receipt contract has ended, the command lets the position go.
    vb::Clock::SetFixed(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // On 2026-01-01 P1's line, which ended on 2025-12-31, is over and the position becomes 未租.
    // P3's line runs until 2026-05-31, so it stays 承租 and shows that the run does not simply reset
    // the states.
    w->WinCmdMsg(1515);
    EXPECT_EQ(dialogs.lastMessage(), kDone);
    EXPECT_EQ(value(QStringLiteral("SELECT ZLState FROM HT_ZWB WHERE Code = 'P1'")).toString(), QStringLiteral("未租"));
    EXPECT_EQ(value(QStringLiteral("SELECT ZLState FROM HT_ZWB WHERE Code = 'P3'")).toString(), QStringLiteral("承租"));
    EXPECT_EQ(home.log(), QString());
}

// TEST_P bodies run only for the parameters instantiated for their fixture, so without this line
// the tests above would not execute.
INSTANTIATE_ENGINES(DailyRecalc);

} // namespace
