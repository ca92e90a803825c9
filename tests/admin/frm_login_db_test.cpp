// The database connection dialog: what it stores in "SysInfo.ini" and how it tests a connection.

#include "admin/frm_login_db.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/text_utils.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/user_store.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that points the settings the dialog touches (the VIREL_HOME variable, the UserStore path
// and the global ini file) at a temporary directory, and puts the connection globals back
// afterwards. GoogleTest builds a new fixture object for each test, so every test starts with its
// own empty directory.
class LoginDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VIREL_HOME", dir.path().toUtf8());
        UserStore::SetPath(dir.filePath(QStringLiteral("registry.ini")));
        mdlReg::Reset();
        // The old ini path has to be read before SpecifyIni below replaces it, or TearDown would
        // put back the temporary path.
        savedIni = gIniFile().FilePath();
        // The order here is the index order TearDown relies on: source, user, password, project.
        saved = {gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBProj};
        savedType = glngDBType;
        ini = dir.filePath(QStringLiteral("SysInfo.ini"));
        gIniFile().SpecifyIni(ini);
    }
    void TearDown() override
    {
        gIniFile().SpecifyIni(savedIni);
        gstrDBSource = saved[0];
        gstrDBUser = saved[1];
        gstrDBPwd = saved[2];
        gstrDBProj = saved[3];
        glngDBType = savedType;
        mdlReg::Reset();
        UserStore::SetPath({});
        qunsetenv("VIREL_HOME");
    }
    // Reads one key of [DBSet] through a separate clsIniFile instead of gIniFile(), so the tests
    // look at the file by its path and not through the object the application shares.
    QString Read(const QString &key)
    {
        clsIniFile f;
        f.SpecifyIni(ini);
        return f.ReadString(QStringLiteral("DBSet"), key);
    }

    QTemporaryDir dir;
    QString ini;
    ui::ScriptedDialogs dialogs;

private:
    QString savedIni;
    std::array<QString, 4> saved;
    int savedType = 0;
};

TEST_F(LoginDBTest, StoresTrimmedValuesAndTheScrambledPassword)
{
    {
        // Starts from an existing file, because DBType=1 must still read as 1 after the dialog has
        // written its own keys.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[DBSet]\r\nDBType=1\r\n[Other]\r\nKeep=yes\r\n");
    }
    // Group and others get read access first, so the permission check further down can only pass
    // if applying the dialog narrows it.
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::ReadOther);
    frmLoginDB w;
    // Each value has a space at both ends. Only those may go: " p@ss 密码 " becomes "p@ss 密码", with
    // the inner space kept.
    w.InitEx(QStringLiteral(" db.example "), QStringLiteral(" admin "), QStringLiteral(" p@ss 密码 "),
             QStringLiteral(" virel_mgr "));
    w.cmdApply_Click();

    EXPECT_EQ(Read(QStringLiteral("DBSource")), QStringLiteral("db.example"));
    EXPECT_EQ(Read(QStringLiteral("DBUser")), QStringLiteral("admin"));
    EXPECT_EQ(Read(QStringLiteral("DBProj")), QStringLiteral("virel_mgr"));
    const QString stored = Read(QStringLiteral("DBPwd"));
    EXPECT_FALSE(stored.contains(QStringLiteral("p@ss")));
    EXPECT_EQ(mdlString::DeCodePwd(stored), QStringLiteral("p@ss 密码"));
    EXPECT_EQ(Read(QStringLiteral("DBType")), QStringLiteral("1"));
    // The mask keeps just the read and write bits of group and others, and comparing with an empty
    // flag set requires all four to be off. Owner bits are not compared.
    EXPECT_EQ(QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                         | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The new values apply at once.
    EXPECT_EQ(gstrDBSource, QStringLiteral("db.example"));
    EXPECT_EQ(gstrDBUser, QStringLiteral("admin"));
    EXPECT_EQ(gstrDBPwd, QStringLiteral("p@ss 密码"));
    EXPECT_EQ(gstrDBProj, QStringLiteral("virel_mgr"));

    // Cancel afterwards keeps what was applied.
    w.cmdCancel_Click();
    EXPECT_EQ(w.Modal, 2);
    EXPECT_EQ(Read(QStringLiteral("DBUser")), QStringLiteral("admin"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(LoginDBTest, ResultOfEachWayOut)
{
    struct Case {
        const char *button;
        int modal;
        bool stored;
    };
    for (const Case c : {Case{"ok", 1, true}, Case{"cancel", 2, false}, Case{"close", 0, false}}) {
        // Each case starts without the file, so its existence at the end depends on this button
        // alone. On the first pass there is nothing to remove, and the false result is ignored.
        QFile::remove(ini);
        DbTool db;
        db.Source = QStringLiteral("srv");
        db.User = QStringLiteral("u");
        db.Password = QStringLiteral("pw");
        db.DatabaseName = QStringLiteral("virel_mgr");
        frmLoginDB w;
        w.Init(db);
        EXPECT_EQ(w.txtServer->text(), QStringLiteral("srv"));
        EXPECT_EQ(w.txtPwd->text(), QStringLiteral("pw"));
        EXPECT_EQ(w.txtDBName->text(), QStringLiteral("virel_mgr"));
        const QString button = QString::fromLatin1(c.button);
        if (button == QLatin1String("ok"))
            w.cmdOK_Click();
        else if (button == QLatin1String("cancel"))
            w.cmdCancel_Click();
        else
            w.close();
        EXPECT_EQ(w.Modal, c.modal) << c.button;
        EXPECT_EQ(QFile::exists(ini), c.stored) << c.button;
    }
}

TEST_F(LoginDBTest, TestsTheConnection)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    const QString host = qEnvironmentVariable("VIREL_TEST_PGHOST");
    const QString user = qEnvironmentVariable("VIREL_TEST_PGUSER");
    struct Case {
        QString server;
        QString database;
        // Compared with startsWith, since the failure text ends in "错误信息：" and what follows it is
        // not fixed here.
        QString message; // the start of what is shown
        int icon;
    };
    // The three outcomes are server and database found, server found but database missing, and no
    // server. The last uses an absolute path under the temporary directory as its host, which
    // PostgreSQL clients on Unix take as a socket directory. Nothing creates it, so the attempt
    // fails without needing a network.
    const Case cases[] = {
        {host, QStringLiteral("postgres"), QStringLiteral("连接服务器和数据库成功!"), ui::vbInformation},
        {host, QStringLiteral("no_such_db_77"),
         QStringLiteral("连接服务器成功，但是数据库no_such_db_77并不存在，建议先创建数据库！"), ui::vbInformation},
        {dir.filePath(QStringLiteral("no-server")), QStringLiteral("postgres"),
         QStringLiteral("连接服务器错误，请确定PostgreSQL服务器是否开启以及网络连接是否正确!错误信息："), ui::vbExclamation},
    };
    for (const Case &c : cases) {
        frmLoginDB w;
        w.InitEx(c.server, user, QString(), c.database);
        w.cmdTest_Click();
        // Has to be an ASSERT: last() below must not be called on an empty list.
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_TRUE(dialogs.lastMessage().startsWith(c.message)) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(dialogs.shown().last().icon, c.icon);
        EXPECT_EQ(dialogs.shown().last().title, gstrAppTitle);
    }
    EXPECT_FALSE(QFile::exists(ini)); // a test stores nothing
}

} // namespace
