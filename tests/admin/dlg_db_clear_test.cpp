// Data clearing: the groups of the edition, the question, and emptying that happens wholly or not
// at all.

#include "admin/data_clearing.h"
#include "admin/dlg_db_clear.h"
#include "core/globals.h"
#include "settings_fixture.h"

#include <QListWidget>

namespace {

using admintest::SettingsTest;

// Drives dlgDBClear and the DataClearing code beneath it against a set holding one customer, one
// vendor and one member. A test opens the dialog, ticks groups by caption, queues the answer to
// the question and then calls the OK handler; row counts and the last message show the outcome.
// Each group in mdicTable stands for a list of tables, so one tick can empty several.
class DBClearTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        glngAutoLog = 1;
        for (const char *sql : {"INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C1', '客户一')",
                                "INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V1', '供应商一')",
                                "INSERT INTO Member (ID, Code, Name) VALUES (1, 'M1', '会员一')"})
            ASSERT_TRUE(gDbData->Execute(QString::fromLatin1(sql))) << gDbData->LastError().toStdString();
        // The log is emptied last, so that rows counted in it later come from the test and not
        // from the setup.
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("DELETE FROM Sys_Log")));
    }
    std::unique_ptr<dlgDBClear> Open()
    {
        auto w = std::make_unique<dlgDBClear>();
        // The unique_ptr owns the window; if closing it also deleted it, it would be freed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->Init(gDbData.get(), nullptr);
        EXPECT_TRUE(w->Load());
        return w;
    }
    int Count(const char *table)
    {
        return gDbData->Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    void Tick(dlgDBClear &w, const QString &group)
    {
        const auto found = w.lstTable->findItems(group, Qt::MatchExactly);
        // The caption must match exactly one item. A failed ASSERT here leaves only this helper,
        // so the calling test runs on with the group unticked.
        ASSERT_EQ(found.size(), 1) << group.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
};

TEST_P(DBClearTest, TheEditionsGroupsAreRealTables)
{
    auto w = Open();
    QStringList names;
    for (int i = 0; i < w->lstTable->count(); ++i)
        names << w->lstTable->item(i)->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("单据数据"), QStringLiteral("库存数据"), QStringLiteral("商品资料"),
                                  QStringLiteral("往来单位"), QStringLiteral("会员资料"), QStringLiteral("系统日志")}));
    // Checks the tables behind each caption as well, since a group could be listed properly and
    // still name a table the database lacks.
    for (const auto &entry : w->mdicTable) {
        for (const QString &table : GroupTableNames(entry.value.Func))
            EXPECT_TRUE(gDbData->HasTable(table)) << table.toStdString();
    }
}

TEST_P(DBClearTest, CancelAndNothingTicked)
{
    auto w = Open();
    Tick(*w, QStringLiteral("往来单位"));
    dialogs.answerMessage(ui::vbCancel);
    w->cmdOK_Click();
    EXPECT_EQ(Count("Pub_Customer"), 1);
    EXPECT_EQ(Count("Sys_Log"), 0);
    // The question is the only message: after Cancel no result is reported.
    EXPECT_EQ(dialogs.messages().size(), 1);

    // A new window starts with nothing ticked. OK then still reports success, but no table is
    // emptied and no log row is written.
    auto fresh = Open();
    dialogs.answerMessage(ui::vbOK);
    fresh->cmdOK_Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("清除数据成功！"));
    EXPECT_EQ(Count("Pub_Customer"), 1);
    EXPECT_EQ(Count("Member"), 1);
    EXPECT_EQ(Count("Sys_Log"), 0);
}

TEST_P(DBClearTest, TickedGroupsAreEmptiedAndLogged)
{
    auto w = Open();
    Tick(*w, QStringLiteral("往来单位"));
    Tick(*w, QStringLiteral("会员资料"));
    dialogs.answerMessage(ui::vbOK);
    w->cmdOK_Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("清除数据成功！"));
    EXPECT_EQ(Count("Pub_Customer"), 0);
    EXPECT_EQ(Count("Pub_Vender"), 0);
    EXPECT_EQ(Count("Member"), 0);
    // The log has a row per group, not per table: two groups are ticked here, while three tables
    // are checked as emptied.
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE Operation = '数据清理'")).toInt(), 2);
}

TEST_P(DBClearTest, ATableThatFailsEmptiesNothing)
{
    struct Case {
        QStringList lists;
        QString error;
    };
    // In the first case the failing table is the last of four names, so the three valid ones
    // before it must keep their rows. In the second the text after the bar is taken whole as one
    // name and refused, so the DROP in it never runs and Pub_Vender still has its row.
    const Case cases[] = {
        {{QStringLiteral("Pub_Customer|Member"), QStringLiteral("Pub_Vender|No_Such_Table")},
         QStringLiteral("数据表[No_Such_Table]不存在")},
        {{QStringLiteral("Pub_Customer|Member;DROP TABLE Pub_Vender")},
         QStringLiteral("无效的表名：Member;DROP TABLE Pub_Vender")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DataClearing::ClearGroups(*gDbData, c.lists), c.error);
        EXPECT_EQ(Count("Pub_Customer"), 1);
        EXPECT_EQ(Count("Pub_Vender"), 1);
        EXPECT_EQ(Count("Member"), 1);
        EXPECT_EQ(Count("Sys_Log"), 0);
    }

    // Through the dialog: reported, never the success message.
    auto w = Open();
    // Swaps in one good group and one with a table that does not exist, in the form
    // caption:table|table; for each group. The list is then rebuilt with the same captions, all
    // ticked, so that the dialog's own path meets the failure.
    w->mdicTable = ParseTableGroups(QStringLiteral("往来单位:Pub_Customer|Pub_Vender;坏组:Member|Gone_Table;"));
    w->lstTable->clear();
    for (const auto &entry : w->mdicTable) {
        auto *item = new QListWidgetItem(entry.value.name, w->lstTable);
        item->setCheckState(Qt::Checked);
    }
    dialogs.answerMessage(ui::vbOK);
    w->cmdOK_Click();
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("清除数据失败"))) << dialogs.lastMessage().toStdString();
    // The customer table belongs to the good group, so its row shows that a failure in one group
    // also holds back the others.
    EXPECT_EQ(Count("Pub_Customer"), 1);
    EXPECT_EQ(Count("Member"), 1);
}

TEST_P(DBClearTest, OnlyAnAdministratorOpensIt)
{
    // The right is taken away before Load, which must return false, show the refusal and leave the
    // group list empty.
    Deny(1073);
    dlgDBClear w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Init(gDbData.get(), nullptr);
    EXPECT_FALSE(w.Load());
    EXPECT_EQ(dialogs.lastMessage(), admintest::kAdminOnly);
    EXPECT_EQ(w.lstTable->count(), 0);
}

INSTANTIATE_ENGINES(DBClearTest);

} // namespace
