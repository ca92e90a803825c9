// The desktop keyring where no Secret Service answers: nothing can be kept, and it says why.
#include "platform/sys/desktop_keyring.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(DesktopKeyring, WithoutASecretServiceNothingIsKept)
{
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool had = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/virel-test-bus");
    {
        DesktopKeyring keyring;
        EXPECT_FALSE(keyring.Unavailable().isEmpty());
        EXPECT_FALSE(keyring.Write(QStringLiteral("login|test"), QStringLiteral("secret")));
        EXPECT_FALSE(keyring.Read(QStringLiteral("login|test")).has_value());
    }
    if (had)
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

namespace {

// Run by the suite inside a private session bus with a freshly unlocked GNOME Keyring
// (tests/platform/with_secret_service.sh); skipped when started on its own.
TEST(DesktopKeyring, SecretServiceKeepsReadsAndForgetsTheSecret)
{
    if (qEnvironmentVariable("VIREL_TEST_SECRET_SERVICE") != QLatin1String("1"))
        GTEST_SKIP() << "needs the private Secret Service of with_secret_service.sh";
    DesktopKeyring keyring;
    ASSERT_TRUE(keyring.Unavailable().isEmpty()) << keyring.Unavailable().toStdString();
    const QString key = QStringLiteral("login|/sets/甲.qxd|Tom");
    ASSERT_TRUE(keyring.Write(key, QStringLiteral("密码 with blanks")));
    EXPECT_EQ(keyring.Read(key).value_or(QString()), QStringLiteral("密码 with blanks"));
    // A second keyring object (the next start of the program) finds it as well.
    DesktopKeyring again;
    EXPECT_EQ(again.Read(key).value_or(QString()), QStringLiteral("密码 with blanks"));
    EXPECT_FALSE(again.Read(QStringLiteral("login|other|Tom")).has_value());
    ASSERT_TRUE(keyring.Remove(key));
    EXPECT_FALSE(again.Read(key).has_value());
}

} // namespace
