#pragma once
// An account set made from the template, connected as gDbData, with the run and user globals of
// the rights code set to a known state and put back afterwards. Dialogs are answered by script.

#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ordered_dict.h"
#include "platform/sys/user_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QTemporaryDir>

#include <memory>

class RightsTest : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }

    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());

        saved = Globals::Take();
        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        glngDBVer = 15;
        glngUsePermGroup = 0;
        glngAutoLog = 0;
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        gstrStartTime = QStringLiteral("2026-03-02 08:00:00");
        gstrLocalIP = QStringLiteral("192.168.1.10");
        gstrComputerName = QStringLiteral("PC-A");
        gstrWinUserName = QStringLiteral("clerk");

        gDbData = connectAgain();
        ASSERT_TRUE(gDbData) << "second connection failed";
    }

    void TearDown() override
    {
        gDbData.reset();
        Globals::Restore(saved);
        EngineTest::TearDown();
    }

    // A connection of its own to the scratch account set.
    std::unique_ptr<DbTool> connectAgain() { return testkit::ConnectAgain(db()); }

    // A user row below the administrators' group, without rights rows.
    void addUser(int id, const QString &name, int userAuthID = 0, int isTemp = 0, int permID = 0)
    {
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID, UserAuthID, IsTemp, PermID)"
                                                " VALUES (?, ?, '', 2, ?, ?, ?)"),
                                 {id, name, userAuthID, isTemp, permID}))
            << db().LastError().toStdString();
    }

    // The Sys_Roles row of command `code` in edition 14's tree (its ID).
    int roleOf(int code)
    {
        return db().Scalar(QStringLiteral("SELECT ID FROM Sys_Roles WHERE Code = ? AND ParentID IN "
                                          "(SELECT ID FROM Sys_Roles WHERE ParentID = 14)"),
                           {code}).toInt();
    }

    // Stores `perm` for holder `userID` on role `roleID` (a command's role, or a report or group
    // rights role).
    void grant(int userID, int roleID, const QString &perm)
    {
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Permission (UserID, RoleID, PermString) VALUES (?, ?, ?)"),
                                 {userID, roleID, perm}))
            << db().LastError().toStdString();
    }

    // The signed-in user's rights on command `msgID` as the login loaded them, one letter per
    // operation ("A" allowed).
    static void setUserPerm(int msgID, const QString &perm)
    {
        clsPerm p;
        p.UserID = glngPermUserID;
        p.MsgID = msgID;
        p.PermString = perm;
        gdicUserPerm.Set(p.Key(), p);
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;

private:
    // Every global the rights code reads or writes.
    struct Globals
    {
        int softID, dbVer, usePermGroup, autoLog, userID, permUserID;
        QString roleIndex, userName, userPwd, userDept;
        QStringList ckList;
        QString startTime, localIP, computer, winUser;
        vb::OrderedDict<clsPerm> perms;
        vb::OrderedDict<QString> parms;

        static Globals Take()
        {
            return {glngSoftID,    glngDBVer,      glngUsePermGroup, glngAutoLog,     glngUserID,
                    glngPermUserID, gstrRoleStrIndex, gstrUserName,  gstrUserPwd,     gstrUserDept,
                    gstrUserCKList, gstrStartTime,  gstrLocalIP,      gstrComputerName, gstrWinUserName,
                    gdicUserPerm,   gdicParmSet};
        }
        static void Restore(const Globals &g)
        {
            glngSoftID = g.softID;
            glngDBVer = g.dbVer;
            glngUsePermGroup = g.usePermGroup;
            glngAutoLog = g.autoLog;
            glngUserID = g.userID;
            glngPermUserID = g.permUserID;
            gstrRoleStrIndex = g.roleIndex;
            gstrUserName = g.userName;
            gstrUserPwd = g.userPwd;
            gstrUserDept = g.userDept;
            gstrUserCKList = g.ckList;
            gstrStartTime = g.startTime;
            gstrLocalIP = g.localIP;
            gstrComputerName = g.computer;
            gstrWinUserName = g.winUser;
            gdicUserPerm = g.perms;
            gdicParmSet = g.parms;
        }
    };

    Globals saved;
};
