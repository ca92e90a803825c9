/*
 * Builds a full working environment around one test and takes it down again, for the database
 * engine given as the test parameter. SetUp records the globals, connects gDbSys and gDbData to
 * two scratch databases, points the global settings file into a temporary program folder and signs
 * in user 1. A test can then withdraw a permission with Deny, drive a window and read back what it
 * wrote with Ini. TearDown closes the connections before it puts the recorded globals back.
 */
#pragma once
// The surroundings of the settings and data administration windows for one test, on one engine:
// a program folder with its settings file and "SysInfo.ini", a home folder of its own, a system
// database and an open account set, an administrator signed in, dialogs answered from a script.
// The globals the windows reload are put back afterwards.

#include "core/globals.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace admintest {

inline const QString kAdminOnly =
    QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！");

class SettingsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(engine());
        ASSERT_TRUE(home.isValid() && userHome.isValid());
        // Set once the engine and both folders are usable. googletest calls TearDown even when
        // SetUp stops early, and without this flag it would restore values that were never
        // recorded.
        armed = true;
        savedHome = qgetenv("HOME");
        qputenv("HOME", userHome.path().toUtf8());
        // Has to come before the assignments below, which overwrite the same globals.
        saved = Saved::Take();
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
        sysConnection.emplace(gDbSys, sys.db());
        dataConnection.emplace(gDbData, acct.db());
        ASSERT_TRUE(sysConnection->ok() && dataConnection->ok());
        savedIni = gIniFile().FilePath();
        gIniFile().SpecifyIni(home.filePath(QStringLiteral("SysInfo.ini")));
        glngSoftID = 14;
        glngDBType = engine();
        gstrDftPathBackup = home.filePath(QStringLiteral("backup"));
        QDir().mkpath(gstrDftPathBackup);
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        glngPermUserID = 1;
        gdicUserPerm.Clear();
    }

    void TearDown() override
    {
        if (!armed)
            return;
        // Objects handed to deleteLater are destroyed here, while the connections and globals
        // their destructors may use are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gdicUserPerm.Clear();
        gIniFile().SpecifyIni(savedIni);
        dataConnection.reset();
        sysConnection.reset();
        saved.Restore();
        qputenv("HOME", savedHome);
    }

    int engine() const { return GetParam(); }
    bool server() const { return engine() == testkit::PostgreSQL; }

    // The signed-in user loses operation 1 of `msgID`.
    void Deny(int msgID)
    {
        // The entry belongs to the user SetUp signed in, and SetUp empties gdicUserPerm, so a call
        // has to come after it. TearDown clears the dictionary again.
        clsPerm perm;
        perm.UserID = glngPermUserID;
        perm.MsgID = msgID;
        perm.PermString = QStringLiteral("BAAAAAAAA");
        gdicUserPerm.Add(perm.Key(), perm);
    }

    QString Ini(const QString &key) const
    {
        // A reader of its own leaves the path of the global gIniFile alone.
        clsIniFile f;
        f.SpecifyIni(home.filePath(QStringLiteral("SysInfo.ini")));
        return f.ReadString(QStringLiteral("DBSet"), key);
    }

    testkit::ProgramFolder home;
    QTemporaryDir userHome;
    ui::ScriptedDialogs dialogs;
    // Declared before the connections: members are destroyed in reverse order, so the databases
    // outlive what is connected to them.
    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    testkit::ScratchDb acct{GetParam(), QStringLiteral("acct")};
    std::optional<testkit::GlobalConnection> sysConnection, dataConnection;

private:
    struct Saved {
        int softID, dbType, userID, permUserID;
        QString source, user, pwd, proj, userName;
        std::array<QString, 7> folders;
        // The braces fill the fields in their declaration order and the folders by position, so
        // the seven folders must stand in the same order here and in Restore.
        static Saved Take()
        {
            return {glngSoftID, glngDBType, glngUserID, glngPermUserID, gstrDBSource, gstrDBUser, gstrDBPwd, gstrDBProj,
                    gstrUserName,
                    {gstrDftPathWork, gstrDftPathPhoto, gstrDftPathMtl, gstrDftPathRpt, gstrDftPathBackup, gstrDftPathLog,
                     gstrDftPathOutput}};
        }
        void Restore() const
        {
            glngSoftID = softID;
            glngDBType = dbType;
            glngUserID = userID;
            glngPermUserID = permUserID;
            gstrDBSource = source;
            gstrDBUser = user;
            gstrDBPwd = pwd;
            gstrDBProj = proj;
            gstrUserName = userName;
            gstrDftPathWork = folders[0];
            gstrDftPathPhoto = folders[1];
            gstrDftPathMtl = folders[2];
            gstrDftPathRpt = folders[3];
            gstrDftPathBackup = folders[4];
            gstrDftPathLog = folders[5];
            gstrDftPathOutput = folders[6];
        }
    };
    bool armed = false;
    QByteArray savedHome;
    QString savedIni;
    Saved saved{};
};

} // namespace admintest
