#include "platform/sys/clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace vb::Clock {

namespace {

// Without TZ in the environment, the C library reads the zone file again at every conversion of
// a local time (several hundred per bill). Naming the same file the library falls back to makes
// it read it once; local times come out the same. Set before main(), while no thread can read
// the environment.
[[maybe_unused]] const bool gZoneReadOnce = [] {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

// Read from worker threads too, hence the lock.
QMutex gLock;
QDateTime gFixed; // invalid while the system clock runs

} // namespace

QDateTime Now()
{
    {
        const QMutexLocker lock(&gLock);
        if (gFixed.isValid())
            return gFixed;
    }
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

QDate Today()
{
    return Now().date();
}

void SetFixed(const QDateTime &moment)
{
    const QMutexLocker lock(&gLock);
    gFixed = moment;
}

void Reset()
{
    const QMutexLocker lock(&gLock);
    gFixed = QDateTime();
}

} // namespace vb::Clock
