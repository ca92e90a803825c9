// The column settings dialog on a system database of each engine: loading a grid kind, saving
// edits in one go with repeated keys skipped, missing table columns marked, the header-row count
// kept at one or more, and the query flag reserved to administrators.

#include "grid_fixture.h"

#include "grid/dlg_grid_set.h"
#include "platform/ui/scripted_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class GridSetDialog : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addKind(9900, 1);
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE GridList SET TblName = 'GridList' WHERE GridType = 9900")));
        addCol(9900, 1, QStringLiteral("GridType"), QStringLiteral("类型"));
        addCol(9900, 2, QStringLiteral("Code"), QStringLiteral("编码"));
        addCol(9900, 3, QStringLiteral("Nope"), QStringLiteral("无此列"));
        // The kind's table lives in the account set; here the system database stands in for it.
        savedData = std::move(gDbData);
        gDbData = connectAgain();
        mdlGridEx::InitGridDispFromDB();
        dlg = std::make_unique<dlgGridSet>();
        dlg->Init(nullptr, 9900, 0, nullptr);
        dlg->show();
    }
    void TearDown() override
    {
        dlg.reset();
        gDbData = std::move(savedData);
        GridTest::TearDown();
    }
    int col(const char *key) const { return dlg->grdCols->ColIndex(QString::fromLatin1(key)); }
    // An entry as the user types it, through the list's editing events.
    void enter(int row, const char *key, const QVariant &value, int role = Qt::EditRole)
    {
        FlexGridModel &m = dlg->grdCols->Model();
        m.setData(m.index(row - dlg->grdCols->FixedRows(), col(key)), value, role);
    }
    QVariant stored(const char *column, const QString &key)
    {
        return gDbSys->Scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                                  + QStringLiteral(" FROM GridDisp WHERE GridType = 9900 AND Key = ?"),
                              {key});
    }

    ui::ScriptedDialogs dialogs;
    std::unique_ptr<DbTool> savedData;
    std::unique_ptr<dlgGridSet> dlg;
};

TEST_P(GridSetDialog, SavesTheListSkippingRepeatedKeys)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("列设置[测试][GridType=9900]"));
    ASSERT_EQ(dlg->grdCols->Rows() - dlg->grdCols->FixedRows(), 3);
    EXPECT_EQ(dlg->grdCols->TextMatrix(1, col("Key")), QStringLiteral("GridType"));
    EXPECT_EQ(dlg->grdCols->TextMatrix(1, col("IsShow")), QStringLiteral("True"));

    enter(1, "Caption", QStringLiteral("种类"));
    enter(2, "Caption", QStringLiteral("新标题"));
    enter(2, "Key", QStringLiteral("GridType"));
    enter(3, "IsShow", Qt::Unchecked, Qt::CheckStateRole);
    dlg->txtFixRows->setText(QStringLiteral("0"));
    dlg->tbrTop_ButtonClick(QStringLiteral("Apply"));

    const QStringList shown = dialogs.messages();
    EXPECT_TRUE(shown.contains(QStringLiteral("编码【GridType】已经存在！重复编码将不能保持，请更改重复的编码使其唯一")));
    EXPECT_TRUE(shown.contains(QStringLiteral("[Nope]等字段在数据库中不存在,可能无法起作用，该提示对系统正常使用毫无影响！")));
    // the first row is written, the repeated one keeps what it had
    EXPECT_EQ(stored("Caption", QStringLiteral("GridType")).toString(), QStringLiteral("种类"));
    EXPECT_EQ(stored("Caption", QStringLiteral("Code")).toString(), QStringLiteral("编码"));
    EXPECT_EQ(stored("IsHidden", QStringLiteral("Nope")).toInt(), 1);
    EXPECT_EQ(stored("DBNotExist", QStringLiteral("Nope")).toInt(), 1);
    EXPECT_EQ(stored("DBNotExist", QStringLiteral("GridType")).toInt(), 0);
    // no header row is saved as one, and the cached layout follows
    EXPECT_EQ(dlg->txtFixRows->text(), QStringLiteral("1"));
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT FixRows FROM GridList WHERE GridType = 9900")).toInt(), 1);
    ASSERT_TRUE(mdlGridEx::gcolGridDisp().value(QStringLiteral("K9900")));
}

