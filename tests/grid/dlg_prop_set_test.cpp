// The property-tab settings on a system database of each engine: the tabs of one tab set, their
// captions and visibility written by Apply, the order written at once by a move.

#include "grid_fixture.h"

#include "grid/dlg_prop_set.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

// Checks how the tab settings dialog turns cell text into a stored flag and how its edits reach
// TabPropInfo. The dialog tests enter values through the grid's model, press toolbar buttons by
// name and then read the table back with SQL, so they see what was stored and not just what is
// displayed. This first test needs no database, because TabVisibleOf works on the text alone.
TEST(PropSetVisibility, CellTextsReadAsShownOrHidden)
{
    struct Case {
        const char *text;
        int visible;
    };
    // Only "0" and "False" in either spelling hide a tab. Empty or unreadable text and other
    // numbers count as shown, so a bad cell cannot make a tab disappear.
    for (const Case &c : {Case{"False", 0}, Case{"false", 0}, Case{"0", 0}, Case{"True", 1}, Case{"1", 1}, Case{"", 1},
                          Case{"abc", 1}, Case{"2", 1}})
        EXPECT_EQ(dlgPropSet::TabVisibleOf(QString::fromLatin1(c.text)), c.visible) << c.text;
}

class PropSetDialog : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto &[id, caption, visible] :
             {std::tuple{1, "附件", 1}, std::tuple{2, "相关单据", 1}, std::tuple{3, "明细", 0}}) {
            // The id is bound twice, as ID and as OrderNo, so tabs 1 to 3 start in rows 1 to 3.
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, OrderNo, TabVisible, TabCaption)"
                                                       " VALUES (?, 14, ?, ?, ?)"),
                                        {id, id, visible, QString::fromUtf8(caption)}))
                << gDbSys->LastError().toStdString();
        }
        // another tab set is not listed
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO TabPropInfo (ID, SoftID, OrderNo, TabCaption) VALUES (9, 15, 1, '别的')")));
        mdlGridEx::InitGridDispFromDB();
        dlg = std::make_unique<dlgPropSet>();
        dlg->Init(nullptr, 112, 14);
        dlg->show();
    }
    int col(const char *key) const { return dlg->grdPage->ColIndex(QString::fromLatin1(key)); }
    void enter(int row, const char *key, const QVariant &value, int role = Qt::EditRole)
    {
        FlexGridModel &m = dlg->grdPage->Model();
        // Grid rows count the header but model rows do not: with one fixed row, grid row 1 is
        // model row 0.
        m.setData(m.index(row - dlg->grdPage->FixedRows(), col(key)), value, role);
    }
    QVariant stored(const char *column, int id)
    {
        // A column name cannot be a bound parameter, so it is joined into the text, while the id
        // is bound.
        return gDbSys->Scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM TabPropInfo WHERE ID = ?"),
                              {id});
    }

    ui::ScriptedDialogs dialogs;
    std::unique_ptr<dlgPropSet> dlg;
};

TEST_P(PropSetDialog, ApplyWritesCaptionsAndVisibility)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("属性页显示设置"));
    ASSERT_EQ(dlg->grdPage->Rows() - dlg->grdPage->FixedRows(), 3);
    EXPECT_EQ(dlg->grdPage->TextMatrix(2, col("TabCaption")), QStringLiteral("相关单据"));

    // without an edit Apply writes nothing
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE TabPropInfo SET TabCaption = '别处改的' WHERE ID = 3")));
    dlg->tbrTop_ButtonClick(QStringLiteral("Apply"));
    // Apply still closes with result 1 when there was nothing to write.
    EXPECT_EQ(dlg->ModalResult, 1);
    EXPECT_EQ(stored("TabCaption", 3).toString(), QStringLiteral("别处改的"));

    enter(1, "TabCaption", QStringLiteral("附件资料"));
    enter(2, "TabVisible", Qt::Unchecked, Qt::CheckStateRole);
    dlg->tbrTop_ButtonClick(QStringLiteral("Apply"));
    EXPECT_EQ(stored("TabCaption", 1).toString(), QStringLiteral("附件资料"));
    EXPECT_EQ(stored("TabVisible", 2).toInt(), 0);
    EXPECT_EQ(stored("TabVisible", 1).toInt(), 1);
    // once edited, every row is written again
    EXPECT_EQ(stored("TabCaption", 3).toString(), QStringLiteral("明细"));
    // Tab 9 belongs to set 15, so rewriting all rows of set 14 must leave it alone.
    EXPECT_EQ(stored("TabCaption", 9).toString(), QStringLiteral("别的"));
}

TEST_P(PropSetDialog, AMoveIsWrittenAtOnceAndCancelKeepsIt)
{
    dlg->grdPage->Select(3, col("TabCaption"));
    dlg->tbrTop_ButtonClick(QStringLiteral("Top"));
    EXPECT_EQ(dlg->grdPage->TextMatrix(1, col("TabCaption")), QStringLiteral("明细"));
    // After the move the rows hold IDs 3, 1, 2, so this edits the caption of ID 1.
    enter(2, "TabCaption", QStringLiteral("不保存"));
    dlg->tbrTop_ButtonClick(QStringLiteral("Cancel"));
    EXPECT_EQ(dlg->ModalResult, 2);
    // The new order 3, 1, 2 is stored as 1, 2, 3 and survives Cancel, whereas the caption typed
    // afterwards is dropped.
    EXPECT_EQ(stored("OrderNo", 3).toInt(), 1);
    EXPECT_EQ(stored("OrderNo", 1).toInt(), 2);
    EXPECT_EQ(stored("OrderNo", 2).toInt(), 3);
    EXPECT_EQ(stored("TabCaption", 1).toString(), QStringLiteral("附件"));
}

INSTANTIATE_ENGINES(PropSetDialog);

} // namespace
