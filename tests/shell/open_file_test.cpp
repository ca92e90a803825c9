// Opening an account set in the main window: the login, the caption and status bar, and what a
// stopped opening leaves.

#include "admin/admin_hooks.h"
#include "admin/dlg_wzd_file.h"
#include "bills/model/cls_mtl.h"
#include "core/account_sets.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/sys_combo_lists.h"
#include "fields/units_currencies.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/user_store.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"
#include "users/dlg_pwd.h"
#include "users/frm_login.h"
#include "users/password_hash.h"
#include "users/users_globals.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

using testkit::WhenModal;

// Logs in through the login dialog with the given name and password.
void loginAs(const QString &name, const QString &pwd)
{
    // The handler runs later, when a frmLogin is shown modally, so it holds the name and password
    // by value. Tests call this before the step that opens the login, because that step does not
    // return until the dialog closes.
    WhenModal<frmLogin>([name, pwd](frmLogin *login) {
        login->cmbUserID->setEditText(name);
        login->txtPwd->setText(pwd);
        login->cmdOK->click();
    });
}

// Runs each test once per engine. SetUp snapshots the global variables and sets known values, the
// test works on scratch sets and a program folder of its own, and TearDown drops the connections
// and puts the globals back.
class OpenFileTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(engine());
        ASSERT_TRUE(home.isValid());
        // Taken before the first global is changed, or Restore would bring back the test's own
        // values.
        saved = Saved::Take();

        glngRunInfo = 0;
        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        gstrUserName.clear();
        gstrUserPwd.clear();
        glngUserID = 0;
        // A fixed time, because the default file test finds its Sys_Log row by this value.
        gstrStartTime = QStringLiteral("2026-03-02 08:00:00");
        gstrWinUserName = QStringLiteral("clerk");
        gstrDBChineseName = QStringLiteral("测试帐套");
        gdicUserPerm.Clear();
        // With no gDbData, OpenFile falls back to the default file, so a test that wants a chosen
        // set calls connectAsChooser first.
        gDbData.reset();

        home.copyTemplates({"tmpqx.sys"});
        // The work folder must exist for the default file to be made in it; the failed connection
        // case points this path at a folder that does not exist.
        gstrDftPathWork = home.filePath(QStringLiteral("work"));
        QDir().mkpath(gstrDftPathWork);
    }

    void TearDown() override
    {
        // Each connection goes before the database behind it: sysConnection before sys, gDbData
        // before scratch.
        sysConnection.reset();
        sys.reset();
        gDbData.reset();
        scratch.reset();
        // An ASSERT that fails in SetUp returns before the snapshot is taken, and then there is
        // nothing to restore.
        if (saved)
            Saved::Restore(*saved);
        // Hooks are global as well and are not part of Saved, so they are cleared here, or the
        // next test could call into a window that is gone.
        mdlSystem::ClearWzdHooks();
    }

    // The engine serves both as the testkit's constant and as the value of glngDBType.
    int engine() const { return GetParam(); }

    // The chooser's way in: a scratch account set connected as gDbData and a user logged in.
    void connectAsChooser(const QString &user, int userID)
    {
        // A second call within one test makes a new set without the rows written to the first.
        // Callers have gDbData empty by then, so no connection is left on the set that is
        // replaced.
        scratch = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("acct"));
        ASSERT_TRUE(scratch->ok()) << scratch->error().toStdString();
        gDbData = std::make_unique<DbTool>();
        DbTool &db = *gDbData;
        // gDbData becomes a connection of its own to the same database. The opening can drop it,
        // as it does for a locked set, while the scratch object stays whole.
        db.DBType = scratch->db().DBType;
        db.Source = scratch->db().Source;
        db.DatabaseName = scratch->db().DatabaseName;
        db.User = scratch->db().User;
        // A failing ASSERT leaves only this helper, with glngDBType and the user not yet set.
        ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
        glngDBType = engine();
        // A name set here tells OpenFile that the login is done. With an empty name and ID 0 it
        // shows the login dialog itself.
        gstrUserName = user;
        glngUserID = userID;
    }

    // Which plain commands of the menus and toolbar are available.
    static bool enabled(frmMain &w, int id)
    {
        // The states are brought up to date first, as the commands may not have been refreshed
        // since the opening. An ID that no control has counts as not available.
        w.CmdBars()->UpdateControls();
        const QAction *a = w.CmdBars()->FindControl(id);
        return a && a->isEnabled();
    }

    // The error log of the program folder; a start on a working set leaves it empty, as it holds
    // failures only. The folder is made so that a line would be written.
    QString errorLog() const
    {
        // A file that can't be opened reads as an empty log, so tests call keepErrorLog before the
        // steps whose failures they want to see.
        QFile f(QDir(home.path()).filePath(QStringLiteral("Log/ErrorOper.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Also the system database, open for the whole run as in the program.
    void keepErrorLog()
    {
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        sys = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("sys"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        // Made after sys and dropped before it in TearDown, since it works on that database.
        sysConnection.emplace(gDbSys, sys->db());
        ASSERT_TRUE(sysConnection->ok());
    }
    // Members are destroyed in reverse order, so sys has to stay declared ahead of sysConnection.
    std::unique_ptr<testkit::ScratchDb> sys;
    std::optional<testkit::GlobalConnection> sysConnection;

    testkit::ProgramFolder home;
    // Takes the place of the message boxes: a test queues its answers beforehand and reads
    // afterwards which messages came up.
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<testkit::ScratchDb> scratch;

private:
    // A copy by value of the globals that the fixture and the opening change. A further global
    // needs a field here, a value in Take and a line in Restore.
    struct Saved {
        int dbType, runInfo, userID, softID, permUserID;
        QString source, pwd, dbName, work, roleIndex, userName, userPwd, setName, startTime, winUser;
        QStringList ckList;
        vb::OrderedDict<clsPerm> perms;
        static std::unique_ptr<Saved> Take()
        {
            // The values are matched to the fields by position: five integers, ten strings, the
            // list, the rights. Two strings in the wrong order would still compile and be restored
            // into each other's globals.
            return std::make_unique<Saved>(Saved{glngDBType, glngRunInfo, glngUserID, glngSoftID, glngPermUserID,
                                                 gstrDBSource, gstrDBPwd, gstrDBName, gstrDftPathWork, gstrRoleStrIndex,
                                                 gstrUserName, gstrUserPwd, gstrDBChineseName, gstrStartTime,
                                                 gstrWinUserName, gstrUserCKList, gdicUserPerm});
        }
        static void Restore(const Saved &s)
        {
            glngDBType = s.dbType;
            glngRunInfo = s.runInfo;
            glngUserID = s.userID;
            glngSoftID = s.softID;
            glngPermUserID = s.permUserID;
            gstrDBSource = s.source;
            gstrDBPwd = s.pwd;
            gstrDBName = s.dbName;
            gstrDftPathWork = s.work;
            gstrRoleStrIndex = s.roleIndex;
            gstrUserName = s.userName;
            gstrUserPwd = s.userPwd;
            gstrDBChineseName = s.setName;
            gstrStartTime = s.startTime;
            gstrWinUserName = s.winUser;
            gstrUserCKList = s.ckList;
            gdicUserPerm = s.perms;
        }
    };
    // Stays null until SetUp has passed its checks, which is what TearDown tests.
    std::unique_ptr<Saved> saved;
};

TEST_P(OpenFileTest, ChosenSetIsNamedInCaptionAndStatusBar)
{
    // The user is set before OpenFile, so no login handler is needed and the last check can demand
    // that no dialog came up.
    connectAsChooser(QStringLiteral("Admin"), 1);
    frmMain w;
    w.OpenFile();

    EXPECT_TRUE(w.mblnLoggedIn);
    // The caption is the program title, an underscore and gstrDBChineseName as SetUp filled it.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Virel进销存管理V3.58_测试帐套"));
    const bool server = engine() == testkit::PostgreSQL;
    EXPECT_EQ(w.StatusPanel(3)->text(), server ? QStringLiteral("网络版") : QStringLiteral("单机版"));
    // A server set is shown as server and database name in brackets, a file set by its path alone.
    EXPECT_EQ(w.StatusPanel(4)->text(),
              server ? QStringLiteral("服务器[") + gDbData->Source + QStringLiteral("] 数据库[") + gDbData->DatabaseName
                           + QStringLiteral("]")
                     : gDbData->Source);
    EXPECT_EQ(w.StatusPanel(5)->text(), QStringLiteral("当前用户：Admin"));
    // The rights were loaded for the user, and the set's version read.
    EXPECT_GT(gdicUserPerm.Count(), 0);
    // glngPermUserID tells whose rights gdicUserPerm holds; here it must be the ID given to
    // connectAsChooser.
    EXPECT_EQ(glngPermUserID, 1);
    EXPECT_GT(glngDBVer, 0);
    // No login was asked for: the chooser did it.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(OpenFileTest, OpeningLoadsTheSetsParametersUnitsAndCurrencies)
{
    // The running program's path: the chooser connects, the main window opens the set.
    const int savedZeroKC = glngAllowZeroKC, savedAudit = glngNeedAudit;
    // Both values are tried, so a parameter that is fixed or never read fails in one of the
    // passes.
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        connectAsChooser(QStringLiteral("Admin"), 1);
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("UPDATE Pub_ParmSet SET Value = ? WHERE Code IN ('AllowZeroKC', 'NeedAudit')"),
                                     {QString::number(stored)}));
        // With the other currencies gone, the row added next is the only source of the base
        // currency.
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("DELETE FROM Sys_MoneyTran")));
        ASSERT_TRUE(gDbData->Execute(
            QStringLiteral("INSERT INTO Sys_MoneyTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (1, '港币', '美元', 0.128, 1)")));
        ASSERT_TRUE(gDbData->Execute(
            QStringLiteral("INSERT INTO Sys_UnitTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (91, '箱', '个', 24, 1)")));
        // The globals start at the opposite of the stored value: with 1 in the set they begin at
        // 0. They can match afterwards only if the opening read them.
        glngAllowZeroKC = 1 - stored;
        glngNeedAudit = 1 - stored;
        gdicUnitTran.Clear();
        // Differs from the 美元 of the inserted row, so the later check proves that the opening
        // replaced it.
        gstrBaseMoney = QStringLiteral("人民币");
        gdicTypeList.Clear();
        // The colour and size groups load after the user's rights.
        int groupsLoadedForUser = -1;
        // The loader notes whose rights are loaded at the moment it is called. It stays at -1 if
        // it never runs, and 1 means that Admin's rights were already there.
        frmMain::SetFZGroupLoader([&groupsLoadedForUser] { groupsLoadedForUser = glngPermUserID; });

        frmMain w;
        w.OpenFile();
        // The loader refers to a local variable of this pass, so it is taken out before that
        // variable goes.
        frmMain::SetFZGroupLoader({});

        EXPECT_EQ(glngAllowZeroKC, stored);
        EXPECT_EQ(glngNeedAudit, stored);
        // Units are keyed by the letter K followed by the name, so 箱 is found under K箱.
        const clsUnit *box = gdicUnitTran.Item(QStringLiteral("K箱"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->BaseUnit, QStringLiteral("个"));
        EXPECT_DOUBLE_EQ(box->dXS, 24);
        EXPECT_EQ(gstrBaseMoney, QStringLiteral("美元"));
        EXPECT_TRUE(gdicTypeList.Exists(QStringLiteral("ckset")));
        EXPECT_EQ(groupsLoadedForUser, 1);
        // An issue of goods that are not in stock follows the stored parameter.
        clsMtl issue;
        issue.Code = QStringLiteral("G1");
        issue.name = QStringLiteral("螺丝");
        issue.SetAmount(2);
        // Two pieces of G1 are issued from W1, which has none. With 1 stored the issue passes,
        // with 0 it is refused.
        EXPECT_EQ(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), issue, -1), stored == 1);
        // The connection goes first, then its database, so the next pass starts from a fresh set.
        gDbData.reset();
        scratch.reset();
    }
    // These globals are not in Saved, so the test puts them back itself. An ASSERT that fails
    // above skips this part.
    gdicUnitTran.Clear();
    gdicMoneyTran.Clear();
    gdicTypeList.Clear();
    gstrBaseMoney = QStringLiteral("人民币");
    glngAllowZeroKC = savedZeroKC;
    glngNeedAudit = savedAudit;
}

