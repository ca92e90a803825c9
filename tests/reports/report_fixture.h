#pragma once
// The surroundings of the report window for one test, on one engine: a system database and an
// account set made from the templates as gDbSys and gDbData, a program folder of its own (the
// settings), the administrator signed in with the seeded rights, dialogs answered by script and
// the clock fixed.
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "grid/grid_layouts.h"
#include "platform/grid/flexgrid.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <gtest/gtest.h>

#include <optional>

class ReportTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(GetParam());
        ASSERT_TRUE(home.isValid());
        sys.emplace(GetParam(), QStringLiteral("sys"));
        acct.emplace(GetParam(), QStringLiteral("acct"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        ASSERT_TRUE(acct->ok()) << acct->error().toStdString();
        sysConnection.emplace(gDbSys, sys->db());
        dataConnection.emplace(gDbData, acct->db());
        ASSERT_TRUE(sysConnection->ok() && dataConnection->ok());
        saved = {glngSoftID, glngDBType, glngUserID, glngPermUserID, gstrUserName, gstrRoleStrIndex, gstrRptStrIndex,
                 gstrTableGroup, gstrDftPathRpt};
        glngSoftID = 14;
        glngDBType = GetParam();
        gstrRoleStrIndex = QStringLiteral("14");
        gstrRptStrIndex = QStringLiteral("1,2,3,5,107,108,109,9400");
        gstrTableGroup.clear();
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        mdlSystem::InitUserPerm();
        mdlGridEx::gcolGridDisp().clear();
        armed = true;
    }

    void TearDown() override
    {
        if (!armed)
            return;
        mdlGridEx::gcolGridDisp().clear();
        gdicUserPerm.Clear();
        glngSoftID = saved.softID;
        glngDBType = saved.dbType;
        glngUserID = saved.userID;
        glngPermUserID = saved.permUserID;
        gstrUserName = saved.userName;
        gstrRoleStrIndex = saved.roleIndex;
        gstrRptStrIndex = saved.rptIndex;
        gstrTableGroup = saved.tableGroup;
        gstrDftPathRpt = saved.rptPath;
        dataConnection.reset();
        sysConnection.reset();
    }

    DbTool &sysDb() { return sys->db(); }
    DbTool &dataDb() { return acct->db(); }
    void exec(DbTool &db, const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(db.Execute(sql, params)) << db.LastError().toStdString() << "\n" << sql.toStdString();
    }

    // Adds a row to a table of the account set with the next free ID, which it returns; the
    // values name their columns.
    int addRow(const QString &table, const QVariantMap &values)
    {
        QStringList cols{QStringLiteral("ID")}, marks{QStringLiteral("?")};
        QVariantList params{++lastRowID};
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        exec(dataDb(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), params);
        return lastRowID;
    }
    int lastRowID = 500;

    // Adds reports to the administrator's report rights and reads the rights again.
    void allowReports(std::initializer_list<int> ids)
    {
        QString more;
        for (int id : ids)
            more += QString::number(id) + QLatin1Char('|');
        exec(dataDb(), QStringLiteral("UPDATE Sys_Permission SET PermString = PermString || ? WHERE UserID = 1 AND RoleID = 100014"),
             {more});
        mdlSystem::InitUserPerm();
    }

    // The texts of a grid column from the first data row on.
    static QStringList column(const FlexGrid &grid, const QString &key)
    {
        QStringList out;
        const int col = grid.ColIndex(key);
        for (int r = grid.FixedRows(); col >= 0 && r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }

    // Customers 甲公司, 乙公司 and 丙商行 (codes C1..C3) in group 0.
    void addCustomers()
    {
        int id = 0;
        for (const char *name : {"甲公司", "乙公司", "丙商行"}) {
            ++id;
            exec(dataDb(), QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (?, 0, ?, ?)"),
                 {id, QStringLiteral("C%1").arg(id), QString::fromUtf8(name)});
        }
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    vb::FixedClock clock{QDateTime(QDate(2024, 1, 17), QTime(10, 0))};
    std::optional<testkit::ScratchDb> sys, acct;
    std::optional<testkit::GlobalConnection> sysConnection, dataConnection;

private:
    struct Saved {
        int softID = 0, dbType = 0, userID = 0, permUserID = 0;
        QString userName, roleIndex, rptIndex, tableGroup, rptPath;
    };
    Saved saved;
    bool armed = false;
};
