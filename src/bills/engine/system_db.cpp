/*
 * Keeps one map, guarded by one mutex, from the address of an account-set connection to the system
 * connection paired with it; the map holds bare pointers and owns neither.
 */
#include "bills/engine/system_db.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"

#include <QHash>

#include <mutex>

namespace mdlJxc {

namespace {

std::mutex gPairsLock;

QHash<const DbTool *, DbTool *> &pairs()
{
    static QHash<const DbTool *, DbTool *> map;
    return map;
}

} // namespace

DbTool *SystemDbFor(const DbTool &data)
{
    {
        const std::lock_guard<std::mutex> lock(gPairsLock);
        if (DbTool *sys = pairs().value(&data))
            return sys;
    }
    return gDbSys.get();
}

SystemDbPairing::SystemDbPairing(const DbTool &data, DbTool &sys)
    : mData(data)
{
    const std::lock_guard<std::mutex> lock(gPairsLock);
    mPrevious = pairs().value(&data);
    pairs().insert(&data, &sys);
}

SystemDbPairing::~SystemDbPairing()
{
    const std::lock_guard<std::mutex> lock(gPairsLock);
    // Restoring the entry found at construction lets pairings of one connection nest, provided
    // they end in reverse order.
    if (mPrevious)
        pairs().insert(&mData, mPrevious);
    else
        pairs().remove(&mData);
}

} // namespace mdlJxc
