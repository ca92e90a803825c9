#pragma once
// A fresh system database and account set on one engine, connected as gDbSys and gDbData, with
// the list windows registered, the administrator signed in, its own program folder and settings
// store, and every dialog answered by script.

#include "core/globals.h"
#include "core/sys_databases.h"
#include "grid/grid_layouts.h"
#include "lists/list_windows.h"
#include "platform/db/dbtool.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/nav_registry.h"
#include "testkit/testkit.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QDir>

#include <optional>

class ListTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(GetParam());
        ASSERT_TRUE(home.isValid());
        // The error log is written only where its folder exists.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
        sysConnection.emplace(gDbSys, sys.db());
        dataConnection.emplace(gDbData, acct.db());
        ASSERT_TRUE(sysConnection->ok() && dataConnection->ok());
        armed = true;
        savedSysVer = glngSysVer;
        glngSysVer = 4;
        glngSoftID = 14;
        glngDBType = GetParam();
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        glngPermUserID = 1;
        gdicUserPerm.Clear();
        mdlGridEx::gcolGridDisp().clear();
        RegisterListWindows();
    }

    void TearDown() override
    {
        if (!armed)
            return;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        mdlGridEx::gcolGridDisp().clear();
        gdicUserPerm.Clear();
        glngSysVer = savedSysVer;
        dataConnection.reset();
        sysConnection.reset();
        gstrUserName.clear();
        glngUserID = 0;
    }

    DbTool &data() { return acct.db(); }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(data().Execute(sql, values)) << sql.toStdString() << ": " << data().LastError().toStdString();
    }
    // The signed-in user's permission string for command `id` ("A" at position n allows n).
    void perm(int id, const QString &permString)
    {
        clsPerm p;
        p.UserID = glngPermUserID;
        p.MsgID = id;
        p.PermString = permString;
        gdicUserPerm.Set(p.Key(), p);
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    testkit::ScratchDb acct{GetParam(), QStringLiteral("acct")};
    std::optional<testkit::GlobalConnection> sysConnection, dataConnection;

private:
    bool armed = false;
    int savedSysVer = 0;
};
