/*
 * Keeps secrets in a map and, once a non-empty reason is set, refuses reads, writes and removals
 * alike.
 */
#include "testkit/memory_keyring.h"

namespace testkit {

std::optional<QString> MemoryKeyring::Read(const QString &key)
{
    if (!mUnavailable.isEmpty() || !mEntries.contains(key))
        return std::nullopt;
    return mEntries.value(key);
}

bool MemoryKeyring::Write(const QString &key, const QString &secret)
{
    if (!mUnavailable.isEmpty())
        return false;
    mEntries.insert(key, secret);
    return true;
}

bool MemoryKeyring::Remove(const QString &key)
{
    // Removing an absent key still succeeds; only unavailability gives false.
    if (!mUnavailable.isEmpty())
        return false;
    mEntries.remove(key);
    return true;
}

MemoryKeyring &MemoryKeyring::Install(const QString &unavailable)
{
    auto keyring = std::make_unique<MemoryKeyring>(unavailable);
    // Taken before the move, which empties the local pointer.
    MemoryKeyring &ref = *keyring;
    Keyring::SetInstance(std::move(keyring));
    return ref;
}

} // namespace testkit
