// Start-page reminders: the placeholders of their queries and conditions, the counts on both
// engines, the minute refresh, a failing query reported once, and a label click reaching the
// dispatcher.

#include "quiet_list_target.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/command_target.h"
#include "shell/frm_document.h"
#include "shell/nav_registry.h"
#include "shell/reminder_text.h"
#include "testkit/testkit.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

using ReminderText::BindQuery;
using ReminderText::FillCondition;

// The apostrophe in the name tells the two ways of filling apart: a bound value keeps O'Brien,
// while text put into a condition must double it to O''Brien. Seven days from 2 March 2026 make
// [tipdate] 9 March.
const ReminderText::Values kValues{QStringLiteral("O'Brien"), QDate(2026, 3, 2), 7};

TEST(ReminderText, PlaceholdersOfTheQueryBecomeBoundValues)
{
    struct Case
    {
        const char *query;
        const char *sql;
        QVariantList params;
    };
    const QDate today(2026, 3, 2);
    // Quotes or "#" that enclose nothing but a placeholder go away with it, since a bound value
    // needs no delimiters. With other text inside the quotes the literal is split and joined again
    // with "||", in brackets so that it stays one operand after Like or "=".
    const Case cases[]{
        {"Select Count(*) From T Where U=[me]", "Select Count(*) From T Where U=?", {"O'Brien"}},
        {"U='[me]' And D>=#[today]#", "U=? And D>=?", {"O'Brien", today}},
        {"D<=[tipdate] And N<[tipdays]", "D<=? And N<?", {today.addDays(7), 7}},
        {"A=[me] Or B=[me]", "A=? Or B=?", {"O'Brien", "O'Brien"}},
        {"Name Like '%[me]%'", "Name Like ('%' || ? || '%')", {"O'Brien"}},
        {"N='[me]''s'", "N=(? || '''s')", {"O'Brien"}},
        // Exact matching only, and a literal without placeholders stays a literal.
        {"U=[ME] Or U='[Me]'", "U=[ME] Or U='[Me]'", {}},
        {"D>=#2026-01-01# And N='It''s'", "D>='2026-01-01' And N='It''s'", {}},
        {"[today]x", "?x", {today}},
    };
    for (const Case &c : cases) {
        const ReminderText::BoundQuery bound = BindQuery(QString::fromUtf8(c.query), kValues);
        EXPECT_EQ(bound.sql, QString::fromUtf8(c.sql)) << c.query;
        // The values stand in the order of their question marks, so a placeholder used twice is
        // bound twice: "A=[me] Or B=[me]" gives O'Brien two times.
        EXPECT_EQ(bound.params, c.params) << c.query;
    }
}

TEST(ReminderText, PlaceholdersOfTheConditionBecomeText)
{
    // Here the placeholder is replaced by plain text. The quotes and "#" around it stay, and the
    // apostrophe is doubled whether or not the placeholder stands inside quotes, as the third case
    // shows.
    const std::pair<const char *, const char *> cases[]{
        {"LoginUserName='[me]'", "LoginUserName='O''Brien'"},
        {"D>=#[today]# And D<=#[tipdate]#", "D>=#2026-03-02# And D<=#2026-03-09#"},
        {"[me]/[me] [tipdays]", "O''Brien/O''Brien 7"},
        {"[ME] [Today]", "[ME] [Today]"},
        {"", ""},
    };
    for (const auto &[condition, filled] : cases)
        EXPECT_EQ(FillCondition(QString::fromUtf8(condition), kValues), QString::fromUtf8(filled)) << condition;
}

TEST(ReminderText, DaysAheadAreTheLeadingNumberRoundedToEven)
{
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text after the number is
    // ignored, a minus sign counts, and text without a leading number gives 0.
    const std::pair<const char *, int> cases[]{{"", 0}, {"7", 7}, {"2.5", 2}, {"3.5", 4}, {"7天", 7}, {"-7", -7}, {"x", 0}};
    for (const auto &[text, days] : cases)
        EXPECT_EQ(ReminderText::TipDays(QString::fromUtf8(text)), days) << text;
}

// The calls go to one shared list because the registry's factory creates the window and the test
// gets no pointer to it. SetUp clears the list, so calls from an earlier test do not show up in
// the next.
QStringList &journal()
{
    static QStringList calls;
    return calls;
}

