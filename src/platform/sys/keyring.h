#pragma once
// Secrets the user asks the program to remember (the login password) live in the desktop keyring,
// never in a settings file. The program reaches the keyring through this interface; the desktop
// one (Secret Service, through QtKeychain) serves unless another was installed, as tests do.

#include <QString>
#include <memory>
#include <optional>

class Keyring
{
public:
    virtual ~Keyring() = default;

    // "" when secrets can be kept; otherwise why not, in words for the user.
    virtual QString Unavailable() = 0;
    // The secret kept under `key`; nothing when there is none or the keyring cannot be read.
    virtual std::optional<QString> Read(const QString &key) = 0;
    virtual bool Write(const QString &key, const QString &secret) = 0;
    // True when no secret is kept under `key` afterwards.
    virtual bool Remove(const QString &key) = 0;

    // The keyring the program uses.
    static Keyring &Instance();
    // Puts another keyring in place (tests); null puts the desktop one back.
    static void SetInstance(std::unique_ptr<Keyring> keyring);
};
