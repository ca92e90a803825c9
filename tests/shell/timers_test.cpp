// The main window's minute timers: the reminders and the daily web page, the duplicate-login
// watch and the heartbeat of the run's login record. The ticks are driven directly.

#include "shell_fixture.h"

#include "platform/sys/clock.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "users/login_records.h"
#include "users/rights_fixture.h"

#include <QTimer>

#include <array>
#include <memory>
#include <vector>

namespace {

// Counts the ticks it drives and notes at which of them the reminder service was called, so that a
// test can compare the whole sequence.
class Timers : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        saved = {glngShowRemind, glngShowRemindMinutesFlag, glngRemindMinutes};
        mdlNav::ClearServices();
        mdlNav::Services services;
        // Reads the tick number at the time of the call. tickTo raises it before calling the
        // timer, so the first tick is noted as 1.
        services.ShowRemind = [this] { reminded.push_back(tick); };
        mdlNav::SetServices(services);
    }
    void TearDown() override
    {
        mdlNav::ClearServices();
        glngShowRemind = saved[0];
        glngShowRemindMinutesFlag = saved[1];
        glngRemindMinutes = saved[2];
        ShellTest::TearDown();
    }
    // Runs the reminder timer's ticks up to `last`.
    void tickTo(frmMain &w, int last)
    {
        // Goes on from the last tick and does not start over. The window counts its own ticks, so
        // a test that makes a new window must also set this counter back to 0.
        while (tick < last) {
            ++tick;
            w.timUpdate_Timer();
        }
    }
    int shellOpens() const
    {
        int n = 0;
        for (const ui::ShownDialog &d : dialogs.shown())
            n += d.kind == ui::DialogKind::Shell;
        return n;
    }

    int tick = 0;
    std::vector<int> reminded;
    std::array<int, 3> saved{};
};

TEST_F(Timers, BothTimersTickEveryMinuteTheWatchFromTheLoad)
{
    frmMain w;
    EXPECT_EQ(w.TimDog()->interval(), 60000);
    EXPECT_TRUE(w.TimDog()->isActive());
    EXPECT_EQ(w.TimUpdate()->interval(), 60000);
    EXPECT_FALSE(w.TimUpdate()->isActive()); // until an account set is opened
}

TEST_F(Timers, RemindersAtTheFirstTickAndThenEveryPeriod)
{
    struct Case {
        int on, repeat, period;
        std::vector<int> ticks;
    };
    // The repeats fall on multiples of the period, not on a period after the first: 10 gives 1,
    // 10, 20, 30 and not 11 or 21. A period of 0 leaves just the first tick.
    for (const Case &c : {Case{1, 1, 10, {1, 10, 20, 30}}, Case{1, 0, 10, {1}}, Case{1, 1, 0, {1}},
                          Case{0, 1, 10, {}}, Case{1, 1, 4, {1, 4, 8, 12, 16, 20, 24, 28}}}) {
        glngShowRemind = c.on;
        glngShowRemindMinutesFlag = c.repeat;
        glngRemindMinutes = c.period;
        frmMain w;
        tick = 0;
        reminded.clear();
        tickTo(w, 30);
        EXPECT_EQ(reminded, c.ticks) << c.on << c.repeat << c.period;
    }
}

TEST_F(Timers, WebPageOnceADayAtTheThirdTick)
{
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // The blanks around the address are there to be trimmed; the dialog is expected to receive it
    // without them.
    gstrURL = QStringLiteral(" https://example.org/ ");
    glngShowRemind = 0; // the page does not depend on the reminders
    {
        frmMain w;
        tickTo(w, 2);
        EXPECT_EQ(shellOpens(), 0);
        tickTo(w, 3);
        ASSERT_EQ(shellOpens(), 1);
        EXPECT_EQ(dialogs.shown().last().prompt, QStringLiteral("https://example.org/"));
        EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowDate")).toString(), QStringLiteral("2026-03-02"));
        tickTo(w, 60);
        EXPECT_EQ(shellOpens(), 1);
    }
    // a second run the same day
    {
        frmMain w;
        tick = 0;
        tickTo(w, 5);
        // The count covers the whole test, so 1 still means the first run's opening. The date
        // stored by that run equals today and holds the page back.
        EXPECT_EQ(shellOpens(), 1);
    }
    // a stored date after today opens it too
    mdlReg::SaveRegSetting(QStringLiteral("ShowDate"), QStringLiteral("2026-03-05"));
    {
        frmMain w;
        tick = 0;
        tickTo(w, 3);
        // The stored date is compared for being different from today, not for being earlier, and
        // opening the page sets it back to 2 March.
        EXPECT_EQ(shellOpens(), 2);
        EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowDate")).toString(), QStringLiteral("2026-03-02"));
    }
    // without a configured address nothing opens, and the day is not used up
    const vb::FixedClock nextDay(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    // With the clock on 3 March the stored date no longer holds the page back; the blank address
    // is what does.
    gstrURL = QStringLiteral("  ");
    {
        frmMain w;
        tick = 0;
        tickTo(w, 5);
        EXPECT_EQ(shellOpens(), 2);
        EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("ShowDate")).toString(), QStringLiteral("2026-03-02"));
    }
}

