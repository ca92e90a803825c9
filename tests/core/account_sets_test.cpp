// The account-set manager (file and server), the connection to one account set, and making and
// registering new account sets.
#include "core/account_sets.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/pg_tools.h"
#include "platform/sys/ini_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/test_script.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// Builds the path from VIREL_TEMPLATE_DIR, a macro the build must supply. The kind goes through
// TemplateData::FileName, which SetUp also uses for the target, so a copied template keeps its
// file name.
QString templateFile(const QString &kind)
{
    return QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(TemplateData::FileName(kind));
}

// Id128 gives 32 hex digits without braces or dashes, and the first 16 are kept. With "t_mgr_"
// that makes a 22-character name of letters, digits and underscores, so it is short enough for
// PostgreSQL and unlikely to clash with databases of other runs on the same server.
QString uniqueName(const QString &prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// True when a server is configured, or when VIREL_TEST_PG_REQUIRED is exactly "1". In the second
// case the callers go on to assert PgConfigured(), so a required server that is absent fails the
// test instead of skipping it.
bool needPg()
{
    return testkit::PgConfigured() || qEnvironmentVariable("VIREL_TEST_PG_REQUIRED") == QLatin1String("1");
}

// This has to be a macro: GTEST_SKIP and ASSERT_TRUE leave the function they are written in, so
// inside a helper function they would only end the helper and the test body would run on. The
// do/while makes it a single statement that takes a semicolon.
#define REQUIRE_PG()                                                                                                   \
    do {                                                                                                               \
        if (!needPg())                                                                                                 \
            GTEST_SKIP() << "no PostgreSQL test server (run scripts/test.sh)";                                         \
        ASSERT_TRUE(testkit::PgConfigured());                                                                          \
    } while (0)

// A program folder (Data with the manager and account-set templates, Log, "SysInfo.ini") and a
// separate working folder, with the run's globals pointing at them.
class AccountSetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the first ASSERT, because gtest still runs TearDown after a fatal failure
        // in SetUp, and TearDown reads mSaved[0] to mSaved[5]. The order here must match the
        // indexes there.
        mSaved = {gstrDftPathWork, gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBName, gstrDBProj};
        mSavedRunInfo = glngRunInfo;
        mSavedShowDebug = glngShowDebug;
        ASSERT_TRUE(mRoot.isValid());
        home = QDir(mRoot.path()).filePath(QStringLiteral("prog"));
        work = QDir(mRoot.path()).filePath(QStringLiteral("work"));
        for (const QString &d : {home + QStringLiteral("/Data"), home + QStringLiteral("/Log"), work + QStringLiteral("/Data")})
            QDir().mkpath(d);
        // The tests edit and delete these copies, so they must not work on the files in the
        // template folder. Only the program folder gets them; work/Data starts empty, which is
        // what makes the manager file "missing" on a first start.
        for (const QString &kind : {QStringLiteral("mng"), QStringLiteral("acct")})
            ASSERT_TRUE(QFile::copy(templateFile(kind), QDir(home).filePath(QStringLiteral("Data/") + TemplateData::FileName(kind))));
        QFile ini(QDir(home).filePath(QStringLiteral("SysInfo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The stored name differs from gstrDBProj, set below to "virel_mgr", so a test can tell
        // from the ini file whether a start wrote the manager's name back or left the setting
        // alone.
        ini.write("[DBSet]\r\nDBProj=old_mgr\r\n");
        ini.close();
        gIniFile().SpecifyIni(ini.fileName(), true);
        qputenv("VIREL_HOME", home.toUtf8());
        glngRunInfo = 0;
        glngShowDebug = 0;
        // 0 selects the file manager and 1 the server. Tests start on files and switch with
        // useTestServer().
        glngDBType = 0;
        gstrDftPathWork = work;
        gstrDBSource = gstrDBUser = gstrDBPwd = gstrDBName = QString();
        gstrDBProj = QStringLiteral("virel_mgr");
        mdlSystem::ClearWzdHooks();
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture the fixture, and some capture locals of a test body
        // that has already ended, so they go before anything else is torn down.
        mdlSystem::ClearWzdHooks();
        // Both global connections outlive a test unless they are released here. They go before the
        // databases are dropped and before mRoot removes the folder with their files.
        gDbMng.reset();
        gDbData.reset();
        glngDBType = 0;
        // The server is only asked for when a test has noted a database, so file-only tests need
        // none. IF EXISTS covers tests that never got as far as making it, FORCE ends sessions
        // still connected, and the quoting keeps mixed-case names such as "T_Set_..." intact.
        if (!mDropAfter.isEmpty())
            if (auto server = testkit::PgServer())
                for (const QString &db : mDropAfter)
                    server->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(PgTools::QuoteIdent(db)));
        qunsetenv("VIREL_HOME");
        gstrDftPathWork = mSaved[0];
        gstrDBSource = mSaved[1];
        gstrDBUser = mSaved[2];
        gstrDBPwd = mSaved[3];
        gstrDBName = mSaved[4];
        gstrDBProj = mSaved[5];
        glngRunInfo = mSavedRunInfo;
        glngShowDebug = mSavedShowDebug;
    }

    // The chooser answers `result` and notes what it saw; OpenFile is counted.
    void chooserAnswers(int result)
    {
        mdlSystem::WzdHooks h;
        // Captures `this`, so the counters on the fixture are updated whenever the program calls
        // the hook. The answer 2 lets a start continue to OpenFile, while 1 ends the program.
        h.ShowWzdFile = [this, result] {
            ++chooserShown;
            // Checked at the moment of the call, to show that the manager is already open with its
            // DBList table when the chooser appears. A look after ShowWzdFile returns could not
            // prove that order.
            chooserSawDBList = gDbMng && gDbMng->IsOpen() && gDbMng->HasTable(QStringLiteral("DBList"));
            return result;
        };
        h.OpenFile = [this] { ++openFileRuns; };
        mdlSystem::SetWzdHooks(h);
    }

    // Points the connection globals at the test server. Call it before the first ShowWzdFile,
    // ConnectDBMng or DBAdoConnect that should use the server; gstrDBProj or gstrDBName still has
    // to be set by the test.
    void useTestServer()
    {
        glngDBType = 1;
        gstrDBSource = qEnvironmentVariable("VIREL_TEST_PGHOST");
        gstrDBUser = qEnvironmentVariable("VIREL_TEST_PGUSER");
        gstrDBPwd.clear();
    }

    // A log file that does not exist gives the same empty result as an empty one, so comparing
    // with QString() means "nothing was logged" in both cases.
    QString log() const
    {
        QFile f(QDir(home).filePath(QStringLiteral("Log/ErrorOper.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Removes the whole tree when the fixture is destroyed, which is after TearDown.
    QTemporaryDir mRoot;
    QString home, work;
    int chooserShown = 0, openFileRuns = 0;
    bool chooserSawDBList = false;
    // Server databases to drop in TearDown. Tests add the name before the database is made, so a
    // failure halfway still cleans up.
    QStringList mDropAfter;
    // The six string globals in the order SetUp lists them; TearDown restores them by index.
    QStringList mSaved;
    int mSavedRunInfo = 0, mSavedShowDebug = 0;
};

// Run modes 0 and 2 keep the manager in the working folder and take its source from the program's
// Data folder. Mode 1 uses the Data folder beside the program folder for both, with
// "dbmngtest.sys" as the working file and "dbmng.sys" as the source.
TEST_F(AccountSetsTest, ManagerFilesFollowTheDataFolderRule)
{
    const QString parentData = QDir::cleanPath(QDir(home).filePath(QStringLiteral("../Data")));
    const struct {
        int runInfo;
        QString file, source;
    } cases[] = {
        {0, QDir(work).filePath(QStringLiteral("Data/dbmng.sys")), QDir(home).filePath(QStringLiteral("Data/dbmng.sys"))},
        {2, QDir(work).filePath(QStringLiteral("Data/dbmng.sys")), QDir(home).filePath(QStringLiteral("Data/dbmng.sys"))},
        {1, parentData + QStringLiteral("/dbmngtest.sys"), parentData + QStringLiteral("/dbmng.sys")},
    };
    for (const auto &c : cases) {
        glngRunInfo = c.runInfo;
        // Both sides are cleaned because one may still contain "../" where the other does not; the
        // comparison is about the place, not the spelling.
        EXPECT_EQ(QDir::cleanPath(mdlSystem::MngFilePath()), QDir::cleanPath(c.file)) << c.runInfo;
        EXPECT_EQ(QDir::cleanPath(mdlSystem::MngSourcePath()), QDir::cleanPath(c.source)) << c.runInfo;
    }
}

TEST_F(AccountSetsTest, MissingManagerFileIsCopiedAndTheChooserOpensOnIt)
{
    ui::ScriptedDialogs dialogs;
    chooserAnswers(2);
    mdlSystem::ShowWzdFile(true);
    EXPECT_TRUE(QFile::exists(mdlSystem::MngFilePath()));
    EXPECT_EQ(chooserShown, 1);
    EXPECT_TRUE(chooserSawDBList);
    EXPECT_EQ(openFileRuns, 1);
    EXPECT_EQ(gDbMng->Source, mdlSystem::MngFilePath());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The copy is the working manager from now on: a set listed there is still listed next time.
    ASSERT_TRUE(gDbMng->Execute(QStringLiteral("INSERT INTO DBList (DBName, ChineseName) VALUES ('a1', 'A')")));
    // Dropping the connection forces the second start to open the file again. Had that start
    // copied the source over the working file, the row would be gone and the count 0.
    gDbMng.reset();
    mdlSystem::ShowWzdFile(true);
    EXPECT_EQ(gDbMng->Scalar(QStringLiteral("SELECT count(*) FROM DBList")).toInt(), 1);
}

TEST_F(AccountSetsTest, ChooserClosedWithoutASetEndsTheProgram)
{
    ui::ScriptedDialogs dialogs;
    chooserAnswers(1);
    // ProgramEnd is an exception standing for the end of the program, so a test can observe it and
    // carry on. OpenFile must not have run by then.
    EXPECT_THROW(mdlSystem::ShowWzdFile(true), ProgramEnd);
    EXPECT_EQ(chooserShown, 1);
    EXPECT_EQ(openFileRuns, 0);
}

TEST_F(AccountSetsTest, WithoutTheChooserTheSetIsOpenedDirectly)
{
    ui::ScriptedDialogs dialogs;
    chooserAnswers(2);
    mdlSystem::ShowWzdFile(false);
    EXPECT_EQ(chooserShown, 0);
    EXPECT_EQ(openFileRuns, 1);
}

TEST_F(AccountSetsTest, NoManagerFileAnywhereTellsTheUserAndOpensNothing)
{
    // The working folder has no copy yet, so with the source removed there is no manager file in
    // either place.
    QFile::remove(mdlSystem::MngSourcePath());
    ui::ScriptedDialogs dialogs;
    chooserAnswers(2);
    // A missing manager file is reported with one critical message and the call then returns
    // normally; it does not end the program as a closed chooser does.
    EXPECT_NO_THROW(mdlSystem::ShowWzdFile(true));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].prompt,
              QDir::toNativeSeparators(mdlSystem::MngFilePath()) + QStringLiteral(" 文件丢失，请修复或重新安装！"));
    EXPECT_EQ(dialogs.shown()[0].icon, ui::vbCritical);
    EXPECT_EQ(chooserShown, 0);
    EXPECT_EQ(openFileRuns, 0);
}

// Each case goes through the same failed connection and differs only in the answer to the second
// message. Yes carries on with the file manager and reaches the chooser, No ends the program with
// the server type still set.
TEST_F(AccountSetsTest, UnreachableServerOffersTheFileManagerForThisRun)
{
    const struct {
        int answer;
        bool ends;
    } cases[] = {{ui::vbYes, false}, {ui::vbNo, true}};
    for (const auto &c : cases) {
        glngDBType = 1;
        // A path inside the temporary folder that is never created. The PostgreSQL client takes a
        // host beginning with a slash as a socket folder, so the connection fails without relying
        // on any network address.
        gstrDBSource = QDir(mRoot.path()).filePath(QStringLiteral("no-server"));
        gstrDBUser = QStringLiteral("nobody");
        // Without this, the file manager opened by the Yes case would still be there when the No
        // case starts.
        gDbMng.reset();
        chooserShown = 0;
        int loginShown = 0;
        chooserAnswers(2);
        mdlSystem::WzdHooks h;
        // 2 means the connection dialog was cancelled, so the start has no other server to try and
        // must go on to its messages. The count shows the dialog was offered once.
        h.ShowLoginDB = [&](DbTool &, QString &, QString &, QString &) {
            ++loginShown;
            return 2;
        };
        // Only ShowLoginDB is set in h. The chooser hook set just before must still answer, as the
        // chooserShown check relies on, so SetWzdHooks has to keep hooks that the new set leaves
        // empty.
        mdlSystem::SetWzdHooks(h);
        ui::ScriptedDialogs dialogs;
        // Answers are used in the order they are queued: OK for the connection error, then Yes or
        // No for the offer to switch to the file manager.
        dialogs.answerMessage(ui::vbOK);
        dialogs.answerMessage(c.answer);
        if (c.ends) {
            EXPECT_THROW(mdlSystem::ShowWzdFile(true), ProgramEnd);
            // Declining must leave the run's database type alone; only an accepted switch turns it
            // to 0.
            EXPECT_EQ(glngDBType, 1);
        } else {
            mdlSystem::ShowWzdFile(true);
            EXPECT_EQ(glngDBType, 0);
            EXPECT_EQ(gDbMng->DBType, DbTool::SQLite);
            EXPECT_EQ(chooserShown, 1);
        }
        EXPECT_EQ(loginShown, 1);
        ASSERT_GE(dialogs.messages().size(), 2);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("连接服务器错误，请确定PostgreSQL服务器是否开启以及网络连接是否正确!\r\r错误信息：")));
        EXPECT_EQ(dialogs.shown()[0].icon, ui::vbExclamation);
        EXPECT_TRUE(dialogs.messages()[1].startsWith(QStringLiteral("系统可以自动切换到单机版模式下运行")));
        EXPECT_EQ(dialogs.shown()[1].buttons, ui::vbYesNo);
        // The setting stays a server setting.
        EXPECT_EQ(gIniFile().ReadString(QStringLiteral("DBSet"), QStringLiteral("DBType")), QString());
    }
}

TEST_F(AccountSetsTest, MissingServerManagerIsMadeFromTheSchemaAndRemembered)
{
    REQUIRE_PG();
    useTestServer();
    const QString name = uniqueName(QStringLiteral("t_mgr_"));
    gstrDBProj = name;
    mDropAfter << name;
    chooserAnswers(2);
    QString askedCaption;
    mdlSystem::WzdHooks h;
    // The name dialog receives the current gstrDBProj as its starting value and may change it
    // through the reference. Returning 1 accepts the name as it stands.
    h.ShowInputDB = [&](const QString &caption, QString &code, QString &) {
        askedCaption = caption;
        EXPECT_EQ(code, name);
        return 1;
    };
    mdlSystem::SetWzdHooks(h);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbOK);
        mdlSystem::ShowWzdFile(true);
        EXPECT_EQ(askedCaption, QStringLiteral("创建项目库"));
        EXPECT_EQ(dialogs.messages(),
                  QStringList({QStringLiteral("已经连接上远程PostgreSQL服务器，但是未创建项目库,单击确定创建项目库!"),
                               QStringLiteral("已经成功创建项目库！")}));
    }
    EXPECT_EQ(chooserShown, 1);
    EXPECT_TRUE(chooserSawDBList);
    EXPECT_EQ(openFileRuns, 1);
    EXPECT_EQ(gDbMng->DatabaseName, name);
    // The ini file began with "old_mgr", so finding the new name here proves that a successful
    // creation writes it back.
    EXPECT_EQ(gIniFile().ReadString(QStringLiteral("DBSet"), QStringLiteral("DBProj")), name);

    // Next time it is simply there.
    gDbMng.reset();
    // No answers are queued this time, because a start that finds its manager must not ask or
    // report anything.
    ui::ScriptedDialogs again;
    mdlSystem::ShowWzdFile(true);
    EXPECT_TRUE(again.messages().isEmpty());
    EXPECT_EQ(chooserShown, 2);
    EXPECT_EQ(gDbMng->DatabaseName, name);
}

