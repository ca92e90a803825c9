#include "core/machine_info.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHostAddress>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

bool isDottedIPv4(const QString &text)
{
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol
           && text.count(QLatin1Char('.')) == 3;
}

TEST(MachineInfo, AddressOfHosts)
{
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
    EXPECT_FALSE(mdlSystem::IsWow64());
    EXPECT_EQ(mdlSystem::GetWinPlatform(), 0);
    EXPECT_EQ(mdlSystem::GetWinVersionName(), QSysInfo::prettyProductName());
}

TEST(MachineInfo, FontSizes)
{
    QComboBox combo;
    mdlSystem::LoadFontSizes(&combo);
    ASSERT_EQ(combo.count(), 30);
    EXPECT_EQ(combo.currentIndex(), 11);
    EXPECT_EQ(combo.currentText(), QStringLiteral("小五"));
    EXPECT_EQ(combo.currentData().toInt(), 36);

    const struct {
        int index;
        const char *text;
        int value;
    } cases[] = {{0, "初号", 168}, {2, "一号", 105}, {4, "二号", 87}, {6, "三号", 63}, {8, "四号", 57},
                 {13, "小六", 27}, {14, "8", 32},   {15, "9", 36},   {16, "10", 40},  {29, "36", 144}};
    for (const auto &c : cases) {
        EXPECT_EQ(combo.itemText(c.index), QString::fromUtf8(c.text)) << c.index;
        EXPECT_EQ(combo.itemData(c.index).toInt(), c.value) << c.index;
    }
}

TEST(MachineInfo, FontNames)
{
    QComboBox combo;
    combo.setEditable(true);
    mdlSystem::LoadFontNames(&combo);
    EXPECT_EQ(combo.count(), QFontDatabase::families().size());
    EXPECT_EQ(combo.currentText(), QStringLiteral("宋体"));
}

} // namespace
