#pragma once
// The surroundings of the account-set windows for one test, on one engine: a program folder
// with the template files, a working folder, a manager database in gDbMng, the connection
// globals, and dialogs answered from a script. Modal windows of the program are driven with
// WhenModal.

#include "admin/set_login.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/sys/user_store.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace admintest {

using testkit::WhenModal;

class AccountSetsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(engine());
        ASSERT_TRUE(home.isValid());
        saved = Globals::Take();

        home.copyTemplates({"tmpqx.sys", "dbmng.sys", "qxMtl.mtl"});
        workDir = home.filePath(QStringLiteral("work"));
        QDir().mkpath(workDir + QStringLiteral("/Data"));
        gstrDftPathWork = workDir;
        gstrDftPathBackup = home.filePath(QStringLiteral("backup"));
        QDir().mkpath(gstrDftPathBackup);
        glngRunInfo = 0;
        glngDBType = engine();
        gstrLocalIP = QStringLiteral("192.0.2.10");
        gstrUserName = QStringLiteral("管理员");
        gstrSoftName = QStringLiteral("Virel软件");
        // The login window and the rights are the users subsystem's; here a login is accepted
        // for 张三 (ID 7), who is an administrator, unless a test says otherwise.
        AccountSetLogin::SetLoginDialog([](QWidget *) {
            AccountSetLogin::Answer a;
            a.Modal = 1;
            a.UserName = QStringLiteral("张三");
            a.UserPwd = QStringLiteral("pw");
            a.LoginID = 7;
            return a;
        });
        AccountSetLogin::SetAdminCheck([] { return true; });
        glngUserID = 1;

        manager = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("mng"));
        ASSERT_TRUE(manager->ok()) << manager->error().toStdString();
        gDbMng = std::make_unique<DbTool>();
        gDbMng->DBType = engine();
        if (engine() == testkit::SQLite) {
            gDbMng->Source = manager->location();
            gstrDBSource.clear();
            gstrDBUser.clear();
        } else {
            gDbMng->Source = qEnvironmentVariable("VIREL_TEST_PGHOST");
            gDbMng->User = qEnvironmentVariable("VIREL_TEST_PGUSER");
            gDbMng->DatabaseName = manager->location();
            gstrDBSource = gDbMng->Source;
            gstrDBUser = gDbMng->User;
            gstrDBProj = manager->location();
        }
        gstrDBPwd.clear();
        ASSERT_TRUE(gDbMng->Open()) << gDbMng->LastError().toStdString();
    }

    void TearDown() override
    {
        AccountSetLogin::SetLoginDialog({});
        AccountSetLogin::SetAdminCheck({});
        gDbData.reset();
        gDbMng.reset();
        manager.reset();
        if (!serverDatabases.isEmpty()) {
            if (auto server = testkit::PgServer()) {
                for (const QString &name : serverDatabases)
                    server->Execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
            }
        }
        if (saved)
            Globals::Restore(*saved);
    }

    int engine() const { return GetParam(); }
    bool server() const { return engine() == testkit::PostgreSQL; }

    // A code no other test uses, for sets made on the shared server; dropped at the end.
    QString UniqueCode()
    {
        const QString code = QStringLiteral("t_set_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        serverDatabases.append(code);
        return code;
    }

    void AddRow(const QString &code, const QString &name, const QString &source, int isDft = 0)
    {
        ASSERT_TRUE(gDbMng->Execute(
            QStringLiteral("INSERT INTO DBList (DBName, ChineseName, DBSource, CreateTime, IsDft) VALUES (?, ?, ?, ?, ?)"),
            {code, name, source, QStringLiteral("2026-01-02 03:04:05"), isDft}))
            << gDbMng->LastError().toStdString();
    }
    int DBListCount(const QString &where = {}, const QVariantList &params = {})
    {
        return gDbMng->Scalar(QStringLiteral("SELECT count(*) FROM DBList") + where, params).toInt();
    }
    // Where the set `code` lives: its file (file sets) or its database name.
    QString SetSource(const QString &code) const
    {
        return server() ? gDbMng->Source : QDir(workDir).filePath(code + QStringLiteral(".sys"));
    }
    // Makes a real account set registered under `code` (a copy of the template, or a database
    // copied from the server's account-set template).
    void MakeSet(const QString &code, const QString &name)
    {
        if (server()) {
            auto pg = testkit::PgServer();
            ASSERT_TRUE(pg);
            ASSERT_TRUE(pg->Execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE virel_tmpl_acct").arg(code)))
                << pg->LastError().toStdString();
        } else {
            ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Data/tmpqx.sys")), SetSource(code)));
        }
        AddRow(code, name, SetSource(code));
    }
    bool SetExists(const QString &code)
    {
        return server() ? gDbMng->DatabaseExists(code) : QFileInfo::exists(SetSource(code));
    }

    testkit::ProgramFolder home;
    QString workDir;
    std::unique_ptr<testkit::ScratchDb> manager;
    QStringList serverDatabases;
    ui::ScriptedDialogs dialogs;

private:
    struct Globals {
        int dbType, runInfo, userID;
        QString work, backup, source, user, pwd, proj, name, localIP, userName, softName, userPwd, setName;
        static std::unique_ptr<Globals> Take()
        {
            return std::make_unique<Globals>(Globals{glngDBType, glngRunInfo, glngUserID, gstrDftPathWork,
                                                        gstrDftPathBackup, gstrDBSource, gstrDBUser, gstrDBPwd,
                                                        gstrDBProj, gstrDBName, gstrLocalIP, gstrUserName,
                                                        gstrSoftName, gstrUserPwd, gstrDBChineseName});
        }
        static void Restore(const Globals &g)
        {
            glngDBType = g.dbType;
            glngRunInfo = g.runInfo;
            glngUserID = g.userID;
            gstrDftPathWork = g.work;
            gstrDftPathBackup = g.backup;
            gstrDBSource = g.source;
            gstrDBUser = g.user;
            gstrDBPwd = g.pwd;
            gstrDBProj = g.proj;
            gstrDBName = g.name;
            gstrLocalIP = g.localIP;
            gstrUserName = g.userName;
            gstrSoftName = g.softName;
            gstrUserPwd = g.userPwd;
            gstrDBChineseName = g.setName;
        }
    };
    std::unique_ptr<Globals> saved;
};

} // namespace admintest
