// Command 1308 on a fresh install with the windows registered as the program registers them: the
// payroll page of the rental and equipment editions offers it and opens the month-end window;
// edition 14, which shows no payroll page, has the command all the same. A new set's payroll
// starts from the commands alone: the set and its items (1303), a paying bank (1355), then the
// first month added and its lines made anew in the month-end window (1308).

#include "payroll_fixture.h"

#include "app/program_registration.h"
#include "core/account_sets.h"
#include "core/soft_parm.h"
#include "designers/dlg_type_set_ex.h"
#include "payroll_windows/dlg_input_date.h"
#include "payroll_windows/dlg_wzd_gz.h"
#include "platform/sys/clock.h"
#include "testkit/when_modal.h"
#include "shell/frm_document.h"
#include "shell/frm_main.h"
#include "shell/icon_list.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "shell/shell_globals.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Exercises payroll through the main program's own registrations, from the navigation page and
// from command numbers, where the other payroll tests build their windows themselves. One test
// looks for the payroll page with and without a chosen edition. The other walks a new set through
// its setup, in which each step needs the rows of the one before: the set and its items, then the
// members, then a month whose lines are made from those members. Windows opened by command are
// shared and are looked up by name after pending events have run.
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
        // The registry, the services and the hooks are global, so what SetUp registered is taken
        // back before the base fixture goes.
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        mdlSystem::ClearWzdHooks();
        PayrollTest::TearDown();
    }

    // The workbench of a main window that has opened the account set.
    static frmDocument *workbench(frmMain &main)
    {
        // The document exists only after the file has been opened. The cast gives null if the
        // active document is of another kind, and callers assert on that.
        main.OpenFile();
        return qobject_cast<frmDocument *>(main.GetActiveDoc());
    }
    // Gives -1 when no tab has the caption; the second half of the page test relies on this to
    // show that the page is absent.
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
        // The edition is chosen for this block only. It is declared before the main window, so the
        // window is destroyed first and never outlives the edition it was built for.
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
        // Sends the signal that a mouse click on the icon would send. The events are processed
        // afterwards, before the window is looked up.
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
    // The command does not depend on the page: it stays available although this edition shows no
    // payroll tab.
    EXPECT_TRUE(mdlNav::IsAvailable(1308));
}

TEST_P(PayrollPage, ANewSetsPayrollStartsFromItsCommands)
{
    // Fixes the creation date expected in the new month's row, 2025-03-10, which is independent of
    // the February chosen in the dialog.
    vb::FixedClock clock(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    testkit::EditionRun run(95);
    ASSERT_TRUE(run.ok());
    frmMain main;

    // The payroll set and its items.
    mdlNav::WinCmdMsg(1303);
    QCoreApplication::processEvents();
    auto *types = qobject_cast<dlgTypeSetEx *>(mdlNav::LoadedSharedWindow(QStringLiteral("dlgTypeSetEx")));
    ASSERT_TRUE(types);
    EXPECT_TRUE(types->isVisible());
    types->CmdBars_Execute(11);
    ASSERT_EQ(count(QStringLiteral("Select Count(*) From GZ_ZTB")), 1);
    const qint64 set = value(QStringLiteral("Select ID From GZ_ZTB")).toLongLong();
    // The name is set directly in the table, and the month-end window must later list the set
    // under it.
    exec(QStringLiteral("Update GZ_ZTB Set Name = ? Where ID = ?"), {QStringLiteral("工资帐套一"), set});
    dialogs.answerMessage(ui::vbOK);
    types->AutoFillGrid();
    // The expected number is read from the system database instead of being written down here, as
    // filling the grid makes one item for each column of layout 8004.
    const int sheetColumns = gDbSys->Scalar(QStringLiteral("Select Count(*) From GridDisp Where GridType = 8004")).toInt();
    ASSERT_GT(sheetColumns, 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_ZTDetail Where ObjID = ?"), {set}), sheetColumns);
    EXPECT_EQ(dataRows(*types->ItemGrid()), sheetColumns);

    // A bank that pays the wages.
    mdlNav::WinCmdMsg(1355);
    QCoreApplication::processEvents();
    // The command for banks brings up the same window object as the one for sets, so the pointer
    // taken earlier stays usable. The same add command now writes to GZ_BankSet.
    ASSERT_EQ(mdlNav::LoadedSharedWindow(QStringLiteral("dlgTypeSetEx")), types);
    EXPECT_TRUE(types->isVisible());
    types->CmdBars_Execute(11);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_BankSet")), 1);
    types->close();

    // Members have to be in the set before the month is added, because the month's lines are made
    // from them.
    for (const qint64 emp : {1, 2, 3})
        addMember(set, emp);

    // The first month, added in the month-end window.
    mdlNav::WinCmdMsg(1308);
    QCoreApplication::processEvents();
    auto *w = qobject_cast<dlgWzdGZ *>(mdlNav::LoadedSharedWindow(QStringLiteral("dlgWzdGZ")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("月末处理"));
    ASSERT_EQ(w->cmbZT->count(), 1);
    EXPECT_EQ(w->cmbZT->itemText(0), QStringLiteral("工资帐套一"));
    EXPECT_EQ(dataRows(*w->grdPage), 0);
    ASSERT_TRUE(w->Button(QStringLiteral("Add"))->isVisible());
    ASSERT_TRUE(w->Button(QStringLiteral("Init"))->isVisible());
    // Arranged before Add is triggered, since the modal dialog opens inside that call.
    testkit::WhenModal<dlgInputDate>([](dlgInputDate *d) {
        d->txtYear->setText(QStringLiteral("2025"));
        d->cmbPeriod->setCurrentText(QStringLiteral("2"));
        d->cmdOK_Click();
    });
    w->Button(QStringLiteral("Add"))->trigger();
    // 2025 is not a leap year, so February is stored with 28 days.
    ASSERT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT Where ZTID = ? And GZYear = 2025 And GZMonth = 2 "
                                   "And Name = '2025年2月' And GZDays = 28"),
                    {set}),
              1);
    const qint64 month = value(QStringLiteral("Select ID From GZ_GZZT Where ZTID = ?"), {set}).toLongLong();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ? And EmpID In (1, 2, 3)"), {month}), 3);
    ASSERT_EQ(dataRows(*w->grdPage), 1);
    const int row = w->grdPage->FixedRows();
    EXPECT_EQ(cell(*w->grdPage, row, "Name"), QStringLiteral("2025年2月"));
    EXPECT_EQ(cell(*w->grdPage, row, "GZDays"), QStringLiteral("28"));
    EXPECT_EQ(cell(*w->grdPage, row, "GZDate"), QStringLiteral("2025-03-10"));

    // An employee who joins the set later gets his line when the month is initialised again.
    addMember(set, 4);
    w->grdPage->SetRow(row);
    dialogs.answerMessage(ui::vbOK);
    w->Button(QStringLiteral("Init"))->trigger();
    // Initialising leaves two messages, so the question is the last but one and the completion
    // notice is the last.
    EXPECT_EQ(dialogs.messages().at(dialogs.messages().size() - 2),
              QStringLiteral("确定要初始化[2025年2月]的工资表吗？将按帐套的员工重新生成工资表，该月已录入的工资数据将被缺省月份的数据覆盖！"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("[2025年2月]工资表初始化完成！"));
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ? And EmpID In (1, 2, 3, 4)"), {month}), 4);
    // Counts the whole table: the month's three old lines must be replaced. Had the four new ones
    // been added to them, there would be seven.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail")), 4);
    EXPECT_EQ(home.log(), QString());
    w->close();
}

INSTANTIATE_ENGINES(PayrollPage);

} // namespace
