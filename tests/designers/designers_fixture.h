#pragma once
// An account set and a system database made from the templates (gDbData, gDbSys), the grid
// layouts read from that system database, and the helpers of the dictionary editor's tests.

#include "fields/sys_fields_fixture.h"

#include "designers/dlg_type_set.h"
#include "grid/grid_layouts.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/test_script.h"
#include "platform/ui/tree_view.h"
#include "users/right_check.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

class DesignersTest : public SysFieldsTest
{
protected:
    void SetUp() override
    {
        SysFieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gdicUserPerm.Clear();
        mdlGridEx::gcolGridDisp().clear();
        mdlGridEx::InitGridDispFromDB();
    }
    void TearDown() override
    {
        dlgTypeSet::SetRecordAddDialog({});
        if (window)
            delete window.data();
        mdlGridEx::gcolGridDisp().clear();
        SysFieldsTest::TearDown();
    }

    // A maintenance window on dictionary `key`, shown as the dictionary commands show it.
    dlgTypeSet &open(const QString &key, bool showNav = true, int msgID = 1246)
    {
        window = new dlgTypeSet;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->Init(key, gDbData.get(), QStringLiteral("Pub_TypeDetail"), showNav);
        window->SetMsgID(msgID);
        window->show();
        return *window;
    }

    // The grid row whose column `key` shows `text`; -1 when none does.
    static int rowOf(const FlexGrid &grid, const char *key, const QString &text)
    {
        const int col = grid.ColIndex(QString::fromLatin1(key));
        for (int r = grid.FixedRows(); col > 0 && r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, col) == text)
                return r;
        return -1;
    }

    // Types `text` into cell (row, key) as the user does: the editing events run around the store.
    static void type(FlexGrid &grid, int row, const char *key, const QString &text)
    {
        const int col = grid.ColIndex(QString::fromLatin1(key));
        ASSERT_GT(col, 0) << key;
        grid.SetRow(row);
        grid.SetCol(col);
        grid.Model().setData(grid.Model().index(row - grid.FixedRows(), col), text, Qt::EditRole);
    }

    QString cell(const FlexGrid &grid, int row, const char *key) const
    {
        return grid.TextMatrix(row, grid.ColIndex(QString::fromLatin1(key)));
    }

    QVariant value(const QString &sql, const QVariantList &params = {}) { return db().Scalar(sql, params); }

    QPointer<dlgTypeSet> window;
};