TEST_F(AccountSetsTest, StartsOnAWorkingManagerLogOnlyTheDebugLine)
{
    // As a new settings file has it.
    glngShowDebug = 1;
    chooserAnswers(2);
    {
        ui::ScriptedDialogs dialogs;
        mdlSystem::ShowWzdFile(true);
        mdlSystem::ShowWzdFile(true);
    }
    EXPECT_EQ(openFileRuns, 2);
    // Two file starts leave the log without entries even though the debug switch is on; the debug
    // line belongs to the server path only.
    EXPECT_EQ(log(), QString());
    // Returns instead of skipping, so the file half above still counts as a passed test when there
    // is no server.
    if (!needPg())
        return;
    ASSERT_TRUE(testkit::PgConfigured());
    useTestServer();
    const QString name = uniqueName(QStringLiteral("t_mgr_"));
    gstrDBProj = name;
    mDropAfter << name;
    mdlSystem::WzdHooks h;
    h.ShowInputDB = [](const QString &, QString &, QString &) { return 1; };
    mdlSystem::SetWzdHooks(h);
    {
        // The first start makes the manager, the second finds it.
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbOK);
        mdlSystem::ShowWzdFile(true);
        // Makes the second start connect anew; it should find the database that the first one made
        // and write its own debug line.
        gDbMng.reset();
        mdlSystem::ShowWzdFile(true);
    }
    // Two starts on files plus two on the server, each reaching OpenFile once.
    EXPECT_EQ(openFileRuns, 4);
    EXPECT_EQ(gDbMng->DatabaseName, name);
    // With the debug switch on, each start on the server notes that it connects, and nothing else.
    const QStringList lines = log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per start, although the first also had to create the manager. An extra line would
    // mean that an ordinary step was logged as an error.
    EXPECT_EQ(lines.size(), 2) << log().toStdString();
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("开始连接 ConnectDBMng")) && line.contains(QStringLiteral("ShowWzdFile")))
            << line.toStdString();
}

