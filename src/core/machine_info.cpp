#include "core/machine_info.h"

#include <QComboBox>
#include <QFontDatabase>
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

void LoadFontNames(QComboBox *combo)
{
    if (!combo)
        return;
    combo->addItems(QFontDatabase::families());
    combo->setCurrentText(QStringLiteral("宋体"));
}

void LoadFontSizes(QComboBox *combo)
{
    if (!combo)
        return;
    // The Chinese size names stand for multiples of 0.75 pt, so the values are quarter points.
    static const struct {
        const char16_t *text;
        int quarterPoints;
    } named[] = {
        {u"初号", 168}, {u"小初", 144}, {u"一号", 105}, {u"小一", 96}, {u"二号", 87},
        {u"小二", 72},  {u"三号", 63},  {u"小三", 60},  {u"四号", 57}, {u"小四", 48},
        {u"五号", 42},  {u"小五", 36},  {u"六号", 30},  {u"小六", 27},
    };
    for (const auto &size : named)
        combo->addItem(QString::fromUtf16(size.text), size.quarterPoints);
    combo->addItem(QStringLiteral("8"), 32);
    combo->addItem(QStringLiteral("9"), 36);
    for (int points = 10; points <= 36; points += 2)
        combo->addItem(QString::number(points), points * 4);
    combo->setCurrentIndex(11);
}

} // namespace mdlSystem
