#pragma once
// A system database made from the template, connected as gDbSys, with a program folder whose
// error log the tests read, an empty layout cache and the rights and parameters the grid layer
// consults set to a known state (put back afterwards).

#include "core/globals.h"
#include "core/soft_parm.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/ordered_dict.h"
#include "testkit/testkit.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class GridTest : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("sys"); }

    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        savedSys = std::move(gDbSys);
        savedPerms = gdicUserPerm;
        savedParms = gdicParmSet;
        savedHolder = glngPermUserID;
        savedSoftID = glngSoftID;
        savedGridList = gstrStrGridListIndex;
        gdicUserPerm.Clear();
        gdicParmSet.Clear();
        glngPermUserID = 1;
        glngSoftID = 0;
        gDbSys = connectAgain();
        ASSERT_TRUE(gDbSys) << "second connection failed";
        mdlGridEx::gcolGridDisp().clear();
    }

    void TearDown() override
    {
        mdlGridEx::gcolGridDisp().clear();
        gDbSys = std::move(savedSys);
        gdicUserPerm = savedPerms;
        gdicParmSet = savedParms;
        glngPermUserID = savedHolder;
        glngSoftID = savedSoftID;
        gstrStrGridListIndex = savedGridList;
        EngineTest::TearDown();
    }

    std::unique_ptr<DbTool> connectAgain() { return testkit::ConnectAgain(db()); }

    // One fixed row and the row-number column, then one column keyed by each of `keys`.
    static void layOutKeys(FlexGrid &grid, const QStringList &keys)
    {
        grid.SetCols(int(keys.size()) + 1);
        grid.SetFixedCols(1);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        for (int c = 0; c < keys.size(); ++c)
            grid.SetColKey(c + 1, keys.at(c));
    }

    // The signed-in user's permission string for command `msgID` ("AAAAA" refuses operation 6).
    static void grant(int msgID, const QString &perm)
    {
        clsPerm p;
        p.UserID = glngPermUserID;
        p.MsgID = msgID;
        p.PermString = perm;
        gdicUserPerm.Set(p.Key(), p);
    }

    // Lines of the error log written so far.
    QStringList logLines() const
    {
        return home.log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // A GridDisp column of `kind` (IsHidden NULL when `hidden` is -1).
    void addCol(int kind, int order, const QString &key, const QString &caption, int width = 1000, int hidden = 0,
                int sqlNo = 0, const QString &sortMode = {})
    {
        const QVariant hiddenValue = hidden < 0 ? QVariant() : QVariant(hidden);
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, Width, "
                                                   "DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag) "
                                                   "VALUES (?, ?, ?, ?, ?, 8, 1, '', ?, ?, ?, 0)"),
                                    {kind, order, key, caption, width, hiddenValue, sqlNo, sortMode}))
            << gDbSys->LastError().toStdString();
    }

    void addKind(int kind, int fixRows, int rowHeight = 300, int wordWrap = 0, int softID = 0)
    {
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, "
                                                   "FixRows, WordWrap, SoftID) VALUES (?, '', '测试', ?, ?, ?, ?)"),
                                    {kind, rowHeight, fixRows, wordWrap, softID}))
            << gDbSys->LastError().toStdString();
    }

    testkit::ProgramFolder home;

private:
    std::unique_ptr<DbTool> savedSys;
    vb::OrderedDict<clsPerm> savedPerms;
    vb::OrderedDict<QString> savedParms;
    int savedHolder = 0;
    int savedSoftID = 0;
    QString savedGridList;
};
