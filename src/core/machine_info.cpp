/*
 * Answers questions about the computer through Qt and the environment, with fixed results where
 * nothing needs asking. GetLocalIP does the real work: an empty name goes to the interface scan,
 * an address is answered directly, and any other name is looked up.
 */
#include "core/machine_info.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

namespace mdlMachine {

namespace {

QString firstIPv4(const QList<QHostAddress> &addresses)
{
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return {};
}

QString localIPv4()
{
    QString loopback;
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp))
            continue;
        QList<QHostAddress> addresses;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            addresses << entry.ip();
        const QString ip = firstIPv4(addresses);
        if (ip.isEmpty())
            continue;
        // The first active non-loopback address ends the scan; a loopback one is only remembered,
        // as it may be listed before a real one.
        if (!(flags & QNetworkInterface::IsLoopBack))
            return ip;
        if (loopback.isEmpty())
            loopback = ip;
    }
    return loopback;
}

} // namespace

bool StartSockets()
{
    return true;
}

void StopSockets() {}

QString GetLocalIP(const QString &hostName)
{
    const QString name = hostName.trimmed();
    if (name.isEmpty())
        return localIPv4();
    QHostAddress literal;
    if (literal.setAddress(name))
        return literal.protocol() == QAbstractSocket::IPv4Protocol ? literal.toString() : QString();
    // Blocks the calling thread until the lookup has finished.
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() != QHostInfo::NoError)
        return {};
    return firstIPv4(info.addresses());
}

QString GetWinUserName()
{
    return qEnvironmentVariable("USER");
}

QString GetPCName()
{
    return QSysInfo::machineHostName();
}

} // namespace mdlMachine

namespace mdlSystem {

bool IsWow64()
{
    return false;
}

int GetWinPlatform()
{
    return 0;
}

QString GetWinVersionName()
{
    return QSysInfo::prettyProductName();
}



} // namespace mdlSystem
