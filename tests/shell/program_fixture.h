#pragma once
// A fresh system database and account set on one engine, connected as the program connects them,
// with the administrator logged in, for tests that run the program's own windows and commands.
// The parameters: the engine, and the edition the test runs as.

#include "core/account_sets.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/shell_globals.h"
#include "testkit/testkit.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <optional>
#include <string>
#include <tuple>

// While it runs, every modal window a command opens is closed as soon as its own loop runs; it
// counts the windows it closed.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                ++m_closed;
            }
        });
    }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    int closed() const { return m_closed; }

private:
    QTimer m_timer;
    int m_closed = 0;
};

class ProgramTest : public ::testing::TestWithParam<std::tuple<int, int>>
{
public:
    // "SQLite_21": the engine and the edition, for the names of the instances.
    static std::string EngineAndEdition(const ::testing::TestParamInfo<std::tuple<int, int>> &info)
    {
        return std::string(testkit::EngineName(std::get<0>(info.param))) + '_' + std::to_string(std::get<1>(info.param));
    }

protected:
    static int engine() { return std::get<0>(GetParam()); }
    static int edition() { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(engine());
        ASSERT_TRUE(home.isValid());
        armed = true;
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
        sysConnection.emplace(gDbSys, sys.db());
        dataConnection.emplace(gDbData, acct.db());
        ASSERT_TRUE(sysConnection->ok() && dataConnection->ok());
        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        glngDBType = engine();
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

    // Closes the windows a command opened, and lets them go.
    static void closeAll(const QSet<QWidget *> &opened)
    {
        for (QWidget *w : opened) {
            const QPointer<QWidget> window(w);
            w->close();
            if (window)
                window->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    testkit::ScratchDb sys{engine(), QStringLiteral("sys")};
    testkit::ScratchDb acct{engine(), QStringLiteral("acct")};
    std::optional<testkit::GlobalConnection> sysConnection, dataConnection;

private:
    bool armed = false;
};