TEST_P(OpenFileTest, CompactingOpensTheSetAgain)
{
    if (engine() != testkit::SQLite)
        GTEST_SKIP() << "only file sets are compacted";
    connectAsChooser(QStringLiteral("Admin"), 1);
    // connectAsChooser leaves gstrDBSource alone, so the test sets it; after compacting, the
    // reopened connection must point to the same path.
    gstrDBSource = gDbData->Source;
    frmMain w;
    w.OpenFile();
    ASSERT_TRUE(w.GetActiveDoc());
    // Queued before the command runs, because the question comes up inside Execute. It is message
    // 0, so the success text is looked for at index 1.
    dialogs.answerMessage(ui::vbYes);
    // The action carries only the command ID in its data, which is enough for the handler of
    // Execute to choose the command.
    QAction compact;
    compact.setData(1188);
    emit w.CmdBars()->Execute(&compact);

    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("已经成功压缩数据库了！"));
    ASSERT_TRUE(gDbData);
    EXPECT_TRUE(gDbData->IsOpen());
    EXPECT_EQ(gDbData->Source, gstrDBSource);
    EXPECT_TRUE(w.mblnLoggedIn);
    EXPECT_EQ(gstrUserName, QStringLiteral("Admin"));
    // No event loop runs here, so windows closed with deleteLater would still be listed. Running
    // the deferred deletions leaves the reopened document as the only one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(enabled(w, 1078));
}

