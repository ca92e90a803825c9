// Every report of the seeded tree runs over an account set that the generator made, with bills of
// every kind in it, without a message.
#include "report_fixture.h"

#include "bills/form/generated_set.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/tree_view.h"
#include "reports/window/frm_report.h"

namespace {

class DemoSet : public ReportTest
{
};

TEST_P(DemoSet, EverySeededReportRunsWithoutAMessage)
{
    testkit::GeneratedSet set(GetParam(), QStringLiteral("demo"));
    set.start(QStringLiteral("11"), {QStringLiteral("--goods"), QStringLiteral("40"), QStringLiteral("--partners"),
                                     QStringLiteral("8"), QStringLiteral("--lines"), QStringLiteral("300")});
    ASSERT_EQ(set.finish(), QString());
    ASSERT_NE(set.db(), nullptr);
    testkit::GlobalConnection data(gDbData, *set.db());
    ASSERT_TRUE(data.ok());
    mdlSystem::InitUserPerm();
    // Every bill of the set lies before today.
    vb::Clock::SetFixed(QDateTime(QDate(2030, 12, 31), QTime(12, 0)));

    frmReport w;
    w.Init(-1, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w.Form_Load();
    int reports = 0;
    int withRows = 0;
    for (int i = 1; i <= w.treeGroup->Count(); ++i) {
        TreeNode *node = w.treeGroup->Node(i);
        if (node->Children() > 0)
            continue;
        ++reports;
        w.treeGroup->SetSelectedItem(node);
        w.treeGroup_NodeClick(node);
        // "建账至今": every bill of the set, and the report runs.
        w.tbrTop_ButtonMenuClick(QStringLiteral("AllDate"));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << node->Key().toStdString() << ": " << dialogs.lastMessage().toStdString();
        if (w.grdPage->Rows() > w.grdPage->FixedRows())
            ++withRows;
    }
    EXPECT_GT(reports, 30);
    // The sales and purchase summaries, the sales detail and the partner lists find the set's rows.
    EXPECT_GE(withRows, 6);
}

INSTANTIATE_ENGINES(DemoSet);

} // namespace
