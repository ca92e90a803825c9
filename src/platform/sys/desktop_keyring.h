#pragma once
// The desktop keyring over the Secret Service D-Bus interface (GNOME Keyring, KWallet and the
// like), through QtKeychain. Every entry is filed under the service name "virel". The calls wait
// for the keyring's answer (which may include the desktop asking the user to unlock it), at most
// kTimeoutMs.

#include "platform/sys/keyring.h"

class DesktopKeyring : public Keyring
{
public:
    static constexpr int kTimeoutMs = 20000;

    QString Unavailable() override;
    std::optional<QString> Read(const QString &key) override;
    bool Write(const QString &key, const QString &secret) override;
    bool Remove(const QString &key) override;

private:
    // Whether a keyring answered; asked once per run.
    std::optional<QString> mUnavailable;
};