TEST_P(OpenFileTest, ALockedSetIsNotOpenedForAUserWithoutTheLockRight)
{
    // The chooser has logged Tom in; the set is locked.
    connectAsChooser(QStringLiteral("Tom"), 10);
    // The row has the same ID 10 that connectAsChooser put into glngUserID, so Tom is a real user
    // of the set.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (10, 'Tom', '', 2)")));
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES ('SysLock', '1')")));
    frmMain w;
    w.OpenFile();
    EXPECT_FALSE(w.mblnLoggedIn);
    // A refusal takes back what the chooser had set up: the connection and the user name are both
    // gone.
    EXPECT_EQ(gDbData, nullptr);
    EXPECT_EQ(gstrUserName, QString());
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("帐套已经锁定"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w.GetActiveDoc(), nullptr);

    // The administrator enters the locked set.
    connectAsChooser(QStringLiteral("Admin"), 1);
    // connectAsChooser made a new scratch set, so the lock has to be written again.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES ('SysLock', '1')")));
    // The same window is used, which also shows that a refused opening does not block the next
    // one.
    w.OpenFile();
    EXPECT_TRUE(w.mblnLoggedIn);
}

TEST_P(OpenFileTest, ChooserHandsTheOpeningToTheMainWindow)
{
    // The start-up without the chooser runs the opening through the registered hook.
    connectAsChooser(QStringLiteral("Admin"), 1);
    keepErrorLog();
    // Puts back the value for a file set that connectAsChooser overwrote. gDbData keeps its own
    // DBType, so the connection itself is not affected.
    glngDBType = 0;
    QDir().mkpath(gstrDftPathWork + QStringLiteral("/Data"));
    home.copyTemplates({"dbmng.sys"});
    // The window has to exist before ShowWzdFile. The test never calls OpenFile, so the login flag
    // of w can be set only through the hook.
    frmMain w;
    mdlSystem::ShowWzdFile(false);
    EXPECT_TRUE(w.mblnLoggedIn);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Virel进销存管理V3.58_测试帐套"));
    EXPECT_EQ(errorLog(), QString()) << errorLog().toStdString();
}

