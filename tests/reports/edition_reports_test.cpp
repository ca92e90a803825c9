// Every report each edition offers runs on a fresh account set of its own, reached as a user
// reaches it: from the report window's tree and from the report list of each workbench page of
// the edition, with the window's default conditions, through the window's own run, with the
// analyses registered as the program registers them. No run fails in its SQL, shows a message,
// leaves an analysis unbuilt or writes an error-log line; a report with its own SQL returns every
// column its grid shows; a report listed on a page opens selected in the edition's tree (where its
// template folder is found); the reminder check of the tree logs nothing; and every report the
// system database holds is offered by some edition.
#include "report_fixture.h"

#include "app/program_registration.h"
#include "core/account_sets.h"
#include "fields/trees/group_trees.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/tree_view.h"
#include "reports/services/reminders.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/window/frm_report.h"
#include "reports/window/report_def.h"
#include "shell/nav_registry.h"
#include "shell/workbench_lists.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>

namespace {

// The editions the system database describes: each has its own workbench pages.
constexpr int kEditions[] = {14, 21, 22, 24, 89, 95};

class EditionReports : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A failed run writes its reason there.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        RegisterProgramWindows();
        registered = true;
    }
    void TearDown() override
    {
        if (registered) {
            mdlNav::ClearRegistry();
            mdlNav::ClearServices();
            mdlSystem::ClearWzdHooks();
            mdlRpt::ClearAnalyses();
            mdlRpt::gdicRemind().clear();
        }
        ReportTest::TearDown();
    }

    // Runs the report selected in `w` with the window's own conditions, and once more with the
    // second entry of its period list when its frame has one (the first with a period before it),
    // and checks what each run left.
    void runSelected(frmReport &w, int id)
    {
        SCOPED_TRACE("report " + std::to_string(id));
        const std::optional<mdlRpt::AnlyDef> def = mdlRpt::ReadAnlyDef(sysDb(), QStringLiteral("AnlyList"), id);
        ASSERT_TRUE(def);
        runUntilShown(w, *def);
        if (QComboBox *period = periodList(w, *def); period && period->currentIndex() != 1) {
            SCOPED_TRACE("period " + period->itemText(1).toStdString());
            period->setCurrentIndex(1);
            runUntilShown(w, *def);
        }
        ran.insert(id);
    }

    static QComboBox *periodList(frmReport &w, const mdlRpt::AnlyDef &def)
    {
        return def.SqlConType >= 0 && def.SqlConType < 7 ? w.cmbPeriod[def.SqlConType] : nullptr;
    }

    // An analysis refuses some default conditions, each with its message; the user then does what
    // it asks and runs the report again. Any other message is a fault.
    void runUntilShown(frmReport &w, const mdlRpt::AnlyDef &def)
    {
        const struct {
            const char16_t *message;
            std::function<void()> remedy;
        } refusals[] = {
            {u"请选择时期",
             [&] {
                 QComboBox *period = periodList(w, def);
                 ASSERT_NE(period, nullptr);
                 period->setCurrentIndex(1);
             }},
            {u"还未选定项目，请先选择项目!",
             [&] {
                 for (QComboBox *box : w.cmbField) {
                     if (!box->isHidden() && box->property("FieldKey").toString().compare(u"XMName", Qt::CaseInsensitive) == 0)
                         box->setEditText(QStringLiteral("一号工程"));
                 }
             }},
            {u"统计期间不能超过12个月，请重新选择统计期间！",
             [&] {
                 ASSERT_TRUE(def.SqlConType >= 0 && def.SqlConType < 7 && w.dtpStart[def.SqlConType]);
                 const QDate today = vb::Clock::Today();
                 w.dtpStart[def.SqlConType]->setDateTime(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
                 w.dtpEnd[def.SqlConType]->setDateTime(QDateTime(today, QTime(23, 59, 59)));
             }},
        };
        QStringList remedied;
        for (;;) {
            const QString logBefore = home.log();
            const qsizetype shownBefore = dialogs.shown().size();
            w.tbrTop_ButtonClick(QStringLiteral("Find"));
            EXPECT_EQ(home.log().toStdString(), logBefore.toStdString());
            QStringList shown;
            for (qsizetype i = shownBefore; i < dialogs.shown().size(); ++i)
                shown << dialogs.shown().at(i).prompt;
            if (shown.isEmpty())
                break;
            const auto refusal = std::find_if(std::begin(refusals), std::end(refusals), [&shown](const auto &r) {
                return shown == QStringList{QString::fromUtf16(r.message)};
            });
            ASSERT_NE(refusal, std::end(refusals)) << shown.join(u'|').toStdString();
            ASSERT_FALSE(remedied.contains(shown.front())) << "asked again: " << shown.front().toStdString();
            remedied << shown.front();
            refusal->remedy();
        }
        EXPECT_FALSE(w.Status().contains(QStringLiteral("尚未提供"))) << w.Status().toStdString();
        if (def.BuildType != 1 && !def.SqlQuery.trimmed().isEmpty()) {
            // The rows of a report of its own SQL carry every column its grid shows.
            ASSERT_NE(w.Result(), nullptr);
            QSet<QString> fields;
            for (int i = 0; i < w.Result()->FieldCount(); ++i)
                fields.insert(w.Result()->FieldName(i).toLower());
            int shownColumns = 0;
            for (int c = 0; c < w.grdPage->Cols(); ++c) {
                const QString key = w.grdPage->ColKey(c);
                if (key.isEmpty() || w.grdPage->ColHidden(c))
                    continue;
                ++shownColumns;
                EXPECT_TRUE(fields.contains(key.toLower())) << key.toStdString();
            }
            EXPECT_GT(shownColumns, 0);
        }
    }

    QSet<int> ran;

private:
    bool registered = false;
};