TEST_F(AccountSetsTest, DecliningToMakeTheServerManagerEndsOrStops)
{
    REQUIRE_PG();
    useTestServer();
    const QString name = uniqueName(QStringLiteral("t_mgr_"));
    gstrDBProj = name;
    // Nothing should be created here, but if the test fails because a database was made after all,
    // TearDown still removes it.
    mDropAfter << name;
    chooserAnswers(2);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbCancel);
        // Cancelling the first message ends the program, unlike cancelling the name dialog below,
        // which only stops the start.
        EXPECT_THROW(mdlSystem::ShowWzdFile(true), ProgramEnd);
    }
    // OK, then the name dialog cancelled: the program goes on without a set.
    mdlSystem::WzdHooks h;
    h.ShowInputDB = [](const QString &, QString &, QString &) { return 2; };
    mdlSystem::SetWzdHooks(h);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbOK);
        EXPECT_NO_THROW(mdlSystem::ShowWzdFile(true));
    }
    EXPECT_EQ(chooserShown, 0);
    EXPECT_FALSE(testkit::PgServer()->DatabaseExists(name));
    // With no manager made, the stored name must stay what SetUp wrote.
    EXPECT_EQ(gIniFile().ReadString(QStringLiteral("DBSet"), QStringLiteral("DBProj")), QStringLiteral("old_mgr"));
}

