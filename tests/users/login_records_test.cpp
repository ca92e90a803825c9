// The operation-log row writer, the run's login record, the duplicate-login check with its
// heartbeat, and the system lock.
#include "rights_fixture.h"

#include "core/account_parms.h"
#include "platform/sys/clock.h"
#include "platform/ui/dialogs.h"
#include "users/login_records.h"

#include <QDateTime>
#include <QDir>

#include <vector>

namespace {

using LoginRecords = RightsTest;

// Lies after the run's start of 08:00:00, which login rows carry as BillCode, so a clock reading
// and a start time cannot be confused in the expectations.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 15, 30));

// The Sys_Log rows as "BillCode|Action|LoginUserName|ComputerIP|Resultion", in ID order.
QStringList logRows(DbTool &db)
{
    // The texts are compared whole, so one comparison checks the number of rows, their order and
    // all five columns.
    QStringList rows;
    // The order by ID lets the tests take first() as the older row and last() as the newer one.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log ORDER BY ID"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QStringList cols;
        for (const char *c : {"BillCode", "Action", "LoginUserName", "ComputerIP", "Resultion"})
            cols << rs->Text(QString::fromLatin1(c));
        rows << cols.join(QLatin1Char('|'));
    }
    return rows;
}

// A login row of another run.
void addLogin(DbTool &db, const QString &billCode, const QString &user, const QString &ip, const QString &result,
              const QString &action = QStringLiteral("Login"))
{
    // BillCode takes the start time of the other run as text. A fatal assertion leaves only this
    // helper, so the calling test would go on after a failed insert.
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Sys_Log (BillCode, Action, LoginUserName, ComputerIP, Resultion)"
                                          " VALUES (?, ?, ?, ?, ?)"),
                           {billCode, action, user, ip, result}))
        << db.LastError().toStdString();
}

TEST_P(LoginRecords, LogRowsAndTheirStatisticsFlags)
{
    // Stops the clock for the whole test; OccurTime, TJYear and TJMonth below are all expected
    // from this one moment.
    vb::FixedClock clock(kNow);
    // With logging switched off and the last argument 0, nothing forces the row: the call returns
    // false and the table stays empty.
    EXPECT_FALSE(mdlJxc::AddLogInfoEx(QStringLiteral("XS-001"), QStringLiteral("保存单据"), QStringLiteral("保存"), 0));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM Sys_Log")).toInt(), 0); // "AutoLog" off

    struct Case
    {
        QString action;
        int flagL, flagO;
    };
    // A login sets FlagL, a logout sets neither flag, and other actions set FlagO. The comparison
    // is exact: "login" in lower case is counted as an ordinary operation, giving 0 and 1 where
    // "Login" gives 1 and 0.
    const std::vector<Case> cases{
        {QStringLiteral("Login"), 1, 0},  {QStringLiteral("登陆"), 1, 0}, {QStringLiteral("LoginOut"), 0, 0},
        {QStringLiteral("退出"), 0, 0},   {QStringLiteral("保存"), 0, 1}, {QStringLiteral("login"), 0, 1},
    };
    glngAutoLog = 1;
    for (const Case &c : cases) {
        // Starting each case with an empty table makes the single row read below the one this case
        // wrote.
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Log")));
        ASSERT_TRUE(mdlJxc::AddLogInfoEx(QStringLiteral("XS-001"), QStringLiteral("保存单据"), c.action, 0));
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log"));
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Text(QStringLiteral("BillCode")), QStringLiteral("XS-001"));
        EXPECT_EQ(rs->Text(QStringLiteral("Action")), c.action);
        EXPECT_EQ(rs->Text(QStringLiteral("Operation")), QStringLiteral("保存单据"));
        EXPECT_EQ(rs->Text(QStringLiteral("LoginUserName")), QStringLiteral("Admin"));
        EXPECT_EQ(rs->Text(QStringLiteral("ComputerName")), QStringLiteral("PC-A"));
        EXPECT_EQ(rs->Text(QStringLiteral("ComputerIP")), QStringLiteral("192.168.1.10"));
        EXPECT_EQ(rs->Text(QStringLiteral("ComputerUser")), QStringLiteral("clerk"));
        EXPECT_EQ(rs->Value(QStringLiteral("OccurTime")).toDateTime(), kNow);
        EXPECT_EQ(rs->Number(QStringLiteral("TJYear")), 2026);
        EXPECT_EQ(rs->Number(QStringLiteral("TJMonth")), 3);
        EXPECT_EQ(rs->Number(QStringLiteral("FlagL")), c.flagL) << c.action.toStdString();
        EXPECT_EQ(rs->Number(QStringLiteral("FlagO")), c.flagO) << c.action.toStdString();
    }

    // before version 13 the statistics columns are left alone; force writes whatever AutoLog says
    glngAutoLog = 0;
    // The action is again "Login", which gave FlagL 1 in the loop above, so the 0 expected below
    // comes from the older version and not from the action.
    glngDBVer = 12;
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Log")));
    ASSERT_TRUE(mdlJxc::AddLogInfoEx(QStringLiteral("XS-002"), QString(), QStringLiteral("Login"), 1));
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Number(QStringLiteral("TJYear")), 0);
    EXPECT_EQ(rs->Number(QStringLiteral("FlagL")), 0);
}

