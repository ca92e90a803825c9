/*
 * Checks how the start arguments become the command line text and that a start is refused while
 * another copy holds the lock file. The lock test moves the runtime folder to a temporary one and
 * releases the instance lock before and after, so it does not touch a lock outside the test.
 */
#include "core/globals.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/startup.h"

#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartupCommandLine, OnlyWhetherItIsEmptyMatters)
{
    // Arguments are joined with a space, quotes come off, and the text ends at a slash: "abc/def"
    // gives "abc" and "/x" gives nothing.
    const struct {
        QStringList args;
        const char *expected;
    } cases[] = {
        {{}, ""},
        {{QStringLiteral("   ")}, ""},
        {{QStringLiteral("/x")}, ""},
        {{QStringLiteral("\tabc")}, ""},
        {{QStringLiteral("\"\"")}, ""},
        {{QStringLiteral("")}, ""},
        {{QStringLiteral("abc/def")}, "abc"},
        {{QStringLiteral("\"my file.sys\"")}, "my file.sys"},
        {{QStringLiteral("a"), QStringLiteral("b")}, "a b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlMain::CmdLineFrom(c.args), QString::fromUtf8(c.expected)) << c.args.join(QLatin1Char('|')).toStdString();
}

TEST(StartupInstance, SecondCopyIsRefused)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    mdlMain::ReleaseInstance();
    // Another running copy holds the lock.
    QLockFile other(runtime.path() + QStringLiteral("/virel.lock"));
    ASSERT_TRUE(other.tryLock(0));
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(mdlMain::Main(), 1);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("程序virel 已经运行！"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().icon, ui::vbCritical);
    other.unlock();
    EXPECT_FALSE(mdlMain::IsPrevInstance());
    mdlMain::ReleaseInstance();
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
