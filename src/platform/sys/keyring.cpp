/*
 * Keeps one process-wide keyring in a single slot, filled with the desktop one whenever Instance()
 * finds it empty.
 */
#include "platform/sys/keyring.h"

#include "platform/sys/desktop_keyring.h"

namespace {
std::unique_ptr<Keyring> &current()
{
    static std::unique_ptr<Keyring> keyring;
    return keyring;
}
} // namespace

Keyring &Keyring::Instance()
{
    if (!current())
        current() = std::make_unique<DesktopKeyring>();
    return *current();
}

void Keyring::SetInstance(std::unique_ptr<Keyring> keyring)
{
    // Destroys the previous keyring, so references Instance() returned earlier end here.
    current() = std::move(keyring);
}