TEST_P(LoginRecords, LogRowSkipsColumnsTheTableLacks)
{
    vb::FixedClock clock(kNow);
    // Takes away one column that the writer fills in the test above; the rest of the row must
    // still be written.
    ASSERT_TRUE(db().Execute(QStringLiteral("ALTER TABLE Sys_Log DROP COLUMN ComputerUser"))) << db().LastError().toStdString();
    // The table was altered by plain SQL, so what the connection remembers of its columns has to
    // go before the writer looks at them.
    gDbData->ForgetSchema();
    ASSERT_TRUE(mdlJxc::AddLogInfoEx(QStringLiteral("XS-003"), QStringLiteral("保存单据"), QStringLiteral("保存"), 1));
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Sys_Log"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_FALSE(rs->HasField(QStringLiteral("ComputerUser")));
    EXPECT_EQ(rs->Text(QStringLiteral("BillCode")), QStringLiteral("XS-003"));
    EXPECT_EQ(rs->Text(QStringLiteral("ComputerName")), QStringLiteral("PC-A"));
    EXPECT_EQ(rs->Number(QStringLiteral("FlagO")), 1);
}

TEST_P(LoginRecords, FailedLogRowIsLoggedUnderTheModuleWithoutContext)
{
    // The folder has to exist before the failing call, because the test reads the error from the
    // log file afterwards.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
    ASSERT_TRUE(db().Execute(QStringLiteral("DROP TABLE Sys_Log"))) << db().LastError().toStdString();
    gDbData->ForgetSchema();
    // Even a forced write reports the missing table by returning false; the error does not reach
    // the caller as an exception.
    EXPECT_FALSE(mdlJxc::AddLogInfoEx(QStringLiteral("XS-004"), QStringLiteral("保存单据"), QStringLiteral("保存"), 1));
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlJXCAddLogInfoEx() Err("))) << home.log().toStdString();
    // The bill code passed in must not show up in the log: the entry names the module and
    // function, not the data being written.
    EXPECT_FALSE(home.log().contains(QStringLiteral("XS-004"))) << home.log().toStdString();
}

TEST_P(LoginRecords, LoginRecordOfTheRun)
{
    vb::FixedClock clock(kNow);
    // Belongs to a run that started the day before. It is there to show that the calls below leave
    // other runs' rows alone.
    addLogin(db(), QStringLiteral("2026-03-01 10:00:00"), QStringLiteral("Admin"), QStringLiteral("192.168.1.20"), QStringLiteral("1"));
    ASSERT_TRUE(mdlSystem::WriteLoginRecord(QStringLiteral("张三")));
    // The new row's BillCode is the run's start, 08:00:00, although the clock stands at 09:15:30.
    // That start time is the key by which the run finds its row again.
    EXPECT_EQ(logRows(db()), (QStringList{QStringLiteral("2026-03-01 10:00:00|Login|Admin|192.168.1.20|1"),
                                          QStringLiteral("2026-03-02 08:00:00|Login|张三|192.168.1.10|1")}));

    // Changes Resultion from 1 to 0 in this run's row only; the row of the day before keeps its 1.
    EXPECT_TRUE(mdlSystem::UpdateLoginResult(0));
    EXPECT_EQ(logRows(db()).last(), QStringLiteral("2026-03-02 08:00:00|Login|张三|192.168.1.10|0"));
    EXPECT_EQ(logRows(db()).first(), QStringLiteral("2026-03-01 10:00:00|Login|Admin|192.168.1.20|1"));

    // Without a connection both calls return false instead of throwing.
    gDbData.reset();
    EXPECT_FALSE(mdlSystem::UpdateLoginResult(1));
    EXPECT_FALSE(mdlSystem::WriteLoginRecord(QStringLiteral("张三")));
}

TEST_P(LoginRecords, SwitchOfUserEndsTheEarlierLoginOfTheRun)
{
    addUser(7, QStringLiteral("张三"));
    ASSERT_TRUE(mdlSystem::WriteLoginRecord(QStringLiteral("Admin")));
    // Both logins share the run's start time as BillCode. The second one therefore has to set the
    // first row's result to 0 while its own row stays at 1.
    ASSERT_TRUE(mdlSystem::WriteLoginRecord(QStringLiteral("张三")));
    EXPECT_EQ(logRows(db()), (QStringList{QStringLiteral("2026-03-02 08:00:00|Login|Admin|192.168.1.10|0"),
                                          QStringLiteral("2026-03-02 08:00:00|Login|张三|192.168.1.10|1")}));

    // An earlier run of each user on another workstation: only 张三's is ended by this run.
    gstrStartTime = QStringLiteral("2026-03-02 07:00:00");
    // With the start moved back to 07:00:00, the 08:00:00 rows count as later logins from another
    // address. Admin's row has result 0 and is passed over; the other user's still has 1 and ends
    // the run.
    EXPECT_TRUE(mdlSystem::CheckLoginElsewhere(QStringLiteral("Admin"), QStringLiteral("192.168.1.99")));
    EXPECT_FALSE(mdlSystem::CheckLoginElsewhere(QStringLiteral("张三"), QStringLiteral("192.168.1.99")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到用户名【张三】,在IP=[192.168.1.10]上登录！您将被迫下线！"));
}

TEST_P(LoginRecords, ALockedSetAdmitsOnlyLockHoldersAndAdministrators)
{
    addUser(7, QStringLiteral("Locker"));
    // Only the first letter is "A", so this user holds operation 1 of the lock command and nothing
    // else.
    grant(7, roleOf(mdlSystem::kSysLockCommand), QStringLiteral("AXXXXXXXXX"));
    addUser(8, QStringLiteral("Clerk"));
    // The reverse of the holder above: operation 1 is refused and most others are allowed, which
    // shows that no other operation opens a locked set.
    grant(8, roleOf(mdlSystem::kSysLockCommand), QStringLiteral("XAAAAAAXAA"));
    addUser(9, QStringLiteral("Viewer"));
    const QString refusal =
        QStringLiteral("帐套已经锁定，只有具有【系统锁定】权限的用户才能进入帐套！\r请由具有该权限的用户登录后，在【系统锁定】中解锁。");

    struct Case {
        const char *what;
        QString flag; // "" for no row
        int user;
        bool refused;
    };
    // User 1 is the administrator and passes without a grant made here. User 99 has no entry at
    // all and must be refused like a user without rights.
    const std::vector<Case> cases{
        {"never locked", QString(), 9, false},    {"unlocked", QStringLiteral("0"), 9, false},
        {"locked, administrator", QStringLiteral("1"), 1, false},
        {"locked, lock holder", QStringLiteral("1"), 7, false},
        {"locked, other rights only", QStringLiteral("1"), 8, true},
        {"locked, no rights", QStringLiteral("1"), 9, true},
        {"locked, unknown user", QStringLiteral("1"), 99, true},
    };
    for (const Case &c : cases) {
        // An empty flag then really means no row, which has to count as unlocked.
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Pub_ParmSet WHERE Code = 'SysLock'")));
        if (!c.flag.isEmpty())
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES ('SysLock', ?)"), {c.flag}));
        // The cached parameters are another set's: the set's own row decides.
        gdicParmSet.Clear();
        // The cache holds the opposite of the stored flag. With the row at "1" the cache says "0",
        // so an answer taken from the cache would let user 9 in.
        gdicParmSet.Add(QStringLiteral("SysLock"), c.flag == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1"));
        // An empty text means the user is admitted; otherwise the text is the message to show.
        EXPECT_EQ(mdlSystem::SysLockRefusal(c.user), c.refused ? refusal : QString()) << c.what;
    }
}

TEST_P(LoginRecords, LaterLoginElsewhereEndsTheRun)
{
    struct Case
    {
        const char *what;
        QString billCode, user, ip, result, action;
        bool goesOn;
    };
    // Both are measured against the run's start of 08:00:00, not against the clock at 09:15:30.
    const QString later = QStringLiteral("2026-03-02 08:30:00");
    const QString earlier = QStringLiteral("2026-03-02 07:30:00");
    const QString other = QStringLiteral("192.168.1.99");
    const QString login = QStringLiteral("Login");
    // The first row ends the run. Each row that goes on differs from it in one respect only:
    // address, start time, result, user or action. So every condition of the check is tested by
    // itself. The second row shows that the user name is compared without regard to case.
    const std::vector<Case> cases{
        {"later, elsewhere", later, QStringLiteral("Admin"), other, QStringLiteral("1"), login, false},
        {"later, elsewhere, name in other case", later, QStringLiteral("admin"), other, QStringLiteral("1"), login, false},
        {"later, same address", later, QStringLiteral("Admin"), QStringLiteral("192.168.1.10"), QStringLiteral("1"), login, true},
        {"earlier, elsewhere", earlier, QStringLiteral("Admin"), other, QStringLiteral("1"), login, true},
        {"later, ended", later, QStringLiteral("Admin"), other, QStringLiteral("0"), login, true},
        {"later, another user", later, QStringLiteral("张三"), other, QStringLiteral("1"), login, true},
        {"later, not a login", later, QStringLiteral("Admin"), other, QStringLiteral("1"), QStringLiteral("保存"), true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Log")));
        {
            // The inner block ends this clock before the next one is set, so the login happens at
            // 09:15:30 and the check a minute later.
            vb::FixedClock atLogin(kNow);
            ASSERT_TRUE(mdlSystem::WriteLoginRecord(gstrUserName));
        }
        addLogin(db(), c.billCode, c.user, c.ip, c.result, c.action);
        // Shown dialogs pile up over the cases, so each case compares with the count it started
        // from.
        const int shown = int(dialogs.shown().size());

        const QDateTime tick = kNow.addSecs(60);
        vb::FixedClock clock(tick);
        // True lets the run go on; false means it has to end because the same user logged in later
        // at another address.
        EXPECT_EQ(mdlSystem::CheckLoginElsewhere(), c.goesOn) << c.what;
        if (c.goesOn) {
            EXPECT_EQ(dialogs.shown().size(), shown) << c.what;
        } else {
            ASSERT_EQ(dialogs.shown().size(), shown + 1) << c.what;
            EXPECT_EQ(dialogs.lastMessage(),
                      QStringLiteral("系统检测到用户名【Admin】,在IP=[192.168.1.99]上登录！您将被迫下线！"));
            EXPECT_EQ(dialogs.shown().back().icon, ui::vbExclamation);
        }
        // the heartbeat, also after the message
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT OccurTime FROM Sys_Log WHERE BillCode = ?"), {gstrStartTime}).toDateTime(),
                  tick)
            << c.what;
    }
}

TEST_P(LoginRecords, NameAndAddressGivenByTheCaller)
{
    addLogin(db(), QStringLiteral("2026-03-02 09:00:00"), QStringLiteral("张三"), QStringLiteral("10.0.0.2"), QStringLiteral("1"));
    // The run has written no login row here, so the check relies only on the name and address
    // passed in. The stored login at 09:00:00 is later than the run's start and comes from a
    // different address.
    EXPECT_FALSE(mdlSystem::CheckLoginElsewhere(QStringLiteral("张三"), QStringLiteral("10.0.0.1")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到用户名【张三】,在IP=[10.0.0.2]上登录！您将被迫下线！"));
    // The same row no longer counts once the caller's address equals the one stored in it.
    EXPECT_TRUE(mdlSystem::CheckLoginElsewhere(QStringLiteral("张三"), QStringLiteral("10.0.0.2")));
    // one of the two empty: the signed-in user and the local address
    EXPECT_TRUE(mdlSystem::CheckLoginElsewhere(QStringLiteral("张三"), QString()));
}

TEST_P(LoginRecords, LostConnectionIsMadeAgain)
{
    // The check reconnects from these globals, so the test changes them and keeps the old values
    // to restore at the end.
    const int savedType = glngDBType;
    const QString saved[] = {gstrDBSource, gstrDBName, gstrDBUser, gstrDBPwd};
    // Points the globals at the test's own database while its connection is still open, so that
    // the reconnect below can succeed.
    glngDBType = db().DBType;
    gstrDBSource = db().Source;
    gstrDBName = db().DatabaseName;
    gstrDBUser = db().User;
    gstrDBPwd = db().Password;

    gDbData.reset();
    // The lost connection is opened again without a message, and the check then goes on as usual.
    EXPECT_TRUE(mdlSystem::CheckLoginElsewhere());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_TRUE(gDbData);
    EXPECT_TRUE(gDbData->IsOpen());

    // the connection cannot be made: the user is asked to restart, the run goes on
    gDbData.reset();
    glngDBType = 0;
    gstrDBSource = home.filePath(QStringLiteral("missing.sys"));
    // A failed reconnect still returns true: it must not be taken for a login elsewhere, which
    // would force the user out.
    EXPECT_TRUE(mdlSystem::CheckLoginElsewhere());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("因为长时间不动，服务器连接自动断开了,请关闭软件之后再重新打开！"));
    EXPECT_EQ(dialogs.shown().back().icon, ui::vbExclamation);

    // These globals outlive the test, so later tests in the same process would otherwise see the
    // missing file.
    glngDBType = savedType;
    gstrDBSource = saved[0];
    gstrDBName = saved[1];
    gstrDBUser = saved[2];
    gstrDBPwd = saved[3];
}

TEST_P(LoginRecords, SystemLockToggles)
{
    const QString askLock = QStringLiteral("是否确定锁定系统？\r锁定之后，将只有具有系统锁定功能的人进入帐套哦，其他用户均无法进入帐套操作？");
    const QString askUnlock = QStringLiteral("当前系统已经锁定，是否确定解锁？");
    // Reads the table each time, so the stored value is checked apart from what GetParm returns.
    const auto stored = [this] {
        return db().Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code = 'SysLock'")).toString();
    };
    // Starts without cached parameters, so no earlier lock state decides the first question.
    gdicParmSet.Clear();

    struct Step
    {
        int answer;
        QStringList messages;
        QString value;
    };
    // The steps build on one another and must keep their order: the stored value goes from 0 to 1
    // and back to 0. Cancel leaves it as it was and shows no second message.
    const std::vector<Step> steps{
        {ui::vbCancel, {askLock}, QStringLiteral("0")}, // never set: asks to lock; Cancel keeps it
        {ui::vbOK, {askLock, QStringLiteral("系统已锁定！")}, QStringLiteral("1")},
        {ui::vbCancel, {askUnlock}, QStringLiteral("1")},
        {ui::vbOK, {askUnlock, QStringLiteral("系统已解锁！")}, QStringLiteral("0")},
    };
    for (const Step &s : steps) {
        const int before = int(dialogs.shown().size());
        // The answer is queued first because ProcSysLock asks its question inside the call.
        dialogs.answerMessage(s.answer);
        mdlSystem::ProcSysLock();
        EXPECT_EQ(dialogs.messages().mid(before), s.messages);
        EXPECT_EQ(stored(), s.value);
        // GetParm has to agree with the table right after the toggle, so a stale cached value
        // would fail here.
        EXPECT_EQ(mdlSystem::GetParm(QStringLiteral("SysLock"), QStringLiteral("0")), s.value);
        // The question is the first dialog of the step, at the index equal to the count taken
        // before the call.
        const ui::ShownDialog &question = dialogs.shown().at(before);
        EXPECT_EQ(question.icon, ui::vbQuestion);
        EXPECT_EQ(question.buttons, ui::vbOKCancel);
        // Two messages mean that OK was answered, and the last dialog is then the confirmation.
        if (s.messages.size() == 2) {
            EXPECT_EQ(dialogs.shown().back().icon, ui::vbInformation);
        }
    }
    // A leftover answer would mean that one of the steps never asked its question.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

// TEST_P bodies run only for an instantiated suite; this supplies the database engines they run
// on.
INSTANTIATE_ENGINES(LoginRecords);

} // namespace