// Stands for the supplier list and writes down its set-up calls.
class RecordingList : public QWidget, public QuietListTarget, public CommandTarget
{
public:
    // The owner is the Qt parent and deletes the window, which is why the factory can hand out a
    // bare new. Qt::Window keeps it a window of its own in spite of the parent.
    explicit RecordingList(QWidget *owner) : QWidget(owner, Qt::Window) {}
    void SetMsgID(int msgID) override { journal() << QStringLiteral("SetMsgID %1").arg(msgID); }
    void SetShowNav(bool show) override { journal() << QStringLiteral("SetShowNav %1").arg(show); }
    // Declaring this overload hides the SqlCondition one in this class. A call through ListTarget
    // still reaches the quiet override of that one and leaves no entry in the journal.
    void SetSqlCont(const QString &condition) override { journal() << QStringLiteral("SetSqlCont ") + condition; }
};

// Runs a start-page document against two scratch databases on the engine given as the parameter.
// The program's globals are set aside first and put back at the end, so the order of saving,
// replacing and restoring matters.
class Reminders : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(GetParam());
        ASSERT_TRUE(home.isValid());
        // The saved pointers start out empty, so the swap both keeps the earlier connections and
        // leaves the globals null until the scratch ones are assigned.
        std::swap(savedSys, gDbSys);
        std::swap(savedData, gDbData);
        // The values are matched to the members of Saved by position. The three numbers have the
        // same type, so a wrong order among them would compile and restore the wrong globals.
        saved = {gstrUserName, gstrRoleStrIndex, gstrUserCKList, glngUserID, glngSoftID, glngPermUserID, gdicUserPerm};
        // Set as soon as the globals are saved: a check that fails further down still gets them
        // restored by TearDown.
        armed = true;

        sys = std::make_unique<testkit::ScratchDb>(GetParam(), QStringLiteral("sys"));
        acct = std::make_unique<testkit::ScratchDb>(GetParam(), QStringLiteral("acct"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        ASSERT_TRUE(acct->ok()) << acct->error().toStdString();
        gDbSys = testkit::ConnectAgain(sys->db());
        gDbData = testkit::ConnectAgain(acct->db());
        ASSERT_TRUE(gDbSys && gDbData);
        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        // Comes after the check above because gDbData is dereferenced here, and after the user and
        // edition globals have been set.
        mdlSystem::GetDBVer(*gDbData);
        mdlSystem::InitUserPerm();

        mdlNav::ClearRegistry();
        // The name under which message 1243 finds its window in the click test. The registry was
        // emptied just before, so the recording list is the one window known.
        mdlNav::RegisterWindow(QStringLiteral("dlgCustomer"),
                               [](QWidget *owner) -> QWidget * { return new RecordingList(owner); });
        mdlNav::Services lists;
        // Answers yes for whatever list is asked about, so the tests need no list definitions of
        // their own.
        lists.ListDefined = [](const QString &, int) { return true; };
        mdlNav::SetServices(lists);
        journal().clear();
    }

    void TearDown() override
    {
        // gtest calls TearDown even when SetUp stopped early. Without this check a stop before the
        // save would overwrite the globals with the empty contents of saved.
        if (!armed)
            return;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        // Assigning the earlier pointers destroys the test's own connections. This comes before
        // the scratch databases are released, so no global connection to them is left open at that
        // point.
        gDbSys = std::move(savedSys);
        gDbData = std::move(savedData);
        sys.reset();
        acct.reset();
        gstrUserName = saved.userName;
        gstrRoleStrIndex = saved.roleIndex;
        gstrUserCKList = saved.ckList;
        glngUserID = saved.userID;
        glngSoftID = saved.softID;
        glngPermUserID = saved.permUserID;
        gdicUserPerm = saved.perms;
    }

    // BillCode is made from the time alone, so two rows logged for the same moment would share it
    // even with different users. The tests therefore give their rows different times.
    void logRow(const QString &user, const QString &action, const QDateTime &at)
    {
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Sys_Log (BillCode, Action, LoginUserName, OccurTime) "
                                                    "VALUES (?, ?, ?, ?)"),
                                     {vb::DateTimeText(at), action, user, at}))
            << gDbData->LastError().toStdString();
    }

    // Replaces the reminders with rows (ID, TypeID, IsTip, Caption, SqlQuery, TipDays, wParam, MsgID).
    void define(const QList<QVariantList> &rows)
    {
        // A failed assertion in a helper leaves the helper but not the test that called it; the
        // test goes on with whatever rows were stored.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM SysInitInfo")));
        for (const QVariantList &row : rows)
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO SysInitInfo (ID, TypeID, IsTip, Caption, SqlQuery, "
                                                       "TipDays, wParam, MsgID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                        row))
                << gDbSys->LastError().toStdString();
    }

    // The texts of the labels a refresh made visible, in label order.
    static QStringList shownLabels(const frmDocument &doc)
    {
        QStringList texts;
        for (const QLabel *label : doc.lblTip) {
            // The panel is hidden, so isVisible() would be false for its labels. isVisibleTo()
            // asks whether the label would show if the panel did, which is what the refresh
            // decides.
            if (label->isVisibleTo(doc.FrameTip))
                texts << label->text();
        }
        return texts;
    }

    // Opening already counts once: the tests read the labels without a timer tick in between.
    // Definitions and log rows therefore have to be stored before this call.
    frmDocument *open() { return frmDocument::Open(&area); }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    // Fixes today at 2 March 2026, which the expected dates and counts rest on. It is declared
    // before the work area and so outlives it.
    vb::FixedClock clock{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
    QMdiArea area;
    std::unique_ptr<testkit::ScratchDb> sys, acct;

private:
    struct Saved
    {
        QString userName, roleIndex;
        QStringList ckList;
        int userID = 0, softID = 0, permUserID = 0;
        vb::OrderedDict<clsPerm> perms;
    } saved;
    std::unique_ptr<DbTool> savedSys, savedData;
    bool armed = false;
};

TEST_P(Reminders, TheEditionsRemindersCountOnTheAccountSet)
{
    // Two of Admin's logins fall on 2 March, which gives 2 for today. The action of 24 February
    // lies within the seven days and makes 3, the login of 1 February lies outside them, and the
    // clerk's row counts for neither.
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    logRow(QStringLiteral("Admin"), QStringLiteral("Save"), QDateTime(QDate(2026, 2, 24), QTime(9, 0)));
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    logRow(QStringLiteral("Clerk"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));

    frmDocument *doc = open();
    ASSERT_TRUE(doc);
    // Admin of a new account set has no password yet.
    // Nothing waits for Admin's approval yet.
    EXPECT_EQ(shownLabels(*doc), QStringList({"今日登录次数[2]", "近七日我的操作[3]", "未设口令的操作员[1]", "待我审批[0]"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(doc->TipParam(0), QStringLiteral("LoginUserName='Admin'"));
    // 2 March less seven days is 23 February, written as a quoted date in the condition.
    EXPECT_EQ(doc->TipParam(1), QStringLiteral("LoginUserName='Admin' And OccurTime>='2026-02-23'"));
    // The panel itself stays hidden; the labels are refreshed every minute.
    EXPECT_TRUE(doc->FrameTip->isHidden());
    EXPECT_TRUE(doc->timUpdate->isActive());
    EXPECT_EQ(doc->timUpdate->interval(), 60000);

    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 2), QTime(9, 50)));
    // A record waiting for Admin among other approvers, and one waiting for someone else.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO OA_FlowAuthList (ID, DBID, ObjID, FlowID, AuthStatus, NextAuthMan, ParentID) "
                                                "VALUES (1, 3002, 1, 9001, '等待办理', '李四,admin,', 0), "
                                                "(2, 3002, 2, 9001, '等待办理', 'Admins,', 0)")));
    // The tick is called directly, so the test need not wait a minute. "admin" matches Admin as a
    // whole name in the list, without regard to case, while "Admins" merely begins the same; the
    // last label goes from 0 to 1.
    doc->timUpdate_Timer();
    EXPECT_EQ(shownLabels(*doc).first(), QStringLiteral("今日登录次数[3]"));
    EXPECT_EQ(shownLabels(*doc).last(), QStringLiteral("待我审批[1]"));
}

