#include "platform/sys/clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace vb::Clock {

namespace {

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
