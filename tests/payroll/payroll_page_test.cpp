// Command 1308 on a fresh install with the windows registered as the program registers them: the
// payroll page of the rental and equipment editions offers it and opens the month-end window;
// edition 14, which shows no payroll page, has the command all the same.

#include "payroll_fixture.h"

#include "app/program_registration.h"
#include "core/account_sets.h"
#include "core/soft_parm.h"
#include "payroll_windows/dlg_wzd_gz.h"
#include "shell/frm_document.h"
#include "shell/frm_main.h"
#include "shell/icon_list.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "shell/shell_globals.h"

#include <QTabWidget>

namespace {

class PayrollPage : public PayrollTest
{
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        glngDBType = engine();
        gstrDBChineseName = QStringLiteral("新帐套");
        gblnMainClosing = false;
        RegisterProgramWindows();
    }
    void TearDown() override
    {
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        mdlSystem::ClearWzdHooks();
        PayrollTest::TearDown();
    }

    // The workbench of a main window that has opened the account set.
    static frmDocument *workbench(frmMain &main)
    {
        main.OpenFile();
        return qobject_cast<frmDocument *>(main.GetActiveDoc());
    }
    static int tabOf(const frmDocument &doc, const QString &caption)
    {
        for (int i = 0; i < doc.TabMain->count(); ++i)
            if (doc.TabMain->tabText(i) == caption)
                return i;
        return -1;
    }
};

TEST_P(PayrollPage, ThePayrollPageOffersTheMonthEndWindow)
{
    {
        testkit::EditionRun run(95);
        ASSERT_TRUE(run.ok());
        frmMain main;
        frmDocument *doc = workbench(main);
        ASSERT_TRUE(doc);
        const int tab = tabOf(*doc, QStringLiteral("工资管理"));
        ASSERT_GE(tab, 0);
        doc->TabMain->setCurrentIndex(tab);
        QListWidgetItem *icon = doc->lstNav->FindKey(QStringLiteral("1308K"));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->text(), QStringLiteral("月度处理"));
        EXPECT_TRUE(icon->flags() & Qt::ItemIsEnabled);
        emit doc->lstNav->itemClicked(icon);
        QCoreApplication::processEvents();
        auto *w = qobject_cast<dlgWzdGZ *>(mdlNav::LoadedSharedWindow(QStringLiteral("dlgWzdGZ")));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("月末处理"));
        EXPECT_EQ(home.log(), QString());
        w->close();
    }
    frmMain main;
    frmDocument *doc = workbench(main);
    ASSERT_TRUE(doc);
    EXPECT_LT(tabOf(*doc, QStringLiteral("工资管理")), 0);
    EXPECT_TRUE(mdlNav::IsAvailable(1308));
}

INSTANTIATE_ENGINES(PayrollPage);

} // namespace
