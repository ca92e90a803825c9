#pragma once
// A keyring in memory for the tests: every test program starts with an empty one in place, so no
// test reaches the desktop's keyring. A reason makes it a keyring that is not there.

#include "platform/sys/keyring.h"

#include <QMap>

namespace testkit {

class MemoryKeyring : public Keyring
{
public:
    explicit MemoryKeyring(QString unavailable = {}) : mUnavailable(std::move(unavailable)) {}

    QString Unavailable() override { return mUnavailable; }
    std::optional<QString> Read(const QString &key) override;
    bool Write(const QString &key, const QString &secret) override;
    bool Remove(const QString &key) override;

    const QMap<QString, QString> &Entries() const { return mEntries; }

    // Puts a new empty keyring in place and returns it (owned by Keyring).
    static MemoryKeyring &Install(const QString &unavailable = {});

private:
    QString mUnavailable;
    QMap<QString, QString> mEntries;
};

} // namespace testkit
