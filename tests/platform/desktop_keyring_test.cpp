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