// The hidden sort-view switch: ticked it shows the sort order and the query flag instead of the
// layout columns, unticked the layout again.
TEST_P(GridSetDialog, TheSortViewSwitchShowsTheSortColumns)
{
    ASSERT_NE(dlg->chkSqlNo, nullptr);
    EXPECT_FALSE(dlg->chkSqlNo->isVisible());
    EXPECT_EQ(dlg->chkSqlNo->text(), QStringLiteral("显示排序设置（次序>0才参与排序）"));
    for (const bool ticked : {true, false}) {
        dlg->chkSqlNo->setChecked(ticked);
        dlg->chkSqlNo_Click();
        for (const char *key : {"Width", "DataType", "Alignment", "Format"})
            EXPECT_EQ(dlg->grdCols->ColHidden(col(key)), ticked) << key << ticked;
        for (const char *key : {"SqlNo", "SQLFlag"})
            EXPECT_EQ(dlg->grdCols->ColHidden(col(key)), !ticked) << key << ticked;
    }
}

TEST_P(GridSetDialog, OnlyAdministratorsSetTheQueryFlag)
{
    grant(1073, QStringLiteral("XXXXXXXXXX"));
    enter(1, "SQLFlag", Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("只有管理员权限才能设置查询标志！"));
    EXPECT_EQ(dlg->grdCols->TextMatrix(1, col("SQLFlag")), QStringLiteral("False"));

    grant(1073, QStringLiteral("AAAAAAAXAA"));
    enter(1, "SQLFlag", Qt::Checked, Qt::CheckStateRole);
    dlg->tbrTop_ButtonClick(QStringLiteral("Apply"));
    EXPECT_EQ(stored("SQLFlag", QStringLiteral("GridType")).toInt(), 1);
}

TEST_P(GridSetDialog, SystemColumnsAreNotDeleted)
{
    dlg->grdCols->Select(2, col("Key"));
    dlg->tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("等字段为系统字段，不允许删除")));
    EXPECT_EQ(stored("COUNT(*)", QStringLiteral("Code")).toInt(), 1);
}

TEST_P(GridSetDialog, AddingAndMovingColumnsWriteAtOnce)
{
    dlg->grdCols->Select(1, col("Key"));
    dlg->tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(dlg->grdCols->Rows() - dlg->grdCols->FixedRows(), 4);
    EXPECT_EQ(dlg->grdCols->TextMatrix(2, col("IsShow")), QStringLiteral("False"));
    EXPECT_EQ(dlg->grdCols->TextMatrix(2, col("Width")), QStringLiteral("1000"));
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = 9900")).toInt(), 4);
    // the new column is stored at once, below the current one, 1000 wide
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT OrderNo FROM GridDisp WHERE GridType = 9900 AND Key IS NULL")).toInt(), 2);
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Width FROM GridDisp WHERE GridType = 9900 AND Key IS NULL")).toInt(), 1000);
    // the table still numbers the next row itself
    EXPECT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo) VALUES (9901, 1)"))) << gDbSys->LastError().toStdString();
    // the last column to the top: the order is stored without OK
    dlg->grdCols->Select(4, col("Key"));
    dlg->tbrTop_ButtonClick(QStringLiteral("Top"));
    EXPECT_EQ(dlg->grdCols->TextMatrix(1, col("Key")), QStringLiteral("Nope"));
    EXPECT_EQ(stored("OrderNo", QStringLiteral("Nope")).toInt(), 1);
    EXPECT_EQ(stored("OrderNo", QStringLiteral("GridType")).toInt(), 2);
}

INSTANTIATE_ENGINES(GridSetDialog);

} // namespace