TEST_P(EditionReports, EveryReportOfEveryEditionRunsOnAFreshSet)
{
    // The table above is the editions with workbench pages of their own.
    QList<int> described;
    for (auto rs = sysDb().OpenRecordset(QStringLiteral("SELECT SoftID FROM SoftParm WHERE StrPageIndex <> '' ORDER BY SoftID"));
         rs && !rs->IsEOF(); rs->MoveNext())
        described << int(rs->Number(QStringLiteral("SoftID")));
    EXPECT_EQ(described, QList<int>(std::begin(kEditions), std::end(kEditions)));

    QSet<int> offered;
    for (const int edition : kEditions) {
        SCOPED_TRACE("edition " + std::to_string(edition));
        testkit::ScratchDb set(GetParam(), QStringLiteral("acct"));
        ASSERT_TRUE(set.ok()) << set.error().toStdString();
        testkit::GlobalConnection data(gDbData, set.db());
        ASSERT_TRUE(data.ok());
        testkit::EditionRun run(edition);
        ASSERT_TRUE(run.ok());
        mdlSystem::InitUserPerm();
        mdlGridEx::gcolGridDisp().clear();
        ran.clear();

        // The report window's tree: every report below the edition's groups.
        int inTree = 0;
        {
            frmReport w;
            w.Init(-1, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
            w.Form_Load();
            for (int i = 1; i <= w.treeGroup->Count(); ++i) {
                TreeNode *node = w.treeGroup->Node(i);
                if (node->Children() > 0 || !node->Parent())
                    continue;
                ++inTree;
                w.treeGroup->SetSelectedItem(node);
                w.treeGroup_NodeClick(node);
                runSelected(w, int(mdlIndex::NodeID(node)));
            }
        }

        // The report list of every page, each report opened as the page opens it.
        int onPages = 0;
        for (const QString &page : gstrStrPageIndex.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QListWidget list;
            mdlSystem::LoadRptList(&list, page.trimmed().toInt());
            for (int i = 0; i < list.count(); ++i) {
                const int id = list.item(i)->data(Qt::UserRole + 1).toInt();
                SCOPED_TRACE("page " + page.toStdString() + ", report " + std::to_string(id));
                ++onPages;
                frmReport w;
                w.Init(id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
                w.Form_Load();
                ASSERT_NE(w.treeGroup->SelectedItem(), nullptr);
                EXPECT_EQ(w.treeGroup->SelectedItem()->Key(), QString::number(id) + QLatin1Char('K'));
                runSelected(w, id);
            }
        }
        // The reminder check of the edition's tree (at start-up and in the reminder window) runs the
        // reminder reports' statements as they stand.
        const QString logBefore = home.log();
        mdlRpt::CheckRptRemind(sysDb(), *gDbData, 0, gstrRptStrIndex);
        EXPECT_EQ(home.log().toStdString(), logBefore.toStdString());

        std::cout << "edition " << edition << " reports: " << inTree << " in the tree, " << onPages
                  << " on the pages, " << ran.size() << " run\n";
        EXPECT_GT(inTree, 0);
        offered.unite(ran);
    }

    // Every report row of the system database is offered by some edition.
    QSet<int> seeded;
    for (auto rs = sysDb().OpenRecordset(QStringLiteral(
             "SELECT ID FROM AnlyList A WHERE ParentID <> 0 AND NOT EXISTS (SELECT 1 FROM AnlyList C WHERE C.ParentID = A.ID)"));
         rs && !rs->IsEOF(); rs->MoveNext())
        seeded.insert(int(rs->Number(QStringLiteral("ID"))));
    EXPECT_FALSE(seeded.isEmpty());
    for (const int id : seeded)
        EXPECT_TRUE(offered.contains(id)) << "report " << id << " is offered by no edition";
}

// The good-days report of the equipment editions: its command fills the month rows of the assets
// that lack one, and the report shows them in its seeded columns.
TEST_P(EditionReports, TheGoodDaysReportShowsTheMonthRowsInItsColumns)
{
    testkit::EditionRun run(95);
    ASSERT_TRUE(run.ok());
    mdlSystem::InitUserPerm();
    // The day bases of a fresh set's parameters (22 system and good days, not the calendar's), as
    // opening the set reads them; put back afterwards.
    const std::array<int *, 4> bases{&glngZDDays, &glngWHDays, &glngUseZRDaysLY, &glngUseZRDaysWH};
    const std::array<int, 4> saved{*bases[0], *bases[1], *bases[2], *bases[3]};
    const auto restore = qScopeGuard([&] {
        for (size_t i = 0; i < bases.size(); ++i)
            *bases[i] = saved[i];
    });
    glngZDDays = glngWHDays = 22;
    glngUseZRDaysLY = glngUseZRDaysWH = 0;
    addRow(QStringLiteral("EquipMent"), {{QStringLiteral("Code"), QStringLiteral("SB1")},
                                         {QStringLiteral("Name"), QStringLiteral("挖掘机")},
                                         {QStringLiteral("XHType"), QStringLiteral("PC200")},
                                         {QStringLiteral("DepartMent"), QStringLiteral("工程部")}});
    frmReport w;
    w.Init(6065, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w.Form_Load();
    ASSERT_EQ(w.AnlyType(), 6065);
    w.txtYear[1]->setValue(2024);
    w.cmbPeriod[1]->setCurrentIndex(0);
    // "重新计算完好利用天数", then the report runs for January.
    w.CmdBars_Execute(18);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(home.log().toStdString(), std::string());

    const FlexGrid &g = *w.grdPage;
    QStringList captions, first;
    for (int c = 0; c < g.Cols(); ++c) {
        if (g.ColKey(c).isEmpty() || g.ColHidden(c))
            continue;
        captions << g.TextMatrix(0, c);
        first << g.TextMatrix(g.FixedRows(), c);
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("型号"),
                                     QStringLiteral("部门"), QStringLiteral("年"), QStringLiteral("月"),
                                     QStringLiteral("制度天数"), QStringLiteral("完好天数"), QStringLiteral("出库天数"),
                                     QStringLiteral("使用天数"), QStringLiteral("利用天数"), QStringLiteral("现场故障天数"),
                                     QStringLiteral("现场完好天数"), QStringLiteral("运转台时"), QStringLiteral("现场利用天数")}));
    // A new month row holds the bases of the default parameters, 22 days each, and nothing used.
    EXPECT_EQ(first, (QStringList{QStringLiteral("SB1"), QStringLiteral("挖掘机"), QStringLiteral("PC200"),
                                  QStringLiteral("工程部"), QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("22"),
                                  QStringLiteral("22"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

INSTANTIATE_ENGINES(EditionReports);

} // namespace