TEST_F(AccountSetsTest, ConnectionDialogValuesBecomeTheConnectionGlobals)
{
    REQUIRE_PG();
    useTestServer();
    const QString host = gstrDBSource, user = gstrDBUser;
    // Emptied so that the values checked below can only have come from the dialog hook.
    gstrDBSource = gstrDBUser = QString();
    mdlSystem::WzdHooks h;
    h.ShowLoginDB = [&](DbTool &, QString &server, QString &u, QString &pwd) {
        // The added blanks check that the entries are trimmed before they reach the globals: "
        // host " has to arrive as "host".
        server = QStringLiteral("  ") + host + QStringLiteral(" ");
        u = user + QStringLiteral(" ");
        pwd = QString();
        return 1;
    };
    mdlSystem::SetWzdHooks(h);
    EXPECT_TRUE(mdlSystem::ConnectDBMng(true));
    EXPECT_EQ(gstrDBSource, host);
    EXPECT_EQ(gstrDBUser, user);
    // The connection made through the dialog is to the "postgres" database, not to the one named
    // by gstrDBProj, which need not exist yet at this point.
    EXPECT_EQ(gDbMng->DatabaseName, QStringLiteral("postgres"));

    h.ShowLoginDB = [](DbTool &, QString &, QString &, QString &) { return 2; };
    mdlSystem::SetWzdHooks(h);
    EXPECT_FALSE(mdlSystem::ConnectDBMng(true));
}