TEST_P(Reminders, OnlyShownRemindersOfTheEditionCountAndAFailureIsReportedOnce)
{
    // Row 2 is left out because IsTip is 0 and row 3 because its TypeID is 13 while the edition is
    // 14. Row 5 fails, and row 6 runs but returns no row.
    define({
        {1, 14, 1, "同名用户", "Select Count(*) From Sys_Users Where Name=[me]", 0, "Name='[me]'", 1243},
        {2, 14, 0, "不提醒", "Select Count(*) From Sys_Users", 0, "", 1243},
        {3, 13, 1, "别的版本", "Select Count(*) From Sys_Users", 0, "", 1243},
        {4, 14, 1, "日志", "Select Count(*) From Sys_Log Where OccurTime>=#2026-03-01# And OccurTime<[tipdate]", 7,
         "D>=#[today]#", 1293},
        {5, 14, 1, "坏查询", "Select Count(*) From NoSuchTable", 0, "", 1293},
        {6, 14, 1, "无行", "Select ID From Sys_Users Where 1=0", 0, "", 1293},
    });
    // The log query covers 1 March up to, but not including, 9 March (today plus 7). Of these
    // three rows the one of 8 March at 23:00 counts; the others lie an hour after the end and a
    // day before the start.
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 8), QTime(23, 0)));
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 9), QTime(1, 0)));
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 2, 28), QTime(1, 0)));

    frmDocument *doc = open();
    ASSERT_TRUE(doc);
    // A failed query and one without a row both keep their label with empty brackets, which sets
    // them apart from a count of 0.
    const QStringList expected{"同名用户[1]", "日志[1]", "坏查询[]", "无行[]"};
    EXPECT_EQ(shownLabels(*doc), expected);
    // "#" stays in the condition the label hands on.
    EXPECT_EQ(doc->TipParam(1), QStringLiteral("D>=#2026-03-02#"));
    // The message names the query and why it failed.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString shown = dialogs.messages().at(0);
    const QString query = QStringLiteral("系统设置错误，详细信息：Select Count(*) From NoSuchTable\r");
    EXPECT_TRUE(shown.startsWith(query)) << shown.toStdString();
    // The reason is worded by the database engine, so the test asks for some text after the query
    // and not for a particular one.
    EXPECT_FALSE(shown.mid(query.size()).trimmed().isEmpty()) << shown.toStdString();

    // The next minute counts again but does not report the same failure again.
    doc->timUpdate_Timer();
    doc->timUpdate_Timer();
    EXPECT_EQ(shownLabels(*doc), expected);
    EXPECT_EQ(dialogs.messages().size(), 1);

    // A deleted definition is gone at the next refresh.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM SysInitInfo WHERE ID = 4")));
    doc->timUpdate_Timer();
    EXPECT_EQ(shownLabels(*doc), QStringList({"同名用户[1]", "坏查询[]", "无行[]"}));

    // A click on a label opens its command with "HideNav" and the label's own condition.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the press before it returns, and it does so even though the panel is
    // hidden, so the journal can be read on the next line.
    QApplication::sendEvent(doc->lblTip[0], &press);
    // The comparison covers the order too: navigation is switched off before the message number is
    // set, and the condition comes last, with [me] already replaced by Admin.
    EXPECT_EQ(journal(), QStringList({"SetShowNav 0", "SetMsgID 1243", "SetSqlCont Name='Admin'"}));
}