TEST_F(Timers, FirstTickWithRemindersOnShowsThemAndEndsTheTick)
{
    glngShowRemind = 1;
    glngShowRemindMinutesFlag = 1;
    glngRemindMinutes = 3;
    gstrURL = QStringLiteral("https://example.org/");
    frmMain w;
    tickTo(w, 1);
    EXPECT_EQ(reminded, std::vector<int>{1});
    // One tick has already run, so this call adds ticks 2 and 3.
    tickTo(w, 3);
    // tick 3: a multiple of the period and the web page's minute
    EXPECT_EQ(reminded, (std::vector<int>{1, 3}));
    EXPECT_EQ(shellOpens(), 1);
}

// ---- the duplicate-login watch, on an account set ----

class LoginWatch : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlReg::Reset();
        {
            // The fixed clock lasts just for this block, so the login record is dated 08:00 and
            // each test can set its own time afterwards.
            const vb::FixedClock clock(kStart);
            ASSERT_TRUE(mdlSystem::WriteLoginRecord(QStringLiteral("Admin")));
        }
        // Notes the exit code where the program would otherwise end. The function holds a pointer
        // to this fixture, so TearDown has to take it out again.
        frmMain::SetRunEnd([this](int code) { ended.push_back(code); });
        main = std::make_unique<frmMain>();
    }
    void TearDown() override
    {
        // The window goes first, while the hook and the database it uses are still there.
        main.reset();
        frmMain::SetRunEnd({});
        mdlReg::Reset();
        RightsTest::TearDown();
    }
    QDateTime heartbeat()
    {
        // gstrStartTime is the BillCode of this run's login record, so the time read is that of
        // this run and not of another login.
        return db().Scalar(QStringLiteral("SELECT OccurTime FROM Sys_Log WHERE BillCode = ?"), {gstrStartTime}).toDateTime();
    }

    const QDateTime kStart{QDate(2026, 3, 2), QTime(8, 0)};
    const QDateTime kLater{QDate(2026, 3, 2), QTime(8, 7)};
    std::unique_ptr<frmMain> main;
    std::vector<int> ended;
};

TEST_P(LoginWatch, HeartbeatOnlyOnceAnAccountSetIsOpen)
{
    const vb::FixedClock clock(kLater);
    // Not logged in yet, so the tick at 08:07 must leave the record's time at 08:00.
    main->timDog_Timer();
    EXPECT_EQ(heartbeat(), kStart);

    main->mblnLoggedIn = true;
    main->timDog_Timer();
    EXPECT_EQ(heartbeat(), kLater);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(ended.empty());
}

TEST_P(LoginWatch, LoginElsewhereEndsTheRun)
{
    // A login of the same user five minutes after this run's own, from another address.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Log (BillCode, Action, LoginUserName, ComputerIP, Resultion)"
                                            " VALUES ('2026-03-02 08:05:00', 'Login', 'Admin', '10.0.0.99', '1')")));
    main->mblnLoggedIn = true;
    main->timDog_Timer();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到用户名【Admin】,在IP=[10.0.0.99]上登录！您将被迫下线！"));
    // The hook returns and does not end the process, so the same window can be ticked again below.
    EXPECT_EQ(ended, std::vector<int>{0});

    // the same user on this workstation again is no reason to end
    ended.clear();
    // Changes nothing but the address of that record, which shows that the address decides.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Log SET ComputerIP = ? WHERE BillCode = '2026-03-02 08:05:00'"),
                             {gstrLocalIP}));
    main->timDog_Timer();
    EXPECT_TRUE(ended.empty());
}

TEST_P(LoginWatch, OpeningTheAccountSetStartsTheReminderTimerAndTheWatch)
{
    ASSERT_FALSE(main->TimUpdate()->isActive());
    main->OpenFile(); // connected and logged in, as after the chooser
    EXPECT_TRUE(main->TimUpdate()->isActive());
    EXPECT_NE(main->GetActiveDoc(), nullptr);
    EXPECT_TRUE(main->mblnLoggedIn);

    // Set after the opening, so that a time of 08:07 in the record can come from the tick alone.
    const vb::FixedClock clock(kLater);
    main->timDog_Timer();
    EXPECT_EQ(heartbeat(), kLater);
}

// Runs these tests once per engine; the plain timer tests above need no database and stay outside.
INSTANTIATE_ENGINES(LoginWatch);

} // namespace