TEST_F(AccountSetsTest, DBAdoConnectOpensFileAndServerSets)
{
    const QString file = QDir(work).filePath(QStringLiteral("s1.sys"));
    ASSERT_TRUE(QFile::copy(templateFile(QStringLiteral("acct")), file));
    {
        ui::ScriptedDialogs dialogs;
        // A file set is found through gstrDBSource alone; the server part below uses gstrDBName
        // for the set and gstrDBSource for the host.
        gstrDBSource = file;
        EXPECT_TRUE(mdlSystem::DBAdoConnect(gDbData));
        ASSERT_TRUE(gDbData);
        EXPECT_TRUE(gDbData->HasTable(QStringLiteral("Pub_ParmSet")));

        gstrDBSource = QDir(work).filePath(QStringLiteral("missing.sys"));
        EXPECT_FALSE(mdlSystem::DBAdoConnect(gDbData));
        // A failed open also clears the pointer that held the previous set, so a caller cannot go
        // on working in the old set by mistake.
        EXPECT_FALSE(gDbData);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("连接失败！")));
        EXPECT_EQ(dialogs.shown()[0].icon, 0);
        // SQLite normally creates a missing file when it opens one. A mistyped path must not leave
        // an empty database behind that would look like a set next time.
        EXPECT_FALSE(QFile::exists(gstrDBSource));
    }
    if (!needPg())
        return;
    ASSERT_TRUE(testkit::PgConfigured());
    testkit::ScratchDb set(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(set.ok()) << set.error().toStdString();
    useTestServer();
    ui::ScriptedDialogs dialogs;
    gstrDBName = set.location();
    EXPECT_TRUE(mdlSystem::DBAdoConnect(gDbData));
    ASSERT_TRUE(gDbData);
    EXPECT_EQ(gDbData->DBType, DbTool::PostgreSQL);
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet")).toInt(), 9);

    // A server set that does not open: false, and nothing is shown.
    gstrDBName = uniqueName(QStringLiteral("t_none_"));
    EXPECT_FALSE(mdlSystem::DBAdoConnect(gDbData));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // `set` is destroyed at the end of this body, before TearDown runs, so the global connection
    // is released here first.
    gDbData.reset();
}