// A start as the user meets it: the chooser lists the set, the user picks it and logs in, and the
// main window opens it. Nothing of that is a failure, so the error log stays empty.
TEST_P(OpenFileTest, AStartThroughTheChooserAndTheLoginLeavesTheErrorLogEmpty)
{
    if (engine() != testkit::SQLite)
        GTEST_SKIP() << "the chooser lists file sets from the manager file here; server sets go through the same windows";
    keepErrorLog();
    glngDBType = 0;
    QDir().mkpath(gstrDftPathWork + QStringLiteral("/Data"));
    home.copyTemplates({"dbmng.sys"});
    const QString set = QDir(gstrDftPathWork).filePath(QStringLiteral("virel1.sys"));
    // An empty set is made by copying the template under the name that the chooser's list will
    // refer to.
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Data/tmpqx.sys")), set));
    {
        // Both DbTool objects end with this block, so the test holds neither file open when the
        // chooser starts.
        DbTool file;
        file.DBType = DbTool::SQLite;
        file.Source = set;
        ASSERT_TRUE(file.Open());
        // The set stores the hash, while the login below types the plain password.
        ASSERT_TRUE(file.Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (10, 'Tom', ?, 2)"),
                                 {PasswordHash::Hash(QStringLiteral("Secret"))}));
        // The manager file as the first start makes it from the installed one.
        ASSERT_TRUE(QFile::copy(mdlSystem::MngSourcePath(), mdlSystem::MngFilePath()));
        DbTool mng;
        mng.DBType = DbTool::SQLite;
        mng.Source = mdlSystem::MngFilePath();
        ASSERT_TRUE(mng.Open()) << mng.Source.toStdString();
        // The rows that came with the installed file are removed, so the new set is the only one
        // and stands in row 1 of the chooser's grid.
        ASSERT_TRUE(mng.Execute(QStringLiteral("DELETE FROM DBList")));
        ASSERT_TRUE(mng.Execute(QStringLiteral("INSERT INTO DBList (DBName, ChineseName, DBSource, CreateTime, IsDft) "
                                               "VALUES ('virel1', '一号公司', ?, '2026-01-02 03:04:05', 1)"),
                                {set}));
    }
    RegisterAccountSetWindows();
    frmMain w;
    // Both handlers are set before ShowWzdFile, which returns only after the windows are done. The
    // chooser's handler picks row 1 and opens it, and the login's handler then answers the dialog
    // that this brings up.
    WhenModal<dlgWzdFile>([](dlgWzdFile *chooser) {
        chooser->grdPage->SetRow(1);
        chooser->ProcOpenFile();
    });
    loginAs(QStringLiteral("Tom"), QStringLiteral("Secret"));
    mdlSystem::ShowWzdFile(true);
    EXPECT_TRUE(w.mblnLoggedIn);
    EXPECT_EQ(gstrUserName, QStringLiteral("Tom"));
    EXPECT_EQ(gstrDBName, QStringLiteral("virel1"));
    EXPECT_EQ(errorLog(), QString()) << errorLog().toStdString();
}

