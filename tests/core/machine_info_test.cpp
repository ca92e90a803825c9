/*
 * Checks the address lookup, the names of user and computer, and the system queries against values
 * known on any host that runs the tests, or against Qt's own answers.
 */
#include "core/machine_info.h"

#include <QHostAddress>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

// Asks for three dots as well as a valid IPv4 address, so that a shortened form cannot pass.
bool isDottedIPv4(const QString &text)
{
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol
           && text.count(QLatin1Char('.')) == 3;
}

TEST(MachineInfo, AddressOfHosts)
{
    // Blanks around the host name are ignored.
    EXPECT_EQ(mdlMachine::GetLocalIP(QStringLiteral("  127.0.0.1 ")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(mdlMachine::GetLocalIP(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
    // The reserved top-level domain never resolves.
    EXPECT_EQ(mdlMachine::GetLocalIP(QStringLiteral("no-such-host.invalid")), QString());
}

TEST(MachineInfo, LocalAddressIsDottedIPv4)
{
    const QString ip = mdlMachine::GetLocalIP();
    EXPECT_TRUE(isDottedIPv4(ip)) << ip.toStdString();
}

TEST(MachineInfo, NamesOfUserAndComputer)
{
    const QByteArray previous = qgetenv("USER");
    // The user name is taken from the USER variable at each call, and is empty when that is unset.
    qputenv("USER", "kasse1");
    EXPECT_EQ(mdlMachine::GetWinUserName(), QStringLiteral("kasse1"));
    qunsetenv("USER");
    EXPECT_EQ(mdlMachine::GetWinUserName(), QString());
    if (!previous.isEmpty())
        qputenv("USER", previous);

    EXPECT_EQ(mdlMachine::GetPCName(), QSysInfo::machineHostName());
    EXPECT_FALSE(mdlMachine::GetPCName().isEmpty());
}

TEST(MachineInfo, SystemQueries)
{
    // The Windows queries have fixed answers here, false and 0, while the version name comes from
    // Qt.
    EXPECT_FALSE(mdlSystem::IsWow64());
    EXPECT_EQ(mdlSystem::GetWinPlatform(), 0);
    EXPECT_EQ(mdlSystem::GetWinVersionName(), QSysInfo::prettyProductName());
}

} // namespace