// Runs its tests on each engine named by INSTANTIATE_ENGINES, with db() being a database made from
// the account-set template.
class AcctEngineTest : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
};

TEST_P(AcctEngineTest, DBAdoDelTableEmptiesOnlyANamedTable)
{
    // The name carries a second statement after the semicolon. It has to be refused as a whole,
    // and the count of 9 two lines below shows that no rows were removed from Pub_ParmSet by
    // either refused call.
    EXPECT_FALSE(mdlSystem::DBAdoDelTable(db(), QStringLiteral("Pub_ParmSet; DELETE FROM Sys_Info")));
    EXPECT_FALSE(mdlSystem::DBAdoDelTable(db(), QStringLiteral("NoSuchTable")));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet")).toInt(), 9);
    EXPECT_TRUE(mdlSystem::DBAdoDelTable(db(), QStringLiteral("Pub_ParmSet")));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet")).toInt(), 0);
}

INSTANTIATE_ENGINES(AcctEngineTest);

// A code starts with a letter or underscore and continues with letters, digits and underscores.
// The newline cases matter because `$` in a regular expression also matches before a final line
// break, so "abc\n" would pass a pattern anchored just with ^ and $.
TEST(AccountSetCodes, OnlyPlainNamesAreAccepted)
{
    const struct {
        const char *code;
        bool ok;
    } cases[] = {
        {"virel0", true}, {"Set_2026", true}, {"_a", true}, {"", false}, {"1set", false}, {"a-b", false},
        {"a b", false}, {"a;drop", false}, {"帐套", false}, {"../x", false},
        {"abc\n", false}, {"abc\r\n", false}, {"\nabc", false}, {"abc\n\n", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlSystem::IsValidDBCode(QString::fromUtf8(c.code)), c.ok) << c.code;
    // 63 is the longest identifier PostgreSQL keeps in full. It cuts longer ones short, so two
    // different 64-character codes could end up as the same database.
    EXPECT_TRUE(mdlSystem::IsValidDBCode(QString(63, QLatin1Char('a'))));
    EXPECT_FALSE(mdlSystem::IsValidDBCode(QString(64, QLatin1Char('a'))));
}

// Lists the tables from each engine's own catalogue, leaving out SQLite's internal ones. Names are
// lower-cased and sorted so that two databases can be compared directly, whatever case or order
// the engine returns. A failed query gives an empty list.
QStringList tableNames(DbTool &db)
{
    auto rs = db.DBType == DbTool::SQLite
                  ? db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"))
                  : db.OpenRecordset(QStringLiteral("SELECT tablename AS name FROM pg_tables WHERE schemaname='public'"));
    QStringList out;
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out << rs->Text(QStringLiteral("name")).toLower();
    out.sort();
    return out;
}

TEST_F(AccountSetsTest, NewFileSetIsAPreparedCopyOfTheTemplate)
{
    // The template carries a company mobile number, which a new set must not inherit.
    DbTool tmpl;
    tmpl.Source = QDir(home).filePath(QStringLiteral("Data/tmpqx.sys"));
    ASSERT_TRUE(tmpl.Open());
    ASSERT_TRUE(tmpl.Execute(QStringLiteral("UPDATE Sys_Info SET Cont = '13900000000' WHERE Code = 'Mobile'")));

    const QString path = mdlSystem::AccountSetFilePath(QStringLiteral("virel0"));
    EXPECT_EQ(path, QDir(work).filePath(QStringLiteral("virel0.sys")));
    QString error;
    // A null server together with a path asks for a file set; the server test passes an empty path
    // and a connection instead.
    ASSERT_TRUE(mdlSystem::DBMakeAccountSet(QStringLiteral("virel0"), path, nullptr, &error)) << error.toStdString();

    gstrDBSource = path;
    ASSERT_TRUE(mdlSystem::DBAdoConnect(gDbData));
    EXPECT_EQ(tableNames(*gDbData), tableNames(tmpl));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet WHERE ParentID=1")).toInt(), 9);
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code='MoneyLen'")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT Cont FROM Sys_Info WHERE Code='Mobile'")).toString(), QString());
    // The number has to be blanked in the new copy only. Clearing it in the template first and
    // copying afterwards would pass the check above but fail here.
    EXPECT_EQ(tmpl.Scalar(QStringLiteral("SELECT Cont FROM Sys_Info WHERE Code='Mobile'")).toString(),
              QStringLiteral("13900000000"));
    gDbData.reset();

    // Refused: an existing file (left as it is), a code that is no plain name, a missing template.
    const qint64 size = QFileInfo(path).size();
    EXPECT_FALSE(mdlSystem::DBMakeAccountSet(QStringLiteral("virel0"), path, nullptr, &error));
    EXPECT_EQ(error, QStringLiteral("帐套") + QDir::toNativeSeparators(path) + QStringLiteral(" 已经存在,请重新输入!"));
    EXPECT_EQ(QFileInfo(path).size(), size);
    const QString bad = QDir(work).filePath(QStringLiteral("x.sys"));
    EXPECT_FALSE(mdlSystem::DBMakeAccountSet(QStringLiteral("../x"), bad, nullptr, &error));
    // Closed before removal, since some systems refuse to delete a file that is still open.
    tmpl.Close();
    QFile::remove(tmpl.Source);
    EXPECT_FALSE(mdlSystem::DBMakeAccountSet(QStringLiteral("virel1"), mdlSystem::AccountSetFilePath(QStringLiteral("virel1")),
                                             nullptr, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("模板文件[")));
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_FALSE(QFile::exists(mdlSystem::AccountSetFilePath(QStringLiteral("virel1"))));
}

