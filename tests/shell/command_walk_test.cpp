// Every navigation command on a fresh account set, with the windows registered exactly as the
// program registers them: a command that is available opens something and writes no error-log
// line; one that is not opens nothing. The test prints which commands are available, so every
// window that lands shows its commands here.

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
#include "users/users_globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <iostream>
#include <optional>

namespace {

class CommandWalk : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(GetParam());
        ASSERT_TRUE(home.isValid());
        armed = true;
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
        sysConnection.emplace(gDbSys, sys.db());
        dataConnection.emplace(gDbData, acct.db());
        ASSERT_TRUE(sysConnection->ok() && dataConnection->ok());
        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        glngDBType = GetParam();
        gstrDBChineseName = QStringLiteral("新帐套");
        // The chooser has connected the set and logged the administrator in.
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        gblnMainClosing = false;
    }

    void TearDown() override
    {
        if (!armed)
            return;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        mdlSystem::ClearWzdHooks();
        dataConnection.reset();
        sysConnection.reset();
        gstrUserName.clear();
        glngUserID = 0;
        gdicUserPerm.Clear();
    }

    // Every window of the program: top-level ones and the children of the work area.
    static QSet<QWidget *> openWindows(const frmMain &main)
    {
        QSet<QWidget *> windows;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w != &main)
                windows.insert(w);
        }
        for (QMdiSubWindow *w : main.MdiArea()->subWindowList())
            windows.insert(w);
        return windows;
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    testkit::ScratchDb acct{GetParam(), QStringLiteral("acct")};
    std::optional<testkit::GlobalConnection> sysConnection, dataConnection;

private:
    bool armed = false;
};

TEST_P(CommandWalk, EveryCommandOpensItsWindowOrIsUnavailable)
{
    RegisterProgramWindows();
    frmMain main;
    main.OpenFile();
    ASSERT_TRUE(main.mblnLoggedIn);
    ASSERT_EQ(home.log(), QString());
    const QSet<QWidget *> before = openWindows(main);

    // Modal windows a command opens are closed as soon as their own loop runs.
    int modalsClosed = 0;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&modalsClosed] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
            ++modalsClosed;
        }
    });

    const std::vector<int> ids = mdlNav::CaseIds();
    std::vector<int> available;
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const bool isAvailable = mdlNav::IsAvailable(id);
        const qsizetype shownBefore = dialogs.shown().size();
        const int modalsBefore = modalsClosed;
        closer.start();
        mdlNav::WinCmdMsg(id);
        QCoreApplication::processEvents();
        closer.stop();

        QSet<QWidget *> opened = openWindows(main) - before;
        const bool showedSomething = !opened.isEmpty() || modalsClosed > modalsBefore
                                     || dialogs.shown().size() > shownBefore;
        EXPECT_EQ(home.log(), QString());
        if (isAvailable) {
            available.push_back(id);
            EXPECT_TRUE(showedSomething);
            // An offered command opens something configured, not the note that nothing is.
            for (qsizetype i = shownBefore; i < dialogs.shown().size(); ++i)
                EXPECT_NE(dialogs.shown().at(i).prompt, QStringLiteral("系统无相关设置配置，请检查系统文件或者重新配置！"));
        } else {
            EXPECT_FALSE(showedSomething);
        }
        for (QWidget *w : opened) {
            const QPointer<QWidget> window(w);
            w->close();
            if (window)
                window->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::cout << "available commands: " << available.size() << " of " << ids.size() << '\n';
    std::cout << "available ids:";
    for (const int id : available)
        std::cout << ' ' << id;
    std::cout << '\n';
}

INSTANTIATE_ENGINES(CommandWalk);

} // namespace