TEST_P(OpenFileTest, ConnectedSetWithoutAUserAsksForTheLogin)
{
    // The connection is there, but with an empty name and ID 0 nobody is logged in, which is the
    // case that makes OpenFile ask.
    connectAsChooser(QString(), 0);
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (10, 'Tom', ?, 2)"),
                                 {PasswordHash::Hash(QStringLiteral("Secret"))}));
    keepErrorLog();
    frmMain w;
    loginAs(QStringLiteral("Tom"), QStringLiteral("Secret"));
    w.OpenFile();
    EXPECT_TRUE(w.mblnLoggedIn);
    EXPECT_EQ(errorLog(), QString()) << errorLog().toStdString();
    EXPECT_EQ(gstrUserName, QStringLiteral("Tom"));
    EXPECT_EQ(gstrUserPwd, QStringLiteral("Secret"));
    // The ID was 0 before, so 10 can only come from the Sys_Users row that the login found.
    EXPECT_EQ(glngUserID, 10);
    EXPECT_EQ(w.StatusPanel(5)->text(), QStringLiteral("当前用户：Tom"));
}

TEST_P(OpenFileTest, DefaultFileIsMadeAndTheFirstLoginSetsAPassword)
{
    glngDBType = engine(); // a server installation opens the default file all the same
    const QString file = QDir(gstrDftPathWork).filePath(QStringLiteral("virelData.sys"));
    // The file must be absent at first, or its presence later would not show that the opening made
    // it.
    ASSERT_FALSE(QFileInfo::exists(file));
    // Handlers are tied to the type of dialog, so this one can be set first although the password
    // change comes up after the login.
    WhenModal<dlgPwd>([](dlgPwd *change) {
        change->txtPwdNew->setText(QStringLiteral("Adm1n"));
        change->txtPwdCheck->setText(QStringLiteral("Adm1n"));
        change->cmdOK->click();
    });
    // Admin has an empty password in the new file, and logging in with it leads to the password
    // change.
    loginAs(QStringLiteral("Admin"), QString());
    frmMain w;
    w.OpenFile();

    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_TRUE(gDbData);
    EXPECT_EQ(gDbData->Source, file);
    // The engine's value set at the top must give way to 0, as the default set is a file whatever
    // the installation uses.
    EXPECT_EQ(glngDBType, 0);
    EXPECT_TRUE(w.mblnLoggedIn);
    EXPECT_EQ(gstrUserName, QStringLiteral("Admin"));
    EXPECT_EQ(gstrUserPwd, QStringLiteral("Adm1n"));
    EXPECT_EQ(glngUserID, 1);
    EXPECT_EQ(w.StatusPanel(3)->text(), QStringLiteral("单机版"));
    EXPECT_EQ(w.StatusPanel(4)->text(), file);
    // The column holds a hash, so the new password is verified against it and not compared as
    // text.
    EXPECT_TRUE(PasswordHash::Verify(
        gDbData->Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE Name = 'Admin'")).toString(), QStringLiteral("Adm1n")));
    // The login writes a log row under the start time, with 1 as its result.
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT Resultion FROM Sys_Log WHERE BillCode = ?"), {gstrStartTime}).toString(),
              QStringLiteral("1"));
}

TEST_P(OpenFileTest, StoppedOpeningLeavesNoSetNoUserAndOnlyExitAndAbout)
{
    struct Case {
        const char *what;
        bool cancel; // cancel the login; otherwise the connection fails
    };
    // The cancelled login has to come first: lastMessage would otherwise still give the connection
    // message of the other case.
    for (const Case c : {Case{"cancelled login", true}, Case{"failed connection", false}}) {
        SCOPED_TRACE(c.what);
        // Leavings of an earlier user: a name, an ID and one right. The checks below want all
        // three gone, not merely left unset.
        gstrUserName = QStringLiteral("Previous");
        glngUserID = 7;
        gdicUserPerm.Set(QStringLiteral("7K1073"), clsPerm());
        if (c.cancel) {
            WhenModal<frmLogin>([](frmLogin *login) { login->cmdCancel->click(); });
        } else {
            // No template and nowhere to make the default file.
            QFile::remove(home.filePath(QStringLiteral("Data/tmpqx.sys")));
            // The first pass may have left a default file in the work folder, so removing the
            // template alone would not make the connection fail.
            gstrDftPathWork = home.filePath(QStringLiteral("missing/folder"));
        }
        frmMain w;
        w.OpenFile();

        EXPECT_EQ(dialogs.lastMessage().startsWith(QStringLiteral("连接失败！")), !c.cancel);
        EXPECT_FALSE(gDbData);
        EXPECT_FALSE(w.mblnLoggedIn);
        EXPECT_EQ(gstrUserName, QString());
        EXPECT_EQ(glngUserID, 0);
        EXPECT_EQ(gdicUserPerm.Count(), 0);
        EXPECT_TRUE(w.MdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(w.StatusPanel(5)->text(), QStringLiteral("当前用户："));
        // Without a set the caption is the bare title with a space at its end, and no underscore.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Virel进销存管理V3.58 "));
        // The two commands that stay available are Exit and About.
        for (const int id : {57602, 57664})
            EXPECT_TRUE(enabled(w, id)) << id;
        for (const int id : {1078, 1073, 1074, 1029, 1026, 59393, 57650, 1064, 1021})
            EXPECT_FALSE(enabled(w, id)) << id;
    }
}

TEST_P(OpenFileTest, OpeningAfterAStopMakesCommandsAvailableAgain)
{
    WhenModal<frmLogin>([](frmLogin *login) { login->cmdCancel->click(); });
    frmMain w;
    w.OpenFile();
    // Proves that the stop really disabled the command; without this the last checks could pass on
    // a window that never changed.
    ASSERT_FALSE(enabled(w, 59393));
    connectAsChooser(QStringLiteral("Admin"), 1);
    w.OpenFile();
    EXPECT_TRUE(w.mblnLoggedIn);
    EXPECT_TRUE(enabled(w, 59393));
    EXPECT_TRUE(enabled(w, 57650));
}

// Gives every TEST_P above its engines; tests meant for file sets alone skip themselves on the
// others.
INSTANTIATE_ENGINES(OpenFileTest);

} // namespace
