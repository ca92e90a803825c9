#include "platform/sys/clock.h"

#include <QMutex>
#include <QMutexLocker>

#include <limits>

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
    // The local moment of a second is worked out once per thread: the conversion goes through the
    // C library's zone rules, and a save asks for the time for each of its lines.
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QDateTime moment;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    if (s != second) {
        moment = QDateTime::fromSecsSinceEpoch(s);
        second = s;
    }
    return moment;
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
