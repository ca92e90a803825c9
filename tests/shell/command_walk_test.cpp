// Every navigation command on a fresh account set, with the windows registered exactly as the
// program registers them: a command that is available opens something and writes no error-log
// line; one that is not opens nothing, and one that only other editions offer is refused with
// the edition's message. The test prints which commands are available, so every window that
// lands shows its commands here.

#include "program_fixture.h"

#include "app/program_registration.h"
#include "core/account_sets.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "shell/shell_globals.h"
#include "testkit/testkit.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

namespace {

class CommandWalk : public ProgramTest
{
protected:
    void walk(const std::string &prefix);
};

// Walks every command once with the account set open and Admin logged in, and prints which are
// available, each line after `prefix`.
void CommandWalk::walk(const std::string &prefix)
{
    RegisterProgramWindows();
    frmMain main;
    main.OpenFile();
    ASSERT_TRUE(main.mblnLoggedIn);
    ASSERT_EQ(home.log(), QString());
    const QSet<QWidget *> before = openWindows(main);

    // Modal windows a command opens are closed as soon as their own loop runs.
    ModalCloser closer;

    const std::vector<int> ids = mdlNav::CaseIds();
    std::vector<int> available;
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const bool isAvailable = mdlNav::IsAvailable(id);
        const qsizetype shownBefore = dialogs.shown().size();
        const int modalsBefore = closer.closed();
        closer.start();
        mdlNav::WinCmdMsg(id);
        QCoreApplication::processEvents();
        closer.stop();

        QSet<QWidget *> opened = openWindows(main) - before;
        const bool showedSomething = !opened.isEmpty() || closer.closed() > modalsBefore
                                     || dialogs.shown().size() > shownBefore;
        EXPECT_EQ(home.log(), QString());
        if (isAvailable) {
            available.push_back(id);
            EXPECT_TRUE(showedSomething);
            // An offered command opens something configured, not the note that nothing is.
            for (qsizetype i = shownBefore; i < dialogs.shown().size(); ++i)
                EXPECT_NE(dialogs.shown().at(i).prompt, QStringLiteral("系统无相关设置配置，请检查系统文件或者重新配置！"));
        } else if (!mdlSystem::IsEditionCommand(id)) {
            // Another edition's command: refused with the edition's message, nothing opens.
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(closer.closed(), modalsBefore);
            ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
            EXPECT_EQ(dialogs.shown().back().prompt, mdlSystem::EditionRefusalText());
        } else {
            EXPECT_FALSE(showedSomething);
        }
        closeAll(opened);
    }

    // The front desk's seat board and operations belong to the hotel, dining and KTV editions.
    const bool frontDesk = glngSoftID == 21 || glngSoftID == 22 || glngSoftID == 24;
    for (const int id : {1255, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1171, 1173, 1180, 1194})
        EXPECT_EQ(std::find(available.begin(), available.end(), id) != available.end(), frontDesk) << id;

    // Commands whose editions are settled: the payroll months in 14, 89 and 95 only; the type
    // settings of payroll sets, bank files, areas and dining tables in 14, the tables in 22; the
    // approval lists, the flows and the purchase request in 14.
    const struct {
        int edition;
        int id;
        bool available;
    } settled[] = {
        {14, 1308, true}, {89, 1308, true}, {95, 1308, true}, {21, 1308, false}, {22, 1308, false}, {24, 1308, false},
        {14, 1303, true}, {14, 1355, true}, {14, 1357, true}, {14, 1218, true}, {22, 1218, true},
        {14, 1431, true}, {14, 1432, true}, {14, 1434, true}, {14, 1435, true}, {14, 1611, true},
        // The asset list of the rental and equipment editions.
        {89, 1714, true}, {95, 1714, true},
    };
    for (const auto &s : settled)
        if (s.edition == edition())
            EXPECT_EQ(std::find(available.begin(), available.end(), s.id) != available.end(), s.available) << s.id;

    std::cout << prefix << "available commands: " << available.size() << " of " << ids.size() << '\n';
    std::cout << prefix << "available ids:";
    for (const int id : available)
        std::cout << ' ' << id;
    std::cout << '\n';
}

TEST_P(CommandWalk, EveryCommandOpensItsWindowOrIsUnavailable)
{
    if (edition() == 14)
        return walk({});
    // The other editions the system database has a row for, run as that edition from start-up on.
    testkit::EditionRun run(edition());
    ASSERT_TRUE(run.ok()) << edition();
    walk("edition " + std::to_string(edition()) + ' ');
}

std::string EngineName(const ::testing::TestParamInfo<std::tuple<int, int>> &info)
{
    return testkit::EngineName(std::get<0>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Engines, CommandWalk, ::testing::Combine(::testing::Values(0, 1), ::testing::Values(14)),
                         EngineName);
INSTANTIATE_TEST_SUITE_P(Editions, CommandWalk,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(21, 22, 24, 89, 95)),
                         ProgramTest::EngineAndEdition);

} // namespace