TEST_F(AccountSetsTest, NewServerSetHasTheTemplateTablesAndDefaultRows)
{
    REQUIRE_PG();
    useTestServer();
    auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    // Mixed case on purpose: the set opens under exactly the name it was registered with.
    const QString code = uniqueName(QStringLiteral("T_Set_"));
    mDropAfter << code;
    QString error;
    ASSERT_TRUE(mdlSystem::DBMakeAccountSet(code, QString(), server.get(), &error)) << error.toStdString();

    // A second database built straight from the same template serves as the yardstick for table
    // names and version, so the test needs no fixed list that would age with the schema.
    testkit::ScratchDb tmpl(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(tmpl.ok());
    gstrDBName = code;
    ASSERT_TRUE(mdlSystem::DBAdoConnect(gDbData));
    EXPECT_EQ(tableNames(*gDbData), tableNames(tmpl.db()));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet WHERE ParentID=1")).toInt(), 9);
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT max(DBVer) FROM Sys_DBInfo")).toInt(),
              tmpl.db().Scalar(QStringLiteral("SELECT max(DBVer) FROM Sys_DBInfo")).toInt());
    // Its tables and views belong to its own role from the start, as after a restore.
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT string_agg(DISTINCT pg_get_userbyid(relowner), ',') FROM pg_class c "
                                             "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                             "WHERE n.nspname = 'public' AND relkind IN ('r', 'v')"))
                  .toString(),
              code + QStringLiteral("_owner"));
    // Functions are recorded in pg_proc, not pg_class, so ownership is checked separately for one
    // of them.
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT pg_get_userbyid(proowner) FROM pg_proc WHERE proname = 'jxc_postinglocks'"))
                  .toString(),
              code + QStringLiteral("_owner"));
    gDbData.reset();
    // The set comes with its own role, which owns its database and is no superuser.
    EXPECT_EQ(server->Scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = CAST(? AS TEXT)"),
                             {code})
                  .toString(),
              code + QStringLiteral("_owner"));
    // The two flags are joined with OR, so false means the role can neither log in nor act as
    // superuser.
    EXPECT_FALSE(server->Scalar(QStringLiteral("SELECT rolsuper OR rolcanlogin FROM pg_roles WHERE rolname = CAST(? AS TEXT)"),
                                {code + QStringLiteral("_owner")})
                     .toBool());

    EXPECT_FALSE(mdlSystem::DBMakeAccountSet(code, QString(), server.get(), &error));
    // The refused second attempt must not drop or replace the database that already has this name.
    EXPECT_TRUE(server->DatabaseExists(code));
    EXPECT_FALSE(mdlSystem::DBMakeAccountSet(QStringLiteral("x;y"), QString(), server.get(), &error));
}