TEST_P(Reminders, RowsBeyondTheLabelsStillRun)
{
    QList<QVariantList> rows;
    // Eight reminders meet six labels. Each has a condition of its own, c1 to c8, so that the
    // stored condition tells which row it came from.
    for (int id = 1; id <= 8; ++id)
        rows << QVariantList{id, 14, 1, QStringLiteral("提醒%1").arg(id), QStringLiteral("Select Count(*) From Sys_Users"),
                             0, QStringLiteral("c%1").arg(id), 1293};
    define(rows);
    frmDocument *doc = open();
    ASSERT_TRUE(doc);
    EXPECT_EQ(shownLabels(*doc).size(), 6);
    EXPECT_EQ(shownLabels(*doc).last(), QStringLiteral("提醒6[2]"));
    // The index starts at 0, so 6 is the seventh reminder: it has no label, yet its condition was
    // filled in.
    EXPECT_EQ(doc->TipParam(6), QStringLiteral("c7"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(Reminders, AReminderThatWritesIsRefusedAndLogged)
{
    // Admin of a new account set has no password, so wiping it would change nothing that could be
    // seen. Some text is stored first to make a write show.
    const QString hash = QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHQ$aGFzaA");
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("UPDATE Sys_Users SET Pwd = ? WHERE ID = 1"), {hash}));
    // RETURNING 0 lets a write deliver a value as a count does. Had one of them run, its label
    // would read [0] and not the empty brackets expected below.
    define({
        {1, 14, 1, "抹掉口令", "UPDATE Sys_Users SET Pwd='' WHERE ID=1 RETURNING 0", 0, "", 1243},
        {2, 14, 1, "删除日志", "DELETE FROM Sys_Log RETURNING 0", 0, "", 1243},
        {3, 14, 1, "用户数", "Select Count(*) From Sys_Users", 0, "", 1243},
    });
    // One row in the log, so that a deletion would be seen as a count of 0.
    logRow(QStringLiteral("Admin"), QStringLiteral("Login"), QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    // Made before the document opens, because opening already runs the queries and logs the
    // refusals.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Log"))));

    frmDocument *doc = open();
    ASSERT_TRUE(doc);
    // The writes showed no count and changed nothing; the reading reminder still counts.
    EXPECT_EQ(shownLabels(*doc), QStringList({"抹掉口令[]", "删除日志[]", "用户数[2]"}));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE ID = 1")).toString(), hash);
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Sys_Log")).toInt(), 1);
    EXPECT_TRUE(home.log().contains(QStringLiteral("LoadInfo"))) << home.log().toStdString();
    // The connection reads and writes as before.
    EXPECT_TRUE(gDbData->Execute(QStringLiteral("UPDATE Sys_Users SET Pwd = '' WHERE ID = 1")))
        << gDbData->LastError().toStdString();
}

INSTANTIATE_ENGINES(Reminders);

} // namespace
