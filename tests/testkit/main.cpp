#include "testkit/memory_keyring.h"

#ifdef VIREL_TEST_CORE_APP
#include <QCoreApplication>
#else
#include "platform/ui/dialog_feedback.h"

#include <QApplication>
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The per-user store, the instance lock and the default folders go to a private folder, so
    // tests never touch the real user's settings.
    QTemporaryDir userHome;
    qputenv("HOME", userHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (userHome.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", userHome.path().toUtf8());
#ifdef VIREL_TEST_CORE_APP
    // Programs that test routines without a display: no widget can be made, and whatever the
    // routines say goes to the quiet feedback (or one the test registers).
    QCoreApplication app(argc, argv);
#else
    QApplication app(argc, argv);
    // Routines below the windows speak through message boxes, which the tests answer and record.
    ui::UseDialogFeedback();
#endif
    // Tests never reach the desktop's keyring.
    testkit::MemoryKeyring::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