class MngEngineTest : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("mng"); }
    // Releases the second connection, which points at the same database as db(), before the base
    // class tears down its own.
    void TearDown() override
    {
        gDbMng.reset();
        testkit::EngineTest::TearDown();
    }
};

TEST_P(MngEngineTest, RegisteringRefusesACodeAlreadyListed)
{
    // DBRegisterAccountSet takes no connection and works on the global manager, so gDbMng is
    // opened on the same database as db(). The rows are then read back through db(), a separate
    // connection.
    gDbMng = std::make_unique<DbTool>();
    gDbMng->DBType = db().DBType;
    gDbMng->Source = db().Source;
    gDbMng->User = db().User;
    gDbMng->DatabaseName = db().DatabaseName;
    ASSERT_TRUE(gDbMng->Open());
    // Whole minutes, so that the time compares equal after its trip through either engine, however
    // finely that engine stores seconds.
    const QDateTime when(QDate(2026, 3, 4), QTime(8, 30));
    QString error;
    ASSERT_TRUE(mdlSystem::DBRegisterAccountSet(QStringLiteral("virel0"), QStringLiteral("总店"), QStringLiteral("/x/virel0.sys"),
                                                when, &error))
        << error.toStdString();
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM DBList"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text(QStringLiteral("ChineseName")), QStringLiteral("总店"));
    EXPECT_EQ(rs->Text(QStringLiteral("DBSource")), QStringLiteral("/x/virel0.sys"));
    EXPECT_EQ(rs->Value(QStringLiteral("CreateTime")).toDateTime(), when);
    EXPECT_EQ(rs->Number(QStringLiteral("IsDft")), 0);

    // The second spelling differs only in case and must be refused too, so codes are compared
    // without regard to case. The message repeats the code as typed, not as listed.
    for (const QString &again : {QStringLiteral("virel0"), QStringLiteral("VIREL0")}) {
        EXPECT_FALSE(mdlSystem::DBRegisterAccountSet(again, QStringLiteral("别的"), QString(), when, &error)) << again.toStdString();
        EXPECT_EQ(error, QStringLiteral("帐套") + again + QStringLiteral(" 已经存在,请重新输入!"));
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM DBList")).toInt(), 1);
}

INSTANTIATE_ENGINES(MngEngineTest);

} // namespace
